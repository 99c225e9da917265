// The demo installation of suite/install: it compiles, the library reads it,
// its decompiled sources compile to the same bytes, and the command builds it.
#include "suite/compiler/installation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "lib/console/message_window.h"
#include "lib/console/station_start.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/start_up.h"
#include "lib/system/company.h"
#include "lib/system/system_tables.h"
#include "lib/text/message.h"
#include "suite/compiler/decompile.h"
#include "suite/tools/checks.h"
#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::TempDir;

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failure the test
// goes on with an empty installation. The caller passes the diagnostics in, so it can look at
// warnings too.
qvdef::Installation compile_tree(const std::string& directory, qvdef::Diagnostics& d) {
  std::vector<qvdef::SourceFile> sources;
  std::string error;
  EXPECT_TRUE(qvdef::read_source_tree(directory, &sources, &error)) << error;
  qvdef::CompileOptions options;
  // A fixed date keeps the results independent of the day the tests run. The station test below
  // expects it as the working date.
  options.today = "03/15/26";
  qvdef::Installation installation;
  EXPECT_TRUE(qvdef::compile_sources(sources, options, &installation, d)) << d.first_error();
  return installation;
}

std::string demo_sources() { return qvtest::source_dir() + "suite/install"; }

TEST(DemoInstallation, CompilesWithoutAWarning) {
  qvdef::Diagnostics d;
  qvdef::Installation demo = compile_tree(demo_sources(), d);
  // The list holds warnings as well as errors, so this asks for more than a successful compile.
  // The streamed part is evaluated only on failure, when there is a first message to show.
  EXPECT_TRUE(d.messages().empty()) << d.messages().front();
  for (const char* file : {"files/UTMESSAG.DAT", "files/UTILHELP.DAT", "user/UTCONFIG.DAT", "user/UTAPPLTB.DAT",
                           "user/UTPATHTB.DAT", "user/QVPS01DS.DAT", "user/QVGL01DS.DAT", "user/QVAR01DS.DAT",
                           "user/QVIN01DS.DAT", "user/QVCI01DS.DAT"})
    EXPECT_EQ(demo.files.count(file), 1u) << file;
}

// Writes the demo to disk and reads it with the library's own functions, so the compiler's bytes
// are tested against their reader and not against the compiler's idea of them.
TEST(DemoInstallation, TheLibraryReadsIt) {
  qvdef::Diagnostics d;
  qvdef::Installation demo = compile_tree(demo_sources(), d);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(demo, dir.path(), &error)) << error;
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", dir.path() + "user/"}, {"TFILES", dir.path() + "files/"}, {"TERMNO", "2"}};
  o.working_directory = dir.path();
  std::string result = dir.file("result");
  // The library keeps its state in globals and finds its directories through the environment, so
  // it runs in a child process. Variables set there do not come back, and the findings return
  // through a file.
  qvtest::run_in_child(
      [&] {
        std::string r;
        init_station();
        int16_t configured = check_station_config();
        r += "station " + std::to_string(configured) + " " +
             reinterpret_cast<const char*>(g_station_record + kStationName) + " " +
             reinterpret_cast<const char*>(g_station_record + kStationWorkingDate) + "\n";
        char directory[kPathEntryLength] = {};
        int16_t found = read_path_entry(1, directory);
        r += "path " + std::to_string(found) + " " + directory + "\n";
        char company[3] = {};
        int16_t read = read_station_company("QVGL", company);
        r += "company " + std::to_string(read) + " " + company + "\n";
        int16_t loaded = load_company_record("QVGL", "01");
        // Twelve bytes are exactly the length of "Demo Company", so the check does not depend on
        // what follows the name in the record.
        r += "record " + std::to_string(loaded) + " " + std::string(reinterpret_cast<const char*>(g_company_record + 3), 12) +
             "\n";
        // Program 5 asks no access code: the descriptor's third record says 0.
        r += "authorization " + std::to_string(check_authorization("QVGL", "01", 5)) + "\n";
        load_message_cache();
        r += "message " + std::to_string(g_message_cache[0].number) + " " + g_message_cache[0].record.text + "\n";
        qvtest::write_file(result, r);
      },
      o);
  // The child writes the file as its last step, so a run that ends early cannot match this text.
  EXPECT_EQ(qvtest::read_file(result),
            "station 0 VIDEO 2 03/15/26\n"
            "path 0 programs/\n"
            "company 0 01\n"
            "record 0 Demo Company\n"
            "authorization 0\n"
            "message 62 Invalid Entry - Try Again\n");
}

// Every file under a directory, by its path there.
std::map<std::string, std::string> files_under(const std::string& directory) {
  // Keys are relative to the directory, so two trees in different places can be compared name by
  // name. Directories themselves are left out, empty ones included.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), directory).string()] = qvtest::read_file(entry.path().string());
  return files;
}

TEST(DemoInstallation, DecompilesToSourcesThatGiveTheSameBytes) {
  qvdef::Diagnostics d;
  qvdef::Installation demo = compile_tree(demo_sources(), d);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(demo, dir.path() + "demo/", &error)) << error;
  std::vector<std::string> skipped;
  ASSERT_TRUE(qvdef::decompile_installation(dir.path() + "demo/", dir.path() + "sources/", &skipped, &error)) << error;
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  qvdef::Diagnostics again_d;
  qvdef::Installation again = compile_tree(dir.path() + "sources", again_d);
  ASSERT_TRUE(qvdef::write_installation(again, dir.path() + "again/", &error)) << error;
  // Every file of the installation, data files included, byte for byte.
  std::map<std::string, std::string> first = files_under(dir.path() + "demo/");
  std::map<std::string, std::string> second = files_under(dir.path() + "again/");
  // Equal counts, together with the lookup of each name below, prove that both trees hold the same
  // set of files.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    // Has to stop the test before the next line, where second[name] would add an empty entry for a
    // missing name.
    ASSERT_EQ(second.count(name), 1u) << name;
    // Compares inside EXPECT_TRUE so that a difference prints the file's name and not two binary
    // contents.
    EXPECT_TRUE(second[name] == bytes) << name << " differs after decompiling and compiling again";
  }
}

// Every dictionary of the demo and every data file of its masters pass the
// checker (the demo's modules bring their dictionaries and seeds as sources).
TEST(DemoInstallation, ItsDataFilesPassTheChecker) {
  qvdef::Diagnostics d;
  qvdef::Installation demo = compile_tree(demo_sources(), d);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(demo, dir.path(), &error)) << error;
  for (const qvdef::DataFileJob& job : demo.data_files) {
    qvtools::DictionaryDef dictionary;
    // A fresh report for each job keeps the errors of one data file from being blamed on the next.
    qvtools::Report report;
    ASSERT_TRUE(qvtools::read_dictionary(dir.path() + job.dictionary, &dictionary, &report)) << job.dictionary;
    qvtools::check_dictionary_rules(dir.path() + job.dictionary, dictionary, &report);
    std::string path = dir.path() + job.directory + qvdefs::data_file_name(job.module, job.company, job.master.file_number);
    qvtools::check_data_file(dictionary, *dictionary.file(job.master.file_number), path, &report);
    EXPECT_TRUE(report.errors.empty()) << path << ": " << report.errors.front();
  }
}

// Runs the built command and gives its exit status and output.
qvtest::ChildResult run_qvdef(const std::vector<std::string>& args) {
  return qvtest::run_executable(qvtest::program_dir() + "qvdef", args);
}

TEST(DefinitionCompilerCommand, BuildsTheDemoInstallation) {
  TempDir dir;
  qvtest::ChildResult r = run_qvdef({"compile", "--today", "01/02/26", demo_sources(), dir.path() + "demo"});
  ASSERT_EQ(r.exit_status, 0) << r.output;
  // No finished file goes into reports or spool, so their presence shows that the listed
  // directories are created for themselves.
  for (const char* sub : {"files/UTMESSAG.DAT", "user/UTCONFIG.DAT", "reports", "spool"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "demo/" + sub)) << sub;
  // Given a single file, the command prints the source to its output. The whole text is compared,
  // so layout and order count as well.
  r = run_qvdef({"decompile", dir.path() + "demo/user/UTPATHTB.DAT"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "tables\n\npath 1 \"programs/\"\npath 2 \"user/\"\n");
}

TEST(DefinitionCompilerCommand, RefusesABadSourceWithItsPlace) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "src");
  qvtest::write_file(dir.path() + "src/m.def", "messages\n1 R \"%s %s\"\n");
  qvtest::ChildResult r = run_qvdef({"compile", dir.path() + "src", dir.path() + "out"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.output.find("src/m.def:2: error: message 1: more than one \"%s\" in the text"), std::string::npos)
      << r.output;
  // A refused source stops the command before it writes, so not even the output directory may
  // appear.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
}

TEST(DefinitionCompilerCommand, ExplainsItself) {
  qvtest::ChildResult r = run_qvdef({"--help"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.output.find("qvdef compile [--today MM/DD/YY] SOURCES INSTALLATION"), std::string::npos) << r.output;
}

}  // namespace

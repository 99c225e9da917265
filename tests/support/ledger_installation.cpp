/*
 * Compiles a copy of the suite's sources into a scratch root, links the build's programs beside
 * the result, and reads data files back by running the suite's tools there. The constructor does
 * the building; the tool runs, the dumps and the checks then share root() as their working
 * directory, which lets them name files relative to it. A test can also turn its own process into
 * a station, through environment variables and the library's global program record, and these stay
 * set after the call.
 */
#include "tests/support/ledger_installation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "lib/dispatch/start_up.h"
#include "lib/run/program.h"
#include "tests/support/library_state.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"

namespace qvtest {

namespace {

// The installation's "today", so that dates on the screens stay the same.
constexpr char kToday[] = "03/15/96";

// The build's programs, each linked into the installation's program
// directory, but the chain loader when it is to log instead.
void link_programs(const std::string& directory, Loader loader) {
  namespace fs = std::filesystem;
  fs::create_directories(directory);
  for (const fs::directory_entry& e : fs::directory_iterator(program_dir())) {
    std::string name = e.path().filename().string();
    // The loader's name is left free for the script written later; a link there would lead to the
    // build's own program.
    if (loader == Loader::kLogging && name == "QVORNC.EXE") continue;
    fs::create_symlink(e.path(), directory + name);
  }
}

}  // namespace

// Looks up with find, so asking for an absent record or field adds no entry that has() would later
// report.
char DumpedFile::type(int32_t record, int number) const {
  auto r = types.find(record);
  if (r == types.end()) return 0;
  auto f = r->second.find(number);
  return f == r->second.end() ? 0 : f->second;
}

std::string DumpedFile::field(int32_t record, int number) const {
  auto r = records.find(record);
  if (r == records.end()) return "";
  auto f = r->second.find(number);
  return f == r->second.end() ? "" : f->second;
}

LedgerInstallation::LedgerInstallation(const std::map<std::string, std::string>& extra, Loader loader) {
  namespace fs = std::filesystem;
  TempDir sources;
  // The copy has to come before the extras: without an overwrite option, fs::copy fails on a file
  // that already exists.
  fs::copy(source_dir() + "suite/install", sources.path(), fs::copy_options::recursive);
  for (const auto& [path, text] : extra) {
    fs::create_directories(fs::path(sources.file(path)).parent_path());
    write_file(sources.file(path), text);
  }
  ToolRun run = run_executable(program_dir() + "qvdef", {"compile", "--today", kToday, sources.path(), root()});
  // A refusal by the compiler throws nothing here, so a test asks compiled() before it relies on
  // the data files.
  compiled_ = run.exit_status == 0;
  messages_ = run.output;
  link_programs(programs(), loader);
  if (loader == Loader::kLogging) write_logging_loader(programs(), loader_log());
}

std::map<std::string, std::string> LedgerInstallation::environment(int station) const {
  return {{"TUSER", user()}, {"TFILES", files()}, {"TPROGS", programs()}, {"TERMNO", std::to_string(station)}};
}

ToolRun LedgerInstallation::run_tool(const std::string& tool, const std::vector<std::string>& arguments) const {
  ChildOptions options;
  options.working_directory = root();
  return run_executable(program_dir() + tool, arguments, options);
}

DumpedFile LedgerInstallation::dump(int file) const { return dump("QVGL", file); }

DumpedFile LedgerInstallation::dump(const std::string& module, int file) const {
  char name[32];
  // Module "QVGL" and file 3 give user/QVGL0103.DAT; only the first four characters of the module
  // are used.
  std::snprintf(name, sizeof name, "user/%.4s01%02d.DAT", module.c_str(), file);
  ToolRun run = run_tool("dump", {name});
  DumpedFile dumped;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, dumped.header);
  // Both pointers stay null until the first record line, so field lines before it are skipped.
  // They remain valid as more records are added, since a std::map does not move its elements.
  std::map<int, std::string>* record = nullptr;
  std::map<int, char>* types = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("record ", 0) == 0) {
      // Indexing creates the entry at once, so a record printed without fields still counts for
      // has().
      record = &dumped.records[std::stoi(line.substr(7))];
      types = &dumped.types[std::stoi(line.substr(7))];
    } else if (record != nullptr && line.size() > 2 && line[0] == ' ') {
      // A field line holds number, type and value. Only the one blank after the type is removed,
      // and the rest of the line is kept, so blanks inside or at the end of a value survive.
      std::istringstream words(line);
      int number = 0;
      std::string type;
      words >> number >> type;
      std::string value;
      std::getline(words, value);
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      (*record)[number] = value;
      if (!type.empty()) (*types)[number] = type[0];
    }
  }
  return dumped;
}

ToolRun LedgerInstallation::check() const { return check("QVGL"); }

ToolRun LedgerInstallation::check(const std::string& module) const {
  return run_tool("checker", {"--quiet", "user/" + module.substr(0, 4) + "01FR.DAT"});
}

void LedgerInstallation::use_in_this_process(const char* module) const {
  make_paths_absolute();
  reset_library_state();
  setenv("TUSER", user().c_str(), 1);
  setenv("TFILES", files().c_str(), 1);
  std::snprintf(g_program.module, sizeof g_program.module, "%s", module);
  std::snprintf(g_program.company, sizeof g_program.company, "%s", "01");
}

void LedgerInstallation::make_paths_absolute() const { write_path_table(user(), {programs(), user()}); }

// Unlike use_in_this_process, the module is copied uncut, so it has to fit g_program.module with
// its closing zero.
void use_installation_files(const LedgerInstallation& inst, const char* module) {
  inst.make_paths_absolute();
  reset_library_state();
  setenv("TUSER", inst.user().c_str(), 1);
  setenv("TFILES", inst.files().c_str(), 1);
  std::strcpy(g_program.module, module);
  std::strcpy(g_program.company, "01");
}

}  // namespace qvtest

// An installation for the print tests: TUSER with UTCONFIG.DAT whose
// printer records name file sinks in the scratch directory, and the report
// directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "lib/print/print_state.h"
#include "lib/print/printer.h"
#include "lib/system/system_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/library_state.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace printtest {

struct PrinterDef {
  char kind = 'F';
  std::string path;
  std::vector<std::string> arguments;
  std::vector<std::pair<int, std::string>> starts;  // mode, string
  std::vector<std::pair<int, std::string>> ends;
};

// A printer record built byte by byte at the offsets of system_tables.h.
inline std::string printer_record(const PrinterDef& p) {
  std::string r(kConfigRecordLength, '\0');
  r.replace(kPrinterName, 7, "PRINTER");
  for (const auto& [mode, text] : p.starts) r.replace(static_cast<std::size_t>(kPrinterStart + 15 * mode), text.size(), text);
  for (const auto& [mode, text] : p.ends) r.replace(static_cast<std::size_t>(kPrinterEnd + 15 * mode), text.size(), text);
  r[kPrinterSinkKind] = p.kind;
  r.replace(kPrinterSinkPath, p.path.size(), p.path);
  std::size_t at = kPrinterSinkArguments;
  for (const std::string& a : p.arguments) {
    r.replace(at, a.size(), a);
    at += a.size() + 1;
  }
  return r;
}

class PrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    console_was_initialised_ = g_system.console_initialised;
    g_system.console_initialised = 1;
    g_system.station_number = 2;
    setenv("TUSER", dir_.path().c_str(), 1);
    setenv("TREPORT", report_dir().c_str(), 1);
    std::filesystem::create_directory(report_dir());
    reset_print_state();
  }
  void TearDown() override {
    reset_print_state();
    unsetenv("TREPORT");
    qvtest::reset_library_state();
    g_system.console_initialised = console_was_initialised_;
  }

  std::string report_dir() const { return dir_.path() + "reports/"; }
  std::string spool(int n) const { return dir_.path() + "PRINTER" + std::to_string(n) + ".PRN"; }

  // UTCONFIG.DAT with printers 0 .. printers.size() - 1.
  void write_printers(const std::vector<PrinterDef>& printers) const {
    qvtest::write_config(dir_.path(), {});
    std::string bytes = qvtest::read_file(dir_.file("UTCONFIG.DAT"));
    for (const PrinterDef& p : printers) bytes += printer_record(p);
    qvtest::write_file(dir_.file("UTCONFIG.DAT"), bytes);
  }
  // Printers 0 to n - 1, each a file sink of its own, with mode strings.
  void write_file_printers(int n) const {
    std::vector<PrinterDef> printers;
    for (int i = 0; i < n; ++i)
      printers.push_back({'F', spool(i), {}, {{0, "\x0f"}, {3, "\x1b(s3B"}}, {{0, "\x12"}, {3, "\x1b(s0B"}}});
    write_printers(printers);
  }

  // Compiles definition sources (name, text) with the suite's compiler into
  // this installation: files/ for company 00, user/ for the others, which
  // TFILES names; TUSER stays the scratch directory.
  void compile(const std::vector<std::pair<std::string, std::string>>& sources) {
    qvtest::TempDir src;
    for (const auto& [name, text] : sources) qvtest::write_file(src.file(name), text);
    std::string compiler = qvtest::program_dir() + "qvdef";
    std::string out = dir_.path() + "inst";
    qvtest::ChildResult r = qvtest::run_in_child([&] {
      execl(compiler.c_str(), compiler.c_str(), "compile", src.path().c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(121);
    });
    ASSERT_EQ(r.exit_status, 0) << r.output;
    setenv("TFILES", (out + "/files/").c_str(), 1);
  }
  std::string shared_file(const std::string& name) const { return dir_.path() + "inst/files/" + name; }
  std::string user_file(const std::string& name) const { return dir_.path() + "inst/user/" + name; }

  qvtest::TempDir dir_;
  int16_t console_was_initialised_ = 0;
};

}  // namespace printtest

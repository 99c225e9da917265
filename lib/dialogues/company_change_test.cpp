// The station's company in the application table, and the company change of
// the module menus; each case in a child process on station 3.
#include "lib/dialogues/company_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lib/console/station_start.h"
#include "lib/data/file_table.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/program.h"
#include "lib/system/company.h"
#include "lib/text/byte_order.h"
#include "tests/support/child_process.h"
#include "tests/support/message_fixtures.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::TempDir;

constexpr int kStation = 3;

// The 32 companies of a record: `code` everywhere, `mine` at station 3.
std::string companies(const std::string& code, const std::string& mine = "") {
  // The result is 64 characters, two per station without the zeros: "AA" and "BB" give AAAAAABBAA
  // and so on, with BB at characters 6 and 7. An empty `mine` gives station 3 the common code.
  std::string s;
  for (int i = 0; i < 32; ++i) s += i == kStation && !mine.empty() ? mine : code;
  return s;
}

// "UTAPPLTB.DAT" as text: the four header numbers, then module=companies
// per record; "missing" when there is no file.
std::string application_table(const TempDir& user) {
  std::string bytes = qvtest::read_file(user.file("UTAPPLTB.DAT"));
  // An empty file reads the same as no file, so a table that was created must at least have its
  // header to be told apart from "missing".
  if (bytes.empty()) return "missing";
  std::string text;
  // The header is four big-endian numbers of four bytes at offsets 0, 4, 8 and 12.
  for (int i = 0; i < 4; ++i) text += std::to_string(get_be32(bytes.data() + 4 * i)) + (i < 3 ? " " : "");
  // Record 1 starts at byte 128, after the header's own 128 bytes. The bound leaves out a last
  // record that is not complete.
  for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
    text += "|" + std::string(bytes.c_str() + at) + "=";
    // The companies start 5 bytes into the record and are 3 bytes apart, so station 3 is read at
    // offset 14. Only the two characters are taken; the zero after them is not compared.
    for (int s = 0; s < 32; ++s) text += std::string(bytes.data() + at + 5 + 3 * s, 2);
  }
  return text;
}

// One directory serves the parent, which writes the fixtures and reads the table afterwards, and
// the child, which runs the code under test. The member is constructed before the constructor's
// body, so the files have a place to go.
struct Station {
  TempDir user;
  Station() {
    qvtest::write_config(user.path(), {{kStation, qvtest::terminal_station_record("OFFICE", "03/15/95")}});
    qvtest::write_message_file(user.path(), {{62, {'E', 0, 1, "Entry Is Not Valid"}},
                                             {66, {'E', 0, 1, "File %s Not Found"}}});
  }
  // Runs body on a set-up station of module QVGL; returns what it returned.
  std::string run(const std::function<std::string()>& body, const std::string& keys = "",
                  ChildResult* result = nullptr) const {
    ChildOptions o;
    o.input = keys;
    o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", user.path()},
                     {"TERMNO", std::to_string(kStation)}, {"OSTYPE", ""}};
    // The body runs in a child process, whose memory the parent does not see, so its result comes
    // back through a file.
    std::string file = user.file("result");
    ChildResult r = qvtest::run_in_child(
        [&] {
          (void)init_station();
          (void)check_station_config();
          // The module and "03.00" set here are what the expected message lines begin with, as in
          // QVGL00:03.00:8/62E.
          set_program_identity("QVGL", "03.00", 0, "General Ledger");
          qvtest::write_file(file, body());
        },
        o);
    if (result) *result = r;
    return qvtest::read_file(file);
  }
};

struct StoreCase {
  const char* title;
  std::vector<std::pair<std::string, std::string>> table;  // empty = no file
  const char* module;
  const char* company;
  int16_t status;
  std::string expected;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.title; }

class StoreStationCompany : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreStationCompany, WritesThisStationsEntry) {
  const StoreCase& c = GetParam();
  Station station;
  // Without a table in the case no file is written, so the store has to create it.
  if (!c.table.empty()) qvtest::write_application_table(station.user.path(), c.table);
  std::string result = station.run([&] {
    int16_t status = store_station_company(c.module, c.company);
    // The company in memory is read from byte 804 of the station's record up to its zero, which
    // also checks that the terminator was stored.
    return std::to_string(status) + " " + std::string(reinterpret_cast<char*>(g_station_record + 804));
  });
  // A refused code must not reach the record in memory, so the company is expected to be empty
  // then.
  EXPECT_EQ(result, std::to_string(c.status) + " " + (c.status == 0 ? c.company : ""));
  EXPECT_EQ(application_table(station.user), c.expected);
}

// A new table starts with the header 1 0 0 0, and adding record 1 makes it 2 1 1 1. A new module
// gives its company to all 32 stations, while an existing record changes at station 3 alone. The
// blank module only visits existing records, so in a new table it leaves 1 0 0 0. The tests are
// named by index because the titles contain spaces, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Company, StoreStationCompany,
    testing::Values(
        StoreCase{"new table: every station in the company", {}, "QVGL", "AB", 0, "2 1 1 1|QVGL=" + companies("AB")},
        StoreCase{"only this station's entry changes",
                  {{"QVGL", "AA"}, {"QVPS", "AA"}},
                  "QVPS",
                  "BB",
                  0,
                  "3 2 2 2|QVGL=" + companies("AA") + "|QVPS=" + companies("AA", "BB")},
        StoreCase{"a new module is added after the others",
                  {{"QVGL", "AA"}},
                  "QVPS",
                  "CC",
                  0,
                  "3 2 2 2|QVGL=" + companies("AA") + "|QVPS=" + companies("CC")},
        StoreCase{"blank module: every module",
                  {{"QVGL", "AA"}, {"QVPS", "AA"}},
                  "",
                  "DD",
                  0,
                  "3 2 2 2|QVGL=" + companies("AA", "DD") + "|QVPS=" + companies("AA", "DD")},
        StoreCase{"blank module in a new table adds nothing", {}, "    ", "DD", 0, "1 0 0 0"},
        StoreCase{"no company code", {}, "QVGL", "A-", 62, "missing"}),
    [](const testing::TestParamInfo<StoreCase>& info) { return "case_" + std::to_string(info.index); });

TEST(Company, TableCreatedByAnotherStationIsNotEmptied) {
  Station station;
  qvtest::write_application_table(station.user.path(), {{"QVGL", "AA"}});
  std::string result = station.run([] {
    int16_t slot;
    // Called directly on an existing file, this takes the path of a station that lost the race:
    // the file is opened and no header is written, so the record of QVGL must survive.
    int16_t status = create_application_table(&slot);
    (void)close_file(slot);
    return std::to_string(status);
  });
  EXPECT_EQ(result, "0");
  EXPECT_EQ(application_table(station.user), "2 1 1 1|QVGL=" + companies("AA"));
}

TEST(Company, WaitsForTheTableAndStopsOnQ) {
  Station station;
  qvtest::write_application_table(station.user.path(), {{"QVGL", "AA"}});
  ChildResult run;
  std::string result = station.run(
      [&] {
        // Another open of the table, exclusive, as a second station holds it.
        int16_t holder;
        std::string path = station.user.file("UTAPPLTB.DAT");
        (void)open_file(path.c_str(), 1, &holder);
        int16_t second;
        // When the second open succeeds, a process is not kept out by its own first open and the
        // wait cannot be provoked. The child can only report this as text; the parent then skips
        // the test.
        if (open_file(path.c_str(), 1, &second) == 0) return std::string("share modes not enforced");
        return std::to_string(store_station_company("QVGL", "BB"));
      },
      "q", &run);
  if (result == "share modes not enforced") GTEST_SKIP() << result;
  // Stopping the wait with q leaves the status of the refused open, which the store passes back as
  // 7.
  EXPECT_EQ(result, "7");
  EXPECT_NE(run.output.find("UTAPPLTB.DAT Is In Use By Another Station. Waiting - Press Q To Stop."),
            std::string::npos)
      << run.output;
  // The open comes before any read or write of the table, so giving up must leave every entry at
  // AA.
  EXPECT_EQ(application_table(station.user), "2 1 1 1|QVGL=" + companies("AA"));
}

// In the keys, \r enters the field and \t backs out. A refused entry asks again, so those cases
// need a closing \t and end in 45: "00\r\t" is refused once and then left.
struct ChangeCase {
  const char* title;
  const char* module;
  const char* keys;
  int16_t status;
  const char* company;  // the program's company afterwards
  const char* shown;    // on the screen, or ""
  std::string table;
  const char* before = "";  // the program's company before
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.title; }

class ChangeCompany : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeCompany, AsksForACompanyWithADescriptor) {
  const ChangeCase& c = GetParam();
  Station station;
  // Only AB has a descriptor, so ZZ passes the code check and then fails on the missing file.
  qvtest::write_descriptor(station.user.path(), "QVGL", "AB", "Northwind Hardware", {});
  ChildResult run;
  std::string result = station.run(
      [&] {
        // Set after the start-up, so that the case's module replaces the QVGL set by run.
        std::strcpy(g_program.module, c.module);
        std::strcpy(g_program.company, c.before);
        int16_t status = change_company();
        // The three parts are joined by blanks. With no company and no company record loaded the
        // text is "45" and two blanks, which is why those cases expect a company of one blank.
        return std::to_string(status) + " " + g_program.company + " " +
               std::string(reinterpret_cast<char*>(g_company_record + 3));
      },
      c.keys, &run);
  EXPECT_EQ(result, std::to_string(c.status) + " " + c.company) << run.output;
  EXPECT_NE(run.output.find("Enter New Company Number"), std::string::npos) << run.output;
  if (*c.shown) {
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
  }
  EXPECT_EQ(application_table(station.user), c.table);
}

// The case starting from ZZ shows that the proposed company needs no rub-outs: typing AB replaces
// both characters. The module VORN accepts CD without a descriptor, so it ends with no company
// record loaded and no table.
INSTANTIATE_TEST_SUITE_P(
    Company, ChangeCompany,
    testing::Values(
        ChangeCase{"company with its descriptor", "QVGL", "AB\r", 0, "AB Northwind Hardware", "",
                   "2 1 1 1|QVGL=" + companies("AB")},
        ChangeCase{"lower case is taken as upper case", "QVGL", "ab\r", 0, "AB Northwind Hardware", "",
                   "2 1 1 1|QVGL=" + companies("AB")},
        ChangeCase{"00 is refused", "QVGL", "00\r\t", 45, " ", "QVGL00:03.00:8/62E-Entry Is Not Valid",
                   "missing"},
        ChangeCase{"A- is refused", "QVGL", "A-\r\t", 45, " ", "QVGL00:03.00:8/62E-Entry Is Not Valid",
                   "missing"},
        ChangeCase{"missing descriptor asks again", "QVGL", "ZZ\r\t", 45, " ",
                   "QVGL00:03.00:8/66E-File QVGLZZDS.DAT Not Found", "missing"},
        ChangeCase{"the shell's own module stores nothing", "VORN", "CD\r", 0, "CD ", "", "missing"},
        ChangeCase{"backed out", "QVGL", "\t", 45, " ", "", "missing"},
        // The company shown is typed over.
        ChangeCase{"the company before is typed over", "QVGL", "AB\r", 0, "AB Northwind Hardware", "",
                   "2 1 1 1|QVGL=" + companies("AB"), "ZZ"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return "case_" + std::to_string(info.index); });

}  // namespace

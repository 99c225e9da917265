// Access codes: each case runs in a child process whose keyboard is a file
// of typed keys.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "lib/console/station_start.h"
#include "lib/dialogues/authorization.h"
#include "lib/system/company.h"
#include "tests/support/child_process.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::TempDir;

// One run: the code stored in the descriptor, the keys typed, and the outcome expected on the
// screen and as the result.
struct AuthorizationCase {
  const char* title;
  const char* module;
  int16_t code;          // program or operation number asked for
  uint16_t stored;       // the company's code for it
  const char* typed;     // the keys
  int16_t result;
  const char* shown;     // a text that must be on the screen, or ""
  const char* not_shown; // a text that must not be, or ""
};

// GoogleTest prints a failing parameter through this, so the title shows in place of raw bytes.
void PrintTo(const AuthorizationCase& c, std::ostream* os) { *os << c.title; }

class Authorization : public testing::TestWithParam<AuthorizationCase> {};

TEST_P(Authorization, ComparesTheWholeCode) {
  const AuthorizationCase& c = GetParam();
  TempDir user;
  std::map<int, int16_t> codes;
  // Numbers outside 0 to 107 have no place among the stored codes, so those cases write none.
  // 65535 becomes -1 in the cast and is read back as uint16_t, the same 16 bits.
  if (c.code >= 0 && c.code <= 107) codes[c.code] = static_cast<int16_t>(c.stored);
  // The descriptor is for QVGL whatever module the case asks for; that leaves QVPS without one,
  // and its result is 66.
  qvtest::write_descriptor(user.path(), "QVGL", "AB", "Northwind", {}, codes);
  ChildOptions o;
  o.input = c.typed;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", user.path()},
                   {"TERMNO", "0"}, {"OSTYPE", ""}};
  // The check runs in the child process, so its result comes back through a file.
  std::string result_file = user.file("result");
  ChildResult run = qvtest::run_in_child(
      [&] {
        (void)init_station();
        qvtest::write_file(result_file, std::to_string(check_authorization(c.module, "AB", c.code)));
      },
      o);
  EXPECT_EQ(qvtest::read_file(result_file), std::to_string(c.result)) << run.output;
  if (*c.shown) {
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
  }
  // An empty text is skipped, since find() matches it at position 0 and the comparison with npos
  // would fail.
  if (*c.not_shown) {
    EXPECT_EQ(run.output.find(c.not_shown), std::string::npos) << run.output;
  }
}

// Program 5 of QVGL is shown as QVGL05, the module and then the number in two digits.
constexpr const char* kPrompt5 = "Enter QVGL Company AB's Authorization For Program QVGL05:";

// A stored code of 0 asks nothing, and neither does a module that is not a product module. For
// 123456 the sixth key beeps and is dropped, so 12345 is compared and allowed; 0123 is refused for
// its leading zero although its value is 123. The tests are named by index because the titles hold
// spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Codes, Authorization,
    testing::Values(
        AuthorizationCase{"no code asks nothing", "QVGL", 5, 0, "", 0, "", "Authorization"},
        AuthorizationCase{"right code", "QVGL", 5, 123, "123\r", 0, kPrompt5, "Selected."},
        AuthorizationCase{"wrong code", "QVGL", 5, 123, "124\r", 22, kPrompt5, ""},
        AuthorizationCase{"leading zero", "QVGL", 5, 123, "0123\r", 22, "", ""},
        AuthorizationCase{"trailing letters", "QVGL", 5, 123, "123XY\r", 22, "", ""},
        AuthorizationCase{"nothing typed", "QVGL", 5, 123, "\r", 22, "", ""},
        AuthorizationCase{"only five characters are kept", "QVGL", 5, 12345, "123456\r", 0, "\a", ""},
        AuthorizationCase{"the largest stored code", "QVGL", 5, 65535, "65535\r", 0, "", ""},
        AuthorizationCase{"Delete is asked for", "QVGL", 102, 77, "77\r", 0,
                          "Enter QVGL Company AB's Authorization For Delete:", ""},
        AuthorizationCase{"Delete is confirmed", "QVGL", 102, 77, "77\r", 0, "Delete Selected.", ""},
        AuthorizationCase{"Clear is confirmed", "QVGL", 100, 77, "77\r", 0, "Clear Selected.", ""},
        AuthorizationCase{"Change/Edit is confirmed", "QVGL", 106, 77, "77\r", 0, "Change/Edit Selected.", ""},
        AuthorizationCase{"System Manager passes silently", "QVGL", 104, 77, "77\r", 0, "System Manager:",
                          "Selected."},
        AuthorizationCase{"Price Change passes silently", "QVGL", 107, 77, "77\r", 0, "Price Change:",
                          "Selected."},
        AuthorizationCase{"refused operation is not confirmed", "QVGL", 102, 77, "78\r", 22, "", "Selected."},
        AuthorizationCase{"number above 107", "QVGL", 108, 0, "", 22, "", "Authorization"},
        AuthorizationCase{"negative number", "QVGL", -1, 0, "", 22, "", "Authorization"},
        AuthorizationCase{"not a product module", "QVIM", 5, 123, "", 0, "", "Authorization"},
        AuthorizationCase{"utility module", "UTIL", 5, 123, "", 0, "", "Authorization"},
        AuthorizationCase{"descriptor missing", "QVPS", 5, 123, "", 66, "", "Authorization"}),
    [](const testing::TestParamInfo<AuthorizationCase>& info) { return "case_" + std::to_string(info.index); });

// A company code that cannot name a descriptor gives the same 66 as a missing descriptor, both for
// a piece of a path and for a single letter.
TEST(Authorization, CodeThatIsNoCompanyCodeNamesNoFile) {
  TempDir user;
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string result_file = user.file("result");
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        qvtest::write_file(result_file, std::to_string(check_authorization("QVGL", "../", 5)) + " " +
                                            std::to_string(check_authorization("QVGL", "A", 5)));
      },
      o);
  EXPECT_EQ(qvtest::read_file(result_file), "66 66");
}

// Function key 1 before the first character asks for help and is not part
// of the code; after it, it is a character like any other.
TEST(Authorization, HelpKeyOnlyBeforeTheFirstCharacter) {
  TempDir user;
  qvtest::write_descriptor(user.path(), "QVGL", "AB", "Northwind", {}, {{5, 123}});
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string result_file = user.file("result");
  qvtest::run_in_child(
      [&] {
        std::string results;
        // Help without a help file shows the file's message in a window,
        // which the second burst answers.
        for (const char* keys : {"\x1bOP|x|123\r", "1\x1bOP23\r"}) {
          qvtest::ConsoleStub console(qvtest::xterm_station_record());
          console.type_in_bursts(keys);
          // In the second string the function key arrives with one character already typed, so it
          // is kept as the second; the text is then not all digits and the code is refused.
          results += std::to_string(check_authorization("QVGL", "AB", 5)) + " ";
        }
        qvtest::write_file(result_file, results);
      },
      o);
  EXPECT_EQ(qvtest::read_file(result_file), "0 22 ");
}

}  // namespace

// The point of sale's module menu from its executable: each program number
// handed over where it belongs (the main menu, the invoicing program of
// another executable through the chain loader, quick invoicing in process),
// the invoicing question answered and backed out, numbers that are no
// program refused, and the company descriptor's program-path bytes after a
// run.
#include <gtest/gtest.h>

#include <string>

#include "lib/system/system_tables.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/screen_session.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::LedgerInstallation;
using qvtest::ScreenSession;
using qvtest::SessionOptions;

const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";
const char kQuestion[] = "Which invoicing program?";
const char kQuickInvoicing[] = "Program QVPS54 is not built yet.";
const char kInvoicingLog[] = "programs/QVPS0102.EXE\nprograms/QVPS0402.OVR\n";

std::unique_ptr<ScreenSession> start_menu(const LedgerInstallation& inst) {
  SessionOptions o;
  o.program = inst.programs() + "QVPS0002.EXE";
  o.environment = inst.environment(0);
  o.working_directory = inst.root();
  return std::make_unique<ScreenSession>(o);
}

// What a row of keys at the menu leads to.
enum class Outcome { kMainMenu, kInvoicing, kQuickInvoicing, kMenuAgain, kRefused };

struct MenuCase {
  const char* name;
  const char* number;
  const char* answer;  // to the invoicing question; null when none is asked
  Outcome outcome;
};

const MenuCase kMenuCases[] = {
    {"Zero", "0", nullptr, Outcome::kMainMenu},
    {"FourAnswerOne", "4", "1\r", Outcome::kInvoicing},
    {"FourAnswerTwo", "4", "2\r", Outcome::kQuickInvoicing},
    {"FourAnswerDefault", "4", "\r", Outcome::kQuickInvoicing},
    {"FourBackedOut", "4", "\t", Outcome::kMenuAgain},
    {"FiftyFour", "54", nullptr, Outcome::kQuickInvoicing},
    {"Thirteen", "13", nullptr, Outcome::kRefused},
    {"FortyNine", "49", nullptr, Outcome::kRefused},
    {"FiftyOne", "51", nullptr, Outcome::kRefused},
    {"FiftyThree", "53", nullptr, Outcome::kRefused},
    {"NinetyNine", "99", nullptr, Outcome::kRefused},
};

class PosModuleMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(PosModuleMenu, EachNumberGoesWhereItBelongs) {
  const MenuCase& c = GetParam();
  LedgerInstallation inst({}, qvtest::Loader::kLogging);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  auto s = start_menu(inst);
  ASSERT_TRUE(s->wait_for_row(22, kModuleMenu));
  ASSERT_TRUE(s->wait_for_text("1 Preset Master"));
  s->send(std::string(c.number) + "\r");
  if (c.answer != nullptr) {
    ASSERT_TRUE(s->wait_for_text(kQuestion));
    s->send(c.answer);
  }
  switch (c.outcome) {
    case Outcome::kMainMenu:
      ASSERT_TRUE(s->wait_for_exit());
      EXPECT_EQ(qvtest::read_file(inst.loader_log()), "QVORN.EXE\nQVORN.OVR\n");
      break;
    case Outcome::kInvoicing:
      ASSERT_TRUE(s->wait_for_exit());
      EXPECT_EQ(qvtest::read_file(inst.loader_log()), kInvoicingLog);
      break;
    case Outcome::kQuickInvoicing:
      ASSERT_TRUE(s->wait_for_text(kQuickInvoicing));
      s->send("\r");  // the program that is not built hands back to the menu
      ASSERT_TRUE(s->wait_for_text("1 Preset Master"));
      EXPECT_EQ(qvtest::read_file(inst.loader_log()), "");
      break;
    case Outcome::kMenuAgain:
      ASSERT_TRUE(s->wait_for(
          [](const std::vector<std::string>& rows) { return rows[18].find(kQuestion) == std::string::npos; }));
      ASSERT_TRUE(s->wait_for_row(22, kModuleMenu));
      EXPECT_EQ(qvtest::read_file(inst.loader_log()), "");
      break;
    case Outcome::kRefused:
      ASSERT_TRUE(s->wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
      EXPECT_EQ(qvtest::read_file(inst.loader_log()), "");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, PosModuleMenu, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& i) { return std::string(i.param.name); });

TEST(PosModuleMenuDescriptor, ARunClears51And99AndGivesQuickInvoicingTheInvoicingPath) {
  LedgerInstallation inst({}, qvtest::Loader::kLogging);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const std::string path = inst.user() + "QVPS01DS.DAT";
  std::string descriptor = qvtest::read_file(path);
  ASSERT_GE(descriptor.size(), static_cast<std::size_t>(2 * kDescriptorRecordLength));
  const std::size_t paths = kDescriptorRecordLength;
  ASSERT_EQ(descriptor[paths + 4], 1);
  descriptor[paths + 51] = 1;
  descriptor[paths + 99] = 2;
  descriptor[paths + 54] = 0;
  qvtest::write_file(path, descriptor);

  auto s = start_menu(inst);
  ASSERT_TRUE(s->wait_for_row(22, kModuleMenu));
  std::string after_start = qvtest::read_file(path);
  EXPECT_EQ(after_start[paths + 51], 0);
  EXPECT_EQ(after_start[paths + 99], 0);
  EXPECT_EQ(after_start[paths + 54], 0);  // given only when invoicing is chosen
  s->send("4\r");
  ASSERT_TRUE(s->wait_for_text(kQuestion));
  std::string expected = descriptor;
  expected[paths + 51] = 0;
  expected[paths + 99] = 0;
  expected[paths + 54] = 1;
  EXPECT_EQ(qvtest::read_file(path), expected);  // nothing else of the descriptor changed
  s->send("1\r");
  ASSERT_TRUE(s->wait_for_exit());
  EXPECT_EQ(qvtest::read_file(inst.loader_log()), kInvoicingLog);
}

}  // namespace

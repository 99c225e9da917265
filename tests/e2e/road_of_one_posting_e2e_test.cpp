// The road of one posting as a bookkeeper walks it: from the ledger's menu
// into posting entry (10), two lines of one entry (the second one carried
// over with "S" and the balancing amount offered), then the update to
// masters (16) into the accounts; refused while another station has posting
// entry open; a posting reversed by its record number; and the month
// closed into its history once. The files are read back with the dump tool
// after each step.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

constexpr int kAccounts = 1;
constexpr int kPostings = 5;
constexpr int32_t kCash = 1;    // 1000000 Cash - Checking, balance 12500.00
constexpr int32_t kSales = 22;  // 4000000 Sales

const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";
const char kPostingMenu[] = "Select- Quit,Post,Reverse Posting:";
const char kUpdateMenu[] = "Select- Quit,Update,Clear Postings:";
const char kTab[] = "\t";

// The columns of an entry line (its row is 3 + the line).
constexpr int kTypeCol = 1, kDateCol = 11, kReferenceCol = 20, kDescriptionCol = 27, kAccountCol = 60,
              kAmountCol = 68;
constexpr int kAcceptRow = 19, kAcceptCol = 41;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(RoadOfOnePosting, APostedEntryIsUpdatedIntoTheAccounts) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  ASSERT_EQ(inst.dump(kAccounts).field(kCash, 5), quoted("100"));
  ASSERT_EQ(inst.dump(kAccounts).field(kSales, 5), quoted("400"));
  ASSERT_EQ(inst.dump(kAccounts).field(kSales, 7), quoted("00"));

  Station s(inst, 0, "QVGL0002.EXE", {"QVGL0002.OVR"});
  ASSERT_TRUE(s.menu(kModuleMenu));
  s.screen().send("10\r");
  ASSERT_TRUE(s.menu(kPostingMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "General Ledger"));

  // Line 1: cash 250.00.
  ASSERT_TRUE(s.type("P\r", 4, kTypeCol));
  EXPECT_TRUE(s.screen().wait_for_text("Free Records    5000"));
  ASSERT_TRUE(s.type("J\r", 4, kDateCol));
  ASSERT_TRUE(s.type("031596\r", 4, kReferenceCol));
  EXPECT_TRUE(s.screen().wait_for_row(4, " J         03/15/96      1"));
  ASSERT_TRUE(s.type("000100\r", 4, kDescriptionCol));
  ASSERT_TRUE(s.type("Cash sale\r", 4, kAccountCol));
  ASSERT_TRUE(s.type("1000000\r", 4, kAmountCol));
  ASSERT_TRUE(s.type("250\r", kAcceptRow, kAcceptCol));
  ASSERT_TRUE(s.type("\r", 5, kDateCol));
  EXPECT_TRUE(s.screen().wait_for_row(18, " Entry Balance         250.00           Free Records    4999"));

  // Line 2: the same date, reference and description; the sales account;
  // the balancing amount offered.
  ASSERT_TRUE(s.type("S\r", 5, kAccountCol));
  EXPECT_TRUE(s.screen().wait_for_row(5, " J         03/15/96 000100 Cash sale"));
  ASSERT_TRUE(s.type("4000000\r", 5, kAmountCol));
  ASSERT_TRUE(s.type("\r", kAcceptRow, kAcceptCol));
  ASSERT_TRUE(s.type("\r", 6, kDateCol));
  EXPECT_TRUE(s.screen().wait_for_row(5, "4000000      250.00-"));
  EXPECT_TRUE(s.screen().wait_for_row(18, " Entry Balance           0.00           Free Records    4998"));

  // Out of the entry: the batch balances, no message.
  ASSERT_TRUE(s.type(kTab, 6, kTypeCol));
  s.screen().send(kTab);
  ASSERT_TRUE(s.menu(kPostingMenu));
  EXPECT_EQ(s.screen().row(23).find("310"), std::string::npos) << s.screen().row(23);

  DumpedFile postings = inst.dump(kPostings);
  for (int32_t n : {1, 2}) {
    EXPECT_EQ(postings.field(n, 51), quoted("J")) << n;
    EXPECT_EQ(postings.field(n, 60), quoted("000100")) << n;
    EXPECT_EQ(postings.field(n, 54).substr(0, 10), "\"Cash sale") << n;
    EXPECT_EQ(postings.field(n, 55), "0") << n;
    EXPECT_EQ(postings.field(n, 63), quoted(" ")) << n;
    EXPECT_EQ(postings.field(n, 64), quoted(" ")) << n;
    EXPECT_EQ(postings.field(n, 126), "0") << n;
  }
  EXPECT_EQ(postings.field(1, 62), quoted("1000000"));
  EXPECT_EQ(postings.field(2, 62), quoted("4000000"));
  EXPECT_EQ(postings.field(1, 58), "250.0000");
  EXPECT_EQ(postings.field(2, 58), "-250.0000");
  EXPECT_EQ(postings.field(1, 61), postings.field(2, 61));
  EXPECT_EQ(postings.field(0, 65), "2");
  EXPECT_EQ(postings.field(0, 67), "0.0000");
  EXPECT_EQ(postings.field(0, 66), "-250.0000");

  // While station 1 has posting entry open, the update is refused with the
  // name of a file it holds, and the module menu comes back.
  {
    Station other(inst, 1, "QVGL0402.EXE", {"QVGL1002.OVR"});
    ASSERT_TRUE(other.menu(kPostingMenu));
    s.screen().send("Q\r");
    ASSERT_TRUE(s.menu(kModuleMenu));
    s.screen().send("16\r");
    ASSERT_TRUE(s.screen().wait_for_text("File QVGL0101.DAT In Use By Another Station"));
    s.screen().send("\r");
    ASSERT_TRUE(s.menu(kModuleMenu));
    other.screen().send("Q\r");
    ASSERT_TRUE(other.menu(kModuleMenu));
  }
  EXPECT_EQ(inst.dump(kPostings).field(1, 64), quoted(" "));

  // The update: no month close, cut-off 03/31/96, fiscal year to December.
  s.screen().send("16\r");
  ASSERT_TRUE(s.menu(kUpdateMenu));
  ASSERT_TRUE(s.type("U\r", 4, 41));
  ASSERT_TRUE(s.type("N\r", 5, 41));
  ASSERT_TRUE(s.type("N\r", 8, 46));
  ASSERT_TRUE(s.type("033196\r", 9, 46));
  ASSERT_TRUE(s.type("12\r", 10, 46));
  ASSERT_TRUE(s.type("\r", 11, 46));
  s.screen().send("\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kUpdateMenu));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));

  DumpedFile accounts = inst.dump(kAccounts);
  EXPECT_EQ(accounts.field(kCash, 10), "250.0000");
  EXPECT_EQ(accounts.field(kCash, 11), "12750.0000");
  EXPECT_EQ(accounts.field(kSales, 10), "-250.0000");
  EXPECT_EQ(accounts.field(kSales, 11), "-250.0000");
  EXPECT_EQ(accounts.field(0, 113), "12");
  postings = inst.dump(kPostings);
  for (int32_t n : {1, 2}) {
    EXPECT_EQ(postings.field(n, 63), quoted("Y")) << n;
    EXPECT_EQ(postings.field(n, 64), quoted("Y")) << n;
  }
  EXPECT_EQ(postings.field(0, 65), "0");
  EXPECT_EQ(postings.field(0, 66), "0.0000");
  EXPECT_EQ(postings.field(0, 67), "0.0000");
  EXPECT_EQ(postings.field(0, 123), "0.0000");
  EXPECT_EQ(postings.field(0, 129), quoted("Y"));
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

namespace {

// A posting of 250.00 to cash, its batch total counted.
const std::map<std::string, std::string> kOnePosting = {
    {"test/postings.def",
     "seed QVGL 01 5\ncontrol\n  batch-total 250.00\n"
     "record\n  posting-type \"J\" account \"1000000\" amount 250.00 date \"03/15/96\" reference \"000100\"\n"
     "  description \"Cash sale of the third week\"\n"}};

TEST(RoadOfOnePosting, AReversalIsANewPostingOfTheOppositeAmountMarkedRev) {
  LedgerInstallation inst(kOnePosting);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0402.EXE", {"QVGL1002.OVR"});
  ASSERT_TRUE(s.menu(kPostingMenu));
  ASSERT_TRUE(s.type("R\r", 20, 27));
  s.screen().send("1\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  EXPECT_TRUE(s.screen().wait_for_row(4, " J         03/15/96 000100 Cash sale of the thir"));
  ASSERT_TRUE(s.type("Y\r", 20, 27));
  EXPECT_TRUE(s.screen().wait_for_row(5, " J         03/15/96 000100 Cash sale of the tREV"));
  // A record not in use is refused.
  ASSERT_TRUE(s.type("9\r", 20, 27));
  EXPECT_TRUE(s.screen().wait_for_row(23, "Record Not In Use"));
  s.screen().send("\t");
  ASSERT_TRUE(s.menu(kPostingMenu));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));

  DumpedFile postings = inst.dump(kPostings);
  ASSERT_TRUE(postings.has(2));
  EXPECT_EQ(postings.field(2, 58), "-250.0000");
  EXPECT_EQ(postings.field(2, 62), quoted("1000000"));
  EXPECT_EQ(postings.field(2, 54), quoted("Cash sale of the tREV         "));
  EXPECT_EQ(postings.field(2, 63), quoted("N"));
  EXPECT_EQ(postings.field(2, 64), quoted("N"));
  EXPECT_EQ(postings.field(1, 58), "250.0000");  // the posting reversed stays as it was
  EXPECT_EQ(postings.field(0, 65), "2");
  EXPECT_EQ(postings.field(0, 67), "0.0000");
}

}  // namespace

namespace {

// The update's dialogue: the month close asked (March) or not, the cut-off
// 03/31/96 in December's fiscal year, no options; then Y.
void update(Station& s, const std::string& history, const std::string& clear) {
  ASSERT_TRUE(s.menu(kUpdateMenu));
  ASSERT_TRUE(s.type("U\r", 4, 41));
  if (history == "Y") {
    ASSERT_TRUE(s.type("Y\r", 4, 59));
    ASSERT_TRUE(s.type("3\r", 5, 41));
  } else {
    ASSERT_TRUE(s.type("N\r", 5, 41));
  }
  ASSERT_TRUE(s.type(clear + "\r", 8, 46));
  ASSERT_TRUE(s.type("033196\r", 9, 46));
  ASSERT_TRUE(s.type("12\r", 10, 46));
  ASSERT_TRUE(s.type("\r", 11, 46));
  s.screen().send("\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  s.screen().send("Y\r");
}

TEST(RoadOfOnePosting, TheMonthCloseCopiesTheMonthIntoItsHistoryOnce) {
  LedgerInstallation inst(std::map<std::string, std::string>{
      {"test/postings.def",
       "seed QVGL 01 5\n"
       "record\n  posting-type \"J\" account \"1000000\" amount 100.00 date \"03/10/96\" reference \"000100\"\n"
       "record\n  posting-type \"J\" account \"4000000\" amount -100.00 date \"03/10/96\" reference \"000100\"\n"}});
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0302.EXE", {"QVGL1602.OVR"});
  update(s, "N", "N");
  ASSERT_TRUE(s.menu(kUpdateMenu));
  update(s, "Y", "Y");  // March into its history, the current period cleared
  ASSERT_TRUE(s.menu(kUpdateMenu));
  update(s, "Y", "N");  // again: refused
  ASSERT_TRUE(s.screen().wait_for_text("Month 3 Was Closed And Cleared Already"));
  s.screen().send("\r");
  ASSERT_TRUE(s.menu(kUpdateMenu));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));

  DumpedFile accounts = inst.dump(kAccounts);
  DumpedFile periods = inst.dump(2);
  EXPECT_EQ(accounts.field(kCash, 10), "0.0000");
  EXPECT_EQ(accounts.field(kCash, 11), "12600.0000");
  EXPECT_EQ(periods.field(kCash, 16), "100.0000");    // March's history
  EXPECT_EQ(periods.field(kCash, 40), "12600.0000");  // March's accumulated balance
  EXPECT_EQ(periods.field(kSales, 16), "-100.0000");
  EXPECT_EQ(accounts.field(0, 130), std::to_string(3 + 12 * 96));
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

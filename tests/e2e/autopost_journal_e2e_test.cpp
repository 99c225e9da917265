// The autopost journal as a bookkeeper uses it: from the general ledger's
// menu, entries added to an account without any (the first sets both ends
// of the chain), changed, paged with R past the end and deleted by row; the
// only entry of an account deleted; and an add while another station
// changes the account's description in the chart of accounts. After each
// step the dump and the checker read the files back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files_sound.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::expect_files_sound;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

constexpr int kAccounts = 1;
constexpr int kEntries = 4;
constexpr int32_t kSeededEntries = 6;
constexpr int32_t kUtilities = 38;  // 6300000: no entries in the demo
constexpr int32_t kRent = 37;       // 6200000: one, entry 1

const char kJournalMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";
const char kChartMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";
constexpr int kAccountRow = 2, kAccountCol = 13;
constexpr int kCodeCol = 5, kDescriptionCol = 15, kAmountCol = 48;
constexpr int kRowRow = 19, kRowCol = 13;
constexpr int kSureRow = 22, kSureCol = 73;
int screen_row(int row) { return 5 + row; }

// The account's first and last entry.
void expect_ends(const LedgerInstallation& inst, int32_t account, int32_t first, int32_t last, const char* step) {
  DumpedFile accounts = inst.dump(kAccounts);
  EXPECT_EQ(accounts.field(account, 12), std::to_string(first)) << step;
  EXPECT_EQ(accounts.field(account, 13), std::to_string(last)) << step;
}

// Types one entry into the form at the row; with the question asked, Y.
bool type_entry(Station& s, int row, const std::string& code, const std::string& text, const std::string& amount) {
  return s.type(code + "\r", screen_row(row), kDescriptionCol) && s.type(text + "\r", screen_row(row), kAmountCol) &&
         s.type(amount + "\r", kSureRow, kSureCol);
}

TEST(AutopostJournal, ABookkeeperKeepsTheRecurringEntriesFromTheLedgerMenu) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVORN.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.screen().wait_for_text("5 Autopost Journal"));
  s.screen().send("5\r");
  ASSERT_TRUE(s.menu(kJournalMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "Autopost Journal"));

  // Two entries for Utilities, which has none: the first sets both ends.
  ASSERT_TRUE(s.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("630\r", screen_row(1), kCodeCol));
  EXPECT_TRUE(s.screen().wait_for_row(kAccountRow, "6300000  Utilities"));
  ASSERT_TRUE(type_entry(s, 1, "MONTHLY", "Electricity", "180"));
  ASSERT_TRUE(s.type("N\r", screen_row(1), kAmountCol));  // No: back into the form
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", screen_row(2), kCodeCol));
  const int32_t first = kSeededEntries + 1;
  expect_ends(inst, kUtilities, first, first, "first entry");
  ASSERT_TRUE(type_entry(s, 2, "MONTHLY", "Water", "40.5"));
  ASSERT_TRUE(s.type("Y\r", screen_row(3), kCodeCol));
  const int32_t second = kSeededEntries + 2;
  expect_ends(inst, kUtilities, first, second, "appended");
  {
    DumpedFile entries = inst.dump(kEntries);
    EXPECT_EQ(entries.field(first, 59), std::to_string(second));
    EXPECT_EQ(entries.field(second, 59), "0");
    EXPECT_EQ(entries.field(second, 62), "\"6300000\"");
    EXPECT_EQ(entries.field(second, 53), "\"MONTHLY \"");
    EXPECT_EQ(entries.field(second, 58), "40.5000");
  }
  expect_files_sound(inst, "QVGL", "adds");
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("\t", 22, 50));
  ASSERT_TRUE(s.menu(kJournalMenu));

  // Change the second entry's amount.
  ASSERT_TRUE(s.type("C\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("630\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(2), "MONTHLY   Water"));
  ASSERT_TRUE(s.type("2\r", screen_row(2), kCodeCol));
  ASSERT_TRUE(s.type("\r", screen_row(2), kDescriptionCol));
  ASSERT_TRUE(s.type("\r", screen_row(2), kAmountCol));
  ASSERT_TRUE(s.type("45\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kRowRow, kRowCol));
  EXPECT_EQ(inst.dump(kEntries).field(second, 58), "45.0000");
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));  // the account is let go
  expect_ends(inst, kUtilities, first, second, "change");
  ASSERT_TRUE(s.type("\t", 22, 50));
  ASSERT_TRUE(s.menu(kJournalMenu));

  // Delete: R past the only page shows the first page again, without a
  // predecessor, so deleting its row 1 moves the account's first.
  s.screen().send("D\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Enter QVGL Company 01's Authorization For Delete:"));
  ASSERT_TRUE(s.type("1234\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("630\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("R\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "MONTHLY   Electricity"));
  ASSERT_TRUE(s.type("1\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "MONTHLY   Water"));
  EXPECT_FALSE(inst.dump(kEntries).has(first));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  expect_ends(inst, kUtilities, second, second, "first deleted");
  // The only entry of the rent: both ends 0, and another account is asked.
  ASSERT_TRUE(s.type("620\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "RENT      Monthly Rent"));
  ASSERT_TRUE(s.type("1\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kAccountRow, kAccountCol));
  expect_ends(inst, kRent, 0, 0, "only entry deleted");
  EXPECT_FALSE(inst.dump(kEntries).has(1));
  expect_files_sound(inst, "QVGL", "deletes");
  ASSERT_TRUE(s.type("\t", 22, 50));
  ASSERT_TRUE(s.menu(kJournalMenu));

  // View writes nothing.
  ASSERT_TRUE(s.type("V\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("630\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "MONTHLY   Water"));
  ASSERT_TRUE(s.type("1\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  s.screen().send("Q\r");
}

// One station adds entries while another changes the account's description:
// the add stores only the chain into the account, so both changes stay.
TEST(AutopostJournal, AnAddKeepsADescriptionChangedMeanwhileAtAnotherStation) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station journal(inst, 0, "QVGL0002.EXE", {"QVGL0502.OVR"});
  Station chart(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  ASSERT_TRUE(journal.menu(kJournalMenu));
  ASSERT_TRUE(journal.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(journal.type("630\r", screen_row(1), kCodeCol));
  ASSERT_TRUE(type_entry(journal, 1, "MONTHLY", "Electricity", "180"));
  ASSERT_TRUE(journal.type("Y\r", screen_row(2), kCodeCol));

  // The chart of accounts changes the description of 6300000.
  ASSERT_TRUE(chart.menu(kChartMenu));
  ASSERT_TRUE(chart.type("C\r", 3, 17));
  ASSERT_TRUE(chart.type("630\r", 4, 17));
  ASSERT_TRUE(chart.type("\r", 5, 17));
  ASSERT_TRUE(chart.type("Utilities - Power And Water\r", 6, 17));
  ASSERT_TRUE(chart.type(";\r", 7, 17));
  ASSERT_TRUE(chart.type(";\r", 9, 17));
  ASSERT_TRUE(chart.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(chart.type("Y\r", 3, 17));

  ASSERT_TRUE(type_entry(journal, 2, "MONTHLY", "Water", "40"));
  ASSERT_TRUE(journal.type("Y\r", screen_row(3), kCodeCol));
  DumpedFile accounts = inst.dump(kAccounts);
  EXPECT_EQ(accounts.field(kUtilities, 9), "\"Utilities - Power And Water   \"");
  expect_ends(inst, kUtilities, kSeededEntries + 1, kSeededEntries + 2, "both stations");
  expect_files_sound(inst, "QVGL", "both stations");
}

// Without the question, thirteen entries one after the other: after row 12
// the page scrolls, the twelfth entry at row 1 and the thirteenth at row 2;
// the chain on file holds all thirteen in order.
TEST(AutopostJournal, TheThirteenthAddScrollsThePage) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0002.EXE", {"QVGL0502.OVR"});
  ASSERT_TRUE(s.menu(kJournalMenu));
  s.screen().send("T\r");
  ASSERT_TRUE(s.menu("Select- Quit,Add,Change,Delete,View,Turn Sure On:"));
  ASSERT_TRUE(s.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("630\r", screen_row(1), kCodeCol));
  for (int i = 1; i <= 13; ++i) {
    const int row = i <= 12 ? i : 2;
    const int next = i < 12 ? i + 1 : i == 12 ? 2 : 3;
    ASSERT_TRUE(s.type("MONTHLY\r", screen_row(row), kDescriptionCol)) << i;
    ASSERT_TRUE(s.type("Entry " + std::to_string(i) + "\r", screen_row(row), kAmountCol)) << i;
    ASSERT_TRUE(s.type(std::to_string(i) + "\r", screen_row(next), kCodeCol)) << i;
  }
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "Entry 12"));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(2), "Entry 13"));
  EXPECT_EQ(s.screen().row(screen_row(4)), "  4");  // row 3 takes the next entry
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  DumpedFile accounts = inst.dump(kAccounts);
  DumpedFile entries = inst.dump(kEntries);
  int count = 0;
  int32_t last = 0;
  for (int32_t n = std::stoi(accounts.field(kUtilities, 12)); n != 0 && count < 20; n = std::stoi(entries.field(n, 59))) {
    ++count;
    EXPECT_NE(entries.field(n, 54).find("Entry " + std::to_string(count) + " "), std::string::npos) << n;
    last = n;
  }
  EXPECT_EQ(count, 13);
  EXPECT_EQ(accounts.field(kUtilities, 13), std::to_string(last));
  expect_files_sound(inst, "QVGL", "thirteen adds");
}

}  // namespace

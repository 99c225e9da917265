// The chains an account owns, on the demo company's files: every link and
// the account's first and last after inserts at the head, in the middle and
// at the end, and deletes of each kind; refusals when the chain on file is
// not the one shown; and the account's other fields kept as another
// station wrote them.
#include "gl/ledger/record_chains.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_program.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kPayrollCash = 2;  // 1010000: no chains in the demo
constexpr char kPayrollCashNumber[] = "1010000";
constexpr int32_t kPettyCash = 3;    // 1020000: no chains either
constexpr char kPettyCashNumber[] = "1020000";

class RecordChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 0, &accounts_},
                              {ledger_file::kFormatLines, 0, 0, &lines_},
                              {}};
    ASSERT_EQ(qvtest::open_as_ledger_program(installation_, list), kOk);
    chain_ = chain_of(kPayrollCash, kPayrollCashNumber, 2);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // The chain of format lines after the account's line.
  OwnedChain chain_of(int32_t account, const char* number, uint8_t position) const {
    OwnedChain c;
    c.accounts = accounts_;
    c.account = account;
    c.first_field = position == 1 ? account_field::kFirstLineBefore : account_field::kFirstLineAfter;
    c.last_field = position == 1 ? account_field::kLastLineBefore : account_field::kLastLineAfter;
    c.records = lines_;
    c.next_field = format_line_field::kNext;
    c.owner_field = format_line_field::kAccount;
    std::memcpy(c.owner, number, kAccountNumberLength);
    c.position_field = format_line_field::kPosition;
    c.position = position;
    return c;
  }

  // A new line of the chain, added and not yet linked.
  int32_t add_line(const OwnedChain& c, const char* text) {
    (void)clear_record_fields(kDataRecord, lines_);
    (void)put_field_value(kDataRecord, format_line_field::kAccount, c.owner, lines_);
    (void)put_field_value(kDataRecord, format_line_field::kPosition, &c.position, lines_);
    (void)put_field_value(kDataRecord, format_line_field::kKind, "H", lines_);
    (void)put_field_value(kDataRecord, format_line_field::kText, text, lines_);
    int32_t n = 0;
    EXPECT_EQ(access_record(kDataRecord, &n, lines_, kAddRecord), kOk);
    return n;
  }

  int32_t insert(int32_t before, const char* text) {
    int32_t n = add_line(chain_, text);
    EXPECT_EQ(link_chain_record(chain_, before, n), kOk) << text;
    return n;
  }

  // The chain as the disk holds it, followed link by link from the
  // account's first, and the account's last.
  std::vector<int32_t> chain_on_disk(const OwnedChain& c, int32_t* last) {
    ChainEnds ends;
    EXPECT_EQ(read_chain_ends(c, &ends), kOk);
    *last = ends.last;
    std::vector<int32_t> records;
    for (int32_t n = ends.first; n != 0 && records.size() < 50;) {
      records.push_back(n);
      int32_t r = n;
      EXPECT_EQ(access_record(kDataRecord, &r, lines_, kReadWaiting), kOk);
      (void)get_field_value(kDataRecord, format_line_field::kNext, &n, lines_);
    }
    return records;
  }

  void expect_chain(const std::vector<int32_t>& expected, const char* step) {
    int32_t last = -1;
    EXPECT_EQ(chain_on_disk(chain_, &last), expected) << step;
    EXPECT_EQ(last, expected.empty() ? 0 : expected.back()) << step;
  }

  qvtest::LedgerInstallation installation_;
  int16_t accounts_ = -1;
  int16_t lines_ = -1;
  OwnedChain chain_;
};

TEST_F(RecordChainsTest, TheFirstLineOfAnEmptyChainIsItsFirstAndLast) {
  int32_t a = insert(0, "Total Cash");
  expect_chain({a}, "first line");
  // The chain before the account's line is another chain, still empty.
  int32_t last = -1;
  EXPECT_TRUE(chain_on_disk(chain_of(kPayrollCash, kPayrollCashNumber, 1), &last).empty());
  EXPECT_EQ(last, 0);
}

TEST_F(RecordChainsTest, InsertsAtTheHeadInTheMiddleAndAtTheEndKeepEveryLink) {
  int32_t b = insert(0, "B");
  int32_t d = insert(b, "D");  // an append: the account's last follows
  expect_chain({b, d}, "append");
  int32_t a = insert(0, "A");  // the new first
  expect_chain({a, b, d}, "at the head");
  int32_t c = insert(b, "C");  // in the middle: first and last stay
  expect_chain({a, b, c, d}, "in the middle");
  int32_t e = insert(d, "E");
  expect_chain({a, b, c, d, e}, "append again");
}

TEST_F(RecordChainsTest, DeletesOfTheHeadTheMiddleAndTheEndKeepEveryLink) {
  int32_t a = insert(0, "A");
  int32_t b = insert(a, "B");
  int32_t c = insert(b, "C");
  int32_t d = insert(c, "D");
  ASSERT_EQ(unlink_chain_record(chain_, b, c), kOk);
  expect_chain({a, b, d}, "middle deleted");
  EXPECT_EQ(check_file_record_free(c, lines_), kOk) << "the line is free again";
  ASSERT_EQ(unlink_chain_record(chain_, b, d), kOk);
  expect_chain({a, b}, "last deleted");
  ASSERT_EQ(unlink_chain_record(chain_, 0, a), kOk);
  expect_chain({b}, "first deleted");
  ASSERT_EQ(unlink_chain_record(chain_, 0, b), kOk);
  expect_chain({}, "the only line deleted: first and last 0");
}

TEST_F(RecordChainsTest, AChainThatChangedOnFileIsLeftAsItIs) {
  int32_t a = insert(0, "A");
  int32_t b = insert(a, "B");
  OwnedChain other = chain_of(kPettyCash, kPettyCashNumber, 2);
  int32_t x = add_line(other, "X");
  ASSERT_EQ(link_chain_record(other, 0, x), kOk);
  int32_t stray = add_line(chain_, "stray");

  struct Case {
    const char* what;
    int32_t before;
    int32_t record;
    bool link;  // a link (else an unlink)
  };
  const Case cases[] = {
      {"link after another account's line", x, stray, true},
      {"unlink with a predecessor that does not lead to it", a, a, false},
      {"unlink of a line that is not the first, as the first", 0, b, false},
      {"unlink of another account's line", 0, x, false},
  };
  for (const Case& c : cases) {
    int16_t status = c.link ? link_chain_record(chain_, c.before, c.record)
                            : unlink_chain_record(chain_, c.before, c.record);
    EXPECT_EQ(status, kChangedAtAnotherStation) << c.what;
    expect_chain({a, b}, c.what);
  }
  // A line deleted meanwhile is no predecessor any more.
  ASSERT_EQ(unlink_chain_record(chain_, a, b), kOk);
  EXPECT_EQ(link_chain_record(chain_, b, stray), kChangedAtAnotherStation);
  expect_chain({a}, "after the refusals");
}

// Another station changes the account's description while this one keeps
// a copy read before: storing the chain keeps that description.
TEST_F(RecordChainsTest, StoringTheChainKeepsWhatAnotherStationWroteIntoTheAccount) {
  int32_t n = kPayrollCash;
  ASSERT_EQ(access_record(kDataRecord, &n, accounts_, kReadWaiting), kOk);  // this station's copy
  {
    qvtest::DumpedFile before = installation_.dump(ledger_file::kAccounts);
    ASSERT_EQ(before.field(kPayrollCash, account_field::kDescription), "\"Cash - Payroll Account        \"");
  }
  // The other station's change, written straight into the record on disk.
  std::vector<uint8_t> copy(static_cast<std::size_t>(g_file_table[accounts_].record_length));
  FieldDescriptor* first = find_file_field(kDataRecord, 0, accounts_);
  ASSERT_NE(first, nullptr);
  std::memcpy(copy.data(), first->place, copy.size());
  (void)put_field_value(kDataRecord, account_field::kDescription, "Payroll Account", accounts_);
  double balance = 250.5;
  (void)put_field_value(kDataRecord, account_field::kBalance, &balance, accounts_);
  ASSERT_EQ(access_record(kDataRecord, &n, accounts_, kWriteRecord), kOk);
  std::memcpy(first->place, copy.data(), copy.size());  // this station's stale copy again

  int32_t a = insert(0, "Total Payroll Cash");
  expect_chain({a}, "linked");
  qvtest::reset_library_state();
  qvtest::DumpedFile accounts = installation_.dump(ledger_file::kAccounts);
  EXPECT_EQ(accounts.field(kPayrollCash, account_field::kDescription), "\"Payroll Account               \"");
  EXPECT_EQ(accounts.field(kPayrollCash, account_field::kBalance), "250.5000");
  EXPECT_EQ(accounts.field(kPayrollCash, account_field::kFirstLineAfter), std::to_string(a));
  qvtest::ToolRun check = installation_.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(RecordChainsTest, AWalkFillsThePageAndTellsTheRecordAfterIt) {
  std::vector<int32_t> made;
  int32_t before = 0;
  for (const char* t : {"1", "2", "3", "4", "5"}) made.push_back(before = insert(before, t));
  int32_t rows[3];
  int32_t after = -1;
  ASSERT_EQ(walk_chain(chain_, 0, rows, 3, &after), kOk);
  EXPECT_EQ(std::vector<int32_t>(rows, rows + 3), std::vector<int32_t>(made.begin(), made.begin() + 3));
  EXPECT_EQ(after, made[3]);
  ASSERT_EQ(walk_chain(chain_, after, rows, 3, &after), kOk);
  EXPECT_EQ(std::vector<int32_t>(rows, rows + 3), (std::vector<int32_t>{made[3], made[4], 0}));
  EXPECT_EQ(after, 0);
}

}  // namespace

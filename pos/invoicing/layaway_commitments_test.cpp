// Layaway lines commit stock instead of moving it: commitments made, grown,
// taken down and deleted in the item's chain, and a line that finds another
// station in the commitment file waits for it.
#include "pos/invoicing/layaway_commitments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"

namespace {

// Record 1 of the items file, which starts with 24 on hand.
constexpr int32_t kHammer = 1;

// Fixture with one layaway header, ticket 5 of customer 1001, in a test installation. post_line
// sends lines through post_line_effects as a sale would, and the results are read back from the
// files rather than from the record buffers.
class LayawayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // slots opened here.
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest pos[] = {{-pos_file::kInvoices, 0, 0, &files_.invoices},
                             {-pos_file::kInvoiceLines, 0, 0, &files_.lines},
                             {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", pos), kOk);
    OpenFileRequest inventory[] = {{-inventory_file::kItems, 0, 0, &files_.items}, {}};
    ASSERT_EQ(open_data_files(kInventoryModule, "01", inventory), kOk);
    // Both flags are needed: without layaway_mode the line would go to the stock effects, and
    // without commitments_kept post_line_effects returns before it commits anything.
    files_.layaway_mode = true;
    files_.commitments_kept = true;
    std::strcpy(files_.inventory_company, "01");
    files_.working_date = 35000;
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    uint8_t type = sale_type::kLayaway;
    int16_t ticket = 5;
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kSaleType, &type, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kTicket, &ticket, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kCustomer, "1001", files_.invoices), kOk);
    // The header has to be in the file before a line is posted, because its record number goes
    // into the line and names the owner of the line chain.
    ASSERT_EQ(access_record(kDataRecord, &files_.header, files_.invoices, kAddRecord), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Appends a new line and posts it with sign +1, so a take-down here is a line of negative
  // quantity, not a sign of -1. A failed assertion leaves this helper but not the test that called
  // it.
  void post_line(double quantity, const char* serial) {
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
    int32_t item = kHammer;
    double price = 12.99;
    int16_t location = 1;
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kHeader, &files_.header, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kItemRecord, &item, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kUnitPrice, &price, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kLocation, &location, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kSerialNumber, serial, files_.lines), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, line_field::kTaxFlag, "N", files_.lines), kOk);
    ChainDescriptor c;
    c.slot = files_.lines;
    c.next_field = line_field::kNext;
    c.previous_field = line_field::kPrevious;
    ASSERT_EQ(append_chain_record(&c, ChainOwner{files_.invoices, files_.header, invoice_header_field::kFirstLine,
                                                 invoice_header_field::kLastLine}),
              kOk);
    int32_t n = c.record;  // the append leaves a neighbour in the buffer
    ASSERT_EQ(access_record(kDataRecord, &n, files_.lines, kReadWaiting), kOk);
    ASSERT_EQ(post_line_effects(files_, +1, c.record), kOk);
  }
  // The raw bytes of the item, to compare all its fields at once. Record n starts at n times the
  // record length.
  std::string item_bytes() {
    auto length = static_cast<std::size_t>(g_file_table[files_.items].record_length);
    return qvtest::read_file(installation_.user() + "QVIN0101.DAT").substr(kHammer * length, length);
  }
  qvtest::DumpedFile commitments() { return installation_.dump(kInventoryModule, inventory_file::kCommitments); }
  std::string item_field_text(int16_t field) { return installation_.dump(kInventoryModule, inventory_file::kItems).field(kHammer, field); }

  qvtest::LedgerInstallation installation_;
  SaleFiles files_;
};

TEST_F(LayawayTest, ALineCommitsTheItemAndTakingItDownDeletesTheCommitment) {
  // Taken before the first posting, so that the last check covers the chain ends and the committed
  // quantity together.
  const std::string item = item_bytes();
  post_line(3, "");
  qvtest::DumpedFile made = commitments();
  ASSERT_TRUE(made.has(1));
  EXPECT_EQ(made.field(1, commitment_field::kQuantity), "3.0000");
  // The blanks inside the quotes come from the 8-wide ticket text of the key.
  EXPECT_EQ(made.field(1, commitment_field::kTicket), "\"       5\"");
  EXPECT_EQ(made.field(1, commitment_field::kState), "\"P\"");
  EXPECT_EQ(item_field_text(item_field::kCommitted), "3.0000");
  EXPECT_EQ(item_field_text(item_field::kFirstCommitment), "1");
  EXPECT_EQ(item_field_text(item_field::kOnHand), "24.0000") << "a layaway moves no stock";
  // 3 - 3 is not above 0, so the commitment is unlinked instead of being kept with a quantity of
  // 0.
  post_line(-3, "");
  EXPECT_FALSE(commitments().has(1));
  EXPECT_TRUE(item_bytes() == item) << "the item record is as it was";
}

// Two matching commitments of 3 and 4 and a line of -5: the first in the
// chain (4) goes, the other keeps 2.
TEST_F(LayawayTest, ATakeDownWalksOnThroughTheMatchingCommitments) {
  // The serials keep the first two lines apart: S2 does not match S1, so it makes record 2 at the
  // head of the chain. The blank serial of the third line then matches both.
  post_line(3, "S1");
  post_line(4, "S2");
  post_line(-5, "");
  qvtest::DumpedFile left = commitments();
  EXPECT_TRUE(left.has(1));
  EXPECT_FALSE(left.has(2));
  EXPECT_EQ(left.field(1, commitment_field::kQuantity), "2.0000");
  // 3 + 4 - 5 = 2, the same as the one commitment left.
  EXPECT_EQ(item_field_text(item_field::kCommitted), "2.0000");
  EXPECT_EQ(item_field_text(item_field::kFirstCommitment), "1");
  qvtest::ToolRun check = installation_.check(kInventoryModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

// Another station in the commitment file: the line waits for it, and never
// leaves the sale.
TEST_F(LayawayTest, ALineWaitsWhileAnotherStationHasTheCommitments) {
  qvtest::StationProcess other(qvtest::second_station_program(), {},
                               {"TUSER=" + installation_.user(), "TFILES=" + installation_.files()});
  std::string opened = other.ask("opendata QVIN 01 10 1");
  // Asserted before the thread exists, since returning with an unjoined thread would end the
  // program. The checks between its start and the join are EXPECTs for the same reason.
  ASSERT_EQ(qvtest::reply_status(opened), 0) << opened;
  // Set once post_line returns, even if an assertion in it failed; the quantity read at the end
  // shows that the line was committed. It is atomic because two threads use it.
  std::atomic<bool> done{false};
  std::thread line([&] {
    post_line(2, "");
    done = true;
  });
  EXPECT_FALSE(done.load());
  // This has to come before the join: the line keeps trying for as long as the other station holds
  // the file, so joining first would hang.
  EXPECT_EQ(qvtest::reply_status(other.ask("closedata")), 0);
  line.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(commitments().field(1, commitment_field::kQuantity), "2.0000");
}

}  // namespace

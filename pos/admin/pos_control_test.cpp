// The control record's counters and company codes, and the stations'
// terminal records, in the demo company's files.
#include "pos/admin/pos_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/data/locks.h"
#include "pos/invoicing/pos_files.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Gives each test its own installation and opens the invoice and terminal files of company 01 in
// it; the tests reach them through the two slots.
class PosControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest list[] = {{-pos_file::kInvoices, 0, 0, &invoices_}, {pos_file::kTerminals, 0, 0, &terminals_}, {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", list), kOk);
  }
  // Runs even when an ASSERT has stopped the test body, so the next test does not inherit this
  // one's library state.
  void TearDown() override { qvtest::reset_library_state(); }

  // Reads the record before changing the field, because the whole record is written back and the
  // other fields must keep their values. A failing ASSERT leaves only this helper, not the calling
  // test.
  void store_control(int16_t field, const void* value) {
    int32_t zero = 0;
    ASSERT_EQ(access_record(kControlRecord, &zero, invoices_, kReadWaiting), kOk);
    ASSERT_EQ(put_field_value(kControlRecord, field, value, invoices_), kOk);
    ASSERT_EQ(access_record(kControlRecord, &zero, invoices_, kWriteRecord), kOk);
  }
  // Reads the record again, so the result is what the file holds and not what an earlier call left
  // in the buffer. It uses EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::string control_text(int16_t field) {
    int32_t zero = 0;
    EXPECT_EQ(access_record(kControlRecord, &zero, invoices_, kReadWaiting), kOk);
    char text[16] = {};
    EXPECT_EQ(get_field_value(kControlRecord, field, text, invoices_), kOk);
    return text;
  }

  qvtest::LedgerInstallation installation_;
  int16_t invoices_ = -1, terminals_ = -1;
};

TEST_F(PosControlTest, TicketsCountUpAndStartAgainAfter32767) {
  int16_t ticket = 0;
  ASSERT_EQ(take_next_ticket(invoices_, &ticket), kOk);
  EXPECT_EQ(ticket, 1);
  ASSERT_EQ(take_next_ticket(invoices_, &ticket), kOk);
  EXPECT_EQ(ticket, 2);
  // Puts the counter at its upper end directly; the next ticket would be 32768 and so becomes 1.
  int16_t last = 32767;
  store_control(pos_control_field::kLastTicket, &last);
  ASSERT_EQ(take_next_ticket(invoices_, &ticket), kOk);
  EXPECT_EQ(ticket, 1);
  // Checked after the restart too: no call may leave record 0 locked.
  EXPECT_EQ(held_lock_count(), 0);
}

TEST_F(PosControlTest, InvoiceNumbersComeFromTheTextCounter) {
  char number[kInvoiceNumberLength + 1] = {};
  ASSERT_EQ(take_next_invoice_number(invoices_, number), kOk);
  EXPECT_STREQ(number, "00001000");
  // The stored number is already one ahead of the number handed out.
  EXPECT_EQ(control_text(pos_control_field::kNextInvoiceNumber), "00001001");
  // Eight nines cannot be raised within eight characters. The failure has to skip the write, so
  // the stored text stays as it was, and the lock must still be released.
  store_control(pos_control_field::kNextInvoiceNumber, "99999999");
  EXPECT_NE(take_next_invoice_number(invoices_, number), kOk) << "a full counter never restarts";
  EXPECT_EQ(control_text(pos_control_field::kNextInvoiceNumber), "99999999");
  EXPECT_EQ(held_lock_count(), 0);
}

TEST_F(PosControlTest, CompanyCodesThatAreNoCodesBecome00EachOnItsOwn) {
  struct Case {
    const char* inventory;
    const char* receivables;
    const char* inventory_after;
    const char* receivables_after;
  };
  // The rows cover no repair, the first code only, both codes, and the second only. A1 shows that
  // a letter and a digit may be mixed.
  const Case cases[] = {{"01", "01", "01", "01"}, {"  ", "01", "00", "01"}, {"0-", "  ", "00", "00"},
                        {"A1", "x!", "A1", "00"}};
  for (const Case& c : cases) {
    // Each round reads the record afresh and changes only the buffer; nothing is written back, so
    // the file stays the same for the next row.
    int32_t zero = 0;
    ASSERT_EQ(access_record(kControlRecord, &zero, invoices_, kReadWaiting), kOk);
    ASSERT_EQ(put_field_value(kControlRecord, pos_control_field::kInventoryCompany, c.inventory, invoices_), kOk);
    ASSERT_EQ(put_field_value(kControlRecord, pos_control_field::kReceivablesCompany, c.receivables, invoices_), kOk);
    bool repaired = repair_company_codes(invoices_);
    char inventory[3] = {}, receivables[3] = {};
    ASSERT_EQ(get_field_value(kControlRecord, pos_control_field::kInventoryCompany, inventory, invoices_), kOk);
    ASSERT_EQ(get_field_value(kControlRecord, pos_control_field::kReceivablesCompany, receivables, invoices_), kOk);
    EXPECT_STREQ(inventory, c.inventory_after) << c.inventory;
    EXPECT_STREQ(receivables, c.receivables_after) << c.receivables;
    // True is expected as soon as one of the two codes changed: false for the first row, true for
    // the other three.
    EXPECT_EQ(repaired, std::strcmp(c.inventory, c.inventory_after) != 0 ||
                            std::strcmp(c.receivables, c.receivables_after) != 0);
  }
}

TEST_F(PosControlTest, TheFirstSaveGivesEveryStationARecord) {
  EXPECT_EQ(terminal_record_of(0), 1);
  EXPECT_EQ(terminal_record_of(31), 32);
  // Station 99 shares record 1 with station 0.
  EXPECT_EQ(terminal_record_of(99), 1);
  // Station 7 has no record yet: it reads as blanks and zeros.
  ASSERT_EQ(read_terminal_record(terminals_, 7), kOk);
  char present[2] = {};
  ASSERT_EQ(get_field_value(kDataRecord, terminal_field::kPolePresent, present, terminals_), kOk);
  EXPECT_STREQ(present, " ");
  // Only the line type is set; the pole field stays blank in the buffer, which the last check
  // relies on.
  ASSERT_EQ(put_field_value(kDataRecord, terminal_field::kLineType, "P", terminals_), kOk);
  ASSERT_EQ(save_terminal_record(terminals_, 7), kOk);
  int32_t h[4];
  ASSERT_EQ(read_file_header(h, terminals_), kOk);
  EXPECT_EQ(h[kHeaderInUse], 32);
  EXPECT_EQ(h[kHeaderHighest], 32);
  // Station 7 saved its own record, number 8; stations 20 and 31 read records 21 and 32, which
  // that save filled.
  for (int16_t station : {7, 20, 31}) {
    ASSERT_EQ(read_terminal_record(terminals_, station), kOk);
    char type[2] = {};
    ASSERT_EQ(get_field_value(kDataRecord, terminal_field::kLineType, type, terminals_), kOk);
    EXPECT_STREQ(type, "P") << station;
  }
  // The records saved before keep their own settings.
  ASSERT_EQ(read_terminal_record(terminals_, 0), kOk);
  // The saved buffer had a blank here, so the Y shows that record 1 was not overwritten.
  ASSERT_EQ(get_field_value(kDataRecord, terminal_field::kPolePresent, present, terminals_), kOk);
  EXPECT_STREQ(present, "Y");
  qvtest::ToolRun check = installation_.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

// Line amounts, discount groups and the invoice discount on a sale in the
// demo company's invoice files, with its tax codes.
#include "pos/invoicing/discount_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/data/locks.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Holds one invoice with two tax codes, whose header stays in the buffer for the whole test. Lines
// are stored as records and read again whenever a test needs one, while the header's amounts are
// taken straight from the buffer.
class SaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest pos[] = {{-pos_file::kInvoices, 0, 0, &files_.invoices},
                             {-pos_file::kInvoiceLines, 0, 0, &files_.lines},
                             {-pos_file::kPresets, 0, 0, &files_.presets},
                             {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", pos), kOk);
    // The tax codes belong to the receivables module, so they are opened by a second call.
    OpenFileRequest ar[] = {{receivables_file::kTaxCodes, 0, 0, &files_.tax_codes}, {}};
    ASSERT_EQ(open_data_files(kReceivablesModule, "01", ar), kOk);
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    uint8_t state_tax = 1, county_tax = 3;  // the demo's codes: method 0, and method 1 chained to 4
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::tax_code(0), &state_tax, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::tax_code(1), &county_tax, files_.invoices), kOk);
    // Adding the record fills in files_.header, which the lines and the chain owner then use.
    ASSERT_EQ(access_record(kDataRecord, &files_.header, files_.invoices, kAddRecord), kOk);
    // The test holds the header's lock while lines are added to the chain and removed from it.
    ASSERT_EQ(lock_file_record(files_.header, files_.invoices), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // A line appended at the end of the item chain and put into the sale.
  int32_t add_line(double quantity, double price, double percent = 0, uint8_t group = 0, uint8_t style = 0,
                   uint8_t own_code = 0) {
    // Starts from an empty record, so nothing from the line last read gets into the new one.
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kHeader, &files_.header, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kUnitPrice, &price, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kDiscountPercent, &percent, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kDiscountGroup, &group, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kGroupStyle, &style, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kTaxCode, &own_code, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kTaxFlag, "Y", files_.lines), kOk);
    ChainDescriptor c;
    c.slot = files_.lines;
    c.next_field = line_field::kNext;
    c.previous_field = line_field::kPrevious;
    // Position is the present last line, so the new one follows it. A group line therefore has to
    // be added after its members.
    c.position = header_link(invoice_header_field::kLastLine);
    EXPECT_EQ(append_chain_record(&c, owner()), kOk);
    // The new record's number is in c.record after the append; the line is read again so that it
    // is the one posted.
    read_line(c.record);
    EXPECT_EQ(post_line_effects(files_, +1, c.record), kOk);
    return c.record;
  }
  void take_out(int32_t line) {
    read_line(line);
    // Effects first, unlinking second, the same order as when a group is dissolved.
    EXPECT_EQ(post_line_effects(files_, -1, line), kOk);
    ChainDescriptor c;
    c.slot = files_.lines;
    c.next_field = line_field::kNext;
    c.previous_field = line_field::kPrevious;
    c.record = line;
    EXPECT_EQ(unlink_chain_record(&c, owner()), kOk);
  }
  ChainOwner owner() const {
    return ChainOwner{files_.invoices, files_.header, invoice_header_field::kFirstLine, invoice_header_field::kLastLine};
  }
  // Reads a link from the header buffer, so a change shows at once without reading the record
  // again.
  int32_t header_link(int16_t field) {
    int32_t v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, files_.invoices), kOk);
    return v;
  }
  void read_line(int32_t line) {
    int32_t n = line;
    ASSERT_EQ(access_record(kDataRecord, &n, files_.lines, kReadWaiting), kOk);
  }
  // Reads the line into the shared buffer. A test that goes on to call a function on another line
  // must read that line again first.
  double line_value(int32_t line, int16_t field) {
    read_line(line);
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, files_.lines), kOk);
    return v;
  }
  double header_value(int16_t field) {
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, files_.invoices), kOk);
    return v;
  }
  // The header's money fields, as stored.
  std::vector<double> money() {
    // The order does not matter, but it must be the same in both calls, since the results are
    // compared by position.
    std::vector<double> out;
    for (int16_t f : {invoice_header_field::kGross, invoice_header_field::kLineTax, invoice_header_field::kDiscount,
                      invoice_header_field::kTotal, invoice_header_field::kTaxableBase,
                      invoice_header_field::kHeaderTax, invoice_header_field::code_tax(0),
                      invoice_header_field::code_tax(1), invoice_header_field::code_tax(2),
                      invoice_header_field::code_tax(3), invoice_header_field::kOwnCodeTax})
      out.push_back(header_value(f));
    return out;
  }
  // Cuts the line's stored record out of the data file itself. A byte comparison also notices
  // changes in fields no test names.
  std::string line_bytes(int32_t line) {
    read_line(line);
    const FileSlot& s = g_file_table[files_.lines];
    std::string path = installation_.user() + "QVPS0102.DAT";
    // Record n starts at n times the record length, so record 0 takes the first place in the file.
    return qvtest::read_file(path).substr(static_cast<std::size_t>(line) * static_cast<std::size_t>(s.record_length),
                                         static_cast<std::size_t>(s.record_length));
  }

  qvtest::LedgerInstallation installation_;
  SaleFiles files_;
};

TEST_F(SaleTest, LineAmountsRoundTheGrossAndTheDiscount) {
  // 3 x 3.333 is 9.999, rounded to a gross of 10.00; 10 % of that is 1.00 and leaves 9.00.
  int32_t line = add_line(3, 3.333, 10);
  read_line(line);
  LineAmounts a;
  ASSERT_EQ(compute_line_amounts(files_, +1, &a), kOk);
  EXPECT_EQ(cents(a.gross), 1000);
  EXPECT_EQ(cents(a.discount), 100);
  EXPECT_EQ(cents(a.extension), 900);
  // Direction -1 turns the sign of quantity and amounts alike, so a posting can be undone by
  // adding the opposite figures.
  ASSERT_EQ(compute_line_amounts(files_, -1, &a), kOk);
  EXPECT_EQ(a.quantity, -3);
  EXPECT_EQ(cents(a.gross), -1000);
  EXPECT_EQ(cents(a.extension), -900);
  // The header still shows the single posting made by add_line: computing amounts does not post
  // them.
  EXPECT_EQ(cents(header_value(invoice_header_field::kGross)), 1000);
  EXPECT_EQ(cents(header_value(invoice_header_field::kDiscount)), 100);
  // 9.00 taxed: 6.25 % on the invoice's base, 1 % county on the line.
  EXPECT_EQ(cents(header_value(invoice_header_field::kHeaderTax)), 56);
  EXPECT_EQ(cents(header_value(invoice_header_field::kLineTax)), 9);
  EXPECT_EQ(cents(header_value(invoice_header_field::kTotal)), 900 + 56 + 9);
}

// A group of 10.00, 10.00 and 10.01 at 33.33 %: the net is 20.01 and the
// members' extensions add up to it.
TEST_F(SaleTest, AGroupSpreadsItsDiscountAndTheLastMemberTakesTheRounding) {
  // The style 1 marks these as members of group 1.
  int32_t m1 = add_line(1, 10.00, 0, 1, 1);
  int32_t m2 = add_line(1, 10.00, 0, 1, 1);
  int32_t m3 = add_line(1, 10.01, 0, 1, 1);
  EXPECT_EQ(cents(header_value(invoice_header_field::kGross)), 0) << "members are not counted";
  // The group to work on is taken from the line in the buffer, so a member is read first.
  read_line(m3);
  GroupTotals totals;
  ASSERT_EQ(apply_group_discount(files_, group_mode::kTotal, &totals), kOk);
  // 10.00 + 10.00 + 10.01, before discount.
  EXPECT_EQ(cents(totals.gross), 3001);
  // The group line, its sums stored as the 'E' command makes it.
  int32_t group_line = add_line(1, totals.units, 0, 1, 5);
  // add_line does not set this link, and a spread does nothing for a group whose link is 0.
  ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::group_line(1), &group_line, files_.invoices), kOk);
  // The clerk types the group's percentage on the group line: out, edit, in.
  read_line(group_line);
  // The old percentage must be taken out before the new one is stored, otherwise the header would
  // keep part of the old amounts.
  ASSERT_EQ(post_line_effects(files_, -1, group_line), kOk);
  double percent = 33.33;
  ASSERT_EQ(put_field_value(kDataRecord, line_field::kUnitCost, &totals.gross, files_.lines), kOk);
  ASSERT_EQ(put_field_value(kDataRecord, line_field::kDiscountPercent, &percent, files_.lines), kOk);
  ASSERT_EQ(post_line_effects(files_, +1, group_line), kOk);
  // The buffer still belongs to group 1, so just that group is spread.
  ASSERT_EQ(apply_group_discount(files_, group_mode::kSpread), kOk);
  int64_t members = cents(line_value(m1, line_field::kExtension)) + cents(line_value(m2, line_field::kExtension)) +
                    cents(line_value(m3, line_field::kExtension));
  // The members' discounts round to 3.33, 3.33 and 3.34, leaving 6.67 each and 20.01 together.
  EXPECT_EQ(members, 2001);
  // The same net from the group's side: 30.01 less a discount rounded to 10.00.
  EXPECT_EQ(cents(line_value(group_line, line_field::kExtension)), 2001);
  // The gross is that of the group line alone; counting the members too would double it.
  EXPECT_EQ(cents(header_value(invoice_header_field::kGross)), 3001);
  EXPECT_EQ(cents(header_value(invoice_header_field::kDiscount)), 1000);
  // Dissolving takes every member out and frees the group.
  read_line(m1);
  ASSERT_EQ(apply_group_discount(files_, group_mode::kDissolve), kOk);
  // kOk from this check means the record is free, so each member was deleted and not just
  // unlinked.
  for (int32_t m : {m1, m2, m3}) EXPECT_EQ(check_file_record_free(m, files_.lines), kOk) << m;
  // The header's link is 0 again, and the group number can be used for another group.
  EXPECT_EQ(header_link(invoice_header_field::group_line(1)), 0);
}

TEST_F(SaleTest, TwoInvoiceDiscountsOfTenPercentTakeNineteen) {
  int32_t a = add_line(1, 100.00);
  int32_t b = add_line(2, 25.00);
  // Any letter other than 'I' takes the path that changes the lines.
  ASSERT_EQ(apply_invoice_discount(files_, 10, 'L'), kOk);
  ASSERT_EQ(apply_invoice_discount(files_, 10, 'L'), kOk);
  // 100.00 falls to 90.00 and then to 81.00, since the second discount works on what the first
  // left.
  EXPECT_EQ(cents(line_value(a, line_field::kExtension)), 8100);
  // 50.00, then 45.00, then 40.50.
  EXPECT_EQ(cents(line_value(b, line_field::kExtension)), 4050);
  EXPECT_EQ(cents(header_value(invoice_header_field::kGross)), 15000);
  // The gross stays 150.00 and the extensions are 121.50, so the discount is 28.50.
  EXPECT_EQ(cents(header_value(invoice_header_field::kDiscount)), 2850);
}

TEST_F(SaleTest, TheInvoiceLevelDiscountLeavesTheLinesAsTheyAre) {
  // That mode takes header codes of method 0 only: the county code goes.
  uint8_t none = 0;
  ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::tax_code(1), &none, files_.invoices), kOk);
  int32_t a = add_line(1, 100.00);
  // A gross of 10.00 less 0.50 leaves 9.50, which with the 100.00 makes the net 109.50. This
  // line's own discount shows that the new one adds to it.
  int32_t b = add_line(3, 3.333, 5);
  // Taken before the call, because the check is on the stored records as a whole.
  std::string before_a = line_bytes(a), before_b = line_bytes(b);
  ASSERT_EQ(apply_invoice_discount(files_, 10, 'I'), kOk);
  EXPECT_EQ(line_bytes(a), before_a);
  EXPECT_EQ(line_bytes(b), before_b);
  // Net 109.50: the discount grows by 10.95, the base falls by 10 %.
  EXPECT_EQ(cents(header_value(invoice_header_field::kDiscount)), 50 + 1095);
  // 109.50 less 10.95.
  EXPECT_EQ(cents(header_value(invoice_header_field::kTaxableBase)), 9855);
  EXPECT_EQ(cents(header_value(invoice_header_field::kHeaderTax)), 616);  // 6.25 % of 98.55
}

// Lines put in and taken out again, in another order, leave every money
// field of the header as it was, bit for bit.
TEST_F(SaleTest, RandomLinesInAndOutRestoreTheHeaderExactly) {
  // The fixed seed gives the same numbers on a repeated run, so a failure can be reproduced.
  std::mt19937 random(2109);
  // Prices run from 0.01 to 500.00 and percentages in quarter steps up to 10; negative quantities
  // bring returns into the mix.
  std::uniform_int_distribution<int> price(1, 50000), quantity(-3, 9), percent(0, 40);
  // One line stays in the sale throughout, so the header is compared at real amounts and not just
  // at 0.
  add_line(1, 19.99, 0, 0, 0, 4);
  const std::vector<double> before = money();
  std::vector<int32_t> lines;
  for (int i = 0; i < 20; ++i) {
    // A quantity of 0 would post no amounts, so 1 takes its place below.
    int q = quantity(random);
    // Every third line has its own tax code, which exercises that tax field together with the
    // header's codes.
    lines.push_back(add_line(q == 0 ? 1 : q, price(random) / 100.0, percent(random) / 4.0, 0, 0,
                             static_cast<uint8_t>(i % 3 == 0 ? 4 : 0)));
  }
  // Removal in another order shows that the result does not rest on undoing the last posting
  // first.
  std::shuffle(lines.begin(), lines.end(), random);
  for (int32_t line : lines) take_out(line);
  const std::vector<double> after = money();
  // Comparing the bytes is stricter than ==: a leftover in the last binary digit fails, and so
  // does a -0.0 where 0.0 stood.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&before[i], &after[i], sizeof(double)), 0) << i << ": " << before[i] << " " << after[i];
}

}  // namespace

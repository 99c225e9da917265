// Sales tax by the table: caps, the limit rules, chains (also to a deleted
// code), the per-unit method with its signs, the whole-invoice mode, the
// line's tax flag; and a line put in and taken out restores every header
// tax field exactly.
#include "pos/invoicing/sales_tax.h"

#include <gtest/gtest.h>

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
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// One tax code as the tests put it on file. The rate is a percentage: 10 on a portion of 100 gives
// a tax of 10.00.
struct CodeRecord {
  uint8_t number;
  double rate;
  // A cap of 0 means no cap: the whole base is then a single portion and nothing is left for a
  // chained code.
  double cap;
  char rule;
  // Read only under rule 'L', where a larger portion is cut down to it, and rule 'B', where a
  // smaller portion ends the slot's tax.
  double limit;
  uint8_t chained;
  // Selects what the rate applies to: 0 the header's taxable base, 1 the line amount, 2 the amount
  // per unit, whose tax is then multiplied by the quantity.
  uint8_t method;
  char rounding;
};

// Codes the cases use, written at their numbers; 29 stays free (deleted).
const CodeRecord kCodes[] = {
    {20, 10, 100, ' ', 0, 0, 1, 'N'},   // cap 100, no chain
    {21, 10, 100, ' ', 0, 22, 1, 'N'},  // cap 100, the rest to 22
    {22, 5, 0, ' ', 0, 0, 1, 'N'},
    {23, 10, 0, 'B', 50, 0, 1, 'N'},    // portions below 50 untaxed
    {24, 10, 0, 'L', 50, 22, 1, 'N'},   // portions cut to 50, nothing passed on
    {25, 10, 0, ' ', 0, 0, 2, 'N'},     // per unit
    {26, 10, 0, ' ', 0, 0, 0, 'N'},     // on the invoice's taxable base
    {27, 7.25, 0, ' ', 0, 0, 1, 'U'},   // rounds stepwise up
    {28, 10, 100, ' ', 0, 29, 1, 'N'},  // chained to a deleted code
};

// Gives the tests one shared installation, with the files opened and the tax codes written again
// before each test. The invoice header and the line exist only in the buffers of their slots, as
// compute_sales_tax expects; no test writes them to a record.
class SalesTaxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installation_ = new qvtest::LedgerInstallation(); }
  static void TearDownTestSuite() {
    delete installation_;
    installation_ = nullptr;
  }

  // The order matters: the installation must have compiled before it is used, and the tax file
  // must be open before write_code can fill it. The ASSERTs stop the setup at the first failure,
  // since later steps would work on slots that were not opened.
  void SetUp() override {
    ASSERT_TRUE(installation_->compiled()) << installation_->messages();
    installation_->use_in_this_process(kPosModule);
    OpenFileRequest pos[] = {{-pos_file::kInvoices, 0, 0, &files_.invoices},
                             {-pos_file::kInvoiceLines, 0, 0, &files_.lines},
                             {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", pos), kOk);
    OpenFileRequest ar[] = {{receivables_file::kTaxCodes, 0, 0, &files_.tax_codes}, {}};
    ASSERT_EQ(open_data_files(kReceivablesModule, "01", ar), kOk);
    for (const CodeRecord& c : kCodes) write_code(c);
    // Empty header and line buffers mean code 0 in the four header slots, so a test has to set
    // just the codes it wants taxed.
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Builds the record in the tax file's buffer and writes it at the record number equal to the
  // code, because read_tax_code uses the code itself as the record number. The buffer keeps the
  // last code written, which does not matter: the computation reads the record it needs first.
  void write_code(const CodeRecord& c) {
    int16_t slot = files_.tax_codes;
    EXPECT_EQ(clear_record_fields(kDataRecord, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kName, "TEST", slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kRate, &c.rate, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kCap, &c.cap, slot), kOk);
    // The letter fields are stored from text, so each letter gets a terminating zero.
    char rule[2] = {c.rule, 0}, rounding[2] = {c.rounding, 0};
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kLimitRule, rule, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kLimit, &c.limit, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kChainedCode, &c.chained, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kMethod, &c.method, slot), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, tax_code_field::kRounding, rounding, slot), kOk);
    int32_t n = c.number;
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kWriteAtRecord), kOk);
  }

  void set_header_code(int slot, uint8_t code) {
    EXPECT_EQ(put_field_value(kDataRecord, invoice_header_field::tax_code(slot), &code, files_.invoices), kOk);
  }
  // The quantity matters only to a method 2 code. An own code of 0 is no code, so mode 2 then adds
  // no tax.
  void set_line(const char* flag, double quantity, uint8_t own_code = 0) {
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kTaxFlag, flag, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kTaxCode, &own_code, files_.lines), kOk);
  }
  double header(int16_t field) {
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, files_.invoices), kOk);
    return v;
  }
  double line(int16_t field) {
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, files_.lines), kOk);
    return v;
  }

  // Static because SetUpTestSuite runs before a fixture object exists; files_ below belongs to a
  // single test.
  static qvtest::LedgerInstallation* installation_;
  SaleFiles files_;
};

qvtest::LedgerInstallation* SalesTaxTest::installation_ = nullptr;

// One row of the table: the inputs up to the amount, then the fields expected after a single call.
// Expected amounts are compared in cents, not as raw doubles.
struct TaxCase {
  const char* what;
  int mode;
  uint8_t header_code;  // slot 0 of the header
  uint8_t own_code;
  const char* flag;
  double quantity;
  // Stored before the call. Mode 1 adds the amount to it before taxing, so 100 with a line of 50
  // is taxed as 150 by a method 0 code.
  double base_before;   // header 136
  double amount;
  double code_tax;      // header 187 afterwards
  double header_tax;    // 137
  double line_tax;      // 29
  double own_tax;       // 191 and line 192
  double base_after;    // 136
};

// Code 21 on 250 takes 100 at 10% (10.00) and passes 150 to code 22 at 5% (7.50), together 17.50.
// Per unit, 30 for 3 is a base of 10, taxed 1.00 and multiplied by 3. With quantity -3 and amount
// 30 the base is still 10, and the tax takes its sign from the amount, not the quantity. Flags
// that skip the tax in mode 1 return before the base is changed, hence a base of 0 afterwards.
const TaxCase kCases[] = {
    {"cap 100 of 250, no chain", 1, 20, 0, "Y", 1, 0, 250, 10.00, 0, 10.00, 0, 250},
    {"cap 100 of 250, the rest to the chain", 1, 21, 0, "Y", 1, 0, 250, 17.50, 0, 17.50, 0, 250},
    {"rule B, portion 40 below 50", 1, 23, 0, "Y", 1, 0, 40, 0, 0, 0, 0, 40},
    {"rule B, portion 60", 1, 23, 0, "Y", 1, 0, 60, 6.00, 0, 6.00, 0, 60},
    {"rule L, portion 80 cut to 50, nothing passed on", 1, 24, 0, "Y", 1, 0, 80, 5.00, 0, 5.00, 0, 80},
    {"a chain to a deleted code ends there", 1, 28, 0, "Y", 1, 0, 250, 10.00, 0, 10.00, 0, 250},
    {"a taken-off line subtracts", 1, 21, 0, "Y", 1, 250, -250, -17.50, 0, -17.50, 0, 0},
    {"method 0 in mode 1 taxes the whole base", 1, 26, 0, "Y", 1, 100, 50, 15.00, 15.00, 0, 0, 150},
    {"mode 0 forces method 0", 0, 20, 0, "Y", 1, 250, 0, 10.00, 10.00, 0, 0, 250},
    {"stepwise up: 7.25% of 10.01", 1, 27, 0, "Y", 1, 0, 10.01, 0.73, 0, 0.73, 0, 10.01},
    {"per unit: 3 at 10", 2, 0, 25, "Y", 3, 0, 30, 0, 0, 0, 3.00, 0},
    {"per unit, quantity 0", 2, 0, 25, "Y", 0, 0, 30, 0, 0, 0, 0, 0},
    {"per unit, a return with a positive amount", 2, 0, 25, "Y", -3, 0, 30, 0, 0, 0, 3.00, 0},
    {"per unit, taken off", 2, 0, 25, "Y", 3, 0, -30, 0, 0, 0, -3.00, 0},
    {"mode 2 makes a method-0 code method 1", 2, 0, 26, "Y", 2, 0, 30, 0, 0, 0, 3.00, 0},
    {"flag N taxes nothing", 1, 20, 0, "N", 1, 0, 250, 0, 0, 0, 0, 0},
    {"flag P leaves the header codes", 1, 20, 0, "P", 1, 0, 250, 0, 0, 0, 0, 0},
    {"flag I leaves the own code", 2, 0, 25, "I", 3, 0, 30, 0, 0, 0, 0, 0},
    {"flag P keeps the own code", 2, 0, 25, "P", 3, 0, 30, 0, 0, 0, 3.00, 0},
};

TEST_F(SalesTaxTest, ByTheTable) {
  for (const TaxCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // The computation adds to most of these fields, so without clearing both buffers one row's tax
    // would run into the next.
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
    set_header_code(0, c.header_code);
    set_line(c.flag, c.quantity, c.own_code);
    EXPECT_EQ(put_field_value(kDataRecord, invoice_header_field::kTaxableBase, &c.base_before, files_.invoices), kOk);
    ASSERT_EQ(compute_sales_tax(files_, c.mode, c.amount), kOk);
    EXPECT_EQ(cents(header(invoice_header_field::code_tax(0))), cents(c.code_tax));
    EXPECT_EQ(cents(header(invoice_header_field::kHeaderTax)), cents(c.header_tax));
    EXPECT_EQ(cents(header(invoice_header_field::kLineTax)), cents(c.line_tax));
    // Mode 2 adds the same tax to the header's own-code total and to the line, so one expected
    // value serves both checks.
    EXPECT_EQ(cents(header(invoice_header_field::kOwnCodeTax)), cents(c.own_tax));
    EXPECT_EQ(cents(line(line_field::kTax)), cents(c.own_tax));
    EXPECT_EQ(cents(header(invoice_header_field::kTaxableBase)), cents(c.base_after));
  }
}

// Rounded straight to two places, 1.23451 is 1.23, as 'N' gives; 'U' must arrive at 1.24.
TEST(RoundStepwise, RoundsUpPlaceByPlace) {
  double v = 1.23451;
  round_stepwise(&v, 2, 'U');
  EXPECT_EQ(cents(v), 124);
  double once = 1.23451;
  round_stepwise(&once, 2, 'N');
  EXPECT_EQ(cents(once), 123);
  // A price of 90 against 100 is a discount of 10 percent; a full price of 0 yields 0 instead of a
  // division by zero.
  EXPECT_EQ(discount_percent_of(90, 100), 10.0);
  EXPECT_EQ(discount_percent_of(5, 0), 0.0);
}

// The header's tax fields as stored bytes.
std::vector<double> tax_fields(const SaleFiles& files) {
  std::vector<double> out;
  // The position here is the field number in the failure message below: 0 is the taxable base, 1
  // to 3 the header, line and own-code totals, 4 to 7 the tax of the four header codes.
  for (int16_t f : {invoice_header_field::kTaxableBase, invoice_header_field::kHeaderTax, invoice_header_field::kLineTax,
                    invoice_header_field::kOwnCodeTax, invoice_header_field::code_tax(0),
                    invoice_header_field::code_tax(1), invoice_header_field::code_tax(2),
                    invoice_header_field::code_tax(3)}) {
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, f, &v, files.invoices), kOk);
    out.push_back(v);
  }
  return out;
}

// Lines put in and then taken out in another order leave every header tax
// field as it was, bit for bit (methods 0, 1 and 2, caps, chains, limits).
TEST_F(SalesTaxTest, LinesPutInAndTakenOutRestoreTheHeaderExactly) {
  // The four slots mix a capped code with a chain, a limited one, one on the taxable base and one
  // that rounds stepwise, so a single line touches all of them.
  set_header_code(0, 21);
  set_header_code(1, 24);
  set_header_code(2, 26);
  set_header_code(3, 27);
  // A fixed seed repeats the same lines from run to run, so a failure can be reproduced.
  std::mt19937 random(18);
  std::uniform_int_distribution<int> cents_of(1, 99999), units(1, 9);
  struct Line {
    double amount, quantity;
    uint8_t code;
  };
  std::vector<Line> lines;
  for (int i = 0; i < 25; ++i) {
    // Every fifth line, beginning with the first, is a return: quantity and amount are both
    // negative, so the amount per unit stays positive.
    double q = units(random) * (i % 5 == 0 ? -1 : 1);
    double a = cents_of(random) / 100.0 * (q < 0 ? -1 : 1);
    lines.push_back({a, q, static_cast<uint8_t>(i % 2 ? 25 : 27)});
  }
  // Taxes the line by its own code, then by the header codes. Only the amount changes sign when a
  // line is taken out; the quantity stays. An ASSERT in here leaves just this lambda, and the
  // loops below carry on.
  auto put = [&](const Line& l, int sign) {
    set_line("Y", l.quantity, l.code);
    ASSERT_EQ(compute_sales_tax(files_, 2, sign * l.amount), kOk);
    ASSERT_EQ(compute_sales_tax(files_, 1, sign * l.amount), kOk);
  };
  put(lines[0], +1);
  const std::vector<double> before = tax_fields(files_);
  for (std::size_t i = 1; i < lines.size(); ++i) put(lines[i], +1);
  for (std::size_t i = lines.size() - 1; i >= 1; --i) put(lines[i], -1);
  const std::vector<double> after = tax_fields(files_);
  ASSERT_EQ(before.size(), after.size());
  // Comparing bytes is stricter than ==, which takes -0.0 and 0.0 as equal. It holds only if each
  // addition to a field is undone by an equal and opposite one after rounding.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&before[i], &after[i], sizeof(double)), 0) << "field " << i << ": " << before[i]
                                                                      << " became " << after[i];
}

TEST_F(SalesTaxTest, TheInvoiceDiscountModeRefusesHeaderCodesOfAnotherMethod) {
  set_header_code(0, 26);
  EXPECT_EQ(check_header_tax_methods(files_, 'I'), kOk);
  // Slot 1 is empty, so this also shows that the check passes over a slot without a code and goes
  // on to the later ones.
  set_header_code(2, 20);
  EXPECT_EQ(check_header_tax_methods(files_, 'I'), 470);
  EXPECT_EQ(check_header_tax_methods(files_, 'L'), kOk);
  set_header_code(2, 29);  // a deleted code is no code
  EXPECT_EQ(check_header_tax_methods(files_, 'I'), kOk);
}

}  // namespace

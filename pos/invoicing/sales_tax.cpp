#include "pos/invoicing/sales_tax.h"

#include <cmath>

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/invoicing/rounding.h"

namespace {

constexpr int16_t kMixedMethods = 470;
constexpr int16_t kTaxPlaces = 2;

// One tax code as the computation reads it.
struct TaxCode {
  double rate = 0;
  double limit = 0;
  char rule = ' ';
  double cap = 0;
  char rounding = ' ';
  uint8_t chained = 0;
  uint8_t method = 0;
};

// Reads code c. A code of 0, or whose record is free (deleted), or beyond
// the file, is no code: false. A chained code is tested the same way, so
// that no rate is ever read from a free record.
bool read_tax_code(uint8_t code, int16_t slot, TaxCode* out) {
  if (code == 0 || slot < 0) return false;
  if (check_file_record_free(code, slot) != kRecordInUse) return false;
  int32_t n = code;
  if (access_record(kDataRecord, &n, slot, kReadWaiting) != kOk) return false;
  out->rate = number_of<double>(tax_code_field::kRate, slot);
  out->limit = number_of<double>(tax_code_field::kLimit, slot);
  out->rule = letter_of(tax_code_field::kLimitRule, slot);
  out->cap = number_of<double>(tax_code_field::kCap, slot);
  out->rounding = letter_of(tax_code_field::kRounding, slot);
  out->chained = number_of<uint8_t>(tax_code_field::kChainedCode, slot);
  out->method = number_of<uint8_t>(tax_code_field::kMethod, slot);
  return true;
}

// The running state of one computation.
struct TaxRun {
  const SaleFiles& files;
  int mode;
  double amount;        // |A|
  bool amount_negative; // sA
  bool base_negative = false;  // sB
  double line_tax = 0;  // L
  double header_tax = 0;  // H
  int16_t status = kOk;   // the first failure of a field update
  void note(int16_t s) {
    if (status == kOk) status = s;
  }
};

// The base of a slot's first code by method: the taxable base (0), the line
// amount (1) or the unit amount (2, with the line's quantity). False for a
// method that gives no base.
bool slot_base(TaxRun& run, int method, int slot, double* base, double* quantity) {
  *quantity = number_of<double>(line_field::kQuantity, run.files.lines);
  switch (method) {
    case 0: {
      double zero = 0;
      if (run.mode != tax_mode::kLineOwnCode)
        run.note(put_field_value(kDataRecord, invoice_header_field::code_tax(slot), &zero, run.files.invoices));
      *base = number_of<double>(invoice_header_field::kTaxableBase, run.files.invoices);
      if (*base < 0) {
        run.base_negative = true;
        *base = -*base;
      }
      return true;
    }
    case 1:
      *base = run.amount;
      return true;
    case 2: {
      double signed_amount = run.amount_negative ? -run.amount : run.amount;
      if (*quantity == 0) {
        *base = 0;
      } else {
        bool opposite = (signed_amount < 0) != (*quantity < 0);
        *base = signed_amount / (opposite ? -*quantity : *quantity);
      }
      return true;
    }
    default:
      return false;
  }
}

// The portions of one slot: its first code and the codes it chains to.
void tax_slot(TaxRun& run, int slot, uint8_t code_number) {
  TaxCode code;
  if (!read_tax_code(code_number, run.files.tax_codes, &code)) return;
  int method = code.method;
  if (run.mode == tax_mode::kWholeInvoice) method = 0;
  if (run.mode == tax_mode::kLineOwnCode && method == 0) method = 1;
  double base = 0, quantity = 0;
  if (!slot_base(run, method, slot, &base, &quantity)) return;
  // Each pass takes a portion of at least one cent, so the loop ends even
  // when codes chain to each other.
  while (cents(base) > 0) {
    double portion = base;
    if (cents(code.cap) != 0 && cents(portion) > cents(code.cap)) portion = code.cap;
    base -= portion;
    if (code.rule == 'L' && cents(portion) > cents(code.limit)) portion = code.limit;
    if (code.rule == 'B' && cents(portion) < cents(code.limit)) return;
    double tax = code.rate * 0.01 * portion;
    if (method == 2) tax *= std::fabs(quantity);
    bool negative = method == 0 ? run.base_negative : run.amount_negative;
    double& sum = method == 0 ? run.header_tax : run.line_tax;
    sum += tax;
    round_stepwise(&sum, kTaxPlaces, code.rounding);
    if (negative) tax = -tax;
    round_stepwise(&tax, kTaxPlaces, code.rounding);
    if (run.mode != tax_mode::kLineOwnCode)
      run.note(add_rounded_to_field(invoice_header_field::code_tax(slot), run.files.invoices, tax,
                                    decimal_class::kTwoPlaces));
    if (code.chained == 0) return;
    // The rest of the base goes to the chained code with the slot's method.
    if (!read_tax_code(code.chained, run.files.tax_codes, &code)) return;
  }
}

char line_tax_flag(const SaleFiles& files) { return letter_of(line_field::kTaxFlag, files.lines); }

}  // namespace

int16_t compute_sales_tax(const SaleFiles& files, int mode, double amount) {
  TaxRun run{files, mode, amount, false};
  if (mode != tax_mode::kWholeInvoice) {
    if (run.amount < 0) {
      run.amount_negative = true;
      run.amount = -run.amount;
    }
    char flag = line_tax_flag(files);
    if (flag == 'N') return kOk;
    if (flag == 'I' && mode == tax_mode::kLineOwnCode) return kOk;
    if (flag == 'P' && mode == tax_mode::kLineToHeader) return kOk;
    if (mode == tax_mode::kLineToHeader)
      run.note(add_rounded_to_field(invoice_header_field::kTaxableBase, files.invoices, amount,
                                    decimal_class::kTwoPlaces));
  }
  if (mode == tax_mode::kLineOwnCode) {
    tax_slot(run, 0, number_of<uint8_t>(line_field::kTaxCode, files.lines));
  } else {
    for (int slot = 0; slot < kHeaderTaxCodes; ++slot)
      tax_slot(run, slot, number_of<uint8_t>(invoice_header_field::tax_code(slot), files.invoices));
  }
  if (run.amount_negative) run.line_tax = -run.line_tax;
  if (run.base_negative) run.header_tax = -run.header_tax;
  (void)round_decimal(&run.line_tax, kTaxPlaces, 'N');  // always 0
  if (mode == tax_mode::kLineOwnCode) {
    run.note(add_rounded_to_field(invoice_header_field::kOwnCodeTax, files.invoices, run.line_tax,
                                  decimal_class::kTwoPlaces));
    run.note(add_rounded_to_field(line_field::kTax, files.lines, run.line_tax, decimal_class::kTwoPlaces));
    return run.status;
  }
  run.note(put_field_value(kDataRecord, invoice_header_field::kHeaderTax, &run.header_tax, files.invoices));
  run.note(add_rounded_to_field(invoice_header_field::kLineTax, files.invoices, run.line_tax,
                                decimal_class::kTwoPlaces));
  return run.status;
}

int16_t check_header_tax_methods(const SaleFiles& files, char discount_mode) {
  if (discount_mode != 'I') return kOk;
  for (int slot = 0; slot < kHeaderTaxCodes; ++slot) {
    TaxCode code;
    if (!read_tax_code(number_of<uint8_t>(invoice_header_field::tax_code(slot), files.invoices), files.tax_codes, &code))
      continue;
    if (code.method != 0) return kMixedMethods;
  }
  return kOk;
}

/*
 * Works out the money of a line and of its invoice from the record buffers, and tests a sale
 * against the customer's credit limit. Results are stored in the buffers alone, so the caller has
 * to write the records afterwards. The line's group style decides both where its gross comes from
 * and whether it counts towards the header.
 */
#include "pos/invoicing/line_amounts.h"

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/invoicing/rounding.h"

namespace {

constexpr int16_t kAmountPlaces = 2;

// A style that cannot be read counts as 0, a line outside any group.
uint8_t group_style(const SaleFiles& files) {
  uint8_t style = 0;
  return get_field_value(kDataRecord, line_field::kGroupStyle, &style, files.lines) == kOk ? style : 0;
}

}  // namespace

bool is_group_line(const SaleFiles& files) { return group_style(files) > 4; }

bool is_counted_line(const SaleFiles& files) {
  uint8_t style = group_style(files);
  return style == 0 || style > 4;
}

int16_t compute_line_amounts(const SaleFiles& files, int sign, LineAmounts* a) {
  a->quantity = number_of<double>(line_field::kQuantity, files.lines);
  a->price = number_of<double>(line_field::kUnitPrice, files.lines);
  if (sign < 0) a->quantity = rounded(-a->quantity, places_of_class(decimal_class::kQuantities));
  if (is_group_line(files)) {
    a->gross = number_of<double>(line_field::kUnitCost, files.lines);
    if (sign < 0) a->gross = -a->gross;
  } else {
    a->gross = rounded(a->quantity * a->price, kAmountPlaces);
  }
  // Takes its sign from the gross, so it is not negated separately. For 3 at 12.99 less 10%, the
  // gross is 38.97, the discount 3.897 rounded to 3.90, and the extension 35.07.
  a->discount = rounded(number_of<double>(line_field::kDiscountPercent, files.lines) * a->gross * 0.01, kAmountPlaces);
  a->extension = a->gross - a->discount;
  return put_field_value(kDataRecord, line_field::kExtension, &a->extension, files.lines);
}

int16_t compute_invoice_total(const SaleFiles& files) {
  const int16_t h = files.invoices;
  double total = number_of<double>(invoice_header_field::kGross, h) + number_of<double>(invoice_header_field::kLineTax, h) -
                 number_of<double>(invoice_header_field::kDiscount, h) + number_of<double>(invoice_header_field::kHeaderTax, h) +
                 number_of<double>(invoice_header_field::kOwnCodeTax, h);
  return put_field_value(kDataRecord, invoice_header_field::kTotal, &total, h);
}

bool passes_credit_limit(const SaleFiles& files) {
  if (files.customers < 0) return true;
  const int64_t limit = cents(number_of<double>(customer_field::kCreditLimit, files.customers));
  if (limit == 0) return true;
  const double net = number_of<double>(invoice_header_field::kGross, files.invoices) -
                     number_of<double>(invoice_header_field::kDiscount, files.invoices);
  // Reaching the limit exactly still passes: with 450 owed and a limit of 500, a net of 50 passes
  // and 50.01 does not. Tax is not part of the net.
  return cents(net) + cents(number_of<double>(customer_field::kBalance, files.customers)) <= limit;
}

/*
 * Carries a line's amounts, with the given sign, into the records that depend on them.
 * post_line_effects writes the line, then for a counted line the header with its new totals, and
 * last posts what the line's kind calls for: preset figures, stock or a layaway commitment. A
 * failing step ends the posting with its status. The line and the header must be in their buffers
 * on entry, because the steps read and change them there.
 */
#include "pos/invoicing/line_effects.h"

#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/layaway_commitments.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "pos/invoicing/sales_tax.h"
#include "pos/invoicing/stock_effects.h"

namespace {

bool is_estimate(const SaleFiles& files) {
  uint8_t type = 0;
  // A sale type that cannot be read counts as no estimate, so the posting goes on.
  if (get_field_value(kDataRecord, invoice_header_field::kSaleType, &type, files.invoices) != kOk) return false;
  return type == sale_type::kCashEstimate || type == sale_type::kChargeEstimate;
}

// The preset's accumulator pairs: quantity, sales and cost (quantity x the
// line's unit cost), each rounded to its class.
int16_t post_preset_effects(const SaleFiles& files, const LineAmounts& a) {
  if (files.presets < 0) return kOk;
  int32_t preset = 0;
  double unit_cost = 0;
  if (get_field_value(kDataRecord, line_field::kItemRecord, &preset, files.lines) != kOk ||
      get_field_value(kDataRecord, line_field::kUnitCost, &unit_cost, files.lines) != kOk)
    return kNoField;
  if (preset <= 0) return kOk;
  bool locked = false;
  // Locked before the read, so that the sums start from figures that stay current until the write.
  int16_t status = lock_file_record_waiting(preset, files.presets, &locked);
  if (status != kOk) return status;
  int32_t n = preset;
  status = access_record(kDataRecord, &n, files.presets, kReadWaiting);
  // Each pass adds to one field of every pair, and a failed read skips the loop. Three sold at
  // 12.99 with a unit cost of 7 add 3, 38.97 and 21 to both fields of their pairs.
  for (int k = 0; k < 2 && status == kOk; ++k) {
    status = add_rounded_to_field(static_cast<int16_t>(preset_field::kQuantitySold + k), files.presets, a.quantity,
                                  decimal_class::kQuantities);
    if (status == kOk)
      status = add_rounded_to_field(static_cast<int16_t>(preset_field::kSales + k), files.presets, a.gross,
                                    decimal_class::kTwoPlaces);
    if (status == kOk)
      status = add_rounded_to_field(static_cast<int16_t>(preset_field::kCostAmount + k), files.presets,
                                    a.quantity * unit_cost, decimal_class::kAmounts);
  }
  if (status == kOk) status = access_record(kDataRecord, &n, files.presets, kWriteRecord);
  // Also reached when the read, a sum or the write failed, so the record does not stay locked.
  if (locked) unlock_file_record(preset, files.presets);
  return status;
}

}  // namespace

LineKind line_kind_of(const SaleFiles& files) {
  char code[kPresetCodeLength + 1] = {};
  int32_t item = 0;
  // The code is tested first because a preset line keeps its preset's record number in the field
  // where an item line keeps its item; the other order would take such a preset for an item.
  if (get_field_value(kDataRecord, line_field::kPresetCode, code, files.lines) == kOk)
    for (int i = 0; code[i] != '\0'; ++i)
      if (code[i] != ' ') return LineKind::kPreset;
  if (get_field_value(kDataRecord, line_field::kItemRecord, &item, files.lines) == kOk && item != 0)
    return LineKind::kItem;
  return LineKind::kMemo;
}

int16_t post_line_effects(const SaleFiles& files, int sign, int32_t line, LineAmounts* amounts) {
  LineAmounts a;
  int16_t status = compute_line_amounts(files, sign, &a);
  // Handed over before the status is tested, so the caller's amounts are set even when the posting
  // fails.
  if (amounts != nullptr) *amounts = a;
  if (status == kOk) status = compute_sales_tax(files, tax_mode::kLineOwnCode, a.extension);
  int32_t n = line;
  if (status == kOk) status = access_record(kDataRecord, &n, files.lines, kWriteRecord);
  if (status != kOk) return status;
  if (is_counted_line(files)) {
    status = add_rounded_to_field(invoice_header_field::kGross, files.invoices, a.gross, decimal_class::kTwoPlaces);
    if (status == kOk)
      status = add_rounded_to_field(invoice_header_field::kDiscount, files.invoices, a.discount,
                                    decimal_class::kTwoPlaces);
    if (status == kOk) status = compute_sales_tax(files, tax_mode::kLineToHeader, a.extension);
    // Comes after the sums and the header's tax, because the total is built from those fields in
    // the buffer.
    if (status == kOk) status = compute_invoice_total(files);
    int32_t h = files.header;
    if (status == kOk) status = access_record(kDataRecord, &h, files.invoices, kWriteRecord);
    if (status != kOk) return status;
  }
  // An estimate has its line and header written like a sale, but touches no preset, stock or
  // commitment.
  if (is_estimate(files)) return kOk;
  if (files.layaway_mode) {
    // Without commitments kept the layaway mode has no effect on stock.
    if (!files.commitments_kept) return kOk;
    // Item lines leave here, so in layaway mode none reaches the stock posting; a preset line goes
    // on to the switch and still updates its figures.
    if (line_kind_of(files) == LineKind::kItem) return post_layaway_commitments(files, a);
  }
  switch (line_kind_of(files)) {
    case LineKind::kPreset: return post_preset_effects(files, a);
    case LineKind::kItem: return post_stock_effects(files, sign, a, line);
    default: return kOk;
  }
}

/*
 * Works on the employee record already held in the data buffer at the given slot, so the caller
 * must have read it first. The year figures copied here change that buffer alone.
 */
#include "gl/masters/employees/pay_totals.h"

#include "gl/ledger/ledger_files.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"

namespace {

constexpr int16_t kPayTypes = 2;
constexpr int16_t kPayrollTypes = 9;

double amount(int16_t field, int16_t slot) {
  double value = 0;
  (void)get_field_value(kDataRecord, field, &value, slot);
  return value;
}

}  // namespace

PayTotals pay_totals(int16_t first_field, int16_t slot) {
  PayTotals t;
  // With first_field 79 this adds fields 79 and 80, and the loop below subtracts 81 to 87.
  for (int16_t i = 0; i < kPayTypes; ++i) t.gross += amount(static_cast<int16_t>(first_field + i), slot);
  t.net = t.gross;
  for (int16_t i = kPayTypes; i < kPayrollTypes; ++i) t.net -= amount(static_cast<int16_t>(first_field + i), slot);
  // Rounding waits until here, so net is taken from the unrounded gross.
  round_decimal(&t.gross, 2, 'N');
  round_decimal(&t.net, 2, 'N');
  return t;
}

bool copy_quarter_to_year(int16_t slot) {
  uint8_t count = 0;
  (void)get_field_value(kDataRecord, employee_field::kYearCount, &count, slot);
  if (count != 0) return false;
  // Tested singly, since amounts of 50 and -50 would sum to 0.
  for (int16_t t = 1; t <= kPayrollTypes; ++t)
    if (amount(employee_field::year_amount(t), slot) != 0) return false;
  for (int16_t t = 1; t <= kPayrollTypes; ++t) {
    double value = amount(employee_field::quarter_amount(t), slot);
    (void)put_field_value(kDataRecord, employee_field::year_amount(t), &value, slot);
  }
  (void)get_field_value(kDataRecord, employee_field::kQuarterCount, &count, slot);
  (void)put_field_value(kDataRecord, employee_field::kYearCount, &count, slot);
  return true;
}

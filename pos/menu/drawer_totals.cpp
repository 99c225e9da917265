/*
 * Adds tender amounts to a cash drawer's running totals. add_to_drawer turns the tender code into
 * a drawer field, takes the record lock, and has add_under_lock read, add and write before it
 * unlocks. The lock must span all three steps, or two stations could read the same total and one
 * amount would be lost.
 */
#include "pos/menu/drawer_totals.h"

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"

namespace {

// Reads the drawer into the buffer, or clears the buffer for a drawer never
// started; its field then takes the amount.
int16_t add_under_lock(int16_t slot, int32_t drawer, int16_t field, double amount, int16_t places) {
  int32_t n = drawer;
  int16_t status = kOk;
  // kOk here means the record is free, so there is nothing to read.
  if (check_file_record_free(drawer, slot) == kOk) {
    status = clear_record_fields(kDataRecord, slot);
  } else {
    status = access_record(kDataRecord, &n, slot, kReadWaiting);
  }
  double total = 0;
  if (status == kOk) status = get_field_value(kDataRecord, field, &total, slot);
  // The amount is rounded before the sum is, so no fraction of a tender builds up in the total.
  total = rounded(total + rounded(amount, places), places);
  if (status == kOk) status = put_field_value(kDataRecord, field, &total, slot);
  // 'W': a drawer written for the first time is counted in use by the header.
  if (status == kOk) status = access_record(kDataRecord, &n, slot, kWriteAtRecord);
  return status;
}

}  // namespace

int16_t drawer_field_for_tender(int32_t tender_code) {
  // Tender codes are negative, so the sign is turned: -5 gives 5, the third card, at kFirstCard +
  // 2.
  const int32_t t = -tender_code;
  if (t == 1 || t == 11) return drawer_field::kCash;
  if (t == 2) return drawer_field::kChecks;
  if (t >= 3 && t <= 7) return static_cast<int16_t>(drawer_field::kFirstCard + (t - 3));
  if (t == 8) return drawer_field::kMiscellaneous;
  if (t == 10) return drawer_field::kPaidOuts;
  return 0;
}

double drawer_amount_for_tender(int32_t tender_code, double amount) {
  return tender_code == tender_code::kPaidOut ? -amount : amount;
}

int16_t add_to_drawer(int16_t slot, int32_t drawer, int32_t tender_code, double amount, int16_t places) {
  const int16_t field = drawer_field_for_tender(tender_code);
  // Returns before locking, so a tender that is not counted leaves the file untouched.
  if (drawer == 0 || field == 0) return kOk;
  bool locked = false;
  int16_t status = lock_file_record_waiting(drawer, slot, &locked);
  if (status != kOk) return report_data_file_error(status, slot);
  status = add_under_lock(slot, drawer, field, drawer_amount_for_tender(tender_code, amount), places);
  if (locked) unlock_file_record(drawer, slot);
  return status;
}

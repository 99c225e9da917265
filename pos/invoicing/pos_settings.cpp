/*
 * Loads the control record of the invoice file into a PosSettings and hands its decimal places to
 * the screen forms, once the common program start has set the slot it is read through. The steps
 * run in that order and stop at the first status other than kOk. A separate check asks for
 * authorization before a clear.
 */
#include "pos/invoicing/pos_settings.h"

#include <cstring>

#include "lib/data/field_values.h"
#include "lib/text/file_status.h"
#include "lib/data/record_manager.h"
#include "lib/forms/variables.h"
#include "lib/dialogues/authorization.h"
#include "lib/program/program_start.h"
#include "lib/run/program.h"
#include "lib/text/message.h"
#include "lib/system/company.h"
#include "pos/invoicing/pos_files.h"

bool is_company_present(const char* code) {
  return is_valid_company_code(code) && std::strcmp(code, "00") != 0;
}

int16_t read_pos_settings(int16_t invoice_slot, PosSettings* settings) {
  *settings = PosSettings{};
  int32_t record = 0;
  int16_t status = access_record(kControlRecord, &record, invoice_slot, kReadWaiting);
  if (status != kOk) return status;
  // Both codes go into local buffers first, so a failure on either one leaves the settings at
  // their defaults.
  char receivables[3] = {};
  char inventory[3] = {};
  status = get_field_value(kControlRecord, pos_control_field::kReceivablesCompany, receivables, invoice_slot);
  if (status == kOk)
    status = get_field_value(kControlRecord, pos_control_field::kInventoryCompany, inventory, invoice_slot);
  if (status != kOk) return status;
  std::memcpy(settings->receivables_company, receivables, 3);
  std::memcpy(settings->inventory_company, inventory, 3);
  if (receivables[0] == ' ' && receivables[1] == ' ') return kOk;  // never set up: 2 places
  const int16_t fields[] = {pos_control_field::kAmountPlaces, pos_control_field::kPricePlaces,
                            pos_control_field::kQuantityPlaces};
  for (int i = 0; i < decimal_option::kCount; ++i) {
    status = get_field_value(kControlRecord, fields[i], &settings->places[i], invoice_slot);
    if (status != kOk) return status;
  }
  return kOk;
}

void apply_pos_places(const PosSettings& settings) {
  (void)apply_field_options(settings.places, decimal_option::kCount);  // always 0
}

// The slot comes by reference because begin_program sets it: a copy made at the call would still
// hold the value from before the files were opened.
int16_t begin_pos_program(const ProgramStart& start, const int16_t& invoice_slot, PosSettings* settings) {
  int16_t status = begin_program(start);
  if (status == kOk) status = read_pos_settings(invoice_slot, settings);
  if (status == kOk) apply_pos_places(*settings);
  return status;
}

bool is_clear_allowed() {
  constexpr int16_t kClearOperation = 100;
  int16_t status = check_authorization(g_program.module, g_program.company, kClearOperation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

// What every point-of-sale program takes from PosControl (record 0 of the
// invoice file) at its start: whether the receivables and inventory
// companies are present, and the decimal places of amounts, prices and
// quantities, applied to the program's screen forms.
#pragma once

#include <cstdint>

// Option positions of the screen forms' amount fields.
namespace decimal_option {
constexpr int kAmounts = 0;     // option=1: PosControl 25
constexpr int kPrices = 1;      // option=2: PosControl 26
constexpr int kQuantities = 2;  // option=3: PosControl 27
constexpr int kCount = 3;
}  // namespace decimal_option

struct PosSettings {
  char receivables_company[3] = "00";  // PosControl 8
  char inventory_company[3] = "00";    // PosControl 7
  uint8_t places[decimal_option::kCount] = {2, 2, 2};
};

// A company of PosControl is present when its code is not "00" and both its
// characters are letters or digits.
bool is_company_present(const char* code);

// Reads PosControl from the invoice file's slot ('G') and takes the
// companies and the places from it: 2 places each while field 8 is empty
// (the control record was never set up). 0 or the read's status (shown).
[[nodiscard]] int16_t read_pos_settings(int16_t invoice_slot, PosSettings* settings);

// The places as options of the loaded screen forms (apply_field_options).
void apply_pos_places(const PosSettings& settings);

struct ProgramStart;

// The common start of a point-of-sale program (begin_program), then its
// settings from PosControl, read through the invoice file's slot that the
// open list sets, with the places applied to the forms. 0 or the status.
[[nodiscard]] int16_t begin_pos_program(const ProgramStart& start, const int16_t& invoice_slot,
                                        PosSettings* settings);

// The clears of the point of sale (accumulators, drawers, lost sales) ask
// for the company's access code of operation 100 "Clear": true when
// granted; a refusal is shown.
bool is_clear_allowed();

// The places of one option class (decimal_option).
inline int16_t places_of(const PosSettings& settings, int option) { return settings.places[option]; }

// The pole display at the events of a sale, each shown when the station's
// terminal record switches it on (fields 154-165): the idle text at the
// sale menu, the customer, the amount due at each tender, the tender's
// name and amount, the change, and the rest on account.
#pragma once

#include <cstdint>

namespace pos {

// The sale menu: the display cleared, the idle text on line 4 (switch 165).
void show_pole_idle();
// "CUST" and the customer's number on line 1 (switch 154).
void show_pole_customer(const char* number);
// The total label and the amount still due (below 0.01 shown as 0), lamps
// "0100" (switch 161).
void show_pole_amount_due(double due);
// The tender's name on line 1 (always).
void show_pole_tender(int32_t code);
// The tender's amount on line 2 (always), lamps "0010" (switch 163).
void show_pole_tender_amount(double amount);
// The change label and the change, lamps "0001" (switch 164).
void show_pole_change(double change);
// "On Acct." and the rest of a charge sale (always).
void show_pole_on_account(double rest);

}  // namespace pos

// The station's working date and the installation's date order, changed
// from a module menu.
#pragma once

#include <cstdint>

// Asks for the date order (when none is chosen yet) and the new working
// date, and stores them: 0 stored, 45 backed out, 62 station not set up,
// else the status shown. The active date order is month first afterwards.
[[nodiscard]] int16_t change_date();

// The working date in the configured order (8 characters and a zero) into
// destination. The active order stays the configured one, so that the date
// the user edits next is read in that order.
void format_today_text(char* destination);

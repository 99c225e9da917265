// The date typed into the console's shared text buffer, checked and
// completed in place against the station's working date.
#pragma once

#include <cstdint>

// normalize_date (lib/text/dates.h) on g_console.text_buffer, with the
// working date of the station's record. Returns 0.
int16_t normalize_date_text();

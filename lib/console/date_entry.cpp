/*
 * Hands the shared text buffer, its size and the station's working date to the date routine.
 */
#include "lib/console/date_entry.h"

#include "lib/console/screen.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"

int16_t normalize_date_text() {
  normalize_date(g_console.text_buffer, sizeof g_console.text_buffer,
                 reinterpret_cast<const char*>(g_station_record + kStationWorkingDate));
  return 0;
}

/*
 * Looks up the company code that "UTAPPLTB.DAT" holds for this station under a module name,
 * reading the records in order until the module matches. Every failed lookup leaves through one
 * reporting function, which shows at most one message, closes the table if it was opened and
 * yields the status to return.
 */
#include "lib/system/system_tables.h"

#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/text/byte_order.h"
#include "lib/text/message.h"

static std::string user_file(const char* name) { return std::string(user_directory()) + name; }

int16_t report_application_table_error(int16_t status, int16_t slot, int16_t origin) {
  // -1 stands for a missing table, module or company code; the caller gets 25 even when no message
  // is shown.
  if (status == -1) {
    // The module menus (program 0) work without a company record.
    if (!g_system.message_showing &&
        (std::strcmp(g_program.module, "VORN") == 0 || g_program.number != 0))
      show_message(origin, 25, "");
    status = 25;
  } else if (!g_system.message_showing) {
    show_message(origin, status, "UTAPPLTB.DAT");
  }
  if (slot >= 0) (void)close_file(slot);
  return status;
}

int16_t read_station_company(const char* module, char* destination) {
  int16_t slot = -1;
  std::string path = user_file("UTAPPLTB.DAT");
  int16_t status = open_file(path.c_str(), 0, &slot);
  if (status != kOk) return report_application_table_error(status == kNotFound ? -1 : status, -1, 91);
  int32_t header[4];
  status = read_file_header(header, slot);
  if (status != kOk) return report_application_table_error(status, slot, 91);
  uint8_t record[kApplicationRecordLength];
  for (int32_t n = 1; n <= header[kHeaderHighest]; ++n) {
    status = read_record(record, n, kApplicationRecordLength, slot);
    if (status != kOk) return report_application_table_error(status, slot, 91);
    // Five bytes take in the ending zero, so "QVGL" does not match a longer name. The first match
    // decides: a later record of the same module is not read.
    if (std::strncmp(reinterpret_cast<char*>(record + kApplicationModule), module, 5) == 0) {
      char company[3] = {};
      // For station 2 the two characters are bytes 11 and 12; the third byte of company stays
      // zero.
      std::memcpy(company, record + kApplicationCompanies + 3 * g_system.station_number, 2);
      // Only a company code ever becomes part of a file name: an entry
      // that is none counts as no entry.
      if (!is_valid_company_code(company)) return report_application_table_error(-1, slot, 91);
      std::memcpy(destination, company, 3);
      (void)close_file(slot);
      return kOk;
    }
  }
  return report_application_table_error(-1, slot, 91);
}

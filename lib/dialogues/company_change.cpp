/*
 * Moves a station to another company of the current module and records the choice in a table
 * shared between stations. change_company prompts until it has a usable code, opens the company's
 * descriptor to see that it exists, and then calls store_station_company. That opens the table
 * exclusively, scans its records for the module and rewrites three bytes of the match, or appends
 * a record when none matches. The table stays open from the header read to the last write, so
 * record numbers taken from the header cannot go stale. Except for the module that stores nothing,
 * the program's own company changes only after the store has succeeded.
 */
#include "lib/dialogues/company_change.h"

#include <cctype>
#include <cstring>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/table_wait.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/table_records.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kCompanyOrigin = 8;
constexpr int16_t kTableOrigin = 92;

std::string application_table_path() { return std::string(user_directory()) + "UTAPPLTB.DAT"; }

// An empty string counts as blank too, since the loop then never runs.
bool is_blank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}

// Opens the table exclusively, creating it when it is missing and waiting
// while another station has it open.
[[nodiscard]] int16_t open_application_table(int16_t* slot) {
  std::string path = application_table_path();
  bool told = false;
  int16_t status;
  for (;;) {
    status = open_file(path.c_str(), 1, slot);
    // Creating can itself end in access denied, when another station makes the file first and
    // still holds it; the wait below then covers that case as well.
    if (status == kNotFound) status = create_application_table(slot);
    if (status != kAccessDenied) break;
    if (!keep_waiting_for_table("UTAPPLTB.DAT", &told)) break;
  }
  if (told) clear_screen_line(23);
  return status;
}

void set_station_entry(uint8_t* record, const char* company) {
  // An entry is three bytes, two characters and a zero, so station 3 has bytes 9 to 11 of the
  // companies.
  uint8_t* entry = record + kApplicationCompanies + 3 * g_system.station_number;
  entry[0] = static_cast<uint8_t>(company[0]);
  entry[1] = static_cast<uint8_t>(company[1]);
  entry[2] = 0;
}

[[nodiscard]] int16_t write_and_close(const uint8_t* record, int32_t number, int16_t slot) {
  int16_t status = write_record(record, number, kApplicationRecordLength, slot);
  if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
  status = close_file(slot);
  if (status != kOk) return report_application_table_error(status, -1, kTableOrigin);
  return kOk;
}

// The first record of a module: every station works in the company.
[[nodiscard]] int16_t add_module_record(const char* module, const char* company, int32_t header[4], int16_t slot) {
  // In a table just created the highest number is 0, so the first module gets record 1 and the
  // header becomes 2 1 1 1; the next module gets record 2.
  int32_t i = header[kHeaderHighest] + 1;
  ApplicationRecord record;
  std::strncpy(record.module, module, 4);
  // The three bytes include the terminating zero, so the company must be a zero-terminated code of
  // two characters.
  for (auto& entry : record.companies) std::memcpy(entry, company, 3);
  uint8_t bytes[kApplicationRecordLength] = {};
  pack_application_record(record, bytes);
  int16_t status = write_record(bytes, i, kApplicationRecordLength, slot);
  if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
  // The header follows the record: as long as it is not written, the highest number leaves the new
  // record out and a scan does not reach it.
  int32_t grown[4] = {i + 1, i, i, i};
  status = write_file_header(grown, slot);
  if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
  status = close_file(slot);
  if (status != kOk) return report_application_table_error(status, -1, kTableOrigin);
  return kOk;
}

}  // namespace

int16_t create_application_table(int16_t* slot) {
  std::string path = application_table_path();
  // Mode 0 creates only a file that is still missing: a station that lost
  // the race opens the table the other has just made.
  int16_t status = create_file(path.c_str(), 0, slot);
  if (status == kExists) return open_file(path.c_str(), 1, slot);
  if (status != kOk) return status;
  int32_t header[4] = {1, 0, 0, 0};
  return write_file_header(header, *slot);
}

int16_t store_station_company(const char* module, const char* company) {
  // Checked before anything is touched, so a refused code leaves both the record in memory and the
  // table as they were.
  if (!is_valid_company_code(company)) return show_message(kTableOrigin, kInvalidEntry, "");
  std::memcpy(g_station_record + kStationCompany, company, 2);
  g_station_record[kStationCompany + 2] = 0;

  int16_t slot = -1;
  int16_t status = open_application_table(&slot);
  if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
  int32_t header[4];
  status = read_file_header(header, slot);
  if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);

  bool every_module = is_blank(module);
  uint8_t record[kApplicationRecordLength];
  for (int32_t n = 1; n <= header[kHeaderHighest]; ++n) {
    status = read_record(record, n, kApplicationRecordLength, slot);
    if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
    if (every_module) {
      set_station_entry(record, company);
      status = write_record(record, n, kApplicationRecordLength, slot);
      if (status != kOk) return report_application_table_error(status, slot, kTableOrigin);
    } else if (std::strncmp(reinterpret_cast<const char*>(record + kApplicationModule), module, 5) == 0) {
      // Comparing five characters takes in the terminating zero, so a shorter module such as QVG
      // does not match QVGL.
      set_station_entry(record, company);
      return write_and_close(record, n, slot);
    }
  }
  if (every_module) {
    status = close_file(slot);
    return status == kOk ? kOk : report_application_table_error(status, -1, kTableOrigin);
  }
  return add_module_record(module, company, header, slot);
}

int16_t change_company() {
  for (;;) {
    char code[3] = {};
    std::memcpy(code, g_program.company, 2);
    clear_screen_line(22);
    print_at(22, 0, 0, "Enter New Company Number");
    int16_t result = edit_text_field(22, 25, 0x41, 2, code);
    if (result == kKeyF1) {
      // The next pass fills the field from the program's company again, so what was typed before
      // the help is dropped.
      show_help(0, 0, 'H', 0);
      continue;
    }
    if (result == kBackedOut) return kBackedOut;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!is_valid_company_code(code) || std::strcmp(code, "00") == 0) {
      show_message(kCompanyOrigin, kInvalidEntry, "");
      continue;
    }
    if (std::strcmp(g_program.module, "VORN") == 0) {
      std::memcpy(g_program.company, code, 3);
      return kOk;
    }
    int16_t slot;
    int16_t status = open_company_descriptor(g_program.module, code, &slot);
    if (status != kOk) {
      // Message 66 names the missing file. Only this status asks again; another failure to open
      // the descriptor ends the dialogue.
      if (status == kNotFound) status = 66;
      char name[16];
      format_descriptor_name(name, g_program.module, code);
      show_message(kCompanyOrigin, status, name);
      if (status == 66) continue;
      return status;
    }
    (void)close_file(slot);
    status = store_station_company(g_program.module, code);
    if (status != kOk) return status;
    std::memcpy(g_program.company, code, 3);
    return show_message(kCompanyOrigin, load_company_record(g_program.module, code), "");
  }
}

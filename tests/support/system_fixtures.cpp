/*
 * Builds system files in memory as zero-filled records of fixed length, sets text and numbers at
 * their offsets, joins the records and writes each file whole. The station functions return single
 * records, which the caller hands to write_config under their station numbers. The application and
 * path tables start with the same kind of header record. Position alone identifies a record, so
 * each must keep its exact length.
 */
#include "tests/support/system_fixtures.h"

#include <cstring>

#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"
#include "tests/support/test_env.h"

namespace qvtest {

// Copies the text without a terminator; the zeros after it come from the record's fill. The caller
// keeps offset plus size within the record, as nothing is checked here.
static void put_text(std::string& record, int offset, const std::string& text) {
  std::memcpy(record.data() + offset, text.data(), text.size());
}

// The header takes record 0, so the highest entry number equals the count of entries: three
// entries give 4, 3, 3, 3. The length must be at least 16 bytes.
static std::string header_record(int length, int32_t highest) {
  std::string r(static_cast<std::size_t>(length), '\0');
  put_be32(r.data(), static_cast<uint32_t>(highest + 1));
  put_be32(r.data() + 4, static_cast<uint32_t>(highest));
  put_be32(r.data() + 8, static_cast<uint32_t>(highest));
  put_be32(r.data() + 12, static_cast<uint32_t>(highest));
  return r;
}

std::string station_record(const std::string& name, uint8_t writer, const std::string& working_date) {
  std::string r(kConfigRecordLength, '\0');
  put_text(r, kStationName, name);
  put_text(r, kStationWorkingDate, working_date);
  r[kStationWriter] = static_cast<char>(writer);
  return r;
}

std::string terminal_station_record(const std::string& name, const std::string& working_date) {
  std::string r = station_record(name, 0, working_date);
  put_text(r, kStationClearScreen, "\x1b[H\x1b[2J");
  static const char* const kAttributes[7] = {"\x1b[0m", "\x1b[1m", "\x1b[7m", "\x1b[4m",
                                             "\x1b[1m", "\x1b[7m", "\x1b[4m"};
  // Each sequence begins its own slot of kStringSlot bytes, and the unused end of the slot stays
  // zero.
  for (int i = 0; i < 7; ++i) put_text(r, kStationAttributes + kStringSlot * i, kAttributes[i]);
  // Up, down, left, right, F1-F9, delete, rub-out, escape.
  static const char* const kKeys[16] = {"\x1b[A",   "\x1b[B",   "\x1b[D",   "\x1b[C",   "\x1bOP",
                                        "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~", "\x1b[17~",
                                        "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[3~",  "\x7f",
                                        "\x1b"};
  for (int i = 0; i < 16; ++i) put_text(r, kStationKeys + kStringSlot * i, kKeys[i]);
  r[kStationFill] = '.';
  r[kStationVertical] = static_cast<char>(0xB3);
  r[kStationHorizontal] = static_cast<char>(0xC4);
  r[kStationTopLeft] = static_cast<char>(0xDA);
  r[kStationTopRight] = static_cast<char>(0xBF);
  r[kStationBottomRight] = static_cast<char>(0xD9);
  r[kStationBottomLeft] = static_cast<char>(0xC0);
  // These terminals expect ESC [ row ; column H counted from 1, hence the offsets of 1 below: row
  // 4, column 9 counted from 0 is ESC[5;10H.
  put_text(r, kStationCursorPrefix, "\x1b[");
  put_text(r, kStationCursorMiddle, ";");
  put_text(r, kStationCursorSuffix, "H");
  r[kStationRowOffset] = 1;
  r[kStationColumnOffset] = 1;
  r[kStationRowFirst] = 'Y';
  r[kStationEncoding] = 2;
  return r;
}

void write_config(const std::string& dir, const std::map<int, std::string>& stations, uint8_t date_order) {
  std::string system(kConfigRecordLength, '\0');
  system[kSystemDateOrder] = static_cast<char>(date_order);
  std::string file = system;
  // Station s lands at (s + 1) * kConfigRecordLength, behind the system record. Keys outside 0 to
  // 31 are ignored, and a given record of another length would shift all stations after it.
  for (int s = 0; s < 32; ++s) {
    auto it = stations.find(s);
    file += it != stations.end() ? it->second : station_record("UNDEFINED");
  }
  write_file(dir + "UTCONFIG.DAT", file);
}

void write_application_table(const std::string& dir,
                             const std::vector<std::pair<std::string, std::string>>& modules) {
  std::string file = header_record(kApplicationRecordLength, static_cast<int32_t>(modules.size()));
  for (const auto& [module, company] : modules) {
    std::string r(kApplicationRecordLength, '\0');
    put_text(r, kApplicationModule, module);
    // Each station has three bytes: for station 5, company "01" fills bytes 15 and 16 of the list
    // and byte 17 stays zero.
    for (int s = 0; s < 32; ++s) put_text(r, kApplicationCompanies + 3 * s, company);
    file += r;
  }
  write_file(dir + "UTAPPLTB.DAT", file);
}

void write_path_table(const std::string& dir, const std::vector<std::string>& entries) {
  std::string file = header_record(kPathEntryLength, static_cast<int32_t>(entries.size()));
  for (const std::string& e : entries) {
    // With the header in front, entries[0] becomes entry 1, at offset kPathEntryLength.
    std::string r(kPathEntryLength, '\0');
    put_text(r, 0, e);
    file += r;
  }
  write_file(dir + "UTPATHTB.DAT", file);
}

void write_descriptor(const std::string& dir, const std::string& module, const std::string& company,
                      const std::string& name, const std::map<int, uint8_t>& program_paths,
                      const std::map<int, int16_t>& access_codes) {
  std::string company_record(kDescriptorRecordLength, '\0');
  put_text(company_record, kCompanyCode, company);
  put_text(company_record, kCompanyName, name);
  std::string paths(kDescriptorRecordLength, '\0');
  // One byte per program number: {7, 3} sets byte 7 to 3, and programs not given keep 0.
  for (const auto& [program, index] : program_paths) paths[static_cast<std::size_t>(program)] = static_cast<char>(index);
  std::string codes(kDescriptorRecordLength, '\0');
  // Codes take two bytes each, high byte first, so number 5 fills bytes 10 and 11.
  for (const auto& [number, code] : access_codes)
    put_be16(codes.data() + 2 * number, static_cast<uint16_t>(code));
  write_file(dir + module + company + "DS.DAT", company_record + paths + codes);
}

}  // namespace qvtest

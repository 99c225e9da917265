// The records of the system tables and of the company descriptor, unpacked
// from and packed into their file bytes (offsets in system_tables.h).
// Packing writes only the fields named here: the bytes that the suite's
// utility programs own keep what the buffer held.
#pragma once

#include <cstdint>

#include "lib/system/system_tables.h"

// Record 0 of "UTCONFIG.DAT"; the system uses one byte of it.
struct SystemRecord {
  uint8_t date_order = 0;  // 1 month first, 2 day first, else not chosen
};

// Texts of the 25-byte slots: at most 24 characters and a zero byte.
using SlotText = char[kStringSlot + 1];

// Record s + 1 of "UTCONFIG.DAT": station s.
struct StationRecord {
  SlotText name = {};
  SlotText clear_screen = {};
  SlotText attributes[7] = {};
  SlotText aux_start = {};
  SlotText aux_end = {};
  SlotText print_clear = {};
  SlotText keys[16] = {};  // for -11, -12, -13, -14, -1 to -9, -16, -15, -17
  uint8_t fill = 0;
  uint8_t vertical = 0;
  uint8_t horizontal = 0;
  uint8_t corners[4] = {};  // top left, top right, bottom right, bottom left
  SlotText cursor_prefix = {};
  SlotText cursor_middle = {};
  SlotText cursor_suffix = {};
  uint8_t row_offset = 0;
  uint8_t column_offset = 0;
  uint8_t row_first = 0;  // 'Y' = row sent first
  uint8_t encoding = 0;   // 1 one byte, 3 three digits, else two digits
  char working_date[9] = {};
  char last_date[9] = {};
  char company[3] = {};
  uint8_t writer = 0;  // 0 terminal, 1 monochrome, 2 colour, else BIOS
};

// Record 33 + n of "UTCONFIG.DAT": printer n, a start and an end string per
// print mode m (0 compressed, 1-9 the others).
constexpr int kPrintModes = 10;
struct PrinterRecord {
  char start[kPrintModes][kPrinterStringLength + 1] = {};
  char end[kPrintModes][kPrinterStringLength + 1] = {};
};

// Records 1 to the highest of "UTAPPLTB.DAT": a module's company per station.
constexpr int kStations = 32;
struct ApplicationRecord {
  char module[5] = {};
  char companies[kStations][3] = {};
};

// Records 1 to the highest of "UTPATHTB.DAT": a directory prefix.
struct PathTableEntry {
  char directory[kPathEntryLength] = {};
};

// Record 0 of the company descriptor.
constexpr int kCompanyTextLength = 31;
constexpr int kCompanyPayrollTexts = 4;
constexpr int kCompanyPayrollText = 34;  // + 31 * i, i = 0..3
constexpr int kCompanyHeadingLength = 25;
struct CompanyRecord {
  char code[3] = {};
  char name[kCompanyTextLength + 1] = {};
  char payroll_texts[kCompanyPayrollTexts][kCompanyTextLength + 1] = {};
  char heading[kCompanyHeadingLength + 1] = {};
};

// Record 1 of the company descriptor: byte n is the path-table index of
// program n's directory, 0 = not installed for this company.
struct ProgramPathRecord {
  uint8_t path_index[kDescriptorRecordLength] = {};
};

// Record 2 of the company descriptor: the access code of program n (0-99)
// and of the operations 100-107, stored as 16 bits high byte first; 0 asks
// nothing.
constexpr int kAccessCodes = 108;
struct AuthorizationRecord {
  uint16_t codes[kAccessCodes] = {};
};

void unpack_system_record(const uint8_t* bytes, SystemRecord* record);
void pack_system_record(const SystemRecord& record, uint8_t* bytes);
void unpack_station_record(const uint8_t* bytes, StationRecord* record);
void pack_station_record(const StationRecord& record, uint8_t* bytes);
void unpack_printer_record(const uint8_t* bytes, PrinterRecord* record);
void pack_printer_record(const PrinterRecord& record, uint8_t* bytes);
void unpack_application_record(const uint8_t* bytes, ApplicationRecord* record);
void pack_application_record(const ApplicationRecord& record, uint8_t* bytes);
void unpack_path_table_entry(const uint8_t* bytes, PathTableEntry* entry);
void pack_path_table_entry(const PathTableEntry& entry, uint8_t* bytes);
void unpack_company_record(const uint8_t* bytes, CompanyRecord* record);
void pack_company_record(const CompanyRecord& record, uint8_t* bytes);
void unpack_program_path_record(const uint8_t* bytes, ProgramPathRecord* record);
void pack_program_path_record(const ProgramPathRecord& record, uint8_t* bytes);
void unpack_authorization_record(const uint8_t* bytes, AuthorizationRecord* record);
void pack_authorization_record(const AuthorizationRecord& record, uint8_t* bytes);

// Record layouts of the system tables in the TUSER directory: "UTCONFIG.DAT"
// (system, station and printer records), "UTAPPLTB.DAT" (the station's
// company per module; "UTPATHTB.DAT", the directory prefixes, is the data
// layer's: lib/data/path_table.h), and of the
// company descriptor "%s%4s%2sDS.DAT". Numbers are stored high byte first.
#pragma once

#include <cstdint>

#include "lib/data/path_table.h"

// "UTCONFIG.DAT": 810-byte records. Record 0 the system record, record s + 1
// station s, record 33 + n printer n.
constexpr char kConfigFileName[] = "UTCONFIG.DAT";
constexpr int16_t kConfigRecordLength = 810;

// The record of station s in "UTCONFIG.DAT".
constexpr int32_t station_record_number(int16_t station) { return station + 1; }
constexpr int32_t kPrinterRecordBase = 33;

// SystemRecord.
constexpr int kSystemDateOrder = 50;  // 1 month first, 2 day first, else not chosen

// StationRecord (text fields end with a zero byte, 25-byte slots).
constexpr int kStationName = 0;
constexpr int kStationClearScreen = 25;
constexpr int kStationAttributes = 50;     // + 25 * i, i = 0..6
constexpr int kStationAuxStart = 225;
constexpr int kStationAuxEnd = 250;
constexpr int kStationPrintClear = 275;
constexpr int kStationKeys = 300;          // + 25 * i, i = 0..15
constexpr int kStationFill = 700;
constexpr int kStationVertical = 701;
constexpr int kStationHorizontal = 702;
constexpr int kStationTopLeft = 703;
constexpr int kStationTopRight = 704;
constexpr int kStationBottomRight = 705;
constexpr int kStationBottomLeft = 706;
constexpr int kStationCursorPrefix = 707;
constexpr int kStationCursorMiddle = 732;
constexpr int kStationCursorSuffix = 757;
constexpr int kStationRowOffset = 782;
constexpr int kStationColumnOffset = 783;
constexpr int kStationRowFirst = 784;      // 'Y' = row sent first
constexpr int kStationEncoding = 785;      // 1 one byte, 3 three digits, else two
constexpr int kStationWorkingDate = 786;   // "MM/DD/YY", always month first
constexpr int kStationLastDate = 795;      // the date last stored from the clock
constexpr int kStationCompany = 804;
constexpr int kStationWriter = 807;        // 0 terminal, 1 mono, 2 colour, else BIOS
constexpr int kStringSlot = 25;

// PrinterRecord: start string of mode m at 25 + 15m, end string at 175 + 15m.
constexpr int kPrinterStart = 25;
constexpr int kPrinterEnd = 175;
constexpr int kPrinterStringLength = 15;
// The bytes of a PrinterRecord the installation fills: the printer's name and
// the Linux sink its output goes to.
constexpr int kPrinterName = 0;             // 25 bytes, zero-terminated
constexpr int kPrinterSinkKind = 325;       // 'F' a file (appended), 'D' a device, 'C' a command
constexpr int kPrinterSinkPath = 326;       // 256 bytes, zero-terminated: the file, device or program
constexpr int kPrinterSinkArguments = 582;  // 228 bytes: the command's arguments, each
                                            // zero-terminated, an empty one ends them

// "UTAPPLTB.DAT": 128-byte records, record 0 a DataFileHeader.
constexpr int16_t kApplicationRecordLength = 128;
constexpr int kApplicationModule = 0;      // 5 bytes, zero-terminated
constexpr int kApplicationCompanies = 5;   // + 3 * station: two characters and a zero

// Company descriptor "%s%4s%2sDS.DAT": three 216-byte records.
constexpr int16_t kDescriptorRecordLength = 216;
constexpr int32_t kCompanyRecordNumber = 0;
constexpr int32_t kProgramPathRecordNumber = 1;
constexpr int32_t kAuthorizationRecordNumber = 2;
constexpr int kCompanyCode = 0;
constexpr int kCompanyName = 3;            // 31 bytes
constexpr int kCompanyHeading = 189;       // up to 25 characters

// The station record of this station (810 bytes), as read from UTCONFIG.DAT.
extern uint8_t g_station_record[kConfigRecordLength];

// The station's company for a module (three bytes: two characters and a
// zero); 0, or the status shown (25 when the table or its record is missing).
[[nodiscard]] int16_t read_station_company(const char* module, char* destination);
int16_t report_application_table_error(int16_t status, int16_t slot, int16_t origin);

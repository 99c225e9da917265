/*
 * Creates, reads and updates the configuration file that holds the system record, one record for
 * each station and the printer records. Reading creates a missing file first and then opens it
 * like an existing one. Writing reads the station's record again while the file is open for the
 * update, puts the edited settings into it and stores it, so bytes the set-up does not know
 * survive. The functions return a status, where the first failure counts, and close the slot they
 * opened on each path.
 */
#include "suite/mainmenu/station_file.h"

#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/dialogues/table_wait.h"
#include "lib/run/settings.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/text/format.h"
#include "suite/mainmenu/terminal_defaults.h"

namespace {

// Writes the records in file order and stops at the first failure, whose status is returned.
int16_t write_empty_tables(int16_t slot) {
  uint8_t record[kConfigRecordLength] = {};
  int16_t status = write_record(record, 0, kConfigRecordLength, slot);
  StationRecord undefined;
  std::strcpy(undefined.name, "UNDEFINED");
  std::memset(record, 0, sizeof record);
  pack_station_record(undefined, record);
  // Station s goes to record s + 1, because record 0 is the system record.
  for (int32_t s = 0; s < kStations && status == kOk; ++s) status = write_record(record, s + 1, kConfigRecordLength, slot);
  std::memset(record, 0, sizeof record);
  // The upper bound is included: a printer count of 5 gives the six records 0 to 5.
  for (int32_t n = 0; n <= g_system.printer_count && status == kOk; ++n)
    status = write_record(record, kPrinterRecordBase + n, kConfigRecordLength, slot);
  return status;
}


int16_t open_exclusive_waiting(int16_t* slot) {
  std::string path = config_path();
  bool told = false;
  int16_t status;
  for (;;) {
    // Tried again for as long as the file is locked and the user keeps waiting. Any other status,
    // good or bad, ends the loop.
    status = open_file(path.c_str(), 1, slot);
    if (status != kAccessDenied || !keep_waiting_for_table(kConfigFileName, &told)) break;
  }
  // Removes the waiting notice once the lock is gone. When the user gave up, the row is left to
  // the caller, which reports the status.
  if (told && status != kAccessDenied) clear_screen_line(23);
  return status;
}

}  // namespace

int16_t create_config_file() {
  int16_t slot;
  // Mode 0 creates only a file that is still missing.
  int16_t status = create_file(config_path().c_str(), 0, &slot);
  if (status == kExists) return kOk;
  if (status != kOk) return status;
  status = write_empty_tables(slot);
  int16_t closed = close_file(slot);
  // The close is done even after a failed write, but the write's status is the one reported.
  return status != kOk ? status : closed;
}

int16_t read_station_setup(uint8_t* system_record, uint8_t* station_record) {
  int16_t slot;
  int16_t status = open_config_waiting(&slot);
  if (status == kNotFound) {
    // create_config_file closes its slot again, so the file has to be opened anew. It also
    // succeeds when another station created the file in the meantime, and that file is then read.
    status = create_config_file();
    if (status == kOk) status = open_config_waiting(&slot);
  }
  if (status != kOk) return status;
  status = read_record(system_record, 0, kConfigRecordLength, slot);
  if (status == kOk) {
    status = read_record(station_record, station_record_number(g_system.station_number), kConfigRecordLength, slot);
    // A file that ends before this station's record: a station never set up.
    if (status == kShortTransfer) {
      std::memset(station_record, 0, kConfigRecordLength);
      status = kOk;
    }
  }
  int16_t closed = close_file(slot);
  return status != kOk ? status : closed;
}

void apply_station_settings(const StationSettings& settings, uint8_t* station_record) {
  StationRecord record;
  unpack_station_record(station_record, &record);
  // Sequences already in the record are kept; an empty record gets the terminal's full set.
  if (!has_terminal_sequences(record)) apply_terminal_defaults(&record);
  std::memcpy(record.name, settings.name, sizeof record.name);
  record.writer = settings.writer;
  std::memcpy(record.working_date, settings.working_date, sizeof record.working_date);
  std::memcpy(record.aux_start, settings.aux_start, sizeof record.aux_start);
  std::memcpy(record.aux_end, settings.aux_end, sizeof record.aux_end);
  // Has to follow both the defaults and the new writer. A new station with writer 2 first gets
  // escape sequences, which are replaced here by attribute bytes such as 0x07.
  apply_writer_attributes(&record);
  pack_station_record(record, station_record);
}

int16_t write_station_setup(const StationSettings& settings, uint8_t* station_record) {
  int16_t slot;
  int16_t status = open_exclusive_waiting(&slot);
  if (status != kOk) return status;
  int32_t number = station_record_number(g_system.station_number);
  // The record as it is on file now: what another program stored since it
  // was read stays, except for the fields set up here.
  uint8_t fresh[kConfigRecordLength];
  status = read_record(fresh, number, kConfigRecordLength, slot);
  if (status == kOk) {
    apply_station_settings(settings, fresh);
    status = write_record(fresh, number, kConfigRecordLength, slot);
  }
  int16_t closed = close_file(slot);
  if (status == kOk) status = closed;
  // Copied after a successful close, so on failure the caller's record still shows the state it
  // had before.
  if (status == kOk) std::memcpy(station_record, fresh, kConfigRecordLength);
  return status;
}

/*
 * Attaches a printer under its lock, writes bytes to its sink and releases it, with the handles
 * and the first failure kept in g_print_state. An attach runs from configuration record to sink
 * description, then lock, then open sink. Transfers attach on demand and send nothing once a
 * failure is kept. Control strings need two steps: one call loads a printer's record, and later
 * calls send strings out of that loaded copy.
 */
#include "lib/print/printer.h"

#include <cstring>

#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/data/system_start.h"
#include "lib/dialogues/table_wait.h"
#include "lib/print/print_state.h"
#include "lib/run/settings.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/system/table_records.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/error.h"
#include "platform/sink.h"

PrintState g_print_state;

void reset_print_state() {
  (void)close_printer();
  // Both sinks are closed before the assignment below, which overwrites the handles needed to
  // close them.
  if (g_print_state.report_handle >= 0) platform::close_sink(g_print_state.report_handle);
  g_print_state = PrintState{};
}

int16_t note_print_failure(int16_t origin, int16_t status, const char* text) {
  // A later failure still returns its own status, but it neither replaces the kept one nor shows a
  // second message.
  if (g_print_state.failure == 0) {
    g_print_state.failure = status;
    show_message(origin, status, text);
  }
  return status;
}

std::string printer_lock_path(int16_t number) {
  char name[24];
  format_string(name, "PRINTER%02d.LCK", static_cast<int>(number));
  return std::string(user_directory()) + name;
}

// Record 33 + n of UTCONFIG.DAT, waiting while the station utility holds
// the table; 0 or the status.
[[nodiscard]] static int16_t read_printer_record(int16_t number, uint8_t* record) {
  std::string path = config_path();
  int16_t slot = -1;
  bool told = false;
  int16_t status;
  // Only kAccessDenied is retried; any other status ends the loop at once.
  while ((status = open_file(path.c_str(), 0, &slot)) == kAccessDenied) {
    if (!keep_waiting_for_table(kConfigFileName, &told)) return kAccessDenied;
  }
  if (told) clear_screen_line(23);
  if (status != kOk) return status;
  // The slot is closed whether or not the read worked, and the caller gets the read's status.
  status = read_record(record, kPrinterRecordBase + number, kConfigRecordLength, slot);
  (void)close_file(slot);
  return status;
}

// The sink the printer record names; false when it names none, or its texts
// do not end inside their fields.
static bool printer_sink(const uint8_t* record, platform::SinkSpec* spec) {
  spec->kind = static_cast<char>(record[kPrinterSinkKind]);
  const char* path = reinterpret_cast<const char*>(record + kPrinterSinkPath);
  std::size_t length = bounded_length(path, kPrinterSinkArguments - kPrinterSinkPath);
  // A length equal to the field's width means that no terminator was found inside the field.
  if (length == 0 || length == static_cast<std::size_t>(kPrinterSinkArguments - kPrinterSinkPath)) return false;
  spec->path.assign(path, length);
  spec->arguments.clear();
  int at = kPrinterSinkArguments;
  // The arguments are zero-terminated words in a row, ended by an empty word or the record's end:
  // after "-d" at 0, the next word starts at 3.
  while (at < kConfigRecordLength && record[at] != 0) {
    const char* word = reinterpret_cast<const char*>(record + at);
    std::size_t n = bounded_length(word, static_cast<std::size_t>(kConfigRecordLength - at));
    if (at + static_cast<int>(n) >= kConfigRecordLength) return false;
    spec->arguments.emplace_back(word, n);
    at += static_cast<int>(n) + 1;
  }
  return spec->kind == 'F' || spec->kind == 'D' || spec->kind == 'C';
}

int16_t open_printer(int16_t number) {
  if (!g_system.system_initialised) init_system();
  // Mapped before the range check, which would otherwise compare 99 with the printer count. The
  // count itself is accepted: with 5, printers 0 to 5 pass.
  if (number == kDefaultPrinter) number = 0;
  if (number < 0 || number > g_system.printer_count) return kBadPath;
  (void)close_printer();
  // Set before the record is read, so a refused attach still leaves this number for the failure
  // text and the next attempt by print_bytes.
  g_print_state.printer_number = number;
  uint8_t record[kConfigRecordLength];
  platform::SinkSpec spec;
  if (read_printer_record(number, record) != kOk || !printer_sink(record, &spec)) return kBadPath;
  int error = 0;
  // The lock comes before the sink, so a busy printer's sink is not opened; if the sink then
  // fails, the lock is given back.
  int lock = platform::lock_printer(printer_lock_path(number), &error);
  if (lock < 0) return platform::is_busy_error(error) ? kPrinterBusy : kBadPath;
  int handle = platform::open_sink(spec, &error);
  if (handle < 0) {
    platform::unlock_printer(lock);
    return kBadPath;
  }
  g_print_state.printer_lock = lock;
  g_print_state.printer_handle = handle;
  g_print_state.attached_printer = number;
  return kOk;
}

int16_t close_printer() {
  int16_t status = kOk;
  // The sink is closed while the lock is still held, so no other station attaches before the job
  // has ended.
  if (g_print_state.printer_handle >= 0 && platform::close_sink(g_print_state.printer_handle) != 0)
    status = kBadPath;
  platform::unlock_printer(g_print_state.printer_lock);
  g_print_state.printer_handle = -1;
  g_print_state.printer_lock = -1;
  g_print_state.attached_printer = -1;
  return status;
}

static void printer_text(char* text, std::size_t capacity) {
  format_string(text, capacity, "Printer %d", static_cast<int>(g_print_state.printer_number == kDefaultPrinter
                                                                    ? 0
                                                                    : g_print_state.printer_number));
}

int16_t print_bytes(const void* buffer, int32_t count) {
  if (g_print_state.failure != 0) return g_print_state.failure;
  char text[24];
  if (g_print_state.printer_handle < 0) {
    int16_t status = open_printer(g_print_state.printer_number);
    if (status != kOk) {
      printer_text(text, sizeof text);
      return note_print_failure(69, status, text);
    }
  }
  // Tested after the attach, so an empty transfer still attaches the printer.
  if (count <= 0) return kOk;
  if (platform::write_sink(g_print_state.printer_handle, buffer, static_cast<std::size_t>(count)) != 0) {
    printer_text(text, sizeof text);
    return note_print_failure(69, kBadPath, text);
  }
  return kOk;
}

int16_t send_printer_codes(int16_t printer, int16_t mode) {
  if (printer >= 0) {
    if (printer == kDefaultPrinter) printer = 0;
    int16_t status = read_printer_record(printer, g_print_state.printer_record);
    if (status != kOk) {
      g_print_state.printer_record_number = -1;
      return show_message(78, status, kConfigFileName);
    }
    g_print_state.printer_record_number = printer;
    return kOk;
  }
  if (mode < 0 || mode >= kPrintModes) return kOk;
  // The strings lie in slots of equal length, one per mode, so mode 3 starts three slots in. The
  // bytes come from the record loaded last, whichever printer is attached.
  int offset = (printer == -1 ? kPrinterStart : kPrinterEnd) + kPrinterStringLength * mode;
  const auto* code = g_print_state.printer_record + offset;
  // A string ends at its first zero byte or fills its whole slot, so it cannot contain a zero.
  std::size_t n = bounded_length(reinterpret_cast<const char*>(code), kPrinterStringLength);
  if (n == 0) return kOk;
  return print_bytes(code, static_cast<int32_t>(n));
}

// The print state beside the print layout's control block: the loaded
// layout's page, the chosen destination and printer, the lines of the page,
// the keyboard polling of a running print and the first failed transfer.
#pragma once

#include <cstdint>

#include "lib/system/system_tables.h"

constexpr int16_t kPrinterBusy = 10;      // the status of a printer another station holds
constexpr int16_t kDefaultPrinter = 99;  // counted as printer 0
constexpr int kPrintLineSize = 254;
constexpr int kLineWidthLimit = 251;     // the print line holds the width, the line end and its end mark
constexpr int kOutputNameSize = 51;      // 50 characters and the zero

// The output file's slot states of the print block (besides an open file).
constexpr int16_t kOutputClosed = 255;   // chosen, closed between uses
constexpr int16_t kOutputReset = -1;     // no output file

struct PrintState {
  // The loaded layout.
  int16_t page_length = 0;
  int16_t line_width = 0;
  int16_t foot_lines = 0;
  uint8_t layout_number = 0;       // 0 = none chosen
  // Lines printed on the current page; wide enough never to wrap, so that a
  // page end pads only up to the page length.
  int16_t lines_printed = 0;

  // The destination's printer, its print mode and the output file's name
  // (the 'F' destination: a plain name inside the report directory).
  int16_t printer_number = kDefaultPrinter;
  int16_t print_mode = 0;          // 0-9
  char output_file_name[kOutputNameSize] = {};
  uint8_t printer_record[kConfigRecordLength] = {};
  int16_t printer_record_number = -1;  // whose record is loaded; -1 none

  // The attached printer: its sink and the lock that attaches it.
  int printer_handle = -1;
  int printer_lock = -1;
  int16_t attached_printer = -1;
  // The output file while it is open ('F').
  int report_handle = -1;

  // Keyboard polling while printing.
  int16_t keyboard_poll = 0;
  int16_t bang_count = 0;
  int16_t section_poll = 0;
  int16_t repetition_index = 0;

  // A program that prints inside an update (an invoice while it is
  // completed) says so: an interrupt then only stops the output, and the
  // program finishes its update.
  bool inside_update = false;
  bool output_stopped = false;

  // The first transfer that failed since the destination was chosen: shown
  // once, kept, and returned by the routines that end the output.
  int16_t failure = 0;

  char print_line[kPrintLineSize] = {};
};

extern PrintState g_print_state;

// The state of a program's start: no printer, no file, nothing chosen.
void reset_print_state();

// Records a failed transfer: the first one is shown (its status as the
// message, with `text`) and kept. Returns the status.
int16_t note_print_failure(int16_t origin, int16_t status, const char* text);

/*
 * Builds print lines from the records of the loaded layout and sends them to the destination
 * chosen in g_print_layout. Items are placed by column into the shared print line of
 * g_print_state; output_print_line then adds the line ending, sends the line, counts it, blanks
 * the buffer and may poll the keyboard. Transfer failures and a stopped output are kept in
 * g_print_state, and current_status turns them into the result, which is why many inner results
 * are dropped. Starting, ending and resetting the destination must run in that order, because each
 * leaves work to the next.
 */
#include "lib/print/report.h"

#include <cstring>

#include "lib/console/console_output.h"
#include "lib/console/editor.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/forms/field_value.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/layout_control.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_state.h"
#include "lib/print/printer.h"
#include "lib/print/report_file.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/system/system_tables.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/sink.h"
#include "platform/terminal.h"

namespace {

constexpr int kScreenPauseLines = 20;
constexpr int kRepeatCount = 8;
constexpr int kRepeatOffsets = 9;
// Offsets into a layout record depend on its kind: byte 12 is the type in a section header but the
// fill character in a line item.
constexpr int kSectionType = 12;
constexpr int kSectionLines = 13;
constexpr int kRunEnd = 11;
constexpr int kRunCharacter = 12;
constexpr int kItemText = 10;
constexpr int kItemTextLimit = 24;
constexpr char kFormFeed = 12;

char destination() { return static_cast<char>(g_print_layout.destination); }

[[nodiscard]] int16_t current_status() {
  // A failure outranks a stopped output, so the caller learns of the failed transfer even after an
  // interrupt.
  if (g_print_state.failure != 0) return g_print_state.failure;
  return g_print_state.output_stopped ? kBackedOut : kOk;
}

void fill_print_line(char* text) {
  // The size passed is that of a full print line, so text must point to a buffer of kPrintLineSize
  // bytes. The width is read at each fill, so a changed line_width counts from the next line.
  format_string(text, kPrintLineSize, "%*r", g_print_state.line_width, ' ');
}

// The station's auxiliary port is its terminal: the bytes go to it raw,
// between its aux start and end sequences, and are never recorded into the
// screen's cells.
void send_to_aux_port(const char* bytes, std::size_t count) {
  // Screen output still waiting is written first, so that it cannot land between the raw bytes
  // that follow.
  flush_screen_output();
  platform::write_terminal(bytes, count);
}

void send_station_sequence(int offset) {
  char sequence[kStationTextSize];
  copy_station_text(offset, sequence);
  send_to_aux_port(sequence, std::strlen(sequence));
}

void drop_waiting_keys() {
  while (get_key(-1) != 0) get_key(0);
}

// The screen pause: the prompt, one key (Ctrl-Z offers the emergency exit),
// every key typed ahead dropped.
void pause_screen(const char* format) {
  // The prompt is an argument of the caller's format, which must therefore hold exactly one string
  // conversion.
  print_console(format, "Please Enter RTN To Continue:");
  if (get_key(0) == kKeyCtrlZ) ask_abort_exit(0);
  drop_waiting_keys();
}

void send_to_report_file(const char* text, std::size_t length) {
  // After the first failure nothing more is written, the same rule print_bytes keeps for the
  // printers.
  if (g_print_state.failure != 0) return;
  int error = platform::write_sink(g_print_state.report_handle, text, length);
  if (error != 0) note_print_failure(66, map_io_error(kIoWrite, error), g_print_state.output_file_name);
}

void send_line(const char* text) {
  std::size_t length = std::strlen(text);
  switch (destination()) {
    case 'A': send_to_aux_port(text, length); break;
    case 'C':
    case 'P': (void)print_bytes(text, static_cast<int32_t>(length)); break;
    case 'F':
      // The slot decides whether the file takes lines, while the write itself uses report_handle,
      // so the two must be changed together.
      if (g_print_layout.output_slot >= 0 && g_print_layout.output_slot != kOutputClosed)
        send_to_report_file(text, length);
      break;
    case 'S':
      // lines_printed is raised only after the send, so the pause comes before the 21st, 41st and
      // 61st line of a page, not before the first.
      if (g_print_state.lines_printed % kScreenPauseLines == 0 && g_print_state.lines_printed != 0) {
        pause_screen("%-79.79s");
        print_console("\r%40s\r", " ");
      }
      print_console("%s", text);
      break;
    default: break;
  }
}

void close_report_file() {
  if (g_print_state.report_handle >= 0) {
    int error = platform::close_sink(g_print_state.report_handle);
    if (error != 0) note_print_failure(66, map_io_error(kIoClose, error), g_print_state.output_file_name);
  }
  // Cleared even when the close fails, so a second call, as when reset_print_destination follows
  // end_print_output, does nothing.
  g_print_state.report_handle = -1;
}

// A/M at the interrupt question: the print ends and the program starts
// again (A) or the module menu runs (M).
[[noreturn]] void abandon_print(char answer) {
  (void)end_print_output();
  (void)reset_print_destination();
  // A line of repetitions may be half filled at the interrupt; without this its count would carry
  // over into the next 'R' section.
  g_print_state.repetition_index = 0;
  close_all_files();
  if (std::strcmp(g_program.module, "UTIL") != 0) (void)delete_work_file();
  char name[16];
  // The program's own name is built from module and number: module "AB" with number 7 gives
  // "PAB07".
  if (answer == 'A')
    format_string(name, "P%s%02d", g_program.module, static_cast<int>(g_program.number));
  else
    format_string(name, "%s", "P00");
  chain_to_program(name);
}

void ask_interrupt_question() {
  char fill = static_cast<char>(g_station_record[kStationFill]);
  for (;;) {
    // The backspace puts the cursor back on the fill character, where the answer is typed.
    print_console("\rSelect- Continue,Abort Print,Module Menu:%c\b", fill != 0 ? fill : ' ');
    int16_t key = get_key(1);
    if (key == 'A' || key == 'a' || key == 'M' || key == 'm') {
      char answer = static_cast<char>(to_upper_char(key));
      // abandon_print does not return, so the lines below run only inside an update, where A and M
      // have the same effect.
      if (!g_print_state.inside_update) abandon_print(answer);
      // Inside an update the program must finish what it changes: only the
      // output stops.
      print_console("\r%43r\r", ' ');
      // From here lines are still built and counted but not sent, until reset_print_destination
      // clears the flag.
      g_print_state.output_stopped = true;
      return;
    }
    if (key == 'C' || key == 'c') {
      print_console("\r%43r\r", ' ');
      // Only these two were shut down before the question: the file is reopened for appending and
      // the port gets its start sequence again. Restarting the screen would lower
      // g_console.recording a second time.
      if (destination() == 'F' || destination() == 'A') (void)start_print_output();
      return;
    }
    print_console("\r%50s\rInvalid Entry - Try Again.\n", "");
  }
}

const FormEntry& item() { return g_layout_record; }

void place_text(int16_t at, const char* text, int16_t n) {
  // Columns count from 1, so column 1 is byte 0. The test on n keeps a negative length from
  // turning into a huge size.
  if (n > 0) std::memcpy(g_print_state.print_line + at - 1, text, static_cast<std::size_t>(n));
}

}  // namespace

// reset_print_destination leaves this flag alone, so the caller has to pass false when its update
// is over.
void set_print_inside_update(bool inside) { g_print_state.inside_update = inside; }

void put_layout_item(int16_t offset, int16_t, int16_t style) {
  if (style == 'Y') return;
  const int16_t w = g_print_state.line_width;
  const int16_t c = entry_column(item());
  const int16_t at = static_cast<int16_t>(offset + c);
  // Columns start at 1, so column 0 places nothing. With offset 40, an item in column 5 lands in
  // column 45, and one that starts beyond the line width is skipped.
  if (c < 1 || at > w) return;
  switch (entry_kind(item())) {
    case kFormText: {
      const char* text = reinterpret_cast<const char*>(item().bytes + kItemText);
      auto n = static_cast<int16_t>(bounded_length(text, kItemTextLimit));
      // Cut to what fits: at width 80 a text of 10 starting in column 75 would end in 84, so 6
      // characters remain for columns 75 to 80.
      if (at + n - 1 > w) n = static_cast<int16_t>(w - at + 1);
      place_text(at, text, n);
      break;
    }
    case kFormLine: {
      int16_t end = item().bytes[kRunEnd];
      if (end > w) end = w;
      if (end < c) break;
      // The end is limited again after the shift: with width 80, offset 40 and end 50, the run
      // stops at 80 instead of 90.
      int16_t last = static_cast<int16_t>(offset + end > w ? w : offset + end);
      for (int16_t col = at; col <= last; ++col) g_print_state.print_line[col - 1] = static_cast<char>(item().bytes[kRunCharacter]);
      break;
    }
    case kFormDataField: {
      // The style is one byte; a value outside 0-127 counts as 0, so that a
      // style never reaches the rows that show on the screen.
      int16_t s = style < 0 || style > 127 ? 0 : style;
      // Data fields are formatted for negative rows: style 0 becomes row -3, style 3 row -6, and
      // 'X' has row -2 to itself.
      int16_t row = style == 'X' ? -2 : static_cast<int16_t>(-(s + 3));
      if (format_field_value(item(), row, row) != kOk) break;
      int16_t n = field_width(item());
      if (at + n - 1 > w) n = static_cast<int16_t>(w - at + 1);
      auto length = static_cast<int16_t>(std::strlen(g_console.text_buffer));
      // The formatted text can be shorter than the field; without this limit, bytes past its
      // terminator would be copied into the line.
      if (n > length) n = length;
      place_text(at, g_console.text_buffer, n);
      break;
    }
    default: break;
  }
}

int16_t output_print_line(char* text) {
  char d = destination();
  if (!g_print_state.output_stopped) {
    // For a printer or the port, a blank line shrinks to its line ending; a file or the screen
    // gets the blanks.
    if (d != 'F' && d != 'S' && is_blank(text)) text[0] = 0;
    std::size_t n = std::strlen(text);
    bool video = g_station_record[kStationWriter] != 0;
    if (d != 'S') text[n++] = '\r';
    // The screen gets a line feed alone, other destinations carriage return and line feed. A line
    // of exactly 80 characters on a video station gets neither. With the final zero, up to three
    // bytes are added, so the buffer must have room beyond the line width.
    if (!(d == 'S' && n == 80 && video)) text[n++] = '\n';
    text[n] = 0;
    send_line(text);
  }
  // Counted even when the output is stopped, so the caller's page arithmetic goes on as before.
  ++g_print_state.lines_printed;
  // The ending and terminator have overwritten part of the line, and items are placed without
  // blanking around them, so the buffer must be whole again before the next line.
  fill_print_line(text);
  if (g_print_state.section_poll == 1) poll_print_interrupt();
  return current_status();
}

void poll_print_interrupt() {
  while (g_print_state.keyboard_poll == 1 && !g_print_state.output_stopped && get_key(-1) != 0) {
    int16_t key = get_key(0);
    if (key == '!') {
      // The two '!' must follow each other: any other key in between sets the count back to 0.
      // start_print_output turns polling on again.
      if (++g_print_state.bang_count >= 2) g_print_state.keyboard_poll = 0;
      continue;
    }
    g_print_state.bang_count = 0;
    if (key != 's' && key != 'S') continue;
    if (destination() == 'F' && g_print_layout.output_slot != kOutputClosed) {
      // The file is closed while the question waits for an answer; the closed mark is what lets
      // start_print_output reopen it on Continue.
      close_report_file();
      g_print_layout.output_slot = kOutputClosed;
    }
    if (destination() == 'A') (void)end_print_output();
    ask_interrupt_question();
  }
}

int16_t print_layout_section(int16_t section, int16_t line, int16_t style) {
  char* text = g_print_state.print_line;
  if (style == 'A') {
    // A blank line needs no layout, so the section number is not looked at and section_poll keeps
    // the value of the previous call.
    fill_print_line(text);
    return output_print_line(text);
  }
  g_print_state.section_poll = 1;
  if (section < 0) {
    g_print_state.section_poll = 0;
    section = static_cast<int16_t>(-section);
  }
  FormEntry header;
  // The first argument picks the record: 0 the section's header, 1 its items one after another, 2
  // its repetition record.
  if (read_layout_record(0, section, &header) != kOk) return current_status();
  char type = static_cast<char>(header.bytes[kSectionType]);
  if (type == 'N') {
    if (read_layout_record(1, section, &g_layout_record) != kOk) return current_status();
    int16_t lines = header.bytes[kSectionLines];
    // No further item is row 0, which no line has: a row byte can be 255, the
    // last line of a section of 255 lines.
    int16_t row = entry_row(g_layout_record);
    fill_print_line(text);
    for (int16_t i = 1; i <= lines; ++i) {
      while (row == i) {
        put_layout_item(0, section, style);
        row = read_layout_record(1, section, &g_layout_record) == kOk ? entry_row(g_layout_record) : 0;
      }
      (void)output_print_line(text);
    }
  } else if (type == 'R') {
    // The index lives in the print state because each call adds one repetition and the line is
    // sent by the call that completes it. With 3 per line, calls 1 and 2 only fill it and call 3
    // sends it.
    int16_t& k = g_print_state.repetition_index;
    if (k == 0) fill_print_line(text);
    FormEntry repeat;
    int16_t offset = 0;
    // Without a repetition record, each call prints a whole line at offset 0.
    int16_t per_line = 1;
    if (read_layout_record(2, section, &repeat) == kOk) {
      per_line = repeat.bytes[kRepeatCount];
      // One offset byte per repetition, to the record's end.
      if (kRepeatOffsets + k < kFormEntrySize) offset = repeat.bytes[kRepeatOffsets + k];
    }
    // Items of earlier lines are read and passed over, and the first item beyond the wanted line
    // ends the search, so ascending rows matter here too.
    while (read_layout_record(1, section, &g_layout_record) == kOk && entry_row(g_layout_record) <= line)
      if (entry_row(g_layout_record) == line) put_layout_item(offset, section, style);
    if (++k >= per_line) {
      (void)output_print_line(text);
      k = 0;
    }
  }
  return current_status();
}

int16_t get_layout_metrics(int16_t section, int16_t* usable, int16_t* printed, int16_t* lines,
                           int16_t* repetitions) {
  FormEntry header;
  // The four results are left untouched when the header cannot be read.
  if (read_layout_record(0, section, &header) != kOk) return show_message(67, kSectionMissing, "");
  *usable = static_cast<int16_t>(g_print_state.page_length - g_print_state.foot_lines);
  *printed = g_print_state.lines_printed;
  *lines = header.bytes[kSectionLines];
  *repetitions = 0;
  FormEntry repeat;
  if (header.bytes[kSectionType] == 'R' && read_layout_record(2, section, &repeat) == kOk)
    *repetitions = repeat.bytes[kRepeatCount];
  return kOk;
}

int16_t start_print_output() {
  g_print_state.keyboard_poll = 1;
  g_print_state.bang_count = 0;
  switch (destination()) {
    case 'A': send_station_sequence(kStationAuxStart); break;
    // Sends the start string from the record loaded earlier, attaching the printer if needed. A
    // failure is kept by print_bytes and returned below.
    case 'C': (void)send_printer_codes(-1, g_print_state.print_mode); break;
    case 'F':
      // A file that is already open is left alone; only one marked closed is opened again, at its
      // end.
      if (g_print_layout.output_slot == kOutputClosed) {
        int16_t status = open_report_file(g_print_state.output_file_name, ReportFileOpen::kAppend,
                                          &g_print_state.report_handle);
        if (status != kOk) return show_message(78, status, g_print_state.output_file_name);
        g_print_layout.output_slot = static_cast<int16_t>(g_print_state.report_handle);
      }
      break;
    case 'S':
      use_display_attributes(1);
      if (g_station_record[kStationWriter] != 0) {
        clear_video_screen(g_console.attribute_word);
        set_video_cursor(0, 0);
      } else {
        char clear[kStationTextSize];
        copy_station_text(kStationPrintClear, clear);
        print_at(0, 0, 1, "%s", clear);
      }
      set_cursor_position(23, 0);
      // Undone by the matching increment in end_print_output, so each start on the screen needs
      // exactly one end.
      --g_console.recording;
      g_console.full_screen = 0;
      break;
    default: break;
  }
  return current_status();
}

int16_t end_print_output() {
  // The printers have no case here: their last page, end string and release are left to
  // reset_print_destination.
  switch (destination()) {
    case 'A': send_station_sequence(kStationAuxEnd); break;
    case 'F':
      if (g_print_layout.output_slot >= 0 && g_print_layout.output_slot != kOutputClosed) {
        // The last page is filled up before the close, while the file can still take lines.
        if (g_print_state.lines_printed != 0) (void)eject_page();
        close_report_file();
        g_print_layout.output_slot = kOutputClosed;
      }
      break;
    case 'S':
      if (g_print_state.lines_printed != 0) {
        print_console("%s", "\n\nPlease Enter RTN To Continue:");
        get_key(0);
        clear_screen_line(23);
      }
      ++g_console.recording;
      g_console.full_screen = 1;
      drop_waiting_keys();
      break;
    default: break;
  }
  return current_status();
}

int16_t eject_page() {
  char* text = g_print_state.print_line;
  if (destination() == 'S') {
    pause_screen("\n\n%-79.79s");
    print_console("%s", "\r");
  } else if (g_print_layout.file_slot == -1 && is_layout_released(g_print_layout)) {
    // With no layout loaded, a page ends with a form feed. The width is set first, because
    // output_print_line refills the buffer to it.
    g_print_state.line_width = 1;
    text[0] = kFormFeed;
    text[1] = 0;
    (void)output_print_line(text);
  } else {
    // Up to the page length, and not a line more once a section ran past it.
    while (g_print_state.lines_printed < g_print_state.page_length && current_status() == kOk) {
      fill_print_line(text);
      (void)output_print_line(text);
    }
  }
  g_print_state.lines_printed = 0;
  return current_status();
}

int16_t reset_print_destination() {
  switch (destination()) {
    case 'A':
      if (g_print_state.lines_printed != 0) {
        // end_print_output has already sent the end sequence, so the page's remaining lines need a
        // start and end of their own.
        send_station_sequence(kStationAuxStart);
        (void)eject_page();
        send_station_sequence(kStationAuxEnd);
      }
      break;
    case 'C':
    case 'P': {
      if (g_print_state.lines_printed != 0) (void)eject_page();
      // The end string goes after the last page and before the release, since print_bytes would
      // attach the printer again once it is closed.
      if (destination() == 'C') (void)send_printer_codes(-2, g_print_state.print_mode);
      if (close_printer() != kOk) note_print_failure(69, kBadPath, "");
      break;
    }
    case 'S': show_screen_heading(-1); break;
    default: break;
  }
  // A report file still open (an interrupted report) is closed, never left
  // holding the file.
  close_report_file();
  // Taken after the closes above, which can still add a failure, and before the fields it is
  // worked out from are cleared.
  int16_t status = current_status();
  g_print_layout.destination = 0;
  g_print_state.output_file_name[0] = 0;
  g_print_state.lines_printed = 0;
  g_print_layout.output_slot = kOutputReset;
  g_print_state.failure = 0;
  g_print_state.output_stopped = false;
  return status;
}

int16_t finish_report_and_redraw() {
  (void)end_print_output();
  // Comes before the layouts are released, because eject_page chooses between blank lines and a
  // form feed by whether the layout is still loaded.
  int16_t status = reset_print_destination();
  release_print_layouts();
  show_screen_heading(0);
  int16_t drawn = draw_screen_form(1);
  // The form is drawn even after a failed print, but the print failure takes precedence in the
  // result.
  return status != kOk ? status : drawn;
}

// The fixed heading of every screen, clearing the screen, and blanking the
// area of a screen form.
#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/heap.h"

// Null until set_form_area_finder is called; while it is null, blank_form_area returns without
// drawing.
static FormAreaFinder g_form_area_finder = nullptr;

void set_form_area_finder(FormAreaFinder finder) { g_form_area_finder = finder; }

// Drops every pop-up window and clears the screen and window 0's cells.
static void clear_whole_screen() {
  // Starts at 1 because window 0's cells are the array inside g_console, which must not go to
  // free_memory.
  for (int k = 1; k < kWindowCount; ++k) {
    if (g_windows[k].cells) free_memory(g_windows[k].cells);
    g_windows[k] = WindowDescriptor{};
  }
  g_console.current_window = 0;
  // Set to 1 whatever it was before, so the decrement below gives exactly 0 while the clear goes
  // out, and the increment at the end leaves 1.
  g_console.recording = 1;
  WindowDescriptor& w = g_windows[0];
  w.cursor_row = 0;
  w.cursor_col = 0;
  w.top = 0;
  w.left = 0;
  // An inclusive index counted from the window's top, not a number of rows; last_col works the
  // same way.
  w.last_row = kScreenRows - 1;
  w.last_col = kScreenColumns - 1;
  w.buffer_size = sizeof g_console.screen_cells;
  w.cells = g_console.screen_cells;
  std::memset(g_console.screen_cells, 0, sizeof g_console.screen_cells);
  --g_console.recording;
  if (g_console.cell_writer != kTerminalWriter) {
    clear_video_screen(g_console.attribute_word);
    g_console.cursor_row = 0;
    g_console.cursor_col = 0;
    set_video_cursor(0, 0);
  } else {
    char clear[kStationTextSize];
    copy_station_text(kStationClearScreen, clear);
    print_at(0, 0, 4, "%s", clear);
  }
  ++g_console.recording;
}

// The working date of the station (always month first) in the configured order.
static std::string heading_date() {
  // Nine zeroed bytes for an eight-byte copy, so the text ends in a zero byte.
  char working[9] = {};
  std::memcpy(working, g_station_record + kStationWorkingDate, 8);
  uint8_t saved = g_system.active_date_order;
  // Both date routines take their order from this global: 0 reads the month-first text, the
  // configured order writes the result, and the caller's value is put back afterwards.
  g_system.active_date_order = 0;
  int32_t days = date_text_to_days(working);
  g_system.active_date_order = g_system.configured_date_order;
  std::string date = days_to_date_text(days);
  g_system.active_date_order = saved;
  return date;
}

static std::string product_text() {
  if (std::strcmp(g_program.module, "UTIL") == 0) return "Quorvan+ Altemis";
  if (std::strcmp(g_program.module, "QSXT") == 0) return "Quorvan+ Simplo";
  const char* heading = reinterpret_cast<const char*>(g_company_record + kCompanyHeading);
  // The length stops at the end of the record, so a heading that fills its field needs no zero
  // byte.
  return std::string(heading, strnlen(heading, kDescriptorRecordLength - kCompanyHeading));
}

static std::string company_name() {
  const char* name = reinterpret_cast<const char*>(g_company_record + kCompanyName);
  std::string text(name, strnlen(name, 31));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The start column for a text on the 80-column row: 17 characters give 40 - 8 = 32, and 80 give 0.
[[nodiscard]] static int16_t centred(std::size_t length) { return static_cast<int16_t>(40 - static_cast<int>(length) / 2); }

static void draw_heading() {
  char horizontal = static_cast<char>(g_station_record[kStationHorizontal]);
  // The lines on rows 1 and 21 go first, because the help text, company and console number are
  // printed over parts of them.
  print_at(1, 0, 4, "%*r", 80, horizontal);
  print_at(21, 0, 4, "%*r", 80, horizontal);
  print_at(21, 5, 4, "F1=Help");
  std::string product = product_text();
  std::string date = heading_date();
  // The field widths add up to 80: 25 for the product, 30 blanks, 16 from "Ver." to the version
  // text, a blank and 8 for the date. The title is printed later over the blanks.
  print_at(0, 0, 4, "%-25.25s  %s     Ver.%4.4s%02.2d:%5.5s %8.8s", product, "                       ",
           g_program.module, g_program.number, g_program.version_text, date);
  std::size_t title_length = strnlen(g_program.title, sizeof g_program.title);
  std::string title(g_program.title, title_length);
  print_at(0, centred(title_length), 1, "%s", title);
  const char* company = g_program.company;
  // An empty company, one starting with a blank, and "00" all leave the line on row 1 unbroken.
  bool has_company = company[0] != 0 && company[0] != ' ' && std::strcmp(company, "00") != 0;
  if (has_company) {
    char text[48];
    std::string name = company_name();
    int16_t n = format_string(text, " %2s-%s ", company, name);
    print_at(1, centred(static_cast<std::size_t>(n)), 4, "%s", text);
  }
  if (std::strcmp(g_program.module, "UTIL") == 0 || std::strcmp(g_program.module, "QSXT") == 0)
    print_at(1, 58, 4, "Console:%02d", g_system.station_number);
}

static void blank_form_area(int16_t form) {
  FormArea area;
  // A form the finder does not know leaves the screen as it is.
  if (g_form_area_finder == nullptr || !g_form_area_finder(form, &area)) return;
  for (int16_t r = area.top; r <= area.bottom; ++r)
    print_at(r, area.left, 0, "%*r", static_cast<int16_t>(area.right - area.left + 1), ' ');
}

// A positive mode is a form number to blank. 0 clears and draws the heading, -1 only clears, -2
// draws without clearing, and anything lower does nothing.
int16_t show_screen_heading(int16_t mode) {
  if (mode > 0) {
    blank_form_area(mode);
    return 0;
  }
  if (mode < -2) return 0;
  // Must come before the clear, which fills video memory with the current attribute_word.
  set_display_attributes(kNormal);
  if (mode == 0 || mode == -1) {
    clear_whole_screen();
    if (mode == -1) return 0;
  }
  draw_heading();
  return 0;
}

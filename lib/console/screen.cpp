/*
 * Carries characters out to a terminal or to video memory, and keys back in. put_screen_char
 * writes a cell at once on the direct path; otherwise it fills a small buffer that
 * flush_screen_output empties. While g_console.recording is positive, the same character also goes
 * into the current window's cells, which compose_screen_cells layers into one picture on a
 * terminal station. Keyboard reads flush first, so the user sees the output before the wait, and
 * pushed_key holds one key between calls. select_cell_writer sets the path and the attributes from
 * the station record, so that record must be filled before it runs.
 */
#include "lib/console/screen.h"

#include <cstring>

#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "platform/process.h"
#include "platform/terminal.h"

ConsoleState g_console;
WindowDescriptor g_windows[kWindowCount];

// The environment variable naming the file the screen is written to at
// every wait for a key (for tests).
static const char kScreenDumpVariable[] = "QV_SCREEN_DUMP";
// Advances only when a dump is written, so the numbering starts at 1 and stays at 0 while the
// variable is unset or empty.
static long g_key_waits = 0;

static bool direct_writer() { return g_console.cell_writer != kTerminalWriter; }

// Characters go into the cells only on a video station showing full screens;
// otherwise they take the console stream.
static bool direct_path() { return direct_writer() && g_console.full_screen != 0; }

// The console starts on the screen's first use (init_station, through the
// run's hooks: the console's start takes the terminal from this file).
static void ensure_console() {
  if (!g_system.console_initialised && run_hooks().start_console != nullptr) (void)run_hooks().start_console();
}

void copy_station_text(int offset, char* destination) {
  std::size_t n = strnlen(reinterpret_cast<const char*>(g_station_record + offset), kStringSlot);
  std::memcpy(destination, g_station_record + offset, n);
  destination[n] = 0;
}

// Sends a station sequence through the console without recording it.
static void send_station_text(int offset) {
  // put_screen_char would record these characters too; the callers keep them out of the window's
  // cells by lowering g_console.recording around the call.
  char text[kStationTextSize];
  copy_station_text(offset, text);
  for (const char* c = text; *c; ++c) put_screen_char(static_cast<unsigned char>(*c));
}

// The direct path: the character acts on the hardware cursor and the cells.
static void put_direct_char(uint8_t ch) {
  switch (ch) {
    case 7: ring_video_bell(); return;
    case 8:
      if (g_console.cursor_col > 0) --g_console.cursor_col;
      return;
    case 10:
      g_console.cursor_col = 0;
      ++g_console.cursor_row;
      // Leaves the switch instead of returning, because a line feed on the bottom row has to reach
      // the scroll below; it then returns before a cell is written.
      break;
    case 13: g_console.cursor_col = 0; return;
    default:
      if (ch < 0x20) return;
      // The wrap waits for the next printing character: after a write in column 79 the cursor
      // rests at column 80, so filling the last cell of row 23 does not scroll by itself.
      if (g_console.cursor_col > kScreenColumns - 1) {
        g_console.cursor_col = 0;
        ++g_console.cursor_row;
      }
      break;
  }
  if (g_console.cursor_row > kScreenRows - 1) {
    // attribute_word keeps the attribute in its high byte and scroll_video_up takes it in the low
    // one, so 0x0700 is passed as 0x07.
    scroll_video_up(static_cast<int16_t>(g_console.attribute_word >> 8));
    g_console.cursor_row = kScreenRows - 1;
    set_video_cursor(g_console.cursor_row, g_console.cursor_col);
  }
  if (ch == 10) return;
  g_console.put_cell(g_console.cursor_row, g_console.cursor_col,
                     static_cast<uint16_t>(g_console.attribute_word | ch));
  ++g_console.cursor_col;
}

// Sets the bounds and zeroed cells (24 x 80 words, 3840 bytes) but leaves the window's cursor
// alone, so a position set before the first recorded character still holds.
static void give_window_0_cells() {
  WindowDescriptor& w = g_windows[0];
  w.last_row = kScreenRows - 1;
  w.last_col = kScreenColumns - 1;
  w.buffer_size = sizeof g_console.screen_cells;
  w.cells = g_console.screen_cells;
  std::memset(g_console.screen_cells, 0, sizeof g_console.screen_cells);
}

// Keeps the character in the current window's cells, at the window's cursor.
static void record_char(uint8_t ch) {
  // Window 0 gets its cells on first use; a pop-up without cells records nothing.
  if (g_console.current_window == 0 && g_windows[0].cells == nullptr) give_window_0_cells();
  WindowDescriptor& w = g_windows[g_console.current_window];
  if (w.cells == nullptr) return;
  switch (ch) {
    case 8:
      if (w.cursor_col > 0) --w.cursor_col;
      return;
    case 10:
      w.cursor_col = 0;
      if (w.cursor_row < w.last_row) ++w.cursor_row;
      return;
    case 13: w.cursor_col = 0; return;
    default:
      if (ch < 0x20) return;
  }
  // Wraps late, as the direct path does, but never scrolls: past the end of the last row the text
  // starts over at column 0 of that same row, which keeps the index inside the cells.
  if (w.cursor_col > w.last_col) {
    w.cursor_col = 0;
    if (w.cursor_row < w.last_row) ++w.cursor_row;
  }
  if (w.cursor_row >= 0 && w.cursor_row <= w.last_row && w.cursor_col >= 0) {
    // With last_col 79, row 2 and column 5 give index 165; an 'A' with highlight is stored as
    // 0x4101.
    w.cells[w.cursor_row * (w.last_col + 1) + w.cursor_col] =
        static_cast<uint16_t>(ch << 8 | g_console.attribute_bits);
  }
  ++w.cursor_col;
}

int16_t put_screen_char(int16_t ch) {
  ensure_console();
  // Emptying a full buffer before the store keeps the index below kTerminalBufferSize, so text
  // longer than 80 characters goes out in pieces.
  if (g_console.terminal_count >= kTerminalBufferSize) flush_screen_output();
  // Only the low byte counts, so a key that get_key returned as -124 is put out as 0x84 again.
  auto byte = static_cast<uint8_t>(ch & 0xFF);
  if (direct_path())
    put_direct_char(byte);
  else
    g_console.terminal_buffer[g_console.terminal_count++] = static_cast<char>(byte);
  if (g_console.recording > 0) record_char(byte);
  return 0;
}

// The console stream of a video station is a teletype on its video memory.
static void send_console_bytes(const char* bytes, std::size_t count) {
  if (!direct_writer()) {
    platform::write_console_text(bytes, count);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) platform::video_memory().teletype(static_cast<uint8_t>(bytes[i]));
}

int16_t flush_screen_output() {
  if (g_console.terminal_count > 0) {
    send_console_bytes(g_console.terminal_buffer, static_cast<std::size_t>(g_console.terminal_count));
    g_console.terminal_count = 0;
  }
  if (direct_writer()) {
    // Output that took the stream did not move g_console's cursor, so the video cursor is placed
    // from it only on the direct path.
    if (direct_path()) set_video_cursor(g_console.cursor_row, g_console.cursor_col);
    platform::render_video_memory();
  }
  return 0;
}

// The station's encoding picks the form: 1 sends the value as one raw byte, 3 sends three digits
// (9 as "009"), and the others send two ("09"), which drops the hundreds.
int16_t put_cursor_coordinate(int16_t value) {
  switch (g_station_record[kStationEncoding]) {
    case 1: put_screen_char(value); break;
    case 3:
      put_screen_char(static_cast<int16_t>('0' + value / 100 % 10));
      put_screen_char(static_cast<int16_t>('0' + value / 10 % 10));
      put_screen_char(static_cast<int16_t>('0' + value % 10));
      break;
    default:
      put_screen_char(static_cast<int16_t>('0' + value / 10 % 10));
      put_screen_char(static_cast<int16_t>('0' + value % 10));
      break;
  }
  return 0;
}

int16_t set_cursor_position(int16_t row, int16_t col) {
  ensure_console();
  WindowDescriptor& w = g_windows[g_console.current_window];
  // Only pop-ups limit the position, and only at the far edges; window 0 takes row and col as
  // given.
  if (g_console.current_window > 0) {
    if (row > w.last_row) row = w.last_row;
    if (col > w.last_col) col = w.last_col;
  }
  w.cursor_row = row;
  w.cursor_col = col;
  // The window keeps its own relative position above; from here row and col are absolute. A pop-up
  // at top 5, left 10 turns 2,3 into 7,13.
  row = static_cast<int16_t>(row + w.top);
  col = static_cast<int16_t>(col + w.left);
  if (direct_writer()) {
    g_console.cursor_row = row;
    g_console.cursor_col = col;
    set_video_cursor(row, col);
    return 0;
  }
  // The coordinates and the texts around them pass through put_screen_char, and unless recording
  // drops here they would land in the window's cells and move its cursor.
  --g_console.recording;
  bool row_first = g_station_record[kStationRowFirst] == 'Y';
  int16_t row_value = static_cast<int16_t>(row + g_station_record[kStationRowOffset]);
  int16_t col_value = static_cast<int16_t>(col + g_station_record[kStationColumnOffset]);
  send_station_text(kStationCursorPrefix);
  put_cursor_coordinate(row_first ? row_value : col_value);
  send_station_text(kStationCursorMiddle);
  put_cursor_coordinate(row_first ? col_value : row_value);
  send_station_text(kStationCursorSuffix);
  ++g_console.recording;
  return 0;
}

int16_t set_display_attributes(int16_t bits) {
  ensure_console();
  g_console.attribute_bits = static_cast<uint8_t>(bits & 0x3F);
  if (direct_writer()) {
    // Only one attribute shows at a time: the highest bit set.
    int entry = 0;
    // Entry 0 is normal and bit n uses entry 1 + n: bits 0x05 find bit 2 first and take entry 3,
    // so the highlight in bit 0 does not show.
    for (int n = 5; n >= 0; --n) {
      if (g_console.attribute_bits & (1 << n)) {
        entry = 1 + n;
        break;
      }
    }
    g_console.attribute_word = static_cast<uint16_t>(g_console.attribute_table[entry] << 8);
    return 0;
  }
  --g_console.recording;
  // A terminal adds attributes up: the normal or highlight text goes first, then one text per
  // further bit. Bits 0x05 send slot 1 and then slot 3.
  send_station_text(kStationAttributes + kStringSlot * ((g_console.attribute_bits & 1) ? 1 : 0));
  for (int n = 1; n <= 5; ++n)
    if (g_console.attribute_bits & (1 << n)) send_station_text(kStationAttributes + kStringSlot * (1 + n));
  flush_screen_output();
  ++g_console.recording;
  return 0;
}

int16_t use_display_attributes(int16_t bits) {
  // The mask drops the upper-case request 0x40, so 0x41 sends nothing when highlight is already
  // set.
  if ((bits & 0x3F) != g_console.attribute_bits) set_display_attributes(bits);
  return 0;
}

static void screen_sink(int16_t ch) { put_screen_char(ch); }

int16_t print_at_args(int16_t row, int16_t col, int16_t attributes, const char* format, FormatArgs args) {
  // Position and attributes come before the text because each character is recorded at the
  // window's cursor with the current attribute bits.
  set_cursor_position(row, col);
  use_display_attributes(attributes);
  format_with_callback(screen_sink, format, args);
  flush_screen_output();
  return 0;
}

// In window 0 the bottom row gets 79 blanks and the others 80, since filling the bottom right cell
// can make a terminal scroll.
int16_t clear_screen_line(int16_t row) {
  int16_t width;
  if (g_console.current_window > 0)
    width = g_windows[g_console.current_window].last_col;
  else
    width = row == kScreenRows - 1 ? kScreenColumns - 1 : kScreenColumns;
  print_at(row, 0, 0, "%*r", width, ' ');
  return row;
}

void compose_screen_cells(uint16_t* cells) {
  if (direct_writer()) {
    std::memcpy(cells, platform::video_memory().words(), sizeof(uint16_t) * kScreenRows * kScreenColumns);
    return;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      uint16_t word = 0;
      int k = kWindowCount - 1;
      // The highest-numbered window covering the cell wins, even where its word is blank; k
      // reaches 0 only when no pop-up with cells covers it.
      for (; k > 0; --k) {
        const WindowDescriptor& w = g_windows[k];
        if (w.cells && r >= w.top && r <= w.top + w.last_row && c >= w.left && c <= w.left + w.last_col) {
          word = w.cells[(r - w.top) * (w.last_col + 1) + (c - w.left)];
          break;
        }
      }
      if (k == 0 && g_windows[0].cells) word = g_windows[0].cells[r * kScreenColumns + c];
      uint8_t ch = word < 0x2000 ? ' ' : static_cast<uint8_t>(word >> 8);
      // Swaps the halves of the recorded word: 0x4101 comes out as 0x0141. A blank keeps its
      // attribute bits.
      cells[r * kScreenColumns + c] = static_cast<uint16_t>((word & 0xFF) << 8 | ch);
    }
  }
}

// The screen for tests, when the environment names a file for it.
static void dump_screen() {
  const char* path = platform::get_env(kScreenDumpVariable);
  if (path == nullptr || *path == 0) return;
  uint16_t cells[kScreenRows * kScreenColumns];
  compose_screen_cells(cells);
  int row;
  int col;
  if (direct_writer()) {
    row = platform::video_memory().cursor_row();
    col = platform::video_memory().cursor_col();
  } else {
    const WindowDescriptor& w = g_windows[g_console.current_window];
    row = w.top + w.cursor_row;
    col = w.left + w.cursor_col;
  }
  platform::write_screen_dump(path, cells, ++g_key_waits, g_console.cell_writer, row, col);
}

// One byte of the keyboard; a size change repaints the screen. A terminal
// that went away ends the run as a hang-up does when a key is waited for; a
// peek answers that no key is waiting (the next wait ends the run).
static int read_keyboard(int timeout_ms) {
  for (;;) {
    int b = platform::read_console_key(timeout_ms);
    if (b == platform::kTerminalResized) {
      if (direct_writer()) platform::render_video_memory(true);
      // The next read starts with the full timeout again, so resizes can stretch a timed wait.
      continue;
    }
    if (b == platform::kTerminalGone) {
      if (timeout_ms >= 0) return platform::kNoByte;
      exit_program(static_cast<int16_t>(platform::hang_up_signal()));
    }
    if (b == platform::kNoByte && timeout_ms < 0) continue;
    return b;
  }
}

// DOS direct console output of one character (the echo of a key).
static void echo_key(uint8_t ch) {
  if (direct_path()) {
    put_screen_char(ch);
    flush_screen_output();
    return;
  }
  // Sent past the buffer, which get_key has already flushed, so the order holds. Unlike the direct
  // path, this echo is not recorded and leaves the window's cursor where it was.
  char c = static_cast<char>(ch);
  send_console_bytes(&c, 1);
  if (direct_writer()) platform::render_video_memory();
}

[[nodiscard]] static int16_t key_value(uint8_t byte) { return static_cast<int16_t>(static_cast<int8_t>(byte)); }

// Waits up to timeout_ms for a key and keeps it for the next get_key.
static bool hold_key_within(int timeout_ms) {
  if (g_console.pushed_key != 0) return true;
  int b = read_keyboard(timeout_ms);
  if (b < 0) return false;
  // Zero means that no key is held, so a key 0 is kept as 0xFF and turned back when it is read.
  g_console.pushed_key = b == 0 ? 0xFF : static_cast<uint8_t>(b);
  return true;
}

bool key_arrives_within(int timeout_ms) {
  ensure_console();
  flush_screen_output();
  return hold_key_within(timeout_ms);
}

int16_t get_key(int16_t mode) {
  ensure_console();
  flush_screen_output();
  if (mode < 0) {
    // A peek leaves the key in pushed_key for the next read. It answers 0 both for no key and for
    // a held key 0; key_arrives_within tells the two apart.
    if (!hold_key_within(0)) return 0;
    return g_console.pushed_key == 0xFF ? 0 : key_value(g_console.pushed_key);
  }
  uint8_t byte;
  if (g_console.pushed_key != 0) {
    byte = g_console.pushed_key == 0xFF ? 0 : g_console.pushed_key;
    g_console.pushed_key = 0;
  } else {
    // Runs only when a read must really wait: peeks and held keys write no dump.
    dump_screen();
    byte = static_cast<uint8_t>(read_keyboard(-1));
  }
  if (mode > 0) echo_key(byte);
  return key_value(byte);
}

void select_cell_writer(uint8_t writer) {
  g_console.cell_writer = writer;
  // Takes the first byte of each of the seven attribute slots, the same slots whose texts
  // set_display_attributes sends on a terminal station.
  for (int i = 0; i < 7; ++i) g_console.attribute_table[i] = g_station_record[kStationAttributes + kStringSlot * i];
  switch (writer) {
    // No routine is needed here, because direct_path is false for this writer and put_cell is
    // called only on that path.
    case kTerminalWriter: g_console.put_cell = nullptr; break;
    case kMonoWriter: g_console.put_cell = put_cell_mono; break;
    case kColorWriter: g_console.put_cell = put_cell_color; break;
    default: g_console.put_cell = put_cell_bios; break;
  }
  g_console.full_screen = 1;
  g_console.attribute_bits = 0;
  g_console.attribute_word = static_cast<uint16_t>(g_console.attribute_table[0] << 8);
  g_console.cursor_row = 0;
  g_console.cursor_col = 0;
  if (writer == kTerminalWriter) {
    platform::set_keyboard_mode(platform::KeyboardMode::Terminal);
    return;
  }
  platform::video_memory().set_adapter(writer == kMonoWriter ? platform::VideoAdapter::Monochrome
                                                             : platform::VideoAdapter::Colour);
  platform::set_keyboard_mode(platform::KeyboardMode::PcKeyboard);
  set_video_cursor(0, 0);
}

void acquire_terminal() { platform::enter_raw_mode(); }

void release_terminal() {
  // Pending text must leave before the reset sequence, and the terminal's settings are restored
  // last, after both are written.
  flush_screen_output();
  static const char kReset[] = "\x1b[0m\x1b[?25h";
  platform::write_terminal(kReset, sizeof kReset - 1);
  platform::restore_terminal();
}

// The cell writers, the BIOS video routines and the adapter probes, on the
// emulated video memory of the platform.
#include "lib/console/screen.h"
#include "platform/terminal.h"

// The monochrome and colour adapters' memories are one emulated memory:
// the station has the adapter it was configured for.
int16_t put_cell_mono(int16_t row, int16_t col, uint16_t cell) {
  platform::video_memory().put_cell(row, col, cell);
  return 0;
}

int16_t put_cell_color(int16_t row, int16_t col, uint16_t cell) {
  platform::video_memory().put_cell(row, col, cell);
  return 0;
}

// Video services 02h (cursor) and 09h (character and attribute, once).
int16_t put_cell_bios(int16_t row, int16_t col, uint16_t cell) {
  set_video_cursor(row, col);
  platform::video_memory().put_cell(row, col, cell);
  return 0;
}

int16_t set_video_cursor(int16_t row, int16_t col) {
  platform::video_memory().set_cursor(row, col);
  return 0;
}

int16_t scroll_video_up(int16_t attribute) {
  platform::video_memory().scroll_up(static_cast<uint8_t>(attribute & 0xFF));
  return 0;
}

int16_t clear_video_screen(uint16_t attribute) {
  platform::video_memory().clear(static_cast<uint8_t>(attribute >> 8));
  return 0;
}

int16_t ring_video_bell() {
  platform::video_memory().teletype(7);
  return 0;
}

// Exchanges the first word of the memory with 0, increments and decrements
// its low byte, and puts the word back: memory that is there gives 0 back.
int16_t probe_video_memory(uint16_t /*segment*/) {
  uint16_t* word = platform::video_memory().words();
  uint16_t saved = word[0];
  word[0] = 0;
  auto low = static_cast<uint8_t>(word[0] & 0xFF);
  ++low;
  --low;
  word[0] = saved;
  return low == 0 ? 1 : 0;
}

int16_t probe_mono_memory() { return probe_video_memory(0xB000); }
int16_t probe_color_memory() { return probe_video_memory(0xB800); }

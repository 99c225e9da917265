#include "suite/mainmenu/window_text.h"

#include <vector>

#include "lib/console/text_window.h"
#include "lib/text/format.h"

void show_lines_in_window(const char* const* lines, int count) {
  constexpr int kLineSize = 61;
  std::vector<char> buffer(static_cast<std::size_t>(count) * kLineSize, 0);
  for (int i = 0; i < count; ++i) format_string(buffer.data() + kLineSize * i, kLineSize, "%.60s", lines[i]);
  // No standard-keys help: these texts are the whole help of their screen.
  show_text_window(static_cast<int16_t>(-count), 16, buffer.data());
}

/*
 * Shows text lines in a pop-up window and pages through them on key presses. The lines are first
 * split into a body and an optional two-line footer, which fixes the page size and so the window's
 * height for as long as it is open. Each page is drawn over the last one, and keys are read one at
 * a time until one closes the window.
 */
#include "lib/console/text_window.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/screen.h"
#include "lib/run/hooks.h"

namespace {

constexpr int kLineSize = 61;
constexpr int kLongestPage = 18;       // a page without a footer
constexpr int kPageWithFooter = 16;
constexpr int16_t kWindowLeft = 9;
constexpr int16_t kWindowLastColumn = 61;

struct TextPages {
  const char* lines;
  int body;          // lines above the footer
  int footer;        // 0 or 2
  int page_lines;    // body lines per page
  bool paging;
};

TextPages split_into_pages(int count, const char* lines) {
  TextPages p{lines, count, 0, count, false};
  if (count >= 2 && std::strncmp(lines + kLineSize * (count - 1), "Message", 7) == 0) {
    p.footer = 2;
    p.body = count - 2;
  }
  p.page_lines = p.body;
  // Forty lines without a footer give pages beginning at 0, 18 and 36.
  if (p.body > kLongestPage) {
    p.paging = true;
    p.page_lines = p.footer ? kPageWithFooter : kLongestPage;
  }
  return p;
}

// Draws the page that begins at body line `first`; the prompt row follows
// the footer.
void draw_page(const TextPages& p, int first) {
  int16_t row = 1;
  for (int i = 0; i < p.page_lines; ++i, ++row) {
    int line = first + i;
    // Rows past the end of the body print as 60 blanks, which wipes the previous page's text below
    // a short last page.
    print_at(row, 1, 0, "%-60.60s", line < p.body ? p.lines + kLineSize * line : "");
  }
  for (int i = 0; i < p.footer; ++i, ++row) print_at(row, 1, 0, "%-60.60s", p.lines + kLineSize * (p.body + i));
  // The padded hint goes first: its 60 columns would blank the prompt at column 34 if the order
  // were turned.
  print_at(row, 1, 0, "%-60.60s", p.paging ? "Up/Dn Arrows to see more." : "");
  print_at(row, 34, 0, "Touch any key to continue:");
}

}  // namespace

bool is_pop_up_window_open() { return g_console.current_window != 0; }

int16_t show_text_window(int16_t count, int16_t attributes, const char* lines) {
  bool standard_keys = count > 0;
  int n = count < 0 ? -count : count;
  TextPages p = split_into_pages(n, lines);
  int16_t h = static_cast<int16_t>(p.page_lines + p.footer);
  if (open_window(static_cast<int16_t>(10 - (h + 1) / 2), kWindowLeft, static_cast<int16_t>(h + 2),
                  kWindowLastColumn, attributes) != 0)
    return -1;
  if (standard_keys) print_at(static_cast<int16_t>(h + 2), 5, attributes, "F1=Standard Keys");
  int first = 0;
  draw_page(p, first);
  for (;;) {
    int16_t key = edit_text_field(static_cast<int16_t>(h + 1), 60, 0, 0, nullptr);
    if (p.paging && key == kKeyDown) {
      // With 40 lines, 36 + 18 is past the end, so Down is ignored there. `first` thus stays a
      // multiple of the page size, and Up can subtract a whole page without going below 0.
      if (first + p.page_lines < p.body) draw_page(p, first += p.page_lines);
    } else if (p.paging && key == kKeyUp) {
      if (first > 0) draw_page(p, first -= p.page_lines);
    } else if (standard_keys && key == kKeyF1) {
      // The standard keys' help (show_help, through the run's hooks: help
      // shows its texts in this window).
      if (run_hooks().standard_keys_help != nullptr) run_hooks().standard_keys_help();
    } else {
      break;
    }
  }
  close_window();
  return 0;
}

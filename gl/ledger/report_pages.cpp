/*
 * Prints numbered page headings when a section needs a new page, and flips a menu's sure flag.
 * Both page helpers steer by g_report_page, where 0 means no heading yet.
 */
#include "gl/ledger/report_pages.h"

#include "lib/forms/variables.h"
#include "lib/print/report.h"
#include "lib/text/file_status.h"

double g_report_page = 0;
SurePrompt g_sure_prompt;

namespace {

constexpr int16_t kHeadingSection = 1;
constexpr int16_t kPageVariable = 1;

}  // namespace

int16_t print_page_heading() {
  g_report_page += 1;
  int16_t status = bind_variable_storage('R', kHeadingSection, kPageVariable, g_report_page);
  if (status != kOk) return status;
  return print_layout_section(kHeadingSection, 0, 'N');
}

int16_t ensure_page_room(int16_t section) {
  int16_t usable = 0, printed = 0, lines = 0, repetitions = 0;
  int16_t status = get_layout_metrics(section, &usable, &printed, &lines, &repetitions);
  if (status != kOk) return status;
  // With 6 usable lines, one more line fits after 5 (5 + 1 = 6) but not after 6.
  if (g_report_page != 0 && printed + lines <= usable) return kOk;
  if (g_report_page != 0) {
    status = eject_page();
    if (status != kOk) return status;
  }
  return print_page_heading();
}

void toggle_sure_prompt_short() {
  if (g_sure_prompt.flag == 'Y') {
    g_sure_prompt.flag = 'N';
    g_sure_prompt.entry = "Turn Sure On";
  } else {
    g_sure_prompt.flag = 'Y';
    g_sure_prompt.entry = "Turn Sure Off";
  }
}

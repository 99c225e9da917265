// The page helpers of the general ledger's reports and the short sure
// switch of its maintenance menus.
//
// A report's page heading is section 1 of its layout; the page number is its
// variable 1 ('R', 1, 1), a double that these helpers bind and count. Each
// executable keeps one page counter and one sure flag.
#pragma once

#include <cstdint>

// The page counter: 0 before the first page. Each report sets it to 0
// before printing.
extern double g_report_page;

// The next page's number into section 1 and section 1 printed. 0 or the
// print status.
[[nodiscard]] int16_t print_page_heading();

// Makes room for the section on the page: the first call of a report prints
// the heading without an eject; later, when the section's lines would run
// past the page's usable lines (its length less the foot lines), the page is
// ejected and the next heading printed. A section taller than a page gets
// one heading per call. The caller then prints its section. 0 or the status.
[[nodiscard]] int16_t ensure_page_room(int16_t section);

// The "ARE YOU SURE" flag of a maintenance menu and the text of its menu
// entry, switched together: 'Y' with "Turn Sure Off", 'N' with "Turn Sure On".
struct SurePrompt {
  char flag = 'N';
  const char* entry = "Turn Sure On";
};
extern SurePrompt g_sure_prompt;

// Switches the flag and the entry's text. A program calls it once at start
// (so it starts with 'Y') and whenever that entry is chosen.
void toggle_sure_prompt_short();

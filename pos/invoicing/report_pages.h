// The page rule of the point of sale's reports: a section is printed on
// the page when it fits, else after an eject (never before the first page)
// and the page heading (section 1) of the next page.
#pragma once

#include <cstdint>

struct ReportPage {
  double page = 0;  // section 1's page number; 0 before the first page
};

// What every report's page heading shows of the run: today's date, the
// company's code and name.
struct ReportHeading {
  char today[9] = {};
  char company[3] = {};
  char company_name[31] = {};
};

// The heading's texts of the current company.
void fill_report_heading(ReportHeading* heading);

// Prints the section, with a new page first when the lines printed and the
// section's lines reach the page's usable lines (or no page is started).
// 0 or the print's status.
[[nodiscard]] int16_t print_with_room(ReportPage& report, int16_t section);

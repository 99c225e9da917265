/*
 * Fills the heading texts of a report and prints its sections, starting a new page when the next
 * section needs one. The caller keeps one ReportPage for the whole report, since its page number
 * also tells whether a page has been started.
 */
#include "pos/invoicing/report_pages.h"

#include <cstring>

#include "lib/print/report.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"

namespace {

constexpr int16_t kHeading = 1;
constexpr int kCompanyNameAt = 3;  // in the company record
constexpr int kCompanyNameLength = 30;

}  // namespace

void fill_report_heading(ReportHeading* heading) {
  std::memcpy(heading->today, g_today_text, sizeof heading->today);
  std::memcpy(heading->company, g_program.company, sizeof heading->company);
  std::memcpy(heading->company_name, g_company_record + kCompanyNameAt, kCompanyNameLength);
  // The copy brings exactly 30 bytes and no terminator, so the 31st byte ends the text.
  heading->company_name[kCompanyNameLength] = 0;
}

int16_t print_with_room(ReportPage& report, int16_t section) {
  int16_t usable = 0, printed = 0, lines = 0, repetitions = 0;
  int16_t status = get_layout_metrics(section, &usable, &printed, &lines, &repetitions);
  if (status != kOk) return status;
  // With 60 usable lines and 50 printed, a section of 9 stays on the page and one of 10 starts the
  // next.
  if (report.page == 0 || printed + lines >= usable) {
    if (report.page != 0) status = eject_page();
    report.page += 1;
    if (status == kOk) status = print_layout_section(kHeading, 0, 0);
  }
  if (status == kOk) status = print_layout_section(section, 0, 0);
  return status;
}

// The page helpers of the ledger's reports on a small page printed to a
// report file, and the short sure switch.
#include "gl/ledger/report_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_test_fixture.h"
#include "lib/print/report.h"
#include "lib/print/report_file.h"
#include "lib/text/heap.h"
#include "platform/sink.h"

namespace {

// A page of 8 lines with 2 foot lines: 6 usable.
const char kLayouts[] = R"(layouts QVGL 00 6
layout 1 "Pages" page=8 width=12 foot=2
section 1 lines=2
draw
 1|PAGE ___
 2|--------
end
field 1,6 var 1 D3
section 2 lines=1
draw
 1|LINE
end
)";

std::string line(const std::string& text) { return text + std::string(12 - text.size(), ' ') + "\r\n"; }

class ReportPagesTest : public printtest::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    compile({{"layouts.def", kLayouts}});
    set_program_identity("QVGL", "03.00", 6, "Test");
    std::strcpy(g_program.company, "AB");
    reset_memory();
    g_print_state.layout_number = 1;
    ASSERT_EQ(load_print_layout_file(), kOk);
    int handle = -1;
    ASSERT_EQ(open_report_file("pages.txt", ReportFileOpen::kCreate, &handle), kOk);
    platform::close_sink(handle);
    std::strcpy(g_print_state.output_file_name, "pages.txt");
    g_print_layout.output_slot = kOutputClosed;
    g_print_layout.destination = 'F';
    g_report_page = 0;
    ASSERT_EQ(start_print_output(), kOk);
  }
  void TearDown() override {
    release_print_layouts();
    PrintFixture::TearDown();
  }

  void print_section(int16_t section) {
    ASSERT_EQ(ensure_page_room(section), kOk);
    ASSERT_EQ(print_layout_section(section, 0, 'N'), kOk);
  }

  std::string report() {
    EXPECT_EQ(end_print_output(), kOk);
    EXPECT_EQ(reset_print_destination(), kOk);
    return qvtest::read_file(report_dir() + "PAGES.TXT");
  }
};

TEST_F(ReportPagesTest, TheFirstPageHasNoEjectAndAFullPageEjectsBeforeTheNextHeading) {
  for (int i = 0; i < 5; ++i) print_section(2);
  std::string heading1 = line("PAGE  1") + line("--------");
  std::string heading2 = line("PAGE  2") + line("--------");
  std::string blank = line("");
  // The page number has its sign column. Page 1: the heading and four lines fill the 6 usable lines; the eject
  // fills the foot; page 2 is filled when the output ends.
  EXPECT_EQ(report(), heading1 + line("LINE") + line("LINE") + line("LINE") + line("LINE") + blank + blank +
                          heading2 + line("LINE") + blank + blank + blank + blank + blank);
  EXPECT_EQ(g_report_page, 2);
}

TEST(SurePromptTest, TogglingTwiceRestoresTheFlagAndTheText) {
  g_sure_prompt = SurePrompt{};
  toggle_sure_prompt_short();  // the start of every maintenance program
  EXPECT_EQ(g_sure_prompt.flag, 'Y');
  EXPECT_STREQ(g_sure_prompt.entry, "Turn Sure Off");
  toggle_sure_prompt_short();
  EXPECT_EQ(g_sure_prompt.flag, 'N');
  EXPECT_STREQ(g_sure_prompt.entry, "Turn Sure On");
  toggle_sure_prompt_short();
  EXPECT_EQ(g_sure_prompt.flag, 'Y');
  EXPECT_STREQ(g_sure_prompt.entry, "Turn Sure Off");
}

}  // namespace

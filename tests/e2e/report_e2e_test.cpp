// A report on the screen in a real terminal: the pause every 20 lines, the
// interrupt question while it prints, and the last page's prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/console_station.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

const char kLayout[] = R"(layouts TREP 00 0
layout 1 "Lines" page=66 width=40
section 1 lines=1
draw
 1|LINE _____
end
field 1,6 var 2 D5
)";

struct ReportInstallation {
  qvtest::TempDir user;
  qvtest::TempDir sources;

  ReportInstallation() {
    qvtest::write_config(user.path(), {{0, qvtest::xterm_station_record("XTERM")}});
    qvtest::write_file(sources.file("layouts.def"), kLayout);
    std::string compiler = qvtest::program_dir() + "qvdef";
    std::string out = user.path() + "inst";
    qvtest::ChildResult r = qvtest::run_executable(compiler, {"compile", sources.path(), out});
    EXPECT_EQ(r.exit_status, 0) << r.output;
  }

  qvtest::SessionOptions tool(const std::vector<std::string>& arguments) const {
    qvtest::SessionOptions o;
    o.program = qvtest::test_tools_dir() + "report_tool";
    o.arguments = arguments;
    o.environment = {{"TUSER", user.path()}, {"TFILES", user.path() + "inst/files/"},
                     {"TPROGS", qvtest::program_dir()}, {"TERMNO", "0"}};
    o.working_directory = user.path();
    return o;
  }
};

bool shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

TEST(ScreenReport, PausesEveryTwentyLinesAndAnswersTheInterrupt) {
  ReportInstallation inst;
  qvtest::ScreenSession s(inst.tool({"45", "100"}));
  // Twenty lines, then the pause before the 21st.
  ASSERT_TRUE(s.wait_for_text("Please Enter RTN To Continue:"));
  std::vector<std::string> page = s.screen();
  EXPECT_TRUE(shows(page, "LINE   20"));
  EXPECT_FALSE(shows(page, "LINE   21"));
  s.send("\r");
  // While it prints: 's' asks what to do; C goes on.
  ASSERT_TRUE(s.wait_for_text("LINE   22"));
  s.send("s");
  ASSERT_TRUE(s.wait_for_text("Select- Continue,Abort Print,Module Menu:"));
  s.send("x");
  ASSERT_TRUE(s.wait_for_text("Invalid Entry - Try Again."));
  s.send("C");
  ASSERT_TRUE(s.wait_for(
      [](const std::vector<std::string>& rows) { return shows(rows, "LINE   40") && shows(rows, "Please Enter RTN"); }));
  EXPECT_FALSE(shows(s.screen(), "LINE   41"));
  s.send("\r");
  // The last page ends with its own prompt, and the report reports success.
  ASSERT_TRUE(s.wait_for([](const std::vector<std::string>& rows) {
    return shows(rows, "LINE   45") && shows(rows, "Please Enter RTN To Continue:");
  }));
  s.send("\r");
  ASSERT_TRUE(s.wait_for_row(10, "REPORT DONE 0"));
  s.send("\r");
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
}

}  // namespace

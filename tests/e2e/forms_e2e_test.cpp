// A screen form edited in a real terminal: the form tool (tests/tools) in
// tmux on a terminal station, over a compiled installation with a seeded
// indexed file. The walk with RTN, Tab, up, down, ';' and '@n'; each check
// refusing and passing, its message shown again at the second wrong entry;
// a look-up choosing row 3; help with THELP off and on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/console_station.h"
#include "tests/support/form_fixtures.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ScreenDump;
using qvtest::ScreenSession;
using qvtest::SessionOptions;

const std::string kRtn = "\r";
const std::string kTab = "\t";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kF1 = "\x1bOP";
const std::string kF6 = "\x1b[17~";
const std::string kEscape = "\x1b\x1b";

const char kTables[] = "tables\npath 1 \"user/\"\n";

const char kDictionary[] =
    "dictionary TFRM 01\n"
    "work-files path=1\n"
    "file 1 capacity=50 path=1\n"
    "control\n"
    "  5 T4 spare\n"
    "data\n"
    "  10 T6 P code\n"
    "  11 T20 name\n"
    "index 2 primary keys=10\n";

const char kScreens[] =
    "screens TFRM 1\n"
    "form 1 area 2,0 20,79\n"
    "text 2,2 \"Code\"\n"
    "text 3,2 \"Name\"\n"
    "text 4,2 \"Letter\"\n"
    "text 5,2 \"Count\"\n"
    "text 6,2 \"Date\"\n"
    "text 7,2 \"Record\"\n"
    "text 8,2 \"Amount\"\n"
    "field 2,20 data 1:2:10 T6 entry=I show=D pad=L\n"
    "  check key 2\n"
    "  lookup 1 index=2 key=10 desc=11\n"
    "field 3,20 var 1 T10 entry=I show=D\n"
    "  check range \"A\" \"M\"\n"
    "field 4,20 var 2 T1 entry=I show=D\n"
    "  check list \"A|B|C\"\n"
    "field 5,20 var 3 I4 entry=I show=D\n"
    "  check range \"1\" \"10\"\n"
    "field 6,20 var 4 J8 entry=I show=Z checked=yes\n"
    "field 7,20 var 5 L4 entry=I show=D\n"
    "  check record 1\n"
    "field 8,20 var 6 D8.2 entry=M show=Z\n";

const char kHelp[] =
    "help TFRM\n"
    "key 1 1 V 1\n"
    "|NAME HELP\n"
    "|A name from A to M.\n";

const char kUtilHelp[] =
    "help UTIL\n"
    "key 0 0 X 0\n"
    "|STANDARD KEYS\n";

std::string seed() {
  std::string s = "seed TFRM 01 1\n";
  for (int i = 1; i <= 10; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "record\n  code \"C%02d\" name \"Name %d\"\n", i, i);
    s += line;
  }
  return s;
}

struct Installation {
  qvtest::TempDir root;
  qvtest::TempDir programs;
  std::string log = root.file("tool.log");
  bool ready = false;
  std::string errors;

  Installation() {
    ready = qvtest::compile_definitions(
        {{"tables.def", kTables}, {"dictionary.def", kDictionary}, {"seed.def", seed()}, {"screens.def", kScreens},
         {"help.def", kHelp}, {"util.def", kUtilHelp},
         {"messages.def", qvtest::read_file(qvtest::source_dir() + "suite/install/messages/library.def")}},
        root.path(), &errors);
    qvtest::write_config(root.path() + "user/", {{0, qvtest::xterm_station_record("XTERM")}});
    qvtest::write_logging_loader(programs.path(), root.file("loader.log"));
  }

  SessionOptions tool(bool thelp) const {
    SessionOptions o;
    o.program = qvtest::test_tools_dir() + "form_tool";
    o.environment = {{"TUSER", root.path() + "user/"}, {"TFILES", root.path() + "files/"},
                     {"TPROGS", programs.path()},    {"TERMNO", "0"},
                     {"QV_TOOL_LOG", log}};
    if (thelp) o.environment["THELP"] = "1";
    o.working_directory = root.path();
    return o;
  }
  std::string tool_log() const { return qvtest::read_file(log); }
};

// The next key wait with the cursor at (row, col): the dump then.
bool wait_at(const ScreenSession& s, int row, int col, ScreenDump* dump, long after = 0) {
  return s.wait_for_dump(
      [&](const ScreenDump& d) { return d.count > after && d.cursor_row == row && d.cursor_col == col; }, dump);
}

constexpr int kColumn = 20;
const char kInvalid[] = "76/62";

// The next key wait in the field of that row, its entry refused: message
// 62 (origin 76) on row 23.
bool refused_at(const ScreenSession& s, int row, ScreenDump* dump) {
  long after = dump->count;
  return s.wait_for_dump(
      [=](const ScreenDump& d) {
        return d.count > after && d.cursor_row == row && d.cursor_col == kColumn &&
               d.rows[23].find(kInvalid) != std::string::npos;
      },
      dump);
}

TEST(FormsEndToEnd, WalkChecksLookUpAndHelp) {
  Installation inst;
  ASSERT_TRUE(inst.ready) << inst.errors;
  ScreenSession s(inst.tool(false));
  ScreenDump d;
  ASSERT_TRUE(s.wait_for_row(0, "Form Test"));
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d));
  EXPECT_EQ(d.text(2, 2, 4), "Code");
  EXPECT_EQ(d.text(21, 17, 10), "F6=Look-Up");

  // The look-up: row 3 is C03, which the key check then accepts.
  s.send(kF6);
  ASSERT_TRUE(s.wait_for_text("Name 7"));
  ASSERT_TRUE(s.wait_for_text("<ESC>=Quit"));
  s.send(kDown + kDown + kRtn);
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  EXPECT_EQ(d.text(2, kColumn, 6), "C03   ");
  s.send(kRtn);

  // The name: MARY and NORA lie above M; the message comes again for the
  // second, after the field cleared it on leaving. Help, then ALICE.
  ASSERT_TRUE(wait_at(s, 3, kColumn, &d, d.count));
  s.send("MARY" + kRtn);
  ASSERT_TRUE(refused_at(s, 3, &d));
  EXPECT_EQ(d.text(3, kColumn, 4), "MARY");
  s.send("NORA" + kRtn);
  ASSERT_TRUE(refused_at(s, 3, &d));
  EXPECT_EQ(d.text(3, kColumn, 4), "NORA");
  EXPECT_NE(d.rows[23].find("Invalid Entry - Try Again"), std::string::npos) << d.rows[23];
  s.send(kF1);
  ASSERT_TRUE(s.wait_for_text("NAME HELP"));
  ASSERT_TRUE(s.wait_for_text("A name from A to M."));
  s.send("x");
  ASSERT_TRUE(wait_at(s, 3, kColumn, &d, d.count));
  s.send("ALICE" + kRtn);

  // The letter: D is not in the list; the count: 11 is above 10.
  ASSERT_TRUE(wait_at(s, 4, kColumn, &d, d.count));
  s.send("D" + kRtn);
  ASSERT_TRUE(refused_at(s, 4, &d));
  s.send("B" + kRtn);
  ASSERT_TRUE(wait_at(s, 5, kColumn, &d, d.count));
  s.send("11" + kRtn);
  ASSERT_TRUE(refused_at(s, 5, &d));
  s.send("5" + kRtn);

  // The date: down on its blank (a stored 0) is refused; '.' is today.
  ASSERT_TRUE(wait_at(s, 6, kColumn, &d, d.count));
  s.send(kDown);
  ASSERT_TRUE(refused_at(s, 6, &d));
  s.send("." + kRtn);

  // The record: 40 is free, 3 in use.
  ASSERT_TRUE(wait_at(s, 7, kColumn, &d, d.count));
  s.send("40" + kRtn);
  ASSERT_TRUE(refused_at(s, 7, &d));
  s.send("3" + kRtn);

  // The amount must be entered: down is refused. Up goes back to the
  // record, Tab on its first position back to the date, where ';'
  // finishes the form up to the amount again.
  ASSERT_TRUE(wait_at(s, 8, kColumn, &d, d.count));
  s.send(kDown);
  ASSERT_TRUE(refused_at(s, 8, &d));
  s.send(kUp);
  ASSERT_TRUE(wait_at(s, 7, kColumn, &d, d.count));
  s.send(kTab);
  ASSERT_TRUE(wait_at(s, 6, kColumn, &d, d.count));
  s.send(";" + kRtn);
  ASSERT_TRUE(wait_at(s, 8, kColumn, &d, d.count));
  s.send("12.5" + kRtn);

  // The second pass: '@3' from the code lands on the count, ';' there
  // finishes at the amount, which RTN keeps.
  ASSERT_TRUE(s.wait_for_row(16, "Pass 1: 0"));
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  s.send("@3" + kRtn);
  ASSERT_TRUE(wait_at(s, 5, kColumn, &d, d.count));
  s.send(";" + kRtn);
  ASSERT_TRUE(wait_at(s, 8, kColumn, &d, d.count));
  s.send(kRtn);

  // The third pass: Tab on the first field backs out of the form.
  ASSERT_TRUE(s.wait_for_row(16, "Pass 2: 0"));
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  s.send(kTab);
  ASSERT_TRUE(s.wait_for_text("Done."));
  s.send(kRtn);
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);

  std::string log = inst.tool_log();
  EXPECT_NE(log.find("edit 0 "), std::string::npos) << log;
  EXPECT_NE(log.find("code=[C03   ] name=[ALICE] letter=[B] count=5"), std::string::npos) << log;
  EXPECT_NE(log.find("record=3 amount=12.50 selected=3"), std::string::npos) << log;
  EXPECT_NE(log.find("edit 45 -2 "), std::string::npos) << log;
  EXPECT_EQ(log.find("date=0 "), std::string::npos) << log;
}

TEST(FormsEndToEnd, WithTHELPHelpShowsTheKeyAskedFor) {
  Installation inst;
  ASSERT_TRUE(inst.ready) << inst.errors;
  ScreenSession s(inst.tool(true));
  ScreenDump d;
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d));
  s.send(kF1);
  ASSERT_TRUE(s.wait_for_text("Help for application:TFRM:"));
  std::vector<std::string> rows = s.screen();
  EXPECT_NE(rows[10].find("         Program:1:"), std::string::npos) << rows[10];
  EXPECT_NE(rows[11].find("         Section:1:"), std::string::npos) << rows[11];
  EXPECT_NE(rows[12].find("   Data or Value:D:"), std::string::npos) << rows[12];
  EXPECT_NE(rows[13].find("     Data Number:10:"), std::string::npos) << rows[13];
  EXPECT_NE(rows[14].find("<ESC>=Quit"), std::string::npos) << rows[14];
  s.send(kEscape);
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  EXPECT_EQ(d.rows[10].find("Program:1:"), std::string::npos);
  s.send(kTab);
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  s.send(kTab);
  ASSERT_TRUE(wait_at(s, 2, kColumn, &d, d.count));
  s.send(kTab);
  ASSERT_TRUE(s.wait_for_text("Done."));
  s.send(kRtn);
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);
}

}  // namespace

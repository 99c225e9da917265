// What the compiler refuses: each bad source gives its message with the
// source file and line, and nothing is written.
#include <gtest/gtest.h>

#include <ostream>

#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;

// Holds no state of its own: each case compiles its sources afresh, so the order of the cases does
// not matter and one can be run alone.
class Refusals : public testing::TestWithParam<Refusal> {};

// Only the first error is compared. A bad source may lead to further errors, and these are not
// checked, so a new case must be written so that the error it is about is reported before the
// others.
TEST_P(Refusals, NameTheFileAndLine) {
  const Refusal& r = GetParam();
  // The second source supplies path 1, and several cases build on it. A lone path 2 without its
  // slash is then wrong only in the slash, path 3 leaves a gap at 2, and programs that name path 2
  // find no such entry. Without this source those cases could fail for another reason than the one
  // they name. The bad source must keep the name bad.def, because the expected messages contain
  // it.
  Compiled c = compile({{"bad.def", r.source}, {"paths.def", "tables\npath 1 \"programs/\"\n"}});
  EXPECT_FALSE(c.ok);
  // A refused compile must hand back no files at all, not even those of paths.def, which has no
  // error of its own.
  EXPECT_TRUE(c.installation.files.empty());
  EXPECT_EQ(c.diagnostics.first_error(), r.error);
}

// A complete screens source without errors: a heading and one form covering rows 0 to 23 and
// columns 0 to 79. It has to stay valid, so that the only thing wrong when it is given twice is
// the repetition.
const char kForm[] = "screens QVGL 4\nform 1 area 0,0 23,79\n";

// Many cases go just past a limit, so a limit moved by one shows up. A field at column 75 with
// width 6 needs columns 75 to 80, and the last is 79; five repetitions from row 20 reach row 24,
// and the last is 23; a page of 10 lines with a foot of 2 leaves 8 for a section of 9. Tests are
// named by index because the titles hold blanks and other characters that GoogleTest does not
// allow in names; a case inserted in the middle therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Sources, Refusals,
    testing::Values(
        Refusal{"no kind", "# nothing\nfield 1,1\n",
                "bad.def:2: error: a source begins with what it defines: messages | help MODULE | tables | company "
                "MODULE COMPANY | screens MODULE PROGRAM | layouts MODULE COMPANY PROGRAM | dictionary MODULE COMPANY | "
                "seed MODULE COMPANY FILE"},
        Refusal{"unterminated string", "messages\n1 R \"open\n", "bad.def:2: error: unterminated string"},
        // A statement of options alone, in each kind whose statements begin with a keyword.
        Refusal{"tables statement without a word", "tables\nnumber=1\n", "bad.def:2: error: a statement begins with a word"},
        Refusal{"screens statement without a word", "screens QVGL 4\nnumber=1\n",
                "bad.def:2: error: a statement begins with a word"},
        Refusal{"layouts statement without a word", "layouts QVGL 01 4\nnumber=1\n",
                "bad.def:2: error: a statement begins with a word"},
        Refusal{"dictionary statement without a word", "dictionary QVGL 01\nnumber=1\n",
                "bad.def:2: error: a statement begins with a word"},
        // Texts are CP437: a character it lacks is refused.
        Refusal{"not in code page 437", "messages\n1 R \"Euro €\"\n",
                "bad.def:2: error: message 1: character U+20AC is not in code page 437"},
        Refusal{"help line not in code page 437", "help UTIL\nkey 0 0 X 0\n|Euro €  \n",
                "bad.def:3: error: character U+20AC is not in code page 437"},
        Refusal{"drawing with a tab", "screens QVGL 4\nform 1 area 0,0 23,79\ndraw\n 1|a\tb\nend\n",
                "bad.def:4: error: a tab has no column: use blanks"},
        Refusal{"bad escape", "messages\n1 R \"a\\q\"\n", "bad.def:2: error: message 1: unknown escape \\q"},
        Refusal{"message text too long", "messages\n7 R \"0123456789012345678901234567890123456789012345678901234567890\"\n",
                "bad.def:2: error: message 7: the text has 61 characters, more than 60"},
        Refusal{"two places for the caller's text", "messages\n7 R \"%s and %s\"\n",
                "bad.def:2: error: message 7: more than one \"%s\" in the text"},
        Refusal{"message twice", "messages\n7 R \"a\"\n7 R \"b\"\n",
                "bad.def:3: error: message 7 is defined twice (also at bad.def:2)"},
        Refusal{"message number out of range", "messages\n40000 R \"a\"\n",
                "bad.def:2: error: message number 40000 is not from 1 to 32767"},
        Refusal{"help line too long", "help UTIL\nkey 0 0 X 0\n|0123456789012345678901234567890123456789012345678901234567890\n",
                "bad.def:3: error: the help line has 61 characters, more than 60"},
        Refusal{"help key twice", "help UTIL\nkey 0 0 X 0\n|a\nkey 0 0 X 0\n|b\n",
                "bad.def:4: error: help key 0 0 X 0 is defined twice"},
        Refusal{"station string too long", "tables\nstation 0\n  name \"A\"\n  clear \"0123456789012345678901234\"\n",
                "bad.def:4: error: clear: the string has 25 bytes, more than 24"},
        Refusal{"station without a name", "tables\nstation 2\n  fill \"_\"\n",
                "bad.def:2: error: station 2 needs a name (a station without one is not set up)"},
        Refusal{"printer string with a zero byte", "tables\nprinter 1\n  start 0 \"\\x00\"\n",
                "bad.def:3: error: start: the string cannot hold a zero byte (it ends the string)"},
        Refusal{"printer file outside the installation", "tables\nprinter 1\n  file \"/etc/passwd\"\n",
                "bad.def:3: error: file: the path lies outside the installation (no leading '/', no \"..\")"},
        Refusal{"printer file climbing out", "tables\nprinter 1\n  file \"spool/../../x\"\n",
                "bad.def:3: error: file: the path lies outside the installation (no leading '/', no \"..\")"},
        Refusal{"path without its slash", "tables\npath 2 \"user\"\n", "bad.def:2: error: a directory prefix ends in '/'"},
        Refusal{"path gap", "tables\npath 3 \"user/\"\n",
                "bad.def:2: error: path entries are numbered 1, 2, 3 ... without a gap"},
        Refusal{"program path not in the table", "company QVGL 01\nprograms 1-3 path 2\n",
                "bad.def:2: error: program 1 of QVGL 01 names path 2, which the path table does not hold"},
        Refusal{"company name too long", "company QVGL 01\nname \"0123456789012345678901234567890123\"\n",
                "bad.def:2: error: name: the text has more than 31 characters"},
        // Screens.
        Refusal{"field past the screen's edge", "screens QVGL 4\nform 1 area 0,0 23,79\nfield 3,75 var 1 T6 entry=I\n",
                "bad.def:3: error: the field at 3,75 with width 6 runs past the screen (24 rows, 80 columns)"},
        Refusal{"text past its slot", "screens QVGL 4\nform 1 area 0,0 23,79\ntext 1,1 \"01234567890123456789012345\"\n",
                "bad.def:3: error: a text holds 1 to 25 characters"},
        Refusal{"drawn row past the screen",
                "screens QVGL 4\nform 1 area 0,0 23,79\ndraw\n24|x\nend\n",
                "bad.def:4: error: a drawing line is ROW|TEXT with a row from 0 to 23, or end"},
        Refusal{"undrawn field",
                "screens QVGL 4\nform 1 area 0,0 23,79\ndraw\n 1|Name ___\nend\nfield 1,5 var 1 T4 entry=I\n",
                "bad.def:4: error: the field at 1,5 (width 4) is not drawn as '_' in the drawing"},
        Refusal{"field mark without a field",
                "screens QVGL 4\nform 1 area 0,0 23,79\ndraw\n 1|Name ____\nend\n",
                "bad.def:4: error: the '_' at 1,5 lies in no field"},
        Refusal{"two fields at one place",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,5 var 1 T4 entry=I\nfield 1,5 var 2 T4 entry=I\n",
                "bad.def:1: error: form 1: two field items at 1,5"},
        Refusal{"too many repetitions",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 0,0 var 1 Y1 entry=I\nrepeat 257 by 0,0\n",
                "bad.def:4: error: a form has at most 256 repetitions"},
        Refusal{"repetition off the screen",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 20,0 var 1 Y1 entry=I\nrepeat 5 by 1,0\n",
                "bad.def:4: error: form 1: the repetition at 24,0 lies off the screen"},
        Refusal{"range bound too long", "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T4\n  check range A 012345678901\n",
                "bad.def:4: error: a range's bounds hold at most 11 characters each"},
        Refusal{"range of a number with text bounds",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 I4 entry=I\n  check range A Z\n",
                "bad.def:4: error: the range of a field of type I has number bounds, not \"A\" and \"Z\""},
        Refusal{"value list too long",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T4\n  check list AAAA|BBBB|CCCC|DDDD|EEEE\n",
                "bad.def:4: error: the value list takes 25 bytes with its '|' marks, more than 23"},
        Refusal{"data field of a module without a dictionary",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 data 1:2:5 T4\n",
                "bad.def:3: error: no dictionary of module QVGL is in the sources"},
        Refusal{"check on a file no dictionary defines",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T4\n  check key 2\n",
                "bad.def:4: error: no dictionary of module QVGL is in the sources"},
        Refusal{"check without its field", "screens QVGL 4\nform 1 area 0,0 23,79\ncheck range 1 2\n",
                "bad.def:3: error: a check follows its field (or names its place with at=)"},
        Refusal{"form number 255", "screens QVGL 4\nform 255 area 0,0 23,79\n",
                "bad.def:2: error: expected: form N (1-254) area TOP,LEFT BOTTOM,RIGHT"},
        // Layouts.
        Refusal{"line width past the print line", "layouts QVGL 00 1\nlayout 1 \"T\" width=252\n",
                "bad.def:2: error: width= needs a number from 1 to 251"},
        Refusal{"title too long", "layouts QVGL 00 1\nlayout 1 \"0123456789012345\"\n",
                "bad.def:2: error: layout 1: the title has more than 15 characters"},
        Refusal{"item past the line width",
                "layouts QVGL 00 1\nlayout 1 \"T\" width=20\nsection 1 lines=1\nfield 1,15 var 1 T7\n",
                "bad.def:4: error: layout 1 section 1: the field at 1,15 runs past the line width 20"},
        Refusal{"repetition past the line width",
                "layouts QVGL 00 1\nlayout 1 \"T\" width=40\nsection 1 repeated lines=1 across=0,30\nfield 1,1 var 1 T12\n",
                "bad.def:4: error: layout 1 section 1: the field at 1,1 runs past the line width 40 in its last repetition"},
        Refusal{"too many repetitions on a line",
                "layouts QVGL 00 1\nlayout 1 \"T\" width=80\nsection 1 repeated lines=1 "
                "across=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27\n",
                "bad.def:3: error: layout 1 section 1: a repeated section prints 1 to 27 repetitions on a line"},
        Refusal{"item past the section's lines",
                "layouts QVGL 00 1\nlayout 1 \"T\"\nsection 1 lines=2\ntext 3,1 \"X\"\n",
                "bad.def:4: error: layout 1 section 1: the text at 3,1 lies past the section's 2 lines"},
        Refusal{"section longer than the page above its foot",
                "layouts QVGL 00 1\nlayout 1 \"T\" page=10 foot=2\nsection 1 lines=9\n",
                "bad.def:3: error: layout 1 section 1: its 9 lines do not fit the page's 8 lines above its foot"},
        Refusal{"layout text past its slot",
                "layouts QVGL 00 1\nlayout 1 \"T\"\nsection 1 lines=2\ntext 1,1 \"0123456789012345678901234\"\n",
                "bad.def:4: error: layout 1 section 1: a text holds 1 to 24 characters"}),
    [](const testing::TestParamInfo<Refusal>& info) { return "case_" + std::to_string(info.index); });

// The duplicate-program case needs the program twice.
TEST(Refusal, TheSameProgramInTwoSources) {
  // The parameterised test has room for one bad source beside its path table, so this case calls
  // compile itself. Each file would be accepted alone; the clash is between module QVGL and
  // program 4 in the two headings.
  Compiled c = compile({{"a.def", kForm}, {"b.def", kForm}});
  EXPECT_FALSE(c.ok);
  // The error belongs to the source that comes second in the list and points back to the first, so
  // exchanging the two entries would exchange the file names in the message. Both lines are 1
  // because the heading that names the program is the first line of each source.
  EXPECT_EQ(c.diagnostics.first_error(), "b.def:1: error: the screens of QVGL program 4 are defined twice (also at a.def:1)");
}

}  // namespace

// Line commands by the window's state: group mark, inventory, lines.
#include "pos/invoicing/prepare_invoices/line_commands.h"

#include <gtest/gtest.h>

namespace {

using pos::GroupMark;
using pos::LineCommandVerdict;
using V = LineCommandVerdict;

constexpr char kBlank = pos::kLineNoCommand;
constexpr char kBack = pos::kLineBackOut;

// Runs one command per row against a state built from that row. line_type stays at its default
// 'I', which matters only to V, and V has its own test below.
TEST(CheckLineCommand, CommandByState) {
  struct Case {
    char command;
    GroupMark group;
    bool inventory;
    bool lines;
    V verdict;
  };
  // B is accepted again while a group is only opened, but not once it has members; blank and
  // back-out are held back at the same point. E goes the other way and is refused only when no
  // group is open.
  const Case cases[] = {
      {'A', GroupMark::kNone, false, false, V::kAccepted},
      {'M', GroupMark::kNone, false, false, V::kAccepted},
      {'P', GroupMark::kMembers, false, true, V::kAccepted},
      {'I', GroupMark::kNone, true, false, V::kAccepted},
      {'I', GroupMark::kNone, false, true, V::kRefused},  // no inventory company
      {'G', GroupMark::kNone, false, true, V::kRefused},
      {'N', GroupMark::kOpened, false, true, V::kRefused},
      {'C', GroupMark::kNone, true, true, V::kAccepted},
      {'C', GroupMark::kOpened, true, true, V::kInsideGroup},
      {'D', GroupMark::kMembers, true, true, V::kInsideGroup},
      {'D', GroupMark::kNone, true, true, V::kAccepted},
      {'B', GroupMark::kNone, true, false, V::kAccepted},
      {'B', GroupMark::kOpened, true, false, V::kAccepted},
      {'B', GroupMark::kMembers, true, true, V::kInsideGroup},
      {'E', GroupMark::kOpened, true, false, V::kAccepted},
      {'E', GroupMark::kMembers, true, true, V::kAccepted},
      {'E', GroupMark::kNone, true, true, V::kRefused},  // no group to end
      {kBlank, GroupMark::kNone, true, true, V::kAccepted},
      {kBlank, GroupMark::kOpened, true, true, V::kAccepted},
      {kBlank, GroupMark::kMembers, true, true, V::kInsideGroup},
      {kBack, GroupMark::kNone, true, true, V::kLeave},
      {kBack, GroupMark::kOpened, true, true, V::kLeave},
      {kBack, GroupMark::kMembers, true, true, V::kInsideGroup},
      // an empty invoice is never suspended, tendered or ticketed
      {'S', GroupMark::kNone, true, false, V::kRefused},
      {kBlank, GroupMark::kNone, true, false, V::kRefused},
      {'T', GroupMark::kNone, true, false, V::kRefused},
      {'S', GroupMark::kNone, true, true, V::kAccepted},
      {'T', GroupMark::kMembers, true, true, V::kAccepted},
      {'X', GroupMark::kNone, true, true, V::kHelp},
      {'?', GroupMark::kMembers, true, true, V::kHelp},
  };
  for (const Case& c : cases) {
    // A fresh state per row, so nothing carries over from the row before.
    pos::LineWindowState state;
    state.group = c.group;
    state.inventory_in_use = c.inventory;
    state.has_lines = c.lines;
    // The group mark is cast because a scoped enum has no stream output of its own; a failure
    // shows it as -1, 0 or 1.
    EXPECT_EQ(pos::check_line_command(c.command, state), c.verdict)
        << "'" << c.command << "' mark " << static_cast<int>(c.group) << " inventory "
        << c.inventory << " lines " << c.lines;
  }
}

// The verdict on V depends on the type of the current line alone: group mark, inventory and lines
// play no part in it.
TEST(CheckLineCommand, ViewOnlyForItemsAndPresets) {
  pos::LineWindowState state;
  state.inventory_in_use = true;
  state.has_lines = true;
  for (char type : {'P', 'I', 'G', 'N'}) {
    state.line_type = type;
    EXPECT_EQ(pos::check_line_command('V', state), V::kAccepted) << type;
  }
  // 'M' is not among the types V accepts. The verdict is kRefused and not kHelp, because V itself
  // is a known command.
  state.line_type = 'M';
  EXPECT_EQ(pos::check_line_command('V', state), V::kRefused);
}

// The numbers are written out here because the constants for them are local to line_commands.cpp.
TEST(CheckLineCommand, Messages) {
  EXPECT_EQ(pos::message_of(V::kRefused), 62);
  EXPECT_EQ(pos::message_of(V::kInsideGroup), 295);
  // kAccepted has no case of its own in message_of and takes the default branch.
  EXPECT_EQ(pos::message_of(V::kAccepted), 0);
}

}  // namespace

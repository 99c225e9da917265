// The line-kind step table: the row of a line, the jump rule, and the runner
// driven by scripted step results.
#include "pos/invoicing/prepare_invoices/line_kind_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pos::LineStep;
using pos::LineStepRules;
using pos::LineStepRun;

TEST(LineKindRow, FromTypeFollowUpAndGroupStyle) {
  struct Case {
    char type;
    bool follow_up;
    int16_t style;
    int row;
  };
  const Case cases[] = {
      {'I', false, 0, 0}, {'G', false, 0, 0}, {'N', false, 0, 0}, {'n', false, 0, 0},
      {'P', false, 0, 1}, {'M', false, 0, 2}, {'I', true, 0, 3},  {'P', true, 0, 3},
      {'I', false, 1, 4}, {'P', false, 4, 5}, {'M', false, 2, 6}, {'G', true, 3, 7},
      {'M', false, 5, 8}, {'I', false, 8, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pos::line_kind_row_of(c.type, c.follow_up, c.style), c.row)
        << c.type << " " << c.follow_up << " " << c.style;
  }
}

TEST(LineKindTable, GroupMembersHaveNoDiscountExtensionOrLineCode) {
  for (int row = 0; row < 4; ++row) {
    for (int slot = 0; slot < pos::kLineKindSlots; ++slot) {
      const bool dropped = slot == 6 || slot == 7 || slot == 9;
      EXPECT_EQ(pos::kLineKindSteps[row + 4][slot],
                dropped ? LineStep::kNone : pos::kLineKindSteps[row][slot])
          << row << " " << slot;
    }
  }
  EXPECT_EQ(pos::kLineKindSteps[8][6], LineStep::kDiscountPercent);
  EXPECT_EQ(pos::kLineKindSteps[8][10], LineStep::kNone);
}

// (slot, result, 139 'Y', cost set) -> next slot.
TEST(NextLineSlot, JumpRule) {
  struct Case {
    int slot;
    int16_t result;
    bool ask_cost;
    bool cost_set;
    int next;
  };
  const Case cases[] = {
      {3, 0, false, false, 4},    // done: the next slot
      {3, 45, false, false, 2},   // back: the slot before
      {0, 45, false, false, -1},  // back out of the key: leaves the row
      {11, 45, false, true, 9},   // back from the clerk over a cost not asked for
      {11, 45, true, true, 10},   // 139 'Y': the cost is asked again
      {11, 45, false, false, 10},
      {13, 3, false, false, 10},  // a 3 typed in the tax flag: the cost step
      {13, 1, false, false, 12},
      {13, 9, false, false, 4},   // 9: the price
      {4, 9, false, false, 4},    // the price shown again
      {7, 6, false, false, 7},    // the extension again (message 81)
      {8, 5, false, false, 8},    // the department again
      {11, 2, false, false, 11},  // the clerk again
      {0, 13, false, false, 0},   // a preset sold as an item: the item key
      {0, 11, false, false, 2},   // a memo's description backed out
      {5, -1, false, false, 13},  // -1 counts as 0: the tax flag
  };
  for (const Case& c : cases) {
    LineStepRules rules;
    rules.ask_unit_cost = c.ask_cost;
    rules.unit_cost_set = c.cost_set;
    EXPECT_EQ(pos::next_line_slot(c.slot, c.result, rules), c.next)
        << c.slot << " " << c.result << " " << c.ask_cost << " " << c.cost_set;
  }
}

// (slot, previous result, revisiting, forwards, 139, cost, preset) -> slot called.
TEST(SlotToCall, CostStepPassedOverOrTaken) {
  struct Case {
    int slot;
    int16_t previous;
    bool revisiting;
    bool forwards;
    bool ask_cost;
    bool cost_set;
    bool preset;
    int called;
  };
  const Case cases[] = {
      {10, 0, true, true, false, true, true, 11},    // preset, cost set, not asked: passed over
      {10, 45, true, false, false, true, true, 9},   // ... backwards to code 59
      {10, 0, false, true, false, true, true, 10},   // first pass: asked
      {10, 0, true, true, false, true, false, 10},   // an item line: asked
      {10, 0, true, true, true, true, true, 10},     // 139 'Y'
      {10, 0, true, true, false, false, true, 10},   // no cost yet
      {10, 3, true, false, true, false, false, 10},  // after a jump by 3 with 139 'Y'
      {12, 3, true, false, true, false, false, 10},
      {12, 3, true, false, false, false, false, 12},
  };
  for (const Case& c : cases) {
    LineStepRules rules;
    rules.ask_unit_cost = c.ask_cost;
    rules.unit_cost_set = c.cost_set;
    rules.preset_line = c.preset;
    EXPECT_EQ(pos::slot_to_call(c.slot, c.previous, c.revisiting, c.forwards, rules), c.called)
        << c.slot << " " << c.previous;
  }
}

struct Script {
  std::vector<int16_t> results;
  std::size_t next = 0;
  std::vector<int> slots;             // the slots called, in order
  std::vector<bool> revisits;         // revisiting at each call
  int switch_to_row_at_call = -1;     // a handler that changes the row
  int new_row = 0;
};

int16_t scripted(LineStep step, LineStepRun* run, void* context) {
  auto* script = static_cast<Script*>(context);
  EXPECT_NE(step, LineStep::kNone);
  script->slots.push_back(run->slot);
  script->revisits.push_back(run->revisiting);
  if (static_cast<int>(script->slots.size()) - 1 == script->switch_to_row_at_call) {
    run->row = script->new_row;
  }
  return script->next < script->results.size() ? script->results[script->next++] : 0;
}

TEST(RunLineKindRow, ItemRowForwardsSkipsEmptySlot) {
  Script script;
  LineStepRun run;
  run.row = 0;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  EXPECT_EQ(script.slots, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(RunLineKindRow, BackFromQuantityPassesOverEmptySlotToDescription) {
  Script script;
  script.results = {0, 0, 45, 0};  // item, description, quantity backed out, description
  LineStepRun run;
  run.row = 0;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  ASSERT_GE(script.slots.size(), 5u);
  EXPECT_EQ((std::vector<int>(script.slots.begin(), script.slots.begin() + 5)),
            (std::vector<int>{0, 1, 3, 1, 3}));
  EXPECT_FALSE(script.revisits[2]);
  EXPECT_TRUE(script.revisits[3]);
  EXPECT_TRUE(script.revisits.back());  // stays revisiting once set
}

TEST(RunLineKindRow, BackOutOfKeyLeaves) {
  Script script;
  script.results = {45};
  LineStepRun run;
  run.row = 1;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepBack);
  EXPECT_EQ(script.slots, (std::vector<int>{0}));
}

TEST(RunLineKindRow, ChangingNeverRevisitsTheKey) {
  Script script;
  script.results = {45};
  LineStepRun run;
  run.row = 0;
  run.slot = 1;
  run.changing = true;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepBack);
  EXPECT_EQ(script.slots, (std::vector<int>{1}));
}

TEST(RunLineKindRow, MemoDescriptionBackedOutLeadsToItsText) {
  Script script;
  script.results = {11, 0, 0};  // memo: description backed out, memo again, tax flag
  LineStepRun run;
  run.row = 2;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  EXPECT_EQ(script.slots, (std::vector<int>{0, 0, 13}));
}

TEST(RunLineKindRow, TaxFlagDigitThreeLeadsToCost) {
  Script script;
  // item .. tax flag (call 12) gives 3: cost, clerk, form 34, tax flag, serials
  script.results = std::vector<int16_t>(12, 0);
  script.results.push_back(3);
  LineStepRun run;
  run.row = 0;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  const std::vector<int> tail(script.slots.end() - 5, script.slots.end());
  EXPECT_EQ(tail, (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST(RunLineKindRow, DigitIntoEmptySlotOfMemberMovesBack) {
  Script script;
  // a member item line: tax flag gives 7 (slot 6, empty for members): location
  script.results = std::vector<int16_t>(9, 0);
  script.results.push_back(7);
  LineStepRun run;
  run.row = 4;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  ASSERT_GE(script.slots.size(), 12u);
  EXPECT_EQ(script.slots[9], 13);
  EXPECT_EQ(script.slots[10], 5);
  EXPECT_EQ(script.slots[11], 8);
}

TEST(RunLineKindRow, PresetSoldAsItemContinuesOnItemRow) {
  Script script;
  script.results = {13};
  script.switch_to_row_at_call = 0;
  script.new_row = 0;
  LineStepRun run;
  run.row = 1;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  EXPECT_EQ(script.slots.front(), 0);
  EXPECT_EQ(script.slots[1], 0);  // the item key
  EXPECT_EQ(script.slots.back(), 14);  // the item row's serials
}

TEST(RunLineKindRow, PresetWithCostNotAskedPassesOverCostBothWays) {
  Script script;
  // preset .. code 59 (call 8, slot 9); clerk backed out (slot 11) -> 9;
  // then forwards from 9 -> 11 again, never the cost.
  script.results = {0, 0, 0, 0, 0, 0, 0, 0, 0, 45, 0, 0};
  LineStepRun run;
  run.row = 1;
  run.rules.unit_cost_set = true;
  EXPECT_EQ(pos::run_line_kind_row(&run, scripted, &script), pos::kLineStepNext);
  EXPECT_EQ(script.slots, (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 9, 11, 12, 13}));
}

}  // namespace

/*
 * Drives the entry of one invoice line from a table. The line's type, follow-up and group style
 * pick a row, and the runner calls the handler for the filled slots it reaches; each result
 * decides whether entry advances, steps back or jumps. The run record is shared with the handler,
 * which may change the row or the rules between steps.
 */
#include "pos/invoicing/prepare_invoices/line_kind_steps.h"

namespace pos {

namespace {

using S = LineStep;
constexpr S o = S::kNone;

}  // namespace

// clang-format off
const LineStep kLineKindSteps[kLineKindRows][kLineKindSlots] = {
  // 0 key       1 descr.        2  3 qty          4 price    5 location     6 disc. %            7 ext.           8 dept.          9 code 59      10 cost   11 clerk   12 form 34          13 tax flag  14 serials
  {S::kItem,     S::kDescription, o, S::kQuantity, S::kPrice, S::kLocation,  S::kDiscountPercent, S::kExtension, S::kDepartment, S::kLineCode, S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, S::kSerials},
  {S::kPreset,   S::kDescription, o, S::kQuantity, S::kPrice, o,             S::kDiscountPercent, S::kExtension, S::kDepartment, S::kLineCode, S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, o},
  {S::kMemo,     o,               o, o,            o,         o,             o,                   o,             o,              o,            o,        o,         o,               S::kTaxFlag, o},
  {S::kFollowUp, S::kDescription, o, S::kQuantity, S::kPrice, S::kLocation,  S::kDiscountPercent, S::kExtension, S::kDepartment, S::kLineCode, S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, o},
  // members of a discount group: no discount, extension or code 59
  {S::kItem,     S::kDescription, o, S::kQuantity, S::kPrice, S::kLocation,  o,                   o,             S::kDepartment, o,            S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, S::kSerials},
  {S::kPreset,   S::kDescription, o, S::kQuantity, S::kPrice, o,             o,                   o,             S::kDepartment, o,            S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, o},
  {S::kMemo,     o,               o, o,            o,         o,             o,                   o,             o,              o,            o,        o,         o,               S::kTaxFlag, o},
  {S::kFollowUp, S::kDescription, o, S::kQuantity, S::kPrice, S::kLocation,  o,                   o,             S::kDepartment, o,            S::kCost, S::kClerk, S::kOtherFields, S::kTaxFlag, o},
  // the group line: its text, then the group's discount
  {S::kMemo,     o,               o, o,            o,         o,             S::kDiscountPercent, S::kExtension, S::kDepartment, S::kLineCode, o,        S::kClerk, S::kOtherFields, S::kTaxFlag, o},
};
// clang-format on

int line_kind_row_of(char line_type, bool follow_up_pending, int16_t group_style) {
  // Tested first, so the group line wins over type and follow-up: 'M' with style 5 gives row 8.
  if (group_style > 4) return line_kind_row::kGroupLine;
  int row = line_kind_row::kItem;
  // A pending follow-up outranks the type: 'P' gives row 3, or 7 once a member style adds the
  // offset.
  if (follow_up_pending) {
    row = line_kind_row::kFollowUp;
  } else if (line_type == 'P') {
    row = line_kind_row::kPreset;
  } else if (line_type == 'M') {
    row = line_kind_row::kMemo;
  }
  return group_style >= 1 ? row + line_kind_row::kMemberOffset : row;
}

int slot_to_call(int slot, int16_t previous_result, bool revisiting, bool forwards,
                 const LineStepRules& rules) {
  // Slot 10 becomes 11 or 9. On a preset member slot 9 is empty, so the runner moves on back to 8.
  if (!rules.ask_unit_cost && rules.unit_cost_set && revisiting && rules.preset_line &&
      slot == line_slot::kCost) {
    return forwards ? line_slot::kClerk : line_slot::kLineCode;
  }
  if (rules.ask_unit_cost && previous_result == 3) return line_slot::kCost;
  return slot;
}

int next_line_slot(int slot, int16_t result, const LineStepRules& rules) {
  if (result == kLineStepNext) return slot + 1;
  if (result == kLineStepBack) {
    // The row is not tested here: with a set cost that is not asked for, going back from the clerk
    // gives 11 - 3 + 1 = 9 on an item line too, otherwise 10.
    const bool pass_over_cost =
        slot == line_slot::kClerk && !rules.ask_unit_cost && rules.unit_cost_set;
    return slot - (pass_over_cost ? 3 : 2) + 1;
  }
  // Zero has returned above, so k is 0 only for -1, which leads to slot 13; a 9 leads to 12 - 9 +
  // 1 = 4, the price.
  const int k = result == -1 ? 0 : result;
  return (k == 5 ? 7 : 12 - k) + 1;
}

int16_t run_line_kind_row(LineStepRun* run, LineStepHandler handler, void* context) {
  run->last_result = 0;
  run->revisiting = false;
  int16_t previous_result = 0;
  int n = run->slot;
  while (n < kLineKindSlots) {
    // Must come before the table is read: backing out of slot 0 gives n = -1.
    if (n < 0) return kLineStepBack;
    // Worked out on each pass because a handler may have switched the row.
    run->rules.preset_line = run->row == line_kind_row::kPreset ||
                             run->row == line_kind_row::kPreset + line_kind_row::kMemberOffset;
    // A step reached by going back or by a jump moves backwards over empty
    // slots and over a passed-over cost; a step reached from the one before
    // moves forwards.
    const bool forwards = previous_result == kLineStepNext;
    n = slot_to_call(n, previous_result, run->revisiting, forwards, run->rules);
    if (kLineKindSteps[run->row][n] == LineStep::kNone) {
      // previous_result stays as it was, so neighbouring empty slots are crossed in one direction:
      // on a memo row result 11 gives slot 2, then 1, then 0.
      n += forwards ? 1 : -1;
      continue;
    }
    run->slot = n;
    const int16_t result = handler(kLineKindSteps[run->row][n], run, context);
    // When changing, a back-out from slot 0 or 1 ends the run instead of opening the key.
    if (result == kLineStepBack && run->changing && n - 2 < 0) return kLineStepBack;
    if (result != kLineStepNext) {
      if (result != kLineStepBack) run->last_result = result == -1 ? 0 : result;
      run->revisiting = true;
    }
    previous_result = result;
    // Uses the rules as the handler left them, so a cost flag it changed already counts for this
    // move.
    n = next_line_slot(n, result, run->rules);
  }
  return kLineStepNext;
}

}  // namespace pos

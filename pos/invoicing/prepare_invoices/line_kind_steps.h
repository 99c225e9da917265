// Prepare Invoices (QVPS04): the line-kind step table. Entering or changing
// one invoice line runs one row of this table, one slot per field of the
// line; the result of each step's handler chooses the next slot, so that the
// clerk can go back one step or jump to a step by typing its digit in the
// tax-flag field.
//
// Rows: 0 item ('I', 'G', 'N'), 1 preset ('P'), 2 memo ('M'), 3 a pending
// follow-up charge; + 4 for a member of a discount group (no discount,
// extension or code-59 step: the group line carries the discount); 8 a
// group line.
#pragma once

#include <cstdint>

namespace pos {

enum class LineStep : uint8_t {
  kNone,             // an empty slot
  kItem,             // the item look-up and the line filled from the item
  kPreset,           // the preset look-up
  kMemo,             // the memo text (form 20) and its description (form 23)
  kFollowUp,         // the follow-up charge of the item line before
  kDescription,      // form 23
  kQuantity,         // form 24
  kPrice,            // form 25: a price, 'D' and a level, "DV" the price breaks
  kLocation,         // form 72
  kDiscountPercent,  // form 28
  kExtension,        // form 29, the percentage worked back
  kDepartment,       // form 30
  kLineCode,         // form 31, receivables line code (line 59)
  kCost,             // form 32, the unit cost
  kClerk,            // form 33, with the commission rate
  kOtherFields,      // form 34, only when revisiting
  kTaxFlag,          // form 35: Y, N, I, P or the digit of a step to go to
  kSerials,          // forms 56, 67, 48, 49, 68
};

constexpr int kLineKindRows = 9;
constexpr int kLineKindSlots = 15;

namespace line_kind_row {
constexpr int kItem = 0;
constexpr int kPreset = 1;
constexpr int kMemo = 2;
constexpr int kFollowUp = 3;
constexpr int kMemberOffset = 4;
constexpr int kGroupLine = 8;
}  // namespace line_kind_row

// Slots some rules name.
namespace line_slot {
constexpr int kKey = 0;
constexpr int kLineCode = 9;
constexpr int kCost = 10;
constexpr int kClerk = 11;
constexpr int kTaxFlag = 13;
}  // namespace line_slot

// Step results beyond a handler's own jumps.
constexpr int16_t kLineStepNext = 0;
constexpr int16_t kLineStepBack = 45;

extern const LineStep kLineKindSteps[kLineKindRows][kLineKindSlots];

// The row of a line: its type letter ('I', 'G', 'N', 'n' an item, 'P' a
// preset, 'M' a memo), a pending follow-up charge, and its group style
// (line 61: 1-4 a member, 5-8 the group line).
int line_kind_row_of(char line_type, bool follow_up_pending, int16_t group_style);

// What the jumps depend on besides the slot and the result.
struct LineStepRules {
  bool ask_unit_cost = false;  // PosControl 139 'Y'
  bool unit_cost_set = false;  // the unit cost shown is not 0
  bool preset_line = false;    // the row is a preset row (1 or 5)
};

// The slot the runner calls at n, right after a handler returned
// previous_result, moving forwards or backwards: a preset line with a set
// cost whose entry is not asked for (139 'N') passes over the cost step
// while revisiting, in the direction it moves; right after a jump by 3 with
// 139 'Y' the cost step is taken.
int slot_to_call(int slot, int16_t previous_result, bool revisiting, bool forwards,
                 const LineStepRules& rules);

// The slot after a handler at slot n returned result: 0 the next slot; 45
// the step before (two back from the clerk when a set cost is not asked
// for, so that the cost step is passed over); another result k leads to
// slot 13 - k (5 to the department, slot 8; -1 to the tax flag, slot 13).
int next_line_slot(int slot, int16_t result, const LineStepRules& rules);

// What a handler sees and may change while the row runs.
struct LineStepRun {
  int row = 0;
  int slot = 0;
  int16_t last_result = 0;  // the last non-zero result (-1 kept as 0)
  bool revisiting = false;  // the form cursor -2: after any non-zero result
  bool changing = false;    // 'C': the key slot is never revisited
  LineStepRules rules;
};

using LineStepHandler = int16_t (*)(LineStep step, LineStepRun* run, void* context);

// Runs the row from its start slot (1 when changing a line other than a
// memo, else 0) through slot 14: 0 the line is complete, 45 backed out
// (past slot 0, or past slot 1 when changing). A handler may change the row
// (a preset sold as an item continues on the item row). Empty slots are
// passed over in the direction the clerk moves: backwards after a back-out
// or a jump (a memo's description backed out leads to its text), forwards
// after a completed step. Once a step returned anything but 0 the row is
// revisited: the steps that only edit when revisiting then show their
// forms again.
int16_t run_line_kind_row(LineStepRun* run, LineStepHandler handler, void* context);

}  // namespace pos

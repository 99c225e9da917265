/*
 * Judges a line command by a chain of tests in which the first match wins, so their order is part
 * of the rules, and maps the verdict to a message number.
 */
#include "pos/invoicing/prepare_invoices/line_commands.h"

#include <cstring>

namespace pos {

namespace {

constexpr int16_t kMessageInvalid = 62;
constexpr int16_t kMessageInsideGroup = 295;

// strchr also finds the terminating zero, so without the first test '\0' would count as one of the
// letters.
bool is_one_of(char c, const char* letters) { return c != '\0' && std::strchr(letters, c) != nullptr; }

}  // namespace

LineCommandVerdict check_line_command(char command, const LineWindowState& state) {
  const bool group_open = state.group != GroupMark::kNone;
  const bool members = state.group == GroupMark::kMembers;
  // Comes before the empty-invoice test: C with a group open and no lines gives kInsideGroup, not
  // kRefused.
  if (group_open && is_one_of(command, "DC")) return LineCommandVerdict::kInsideGroup;
  if (members && (command == kLineNoCommand || command == 'B' || command == kLineBackOut)) {
    return LineCommandVerdict::kInsideGroup;
  }
  // Reached only when the group has no members, so a group just opened can still be left.
  if (command == kLineBackOut) return LineCommandVerdict::kLeave;
  if (is_one_of(command, "IGN") && !state.inventory_in_use) return LineCommandVerdict::kRefused;
  if (!state.has_lines && (command == kLineNoCommand || is_one_of(command, "STCD"))) {
    return LineCommandVerdict::kRefused;
  }
  if (command == 'E' && !group_open) return LineCommandVerdict::kRefused;
  if (command == 'V' && !is_one_of(state.line_type, "PIGN")) return LineCommandVerdict::kRefused;
  if (command == kLineNoCommand || is_one_of(command, "AIGNPMCDBEVST")) {
    return LineCommandVerdict::kAccepted;
  }
  return LineCommandVerdict::kHelp;
}

int16_t message_of(LineCommandVerdict verdict) {
  switch (verdict) {
    case LineCommandVerdict::kRefused:
      return kMessageInvalid;
    case LineCommandVerdict::kInsideGroup:
      return kMessageInsideGroup;
    // kAccepted, kHelp and kLeave all give 0, so 0 alone does not mean that the command was
    // accepted.
    default:
      return 0;
  }
}

}  // namespace pos

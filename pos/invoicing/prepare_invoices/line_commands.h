// Prepare Invoices (QVPS04): which line command the line window takes in
// which state. The command field of the current row takes one letter:
// A add; I, G, N add an inventory item (by number, by description, not
// from stock); P add a preset; M add a memo; C change; D delete; B begin a
// discount group; E end it; V view the item; S suspend the ticket; T print
// order tickets; blank on to the tenders. Anything else shows the help of
// the commands (form 58).
#pragma once

#include <cstdint>

namespace pos {

// The group mark of the line window: no group open; a group begun with 'B'
// and no member yet; a group with members.
enum class GroupMark : int8_t { kMembers = -1, kNone = 0, kOpened = 1 };

// What the window does with a command.
enum class LineCommandVerdict : uint8_t {
  kAccepted,
  kRefused,         // message 62: not possible here (the field keeps its previous command)
  kInsideGroup,     // message 295: not while the discount group is open
  kHelp,            // form 58: not a command
  kLeave,           // backed out: the window is left (result 45)
};

constexpr char kLineBackOut = '\x1b';
constexpr char kLineNoCommand = ' ';

struct LineWindowState {
  GroupMark group = GroupMark::kNone;
  bool inventory_in_use = false;  // PosControl names an inventory company
  bool has_lines = false;         // the invoice has at least one line
  char line_type = 'I';           // the current line type
};

// The verdict on command (an upper-case letter, kLineNoCommand, or
// kLineBackOut). An empty invoice is never suspended, sent to the tenders
// or sent to the order-ticket printers (62): a ticket without lines would
// stay held for ever, or take an invoice number and print.
LineCommandVerdict check_line_command(char command, const LineWindowState& state);

// The message a verdict shows (0 none).
int16_t message_of(LineCommandVerdict verdict);

}  // namespace pos

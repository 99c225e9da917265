/*
 * Turns the events of a sale into messages for the pole display. Each event picks its text, amount
 * and lamps and passes them to one helper, together with either a switch from the terminal
 * settings or a fixed 'Y'. Failures are dropped there, so callers get no result.
 */
#include "pos/invoicing/prepare_invoices/pole_events.h"

#include "lib/text/format.h"
#include "pos/invoicing/pole_display.h"
#include "pos/invoicing/pos_files.h"

namespace pos {
namespace {

// The display's labels (terminal fields 171-177) by their place.
constexpr int kTotalLabel = 4;
constexpr int kChangeLabel = 5;
constexpr int kIdleLabel = 6;

// The text of an amount message (its kind shows the amount alone).
constexpr char kAmountText[] = "amount";

char switch_of(int16_t field) { return pole_switch(field); }

// Points into the shared settings, so use it at once and do not keep it.
const char* label(int k) { return g_pole_display.settings.labels[k].c_str(); }

// A failure to reach the display has been shown; the sale goes on.
void show(int kind, const char* text, double amount, char enable) {
  (void)show_pole_message(kind, text, amount, enable);
}

const char* tender_pole_name(int32_t code) {
  if (code == tender_code::kCash) return "CASH";
  if (code == tender_code::kCheck) return "CHECK";
  // Card codes run downwards: kFirstCard and the four codes below it share one name. An unlisted
  // code gives an empty text.
  if (code <= tender_code::kFirstCard && code >= tender_code::kFirstCard - 4) return "CR. CARD";
  if (code == tender_code::kMiscellaneous) return "MISC.";
  if (code == tender_code::kOnDeposit) return "ON DEPOSIT";
  return "";
}

}  // namespace

// The clearing does not depend on switch 165; only the idle text does.
void show_pole_idle() {
  (void)clear_pole_display(0);
  show(pole_kind::kLine4, label(kIdleLabel), 0, switch_of(165));
}

void show_pole_customer(const char* number) {
  // Holds "CUST", up to 11 characters of the number and the terminator.
  char text[16];
  format_string(text, sizeof text, "CUST%s", number);
  show(pole_kind::kLine1, text, 0, switch_of(154));
}

void show_pole_amount_due(double due) {
  // Read once, so label, amount and lamps follow the same setting.
  char enable = switch_of(161);
  show(pole_kind::kLine1, label(kTotalLabel), 0, enable);
  // Negative amounts also become 0: 0.004 and -5.00 show 0, while 0.01 is kept.
  show(pole_kind::kAmount, kAmountText, due < 0.01 ? 0 : due, enable);
  show(pole_kind::kLamps, "0100", 0, enable);
}

void show_pole_tender(int32_t code) { show(pole_kind::kLine1, tender_pole_name(code), 0, 'Y'); }

void show_pole_tender_amount(double amount) {
  show(pole_kind::kAmount, kAmountText, amount, 'Y');
  show(pole_kind::kLamps, "0010", 0, switch_of(163));
}

// Unlike the amount due, the change is passed on as given, with no lower limit.
void show_pole_change(double change) {
  char enable = switch_of(164);
  show(pole_kind::kLine1, label(kChangeLabel), 0, enable);
  show(pole_kind::kAmount, kAmountText, change, enable);
  show(pole_kind::kLamps, "0001", 0, enable);
}

void show_pole_on_account(double rest) {
  show(pole_kind::kLine1, "On Acct.", 0, 'Y');
  show(pole_kind::kAmount, kAmountText, rest, 'Y');
}

}  // namespace pos

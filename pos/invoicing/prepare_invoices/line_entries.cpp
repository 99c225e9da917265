/*
 * Turns typed line fields into values and checks or computes the percentages that go with them.
 * The two readers return an entry that starts as invalid and changes its kind only when the input
 * fits, so a caller must look at the kind before the value. No function here keeps state between
 * calls.
 */
#include "pos/invoicing/prepare_invoices/line_entries.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "lib/text/numbers.h"
#include "pos/invoicing/rounding.h"

namespace pos {

namespace {

// The text between leading and trailing blanks.
void trim_into(const char* text, char* out, std::size_t capacity) {
  while (*text == ' ') ++text;
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  // Longer text is cut to capacity - 1 characters, which leaves room for the terminating zero.
  if (n >= capacity) n = capacity - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

bool is_number_text(const char* text) {
  const char* p = text;
  if (*p == '-' || *p == '+') ++p;
  bool digits = false;
  bool point = false;
  for (; *p != '\0'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      digits = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed, so "-" and "." fail while "5." and ".5" pass.
  return digits;
}

}  // namespace

PriceEntry read_price_entry(const char* text) {
  char trimmed[32];
  trim_into(text, trimmed, sizeof trimmed);
  PriceEntry entry;
  if (trimmed[0] == 'D' || trimmed[0] == 'd') {
    const char* rest = trimmed + 1;
    if ((rest[0] == 'V' || rest[0] == 'v') && rest[1] == '\0') {
      entry.kind = PriceEntryKind::kPriceBreaks;
      return entry;
    }
    // With at most three digits atoi cannot overflow; "D0005" is invalid although its value would
    // be in range.
    if (rest[0] == '\0' || std::strlen(rest) > 3) return entry;
    for (const char* p = rest; *p != '\0'; ++p) {
      if (!std::isdigit(static_cast<unsigned char>(*p))) return entry;
    }
    const int level = std::atoi(rest);
    if (level > 255) return entry;
    entry.kind = PriceEntryKind::kLevel;
    entry.level = level;
    return entry;
  }
  if (!is_number_text(trimmed)) return entry;
  entry.kind = PriceEntryKind::kNumber;
  // strtod alone would also take an exponent, hex digits or "inf"; is_number_text has already
  // ruled these out.
  entry.price = std::strtod(trimmed, nullptr);
  return entry;
}

TaxFlagEntry read_tax_flag(char letter) {
  TaxFlagEntry entry;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (c != '\0' && std::strchr("YNIP", c) != nullptr) {
    entry.kind = TaxFlagKind::kFlag;
    entry.flag = c;
  } else if (c >= '1' && c <= '9') {
    entry.kind = TaxFlagKind::kJump;
    entry.jump = static_cast<int16_t>(c - '0');
  }
  return entry;
}

// A NaN fails both comparisons and so counts as invalid.
bool is_invoice_discount_percent_valid(double percent) { return percent >= 0.0 && percent <= 100.0; }

bool work_back_discount_percent(double extension, double gross, double* percent) {
  const double worked = discount_percent_of(extension, gross);
  // Returns before *percent is written, so the caller's value survives a refusal. A percentage
  // equal to the limit is still accepted.
  if (worked < kLowestDiscountPercent) return false;
  *percent = worked;
  return true;
}

double pole_discount_amount(double price, double quantity, double percent) {
  double rate = percent * 0.01;
  // Rounding the rate first changes the result: 12.5 percent gives 0.125, then 0.13, so a price of
  // 10.00 shows 1.30 and not 1.25.
  round_decimal(&rate, 2, 'N');
  double amount = price * quantity * rate;
  round_decimal(&amount, 2, 'N');
  return amount;
}

}  // namespace pos

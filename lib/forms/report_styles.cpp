#include "lib/forms/report_styles.h"

#include <cstring>

#include "lib/text/format.h"
#include "lib/text/numbers.h"

void format_report_amount(double amount, int16_t row, int16_t width, uint8_t decimals, char rounding, char* out,
                          std::size_t capacity) {
  if (row < -6) {
    amount = -amount;
    row = static_cast<int16_t>(row + 4);
  }
  // Bit 7 of the decimals (no sign column) does not apply: the sign column
  // is what the styles place.
  format_double_field(amount, out, capacity, static_cast<int16_t>(width > 0 ? width - 1 : 0),
                      static_cast<int16_t>(decimals & 0x7F), rounding);
  std::size_t n = std::strlen(out);
  if (n == 0 || out[n - 1] != '-') return;
  out[n - 1] = 0;
  if (row == -5) {
    char inner[256];
    format_string(inner, "%s", out + 1);
    format_string(out, capacity, "(%s)", inner);
  } else if (row == -4) {
    format_string(out + n - 1, capacity - (n - 1), "%s", "CR");
  } else if (row != -6) {
    out[n - 1] = '-';
  }
}

/*
 * Picks the dated price whose window holds a day, walks price breaks to a unit price and converts
 * amounts between units, all on plain values without reading a record.
 */
#include "pos/invoicing/prepare_invoices/item_prices.h"

#include "lib/text/numbers.h"

namespace pos {

bool is_dated_price_current(const DatedPriceWindow& window, int32_t day) {
  return window.from <= day && window.to >= day;
}

int find_dated_price(std::span<const DatedPriceWindow> chain, int32_t day) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (is_dated_price_current(chain[i], day)) return static_cast<int>(i);
  }
  return -1;
}

double price_by_level(double list_price, std::span<const PriceBreak> chain, int level,
                      double quantity) {
  double price = list_price;
  for (const PriceBreak& price_break : chain) {
    if (price_break.level > level) break;
    if (level == kQuantityBreakLevel) {
      // The first minimum above the quantity ends the walk, so quantity breaks must stand in
      // rising order: with minimums 10 and 50, quantity 49 takes the price at 10 and stops at 50.
      if (price_break.minimum_quantity > quantity) break;
      if (price_break.minimum_quantity != 0.0) price = price_break.price;
    } else if (price_break.level == level) {
      price = price_break.price;
    }
  }
  return price;
}

double convert_unit(double amount, const SellingUnit& unit, int direction, int16_t places) {
  double factor = unit.factor;
  round_decimal(&factor, 4, 'N');
  double result = amount;
  // The test uses the rounded factor, so a factor that rounds to 0 leaves the amount unconverted.
  if (factor != 0.0) result = direction + unit.mode == 1 ? amount / factor : amount * factor;
  if (places >= 0) round_decimal(&result, places, 'N');
  return result;
}

}  // namespace pos

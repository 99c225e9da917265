// Unit prices from the item: dated-price windows, price breaks by level and
// by quantity, and unit conversion.
#include "pos/invoicing/prepare_invoices/item_prices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pos::DatedPriceWindow;
using pos::PriceBreak;
using pos::SellingUnit;

TEST(FindDatedPrice, WindowBoundsInclusive) {
  const std::vector<DatedPriceWindow> chain = {{100, 199}, {200, 299}, {250, 400}};
  struct Case {
    int32_t day;
    int found;
  };
  const Case cases[] = {{99, -1}, {100, 0}, {199, 0}, {200, 1}, {299, 1}, {300, 2},
                        {400, 2}, {401, -1}};
  for (const Case& c : cases) EXPECT_EQ(pos::find_dated_price(chain, c.day), c.found) << c.day;
  EXPECT_EQ(pos::find_dated_price({}, 150), -1);
  EXPECT_TRUE(pos::is_dated_price_current({150, 150}, 150));
  EXPECT_FALSE(pos::is_dated_price_current({151, 150}, 150));
}

TEST(PriceByLevel, BreakChainsLevelsAndQuantities) {
  // levels 1 and 2, then quantity breaks at 10 and 50 (as the demo's nails)
  const std::vector<PriceBreak> chain = {
      {1, 4.50, 0}, {2, 4.25, 0}, {255, 4.00, 10}, {255, 3.50, 50}};
  struct Case {
    int level;
    double quantity;
    double price;
  };
  const Case cases[] = {
      {0, 1, 4.99},     // no level: the list price
      {1, 1, 4.50},     {2, 100, 4.25},  // a level's price, whatever the quantity
      {3, 1, 4.99},     // a level without a break
      {255, 1, 4.99},   // below the first minimum
      {255, 10, 4.00},  // a minimum equal to the quantity applies
      {255, 49, 4.00},  {255, 50, 3.50}, {255, 500, 3.50},
      {255, -20, 4.99},  // a return: no quantity break
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(pos::price_by_level(4.99, chain, c.level, c.quantity), c.price)
        << c.level << " " << c.quantity;
  }
}

TEST(PriceByLevel, HigherLevelEndsTheWalk) {
  // a level-3 break before a level-1 break is never reached at level 1
  const std::vector<PriceBreak> chain = {{3, 1.00, 0}, {1, 2.00, 0}};
  EXPECT_DOUBLE_EQ(pos::price_by_level(5.00, chain, 1, 1), 5.00);
  EXPECT_DOUBLE_EQ(pos::price_by_level(5.00, chain, 3, 1), 1.00);
  EXPECT_DOUBLE_EQ(pos::price_by_level(5.00, {}, 255, 10), 5.00);
}

TEST(ConvertUnit, FactorModeDirection) {
  struct Case {
    double amount;
    SellingUnit unit;
    int direction;
    int16_t places;
    double result;
  };
  const Case cases[] = {
      {10.00, {0.0, 0}, pos::kToSellingUnit, 2, 10.00},     // no factor
      {10.00, {12.0, 0}, pos::kToSellingUnit, 2, 120.00},   // mode 0: multiplied
      {120.00, {12.0, 0}, pos::kToStockUnit, 2, 10.00},     // and back
      {10.00, {12.0, 1}, pos::kToSellingUnit, 2, 0.83},     // mode 1: divided
      {10.00, {12.0, 1}, pos::kToSellingUnit, -1, 10.0 / 12.0},  // unrounded
      {10.00, {12.0, 1}, pos::kToStockUnit, 2, 120.00},
      {3.00, {0.33333, 0}, pos::kToSellingUnit, 4, 0.9999}, // factor rounded to 4 places
      {-24.00, {12.0, 1}, pos::kToSellingUnit, 2, -2.00},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(pos::convert_unit(c.amount, c.unit, c.direction, c.places), c.result)
        << c.amount << " " << c.unit.factor << " " << c.unit.mode << " " << c.direction;
  }
}

}  // namespace

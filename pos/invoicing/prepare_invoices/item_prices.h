// Prepare Invoices (QVPS04): how a line's unit price comes from the item:
// the dated price that applies on the working date, the item's price
// breaks by level or by quantity, and the conversion between the item's
// stock unit and the unit it is sold in. Plain values in and out; the
// line steps read the records and pass their fields.
#pragma once

#include <cstdint>
#include <span>

namespace pos {

// The validity window of one DatedPrice (fields 64 from, 65 to, day numbers).
struct DatedPriceWindow {
  int32_t from = 0;
  int32_t to = 0;
};

// Whether a dated price applies on the day: its from-date is not after the
// day and its to-date not before it (both bounds inclusive).
bool is_dated_price_current(const DatedPriceWindow& window, int32_t day);

// The position in the item's chain of dated prices (item 9, then DatedPrice
// 66) of the first that applies on the day; -1 when none does.
int find_dated_price(std::span<const DatedPriceWindow> chain, int32_t day);

// One price break of an item's chain (item 24, ItemSubRecord 34 next):
// level 96 (255 a quantity break), price 93, minimum quantity 94.
struct PriceBreak {
  int level = 0;
  double price = 0.0;
  double minimum_quantity = 0.0;
};

// A level code of 255 prices by quantity.
constexpr int kQuantityBreakLevel = 255;

// The unit price of quantity at the level code (DatedPrice 52 + the
// header's price level; 0 without a level), walking the chain in order
// from the list price: a break of a higher level ends the walk; at level
// 255 every break whose minimum is not 0 and not above the quantity gives
// its price, and a minimum above the quantity ends the walk; at another
// level the breaks of that level give their price. The list price and the
// quantity are in the selling unit.
double price_by_level(double list_price, std::span<const PriceBreak> chain, int level,
                      double quantity);

// The item's unit (UnitOfMeasure 72 factor, 208 mode).
struct SellingUnit {
  double factor = 0.0;
  int mode = 0;
};

// Directions of convert_unit: stock to selling unit and back.
constexpr int kToSellingUnit = 0;
constexpr int kToStockUnit = 1;

// amount in the other unit: with a factor (rounded to 4 places) not 0 the
// amount is divided by it when direction + mode is 1, else multiplied;
// places not below 0 rounds the result to them.
double convert_unit(double amount, const SellingUnit& unit, int direction, int16_t places);

}  // namespace pos

/*
 * Changes discount percentages on the lines of an invoice while keeping the header's totals in
 * step. A line's effects are posted with -1 before its percentage changes and with +1 afterwards,
 * so the header loses exactly what it had been given. For a group, apply_one_group takes out the
 * group line, walk_group sets the members and sums them, and settle_spread_group evens out the
 * rounding and puts the group line back. These steps share one lines buffer, so values needed
 * later are copied out before another line is read.
 */
#include "pos/invoicing/discount_groups.h"

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/line_amounts.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "pos/invoicing/sales_tax.h"

namespace {

constexpr int16_t kAmountPlaces = 2;

int16_t read_line(const SaleFiles& files, int32_t line) {
  int32_t n = line;
  return access_record(kDataRecord, &n, files.lines, kReadWaiting);
}

int16_t write_line(const SaleFiles& files, int32_t line) {
  int32_t n = line;
  return access_record(kDataRecord, &n, files.lines, kWriteRecord);
}

int16_t write_header(const SaleFiles& files) {
  int32_t n = files.header;
  return access_record(kDataRecord, &n, files.invoices, kWriteRecord);
}

int16_t put_double(int16_t field, double value, int16_t slot) { return put_field_value(kDataRecord, field, &value, slot); }

// The layout of the item chain for unlinking a member; lock_neighbours keeps its default here.
ChainDescriptor line_chain(const SaleFiles& files) {
  ChainDescriptor c;
  c.slot = files.lines;
  c.next_field = line_field::kNext;
  c.previous_field = line_field::kPrevious;
  return c;
}

ChainOwner header_owner(const SaleFiles& files) {
  return ChainOwner{files.invoices, files.header, invoice_header_field::kFirstLine, invoice_header_field::kLastLine};
}

// The group line of the buffer takes the group's sums.
int16_t store_group_sums(const SaleFiles& files, const GroupTotals& t, double extension) {
  // This fills the buffer and writes nothing: walk_group writes the line afterwards,
  // settle_spread_group posts it.
  int16_t status = put_double(line_field::kUnitPrice, t.units, files.lines);
  if (status == kOk) status = put_double(line_field::kListPrice, t.units, files.lines);
  if (status == kOk) status = put_double(line_field::kExtension, extension, files.lines);
  // On a group line the unit cost field carries the members' gross amount, not a cost.
  if (status == kOk) status = put_double(line_field::kUnitCost, t.gross, files.lines);
  return status;
}

// The walk over one group's lines: members are set to the percentage
// (modes 0 and 1) or taken out and deleted (mode 2); the group line ends it.
struct GroupWalk {
  GroupTotals totals;
  int32_t last_member = 0;
  int32_t group_line = 0;
};

int16_t walk_group(const SaleFiles& files, int mode, int group, double percent, GroupWalk* walk) {
  const int16_t price_places = places_of_class(decimal_class::kPrices);
  int32_t first = number_of<int32_t>(invoice_header_field::kFirstLine, files.invoices);
  // The loop does not advance by itself: each path that goes on has to set w.record to the next
  // line.
  for (ChainWalk w = begin_chain_walk(first, line_field::kNext, files.lines); read_chain_step(&w);) {
    const int32_t line = w.record;
    // Taken before the line is posted or unlinked, because the buffer cannot be relied on for the
    // link after that.
    const int32_t next = number_of<int32_t>(line_field::kNext, files.lines);
    if (number_of<uint8_t>(line_field::kDiscountGroup, files.lines) != group) {
      w.record = next;
      continue;
    }
    // The group line stands after its members, so the sums are complete here and the rest of the
    // chain need not be read.
    if (is_group_line(files)) {
      walk->group_line = line;
      // A new group's sums go back to the caller, and a group line already there is left as it is.
      if (mode == group_mode::kTotal) return kOk;
      int16_t status = store_group_sums(files, walk->totals, walk->totals.extensions);
      return status == kOk ? write_line(files, line) : status;
    }
    int16_t status = kOk;
    LineAmounts a;
    if (mode == group_mode::kDissolve) {
      // The effects come out while the line is still in the buffer and in the chain; unlinking
      // first would leave nothing to post from.
      status = post_line_effects(files, -1, line);
      ChainDescriptor c = line_chain(files);
      c.record = line;
      if (status == kOk) status = unlink_chain_record(&c, header_owner(files));
      if (status != kOk) return status;
      w.record = next;
      continue;
    }
    // Percentages are compared to 4 decimals, 33.33 as 333300. A member that already has the
    // percentage is not posted again, but its amounts are still needed for the sums.
    if (cents(number_of<double>(line_field::kDiscountPercent, files.lines) * 100) != cents(percent * 100)) {
      status = post_line_effects(files, -1, line);
      if (status == kOk) status = put_double(line_field::kDiscountPercent, percent, files.lines);
      if (status == kOk) status = post_line_effects(files, +1, line, &a);
    } else {
      status = compute_line_amounts(files, +1, &a);
    }
    if (status != kOk) return status;
    GroupTotals& t = walk->totals;
    // Rounding after each addition keeps the sums exact to the cent, however many members there
    // are.
    t.extensions = rounded(t.extensions + a.extension, kAmountPlaces);
    t.gross = rounded(t.gross + a.gross, kAmountPlaces);
    t.units = rounded(t.units + rounded(a.quantity * a.price, price_places), price_places);
    walk->last_member = line;
    w.record = next;
  }
  return kOk;
}

// Mode 0, after the walk: the last member absorbs the difference between
// the members' extensions and the group's net, and the group line goes back
// into the totals with that net.
int16_t settle_spread_group(const SaleFiles& files, const GroupWalk& walk, double percent) {
  const GroupTotals& t = walk.totals;
  // The discount is rounded once on the group's gross, while the members round theirs singly, so
  // the two can differ by cents. Three members of 10.00 at 33.33 % come to 6.67 each, 20.01
  // together, but the net is 30.00 - 10.00 = 20.00.
  const double net = t.gross - rounded(t.gross * percent * 0.01, kAmountPlaces);
  int16_t status = kOk;
  if (walk.last_member != 0 && cents(net) != cents(t.extensions)) {
    LineAmounts a;
    // The walk ended on another line, so the last member has to be read again before it is posted.
    status = read_line(files, walk.last_member);
    if (status == kOk) status = post_line_effects(files, -1, walk.last_member);
    if (status == kOk) status = compute_line_amounts(files, +1, &a);
    // In the example above the last member goes from 6.67 to 6.66, which is stored as a percentage
    // of 33.4.
    const double extension = a.extension - (t.extensions - net);
    if (status == kOk)
      status = put_double(line_field::kDiscountPercent, discount_percent_of(extension, a.gross), files.lines);
    if (status == kOk) status = post_line_effects(files, +1, walk.last_member);
  }
  // A walk that met no group line has nothing to put back into the totals.
  if (status != kOk || walk.group_line == 0) return status;
  status = read_line(files, walk.group_line);
  if (status == kOk) status = store_group_sums(files, t, net);
  // Completes the -1 posted by apply_one_group before the walk.
  if (status == kOk) status = post_line_effects(files, +1, walk.group_line);
  return status;
}

int16_t apply_one_group(const SaleFiles& files, int mode, int group, GroupTotals* totals) {
  const int16_t header_field = invoice_header_field::group_line(group);
  const int32_t group_line = number_of<int32_t>(header_field, files.invoices);
  double percent = 0;
  int16_t status = kOk;
  if (mode == group_mode::kSpread) {
    // A group number without a group line is not in use, which lets a call over groups 1-9 pass
    // over it.
    if (group_line == 0) return kOk;
    status = read_line(files, group_line);
    // The percentage is copied now, since the walk reuses the lines buffer.
    percent = number_of<double>(line_field::kDiscountPercent, files.lines);
    if (status == kOk) status = post_line_effects(files, -1, group_line);
    if (status != kOk) return status;
  }
  GroupWalk walk;
  status = walk_group(files, mode, group, percent, &walk);
  if (status != kOk) return status;
  if (totals != nullptr) *totals = walk.totals;
  if (mode == group_mode::kSpread) return settle_spread_group(files, walk, percent);
  if (mode == group_mode::kDissolve) {
    // The header's link is cleared after the members are gone, so a failed walk leaves the group
    // still marked as in use.
    const int32_t zero = 0;
    status = put_field_value(kDataRecord, header_field, &zero, files.invoices);
    return status == kOk ? write_header(files) : status;
  }
  return kOk;
}

}  // namespace

int16_t apply_group_discount(const SaleFiles& files, int mode, GroupTotals* totals) {
  // Read once before the loop, because walking a group replaces the line in the buffer.
  const int group = number_of<uint8_t>(line_field::kDiscountGroup, files.lines);
  const int from = group == 0 ? 1 : group, to = group == 0 ? kDiscountGroups : group;
  for (int g = from; g <= to; ++g) {
    int16_t status = apply_one_group(files, mode, g, totals);
    if (status != kOk) return status;
  }
  return kOk;
}

int16_t apply_invoice_discount(const SaleFiles& files, double percent, char discount_mode) {
  // A percentage that is 0 to 4 decimals changes nothing, and no record is read or written.
  if (cents(percent * 100) == 0) return kOk;
  const int16_t h = files.invoices;
  if (discount_mode == 'I') {
    double base = number_of<double>(invoice_header_field::kTaxableBase, h);
    // The base is lowered first because the tax is worked out from it, and the total comes last
    // because it needs both tax and discount.
    int16_t status = put_double(invoice_header_field::kTaxableBase,
                                rounded(base - base * percent * 0.01, kAmountPlaces), h);
    if (status == kOk) status = compute_sales_tax(files, tax_mode::kWholeInvoice, 0);
    // The net after earlier discounts: with 109.50 left, 10 % adds 10.95 to the discount.
    const double net = number_of<double>(invoice_header_field::kGross, h) - number_of<double>(invoice_header_field::kDiscount, h);
    if (status == kOk)
      status = add_rounded_to_field(invoice_header_field::kDiscount, h, rounded(net * percent * 0.01, kAmountPlaces),
                                    decimal_class::kTwoPlaces);
    if (status == kOk) status = compute_invoice_total(files);
    return status == kOk ? write_header(files) : status;
  }
  int32_t first = number_of<int32_t>(invoice_header_field::kFirstLine, h);
  for (ChainWalk w = begin_chain_walk(first, line_field::kNext, files.lines); read_chain_step(&w);) {
    const int32_t line = w.record;
    const int32_t next = number_of<int32_t>(line_field::kNext, files.lines);
    LineAmounts a;
    int16_t status = post_line_effects(files, -1, line);
    // Amounts as they stand, earlier discounts included. A line of 100.00 already at 10 % has
    // 90.00; another 10 % cuts 9.00, leaving 81.00, which is stored as 19 %.
    if (status == kOk) status = compute_line_amounts(files, +1, &a);
    const double cut = rounded(a.extension * percent * 0.01, kAmountPlaces);
    if (status == kOk)
      status = put_double(line_field::kDiscountPercent, discount_percent_of(a.extension - cut, a.gross), files.lines);
    if (status == kOk) status = post_line_effects(files, +1, line);
    // Members come before their group line and have had their own percentage raised by now; the
    // spread sets them to the group line's new one and settles the rounding.
    if (status == kOk && is_group_line(files)) status = apply_group_discount(files, group_mode::kSpread);
    if (status != kOk) return status;
    // The group's spread read other lines: the walk goes on from the next.
    w.record = next;
  }
  return kOk;
}

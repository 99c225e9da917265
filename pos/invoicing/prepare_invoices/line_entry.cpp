// Line entry of the sale types with lines: the line window of seven rows
// (forms 19-36 repeated on rows 11-17, heading form 57, totals form 36), its
// commands (line_commands.h) and, per line, the line-kind steps
// (line_kind_steps.h). Item lines look the item up by number (form 20, the
// look-up list of QVIN 01 by index 03), take its price for the header's
// level and quantity (item_pricing.h), and put the line into the sale and
// the stock through post_line_effects.
#include "pos/invoicing/prepare_invoices/line_entry.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/item_pricing.h"
#include "pos/invoicing/prepare_invoices/line_commands.h"
#include "pos/invoicing/prepare_invoices/line_entries.h"
#include "pos/invoicing/prepare_invoices/line_kind_steps.h"
#include "pos/invoicing/prepare_invoices/line_window.h"
#include "pos/invoicing/prepare_invoices/sale_steps.h"
#include "pos/invoicing/prepare_invoices/tickets.h"
#include "pos/invoicing/rounding.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace lf = line_field;

constexpr int16_t kCommandForm = 19;
constexpr int16_t kKeyForm = 20;
constexpr int16_t kDescriptionKeyForm = 21;
constexpr int16_t kPresetKeyForm = 22;
constexpr int16_t kDescriptionForm = 23;
constexpr int16_t kQuantityForm = 24;
constexpr int16_t kPriceForm = 25;
constexpr int16_t kDiscountForm = 28;
constexpr int16_t kExtensionForm = 29;
constexpr int16_t kTaxFlagForm = 35;
constexpr int16_t kTotalsForm = 36;
constexpr int16_t kRowForm = 39;
constexpr int16_t kHeadingForm = 57;
constexpr int16_t kCommandHelpForm = 58;

constexpr int16_t kLegendRow = 18;  // forms 39 and 58
constexpr int16_t kTotalsRow = 19;  // form 36

// The two operation codes go to check_authorization under "QVPS": 102 before a line is deleted,
// 107 before a unit price, discount or extension is changed.
constexpr int16_t kDeleteOperation = 102;
constexpr int16_t kPriceChangeOperation = 107;
constexpr int16_t kInvalidEntry = 62;
constexpr int16_t kPercentOutOfRange = 81;

// The variables of the line forms: what one row shows and takes.
struct LineVariables {
  char command[2] = "A";
  char key[22] = {};
  char preset[7] = {};
  // A one-time hand-over from enter_preset to enter_item, which empties it as soon as it has taken
  // the number.
  char item_of_preset[22] = {};  // a preset sold as an item: the item's number
  char description[19] = {};
  double quantity = 0;
  // The price is text because the field also takes codes, such as 'D' with a level;
  // read_price_entry sorts them out. It holds nine characters and the closing NUL.
  char price[10] = {};
  double discount = 0;
  double extension = 0;
  char tax_flag[2] = {};
  char row[2] = {};
  double tax = 0;
} vars;

// The slots are -1 until the inventory is opened. sale_files passes them on as they stand, so code
// that uses them asks inventory_in_use first or checks the slot.
struct LineEntryFiles {
  int16_t items = -1, item_numbers = -1, item_descriptions = -1, sub_records = -1, serials = -1, dated_prices = -1, units = -1;
  bool opened = false;
} inventory;

OpenFileRequest inventory_list[] = {
    {inventory_file::kItems, 0, 0, &inventory.items},
    {inventory_file::kItemNumberIndex, 0, 0, &inventory.item_numbers},
    {inventory_file::kItemDescriptionIndex, 0, 0, &inventory.item_descriptions},
    {inventory_file::kSubRecords, 0, 0, &inventory.sub_records},
    {inventory_file::kSerialNumbers, 0, 0, &inventory.serials},
    {inventory_file::kDatedPrices, 0, 0, &inventory.dated_prices},
    {inventory_file::kUnits, 0, 0, &inventory.units},
    {0, 0, 0, nullptr},
};

// rows[0] is the line before the first one shown (0 at the start of the chain), rows 1 to
// kLineWindowRows hold the record numbers on the screen, 0 for an empty row, and current is the
// row where the next command is typed.
LineWindow window;
// The type that command 'A' repeats. It lives outside the sale, so the type used last carries over
// into the next sale unless the inventory is not in use, which turns it to 'M'.
char line_type = 'I';

// Once open, the files are not opened again by later calls. A failed open leaves opened false, so
// the next entry into the window tries again, and until then the window works with memo lines.
void open_inventory() {
  if (inventory.opened || !g_invoicing.has_inventory) return;
  if (open_data_files(kInventoryModule, g_invoicing.settings.inventory_company, inventory_list) == kOk) {
    inventory.opened = true;
  }
}

bool inventory_in_use() { return inventory.opened; }

// Reads from the lines buffer, so the wanted line must have been read or filled there first.
double line_double(int16_t field) {
  double v = 0;
  get_line_field(field, &v);
  return v;
}

// Cuts the text to the target's size and drops the blanks a stored field is padded with: "AB12   "
// becomes "AB12". Blanks inside the text stay.
void copy_text(char* to, std::size_t capacity, const char* from) {
  std::snprintf(to, capacity, "%s", from);
  std::size_t n = std::strlen(to);
  while (n > 0 && to[n - 1] == ' ') to[--n] = '\0';
}

// The line in the lines buffer shown on the row.
void show_line_row(int row) {
  char text[64] = {};
  get_line_field(lf::kItemNumber, text);
  copy_text(vars.key, sizeof vars.key, text);
  // Cleared between the two reads so that nothing of a longer item number can stand behind a
  // shorter description.
  std::memset(text, 0, sizeof text);
  get_line_field(lf::kDescription, text);
  copy_text(vars.description, sizeof vars.description, text);
  vars.quantity = line_double(lf::kQuantity);
  // Written with the places of the price class, so with two places 4.5 shows as 4.50, the same
  // form in which enter_price offers it for editing.
  std::snprintf(vars.price, sizeof vars.price, "%.*f", places_of_class(decimal_class::kPrices),
                line_double(lf::kUnitPrice));
  vars.discount = line_double(lf::kDiscountPercent);
  vars.extension = line_double(lf::kExtension);
  char flag[2] = {};
  get_line_field(lf::kTaxFlag, flag);
  vars.tax_flag[0] = flag[0];
  const SaleFiles s = sale_files();
  const LineKind kind = line_kind_of(s);
  const bool memo = kind == LineKind::kMemo;
  // A preset line shows its preset code in the key column, in place of the item number copied
  // above.
  if (kind == LineKind::kPreset) {
    std::memset(text, 0, sizeof text);
    get_line_field(lf::kPresetCode, text);
    copy_text(vars.key, sizeof vars.key, text);
  }
  (void)show_form_values(kKeyForm, static_cast<int16_t>(row));
  (void)show_form_values(kDescriptionForm, static_cast<int16_t>(row));
  // A memo line has no amounts to show. Its four number fields are cleared rather than skipped,
  // since the row may still show the figures of another line.
  for (int16_t form : {kQuantityForm, kPriceForm, kDiscountForm, kExtensionForm}) {
    if (memo) {
      (void)clear_form_fields(form, static_cast<int16_t>(row));
    } else {
      (void)show_form_values(form, static_cast<int16_t>(row));
    }
  }
  (void)show_form_values(kTaxFlagForm, static_cast<int16_t>(row));
}

// Clears the screen fields of the row; window.rows keeps its record number, so a later redraw
// brings the line back.
void clear_line_row(int row) {
  for (int16_t form : {kCommandForm, kKeyForm, kDescriptionForm, kQuantityForm, kPriceForm, kDiscountForm,
                       kExtensionForm, kTaxFlagForm}) {
    (void)clear_form_fields(form, static_cast<int16_t>(row));
  }
}

// Form 39 or 58 on the legend row, the other's text cleared first.
void show_legend(int16_t form) {
  clear_screen_line(kLegendRow);
  (void)draw_screen_form(form);
}

void show_totals() {
  // The tax shown is the sum of three header amounts: 1.20, 0.30 and 0 show as 1.50. They come
  // from the header, so the totals are shown after a line's effects are posted, not before.
  vars.tax = header_amount(hf::kLineTax) + header_amount(hf::kHeaderTax) + header_amount(hf::kOwnCodeTax);
  (void)show_form_values(kTotalsForm, 0);
}

// The invoice's lines in chain order (a bounded walk).
std::vector<int32_t> invoice_lines() {
  // The walk goes through the lines slot, so the line a caller had in the buffer cannot be counted
  // on afterwards; redraw_line_window and choose_line_row read the lines they need again.
  std::vector<int32_t> lines;
  int32_t first = 0;
  get_header_field(hf::kFirstLine, &first);
  ChainWalk walk = begin_chain_walk(first, lf::kNext, g_invoicing.files.lines);
  while (read_chain_step(&walk)) {
    lines.push_back(walk.record);
    advance_chain_walk(&walk);
  }
  return lines;
}

// The window drawn again from the line before row 1.
void redraw_line_window() {
  const std::vector<int32_t> lines = invoice_lines();
  fill_line_window(&window, lines, window.rows[0]);
  for (int row = 1; row <= kLineWindowRows; ++row) {
    // access_record takes the address of the record number, so it gets a copy and the window's own
    // entry cannot be changed by the read. The same habit is kept through the rest of the code.
    int32_t n = window.rows[row];
    if (n != 0 && access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting) == kOk) {
      show_line_row(row);
    } else {
      clear_line_row(row);
    }
  }
  show_totals();
}

void clear_line_window() {
  for (int row = 1; row <= kLineWindowRows; ++row) clear_line_row(row);
}

// The window left: the command legend and the totals make room for the
// tender screen.
void leave_line_window() {
  clear_line_window();
  clear_screen_line(kLegendRow);
  clear_screen_line(kTotalsRow);
}

// With show_first the bound variable is shown before editing, for fields that already have a
// value; key fields start without it. Editing begins at position 0, and callers take a status
// other than kOk as backing out.
int16_t edit_row_form(int16_t form, int row, bool show_first) {
  if (show_first) (void)show_form_values(form, static_cast<int16_t>(row));
  int16_t position = 0;
  return edit_form(form, static_cast<int16_t>(row), &position);
}

// ---- New lines and the line-kind steps ------------------------------------

void init_new_line() {
  // Wipes the lines buffer, so it has to come before the first put_line_field of a new line.
  // Nothing reaches the file here; the record is written when add_line_to_sale appends it.
  const int16_t slot = g_invoicing.files.lines;
  (void)clear_record_fields(kDataRecord, slot);
  put_line_field(lf::kHeader, &g_invoicing.sale.header);
  char exemption[16] = {};
  get_header_field(hf::kTaxExemption, exemption);
  bool exempt = false;
  // One character that is neither blank nor NUL makes the sale exempt: "  12" gives the line tax
  // flag N, a field of blanks gives Y.
  for (char c : exemption) exempt = exempt || (c != ' ' && c != '\0');
  put_line_field(lf::kTaxFlag, exempt ? "N" : "Y");
  int16_t clerk = 0;
  get_header_field(hf::kClerk, &clerk);
  put_line_field(lf::kClerk, &clerk);
  int16_t location = 0;
  get_header_field(hf::kLocation, &location);
  put_line_field(lf::kLocation, &location);
}

// Travels as the untyped context through run_line_kind_row and comes back to run_line_step, which
// hands it to the steps.
struct LineStepContext {
  int row = 1;       // the window row the line is shown on
  // True when the buffer holds a stored line under change; enter_memo then edits its text instead
  // of starting a new line.
  bool changing = false;
};

// Length without trailing blanks: "AB  " gives 2 and a field of blanks gives 0, which callers take
// as nothing typed. Leading blanks count.
int16_t typed_length(const char* text) {
  auto n = static_cast<int16_t>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// The item of the typed key (exact over the typed length) in the index:
// numbers are typed in upper case, descriptions as they are stored; 0 none.
int32_t find_item(const char* typed, int16_t index, bool upper) {
  uint8_t key[64] = {};
  int16_t length = typed_length(typed);
  if (length == 0) return 0;
  for (int16_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(typed[i]);
    key[i] = static_cast<uint8_t>(upper ? std::toupper(c) : c);
  }
  // The search gets the key buffer itself and may leave another key in it, so the typed key is
  // kept aside and compared afterwards. Only the typed length is compared: "AB1" accepts an entry
  // "AB12" the search lands on, but not "AB2".
  uint8_t wanted[64] = {};
  std::memcpy(wanted, key, static_cast<std::size_t>(length));
  int32_t found = search_index(key, length, 0, index);
  if (found <= 0 || std::memcmp(key, wanted, static_cast<std::size_t>(length)) != 0) return 0;
  return found;
}

double round_to(double value, int decimal_class) {
  round_decimal(&value, places_of_class(decimal_class), 'N');
  return value;
}

// The item's price for the line's quantity at the header's level.
ItemPrice item_price_for(double quantity) {
  // Works from the item in the items buffer and the price level in the header buffer. The callers
  // read the item just before; with another item in the buffer the price would be that item's.
  ItemPriceFiles files;
  files.items = inventory.items;
  files.sub_records = inventory.sub_records;
  files.dated_prices = inventory.dated_prices;
  files.units = inventory.units;
  int16_t level = 0;
  get_header_field(hf::kPriceLevel, &level);
  return price_item(files, level, quantity, g_invoicing.working_date, places_of_class(decimal_class::kPrices));
}

// The unit price of the line's item at a level code (a price typed as 'D'
// and the level).
double price_by_level_code(int level_code, double quantity) {
  int32_t item = 0;
  get_line_field(lf::kItemRecord, &item);
  int32_t n = item;
  // Reads the item into the buffer that item_price_for and the price breaks work from. If it
  // cannot be read, the line keeps the price it has.
  if (access_record(kDataRecord, &n, inventory.items, kReadWaiting) != kOk) return line_double(lf::kUnitPrice);
  const ItemPrice p = item_price_for(quantity);
  int32_t first = 0;
  get_record_field(inventory.items, item_field::kFirstPriceBreak, &first);
  // The price breaks are looked up with the quantity converted to the stock unit, whereas the
  // line's quantity is in the unit item_price_for reported.
  return price_by_level(p.list_price, read_price_breaks(inventory.sub_records, first), level_code,
                        convert_unit(quantity, p.unit, kToStockUnit, -1));
}

int16_t compute_and_show(int row) {
  // The amounts are worked out before the row is drawn, since show_line_row takes the extension
  // from the line buffer. The status goes back so that a step can return it as its own result.
  LineAmounts amounts;
  int16_t status = compute_line_amounts(sale_files(), 1, &amounts);
  show_line_row(row);
  return status;
}

// The item key, the item found and the line filled from it.
int16_t enter_item(LineStepContext* c) {
  // 'G': the item found by the beginning of its description (form 21).
  const bool by_description = line_type == 'G' && inventory.item_descriptions >= 0;
  // Runs until an item is found and read or the clerk backs out; an empty or unknown key gives a
  // message and the key is asked again.
  for (;;) {
    std::memset(vars.key, 0, sizeof vars.key);
    int16_t status = kOk;
    if (vars.item_of_preset[0] != '\0') {
      // A preset sold as an item: its item is looked up without a key typed.
      copy_text(vars.key, sizeof vars.key, vars.item_of_preset);
      // Emptied before the search: if the item is not in the index, the next turn asks for a key
      // instead of repeating the same failed look-up without end.
      vars.item_of_preset[0] = '\0';
    } else if (by_description) {
      status = edit_row_form(kDescriptionKeyForm, c->row, false);
      (void)clear_form_fields(kDescriptionKeyForm, static_cast<int16_t>(c->row));
    } else {
      status = edit_row_form(kKeyForm, c->row, false);
    }
    // Backing out needs only the screen cleared, because the line buffer is not touched until an
    // item has been found.
    if (status != kOk) {
      for (int16_t form : {kCommandForm, kKeyForm, kDescriptionForm, kQuantityForm, kPriceForm}) {
        (void)clear_form_fields(form, static_cast<int16_t>(c->row));
      }
      return kLineStepBack;
    }
    if (typed_length(vars.key) == 0) {
      show_invalid_entry();
      continue;
    }
    const int16_t index = by_description ? inventory.item_descriptions : inventory.item_numbers;
    int32_t item = find_item(vars.key, index, !by_description);
    if (item == 0) {
      show_status_message(kKeyNotInIndex, data_file_name(index));
      continue;
    }
    int32_t n = item;
    if (access_record(kDataRecord, &n, inventory.items, kReadWaiting) != kOk) continue;
    init_new_line();
    // The line starts with quantity 1 so that it has a price and an extension to show before the
    // quantity is typed; enter_quantity replaces it.
    double one = 1;
    put_line_field(lf::kQuantity, &one);
    put_line_field(lf::kItemRecord, &item);
    char text[64] = {};
    get_record_field(inventory.items, item_field::kNumber, text);
    put_line_field(lf::kItemNumber, text);
    std::memset(text, 0, sizeof text);
    get_record_field(inventory.items, item_field::kDescription, text);
    put_line_field(lf::kDescription, text);
    char taxable[2] = {};
    get_record_field(inventory.items, item_field::kTaxable, taxable);
    char flag[2] = {};
    get_line_field(lf::kTaxFlag, flag);
    // The item can turn Y into N but not N into Y: a taxable item in an exempt sale stays N, and
    // an untaxed item in an ordinary sale becomes N.
    if (flag[0] == 'Y' && taxable[0] == 'N') put_line_field(lf::kTaxFlag, "N");
    // From here text holds the kit flag, which the cost further down depends on, so it must not be
    // reused in between.
    get_record_field(inventory.items, item_field::kKit, text);
    put_line_field(lf::kKit, text);
    // Priced for 1, the quantity just stored. The list price is kept beside the unit price, which
    // later steps may change.
    const ItemPrice price = item_price_for(1);
    put_line_field(lf::kListPrice, &price.list_price);
    put_line_field(lf::kUnitPrice, &price.unit_price);
    // The dated price's fields are taken from its buffer, relying on price_item having left that
    // record there. A department of 0 means none and leaves the line's alone, while the tax code
    // is copied whatever its value.
    if (price.dated_price != 0) {
      int16_t department = 0;
      get_record_field(inventory.dated_prices, dated_price_field::kDepartment, &department);
      if (department != 0) put_line_field(lf::kDepartment, &department);
      uint8_t tax_code = 0;
      get_record_field(inventory.dated_prices, dated_price_field::kTaxCode, &tax_code);
      put_line_field(lf::kTaxCode, &tax_code);
    }
    double cost = 0;
    get_record_field(inventory.items, item_field::kCost, &cost);
    // The item's cost is brought to the selling unit and rounded like a price, so that unit cost
    // and unit price on the line refer to the same unit.
    cost = convert_unit(cost, price.unit, kToSellingUnit, places_of_class(decimal_class::kPrices));
    if (text[0] == 'Y') cost = 0;  // a kit's cost is its components'
    put_line_field(lf::kUnitCost, &cost);
    return compute_and_show(c->row);
  }
}

// The preset of the typed code (exact over its 6 characters); 0 none.
int32_t find_preset(const char* typed) {
  uint8_t key[16] = {};
  int16_t length = typed_length(typed);
  if (length == 0) return 0;
  for (int16_t i = 0; i < length; ++i) key[i] = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(typed[i])));
  // The index is searched with a fixed key of six characters, padded with blanks: "ab1" becomes
  // "AB1   ". As all six are compared, "AB1" does not find a preset "AB12", unlike the look-up in
  // find_item. The typed code must not exceed six characters, which vars.preset ensures.
  for (int16_t i = length; i < 6; ++i) key[i] = ' ';
  uint8_t wanted[16] = {};
  std::memcpy(wanted, key, 6);
  int32_t found = search_index(key, 6, 0, g_invoicing.files.preset_index);
  if (found <= 0 || std::memcmp(key, wanted, 6) != 0) return 0;
  return found;
}

// Reads and writes under the same field number, so it suits only fields that have the same number
// and type in the preset and the line. Values must fit in 64 bytes.
void copy_preset_field(int16_t field) {
  uint8_t value[64] = {};
  get_record_field(g_invoicing.files.presets, field, value);
  put_line_field(field, value);
}

// The preset key, the preset found and the line filled from it; a preset
// sold as an item continues on the item row with the item it names.
int16_t enter_preset(LineStepContext* c, LineStepRun* run) {
  const int16_t presets = g_invoicing.files.presets;
  for (;;) {
    std::memset(vars.preset, 0, sizeof vars.preset);
    if (edit_row_form(kPresetKeyForm, c->row, false) != kOk) {
      for (int16_t form : {kCommandForm, kKeyForm, kPresetKeyForm, kDescriptionForm}) {
        (void)clear_form_fields(form, static_cast<int16_t>(c->row));
      }
      return kLineStepBack;
    }
    if (typed_length(vars.preset) == 0) {
      show_invalid_entry();
      continue;
    }
    int32_t preset = find_preset(vars.preset);
    int32_t n = preset;
    // The test for 0 comes first, so no read is tried without a record number; a preset that is
    // found but cannot be read gets the same message.
    if (preset == 0 || access_record(kDataRecord, &n, presets, kReadWaiting) != kOk) {
      show_status_message(kKeyNotInIndex, data_file_name(g_invoicing.files.preset_index));
      continue;
    }
    (void)clear_form_fields(kPresetKeyForm, static_cast<int16_t>(c->row));
    char sell_as_item[2] = {};
    get_record_field(presets, preset_field::kSellAsItem, sell_as_item);
    // Without the inventory files the preset is sold as itself, at its own price, even when it is
    // marked to sell as an item.
    if (sell_as_item[0] == 'Y' && inventory_in_use()) {
      char text[64] = {};
      // In a preset sold as an item the description field carries the item number. It goes to
      // enter_item through vars.item_of_preset, and the changed run->row makes the remaining steps
      // those of an item.
      get_record_field(presets, preset_field::kDescription, text);
      copy_text(vars.item_of_preset, sizeof vars.item_of_preset, text);
      run->row = line_kind_row::kItem;
      return 13;  // slot 0 of the item row
    }
    init_new_line();
    double one = 1;
    put_line_field(lf::kQuantity, &one);
    // Here the field holds the preset's record number, while on an item line it holds the item's.
    // Check the line kind before using it to read a file.
    put_line_field(lf::kItemRecord, &preset);
    put_line_field(lf::kOrderTicket, " ");
    for (int16_t field : {preset_field::kCode, preset_field::kDescription, preset_field::kPrice, preset_field::kCost,
                          preset_field::kTaxable, preset_field::kCommission, preset_field::kTaxCode}) {
      copy_preset_field(field);
    }
    // The preset's price becomes the list price as well as the price copied above, so a later
    // price change leaves the starting price on the line.
    double price = 0;
    get_record_field(presets, preset_field::kPrice, &price);
    put_line_field(lf::kListPrice, &price);
    int16_t department = 0;
    get_record_field(presets, preset_field::kDepartment, &department);
    if (department != 0) put_line_field(lf::kDepartment, &department);
    char exemption[16] = {};
    get_header_field(hf::kTaxExemption, exemption);
    // The exemption is tested again after the copying, because the preset's own taxable field
    // would otherwise decide over the flag set by init_new_line.
    if (typed_length(exemption) > 0) put_line_field(lf::kTaxFlag, "N");
    return compute_and_show(c->row);
  }
}

int16_t enter_memo(LineStepContext* c) {
  // A changed memo line starts from its stored text and keeps its other fields. A new one starts
  // from a cleared record with tax flag N, as it has no amount to tax.
  if (c->changing) {
    char text[64] = {};
    get_line_field(lf::kItemNumber, text);
    copy_text(vars.key, sizeof vars.key, text);
  } else {
    std::memset(vars.key, 0, sizeof vars.key);
    init_new_line();
    put_line_field(lf::kTaxFlag, "N");
  }
  if (edit_row_form(kKeyForm, c->row, c->changing) != kOk) return kLineStepBack;
  put_line_field(lf::kItemNumber, vars.key);
  show_line_row(c->row);
  return kLineStepNext;
}

// The line in the buffer sells an inventory item.
bool is_item_line() { return inventory_in_use() && line_kind_of(sale_files()) == LineKind::kItem; }

int16_t enter_quantity(LineStepContext* c) {
  vars.quantity = line_double(lf::kQuantity);
  if (edit_row_form(kQuantityForm, c->row, true) != kOk) return kLineStepBack;
  // Rounded to the places of quantities before it is stored, so that the line and the new price
  // below work from the same figure.
  double quantity = round_to(vars.quantity, decimal_class::kQuantities);
  put_line_field(lf::kQuantity, &quantity);
  // An item priced by a level code is priced again for the new quantity.
  if (is_item_line()) {
    int32_t item = 0;
    get_line_field(lf::kItemRecord, &item);
    // The item is read again because the items buffer may hold another one, for instance when an
    // older line is being changed.
    int32_t n = item;
    if (access_record(kDataRecord, &n, inventory.items, kReadWaiting) == kOk) {
      const ItemPrice price = item_price_for(quantity);
      // With level code 0 the unit price stays as it is, so a price typed by hand survives a new
      // quantity; with a level code the price for the new quantity replaces it.
      if (price.level_code != 0) put_line_field(lf::kUnitPrice, &price.unit_price);
    }
  }
  return compute_and_show(c->row);
}

// Asks for the access code at each call and remembers no earlier grant. The refusal is shown here,
// so callers add no message of their own and just keep the old value.
bool price_change_granted() {
  int16_t status = check_authorization("QVPS", g_program.company, kPriceChangeOperation);
  if (status == kOk) return true;
  show_status_message(status, "");
  return false;
}

int16_t enter_price(LineStepContext* c, bool revisiting) {
  const double stored = line_double(lf::kUnitPrice);
  // On the first pass a line that already has a price goes straight on: an item at 4.50 is not
  // asked, one at 0.00 is. When revisited, the price is offered in both cases.
  if (!revisiting && stored != 0) return kLineStepNext;
  std::snprintf(vars.price, sizeof vars.price, "%.*f", places_of_class(decimal_class::kPrices), stored);
  if (edit_row_form(kPriceForm, c->row, true) != kOk) return kLineStepBack;
  const PriceEntry entry = read_price_entry(vars.price);
  const bool item = is_item_line();
  // Codes need an item with levels and price breaks behind it, so preset lines take plain numbers
  // only.
  if (entry.kind == PriceEntryKind::kInvalid || (entry.kind != PriceEntryKind::kNumber && !item)) {
    show_invalid_entry();
    return 9;
  }
  if (entry.kind == PriceEntryKind::kPriceBreaks) {
    show_invalid_entry();  // the price-break window is not offered here yet
    return 9;
  }
  if (entry.kind == PriceEntryKind::kLevel) {
    // The access code is asked before the price is worked out, so a refusal leaves the line
    // unchanged.
    if (!price_change_granted()) return 9;
    const double by_level = price_by_level_code(entry.level, line_double(lf::kQuantity));
    put_line_field(lf::kUnitPrice, &by_level);
    (void)compute_and_show(c->row);
    return 9;
  }
  const double price = round_to(entry.price, decimal_class::kPrices);
  // Compared in cents, so typing 4.5 over 4.50 is no change and asks no code. A line that is not
  // an item and has no price yet may be priced freely; an item at 0.00 still needs the code. When
  // refused, the stored price stays and the steps go on.
  if (cents(price) != cents(stored) && (item || stored != 0) && !price_change_granted()) {
    (void)compute_and_show(c->row);
    return kLineStepNext;
  }
  put_line_field(lf::kUnitPrice, &price);
  return compute_and_show(c->row);
}

// The line's discount percentage (form 28), edited when revisiting: a
// changed one asks the Price Change access code; refused, the old one stays.
int16_t enter_discount_percent(LineStepContext* c, bool revisiting) {
  if (!revisiting) return kLineStepNext;
  const double stored = line_double(lf::kDiscountPercent);
  vars.discount = stored;
  if (edit_row_form(kDiscountForm, c->row, true) != kOk) return kLineStepBack;
  double percent = vars.discount;
  round_decimal(&percent, 4, 'N');
  // The order of the tests matters: typing 10 over 10 asks for no code, while 12.5 over 10 does.
  // The typed value is rounded to four places first, so the comparison uses what would be stored.
  if (percent != stored && price_change_granted()) put_line_field(lf::kDiscountPercent, &percent);
  return compute_and_show(c->row);
}

// The line's extension (form 29), edited when revisiting: a changed one asks
// the Price Change access code and is worked back to a discount percentage;
// one that would need a percentage below the field's range is refused
// (message 81): the extension becomes the gross amount and is asked again.
int16_t enter_extension(LineStepContext* c, bool revisiting) {
  if (!revisiting) return kLineStepNext;
  // Worked out afresh from the buffer, because both the present extension and the gross amount are
  // needed, the one to detect a change and the other to work back the percentage.
  LineAmounts amounts;
  (void)compute_line_amounts(sale_files(), 1, &amounts);
  vars.extension = amounts.extension;
  if (edit_row_form(kExtensionForm, c->row, true) != kOk) return kLineStepBack;
  const double typed = round_to(vars.extension, decimal_class::kAmounts);
  if (cents(typed) == cents(amounts.extension) || !price_change_granted()) return compute_and_show(c->row);
  double percent = 0;
  // With a gross amount of 20.00, a typed 15.00 works back to 25 percent. The line stores that
  // percentage, not the typed amount, so the extension stays in step with quantity and price.
  if (!work_back_discount_percent(typed, amounts.gross, &percent)) {
    show_status_message(kPercentOutOfRange, "");
    percent = 0;
    put_line_field(lf::kDiscountPercent, &percent);
    (void)compute_and_show(c->row);
    return 6;  // the extension again
  }
  put_line_field(lf::kDiscountPercent, &percent);
  return compute_and_show(c->row);
}

int16_t enter_tax_flag(LineStepContext* c) {
  char flag[2] = {};
  get_line_field(lf::kTaxFlag, flag);
  vars.tax_flag[0] = flag[0];
  vars.tax_flag[1] = '\0';
  for (;;) {
    if (edit_row_form(kTaxFlagForm, c->row, true) != kOk) return kLineStepBack;
    const TaxFlagEntry entry = read_tax_flag(vars.tax_flag[0]);
    // The tax flag field doubles as a way to other steps: a jump answer is returned as the step's
    // result and the stored flag stays as it was.
    if (entry.kind == TaxFlagKind::kJump) return entry.jump;
    if (entry.kind == TaxFlagKind::kFlag) {
      const char stored[2] = {entry.flag, '\0'};
      put_line_field(lf::kTaxFlag, stored);
      return kLineStepNext;
    }
    show_invalid_entry();
  }
}

// Called back by run_line_kind_row; context must be the LineStepContext that run_steps_for_line
// passed in. The result tells the run where to go: next, back, or the number of another step.
int16_t run_line_step(LineStep step, LineStepRun* run, void* context) {
  auto* c = static_cast<LineStepContext*>(context);
  switch (step) {
    case LineStep::kItem: return enter_item(c);
    case LineStep::kPreset: return enter_preset(c, run);
    case LineStep::kMemo: return enter_memo(c);
    case LineStep::kQuantity: return enter_quantity(c);
    case LineStep::kPrice: return enter_price(c, run->revisiting);
    case LineStep::kDiscountPercent: return enter_discount_percent(c, run->revisiting);
    case LineStep::kExtension: return enter_extension(c, run->revisiting);
    case LineStep::kTaxFlag: return enter_tax_flag(c);
    default: return kLineStepNext;  // steps this window shows with their values
  }
}

int16_t run_steps_for_line(LineStepContext* c, char type) {
  LineStepRun run;
  run.row = line_kind_row_of(type, false, 0);
  run.changing = c->changing;
  // A change starts after the key step, since entering a key again would wipe the stored line
  // through init_new_line. A memo line starts at slot 0, because its text is edited in that first
  // step.
  run.slot = c->changing && run.row != line_kind_row::kMemo ? 1 : 0;
  char ask[2] = {};
  (void)get_field_value(kControlRecord, pos_control_field::kAskUnitCost, ask, g_invoicing.files.invoices);
  run.rules.ask_unit_cost = ask[0] == 'Y';
  return run_line_kind_row(&run, run_line_step, c);
}

// The invoice's item chain, and its header as the chain's owner.
ChainDescriptor item_chain() {
  // Callers fill in the rest: add_line_to_sale sets the position to append after, delete_line the
  // record to unlink.
  ChainDescriptor chain;
  chain.slot = g_invoicing.files.lines;
  chain.next_field = lf::kNext;
  chain.previous_field = lf::kPrevious;
  return chain;
}
ChainOwner item_chain_owner() {
  return ChainOwner{g_invoicing.files.invoices, g_invoicing.sale.header, hf::kFirstLine, hf::kLastLine};
}

// The new line in the buffer appended after the window's last line and put
// into the sale. 0 or the failing status.
int16_t add_line_to_sale() {
  ChainDescriptor chain = item_chain();
  // Appending goes after the header's last line, whichever page the window shows; in a sale
  // without lines this is 0.
  get_header_field(hf::kLastLine, &chain.position);
  int16_t status = append_chain_record(&chain, item_chain_owner());
  if (status != kOk) return status;
  int32_t n = chain.record;
  // The appended record is read back before its effects are posted, because post_line_effects
  // needs both the record number given by the append and the line in the buffer.
  status = access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting);
  if (status == kOk) status = post_line_effects(sale_files(), 1, chain.record);
  if (status != kOk) show_status_message(status, data_file_name(g_invoicing.files.lines));
  // The line is in the chain by now whatever the posting returned, so the window takes it in
  // either case.
  enter_line_on_row(&window, chain.record);
  return status;
}

void add_line(char type) {
  LineStepContext c;
  c.row = window.current;
  // Backed out, the new line existed only in the buffer and on the screen, so clearing the row is
  // enough.
  if (run_steps_for_line(&c, type) != kLineStepNext) {
    clear_line_row(c.row);
    return;
  }
  if (add_line_to_sale() != kOk) return;
  show_totals();
  // enter_line_on_row has moved current on. If it is back at row 1, the window was full, and the
  // old rows are wiped to make room for a new page.
  if (window.current == 1) clear_line_window();
}

// ---- Choosing and deleting a line -----------------------------------------

// A row showing a line, chosen on form 39; its line read. 0 none (backed out).
int choose_line_row() {
  for (;;) {
    vars.row[0] = '\0';
    show_legend(kRowForm);
    int16_t status = edit_sale_form(-kRowForm);
    if (status != kOk) return 0;
    const RowAnswer answer = read_row_answer(window, vars.row, false);
    if (answer.choice == RowChoice::kNextPage) {
      next_line_page(&window, invoice_lines());
      redraw_line_window();
      continue;
    }
    if (answer.choice != RowChoice::kRow) {
      show_invalid_entry();
      continue;
    }
    int32_t n = window.rows[answer.row];
    // Redrawing leaves another line in the buffer, so the chosen one is read here. change_line
    // relies on this when it takes the line's effects out.
    if (access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting) != kOk) return 0;
    return answer.row;
  }
}

void delete_line() {
  const int row = choose_line_row();
  // The choice left its own legend on the screen, so the command legend is restored before the
  // first possible return.
  show_legend(kCommandHelpForm);
  if (row == 0) return;
  int16_t status = check_authorization("QVPS", g_program.company, kDeleteOperation);
  if (status != kOk) {
    show_status_message(status, "");
    return;
  }
  if (confirm_yes_no() != 1) return;
  const int32_t line = window.rows[row];
  int32_t n = line;
  if (access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting) != kOk) return;
  // The effects are taken out before the record is unlinked, while the line still belongs to the
  // sale and its amounts can be read.
  remove_sale_line(line);
  ChainDescriptor chain = item_chain();
  chain.record = line;
  status = unlink_chain_record(&chain, item_chain_owner());
  if (status != kOk) show_status_message(status, data_file_name(g_invoicing.files.lines));
  redraw_line_window();
  int used = 0;
  for (int r = 1; r <= kLineWindowRows; ++r) used = window.rows[r] != 0 ? r : used;
  // The next new line goes on the row below the last used one: with three lines left in the window
  // current is 4, and with seven it stays on row 7.
  window.current = used < kLineWindowRows ? used + 1 : kLineWindowRows;
}

// The line type letter of a stored line in the buffer.
char line_type_of_stored() {
  // There is no 'G' among the answers: it differs from 'I' only in how the item is found, and a
  // change starts after that step.
  switch (line_kind_of(sale_files())) {
    case LineKind::kPreset: return 'P';
    case LineKind::kItem: return 'I';
    default: return 'M';
  }
}

// 'C': the line of a chosen row taken out of the sale, its steps run again
// from the step after its key, and put back; backed out, the stored line
// goes back as it was.
void change_line() {
  const int row = choose_line_row();
  show_legend(kCommandHelpForm);
  if (row == 0) return;
  const int32_t line = window.rows[row];
  // The old figures must go out before a step alters the buffer, or the new ones would be
  // subtracted. Changing a quantity from 2 to 5 takes out 2 here and puts in 5 below.
  int16_t status = post_line_effects(sale_files(), -1, line);
  if (status != kOk) {
    show_status_message(status, data_file_name(g_invoicing.files.lines));
    return;
  }
  LineStepContext c;
  c.row = row;
  c.changing = true;
  if (run_steps_for_line(&c, line_type_of_stored()) != kLineStepNext) {
    // Steps finished before backing out may have altered the buffer, so the stored line is read
    // again; posting it below then cancels the removal above.
    int32_t n = line;
    (void)access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting);
  }
  status = post_line_effects(sale_files(), 1, line);
  if (status != kOk) show_status_message(status, data_file_name(g_invoicing.files.lines));
  show_line_row(row);
  show_totals();
}

// Ties the form fields to vars, so that showing and editing a form works on these variables. It
// must run before the window's forms are used. Forms 20 and 21 share vars.key, which lets
// enter_item treat a typed number and a typed description alike.
void bind_line_variables() {
  for (int16_t form : {kCommandForm}) (void)bind_variable_storage('S', form, 1, vars.command);
  (void)bind_variable_storage('S', kKeyForm, 1, vars.key);
  (void)bind_variable_storage('S', kPresetKeyForm, 1, vars.preset);
  (void)bind_variable_storage('S', kDescriptionKeyForm, 1, vars.key);
  (void)bind_variable_storage('S', kDescriptionForm, 1, vars.description);
  (void)bind_variable_storage('S', kQuantityForm, 1, vars.quantity);
  (void)bind_variable_storage('S', kPriceForm, 1, vars.price);
  (void)bind_variable_storage('S', kDiscountForm, 1, vars.discount);
  (void)bind_variable_storage('S', kExtensionForm, 1, vars.extension);
  (void)bind_variable_storage('S', kTaxFlagForm, 1, vars.tax_flag);
  (void)bind_variable_storage('S', kRowForm, 1, vars.row);
  (void)bind_variable_storage('S', kTotalsForm, 1, vars.tax);
}

bool has_lines() {
  int32_t first = 0;
  get_header_field(hf::kFirstLine, &first);
  return first != 0;
}

}  // namespace

SaleFiles sale_files() {
  // Built anew at each call, because the inventory slots change when those files open and the
  // header changes with the sale. Callers should not keep the result across either event.
  const InvoicingFiles& f = g_invoicing.files;
  SaleFiles s;
  s.invoices = f.invoices;
  s.lines = f.lines;
  s.tax_codes = f.tax_codes;
  s.presets = f.presets;
  s.customers = f.customers;
  s.items = inventory.items;
  s.sub_records = inventory.sub_records;
  s.serials = inventory.serials;
  s.header = g_invoicing.sale.header;
  return s;
}

int16_t enter_sale_lines() {
  // The header record must exist before the first line, since lines store its number and its first
  // and last fields own their chain.
  if (add_invoice_header(true) != kOk) return kSaleStepBack;
  open_inventory();
  bind_line_variables();
  if (!inventory_in_use() && line_type != 'M') line_type = 'M';
  window = LineWindow{};
  const std::vector<int32_t> lines = invoice_lines();
  if (lines.size() > 1) window.rows[0] = lines[lines.size() - 2];
  (void)draw_screen_form(kHeadingForm);
  show_legend(kCommandHelpForm);
  (void)draw_screen_form(kTotalsForm);
  redraw_line_window();
  int shown = 0;
  for (int r = 1; r <= kLineWindowRows; ++r) shown = window.rows[r] != 0 ? r : shown;
  window.current = shown + 1;
  std::strcpy(vars.command, inventory_in_use() ? "A" : "M");
  for (;;) {
    const char previous = vars.command[0];
    (void)clear_form_fields(kKeyForm, static_cast<int16_t>(window.current));
    int16_t status = edit_row_form(kCommandForm, window.current, true);
    // Backing out and an empty field are turned into command characters of their own, so
    // check_line_command judges them like typed letters.
    char command = status == kOk ? static_cast<char>(std::toupper(static_cast<unsigned char>(vars.command[0])))
                                 : kLineBackOut;
    if (command == '\0') command = kLineNoCommand;
    LineWindowState state;
    state.inventory_in_use = inventory_in_use();
    state.has_lines = has_lines();
    state.line_type = line_type;
    const LineCommandVerdict verdict = check_line_command(command, state);
    if (verdict == LineCommandVerdict::kLeave) {
      leave_line_window();
      return kSaleStepBack;
    }
    if (verdict == LineCommandVerdict::kHelp) {
      // After a help request or a refused command the earlier letter is put back, so the field
      // offers it again instead of the one just rejected.
      show_legend(kCommandHelpForm);
      vars.command[0] = previous;
      continue;
    }
    if (verdict != LineCommandVerdict::kAccepted) {
      show_status_message(message_of(verdict), "");
      vars.command[0] = previous;
      continue;
    }
    switch (command) {
      case 'A':
      case 'I':
      case 'G':
      case 'P':
      case 'M':
        // A type letter also becomes the type for later lines: after 'P', an 'A' adds another
        // preset. The field is then set to 'A', so repeating the same kind of line takes no new
        // letter.
        if (command != 'A') line_type = command;
        add_line(line_type);
        vars.command[0] = 'A';
        break;
      case 'D':
        delete_line();
        vars.command[0] = 'A';
        break;
      case 'C':
        change_line();
        vars.command[0] = 'A';
        break;
      case 'S':
        leave_line_window();
        suspend_sale();
        return kSaleStepOver;
      // An empty command ends line entry and goes forward to the next sale step, whereas backing
      // out, handled above as kLeave, returns to the step before.
      case kLineNoCommand:
        leave_line_window();
        return kSaleStepNext;
      default:
        // N, B, E, V and T are not offered by this window yet.
        show_status_message(kInvalidEntry, "");
        vars.command[0] = previous;
        break;
    }
  }
}

// Reverses the line's effects on the sale but leaves the record in the invoice's chain;
// delete_line unlinks it afterwards. The line is read here, so the caller's buffer need not hold
// it, and if that read fails nothing is taken out.
void remove_sale_line(int32_t line) {
  // The line is in the lines buffer: taken out of the totals and the stock.
  (void)line;
  int32_t n = line;
  if (access_record(kDataRecord, &n, g_invoicing.files.lines, kReadWaiting) != kOk) return;
  (void)post_line_effects(sale_files(), -1, line);
}

void view_items() {}

}  // namespace pos

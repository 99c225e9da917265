/*
 * Ties the numbered variables of forms and report sections to memory: a slot's own bytes at first,
 * the caller's memory once it is bound. A form or section number and a variable number lead to a
 * layout entry or record, from there to a slot, and then to a typed VariableStorage by which
 * values are converted. Reports in file mode search the variable records; other reports and
 * screens search the loaded entries. Binding checks type and size before it changes a slot. It
 * keeps the address and copies nothing, so bound memory must outlive its use by the form.
 */
#include "lib/forms/variables.h"

#include <cmath>
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/forms/screen_format.h"
#include "lib/text/byte_order.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "lib/text/numbers.h"

namespace {

// The origin goes with each message, so that one status can be traced to its operation: a form
// that is not loaded is reported under 79 when binding, 55 when reading and 71 when setting.
constexpr MessageOrigin kBindOrigin = 79;
constexpr MessageOrigin kValueOrigin = 55;
constexpr MessageOrigin kSetOrigin = 71;
constexpr MessageOrigin kFindOrigin = 47;
constexpr MessageOrigin kFileFieldOrigin = 105;

constexpr int16_t kNoSectionVariables = 52;
constexpr int16_t kNoSuchReportVariable = 56;
constexpr int16_t kTextReportVariable = 63;

// Storage types of record-buffer places (bind_variable_to_file_field): a 'D'
// field's 8 bytes little-endian, a 'T' field's bytes blank-padded.
constexpr char kRecordDouble = 'd';
constexpr char kRecordText = 'p';

char base_type(char field_type) { return field_type == 'C' ? 'T' : field_type; }

// The 0 for text and unknown letters has a use of its own: is_number_storage takes it to mean "not
// a number".
[[nodiscard]] int16_t natural_size(char storage_type) {
  switch (storage_type) {
    case 'D': case kRecordDouble: return 8;
    case 'L': return 4;
    case 'I': return 2;
    case 'Y': return 1;
    default: return 0;
  }
}

bool is_number_storage(char storage_type) { return natural_size(storage_type) != 0; }

// Whether storage can stand for a field of that type letter and width.
bool storage_fits(char field_type, int16_t width, const VariableStorage& s) {
  if (s.address == nullptr) return false;
  // The size of a number must match exactly, because reading and writing copy a fixed count of
  // bytes for the type, whatever the caller's variable holds.
  if (is_number_storage(s.type) && s.size != natural_size(s.type)) return false;
  switch (base_type(field_type)) {
    case 'D': case 'F': return s.type == 'D' || s.type == kRecordDouble;
    // The one field type that may be kept either as a double or as a 4-byte integer; the storage's
    // own letter decides later how it is read.
    case 'J': return s.type == 'D' || s.type == kRecordDouble || s.type == 'L';
    case 'I': return s.type == 'I';
    case 'L': return s.type == 'L';
    case 'Y': return s.type == 'Y';
    // A T5 field needs 6 bytes of 'T' storage, for the closing zero, but only 5 in a record
    // buffer, where text has none.
    case 'T': return (s.type == 'T' && s.size >= width + 1) || (s.type == kRecordText && s.size >= width);
    default: return false;
  }
}

// A variable record of the layout file: 'S' a text of its width, else a number.
bool storage_fits_record(const LayoutVariable& r, const VariableStorage& s) {
  if (r.kind == kTextVariable) return storage_fits('T', r.width, s);
  // A number record names no exact type, so each number storage of the right size will do; values
  // are converted through double on the way in and out.
  return s.address != nullptr && is_number_storage(s.type) && s.size == natural_size(s.type);
}

// The texts of the messages: which form (section) and variable.
const char* form_text(char kind, int16_t n) {
  // Static, so the text lasts only until the next call; a message may use one result of this
  // function, not two.
  static char text[40];
  format_string(text, kind == 'R' ? "section %d" : "form %d", n);
  return text;
}

const char* variable_text(char kind, int16_t n, int16_t v) {
  static char text[40];
  format_string(text, kind == 'R' ? "section %d variable %d" : "form %d variable %d", n, v);
  return text;
}

bool form_is_loaded(const LayoutControlBlock& block, int16_t n) {
  // The end mark's number is refused as a form number, along with negative ones.
  if (block.entries == nullptr || n < 0 || n >= kEndOfTable) return false;
  for (const FormEntry* e = block.entries; !is_end_entry(*e); ++e)
    if (entry_form(*e) == n) return true;
  return false;
}

bool is_variable_number(const FormEntry& e, int16_t n, int16_t v) {
  return entry_form(e) == n && is_data_field(e) && is_variable_field(e) && field_number(e) == v;
}

// The first variable field v of form (or in-memory section) n of the block.
FormEntry* find_variable_field(const LayoutControlBlock& block, int16_t n, int16_t v) {
  for (FormEntry* e = block.entries; e != nullptr && !is_end_entry(*e); ++e)
    if (is_variable_number(*e, n, v)) return e;
  return nullptr;
}

bool is_file_mode(const LayoutControlBlock& block) { return block.file_slot >= 0 && block.variables != nullptr; }

VariableSlot* record_slot(const LayoutVariable& r) {
  // Slot numbers in the records count from 1: slot 3 is slots[2], and 0 or a number above
  // slot_count gives null.
  if (r.slot < 1 || r.slot > g_print_layout.slot_count || g_print_layout.slots == nullptr) return nullptr;
  return &g_print_layout.slots[r.slot - 1];
}

// The slot of variable v of form (section) n, and the field type it stands
// for; null after the message, with the status.
VariableSlot* lookup_variable(char kind, int16_t n, int16_t v, MessageOrigin origin, char* type, int16_t* status) {
  const LayoutControlBlock& block = layout_block(kind);
  if (kind == 'R' && is_file_mode(block)) {
    // Flag 1 lets text variables through. find_variable shows its own message when the record is
    // missing, so this branch adds none and just reports status 1.
    LayoutVariable* r = find_variable('R', n, v, 1);
    VariableSlot* slot = r ? record_slot(*r) : nullptr;
    *status = slot ? kOk : 1;
    *type = r && r->kind == kTextVariable ? 'T' : 'D';
    return slot;
  }
  if (!form_is_loaded(block, n)) {
    *status = show_message(origin, kFormNotFound, form_text(kind, n));
    return nullptr;
  }
  FormEntry* field = find_variable_field(block, n, v);
  VariableSlot* slot = field ? entry_variable_slot(*field) : nullptr;
  if (slot == nullptr) {
    *status = show_message(origin, kVariableNotFound, variable_text(kind, n, v));
    return nullptr;
  }
  *type = field_type(*field);
  *status = kOk;
  return slot;
}

[[nodiscard]] int16_t refuse_binding(char kind, int16_t n, int16_t v) {
  return show_message(kBindOrigin, kBindingMismatch, variable_text(kind, n, v));
}

}  // namespace

bool is_text_storage(const VariableStorage& storage) {
  return storage.type == 'T' || storage.type == kRecordText;
}

VariableStorage slot_storage(VariableSlot& slot, char field_type) {
  // Bound storage brings its own type, which may differ from the field's: a 'J' field bound to an
  // 'L' integer is read as 4 bytes.
  if (slot.bound.address != nullptr) return slot.bound;
  switch (base_type(field_type)) {
    // The slot does not record what its own bytes hold, so the type is worked out from the field
    // on each call. Callers must pass the same field type for reading as for writing, or the bytes
    // are taken for another type.
    case 'D': case 'F': case 'J': return {slot.own, 'D', 8};
    case 'I': return {slot.own, 'I', 2};
    case 'L': return {slot.own, 'L', 4};
    case 'Y': return {slot.own, 'Y', 1};
    default: return {slot.own, 'T', kVariableSlotBytes};
  }
}

int16_t read_storage_number(const VariableStorage& s, double* value) {
  if (s.address == nullptr || s.size != natural_size(s.type)) return kBadNumber;
  switch (s.type) {
    case 'D': {
      double d;
      std::memcpy(&d, s.address, 8);
      *value = d;
      return kOk;
    }
    case kRecordDouble: *value = get_le_double(s.address); return kOk;
    case 'L': {
      int32_t i;
      std::memcpy(&i, s.address, 4);
      *value = i;
      return kOk;
    }
    case 'I': {
      int16_t i;
      std::memcpy(&i, s.address, 2);
      *value = i;
      return kOk;
    }
    case 'Y': *value = *static_cast<const uint8_t*>(s.address); return kOk;
    default: return kBadNumber;
  }
}

int16_t write_storage_number(const VariableStorage& s, double value) {
  if (s.address == nullptr || s.size != natural_size(s.type) || std::isnan(value)) return kBadNumber;
  switch (s.type) {
    case 'D': std::memcpy(s.address, &value, 8); return kOk;
    case kRecordDouble: put_le_double(s.address, value); return kOk;
    case 'L': {
      // The cast cuts off the fraction, so the limits lie one whole number beyond the type's
      // range: 2147483647.9 is stored as 2147483647, while 2147483648.0 is refused. Converting a
      // double outside the range is undefined in C++, so the test must come before the cast.
      if (!(value > -2147483649.0 && value < 2147483648.0)) return kBadNumber;
      auto i = static_cast<int32_t>(value);
      std::memcpy(s.address, &i, 4);
      return kOk;
    }
    case 'I': {
      if (!(value > -32769.0 && value < 32768.0)) return kBadNumber;
      auto i = static_cast<int16_t>(value);
      std::memcpy(s.address, &i, 2);
      return kOk;
    }
    case 'Y':
      if (!(value > -1.0 && value < 256.0)) return kBadNumber;
      *static_cast<uint8_t*>(s.address) = static_cast<uint8_t>(value);
      return kOk;
    default: return kBadNumber;
  }
}

void read_storage_text(const VariableStorage& s, char* text, int capacity) {
  if (capacity < 1) return;
  // Set first, so that unusable storage gives the caller an empty text.
  text[0] = 0;
  if (s.address == nullptr || !is_text_storage(s) || s.size < 1) return;
  // Record text may fill its place with no closing zero, so the search for the end must stop at
  // the storage size. Trailing blanks are kept.
  std::size_t n = bounded_length(static_cast<const char*>(s.address), static_cast<std::size_t>(s.size));
  if (n > static_cast<std::size_t>(capacity - 1)) n = static_cast<std::size_t>(capacity - 1);
  std::memcpy(text, s.address, n);
  text[n] = 0;
}

void write_storage_text(const VariableStorage& s, const char* text) {
  if (s.address == nullptr || !is_text_storage(s) || s.size < 1) return;
  auto* out = static_cast<char*>(s.address);
  // One byte is held back for the closing zero of 'T' storage. "AB" put into five bytes of record
  // text becomes "AB" and three blanks; in 'T' storage the bytes after the zero stay as they were.
  // Longer text is cut without a status.
  auto room = static_cast<std::size_t>(s.type == 'T' ? s.size - 1 : s.size);
  std::size_t n = bounded_length(text, room);
  std::memcpy(out, text, n);
  if (s.type == 'T')
    out[n] = 0;
  else
    std::memset(out + n, ' ', room - n);
}

int16_t bind_variable_storage(char kind, int16_t n, int16_t v, VariableStorage storage) {
  LayoutControlBlock& block = layout_block(kind);
  if (kind == 'R' && is_file_mode(block)) {
    LayoutVariable* r = find_variable('R', n, v, 1);
    VariableSlot* slot = r ? record_slot(*r) : nullptr;
    if (slot == nullptr) return 1;
    if (!storage_fits_record(*r, storage)) return refuse_binding(kind, n, v);
    slot->bound = storage;
    return kOk;
  }
  if (!form_is_loaded(block, n)) return show_message(kBindOrigin, kFormNotFound, form_text(kind, n));
  FormEntry* first = find_variable_field(block, n, v);
  if (first == nullptr || entry_variable_slot(*first) == nullptr)
    return show_message(kBindOrigin, kVariableNotFound, variable_text(kind, n, v));
  if (kind != 'R') {
    // Screens: the first field of that number; another field of the same
    // number keeps its own slot.
    if (!storage_fits(field_type(*first), field_width(*first), storage)) return refuse_binding(kind, n, v);
    entry_variable_slot(*first)->bound = storage;
    return kOk;
  }
  // A section's fields of one number share their slot: every one of them
  // must fit the storage.
  for (FormEntry* e = first; !is_end_entry(*e); ++e)
    if (is_variable_number(*e, n, v) && !storage_fits(field_type(*e), field_width(*e), storage))
      return refuse_binding(kind, n, v);
  // A second pass, begun only when each field has passed the check, so a refusal leaves the
  // section's earlier bindings whole.
  for (FormEntry* e = first; !is_end_entry(*e); ++e)
    if (is_variable_number(*e, n, v))
      if (VariableSlot* slot = entry_variable_slot(*e)) slot->bound = storage;
  return kOk;
}

int16_t get_variable_address(char kind, int16_t n, int16_t v, VariableStorage* result) {
  char type = 0;
  int16_t status = kOk;
  VariableSlot* slot = lookup_variable(kind, n, v, kBindOrigin, &type, &status);
  if (slot == nullptr) return status;
  *result = slot_storage(*slot, type);
  return kOk;
}

int16_t get_variable_value(char kind, int16_t n, int16_t v, double* result) {
  char type = 0;
  int16_t status = kOk;
  VariableSlot* slot = lookup_variable(kind, n, v, kValueOrigin, &type, &status);
  if (slot == nullptr) return status;
  // A text variable ends here too: its storage has no number to read, and the caller gets
  // kBindingMismatch.
  if (read_storage_number(slot_storage(*slot, type), result) != kOk)
    return show_message(kValueOrigin, kBindingMismatch, variable_text(kind, n, v));
  return kOk;
}

int16_t set_variable_number(char kind, int16_t n, int16_t v, double value) {
  char type = 0;
  int16_t status = kOk;
  VariableSlot* slot = lookup_variable(kind, n, v, kSetOrigin, &type, &status);
  if (slot == nullptr) return status;
  // Rounding must come before the store, which cuts fractions off: unrounded, 2.99999999 would
  // become 2 in an 'L' variable.
  round_decimal(&value, 4, 'N');
  if (write_storage_number(slot_storage(*slot, type), value) != kOk) return show_message(kSetOrigin, kBadNumber, variable_text(kind, n, v));
  return kOk;
}

LayoutVariable* find_variable(char, int16_t section, int16_t v, int16_t flag) {
  // Remembers whether the section has variables at all, which decides between the two messages at
  // the end.
  bool section_found = false;
  for (LayoutVariable* r = g_print_layout.variables; r != nullptr && r->mark != 0xFF; ++r) {
    if (r->section != section) continue;
    section_found = true;
    if (r->number != v) continue;
    if (r->kind == kTextVariable && flag != 1) {
      show_message(kFindOrigin, kTextReportVariable, variable_text('R', section, v));
      return nullptr;
    }
    return r;
  }
  show_message(kFindOrigin, section_found ? kNoSuchReportVariable : kNoSectionVariables,
               section_found ? variable_text('R', section, v) : form_text('R', section));
  return nullptr;
}

int16_t bind_variable_to_file_field(char kind, int16_t n, int16_t v, int16_t record_type, int16_t number,
                                    int16_t slot) {
  // A record type or number below 1 skips the search and is reported like a field that has no
  // place in the buffer.
  FieldDescriptor* d = record_type > 0 && number > 0 ? find_file_field(record_type, number, slot) : nullptr;
  if (d == nullptr || d->place == nullptr) return show_message(kFileFieldOrigin, kNoLayout, data_file_name(slot));
  VariableStorage storage;
  if (d->type == kFieldText)
    storage = {d->place, kRecordText, d->length};
  else if (d->type == kFieldDouble && d->length == 8)
    storage = {d->place, kRecordDouble, 8};
  else
    return refuse_binding(kind, n, v);
  return bind_variable_storage(kind, n, v, storage);
}

int16_t apply_field_options(const void* options, int16_t length) {
  const auto* bytes = static_cast<const uint8_t*>(options);
  // Runs over the entries of all loaded forms, not of a single one.
  for (FormEntry* e = g_screen_layout.entries; e != nullptr && !is_end_entry(*e); ++e) {
    if (!is_data_field(*e)) continue;
    // Positions count from 1: 2 takes bytes[1]. Position 0, or one past the given length, leaves
    // the field's decimals alone.
    int position = e->bytes[kFieldOption];
    if (position == 0 || position > length) continue;
    // The byte shares its bits with the kNoSignColumn flag, which is kept from the old value; only
    // the option's low seven bits are taken, so an option byte of 0x83 gives 3.
    uint8_t& decimals = e->bytes[kFieldDecimals];
    decimals = static_cast<uint8_t>((decimals & kNoSignColumn) | (bytes[position - 1] & 0x7F));
  }
  return kOk;
}

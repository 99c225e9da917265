/*
 * Carries data fields, their checks and their look-ups between three forms: source statements,
 * structs and record bytes. Going in, the parse functions fill a struct and report the first
 * mistake, the check functions compare it with its field's type and the dictionaries, and the put
 * functions write its bytes. Coming back, the get functions read the bytes and the print functions
 * write statements that leave out whatever parsing or writing would fill in by default. Each put
 * and get pair must agree on byte offsets, and the same ItemUse must be given to both, because
 * screens and layouts use the later bytes differently. A field read from a record has no position,
 * check or look-up yet; those must be set before it is printed in full.
 */
#include "suite/compiler/form_items.h"

#include <cstdlib>

#include "lib/text/byte_order.h"

namespace qvdef {

namespace {

// The message for a wrong type in parse_data_field spells out the same letters, so the two change
// together.
const std::string kFieldTypes = "DFIJLTYC";

// "[MODULE:]FILE" or "[MODULE:]FILE:REC:FIELD" split at the colons.
std::vector<std::string> split_colons(const std::string& word) {
  // Empty parts are kept and there is always at least one part: "ABCD:3:1:7" gives four, "12"
  // gives one, and ":5" gives an empty part and "5".
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = word.find(':', start);
    parts.push_back(word.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

// "ABCD:12" is file 12 of module ABCD, and a plain "12" is file 12 of the statement's own module.
// The module is stored before the tests, so it may have changed even when the result is false.
bool parse_file_reference(const std::string& word, const std::string& module, std::string* out_module,
                          int* file) {
  std::vector<std::string> parts = split_colons(word);
  if (parts.size() > 2) return false;
  *out_module = parts.size() == 2 ? parts[0] : module;
  long n;
  // The number stops at 255 because the records keep a file in one byte. The length test covers
  // the default module as well as a written one.
  if (!parse_number(parts.back(), 1, 255, &n) || out_module->size() != 4) return false;
  *file = static_cast<int>(n);
  return true;
}

// A bare word or a quoted string, as bytes.
bool word_text(const std::string& word, std::string* bytes) {
  if (!is_quoted(word)) {
    std::string reason;
    return text_to_cp437(word, bytes, &reason);
  }
  std::string reason;
  return decode_string(word, bytes, &reason) && bytes->find('\0') == std::string::npos;
}

// Accepts an optional sign, then digits with at most one point, and asks for at least one digit:
// "-.5" and "5." pass, while "", "-" and "." do not.
bool is_number_text(const std::string& t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A missing at= is a success that leaves the optional empty; false means that an error was
// reported.
bool parse_at(Options& o, const Statement& s, std::optional<std::pair<int, int>>* at, Diagnostics& d) {
  const std::string* raw = o.find("at");
  if (!raw) return true;
  int row, column;
  if (!parse_position(*raw, &row, &column)) {
    d.error(s.place, "at= is a position ROW,COLUMN");
    return false;
  }
  *at = std::make_pair(row, column);
  return true;
}

// Keeps three states apart: yes, no and not stated. The last leaves the optional empty, and
// put_data_field then takes the default from the form or from the presence of a check.
bool parse_yes_no(Options& o, const Statement& s, const std::string& key, std::optional<bool>* value,
                  Diagnostics& d) {
  const std::string* raw = o.find(key);
  if (!raw) return true;
  if (*raw != "yes" && *raw != "no") {
    d.error(s.place, key + "= is yes or no");
    return false;
  }
  *value = *raw == "yes";
  return true;
}

// Leaves the module out when it is the statement's own, which is what parse_file_reference puts
// back when it reads the reference again.
std::string file_reference(const std::string& module, int file, const std::string& own) {
  return (module == own ? "" : module + ":") + std::to_string(file);
}

std::string position(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

// A zero byte stands for a letter that was not given and prints nothing. The leading blank is part
// of the result, so that options can be joined without separators.
std::string letter_option(const char* key, char value) {
  if (value == 0) return "";
  return std::string(" ") + key + "=" + value;
}

}  // namespace

// Reads the fixed words first and the options after them. The struct is reset at the start and
// filled on the way, so after a false result it is only partly set.
bool parse_data_field(const Statement& s, const std::string& module, ItemUse use, DataField* f, Diagnostics& d) {
  *f = DataField{};
  f->place = s.place;
  const auto& w = s.words;
  // At least five words are required here, which is what lets the code below read w[2], w[3] and
  // w[4] without further tests.
  if (w.size() < 5 || !parse_position(w[1], &f->row, &f->column)) {
    d.error(s.place, "expected: field ROW,COLUMN var N TYPE | field ROW,COLUMN data [MODULE:]FILE:REC:FIELD TYPE");
    return false;
  }
  long n;
  if (w[2] == "var") {
    f->variable = true;
    if (!parse_number(w[3], 0, 32767, &n)) {
      d.error(s.place, "a variable number is from 0 to 32767");
      return false;
    }
    f->number = static_cast<int>(n);
  } else if (w[2] == "data") {
    std::vector<std::string> parts = split_colons(w[3]);
    long file, type, field;
    // The parts are counted from the end, so "3:1:7" and "ABCD:3:1:7" both give file 3, record
    // type 1 and field 7. The count must be tested first: with fewer than three parts the index
    // size() - 3 would wrap around.
    if (parts.size() < 3 || parts.size() > 4 || !parse_number(parts[parts.size() - 3], 1, 255, &file) ||
        !parse_number(parts[parts.size() - 2], 1, 2, &type) || !parse_number(parts.back(), 1, 32767, &field) ||
        (parts.size() == 4 && parts[0].size() != 4)) {
      d.error(s.place, "a data field is [MODULE:]FILE:RECORD-TYPE:FIELD (record type 1 or 2)");
      return false;
    }
    f->module = parts.size() == 4 ? parts[0] : module;
    f->file = static_cast<int>(file);
    f->record_type = static_cast<int>(type);
    f->number = static_cast<int>(field);
  } else {
    d.error(s.place, "a field is bound to var N or data [MODULE:]FILE:REC:FIELD, not " + w[2]);
    return false;
  }
  // In "D10.2" the point is at index 3, so the width is the two characters after the letter, "10",
  // and the decimals are "2". In "T20" there is no point: the width is the rest of the word and
  // the decimals stay 0.
  const std::string& t = w[4];
  std::size_t dot = t.find('.');
  long width, decimals = 0;
  // The letter is tested before the width is cut out, so a word that begins with a point never
  // reaches dot - 1. Width has a whole byte, up to 255, but decimals end at 127 because the top
  // bit of their byte holds the no-sign flag.
  if (t.empty() || kFieldTypes.find(t[0]) == std::string::npos ||
      !parse_number(t.substr(1, dot == std::string::npos ? std::string::npos : dot - 1), 0, 255, &width) ||
      (dot != std::string::npos && !parse_number(t.substr(dot + 1), 0, 127, &decimals))) {
    d.error(s.place, "the type is a letter of DFIJLTYC, the width and .decimals, as T20 or D10.2");
    return false;
  }
  f->type = t[0];
  f->width = static_cast<int>(width);
  f->decimals = static_cast<int>(decimals);
  for (std::size_t i = 5; i < w.size(); ++i) {
    if (w[i] == "nosign") {
      f->no_sign = true;
    } else {
      d.error(s.place, "unknown word " + w[i]);
      return false;
    }
  }
  Options o(s, d);
  long option = 0;
  // The calls are chained with &&, so the options after a wrong one are not looked at.
  bool ok = o.letter("round", "NU", &f->rounding) && o.number("option", 0, 255, &option);
  if (use == ItemUse::kScreen) {
    ok = ok && o.letter("display", "HhLl", &f->display) && o.letter("entry", "IMV", &f->entry) &&
         o.letter("show", "DZ", &f->show) && o.letter("pad", "LR", &f->pad) &&
         parse_yes_no(o, s, "repeats", &f->repeats, d) && parse_yes_no(o, s, "checked", &f->checked, d);
  } else {
    ok = ok && o.letter("style", "ZDF", &f->style);
  }
  f->option = static_cast<int>(option);
  // finish comes last, once the options that fit this use have been asked for.
  return ok && o.finish();
}

// The first word chooses the form, which sets a default kind letter and the set of letters that
// kind= may put in its place. Position and number are read before that, as they are common to all
// forms.
bool parse_check(const Statement& s, const std::string& module, Check* c, Diagnostics& d) {
  *c = Check{};
  c->place = s.place;
  const auto& w = s.words;
  Options o(s, d);
  if (!parse_at(o, s, &c->at, d)) return false;
  long number;
  // The presence test keeps an unstated number apart from a stated 0; put_check replaces only the
  // unstated one with the number its caller passes.
  if (o.find("number")) {
    if (!o.number("number", 0, 32767, &number)) return false;
    c->number = static_cast<int>(number);
  }
  std::string form = w.size() > 1 ? w[1] : "";
  std::string kinds;
  if (form == "range" && w.size() == 4) {
    c->kind = '4';
    if (!word_text(w[2], &c->low) || !word_text(w[3], &c->high)) {
      d.error(s.place, "a range's bounds are words or strings");
      return false;
    }
    // put_check gives each bound 12 bytes, so 11 characters leave the last one free, just as a
    // module code of four characters is put into five bytes.
    if (c->low.size() > 11 || c->high.size() > 11) {
      d.error(s.place, "a range's bounds hold at most 11 characters each");
      return false;
    }
    // Any kind letter but those of the file checks and the lists is a range.
    for (char k = '!'; k <= '~'; ++k)
      if (std::string("1VD23S").find(k) == std::string::npos) kinds += k;
  } else if ((form == "key" || form == "record" || form == "record-or-zero") && w.size() == 3) {
    c->kind = form == "key" ? '1' : form == "record" ? 'D' : '2';
    if (!parse_file_reference(w[2], module, &c->module, &c->file)) {
      d.error(s.place, "a file check names [MODULE:]FILE");
      return false;
    }
    // Only a key check has a second letter to choose. For the two record checks the set holds just
    // the letter already chosen, so kind= cannot turn one into the other.
    kinds = form == "key" ? "1V" : std::string(1, c->kind);
  } else if (form == "list" && w.size() == 3) {
    c->kind = '3';
    std::string text;
    if (!word_text(w[2], &text)) {
      d.error(s.place, "a value list is a word or a string of values divided by '|'");
      return false;
    }
    // "A|B|C" gives three values and used = 6, as each value is counted with the bar that
    // put_check writes after it. "A||B" and "A|" are refused because they contain an empty value.
    std::size_t start = 0, used = 0;
    for (;;) {
      std::size_t bar = text.find('|', start);
      std::string value = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (value.empty()) {
        d.error(s.place, "a value of the list is empty");
        return false;
      }
      c->values.push_back(value);
      used += value.size() + 1;
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    // The limit is the 23 bytes that put_check has for the list, closing bar included.
    if (used > 23 || c->values.size() > 255) {
      d.error(s.place, "the value list takes " + std::to_string(used) + " bytes with its '|' marks, more than 23");
      return false;
    }
    kinds = "3S";
  } else {
    d.error(s.place, "expected: check range LOW HIGH | check key FILE | check record FILE | "
                     "check record-or-zero FILE | check list A|B|C");
    return false;
  }
  if (!o.letter("kind", kinds, &c->kind)) return false;
  return o.finish();
}

bool parse_lookup(const Statement& s, const std::string& module, Lookup* l, Diagnostics& d) {
  *l = Lookup{};
  l->place = s.place;
  const auto& w = s.words;
  std::size_t next = 2;
  if (w.size() < 2 || !parse_file_reference(w[1], module, &l->module, &l->file)) {
    d.error(s.place, "expected: lookup [MODULE:]FILE desc=FIELD [index=FILE] [key=FIELD] [right]");
    return false;
  }
  // The only word allowed after the file is "right", and nothing may follow it.
  if (w.size() > next) {
    if (w[next] != "right" || w.size() > next + 1) {
      d.error(s.place, "unknown word " + w.back());
      return false;
    }
    l->right = true;
  }
  Options o(s, d);
  long key = 0, description = 0, index = 0;
  if (!parse_at(o, s, &l->at, d) || !o.number("key", -32767, 32767, &key) ||
      !o.number("desc", 1, 32767, &description) || !o.number("index", 0, 255, &index) || !o.finish())
    return false;
  // desc= starts at 1, so a 0 here can only mean that it was not given. For key= and index= a 0 is
  // a valid value and means none.
  if (description == 0) {
    d.error(s.place, "a look-up names its description field (desc=)");
    return false;
  }
  l->key_field = static_cast<int>(key);
  l->description_field = static_cast<int>(description);
  l->index = static_cast<int>(index);
  return true;
}

void check_field_check(const DataField& f, Diagnostics& d) {
  if (!f.check) return;
  const Check& c = *f.check;
  // A range is recognised as any kind outside the file and list letters, the same rule by which
  // parse_check builds its set and put_check and get_check reach their default branches. A new
  // kind letter has to be added in all of these places.
  bool range = std::string("1VD23S").find(c.kind) == std::string::npos;
  // A bound that does not read as a number fails every entry.
  if (range && f.type != 'T' && f.type != 'C' && (!is_number_text(c.low) || !is_number_text(c.high)))
    d.error(c.place, "the range of a field of type " + std::string(1, f.type) + " has number bounds, not \"" + c.low +
                         "\" and \"" + c.high + "\"");
}

// Gives no result; problems go to the diagnostics. The field, its check and its look-up are tested
// independently, so one pass can report errors in all three.
void check_against_catalog(const DataField& f, const Catalog& catalog, Diagnostics& d) {
  // When a module has no dictionary, this one error replaces those about its files and fields,
  // which could not be found either.
  auto need_module = [&](const SourcePlace& place, const std::string& module) {
    if (catalog.has_module(module)) return true;
    d.error(place, "no dictionary of module " + module + " is in the sources");
    return false;
  };
  if (!f.variable && need_module(f.place, f.module)) {
    const CatalogField* field = catalog.field(f.module, f.file, f.record_type, f.number);
    std::string name = f.module + " file " + std::to_string(f.file) + " layout " + std::to_string(f.record_type) +
                       " field " + std::to_string(f.number);
    if (!field) {
      d.error(f.place, name + " is not in the dictionary");
    } else {
      // The dictionary's types are compared with C taken as T, so a C field may show a field that
      // the dictionary calls T.
      char type = f.type == 'C' ? 'T' : f.type;
      if (type != field->type)
        d.error(f.place, name + " is of type " + std::string(1, field->type) + " in the dictionary, not " + f.type);
    }
  }
  if (f.check && (f.check->kind == '1' || f.check->kind == 'V' || f.check->kind == 'D' || f.check->kind == '2') &&
      need_module(f.check->place, f.check->module)) {
    const Check& c = *f.check;
    const CatalogFile* file = catalog.file(c.module, c.file);
    // Kinds 1 and V need an index part (K), kinds D and 2 a master (M). Ranges and value lists
    // name no file and do not get here.
    bool index = c.kind == '1' || c.kind == 'V';
    if (!file) {
      d.error(c.place, "the check names " + c.module + " file " + std::to_string(c.file) +
                           ", which the dictionary does not define");
    } else if (index && file->kind != 'K') {
      d.error(c.place, "a key check names an index part; " + c.module + " file " + std::to_string(c.file) +
                           " is a master");
    } else if (!index && file->kind != 'M') {
      d.error(c.place, "a record check names a master; " + c.module + " file " + std::to_string(c.file) +
                           " is an index part");
    }
  }
  if (f.lookup && need_module(f.lookup->place, f.lookup->module)) {
    const Lookup& l = *f.lookup;
    const CatalogFile* file = catalog.file(l.module, l.file);
    std::string name = l.module + " file " + std::to_string(l.file);
    if (!file || file->kind != 'M') {
      d.error(l.place, "the look-up names " + name + ", which the dictionary does not define as a master");
      // Without a master the index and field tests below have nothing to compare with, so they are
      // left out.
      return;
    }
    if (l.index != 0) {
      const CatalogFile* index = catalog.file(l.module, l.index);
      // Being an index part is not enough: it must also belong to the master that the look-up
      // names.
      if (!index || index->kind != 'K' || index->master != l.file)
        d.error(l.place, "the look-up's index " + std::to_string(l.index) + " is not an index part of " + name);
    }
    // Look-up fields are searched in record type 2 of the master, whatever record type the data
    // field itself has.
    if (!catalog.field(l.module, l.file, 2, l.description_field))
      d.error(l.place, "the look-up's description field " + std::to_string(l.description_field) + " is not in " + name);
    // The sign is dropped for the search, so key=-3 is tested as field 3, and 0, no key field, is
    // not tested.
    int key = l.key_field < 0 ? -l.key_field : l.key_field;
    if (key != 0 && !catalog.field(l.module, l.file, 2, key))
      d.error(l.place, "the look-up's key field " + std::to_string(key) + " is not in " + name);
  }
}

// For a program variable the module, file and record type bytes are not written and keep what the
// caller's record holds. Decimals and the no-sign flag share byte 20: 2 decimals with nosign give
// 0x82.
void put_data_field(const DataField& f, ItemUse use, bool repeated, Record* r) {
  put_be16(&(*r)[8], static_cast<uint16_t>(f.number));
  if (!f.variable) {
    put_text(r, 10, 5, f.module);
    (*r)[15] = static_cast<char>(f.file);
    (*r)[16] = static_cast<char>(f.record_type);
  }
  (*r)[17] = f.variable ? 'V' : 'D';
  (*r)[18] = static_cast<char>(f.width);
  (*r)[19] = f.type;
  (*r)[20] = static_cast<char>(f.decimals | (f.no_sign ? 0x80 : 0));
  (*r)[21] = f.rounding;
  // Byte 26 is the checked flag on screens but the option position in layouts. An unstated
  // checked= follows the check, so a field with a check gets 'Y' and checked=no turns that off.
  if (use == ItemUse::kScreen) {
    (*r)[22] = f.display;
    (*r)[23] = f.entry;
    (*r)[24] = f.show;
    (*r)[25] = f.pad;
    (*r)[26] = f.checked.value_or(f.check.has_value()) ? 'Y' : '\0';
    put_be32(&(*r)[28], f.repeats.value_or(repeated) ? 1 : 0);
    (*r)[32] = static_cast<char>(f.option);
  } else {
    (*r)[22] = f.style;
    (*r)[26] = static_cast<char>(f.option);
  }
}

// `number` is used only when the check states none of its own.
void put_check(const Check& c, int number, Record* r) {
  switch (c.kind) {
    case '1': case 'V': case 'D': case '2':
      put_text(r, 8, 5, c.module);
      (*r)[13] = static_cast<char>(c.file);
      break;
    case '3': case 'S': {
      (*r)[8] = static_cast<char>(c.values.size());
      // Every value is followed by a bar, the last one too: the values A and B are stored as a
      // count of 2 and the text "A|B|".
      std::string list;
      for (const std::string& v : c.values) list += v + "|";
      put_text(r, 9, 23, list);
      break;
    }
    default:
      put_text(r, 8, 12, c.low);
      put_text(r, 20, 12, c.high);
      break;
  }
  put_be16(&(*r)[32], static_cast<uint16_t>(c.number.value_or(number)));
  (*r)[34] = c.kind;
}

void put_lookup(const Lookup& l, Record* r) {
  // The key field may be negative and is stored in two's complement: -3 becomes 0xFFFD, which
  // get_lookup turns back into -3 through int16_t.
  put_be16(&(*r)[8], static_cast<uint16_t>(static_cast<int16_t>(l.key_field)));
  put_be16(&(*r)[10], static_cast<uint16_t>(l.description_field));
  put_text(r, 12, 5, l.module);
  (*r)[17] = static_cast<char>(l.file);
  (*r)[18] = static_cast<char>(l.index);
  (*r)[19] = l.right ? 'R' : '\0';
}

// repeats and checked are always set here, even when they equal the defaults; print_data_field
// compares them with the defaults to decide whether to print them.
DataField get_data_field(const Record& r, ItemUse use) {
  DataField f;
  f.number = get_be16(&r[8]);
  f.variable = r[17] == 'V';
  if (!f.variable) {
    f.module = get_text(r, 10, 5);
    f.file = byte_at(r, 15);
    f.record_type = byte_at(r, 16);
  }
  f.width = byte_at(r, 18);
  f.type = r[19];
  // Undoes the shared byte: 0x82 gives 2 decimals and the no-sign flag.
  f.decimals = byte_at(r, 20) & 0x7F;
  f.no_sign = (byte_at(r, 20) & 0x80) != 0;
  f.rounding = r[21];
  if (use == ItemUse::kScreen) {
    f.display = r[22];
    f.entry = r[23];
    f.show = r[24];
    f.pad = r[25];
    f.checked = r[26] == 'Y';
    f.repeats = get_be32(&r[28]) != 0;
    f.option = byte_at(r, 32);
  } else {
    f.style = r[22];
    f.option = byte_at(r, 26);
  }
  return f;
}

Check get_check(const Record& r) {
  Check c;
  // The kind is read first because it decides how the bytes from 8 on are laid out.
  c.kind = r[34];
  c.number = get_be16(&r[32]);
  switch (c.kind) {
    case '1': case 'V': case 'D': case '2':
      c.module = get_text(r, 8, 5);
      c.file = byte_at(r, 13);
      break;
    case '3': case 'S': {
      std::string list = get_text(r, 9, 23);
      std::size_t start = 0;
      // Stops at the stored count or at the end of the text, whichever comes first. From a count
      // of 2 and "A|B|" it takes A and B; a last value without its bar runs to the end of the
      // text.
      for (int i = 0; i < byte_at(r, 8) && start < list.size(); ++i) {
        std::size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        c.values.push_back(list.substr(start, bar - start));
        start = bar + 1;
      }
      break;
    }
    default:
      c.low = get_text(r, 8, 12);
      c.high = get_text(r, 20, 12);
      break;
  }
  return c;
}

Lookup get_lookup(const Record& r) {
  Lookup l;
  l.key_field = static_cast<int16_t>(get_be16(&r[8]));
  l.description_field = get_be16(&r[10]);
  l.module = get_text(r, 12, 5);
  l.file = byte_at(r, 17);
  l.index = byte_at(r, 18);
  l.right = r[19] == 'R';
  return l;
}

// Returns one statement without indent or line end, which the caller adds. kind= is written only
// where the statement's form would not give the letter by itself: V for keys, S for lists and
// anything but 4 for ranges.
std::string print_check(const Check& c, const std::string& module, bool loose) {
  std::string out = "check ";
  switch (c.kind) {
    case '1': case 'V': case 'D': case '2':
      out += std::string(c.kind == '1' || c.kind == 'V' ? "key" : c.kind == 'D' ? "record" : "record-or-zero") + " " +
             file_reference(c.module, c.file, module);
      if (c.kind == 'V') out += " kind=V";
      break;
    case '3': case 'S': {
      std::string list;
      for (const std::string& v : c.values) list += (list.empty() ? "" : "|") + v;
      out += "list " + quote(list);
      if (c.kind == 'S') out += " kind=S";
      break;
    }
    default:
      out += "range " + quote(c.low) + " " + quote(c.high);
      if (c.kind != '4') out += std::string(" kind=") + c.kind;
      break;
  }
  // The position is printed only for a check that stands on its own; under a field statement it is
  // left out.
  if (loose && c.at) out += " at=" + position(c.at->first, c.at->second);
  if (c.number) out += " number=" + std::to_string(*c.number);
  return out;
}

std::string print_lookup(const Lookup& l, const std::string& module, bool loose) {
  std::string out = "lookup " + file_reference(l.module, l.file, module);
  // A zero index or key means none and is left out, while desc= is always written because
  // parse_lookup insists on it.
  if (l.index) out += " index=" + std::to_string(l.index);
  if (l.key_field) out += " key=" + std::to_string(l.key_field);
  out += " desc=" + std::to_string(l.description_field);
  if (l.right) out += " right";
  if (loose && l.at) out += " at=" + position(l.at->first, l.at->second);
  return out;
}

// Returns whole lines, each with its line end: the field statement, then its check and its
// look-up, both indented by two blanks.
std::string print_data_field(const DataField& f, const std::string& module, ItemUse use, bool repeated) {
  std::string out = "field " + position(f.row, f.column);
  out += f.variable ? " var " + std::to_string(f.number)
                    : " data " + (f.module == module ? "" : f.module + ":") + std::to_string(f.file) + ":" +
                          std::to_string(f.record_type) + ":" + std::to_string(f.number);
  out += std::string(" ") + f.type + std::to_string(f.width);
  if (f.decimals) out += "." + std::to_string(f.decimals);
  if (f.no_sign) out += " nosign";
  if (use == ItemUse::kScreen) {
    out += letter_option("entry", f.entry) + letter_option("show", f.show) + letter_option("display", f.display) +
           letter_option("pad", f.pad);
  } else {
    out += letter_option("style", f.style);
  }
  out += letter_option("round", f.rounding);
  if (f.option) out += " option=" + std::to_string(f.option);
  if (use == ItemUse::kScreen) {
    // Printed only when it differs from what put_data_field would fill in: with `repeated` true, a
    // stored yes is left out and a stored no gives repeats=no.
    if (f.repeats && *f.repeats != repeated) out += std::string(" repeats=") + (*f.repeats ? "yes" : "no");
    if (f.checked && *f.checked != f.check.has_value()) out += std::string(" checked=") + (*f.checked ? "yes" : "no");
  }
  out += "\n";
  if (f.check) {
    // Works on a copy so that the field itself stays unchanged. get_check always sets a number,
    // and one equal to the field's own is dropped here instead of being printed.
    Check c = *f.check;
    if (c.number == f.number) c.number.reset();
    out += "  " + print_check(c, module, false) + "\n";
  }
  if (f.lookup) out += "  " + print_lookup(*f.lookup, module, false) + "\n";
  return out;
}

}  // namespace qvdef

/*
 * Reads the statements that describe screen forms, checks them, packs them into the sorted records
 * of a screen file, and turns such a file back into source. Going in, parse_screens fills a
 * ScreenProgram, check_screen_program completes it and reports errors, and encode_screens joins
 * the records of the programs and adds the directory. The check has to run before encoding,
 * because it expands a repeat given as count and step and turns drawings into the texts and lines
 * from which records are built. Going back, decode_screens gathers records into forms and redraws
 * them, and print_screen_program writes the statements.
 */
#include "suite/compiler/screens.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "lib/text/byte_order.h"

namespace qvdef {

// Reading, compiling, remaking and printing a drawing all take this one set of rules, so a printed
// drawing is read back under the rules it was made with.
const DrawingRules kScreenRules = {0, 23, 0, 80, 25, true};

namespace {

constexpr int kRows = 24;
constexpr int kColumns = 80;
// The repeat record stores the count less one in a single byte, so 256 repetitions (stored as 255)
// are the most it can state.
constexpr int kMaximumRepetitions = 256;
// This and the next limit are one less than the slots that form_records gives put_text: 22 bytes
// for a line, 26 for a text.
constexpr int kLineTextLength = 21;
constexpr int kTextLength = 25;

std::string where(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

// Words from first_word on may only be "highlight", which sets the mark to 'H'. The option mark=
// is looked at afterwards and so wins over the word. With neither, *mark keeps the value the
// caller's item came with.
bool parse_mark(Options& o, const Statement& s, std::size_t first_word, char* mark, Diagnostics& d) {
  for (std::size_t i = first_word; i < s.words.size(); ++i) {
    if (s.words[i] != "highlight") {
      d.error(s.place, "unknown word " + s.words[i]);
      return false;
    }
    *mark = 'H';
  }
  const std::string* raw = o.find("mark");
  if (raw) {
    if (raw->size() != 1) {
      d.error(s.place, "mark= is one character");
      return false;
    }
    *mark = (*raw)[0];
  }
  return true;
}

bool parse_text(const Statement& s, TextItem* t, Diagnostics& d) {
  t->place = s.place;
  Options o(s, d);
  std::string reason;
  if (s.words.size() < 3 || !parse_position(s.words[1], &t->row, &t->column) ||
      !decode_string(s.words[2], &t->text, &reason)) {
    d.error(s.place, "expected: text ROW,COLUMN \"TEXT\" [highlight]" + (reason.empty() ? "" : ": " + reason));
    return false;
  }
  return parse_mark(o, s, 3, &t->mark, d) && o.finish();
}

bool parse_line(const Statement& s, LineItem* l, Diagnostics& d) {
  l->place = s.place;
  Options o(s, d);
  std::string reason;
  if (s.words.size() < 4 || !parse_position(s.words[1], &l->row, &l->column) ||
      !parse_position(s.words[2], &l->end_row, &l->end_column) || !decode_string(s.words[3], &l->text, &reason)) {
    d.error(s.place, "expected: line ROW,COLUMN END-ROW,END-COLUMN \"TEXT\" [step=N | every=N width=W] [highlight]" +
                         (reason.empty() ? "" : ": " + reason));
    return false;
  }
  long step = 1, every = 0, width = 0;
  if (!o.number("step", 0, 128, &step) || !o.number("every", 1, 127, &every) || !o.number("width", 0, 255, &width))
    return false;
  // One byte carries both options: step=N is stored as it is (0 to 128) and every=N as 256 - N
  // (129 to 255), so the ranges never meet and a value above 128 means every=. For example every=2
  // gives 254. The default 0 stands for an absent every=, whose own range starts at 1.
  l->step = every ? 256 - static_cast<int>(every) : static_cast<int>(step);
  l->number_width = static_cast<int>(width);
  return parse_mark(o, s, 4, &l->mark, d) && o.finish();
}

// Takes either "COUNT by ROWS,COLUMNS" or a plain list of places; a statement that does not fit
// the first shape is read as the second. The count shape cannot be worked out here, since fields
// may still follow the repeat statement, so check_form finishes it.
bool parse_repeat(const Statement& s, Form* f, Diagnostics& d) {
  if (f->repeated) {
    d.error(s.place, "the form's repetitions are given twice");
    return false;
  }
  f->repeated = true;
  f->repeat_place = s.place;
  long count;
  int dr, dc;
  if (s.words.size() == 4 && s.words[2] == "by" && parse_number(s.words[1], 2, 99999, &count) &&
      parse_position(s.words[3], &dr, &dc)) {
    if (count > kMaximumRepetitions) {
      d.error(s.place, "a form has at most " + std::to_string(kMaximumRepetitions) + " repetitions");
      f->repeated = false;
      return false;
    }
    // Filled in once the first field is known: marked by a negative count.
    f->repeats.assign(1, {-static_cast<int>(count), 0});
    // Until check_form runs, the second entry is a step and not a place: "repeat 2 by 2,0" is held
    // as {-2,0}, {2,0}. The count is at least 2, so the marker in the first entry is always below
    // zero.
    f->repeats.push_back({dr, dc});
    return true;
  }
  for (std::size_t i = 1; i < s.words.size(); ++i) {
    int r, c;
    if (!parse_position(s.words[i], &r, &c)) {
      d.error(s.place, "expected: repeat ROW,COLUMN ... (the first field's place in repetitions 2, 3, ...) "
                       "or repeat COUNT by ROWS,COLUMNS");
      f->repeats.clear();
      return false;
    }
    f->repeats.emplace_back(r, c);
  }
  if (f->repeats.empty()) d.error(s.place, "repeat names the places of repetitions 2, 3, ...");
  return !f->repeats.empty();
}

// The first data field of a form: the lowest row, then column.
const DataField* first_field(const Form& f) {
  const DataField* first = nullptr;
  for (const DataField& x : f.fields)
    if (!first || std::make_pair(x.row, x.column) < std::make_pair(first->row, first->column)) first = &x;
  // Null when the form has no fields. The pointer leads into f.fields and is good only until that
  // vector changes. Of two fields at one place the earlier wins, as the comparison is strict.
  return first;
}

// Field places in every repetition of the form.
std::vector<Span> field_spans(const Form& f) {
  std::vector<Span> spans;
  const DataField* first = first_field(f);
  for (const DataField& x : f.fields) {
    spans.push_back({x.row, x.column, x.width});
    if (!first) continue;
    // A repetition is given by where the first field lands, and the other fields move by the same
    // distance. With the first field at 3,11 and a repetition at 5,11, a field at 4,30 also
    // appears at 4+5-3, 30+11-11 = 6,30. The repeats must therefore be real places by now, not a
    // count and step.
    for (const auto& [r, c] : f.repeats)
      spans.push_back({x.row + r - first->row, x.column + c - first->column, x.width});
  }
  return spans;
}

// Starts a record with its six-byte sort key and zeros elsewhere, so callers set only the bytes
// that differ from zero. Each number is cut to one byte; the range checks in parsing and
// check_form are what keep them from wrapping.
Record key_record(int program, int form, int kind, int row, int column) {
  Record r(kFormRecordLength, '\0');
  r[0] = static_cast<char>(program);
  r[2] = static_cast<char>(form);
  r[3] = static_cast<char>(kind);
  r[4] = static_cast<char>(row);
  r[5] = static_cast<char>(column);
  return r;
}

// Appends the form's records in the order of its vectors, not in key order; program_records sorts
// them afterwards. The drawing itself is not written, only the texts and lines made from it.
void form_records(int program, const Form& f, std::vector<Record>* out) {
  Record header = key_record(program, f.number, 0, f.top, f.left);
  header[13] = static_cast<char>(f.bottom);
  header[14] = static_cast<char>(f.right);
  out->push_back(header);
  for (const TextItem& t : f.texts) {
    Record r = key_record(program, f.number, 1, t.row, t.column);
    r[8] = t.mark;
    put_text(&r, 10, 26, t.text);
    out->push_back(r);
  }
  for (const LineItem& l : f.lines) {
    Record r = key_record(program, f.number, 2, l.row, l.column);
    r[8] = l.mark;
    r[9] = static_cast<char>(l.step);
    r[10] = static_cast<char>(l.end_row);
    r[11] = static_cast<char>(l.end_column);
    put_text(&r, 12, 22, l.text);
    r[34] = static_cast<char>(l.number_width);
    out->push_back(r);
  }
  for (const DataField& x : f.fields) {
    Record r = key_record(program, f.number, 3, x.row, x.column);
    put_data_field(x, ItemUse::kScreen, f.repeated, &r);
    out->push_back(r);
    if (x.check) {
      Record c = key_record(program, f.number, 4, x.row, x.column);
      // The field's own number goes along with its check. A loose check belongs to no field, so
      // the loop further down passes 0 instead.
      put_check(*x.check, x.number, &c);
      out->push_back(c);
    }
    if (x.lookup) {
      Record l = key_record(program, f.number, 6, x.row, x.column);
      put_lookup(*x.lookup, &l);
      out->push_back(l);
    }
  }
  // The places of loose checks and look-ups are read without a test, so whatever is put into these
  // two lists must have its at set. parse_screens and decode_screens both keep to this.
  for (const Check& c : f.loose_checks) {
    Record r = key_record(program, f.number, 4, c.at->first, c.at->second);
    put_check(c, 0, &r);
    out->push_back(r);
  }
  for (const Lookup& l : f.loose_lookups) {
    Record r = key_record(program, f.number, 6, l.at->first, l.at->second);
    put_lookup(l, &r);
    out->push_back(r);
  }
  const DataField* first = first_field(f);
  if (f.repeated && first) {
    int count = static_cast<int>(f.repeats.size()) + 1;
    // Each record has room for 12 places, two bytes each in bytes 9 to 32, and repeats the full
    // count so that a reader knows where the places end. A form of 31 repetitions has 30 places
    // and takes three records of 12, 12 and 6. They all share one key, and decode_screens takes up
    // their places in record order.
    for (std::size_t k = 0; k < f.repeats.size(); k += 12) {
      Record r = key_record(program, f.number, 5, first->row, first->column);
      r[8] = static_cast<char>(count - 1);
      for (std::size_t j = 0; j < 12 && k + j < f.repeats.size(); ++j) {
        r[9 + 2 * j] = static_cast<char>(f.repeats[k + j].first);
        r[10 + 2 * j] = static_cast<char>(f.repeats[k + j].second);
      }
      out->push_back(r);
    }
  }
}

std::vector<Record> program_records(const ScreenProgram& p) {
  std::vector<Record> records;
  Record header = key_record(p.number, 0, 0, 0, 0);
  records.push_back(header);
  int variables = 0;
  for (const Form& f : p.forms) {
    form_records(p.number, f, &records);
    // Counts the fields as defined, not their repetitions: the variable field of a form repeated
    // twice still counts once.
    for (const DataField& x : f.fields) variables += x.variable ? 1 : 0;
  }
  sort_records(&records, 6);
  // The block's size is known only now. Index 0 is still the program header after the sort,
  // because its key is zero after the program number while forms are numbered from 1.
  put_be16(&records[0][8], static_cast<uint16_t>(records.size()));
  put_be16(&records[0][10], static_cast<uint16_t>(variables));
  return records;
}

// The order matters: repeats become real places first, then fields are checked against them, then
// the drawing is compiled, which needs the field places of every repetition. An error does not
// stop the later checks. Call it once per form, since drawn items are appended and the drawing
// stays.
void check_form(Form* f, Diagnostics& d) {
  std::string form = "form " + std::to_string(f->number) + ": ";
  if (f->top > f->bottom || f->left > f->right || f->bottom >= kRows || f->right >= kColumns)
    d.error(f->place, form + "the area runs from its top row and left column to its bottom row (at most 23) and "
                             "right column (at most 79)");
  // The repetitions given as a count and a step.
  const DataField* first = first_field(*f);
  // Clearing the repeats here means that the expansion below can rely on first not being null.
  if (f->repeated && !first) {
    d.error(f->repeat_place, form + "a repeated form needs a data field");
    f->repeated = false;
    f->repeats.clear();
  }
  if (f->repeated && !f->repeats.empty() && f->repeats[0].first < 0) {
    int count = -f->repeats[0].first;
    // The step is copied out before the vector is cleared and refilled. With the first field at
    // 3,11, a count of 2 and a step of 2,0, the loop runs for k = 1 alone and leaves the single
    // place 5,11.
    auto [dr, dc] = f->repeats[1];
    f->repeats.clear();
    for (int k = 1; k < count; ++k) f->repeats.emplace_back(first->row + k * dr, first->column + k * dc);
  }
  if (f->repeated && f->repeats.size() + 1 > static_cast<std::size_t>(kMaximumRepetitions))
    d.error(f->repeat_place, form + "more than " + std::to_string(kMaximumRepetitions) + " repetitions");
  for (const auto& [r, c] : f->repeats) {
    if (r >= kRows || c >= kColumns) {
      d.error(f->repeat_place, form + "the repetition at " + where(r, c) + " lies off the screen");
      break;
    }
  }
  for (const DataField& x : f->fields) {
    check_field_check(x, d);
    if (x.row >= kRows || x.column >= kColumns || x.column + x.width > kColumns) {
      d.error(x.place, "the field at " + where(x.row, x.column) + " with width " + std::to_string(x.width) +
                           " runs past the screen (24 rows, 80 columns)");
      continue;
    }
    for (const auto& [r, c] : f->repeats) {
      // The first field is the leftmost of the top row only, so a field on a lower row may lie
      // left of it and fall off the left edge. With the first field at 3,11, a field at 4,2 and a
      // repetition at 5,5, the column becomes 2+5-11 = -4.
      int row = x.row + r - first->row, column = x.column + c - first->column;
      if (row < 0 || column < 0 || row >= kRows || column + x.width > kColumns) {
        d.error(x.place, "the field at " + where(x.row, x.column) + " runs off the screen in the repetition at " +
                             where(r, c));
        break;
      }
    }
  }
  if (f->drawing) {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    items_from_drawing(*f->drawing, field_spans(*f), f->highlights, kScreenRules, &texts, &lines, d);
    f->texts.insert(f->texts.end(), texts.begin(), texts.end());
    f->lines.insert(f->lines.end(), lines.begin(), lines.end());
  } else if (!f->highlights.empty()) {
    d.error(f->highlights[0].place, form + "highlight names drawn texts, and the form has no drawing");
  }
  for (const TextItem& t : f->texts) {
    // The limits below are for stated texts; drawn ones are passed over, as drawn lines are in the
    // next loop.
    if (t.drawn) continue;
    if (t.text.empty() || t.text.size() > static_cast<std::size_t>(kTextLength))
      d.error(t.place, "a text holds 1 to 25 characters");
    else if (t.text.find('\0') != std::string::npos)
      d.error(t.place, "a text cannot hold a zero byte");
    else if (t.row >= kRows || t.column + static_cast<int>(t.text.size()) > kColumns)
      d.error(t.place, "the text at " + where(t.row, t.column) + " runs past the screen");
  }
  for (const LineItem& l : f->lines) {
    if (l.drawn) continue;
    bool vertical = l.end_row > l.row;
    if (l.text.empty() || l.text.size() > static_cast<std::size_t>(kLineTextLength) ||
        l.text.find('\0') != std::string::npos)
      d.error(l.place, "a line's text holds 1 to 21 characters");
    else if (l.row >= kRows || l.end_row >= kRows || l.column >= kColumns || l.end_column >= kColumns)
      d.error(l.place, "the line at " + where(l.row, l.column) + " runs past the screen");
    else if (!vertical && l.end_column < l.column)
      d.error(l.place, "a horizontal line ends at or after its column");
    else if (vertical && l.step > 128 && (l.text.find_first_not_of("0123456789") != std::string::npos ||
                                          l.column + std::max<int>(l.number_width, 1) > kColumns))
      d.error(l.place, "numbered rows start at a number in digits and fit the screen");
  }
  for (const Check& c : f->loose_checks)
    if (c.at->first >= kRows || c.at->second >= kColumns) d.error(c.place, "the check lies off the screen");
  for (const Lookup& l : f->loose_lookups)
    if (l.at->first >= kRows || l.at->second >= kColumns) d.error(l.place, "the look-up lies off the screen");
}

}  // namespace

std::string screen_file_name(const std::string& module) { return module + "SCFM.DAT"; }

void parse_screens(const std::vector<SourceLine>& lines, std::size_t first, ScreenProgram* p, Diagnostics& d) {
  // Both pointers lead into vectors that grow while parsing. A push_back may move the elements, so
  // each pointer is set again right after the push_back to its vector, and field is dropped before
  // a new form is added.
  Form* form = nullptr;
  DataField* field = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_keyword_statement(lines[i], &s, d)) continue;
    const std::string& k = s.keyword();
    DataField* last_field = field;
    // A field stays open only across the check and lookup statements that follow it, which put it
    // back; another statement closes it. Lines for which parse_keyword_statement returns false do
    // not reach this point and leave it open.
    field = nullptr;
    if (k == "form") {
      Form f;
      f.place = s.place;
      long n;
      if (s.words.size() != 5 || s.words[2] != "area" || !parse_number(s.words[1], 1, 254, &n) ||
          !parse_position(s.words[3], &f.top, &f.left) || !parse_position(s.words[4], &f.bottom, &f.right)) {
        d.error(s.place, "expected: form N (1-254) area TOP,LEFT BOTTOM,RIGHT");
        // After a faulty form line the statements that follow must not land in the form before it,
        // so they are reported as having no form.
        form = nullptr;
        continue;
      }
      f.number = static_cast<int>(n);
      p->forms.push_back(f);
      form = &p->forms.back();
      continue;
    }
    if (!form) {
      d.error(s.place, k + " comes before any form");
      // The drawing is read even without a form to hold it, or its rows would be taken for
      // statements. The index returned is where parsing goes on, and the 1 taken off makes up for
      // the loop's ++i.
      if (k == "draw") {
        Drawing ignored;
        i = read_drawing(lines, i, kScreenRules, &ignored, d) - 1;
      }
      continue;
    }
    if (k == "draw") {
      Drawing drawing;
      i = read_drawing(lines, i, kScreenRules, &drawing, d) - 1;
      if (form->drawing)
        d.error(s.place, "form " + std::to_string(form->number) + " is drawn twice");
      else
        form->drawing = drawing;
    } else if (k == "highlight") {
      if (s.words.size() < 2) d.error(s.place, "highlight names positions ROW,COLUMN");
      for (std::size_t w = 1; w < s.words.size(); ++w) {
        Highlight h;
        h.place = s.place;
        if (!parse_position(s.words[w], &h.row, &h.column)) {
          d.error(s.place, "highlight names positions ROW,COLUMN");
          break;
        }
        form->highlights.push_back(h);
      }
    } else if (k == "text") {
      TextItem t;
      if (parse_text(s, &t, d)) form->texts.push_back(t);
    } else if (k == "line") {
      LineItem l;
      if (parse_line(s, &l, d)) form->lines.push_back(l);
    } else if (k == "field") {
      DataField f;
      if (parse_data_field(s, p->module, ItemUse::kScreen, &f, d)) {
        form->fields.push_back(f);
        field = &form->fields.back();
      }
    } else if (k == "check") {
      Check c;
      if (!parse_check(s, p->module, &c, d)) {
        // A faulty check keeps its field open, so a look-up after it still finds the field and
        // gives no second, misleading error.
        field = last_field;
        continue;
      }
      if (c.at) {
        form->loose_checks.push_back(c);
      } else if (!last_field) {
        d.error(s.place, "a check follows its field (or names its place with at=)");
      } else if (last_field->check) {
        d.error(s.place, "the field has a check already");
      } else {
        last_field->check = c;
      }
      field = last_field;
    } else if (k == "lookup") {
      Lookup l;
      if (!parse_lookup(s, p->module, &l, d)) {
        field = last_field;
        continue;
      }
      if (l.at) {
        form->loose_lookups.push_back(l);
      } else if (!last_field) {
        d.error(s.place, "a look-up follows its field (or names its place with at=)");
      } else if (last_field->lookup) {
        d.error(s.place, "the field has a look-up already");
      } else {
        last_field->lookup = l;
      }
      field = last_field;
    } else if (k == "repeat") {
      parse_repeat(s, form, d);
    } else {
      d.error(s.place, "unknown statement " + k +
                           " (form, draw, highlight, text, line, field, check, lookup, repeat)");
    }
  }
}

void check_screen_program(ScreenProgram* p, Diagnostics& d) {
  // Sorting brings equal form numbers next to each other for the loop below, and being stable it
  // leaves the later one in the source to be reported. The comparison of keys further down could
  // miss such a pair, since header keys also hold the top row and left column.
  std::stable_sort(p->forms.begin(), p->forms.end(), [](const Form& a, const Form& b) { return a.number < b.number; });
  for (std::size_t i = 1; i < p->forms.size(); ++i)
    if (p->forms[i].number == p->forms[i - 1].number)
      d.error(p->forms[i].place, "form " + std::to_string(p->forms[i].number) + " is defined twice");
  for (Form& f : p->forms) check_form(&f, d);
  // The records are built once here just to be checked: for their number, which must fit the
  // header's two bytes, and for keys that occur twice.
  std::vector<Record> records = program_records(*p);
  if (records.size() > 65535) d.error(p->place, "the program's block holds more than 65535 records");
  for (std::size_t i = 1; i < records.size(); ++i) {
    const Record& a = records[i - 1];
    const Record& b = records[i];
    // The records are sorted, so equal keys are neighbours. A text stated at 3,2 and another drawn
    // there would share a key and be reported. Repeat records (kind 5) are exempt, because a form
    // with more than 12 places has several under one key.
    if (a.compare(0, 6, b, 0, 6) == 0 && b[3] != 5) {
      static const char* const kKinds[] = {"header", "text", "line", "field", "check", "repeat", "look-up"};
      int kind = b[3];
      d.error(p->place, "form " + std::to_string(byte_at(b, 2)) + ": two " + (kind < 7 ? kKinds[kind] : "records") +
                            " items at " + where(byte_at(b, 4), byte_at(b, 5)));
    }
  }
}

void check_screens_against_catalog(const ScreenProgram& p, const Catalog& catalog, Diagnostics& d) {
  for (const Form& f : p.forms)
    for (const DataField& x : f.fields) check_against_catalog(x, catalog, d);
}

// Expects programs that check_screen_program has been through. They are sorted through pointers,
// so the caller's file keeps its order.
std::string encode_screens(const ScreenFile& file) {
  std::vector<const ScreenProgram*> programs;
  for (const ScreenProgram& p : file.programs) programs.push_back(&p);
  std::stable_sort(programs.begin(), programs.end(),
                   [](const ScreenProgram* a, const ScreenProgram* b) { return a->number < b->number; });
  std::vector<Record> records;
  std::map<int, uint32_t> header_at;
  for (const ScreenProgram* p : programs) {
    // Record numbers start at 1 because the file header is record 0. If program 1 has 14 records,
    // its header is record 1 and the next program's is record 15.
    header_at[p->number] = static_cast<uint32_t>(records.size()) + 1;
    std::vector<Record> block = program_records(*p);
    records.insert(records.end(), block.begin(), block.end());
  }
  auto highest = static_cast<uint32_t>(records.size());
  int top = programs.empty() ? -1 : programs.back()->number;
  std::vector<Record> directory;
  // The directory reaches just far enough for the highest program: with 9 it has 9/8 + 1 = 2
  // records, and program 9 sits in the second (k = 1) at j = 1, bytes 4 to 7. Without programs top
  // is -1 and there is no directory.
  for (int k = 0; top >= 0 && k <= top / 8; ++k) {
    Record r(kFormRecordLength, '\0');
    for (int j = 0; j < 8; ++j) {
      auto it = header_at.find(8 * k + j);
      put_be32(&r[4 * j], it == header_at.end() ? 0xFFFFFFFFu : it->second);
    }
    directory.push_back(r);
  }
  auto last = static_cast<uint32_t>(highest + directory.size());
  // With 17 records and 2 of directory the four numbers are 18, 17, 19 and 17: the directory's
  // first record, the records in use, the last record with the directory, and the records in use
  // again.
  std::string out = header_record(kFormRecordLength, highest + 1, highest, last, highest);
  for (const Record& r : records) out += r;
  for (const Record& r : directory) out += r;
  return out;
}

namespace {

// Draws every text and line that a drawing can show; the others stay stated.
void make_drawing(Form* f) {
  std::vector<Span> spans = field_spans(*f);
  DrawnForm drawn = draw_what_can_be_drawn(f->texts, f->lines, spans, kScreenRules);
  // Items that went into the drawing leave the form's lists here. Since encoding writes the lists
  // and not the drawing, a decoded form has to pass check_screen_program, which puts them back,
  // before it is encoded again.
  f->texts = drawn.stated_texts;
  f->lines = drawn.stated_lines;
  if (drawn.any) f->drawing = drawn.drawing;
  f->highlights = drawn.highlights;
}

}  // namespace

bool decode_screens(const std::string& bytes, ScreenFile* file, std::string* error) {
  // The programs are cleared at the start and filled only at the very end, so a false return
  // leaves none behind.
  file->programs.clear();
  FileHeader h;
  if (!read_record_file_header(bytes, kFormRecordLength, &h, error)) return false;
  // The maps hand out programs and forms by ascending number, whatever the order of the records.
  std::map<int, ScreenProgram> programs;
  std::map<std::pair<int, int>, Form> forms;
  std::vector<std::pair<std::pair<int, int>, Check>> checks;
  std::vector<std::pair<std::pair<int, int>, Lookup>> lookups;
  // Stops at the highest data record, so the directory behind it is not read; encode_screens
  // builds a new one.
  for (uint32_t n = 1; n <= h.highest; ++n) {
    Record r = record_at(bytes, kFormRecordLength, n);
    int program = byte_at(r, 0), form = byte_at(r, 2), kind = byte_at(r, 3), row = byte_at(r, 4),
        column = byte_at(r, 5);
    if (form == 0) {
      if (kind == 0) {
        programs[program].number = program;
        programs[program].module = file->module;
      }
      continue;
    }
    // The first record of a form creates it, whichever kind that is. A form without a header
    // record keeps the default area 0,0 to 23,79.
    Form& f = forms[{program, form}];
    f.number = form;
    switch (kind) {
      case 0:
        f.top = row;
        f.left = column;
        f.bottom = byte_at(r, 13);
        f.right = byte_at(r, 14);
        break;
      case 1: {
        TextItem t;
        t.row = row;
        t.column = column;
        t.mark = r[8];
        t.text = get_text(r, 10, 26);
        f.texts.push_back(t);
        break;
      }
      case 2: {
        LineItem l;
        l.row = row;
        l.column = column;
        l.mark = r[8];
        l.step = byte_at(r, 9);
        l.end_row = byte_at(r, 10);
        l.end_column = byte_at(r, 11);
        l.text = get_text(r, 12, 22);
        l.number_width = byte_at(r, 34);
        f.lines.push_back(l);
        break;
      }
      case 3: {
        DataField x = get_data_field(r, ItemUse::kScreen);
        x.row = row;
        x.column = column;
        f.fields.push_back(x);
        break;
      }
      case 4: {
        Check c = get_check(r);
        c.at = std::make_pair(row, column);
        // Set aside until all records are read, so that matching a check to its field does not
        // depend on the field coming first.
        checks.emplace_back(std::make_pair(program, form), c);
        break;
      }
      case 5: {
        int count = byte_at(r, 8) + 1;
        f.repeated = true;
        // The stored count ends the reading, so the zero bytes after the last place are not taken
        // for the place 0,0. A stored 1 means 2 repetitions, and the loop stops after one place.
        for (int j = 0; j < 12 && static_cast<int>(f.repeats.size()) + 1 < count; ++j)
          f.repeats.emplace_back(byte_at(r, 9 + 2 * j), byte_at(r, 10 + 2 * j));
        break;
      }
      case 6: {
        Lookup l = get_lookup(r);
        l.at = std::make_pair(row, column);
        lookups.emplace_back(std::make_pair(program, form), l);
        break;
      }
      default:
        *error = "record " + std::to_string(n) + " is of unknown kind " + std::to_string(kind);
        return false;
    }
  }
  for (auto& [key, c] : checks) {
    Form& f = forms[key];
    // A lambda of clang 14 cannot name a structured binding: the place apart.
    const auto at = c.at.value_or(decltype(c.at)::value_type{-1, -1});
    // The check goes to the first field at its place that has none yet; with no such field it
    // stays loose and keeps its place.
    auto it = std::find_if(f.fields.begin(), f.fields.end(), [&](const DataField& x) {
      return x.row == at.first && x.column == at.second && !x.check;
    });
    if (it != f.fields.end()) {
      // A number equal to the field's is dropped because form_records passes the field's number
      // along anyway; a different one is kept.
      if (c.number == it->number) c.number.reset();
      c.at.reset();
      it->check = c;
    } else {
      f.loose_checks.push_back(c);
    }
  }
  for (auto& [key, l] : lookups) {
    Form& f = forms[key];
    const auto at = l.at.value_or(decltype(l.at)::value_type{-1, -1});
    auto it = std::find_if(f.fields.begin(), f.fields.end(), [&](const DataField& x) {
      return x.row == at.first && x.column == at.second && !x.lookup;
    });
    if (it != f.fields.end()) {
      l.at.reset();
      it->lookup = l;
    } else {
      f.loose_lookups.push_back(l);
    }
  }
  // Drawing comes last because it needs the form's fields and repetitions complete. The program
  // entry is made here if no header record named it.
  for (auto& [key, f] : forms) {
    make_drawing(&f);
    ScreenProgram& p = programs[key.first];
    p.number = key.first;
    p.module = file->module;
    p.forms.push_back(f);
  }
  for (auto& [n, p] : programs) file->programs.push_back(p);
  return true;
}

// Writes statements that parse_screens can read, below a first line that its caller handles. Drawn
// texts and lines are left out, as the drawing already shows them.
std::string print_screen_program(const ScreenProgram& p) {
  std::string out = "screens " + p.module + " " + std::to_string(p.number) + "\n";
  for (const Form& f : p.forms) {
    out += "\nform " + std::to_string(f.number) + " area " + where(f.top, f.left) + " " + where(f.bottom, f.right) + "\n";
    if (f.drawing) out += print_drawing(*f.drawing, kScreenRules);
    if (!f.highlights.empty()) {
      out += "highlight";
      for (const Highlight& h : f.highlights) out += " " + where(h.row, h.column);
      out += "\n";
    }
    auto mark = [](char m) {
      if (m == 0) return std::string();
      if (m == 'H') return std::string(" highlight");
      return " mark=" + std::string(1, m);
    };
    for (const TextItem& t : f.texts)
      if (!t.drawn) out += "text " + where(t.row, t.column) + " " + quote(t.text) + mark(t.mark) + "\n";
    for (const LineItem& l : f.lines) {
      if (l.drawn) continue;
      out += "line " + where(l.row, l.column) + " " + where(l.end_row, l.end_column) + " " + quote(l.text);
      // Undoes the packing of parse_line: 254 prints as every=2, while 1 is the default and prints
      // nothing.
      if (l.step > 128)
        out += " every=" + std::to_string(256 - l.step);
      else if (l.step != 1)
        out += " step=" + std::to_string(l.step);
      if (l.number_width) out += " width=" + std::to_string(l.number_width);
      out += mark(l.mark) + "\n";
    }
    for (const DataField& x : f.fields) out += print_data_field(x, p.module, ItemUse::kScreen, f.repeated);
    for (const Check& c : f.loose_checks) out += print_check(c, p.module, true) + "\n";
    for (const Lookup& l : f.loose_lookups) out += print_lookup(l, p.module, true) + "\n";
    if (f.repeated) {
      const DataField* first = first_field(f);
      bool uniform = first && f.repeats.size() >= 1;
      int dr = 0, dc = 0;
      if (uniform) {
        dr = f.repeats[0].first - first->row;
        dc = f.repeats[0].second - first->column;
        uniform = dr >= 0 && dc >= 0;
        // The short form is used only when each place is a whole multiple of the first step. From
        // 3,11 the place 5,11 gives "repeat 2 by 2,0"; with 8,11 as a further place the test
        // expects 3+2*2 = 7, fails, and the places are listed.
        for (std::size_t k = 0; uniform && k < f.repeats.size(); ++k)
          uniform = f.repeats[k] == std::make_pair(first->row + static_cast<int>(k + 1) * dr,
                                                   first->column + static_cast<int>(k + 1) * dc);
      }
      if (uniform) {
        out += "repeat " + std::to_string(f.repeats.size() + 1) + " by " + where(dr, dc) + "\n";
      } else {
        out += "repeat";
        for (const auto& [r, c] : f.repeats) out += " " + where(r, c);
        out += "\n";
      }
    }
  }
  return out;
}

}  // namespace qvdef

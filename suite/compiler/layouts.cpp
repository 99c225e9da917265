/*
 * Turns print layout source into fixed-length records and such records back into source. On the
 * way out, parse_layouts fills a LayoutProgram, check_layout_program sorts and checks it and
 * expands its drawings into single items, and encode_layouts writes the records. On the way back,
 * decode_layouts rebuilds the structures and redraws what it can, and print_layout_program writes
 * statements that parse_layouts can read. The checking step cannot be left out before encoding,
 * because layout_records looks at texts, runs and fields but not at a drawing. Both the key
 * comparison in the check and the encoder rely on layout_records, so they see the same bytes.
 */
#include "suite/compiler/layouts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "lib/text/byte_order.h"

namespace qvdef {

namespace {

// One less than the 16 bytes the title has in the layout header, so the longest title still leaves
// a byte of its slot unused.
constexpr int kTitleLength = 15;
constexpr int kLayoutTextLength = 24;
constexpr int kHighestLineWidth = 251;
// The offsets start at byte 9 of a 36-byte record, so 27 of them end exactly at byte 35.
constexpr int kMostRepetitions = 27;

// Gives the LINE,COLUMN form that text and run statements use, so print_layout_program shares it
// with the error messages.
std::string where(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

// The limits of a section's drawing, used alike for reading, expanding, redrawing and printing; if
// these differed, a printed drawing might not read back the same. The lower bound of 1 gives a
// section of 0 lines, or a decoded width of 0, a range that is not empty.
DrawingRules section_rules(const Layout& layout, const Section& section) {
  DrawingRules rules;
  rules.first_row = 1;
  rules.last_row = std::max(section.lines, 1);
  rules.first_column = 1;
  rules.width = std::max(layout.line_width, 1);
  rules.text_limit = kLayoutTextLength;
  rules.screen_lines = false;
  return rules;
}

// The places the fields occupy, handed to the drawing functions together with the texts and runs,
// since a drawing shows fields too but their definitions stay in field statements.
std::vector<Span> field_spans(const Section& s) {
  std::vector<Span> spans;
  for (const DataField& f : s.fields) spans.push_back({f.row, f.column, f.width});
  return spans;
}

// Starts a record with its six key bytes and zeros after them. Each number is kept in one byte, so
// it must lie in 0 to 255 to survive.
Record key_record(int program, int layout, int section, int row, int kind, int column) {
  Record r(kFormRecordLength, '\0');
  r[0] = static_cast<char>(program);
  r[1] = static_cast<char>(layout);
  r[2] = static_cast<char>(section);
  r[3] = static_cast<char>(row);
  r[4] = static_cast<char>(kind);
  r[5] = static_cast<char>(column);
  return r;
}

// Builds all records of one layout, sorted by key. Items are added in any convenient order, since
// the sort puts them in their final places; drawn items appear only if check_section has already
// expanded the drawing.
std::vector<Record> layout_records(int program, const Layout& l) {
  std::vector<Record> records;
  records.push_back(key_record(program, l.number, 0, 0, 0, 0));
  int variables = 0;
  for (const Section& s : l.sections) {
    Record header = key_record(program, l.number, s.number, 0, 0, 0);
    header[12] = s.type;
    header[13] = static_cast<char>(s.lines);
    records.push_back(header);
    if (s.has_repeat) {
      // Row 0 with kind 5 sorts right behind the section's own header (row 0, kind 0) and ahead of
      // the items, whose rows start at 1.
      Record r = key_record(program, l.number, s.number, 0, 5, 0);
      r[8] = static_cast<char>(s.offsets.size());
      for (std::size_t k = 0; k < s.offsets.size(); ++k) r[9 + k] = static_cast<char>(s.offsets[k]);
      records.push_back(r);
    }
    for (const TextItem& t : s.texts) {
      Record r = key_record(program, l.number, s.number, t.row, 1, t.column);
      put_text(&r, 10, 26, t.text);
      records.push_back(r);
    }
    for (const LineItem& run : s.runs) {
      Record r = key_record(program, l.number, s.number, run.row, 2, run.column);
      r[11] = static_cast<char>(run.end_column);
      // check_layout_program builds records even after an error was reported for a run, so an
      // empty text can arrive here; a blank then takes its place.
      r[12] = run.text.empty() ? ' ' : run.text[0];
      records.push_back(r);
    }
    for (const DataField& f : s.fields) {
      Record r = key_record(program, l.number, s.number, f.row, 3, f.column);
      put_data_field(f, ItemUse::kLayout, false, &r);
      records.push_back(r);
      variables += f.variable ? 1 : 0;
    }
  }
  // Section numbers start at 1, so the layout header, with section 0, comes out first and can be
  // found at index 0 below.
  sort_records(&records, 6);
  // The reference has to be taken after the sort, which moves records about. The header is
  // completed only now because the variable count is known only once every section has been
  // walked.
  Record& h = records[0];
  // The count includes the header itself: a header, two section headers, one repeat record and six
  // items give 10.
  put_be16(&h[8], static_cast<uint16_t>(records.size()));
  put_be16(&h[10], static_cast<uint16_t>(variables));
  h[13] = static_cast<char>(l.page_length);
  h[14] = static_cast<char>(l.line_width);
  put_text(&h, 15, 16, l.title);
  h[31] = static_cast<char>(l.foot_lines);
  return records;
}

// Checks one section and also changes it: the items of its drawing are appended to texts and runs.
// Call it once per section, before layout_records; a second call would append the drawn items
// again and produce equal keys.
void check_section(const std::string& module, const Layout& l, Section* s, Diagnostics& d) {
  std::string name = "layout " + std::to_string(l.number) + " section " + std::to_string(s->number) + ": ";
  if (s->type == 'R' && s->has_repeat &&
      (s->offsets.empty() || s->offsets.size() > static_cast<std::size_t>(kMostRepetitions)))
    d.error(s->place, name + "a repeated section prints 1 to 27 repetitions on a line");
  // A program ejects the page when a section does not fit what is left of
  // it; a section longer than the page above its foot never fits and would
  // run through the foot lines into the next page.
  if (s->lines > l.page_length - l.foot_lines && l.foot_lines < l.page_length)
    d.error(s->place, name + "its " + std::to_string(s->lines) + " lines do not fit the page's " +
                          std::to_string(l.page_length - l.foot_lines) + " lines above its foot");
  // Offsets may be listed in any order, so the largest is searched for rather than taken from the
  // end. Without offsets it stays 0 and the plain line width applies.
  int widest_offset = 0;
  for (int o : s->offsets) widest_offset = std::max(widest_offset, o);
  if (s->drawing) {
    std::vector<TextItem> texts;
    std::vector<LineItem> runs;
    items_from_drawing(*s->drawing, field_spans(*s), {}, section_rules(l, *s), &texts, &runs, d);
    s->texts.insert(s->texts.end(), texts.begin(), texts.end());
    s->runs.insert(s->runs.end(), runs.begin(), runs.end());
  }
  // Every item lies on one of the section's lines and within the line width,
  // in every repetition.
  auto check_extent = [&](const SourcePlace& place, int row, int column, int last, const std::string& what) {
    // An item on a wrong line gets this error alone, without a second one about its width. In a
    // section of 0 lines every row fails here.
    if (row < 1 || row > s->lines) {
      d.error(place, name + what + " at " + where(row, column) + " lies past the section's " +
                         std::to_string(s->lines) + " lines");
      return;
    }
    if (column < 1 || last + widest_offset > l.line_width)
      d.error(place, name + what + " at " + where(row, column) + " runs past the line width " +
                         std::to_string(l.line_width) + (widest_offset ? " in its last repetition" : ""));
  };
  for (const TextItem& t : s->texts) {
    // Only stated texts are measured here; the length of drawn ones is governed by the text_limit
    // that section_rules passes along.
    if (!t.drawn && (t.text.empty() || t.text.size() > static_cast<std::size_t>(kLayoutTextLength) ||
                     t.text.find('\0') != std::string::npos)) {
      d.error(t.place, name + "a text holds 1 to 24 characters");
      continue;
    }
    // The last column is inclusive: 13 characters from column 17 end at 29. In a repeated section
    // the widest offset is added, so a field of width 10 at column 9 ends at 18 and, with offsets
    // 0 and 20, at 38, which fits a width of 40.
    check_extent(t.place, t.row, t.column, t.column + static_cast<int>(t.text.size()) - 1, "the text");
  }
  for (const LineItem& r : s->runs) {
    // A run passes only with exactly one character that is not NUL; an end column equal to the
    // start is allowed and gives a run of length one.
    if (r.text.size() != 1 || r.text[0] == '\0' || r.end_column < r.column) {
      d.error(r.place, name + "a run is one character from its column to an end column at or after it");
      continue;
    }
    check_extent(r.place, r.row, r.column, r.end_column, "the run");
  }
  for (const DataField& f : s->fields) {
    check_extent(f.place, f.row, f.column, f.column + f.width - 1, "the field");
    // The general ledger's page heading stores the page number into variable
    // 1 of section 1 as a double.
    if (module == "QVGL" && s->number == 1 && f.variable && f.number == 1 && f.type != 'D' && f.type != 'F')
      d.warning(f.place, name + "variable 1 is the page number, stored as a double; a field of type " +
                             std::string(1, f.type) + " does not read it");
  }
}

}  // namespace

// Module QVGL and company 00 give QVGL00PL.DAT.
std::string layout_file_name(const std::string& module, const std::string& company) {
  return module + company + "PL.DAT";
}

// Reads statements from index first to the end and appends to the program's layouts. It checks
// syntax and the range of single numbers; whether items fit their section and whether numbers
// repeat is left to check_layout_program.
void parse_layouts(const std::vector<SourceLine>& lines, std::size_t first, LayoutProgram* p, Diagnostics& d) {
  // The layout and section that following statements belong to. They point into vectors, so each
  // push_back is followed by pointing anew, and a new layout clears section as its old target may
  // have moved. A rejected layout or section sets its pointer to null, so statements under it are
  // reported instead of landing in the previous one.
  Layout* layout = nullptr;
  Section* section = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_keyword_statement(lines[i], &s, d)) continue;
    const std::string& k = s.keyword();
    if (k == "layout") {
      Layout l;
      l.place = s.place;
      long n, page = 66, width = 80, foot = 0;
      std::string reason;
      Options o(s, d);
      if (s.words.size() != 3 || !parse_number(s.words[1], 1, 255, &n) || !decode_string(s.words[2], &l.title, &reason)) {
        d.error(s.place, "expected: layout N (1-255) \"TITLE\" page=LINES width=COLUMNS foot=LINES");
        layout = nullptr;
        section = nullptr;
        continue;
      }
      if (!o.number("page", 1, 255, &page) || !o.number("width", 1, kHighestLineWidth, &width) ||
          !o.number("foot", 0, 255, &foot) || !o.finish()) {
        layout = nullptr;
        section = nullptr;
        continue;
      }
      l.number = static_cast<int>(n);
      l.page_length = static_cast<int>(page);
      l.line_width = static_cast<int>(width);
      l.foot_lines = static_cast<int>(foot);
      p->layouts.push_back(l);
      layout = &p->layouts.back();
      section = nullptr;
      continue;
    }
    if (!layout) {
      d.error(s.place, k + " comes before any layout");
      if (k == "draw") {
        Drawing ignored;
        // The drawing is read although it has no home, so that its lines are not taken for
        // statements. The result is lessened by one because the loop then adds one.
        i = read_drawing(lines, i, DrawingRules{1, 255, 1, 255, 24, false}, &ignored, d) - 1;
      }
      continue;
    }
    if (k == "section") {
      Section sec;
      sec.place = s.place;
      long n, count = -1;
      Options o(s, d);
      bool ok = s.words.size() >= 2 && s.words.size() <= 3 && parse_number(s.words[1], 1, 254, &n);
      if (ok && s.words.size() == 3) {
        if (s.words[2] == "repeated")
          sec.type = 'R';
        else if (s.words[2] != "normal")
          ok = false;
      }
      if (!ok) {
        d.error(s.place, "expected: section N (1-254) [normal | repeated] lines=N [across=OFFSET,OFFSET,...]");
        section = nullptr;
        continue;
      }
      if (!o.number("lines", 0, 255, &count)) {
        section = nullptr;
        continue;
      }
      // The option accepts no number below 0, so a count still at -1 means that lines= was not
      // given.
      if (count < 0) {
        d.error(s.place, "a section gives its number of lines (lines=)");
        section = nullptr;
        continue;
      }
      if (const std::string* across = o.find("across")) {
        if (sec.type != 'R') d.error(s.place, "only a repeated section has repetitions across the line");
        // This flag, not the type, decides whether a repeat record is written and whether across=
        // is printed.
        sec.has_repeat = true;
        std::size_t start = 0;
        // Takes one piece between commas per turn: for 0,20 the first piece is 0, start moves to
        // 2, and the second piece, with no comma after it, ends the loop. After a bad piece the
        // offsets already read stay.
        for (;;) {
          std::size_t comma = across->find(',', start);
          long offset;
          if (!parse_number(across->substr(start, comma == std::string::npos ? std::string::npos : comma - start), 0,
                            255, &offset)) {
            d.error(s.place, "across= lists column offsets from 0 to 255, divided by commas");
            break;
          }
          sec.offsets.push_back(static_cast<int>(offset));
          if (comma == std::string::npos) break;
          start = comma + 1;
        }
      }
      if (!o.finish()) {
        section = nullptr;
        continue;
      }
      sec.number = static_cast<int>(n);
      sec.lines = static_cast<int>(count);
      layout->sections.push_back(sec);
      section = &layout->sections.back();
      continue;
    }
    if (!section) {
      d.error(s.place, k + " comes before any section of the layout");
      if (k == "draw") {
        Drawing ignored;
        i = read_drawing(lines, i, DrawingRules{1, 255, 1, 255, 24, false}, &ignored, d) - 1;
      }
      continue;
    }
    if (k == "draw") {
      Drawing drawing;
      if (section->lines == 0) d.error(s.place, "a section of 0 lines has nothing to draw");
      // The section's lines and the layout's width are already known here, as both are set in the
      // statements that open them. Even a section of 0 lines has its drawing read, so its lines
      // are used up.
      i = read_drawing(lines, i, section_rules(*layout, *section), &drawing, d) - 1;
      // The second drawing has been read past by now; the first one is kept.
      if (section->drawing)
        d.error(s.place, "section " + std::to_string(section->number) + " is drawn twice");
      else
        section->drawing = drawing;
    } else if (k == "text") {
      TextItem t;
      t.place = s.place;
      std::string reason;
      if (s.words.size() != 3 || !s.options.empty() || !parse_position(s.words[1], &t.row, &t.column) ||
          !decode_string(s.words[2], &t.text, &reason)) {
        d.error(s.place, "expected: text LINE,COLUMN \"TEXT\"" + (reason.empty() ? "" : ": " + reason));
        continue;
      }
      section->texts.push_back(t);
    } else if (k == "run") {
      LineItem r;
      r.place = s.place;
      long end;
      std::string reason;
      if (s.words.size() != 4 || !s.options.empty() || !parse_position(s.words[1], &r.row, &r.column) ||
          !parse_number(s.words[2], 1, 255, &end) || !decode_string(s.words[3], &r.text, &reason)) {
        d.error(s.place, "expected: run LINE,COLUMN END-COLUMN \"C\"" + (reason.empty() ? "" : ": " + reason));
        continue;
      }
      // A run lies on a single line, so it ends on the row where it starts; its columns are
      // compared later, in check_section.
      r.end_row = r.row;
      r.end_column = static_cast<int>(end);
      section->runs.push_back(r);
    } else if (k == "field") {
      DataField f;
      if (parse_data_field(s, p->module, ItemUse::kLayout, &f, d)) section->fields.push_back(f);
    } else {
      d.error(s.place, "unknown statement " + k + " (layout, section, draw, text, run, field)");
    }
  }
}

// Sorts, checks and expands a parsed program in place. Sorting by number brings equal numbers side
// by side, so comparing with the previous entry finds every duplicate, and the stable sort makes
// the later definition in the source the one reported.
void check_layout_program(LayoutProgram* p, Diagnostics& d) {
  std::stable_sort(p->layouts.begin(), p->layouts.end(),
                   [](const Layout& a, const Layout& b) { return a.number < b.number; });
  for (std::size_t i = 0; i < p->layouts.size(); ++i) {
    Layout& l = p->layouts[i];
    if (i > 0 && l.number == p->layouts[i - 1].number)
      d.error(l.place, "layout " + std::to_string(l.number) + " is defined twice");
    if (l.title.size() > static_cast<std::size_t>(kTitleLength) || l.title.find('\0') != std::string::npos)
      d.error(l.place, "layout " + std::to_string(l.number) + ": the title has more than 15 characters");
    // A page of 66 lines with 6 foot lines leaves 60 for sections. When nothing is left, this one
    // error stands for the layout, and check_section skips its own test of the fit.
    if (l.foot_lines >= l.page_length)
      d.error(l.place, "layout " + std::to_string(l.number) + ": the foot lines leave no line of the page");
    std::stable_sort(l.sections.begin(), l.sections.end(),
                     [](const Section& a, const Section& b) { return a.number < b.number; });
    for (std::size_t j = 0; j < l.sections.size(); ++j) {
      if (j > 0 && l.sections[j].number == l.sections[j - 1].number)
        d.error(l.sections[j].place, "layout " + std::to_string(l.number) + ": section " +
                                         std::to_string(l.sections[j].number) + " is defined twice");
      check_section(p->module, l, &l.sections[j], d);
    }
    // Built only to be examined, then dropped; encode_layouts builds the records again. This must
    // follow the loop over the sections, which adds the drawn items.
    std::vector<Record> records = layout_records(p->number, l);
    if (records.size() > 65535) d.error(l.place, "the layout holds more than 65535 records");
    // After the sort, records with the same key are neighbours. Two texts at 1,1 are caught, but a
    // text and a field at 1,1 differ in kind and are not, nor are items that merely overlap from
    // different columns.
    for (std::size_t k = 1; k < records.size(); ++k) {
      if (records[k - 1].compare(0, 6, records[k], 0, 6) == 0) {
        // Indexed by the kind byte, 0 to 3; the repeat record's kind 5 lies outside the table and
        // is named separately below.
        static const char* const kKinds[] = {"header", "text", "run", "field"};
        int kind = byte_at(records[k], 4);
        d.error(l.place, "layout " + std::to_string(l.number) + " section " + std::to_string(byte_at(records[k], 2)) +
                             ": two " + (kind < 4 ? kKinds[kind] : "repeat") + " items at " +
                             where(byte_at(records[k], 3), byte_at(records[k], 5)));
      }
    }
  }
}

void check_layouts_against_catalog(const LayoutProgram& p, const Catalog& catalog, Diagnostics& d) {
  for (const Layout& l : p.layouts)
    for (const Section& s : l.sections)
      for (const DataField& f : s.fields) check_against_catalog(f, catalog, d);
}

// Expects programs that have been through check_layout_program. A result straight from
// decode_layouts keeps its drawn items only inside the drawing, so they would be absent from the
// records.
std::string encode_layouts(const LayoutFile& file) {
  std::vector<Record> records;
  for (const LayoutProgram& p : file.programs)
    for (const Layout& l : p.layouts) {
      std::vector<Record> block = layout_records(p.number, l);
      records.insert(records.end(), block.begin(), block.end());
    }
  // Each layout's records are sorted already; the programs and layouts keep
  // their blocks whole in key order.
  sort_records(&records, 6);
  auto n = static_cast<uint32_t>(records.size());
  // The first number counts the header record too: 10 records give 11, then 10 three times, and a
  // file of 396 bytes.
  std::string out = header_record(kFormRecordLength, n + 1, n, n, n);
  for (const Record& r : records) out += r;
  return out;
}

// Rebuilds the programs from a file's bytes. The caller sets module and company in the file first,
// as they are copied into each program. On failure it returns false and leaves the programs empty.
bool decode_layouts(const std::string& bytes, LayoutFile* file, std::string* error) {
  file->programs.clear();
  FileHeader h;
  if (!read_record_file_header(bytes, kFormRecordLength, &h, error)) return false;
  std::map<int, std::map<int, Layout>> programs;
  // Sections are gathered apart from their layouts, because redrawing one needs all its items and
  // the layout's line width, which are certain only after the last record.
  std::map<std::tuple<int, int, int>, Section> sections;
  for (uint32_t n = 1; n <= h.highest; ++n) {
    Record r = record_at(bytes, kFormRecordLength, n);
    int program = byte_at(r, 0), layout = byte_at(r, 1), section = byte_at(r, 2), row = byte_at(r, 3),
        kind = byte_at(r, 4), column = byte_at(r, 5);
    // Creates the layout when its first record turns up, whichever that is; without a header
    // record the defaults of Layout remain.
    Layout& l = programs[program][layout];
    l.number = layout;
    // Section 0 marks the layout header. Its record and variable counts are not read, since
    // layout_records works them out anew.
    if (section == 0) {
      l.page_length = byte_at(r, 13);
      l.line_width = byte_at(r, 14);
      l.title = get_text(r, 15, 16);
      l.foot_lines = byte_at(r, 31);
      continue;
    }
    Section& s = sections[{program, layout, section}];
    s.number = section;
    if (row == 0 && kind == 0) {
      s.type = r[12];
      s.lines = byte_at(r, 13);
    } else if (row == 0 && kind == 5) {
      s.has_repeat = true;
      // The cap keeps the last index at 9 + 26 = 35, the final byte of the record, whatever count
      // byte 8 holds.
      for (int k = 0; k < std::min<int>(byte_at(r, 8), kMostRepetitions); ++k) s.offsets.push_back(byte_at(r, 9 + k));
    } else if (kind == 1) {
      TextItem t;
      t.row = row;
      t.column = column;
      t.text = get_text(r, 10, 26);
      s.texts.push_back(t);
    } else if (kind == 2) {
      LineItem run;
      run.row = run.end_row = row;
      run.column = column;
      run.end_column = byte_at(r, 11);
      run.text = std::string(1, r[12]);
      s.runs.push_back(run);
    } else if (kind == 3) {
      DataField f = get_data_field(r, ItemUse::kLayout);
      f.row = row;
      f.column = column;
      s.fields.push_back(f);
    } else {
      *error = "record " + std::to_string(n) + " is of unknown kind " + std::to_string(kind);
      return false;
    }
  }
  // The map runs in order of program, layout and section, so each layout receives its sections by
  // ascending number without a sort.
  for (auto& [key, s] : sections) {
    Layout& l = programs[std::get<0>(key)][std::get<1>(key)];
    // Splits the items into a drawing and the rest, which must be stated singly. Only the rest
    // stays in texts and runs; check_section brings the drawn ones back once the printed source is
    // parsed.
    DrawnForm drawn = draw_what_can_be_drawn(s.texts, s.runs, field_spans(s), section_rules(l, s));
    s.texts = drawn.stated_texts;
    s.runs = drawn.stated_lines;
    if (drawn.any && s.lines > 0) s.drawing = drawn.drawing;
    l.sections.push_back(s);
  }
  for (auto& [number, layouts] : programs) {
    LayoutProgram p;
    p.module = file->module;
    p.company = file->company;
    p.number = number;
    for (auto& [n, l] : layouts) p.layouts.push_back(l);
    file->programs.push_back(p);
  }
  return true;
}

// Writes source that begins with the program's own line, which parse_layouts does not read itself:
// its caller takes that line and starts it at the next one.
std::string print_layout_program(const LayoutProgram& p) {
  std::string out = "layouts " + p.module + " " + p.company + " " + std::to_string(p.number) + "\n";
  for (const Layout& l : p.layouts) {
    out += "\nlayout " + std::to_string(l.number) + " " + quote(l.title) + " page=" + std::to_string(l.page_length) +
           " width=" + std::to_string(l.line_width) + " foot=" + std::to_string(l.foot_lines) + "\n";
    for (const Section& s : l.sections) {
      out += "\nsection " + std::to_string(s.number) + (s.type == 'R' ? " repeated" : "") +
             " lines=" + std::to_string(s.lines);
      if (s.has_repeat) {
        out += " across=";
        for (std::size_t k = 0; k < s.offsets.size(); ++k) out += (k ? "," : "") + std::to_string(s.offsets[k]);
      }
      out += "\n";
      // After a check, texts and runs also hold the items of the drawing, so those marked drawn
      // are left out below. Printed both ways, they would come back as two records with one key.
      if (s.drawing) out += print_drawing(*s.drawing, section_rules(l, s));
      for (const TextItem& t : s.texts)
        if (!t.drawn) out += "text " + where(t.row, t.column) + " " + quote(t.text) + "\n";
      for (const LineItem& r : s.runs)
        if (!r.drawn) out += "run " + where(r.row, r.column) + " " + std::to_string(r.end_column) + " " + quote(r.text) + "\n";
      for (const DataField& f : s.fields) out += print_data_field(f, p.module, ItemUse::kLayout, false);
    }
  }
  return out;
}

}  // namespace qvdef

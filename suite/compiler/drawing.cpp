/*
 * Converts between drawings, in which a form is laid out as rows of characters, and the positioned
 * text and line items they stand for. Reading collects the rows as CP437 cells and lays them on a
 * grid, from which fields, then lines, then texts are taken. Fields and lines block their cells,
 * and later steps leave blocked cells alone, so that order decides what a character becomes.
 * Rendering goes the other way and puts items back into rows. The choice of what can be drawn uses
 * both directions: an item joins the drawing only if reading the rendered result returns exactly
 * the same items.
 */
#include "suite/compiler/drawing.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

namespace qvdef {

namespace {

// Strips blanks only, not tabs; a string of nothing but blanks becomes empty.
std::string trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string where(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

// Bytes from 0x80 up count as run characters, which lets CP437 box characters form lines. They are
// never passed to isalnum, whose answer for them would depend on the locale.
bool is_run_character(uint8_t c) {
  return c != ' ' && c != '_' && !(c < 0x80 && std::isalnum(c));
}

// Splits a run of text at word ends into pieces of at most `limit`
// characters; each piece with its offset in the run.
std::vector<std::pair<int, std::string>> split_text(const std::string& run, int limit) {
  // The limit must be at least 1, or the loop would not advance.
  std::vector<std::pair<int, std::string>> pieces;
  std::size_t at = 0;
  while (at < run.size()) {
    std::string rest = run.substr(at);
    if (rest.size() <= static_cast<std::size_t>(limit)) {
      pieces.emplace_back(static_cast<int>(at), rest);
      break;
    }
    // The search includes the position just past the limit, so a piece may fill the limit exactly.
    // With limit 5, "Hello world" has its blank at 5 and gives "Hello" at offset 0 and "world" at
    // offset 6; the blank itself belongs to neither piece.
    std::size_t blank = rest.rfind(' ', static_cast<std::size_t>(limit));
    if (blank != std::string::npos && blank > 0) {
      pieces.emplace_back(static_cast<int>(at), rest.substr(0, blank));
      at += blank + 1;
    } else {
      // A word longer than the limit is cut in the middle, and nothing is dropped.
      pieces.emplace_back(static_cast<int>(at), rest.substr(0, static_cast<std::size_t>(limit)));
      at += static_cast<std::size_t>(limit);
    }
  }
  return pieces;
}

}  // namespace

// Starts at the line that opens the drawing and returns the index after "end", where the caller
// goes on. A bad row is reported and left out while reading continues, so one pass can report
// several errors. Without an "end" the rest of the lines is used up and the error points at the
// opening line.
std::size_t read_drawing(const std::vector<SourceLine>& lines, std::size_t at, const DrawingRules& rules,
                         Drawing* drawing, Diagnostics& d) {
  drawing->place = lines[at].place;
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    std::string t = trimmed(line.text);
    if (t == "end") return i + 1;
    // Skipping '#' lines lets the column rulers written by print_drawing be read back.
    if (t.empty() || t[0] == '#') continue;
    std::size_t bar = line.text.find('|');
    std::string number = bar == std::string::npos ? "" : trimmed(line.text.substr(0, bar));
    long row;
    if (!parse_number(number, rules.first_row, rules.last_row, &row)) {
      d.error(line.place, "a drawing line is ROW|TEXT with a row from " + std::to_string(rules.first_row) + " to " +
                              std::to_string(rules.last_row) + ", or end");
      continue;
    }
    if (drawing->rows.count(static_cast<int>(row))) {
      d.error(line.place, "row " + std::to_string(row) + " is drawn twice");
      continue;
    }
    std::string cells;
    if (!bar_text_to_cp437(line, bar, &cells, d)) continue;
    // The width is checked after conversion, when one byte is one cell, so characters that take
    // several bytes in the source count once. With first column 0 and width 80 the message names
    // column 79.
    if (cells.size() > static_cast<std::size_t>(rules.width)) {
      d.error(line.place, "row " + std::to_string(row) + " is " + std::to_string(cells.size()) +
                              " characters wide, past the last column " +
                              std::to_string(rules.first_column + rules.width - 1));
      continue;
    }
    drawing->rows[static_cast<int>(row)] = cells;
    drawing->places[static_cast<int>(row)] = line.place;
  }
  d.error(lines[at].place, "the drawing has no end");
  return lines.size();
}

namespace {

// The cells of a drawing while its items are taken out of it: a cell that
// belongs to a field or a line is blocked, so no text runs over it.
struct Grid {
  // Both are references, so the drawing and the rules must outlive the grid.
  const Drawing& drawing;
  const DrawingRules& rules;
  // Declared before cells and blocked because their initializers use these two. There is a line of
  // cells for every row from 0 to the last, so row numbers index the grid directly, while columns
  // are shifted by first_column.
  int rows, width;
  std::vector<std::string> cells;
  std::vector<std::vector<bool>> blocked;

  Grid(const Drawing& d, const DrawingRules& r)
      : drawing(d), rules(r), rows(r.last_row + 1), width(r.width),
        cells(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(width), ' ')),
        blocked(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(width))) {
    // Overwrites the start of a blank row, so each row keeps its full width however short its text
    // is. Rows and widths must already be within the rules, as read_drawing and render_drawing
    // ensure.
    for (const auto& [row, text] : d.rows) cells[row].replace(0, text.size(), text);
  }
  // A row that was not drawn has no place of its own, so an error about it points at the drawing's
  // opening line.
  SourcePlace place_of(int row) const {
    auto it = drawing.places.find(row);
    return it != drawing.places.end() ? it->second : drawing.place;
  }
  int column(int index) const { return index + rules.first_column; }
};

// Every '_' lies in a field and every field is drawn in '_'; the fields'
// cells are blocked.
void take_fields(Grid& g, const std::vector<Span>& fields, Diagnostics& d) {
  for (const Span& f : fields) {
    bool drawn = true;
    for (int c = f.column; c < f.column + f.width; ++c) {
      int i = c - g.rules.first_column;
      // Cells outside the grid are passed over without an error here; the part of the field inside
      // is still checked.
      if (f.row < 0 || f.row >= g.rows || i < 0 || i >= g.width) continue;
      // Blocked even when the cell is not '_', so a wrongly drawn field does not also turn up as
      // text.
      g.blocked[f.row][i] = true;
      if (g.cells[f.row][i] != '_') drawn = false;
    }
    if (!drawn)
      d.error(g.place_of(f.row), "the field at " + where(f.row, f.column) + " (width " + std::to_string(f.width) +
                                     ") is not drawn as '_' in the drawing");
  }
  for (int r = 0; r < g.rows; ++r) {
    for (int i = 0; i < g.width; ++i) {
      if (g.cells[r][i] == '_' && !g.blocked[r][i]) {
        d.error(g.place_of(r), "the '_' at " + where(r, g.column(i)) + " lies in no field");
        // One stray '_' per row is enough; the rest of a run would repeat the same error.
        break;
      }
    }
  }
}

// Both ends are inclusive. The indexes are shifted to column numbers here, and the line starts
// without a highlight.
LineItem drawn_line(const Grid& g, int row, int index, int end_row, int end_index, char c) {
  LineItem l;
  l.place = g.place_of(row);
  l.row = row;
  l.column = g.column(index);
  l.end_row = end_row;
  l.end_column = g.column(end_index);
  l.text = std::string(1, c);
  l.drawn = true;
  return l;
}

// Columns of '|' over two rows or more (screens).
void take_vertical_lines(Grid& g, std::vector<LineItem>* lines) {
  // Must run before take_texts, which would otherwise pick up every '|' as text.
  for (int i = 0; i < g.width; ++i) {
    for (int r = 0; r < g.rows;) {
      int end = r;
      while (end < g.rows && g.cells[end][i] == '|' && !g.blocked[end][i]) ++end;
      // A single '|' is left unblocked and becomes text. With '|' in rows 3 to 5, end stops at 6
      // and the line runs from 3 to 5.
      if (end - r >= 2) {
        lines->push_back(drawn_line(g, r, i, end - 1, i, '|'));
        for (int k = r; k < end; ++k) g.blocked[k][i] = true;
      }
      // When the cell is no '|', end equals r, and the extra step keeps the loop moving.
      r = end > r ? end : r + 1;
    }
  }
}

// Runs of one character along a row: two or more '~' on screens, three or
// more of a character that is not a letter, digit or blank in layouts.
void take_runs(Grid& g, std::vector<LineItem>* lines) {
  for (int r = 0; r < g.rows; ++r) {
    for (int i = 0; i < g.width;) {
      auto c = static_cast<uint8_t>(g.cells[r][i]);
      bool candidate = g.rules.screen_lines ? c == '~' : is_run_character(c);
      int end = i;
      while (candidate && end < g.width && g.cells[r][end] == g.cells[r][i] && !g.blocked[r][end]) ++end;
      // Shorter runs stay unblocked for take_texts: in a layout "--" is text and "---" is a line.
      // A change of character ends a run, so "===---" gives two lines.
      if (end - i >= (g.rules.screen_lines ? 2 : 3)) {
        lines->push_back(drawn_line(g, r, i, r, end - 1, static_cast<char>(c)));
        for (int k = i; k < end; ++k) g.blocked[r][k] = true;
      }
      i = end > i ? end : i + 1;
    }
  }
}

// Texts: runs of characters with single blanks inside them, each split into
// items; `segments` receives each item's run.
void take_texts(const Grid& g, std::vector<TextItem>* texts, std::vector<int>* segments) {
  int segment = 0;
  for (int r = 0; r < g.rows; ++r) {
    auto is_char = [&](int k) { return k < g.width && !g.blocked[r][k] && g.cells[r][k] != ' '; };
    // A blank belongs to a run only if a text character follows directly. "Account No" is one run,
    // while two blanks between the words make two. A blank before a blocked cell ends the run as
    // well.
    auto is_gap = [&](int k) { return k + 1 < g.width && !g.blocked[r][k] && g.cells[r][k] == ' ' && is_char(k + 1); };
    for (int i = 0; i < g.width;) {
      if (!is_char(i)) {
        ++i;
        continue;
      }
      int end = i;
      while (is_char(end) || is_gap(end)) ++end;
      std::string run = g.cells[r].substr(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
      for (const auto& [offset, piece] : split_text(run, g.rules.text_limit)) {
        TextItem t;
        t.place = g.place_of(r);
        t.row = r;
        t.column = g.column(i + offset);
        t.text = piece;
        t.drawn = true;
        texts->push_back(t);
        // Kept in step with texts, one entry per item. Pieces split from the same run share a
        // number, which is how apply_highlights finds them all.
        segments->push_back(segment);
      }
      ++segment;
      i = end;
    }
  }
}

// Each highlight marks the text run (all its items) or the line that holds
// its position.
void apply_highlights(const std::vector<Highlight>& highlights, const std::vector<int>& segments,
                      std::vector<TextItem>* texts, std::vector<LineItem>* lines, Diagnostics& d) {
  // Texts are searched before lines and the first match settles it. A blank inside an item counts
  // as part of it, but the blank dropped between two split pieces lies in neither, so a highlight
  // there is refused.
  for (const Highlight& h : highlights) {
    bool found = false;
    for (std::size_t k = 0; k < texts->size() && !found; ++k) {
      const TextItem& t = (*texts)[k];
      if (t.row != h.row || h.column < t.column || h.column >= t.column + static_cast<int>(t.text.size())) continue;
      for (std::size_t j = 0; j < texts->size(); ++j)
        if (segments[j] == segments[k]) (*texts)[j].mark = 'H';
      found = true;
    }
    for (std::size_t k = 0; k < lines->size() && !found; ++k) {
      LineItem& l = (*lines)[k];
      if (h.row < l.row || h.row > l.end_row || h.column < l.column || h.column > l.end_column) continue;
      l.mark = 'H';
      found = true;
    }
    if (!found) d.error(h.place, "highlight " + where(h.row, h.column) + ": no drawn text or line is there");
  }
}

}  // namespace

// Appends to texts and lines, which must arrive empty: the run numbers are matched to the texts by
// index from 0. Returns true if no error was added during this call, whatever was reported before
// it. After a failure both lists may still hold items. `segments` may be null.
bool items_from_drawing(const Drawing& drawing, const std::vector<Span>& fields,
                        const std::vector<Highlight>& highlights, const DrawingRules& rules,
                        std::vector<TextItem>* texts, std::vector<LineItem>* lines, Diagnostics& d,
                        std::vector<int>* segments) {
  int errors = d.error_count();
  Grid grid(drawing, rules);
  take_fields(grid, fields, d);
  if (rules.screen_lines) take_vertical_lines(grid, lines);
  take_runs(grid, lines);
  // Vertical lines were collected before runs, so the two kinds are merged into row and column
  // order here. Texts are already found in that order.
  std::sort(lines->begin(), lines->end(), [](const LineItem& a, const LineItem& b) {
    return std::make_pair(a.row, a.column) < std::make_pair(b.row, b.column);
  });
  std::vector<int> text_segments;
  take_texts(grid, texts, &text_segments);
  apply_highlights(highlights, text_segments, texts, lines, d);
  if (segments) *segments = text_segments;
  return d.error_count() == errors;
}

Drawing render_drawing(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines,
                       const std::vector<Span>& fields, const DrawingRules& rules) {
  int rows = rules.last_row + 1;
  std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(rules.width), ' '));
  // Cells outside the grid are dropped silently; draws_back notices, because such an item does not
  // come back whole.
  auto put = [&](int row, int column, char c) {
    int i = column - rules.first_column;
    if (row >= 0 && row < rows && i >= 0 && i < rules.width) grid[row][i] = c;
  };
  for (const TextItem& t : texts)
    for (std::size_t k = 0; k < t.text.size(); ++k) put(t.row, t.column + static_cast<int>(k), t.text[k]);
  for (const LineItem& l : lines) {
    char c = l.text.empty() ? ' ' : l.text[0];
    // A line that spans rows is drawn down its first column; its end column is not used.
    if (l.end_row > l.row) {
      for (int r = l.row; r <= l.end_row; ++r) put(r, l.column, c);
    } else {
      for (int col = l.column; col <= l.end_column; ++col) put(l.row, col, c);
    }
  }
  // Fields go last, so '_' wins over any text or line beneath. An item covered this way fails the
  // comparison in draws_back.
  for (const Span& f : fields)
    for (int c = f.column; c < f.column + f.width; ++c) put(f.row, c, '_');
  Drawing drawing;
  for (int r = rules.first_row; r < rows; ++r) {
    // Trailing blanks are cut and blank rows left out, so the drawing holds only rows that show
    // something.
    std::string cells = grid[r];
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    if (!cells.empty()) drawing.rows[r] = cells;
  }
  return drawing;
}

namespace {

// Ignores place and drawn, which say where an item came from and not what it is.
bool same_text(const TextItem& a, const TextItem& b) {
  return std::tie(a.row, a.column, a.text, a.mark) == std::tie(b.row, b.column, b.text, b.mark);
}

// A drawing has no way to express step or number_width, so a line with values other than those of
// a freshly drawn one never matches and has to be stated.
bool same_line(const LineItem& a, const LineItem& b) {
  return std::tie(a.row, a.column, a.end_row, a.end_column, a.text, a.step, a.number_width, a.mark) ==
         std::tie(b.row, b.column, b.end_row, b.end_column, b.text, b.step, b.number_width, b.mark);
}

template <typename T>
void sort_by_place(std::vector<T>* items) {
  std::sort(items->begin(), items->end(),
            [](const T& a, const T& b) { return std::make_pair(a.row, a.column) < std::make_pair(b.row, b.column); });
}

// The drawing of the texts and lines, and whether compiling it gives them back.
bool draws_back(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines, const std::vector<Span>& spans,
                const DrawingRules& rules, Drawing* drawing, std::vector<Highlight>* highlights) {
  *drawing = render_drawing(texts, lines, spans, rules);
  highlights->clear();
  for (const TextItem& t : texts)
    if (t.mark == 'H') highlights->push_back({{}, t.row, t.column});
  for (const LineItem& l : lines)
    if (l.mark == 'H') highlights->push_back({{}, l.row, l.column});
  Diagnostics quiet;
  std::vector<TextItem> got_texts;
  std::vector<LineItem> got_lines;
  if (!items_from_drawing(*drawing, spans, *highlights, rules, &got_texts, &got_lines, quiet)) return false;
  // Items can merge when read back: "Name" at column 0 and "No" at column 5 have one blank between
  // them and return as the single text "Name No". Equal counts also keep the comparisons below
  // within bounds.
  if (got_texts.size() != texts.size() || got_lines.size() != lines.size()) return false;
  std::vector<TextItem> want_texts = texts;
  std::vector<LineItem> want_lines = lines;
  sort_by_place(&want_texts);
  sort_by_place(&want_lines);
  sort_by_place(&got_texts);
  sort_by_place(&got_lines);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!same_text(want_texts[i], got_texts[i])) return false;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!same_line(want_lines[i], got_lines[i])) return false;
  return true;
}

}  // namespace

// Works greedily in the order given, so when two items cannot be drawn together the earlier one is
// drawn and the later one stated. Texts are settled first, and lines must then fit around them.
// Every trial renders and reads the whole drawing again.
DrawnForm draw_what_can_be_drawn(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines,
                                 const std::vector<Span>& spans, const DrawingRules& rules) {
  DrawnForm out;
  std::vector<TextItem> drawn_texts;
  std::vector<LineItem> drawn_lines;
  Drawing drawing;
  std::vector<Highlight> highlights;
  // Each item joins the drawing when the drawing still compiles back to
  // exactly the items drawn so far.
  for (const TextItem& t : texts) {
    std::vector<TextItem> trial = drawn_texts;
    trial.push_back(t);
    trial.back().drawn = true;
    // Highlights are drawn on screens only. In a layout a marked item would pass draws_back, so
    // this test is what sends it to the stated items.
    bool mark_ok = t.mark == 0 || (rules.screen_lines && t.mark == 'H');
    if (mark_ok && draws_back(trial, drawn_lines, spans, rules, &drawing, &highlights))
      drawn_texts = trial;
    else
      out.stated_texts.push_back(t);
  }
  for (const LineItem& l : lines) {
    std::vector<LineItem> trial = drawn_lines;
    trial.push_back(l);
    trial.back().drawn = true;
    bool mark_ok = l.mark == 0 || (rules.screen_lines && l.mark == 'H');
    if (mark_ok && draws_back(drawn_texts, trial, spans, rules, &drawing, &highlights))
      drawn_lines = trial;
    else
      out.stated_lines.push_back(l);
  }
  for (TextItem& t : out.stated_texts) t.drawn = false;
  for (LineItem& l : out.stated_lines) l.drawn = false;
  // Fields alone also call for a drawing, since their '_' have to appear in it.
  out.any = !drawn_texts.empty() || !drawn_lines.empty() || !spans.empty();
  if (!out.any) return out;
  // The last trial may have been a refused one and left its own drawing and highlights behind, so
  // both are made again from the accepted items.
  draws_back(drawn_texts, drawn_lines, spans, rules, &drawing, &highlights);
  out.drawing = drawing;
  // One highlight per run of text is enough.
  Diagnostics quiet;
  std::vector<TextItem> got_texts;
  std::vector<LineItem> got_lines;
  std::vector<int> segments;
  // Read once more, without highlights, just to learn which run each text belongs to.
  items_from_drawing(drawing, spans, {}, rules, &got_texts, &got_lines, quiet, &segments);
  std::set<int> marked;
  for (const Highlight& h : highlights) {
    int segment = -1;
    for (std::size_t i = 0; i < got_texts.size(); ++i)
      if (got_texts[i].row == h.row && got_texts[i].column == h.column) segment = segments[i];
    // Marked pieces "Hello" and "world" of one run bring two highlights with the same run number,
    // and the second is dropped. A highlight on a line matches no text, keeps -1 and stays.
    if (segment >= 0 && !marked.insert(segment).second) continue;
    out.highlights.push_back(h);
  }
  return out;
}

std::string print_drawing(const Drawing& drawing, const DrawingRules& rules) {
  std::size_t widest = 0;
  for (const auto& [row, cells] : drawing.rows) widest = std::max(widest, cells.size());
  // Row numbers are padded to this width, so they must not have more digits than it allows.
  int digits = rules.last_row >= 100 ? 3 : 2;
  std::string tens, units;
  for (std::size_t i = 0; i < widest; ++i) {
    int column = static_cast<int>(i) + rules.first_column;
    // The tens digit appears above every tenth column and wraps at a hundred: column 120 shows
    // '2'.
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    units += static_cast<char>('0' + column % 10);
  }
  while (!tens.empty() && tens.back() == ' ') tens.pop_back();
  // '#' and the padding take as much room as the row number and its '|', so the ruler digits stand
  // right above their columns.
  std::string pad(static_cast<std::size_t>(digits), ' ');
  std::string out = "draw\n";
  if (widest > 0) {
    out += "#" + pad + tens + "\n";
    out += "#" + pad + units + "\n";
  }
  for (const auto& [row, cells] : drawing.rows) {
    std::string number = std::to_string(row);
    out += std::string(static_cast<std::size_t>(digits) - number.size(), ' ') + number + "|" + cp437_to_text(cells) + "\n";
  }
  out += "end\n";
  return out;
}

}  // namespace qvdef

#include "suite/compiler/drawing.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

namespace qvdef {

namespace {

std::string trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string where(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

bool is_run_character(uint8_t c) {
  return c != ' ' && c != '_' && !(c < 0x80 && std::isalnum(c));
}

// Splits a run of text at word ends into pieces of at most `limit`
// characters; each piece with its offset in the run.
std::vector<std::pair<int, std::string>> split_text(const std::string& run, int limit) {
  std::vector<std::pair<int, std::string>> pieces;
  std::size_t at = 0;
  while (at < run.size()) {
    std::string rest = run.substr(at);
    if (rest.size() <= static_cast<std::size_t>(limit)) {
      pieces.emplace_back(static_cast<int>(at), rest);
      break;
    }
    std::size_t blank = rest.rfind(' ', static_cast<std::size_t>(limit));
    if (blank != std::string::npos && blank > 0) {
      pieces.emplace_back(static_cast<int>(at), rest.substr(0, blank));
      at += blank + 1;
    } else {
      pieces.emplace_back(static_cast<int>(at), rest.substr(0, static_cast<std::size_t>(limit)));
      at += static_cast<std::size_t>(limit);
    }
  }
  return pieces;
}

}  // namespace

std::size_t read_drawing(const std::vector<SourceLine>& lines, std::size_t at, const DrawingRules& rules,
                         Drawing* drawing, Diagnostics& d) {
  drawing->place = lines[at].place;
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    std::string t = trimmed(line.text);
    if (t == "end") return i + 1;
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
    std::string text = line.text.substr(bar + 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::string cells, reason;
    if (!text_to_cp437(text, &cells, &reason)) {
      d.error(line.place, reason);
      continue;
    }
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

bool items_from_drawing(const Drawing& drawing, const std::vector<Span>& fields,
                        const std::vector<Highlight>& highlights, const DrawingRules& rules,
                        std::vector<TextItem>* texts, std::vector<LineItem>* lines, Diagnostics& d,
                        std::vector<int>* segments) {
  int errors = d.error_count();
  int rows = rules.last_row + 1;
  int width = rules.width;
  std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(width), ' '));
  for (const auto& [row, cells] : drawing.rows) grid[row].replace(0, cells.size(), cells);
  auto place_of = [&](int row) {
    auto it = drawing.places.find(row);
    return it != drawing.places.end() ? it->second : drawing.place;
  };
  // Field places: every '_' in a field, every field drawn in '_'.
  std::vector<std::vector<bool>> blocked(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(width)));
  for (const Span& f : fields) {
    bool drawn = true;
    for (int c = f.column; c < f.column + f.width; ++c) {
      int i = c - rules.first_column;
      if (f.row < 0 || f.row >= rows || i < 0 || i >= width) continue;
      blocked[f.row][i] = true;
      if (grid[f.row][i] != '_') drawn = false;
    }
    if (!drawn)
      d.error(place_of(f.row), "the field at " + where(f.row, f.column) + " (width " + std::to_string(f.width) +
                                   ") is not drawn as '_' in the drawing");
  }
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < width; ++i) {
      if (grid[r][i] == '_' && !blocked[r][i]) {
        d.error(place_of(r), "the '_' at " + where(r, i + rules.first_column) + " lies in no field");
        break;
      }
    }
  }
  // Lines and runs.
  if (rules.screen_lines) {
    for (int i = 0; i < width; ++i) {
      for (int r = 0; r < rows;) {
        int end = r;
        while (end < rows && grid[end][i] == '|' && !blocked[end][i]) ++end;
        if (end - r >= 2) {
          LineItem l;
          l.place = place_of(r);
          l.row = r;
          l.column = i + rules.first_column;
          l.end_row = end - 1;
          l.end_column = l.column;
          l.text = "|";
          l.drawn = true;
          lines->push_back(l);
          for (int k = r; k < end; ++k) blocked[k][i] = true;
        }
        r = end > r ? end : r + 1;
      }
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < width;) {
      uint8_t c = static_cast<uint8_t>(grid[r][i]);
      bool candidate = rules.screen_lines ? c == '~' : is_run_character(c);
      int end = i;
      while (candidate && end < width && grid[r][end] == grid[r][i] && !blocked[r][end]) ++end;
      if (end - i >= (rules.screen_lines ? 2 : 3)) {
        LineItem l;
        l.place = place_of(r);
        l.row = r;
        l.column = i + rules.first_column;
        l.end_row = r;
        l.end_column = end - 1 + rules.first_column;
        l.text = std::string(1, static_cast<char>(c));
        l.drawn = true;
        lines->push_back(l);
        for (int k = i; k < end; ++k) blocked[r][k] = true;
      }
      i = end > i ? end : i + 1;
    }
  }
  std::sort(lines->begin(), lines->end(), [](const LineItem& a, const LineItem& b) {
    return std::make_pair(a.row, a.column) < std::make_pair(b.row, b.column);
  });
  // Texts: runs of characters with single blanks inside them.
  int segment = 0;
  std::vector<int> text_segments;
  for (int r = 0; r < rows; ++r) {
    int i = 0;
    while (i < width) {
      auto is_char = [&](int k) { return k < width && !blocked[r][k] && grid[r][k] != ' '; };
      if (!is_char(i)) {
        ++i;
        continue;
      }
      int start = i;
      int end = i;
      while (is_char(end) || (end + 1 < width && !blocked[r][end] && grid[r][end] == ' ' && is_char(end + 1))) ++end;
      std::string run = grid[r].substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
      for (const auto& [offset, piece] : split_text(run, rules.text_limit)) {
        TextItem t;
        t.place = place_of(r);
        t.row = r;
        t.column = start + offset + rules.first_column;
        t.text = piece;
        t.drawn = true;
        texts->push_back(t);
        text_segments.push_back(segment);
      }
      ++segment;
      i = end;
    }
  }
  for (const Highlight& h : highlights) {
    bool found = false;
    for (std::size_t k = 0; k < texts->size() && !found; ++k) {
      const TextItem& t = (*texts)[k];
      if (t.row == h.row && h.column >= t.column && h.column < t.column + static_cast<int>(t.text.size())) {
        for (std::size_t j = 0; j < texts->size(); ++j)
          if (text_segments[j] == text_segments[k]) (*texts)[j].mark = 'H';
        found = true;
      }
    }
    for (LineItem& l : *lines) {
      if (found) break;
      if (h.row >= l.row && h.row <= l.end_row && h.column >= l.column && h.column <= l.end_column) {
        l.mark = 'H';
        found = true;
      }
    }
    if (!found) d.error(h.place, "highlight " + where(h.row, h.column) + ": no drawn text or line is there");
  }
  if (segments) *segments = text_segments;
  return d.error_count() == errors;
}

Drawing render_drawing(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines,
                       const std::vector<Span>& fields, const DrawingRules& rules) {
  int rows = rules.last_row + 1;
  std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(rules.width), ' '));
  auto put = [&](int row, int column, char c) {
    int i = column - rules.first_column;
    if (row >= 0 && row < rows && i >= 0 && i < rules.width) grid[row][i] = c;
  };
  for (const TextItem& t : texts)
    for (std::size_t k = 0; k < t.text.size(); ++k) put(t.row, t.column + static_cast<int>(k), t.text[k]);
  for (const LineItem& l : lines) {
    char c = l.text.empty() ? ' ' : l.text[0];
    if (l.end_row > l.row) {
      for (int r = l.row; r <= l.end_row; ++r) put(r, l.column, c);
    } else {
      for (int col = l.column; col <= l.end_column; ++col) put(l.row, col, c);
    }
  }
  for (const Span& f : fields)
    for (int c = f.column; c < f.column + f.width; ++c) put(f.row, c, '_');
  Drawing drawing;
  for (int r = rules.first_row; r < rows; ++r) {
    std::string cells = grid[r];
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    if (!cells.empty()) drawing.rows[r] = cells;
  }
  return drawing;
}

namespace {

bool same_text(const TextItem& a, const TextItem& b) {
  return std::tie(a.row, a.column, a.text, a.mark) == std::tie(b.row, b.column, b.text, b.mark);
}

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
  out.any = !drawn_texts.empty() || !drawn_lines.empty() || !spans.empty();
  if (!out.any) return out;
  draws_back(drawn_texts, drawn_lines, spans, rules, &drawing, &highlights);
  out.drawing = drawing;
  // One highlight per run of text is enough.
  Diagnostics quiet;
  std::vector<TextItem> got_texts;
  std::vector<LineItem> got_lines;
  std::vector<int> segments;
  items_from_drawing(drawing, spans, {}, rules, &got_texts, &got_lines, quiet, &segments);
  std::set<int> marked;
  for (const Highlight& h : highlights) {
    int segment = -1;
    for (std::size_t i = 0; i < got_texts.size(); ++i)
      if (got_texts[i].row == h.row && got_texts[i].column == h.column) segment = segments[i];
    if (segment >= 0 && !marked.insert(segment).second) continue;
    out.highlights.push_back(h);
  }
  return out;
}

std::string print_drawing(const Drawing& drawing, const DrawingRules& rules) {
  std::size_t widest = 0;
  for (const auto& [row, cells] : drawing.rows) widest = std::max(widest, cells.size());
  int digits = rules.last_row >= 100 ? 3 : 2;
  std::string tens, units;
  for (std::size_t i = 0; i < widest; ++i) {
    int column = static_cast<int>(i) + rules.first_column;
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    units += static_cast<char>('0' + column % 10);
  }
  while (!tens.empty() && tens.back() == ' ') tens.pop_back();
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

// Drawings: a form or a print section drawn as it looks, one source line per
// screen row or print line ("NN|" and the row's characters from the first
// column), and the texts and lines the compiler makes of it.
//
// In a drawing, '_' marks the places of data fields (every '_' must lie in a
// field and every field must be drawn). On screens a column of '|' over two
// or more rows is a vertical line and a run of two or more '~' a horizontal
// line. In print layouts a run of three or more of one character that is not
// a letter, a digit or a blank is a run of that character. Everything else is
// text: runs of characters divided by two or more blanks, split at word ends
// into items of at most the format's text length.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "suite/compiler/diagnostics.h"
#include "suite/compiler/form_items.h"
#include "suite/compiler/source.h"

namespace qvdef {

struct Drawing {
  SourcePlace place;
  std::map<int, std::string> rows;  // row number -> CP437 cells from the first column
  std::map<int, SourcePlace> places;
};

struct DrawingRules {
  int first_row = 0, last_row = 23;
  int first_column = 0;      // 0 on screens, 1 in layouts
  int width = 80;            // columns
  int text_limit = 25;       // characters of one text item
  bool screen_lines = true;  // '|' and '~' lines, else character runs
};

// Reads the drawing whose "draw" statement is lines[at]; returns the index of
// the line after its "end".
std::size_t read_drawing(const std::vector<SourceLine>& lines, std::size_t at, const DrawingRules& rules,
                         Drawing* drawing, Diagnostics& d);

struct Span {
  int row = 0, column = 0, width = 0;
};

struct Highlight {
  SourcePlace place;
  int row = 0, column = 0;
};

// The texts and lines of a drawing, given the places of its data fields;
// each highlight marks the text run or the line that holds its position.
// `segments` receives, per text, the number of the run it belongs to.
bool items_from_drawing(const Drawing& drawing, const std::vector<Span>& fields,
                        const std::vector<Highlight>& highlights, const DrawingRules& rules,
                        std::vector<TextItem>* texts, std::vector<LineItem>* lines, Diagnostics& d,
                        std::vector<int>* segments = nullptr);

// The drawing that shows the texts, lines and fields.
Drawing render_drawing(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines,
                       const std::vector<Span>& fields, const DrawingRules& rules);

struct DrawnForm {
  bool any = false;  // something to draw: a text, a line or a field
  Drawing drawing;
  std::vector<Highlight> highlights;  // one per highlighted run or line
  std::vector<TextItem> stated_texts;  // what the drawing cannot show
  std::vector<LineItem> stated_lines;
};

// Splits texts and lines into those a drawing shows (compiling the drawing
// gives them back exactly) and those that must be stated one by one.
DrawnForm draw_what_can_be_drawn(const std::vector<TextItem>& texts, const std::vector<LineItem>& lines,
                                 const std::vector<Span>& fields, const DrawingRules& rules);

// The source lines of a drawing block, with a column ruler.
std::string print_drawing(const Drawing& drawing, const DrawingRules& rules);

}  // namespace qvdef

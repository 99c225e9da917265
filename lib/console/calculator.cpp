/*
 * Runs a pop-up calculator that works from left to right without operator precedence: 2 + 3 * 4 =
 * gives 20. run_calculator owns the window and the tape memory and loops on calculator_input_loop,
 * which edits the typed number itself and returns only for keys that calculate, clear, recall,
 * send or quit. State is shared through g_calculator, where x is the entry, accumulator the left
 * operand and pending the operator still to be applied. Display, memory and tape format numbers
 * into the same two text buffers, so a text must be used before the next number is formatted.
 */
#include "lib/console/calculator.h"

#include <cmath>
#include <cstring>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/system/system_tables.h"
#include "lib/text/heap.h"
#include "lib/text/numbers.h"

CalculatorState g_calculator;

namespace {

// The version shown in the calculator's title.
const char kCalculatorVersion[] = "03.00";

// Window-relative places.
constexpr int16_t kDisplayRow = 3;
// The 17 positions of the display text run from column 7 to 23, which puts the units digit in
// column 18 and the point in column 19. The cursor columns in show_calculator_display rest on
// this.
constexpr int16_t kDisplayCol = 7;
constexpr int16_t kTapeCol = 28;
constexpr int16_t kWindowAttributes = 16;
constexpr int16_t kKeypadAttributes = 32;

struct KeypadKey {
  int16_t row;
  int16_t col;
  const char* label;
  char code;
};

// The memory keys have codes of their own: M followed by +, -, R or C becomes W, X, Y or Z. Typing
// one of those four letters directly only rings the bell.
const KeypadKey kKeypad[26] = {
    {5, 2, "MC", 'Z'}, {5, 8, "7", '7'},  {5, 13, "8", '8'},  {5, 18, "9", '9'},  {5, 23, "*", '*'},
    {7, 2, "MR", 'Y'}, {7, 8, "4", '4'},  {7, 13, "5", '5'},  {7, 18, "6", '6'},  {7, 23, "/", '/'},
    {9, 2, "M-", 'X'}, {9, 8, "1", '1'},  {9, 13, "2", '2'},  {9, 18, "3", '3'},  {9, 23, "-", '-'},
    {11, 2, "M+", 'W'}, {11, 8, "0", '0'}, {11, 13, ".", '.'}, {11, 18, "=", '='}, {11, 23, "+", '+'},
    {13, 3, "S", 'S'}, {13, 7, "Q", 'Q'}, {13, 11, "C", 'C'}, {13, 15, "N", 'N'}, {13, 19, "T", 'T'},
    {13, 23, "%", '%'},
};

const char* label_of(int16_t code) {
  // Code 0 matches no key and gives an empty text, so the result line under an '=' carries no
  // label.
  for (const KeypadKey& k : kKeypad)
    if (k.code == code) return k.label;
  return "";
}

bool is_operator(int16_t key) { return key == '+' || key == '-' || key == '*' || key == '/'; }

// The limit itself is allowed: 999999999.9999 is in range and 1000000000 is not. Infinities and
// NaN fail as well.
bool in_range(double v) { return std::isfinite(v) && v <= kCalculatorLargest && v >= -kCalculatorLargest; }

double rounded(double v) {
  round_decimal(&v, 4, 'N');
  return v;
}

void bell() {
  // Character 7 is the ASCII bell; the flush sends it at once instead of with the next output.
  put_screen_char(7);
  flush_screen_output();
}

char vertical_line() { return static_cast<char>(g_station_record[kStationVertical]); }

double apply(char op, double a, double b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    // Division by zero yields a value below -kCalculatorLargest, so displaying it shows Error and
    // clears the calculation.
    default: return b == 0 ? -9999999999.0 : a / b;
  }
}

void draw_calculator() {
  char v = vertical_line();
  char h = static_cast<char>(g_station_record[kStationHorizontal]);
  // This fills whole rows with blanks, so it has to come before the rules, captions and keys are
  // drawn.
  for (int16_t r = 1; r <= 13; ++r) print_at(r, 1, kWindowAttributes, "%48r%c%4r", ' ', v, ' ');
  print_at(0, 18, 4, "Calculator-%s", kCalculatorVersion);
  for (int16_t r = 1; r <= 13; ++r) print_at(r, 26, kWindowAttributes, "%c", v);
  print_at(2, 1, kWindowAttributes, "%25r", h);
  print_at(4, 1, kWindowAttributes, "%25r", h);
  print_at(1, 1, kKeypadAttributes, "Memory");
  for (const KeypadKey& k : kKeypad) print_at(k.row, k.col, kKeypadAttributes, "%s", k.label);
  print_at(14, 5, 4, "F1=Help");
}

// The tape lines a heap short of room allows: the full ring, or fewer.
void allocate_tape() {
  CalculatorState& c = g_calculator;
  // The tries go 130, 117, 104 and so on down to 13 lines, so a tape that exists holds at least
  // one full view. If all of them fail the calculator still works, with capacity 0, which the tape
  // functions test for.
  for (int lines = kTapeCapacity; lines > 0; lines -= kTapeView) {
    void* p = allocate_memory(lines * kTapeLineSize);
    if (p != nullptr) {
      c.tape = static_cast<char(*)[kTapeLineSize]>(p);
      c.capacity = lines;
      std::memset(p, 0, static_cast<std::size_t>(lines * kTapeLineSize));
      return;
    }
  }
  c.tape = nullptr;
  c.capacity = 0;
}

void clear_tape_area() {
  for (int16_t r = 1; r <= 13; ++r) print_at(r, kTapeCol, kWindowAttributes, "%21r%c%4r", ' ', vertical_line(), ' ');
}

void clear_display_error() {
  CalculatorState& c = g_calculator;
  if (c.display_error) {
    print_at(kDisplayRow, 2, kWindowAttributes, "%5r", ' ');
    c.display_error = false;
  }
  if (c.memory_error) {
    c.memory = 0;
    c.memory_error = false;
    // The word Error was written over this caption, so it has to be printed again.
    print_at(1, 1, kKeypadAttributes, "Memory");
    show_calculator_memory();
  }
}

// The typed number after one more decimal digit: the digit is put into the
// number's text, which is read back.
void add_decimal_digit(char digit) {
  CalculatorState& c = g_calculator;
  // x is formatted anew because the shared text may hold a memory or tape value. Positions 0 to 8
  // are the integer part, 9 the point and 10 to 13 the decimals. With 12.5 typed the count is 2,
  // so a 7 goes to position 11, giving 12.57 and count 3. The caller lets only counts 1 to 4
  // through, which keeps the index within the decimals.
  format_calculator_number(c.x);
  c.plain_text[10 + c.decimal_count - 1] = digit;
  // The text is the calculator's own number with one digit changed: it reads.
  (void)parse_double_text(c.plain_text, &c.x);
  ++c.decimal_count;
}

void remove_last_digit() {
  CalculatorState& c = g_calculator;
  if (c.decimal_count > 1) {
    // The count goes down first so that it leads to the last digit typed: for 12.57 it drops from
    // 3 to 2, position 11 becomes '0' and 12.5 remains.
    --c.decimal_count;
    format_calculator_number(c.x);
    c.plain_text[10 + c.decimal_count - 1] = '0';
    (void)parse_double_text(c.plain_text, &c.x);
  } else {
    // Truncation works toward zero, so 123 becomes 12 and -123 becomes -12.
    c.x = std::trunc(c.x / 10);
  }
}

// The memory keys after M: the value is the accumulator when the key before
// M was an operator, else the entry. M+ and M- count as the keypad's memory
// keys (not as operators) for the keys after them.
[[nodiscard]] int16_t memory_key(int16_t key) {
  CalculatorState& c = g_calculator;
  c.m_mode = false;
  // After 5 + 3 + the display shows the accumulator, 8, while x still holds 3; M+ then adds the 8
  // that the user sees.
  double value = is_operator(c.key_before_m) ? c.accumulator : c.x;
  switch (key) {
    case '+':
      c.memory = rounded(c.memory + value);
      // If '+' stayed the current key, an operator typed next would count as the second in a row
      // and would only replace the pending one.
      c.current_key = 'W';
      add_calculator_tape_line(value, 'W');
      show_calculator_memory();
      return 0;
    case '-':
      c.memory = rounded(c.memory - value);
      c.current_key = 'X';
      add_calculator_tape_line(value, 'X');
      show_calculator_memory();
      return 0;
    // Clear and recall also change the entry, so their codes go back through calculator_input_loop
    // to run_calculator; 0 means the key was dealt with here.
    case 'C': return 'Z';
    case 'R': return 'Y';
    default:
      bell();
      return 0;
  }
}

// Writes x into the caller's buffer, cut to length: the decimals that do not
// fit are dropped, rounded; false when even the integer part does not fit.
bool send_value(char* result, int16_t length) {
  for (int decimals = 4; decimals >= 0; --decimals) {
    // Each try rounds x itself, not the result of the try before, so rounding does not add up.
    // With length 7, 1234.5678 fails with four and three decimals and is sent as 1234.57.
    double v = g_calculator.x;
    round_decimal(&v, static_cast<int16_t>(decimals), 'N');
    char text[48];
    int16_t n = format_string(text, "%.*f", static_cast<int16_t>(decimals), v);
    if (n <= length) {
      // The closing zero is copied too, so the caller's buffer needs length + 1 bytes.
      std::memcpy(result, text, static_cast<std::size_t>(n) + 1);
      return true;
    }
  }
  return false;
}

void clear_all_tape_lines() {
  CalculatorState& c = g_calculator;
  if (c.tape) std::memset(c.tape, 0, static_cast<std::size_t>(c.capacity * kTapeLineSize));
  // Line numbers start again at 1. The screen is not touched here; callers blank it with
  // clear_tape_area.
  c.count = 0;
  c.first_shown = 0;
}

void show_result() { show_calculator_display(g_calculator.accumulator); }

void act_on_operator(char op) {
  CalculatorState& c = g_calculator;
  // After '=' the old operator is still pending for a repeated '='. Taking x as the new left
  // operand keeps it from being applied again: 2 + 3 = followed by * starts from 5.
  if (c.after_equals) {
    c.accumulator = c.x;
  } else {
    c.accumulator = c.pending ? apply(c.pending, c.accumulator, c.x) : c.x;
    c.accumulator = rounded(c.accumulator);
  }
  c.after_equals = false;
  c.pending = op;
  show_result();
}

void act_on_equals() {
  CalculatorState& c = g_calculator;
  // An '=' right after an operator calculates with 0 and not with the old entry, so 5 + = gives 5.
  if (is_operator(c.previous_key)) c.x = 0;
  // A repeated '=' applies the last operator and operand again: 2 + 3 = gives 5, and the next =
  // gives 8. The operand has to come from last_operand because x already holds the result.
  if (c.previous_key == '=' && c.pending) {
    add_calculator_tape_line(c.accumulator, c.pending);
    c.x = c.last_operand;
  }
  if (c.pending) {
    c.accumulator = rounded(apply(c.pending, c.accumulator, c.x));
    add_calculator_tape_line(c.x, '=');
    add_calculator_tape_line(c.accumulator, 0);
    add_calculator_tape_line(0, kTapeBlankLine);
    // This must be saved before the next line overwrites x with the result.
    c.last_operand = c.x;
    c.x = c.accumulator;
  } else {
    c.accumulator = c.x;
    add_calculator_tape_line(c.x, '=');
  }
  c.after_equals = true;
  show_result();
}

}  // namespace

int16_t format_calculator_number(double value) {
  CalculatorState& c = g_calculator;
  // A refused value leaves both texts as they were, which is why callers that go on to print
  // format 0 first.
  if (!in_range(value)) return -1;
  char field[32];
  format_double_field(std::fabs(value), field, 15, 4, 'N');
  // Nine integer positions, the point and four decimals.
  std::memcpy(c.plain_text, field, 14);
  c.plain_text[14] = 0;
  // The display text: the integer digits in groups of three.
  std::string digits;
  for (int i = 0; i < 9; ++i)
    if (c.plain_text[i] != ' ') digits += c.plain_text[i];
  if (digits.empty()) digits = "0";
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: in 1234 that is before the 2,
    // giving 1,234.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // The minus is shown only if some digit other than 0 is left, so a value like -0.00001 appears
  // as plain zero.
  bool negative = value < 0 && std::strspn(c.plain_text, " 0.") != std::strlen(c.plain_text);
  std::string shown = (negative ? "-" : "") + grouped + std::string(c.plain_text + 9, 5);
  std::memset(c.display_text, ' ', 17);
  // The longest text, a minus, nine digits, two commas, the point and four decimals, fills the 17
  // positions exactly; shorter ones are set to the right.
  std::memcpy(c.display_text + 17 - shown.size(), shown.data(), shown.size());
  c.display_text[17] = 0;
  if (negative) {
    std::size_t first = std::strspn(c.plain_text, " ");
    if (first > 0) c.plain_text[first - 1] = '-';
  }
  return 0;
}

int16_t show_calculator_display(double value) {
  CalculatorState& c = g_calculator;
  if (format_calculator_number(value) != 0) {
    print_at(kDisplayRow, 2, 2, "%s", "\aError");
    // An overflow drops the whole calculation, not just the entry. The word Error stays until
    // clear_display_error runs at the next calculator key.
    c.display_error = true;
    c.x = 0;
    c.accumulator = 0;
    c.pending = 0;
    format_calculator_number(0);
  }
  print_at(kDisplayRow, kDisplayCol, kKeypadAttributes, "%s", c.display_text);
  // With a point typed, the cursor stands where the next decimal goes: column 20 for count 1. Zero
  // puts it on the units digit, and other whole numbers just left of their first character.
  if (c.decimal_count > 0) {
    c.cursor_col = static_cast<int16_t>(19 + c.decimal_count);
  } else if (value == 0 || c.display_error) {
    c.cursor_col = 18;
  } else {
    c.cursor_col = static_cast<int16_t>(kDisplayCol + std::strspn(c.display_text, " ") - 1);
  }
  return 0;
}

int16_t show_calculator_memory() {
  CalculatorState& c = g_calculator;
  if (format_calculator_number(c.memory) != 0) {
    print_at(1, 1, 2, "%s", " \aError");
    // Only the memory is lost here; the entry and the accumulator stay, so the calculation can go
    // on.
    c.memory = 0;
    c.memory_error = true;
    format_calculator_number(0);
  }
  print_at(1, kDisplayCol, kKeypadAttributes, "%s", c.display_text);
  return 0;
}

int16_t show_calculator_tape(int first, int last) {
  CalculatorState& c = g_calculator;
  for (int n = first; n <= last; ++n) {
    // Line numbers are absolute, counted from 0, and lines outside the view are skipped. The
    // caller must not ask for lines already dropped from the ring, because the remainder would
    // then pick a newer line.
    int16_t row = static_cast<int16_t>(n - c.first_shown + 1);
    if (row < 1 || row > kTapeView || c.capacity == 0) continue;
    print_at(row, kTapeCol, kWindowAttributes, "%-21.21s%c%4d", c.tape[n % c.capacity], vertical_line(), n + 1);
  }
  return 0;
}

int16_t add_calculator_tape_line(double value, int16_t code) {
  CalculatorState& c = g_calculator;
  if (c.count >= 32766) {
    clear_all_tape_lines();
    clear_tape_area();
  }
  char line[48];
  if (code < 0) {
    // The 19 blanks put a lone operator under the labels of number lines, which follow 17 display
    // positions and two spaces.
    format_string(line, "%19r%c", ' ', static_cast<char>(-code));
  } else if (code == kTapeBlankLine) {
    line[0] = 0;
  } else if (format_calculator_number(value) != 0) {
    format_string(line, "%s", "Overflow Error");
  } else {
    format_string(line, "%s  %s", c.display_text, label_of(code));
  }
  // The count grows even when there is no tape memory; its remainder by the capacity picks the
  // slot, so a full ring overwrites its oldest line.
  int n = c.count++;
  if (c.capacity > 0) {
    // A line keeps at most 25 characters of its text.
    std::size_t kept = strnlen(line, kTapeLineSize - 1);
    std::memset(c.tape[n % c.capacity], 0, kTapeLineSize);
    std::memcpy(c.tape[n % c.capacity], line, kept);
  }
  // The view keeps the new line in sight and never shows a dropped one.
  int oldest = c.count > c.capacity ? c.count - c.capacity : 0;
  bool scrolled = false;
  if (n >= c.first_shown + kTapeView || n < c.first_shown) {
    c.first_shown = n - kTapeView + 1 > oldest ? n - kTapeView + 1 : oldest;
    scrolled = true;
  }
  if (scrolled)
    show_calculator_tape(c.first_shown, c.first_shown + kTapeView - 1 < n ? c.first_shown + kTapeView - 1 : n);
  else
    show_calculator_tape(n, n);
  return 0;
}

int16_t calculator_input_loop() {
  CalculatorState& c = g_calculator;
  // On each entry the next digit starts a new number, but x is kept until then so that an operator
  // or '=' can still use the last value.
  bool new_number = true;
  c.decimal_count = 0;
  for (;;) {
    int16_t key = edit_text_field(kDisplayRow, c.cursor_col, 1, 0, nullptr);
    if (key == kKeyF1) {
      show_help(0, 0, 'C', 0);
      continue;
    }
    if (key == kKeyUp || key == kKeyDown) {
      int oldest = c.count > c.capacity ? c.count - c.capacity : 0;
      if (key == kKeyUp && c.first_shown > oldest) {
        --c.first_shown;
      } else if (key == kKeyDown && c.first_shown + kTapeView < c.count) {
        ++c.first_shown;
      } else {
        bell();
        continue;
      }
      clear_tape_area();
      int last = c.first_shown + kTapeView - 1 < c.count - 1 ? c.first_shown + kTapeView - 1 : c.count - 1;
      show_calculator_tape(c.first_shown, last);
      continue;
    }
    clear_display_error();
    if (key == kKeyReturn) key = '=';
    if (key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 'a' + 'A');
    // Help and scrolling have already gone back to the top of the loop, so they do not count as
    // the previous key and do not end the wait after M.
    c.previous_key = c.current_key;
    c.current_key = key;
    int16_t previous = c.previous_key;
    if (c.m_mode) {
      int16_t result = memory_key(key);
      if (result != 0) return result;
      // The next digit starts a new number, as after '%'.
      new_number = true;
      c.decimal_count = 0;
      continue;
    }
    // A second operator in a row replaces the pending one without calculating: 5 + * 2 = gives 10.
    if (is_operator(key) && is_operator(previous)) {
      c.pending = static_cast<char>(key);
      add_calculator_tape_line(0, static_cast<int16_t>(-key));
      continue;
    }
    if (key >= '0' && key <= '9') {
      if (new_number) {
        c.x = 0;
        new_number = false;
      }
      int digit = key - '0';
      if (c.decimal_count == 0) {
        // A tenth integer digit is ignored. For a negative entry the digit is subtracted, so -12
        // followed by 3 becomes -123.
        if (std::fabs(10 * c.x) <= kCalculatorLargest) c.x = 10 * c.x + (c.x < 0 ? -digit : digit);
      } else if (c.decimal_count < 5) {
        add_decimal_digit(static_cast<char>(key));
      } else {
        bell();
      }
      show_calculator_display(c.x);
      continue;
    }
    switch (key) {
      case '.':
        if (new_number) {
          c.x = 0;
          new_number = false;
        }
        if (c.decimal_count == 0)
          c.decimal_count = 1;
        else
          bell();
        show_calculator_display(c.x);
        break;
      case 'N':
        c.x = -c.x;
        show_calculator_display(c.x);
        break;
      case 'M':
        c.m_mode = true;
        // current_key is already 'M' by now, so the key before it is kept for memory_key.
        c.key_before_m = previous;
        break;
      case '%':
        add_calculator_tape_line(c.x, '%');
        c.x = rounded(c.x * 0.01);
        // The percentage is taken of the accumulator: 200 + 10 % turns x into 0.1 and then 20, and
        // = gives 220. The tape line was written first because it shows the 10 as typed.
        c.x = rounded(c.accumulator * c.x);
        new_number = true;
        c.decimal_count = 0;
        show_calculator_display(c.x);
        break;
      case kKeyLeft:
      case kKeyRubOut:
      case kKeyDelete:
        remove_last_digit();
        show_calculator_display(c.x);
        break;
      case kKeyRight: break;
      case kKeyEscape:
      case 'Q': return -1;
      case 'S': return -2;
      case 'T':
      case 'C':
      case '=': return key;
      case '+':
      case '-':
      case '*':
      case '/':
        // Operators are put on the tape here with their operand; the lines for '=' are written by
        // act_on_equals.
        add_calculator_tape_line(c.x, key);
        return key;
      default: bell(); break;
    }
  }
}

int16_t run_calculator(char* result, int16_t length) {
  if (open_window(4, 12, 14, 54, kWindowAttributes) != 0) return -1;
  g_calculator = CalculatorState{};
  CalculatorState& c = g_calculator;
  draw_calculator();
  allocate_tape();
  show_calculator_memory();
  show_calculator_display(0);
  for (;;) {
    int16_t key = calculator_input_loop();
    if (key == -1) break;
    if (key == -2) {
      // A value that does not fit leaves the calculator open and the caller's buffer unchanged.
      if (send_value(result, length)) break;
      bell();
      continue;
    }
    switch (key) {
      case '=': act_on_equals(); break;
      case 'C':
        c.x = 0;
        c.accumulator = 0;
        c.pending = 0;
        c.after_equals = false;
        add_calculator_tape_line(0, 'C');
        show_calculator_display(0);
        break;
      case 'T':
        clear_all_tape_lines();
        clear_tape_area();
        break;
      case 'Y':
        c.x = c.memory;
        add_calculator_tape_line(c.memory, 'Y');
        show_calculator_display(c.x);
        break;
      case 'Z':
        // x has to take the value before the memory is zeroed, so clearing the memory also recalls
        // it.
        c.x = c.memory;
        c.memory = 0;
        add_calculator_tape_line(c.x, 'Z');
        show_calculator_memory();
        show_calculator_display(c.x);
        break;
      // Only the four operators get here; the other codes calculator_input_loop can return are
      // handled above.
      default: act_on_operator(static_cast<char>(key)); break;
    }
  }
  // The tape is freed at this single exit, so the reset of g_calculator at the next opening does
  // not lose a live pointer.
  if (c.tape) free_memory(c.tape);
  c.tape = nullptr;
  c.capacity = 0;
  close_window();
  return 0;
}

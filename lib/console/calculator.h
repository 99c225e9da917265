// The pop-up calculator that Ctrl-C opens from an empty entry field: four
// functions, a percent key, a memory and a paper tape, in its own window.
// Numbers are doubles rounded to four decimals.
#pragma once

#include <cstdint>

// Values beyond these show "Error".
constexpr double kCalculatorLargest = 999999999.9999;
constexpr int kTapeLineSize = 26;
constexpr int kTapeCapacity = 130;
constexpr int kTapeView = 13;            // tape lines shown at once
constexpr int16_t kTapeBlankLine = 255;  // add_calculator_tape_line: an empty line

// The calculator's state, reset at each opening.
struct CalculatorState {
  double x = 0;              // the number being typed or the last result shown
  double accumulator = 0;
  double last_operand = 0;   // of the last '=', for a repeated '='
  double memory = 0;
  char pending = 0;          // '+', '-', '*', '/' or 0
  int16_t current_key = 0;
  int16_t previous_key = 0;  // the key before the current one
  int16_t decimal_count = 0;  // 0 no point; 1 point typed; 2-5: 1-4 decimals typed
  bool m_mode = false;        // after M, waiting for +, -, C or R
  int16_t key_before_m = 0;
  bool display_error = false;
  bool memory_error = false;
  bool after_equals = false;
  int16_t cursor_col = 18;    // where the next key is read, on row 3
  // The tape: a ring of lines, the count of lines written, the first line
  // shown (line numbers count from 0; the oldest kept is count - capacity).
  char (*tape)[kTapeLineSize] = nullptr;
  int capacity = 0;
  int count = 0;
  int first_shown = 0;
  // The texts of the last number formatted: nine integer positions, the
  // point and four decimals; and the display form with ',' between groups
  // of three integer digits, in 17 positions.
  char plain_text[16] = {};
  char display_text[18] = {};
};

extern CalculatorState g_calculator;

// Opens the calculator. When the user sends its value ('S'), the buffer
// receives it cut to length characters: the decimals that do not fit are
// dropped (rounded); a value whose integer digits do not fit is refused with
// the bell. Otherwise the buffer is left as it was. Returns 0 when the
// window was closed, -1 when no window was free.
int16_t run_calculator(char* result, int16_t length);

// Reads keys until one needs the calculation: returns it ('=', 'C', 'T', an
// operator, 'Y' for MR, 'Z' for MC), -1 to quit or -2 to send.
[[nodiscard]] int16_t calculator_input_loop();

// Fills the state's two number texts; -1 when the value is out of range.
int16_t format_calculator_number(double value);

int16_t show_calculator_display(double value);
int16_t show_calculator_memory();
// code: a key's code (its label goes on the line; 0 none), a negative
// operator (the operator alone), or kTapeBlankLine.
int16_t add_calculator_tape_line(double value, int16_t code);
int16_t show_calculator_tape(int first, int last);

// Report printing: the sections of the loaded layout built into print lines
// and sent to the chosen destination (screen, printer, compressed printer,
// the station's auxiliary port, or a report file), the lines of the page,
// the keyboard interrupt of a running print, and the destination made ready
// and finished around a report.
//
// A report runs: select_print_layout, load_print_layout_file,
// get_layout_metrics for its sections, select_print_destination,
// bind_variable_storage ('R', ...), start_print_output, its sections under
// its own page-room rule (eject_page and its heading when the section does
// not fit), then end_print_output, reset_print_destination and
// release_print_layouts, or finish_report_and_redraw.
//
// A transfer that fails (a printer, a port or the report file) is shown once
// and kept: the routines that print and end the output return its status
// from then on, so that the program can tell its report is incomplete.
#pragma once

#include <cstdint>

// Prints section |section| ('N': all its lines; 'R': the items of line
// `line` as the next repetition of the print line). A negative section
// number prints without polling the keyboard. Styles: 'A' one blank line
// instead, 'Y' the lines without their items, 'X' data fields as a run of
// 'X', 0-3 the sign of amounts ('-', "CR", parentheses, none), 4-7 the same
// with the sign reversed, any other value reversed and as 0. 0, the kept
// failure, or 45 once an interrupt stopped the output inside an update.
[[nodiscard]] int16_t print_layout_section(int16_t section, int16_t line, int16_t style);

// Places the item of g_layout_record into the print line, shifted right by
// offset columns, cut at the line width.
void put_layout_item(int16_t offset, int16_t section, int16_t style);

// Ends the line (text: a print line of 254 bytes) for the destination,
// sends it, counts it, refills it with blanks and polls the keyboard when
// allowed. 0, the kept failure, or 45 (output stopped).
[[nodiscard]] int16_t output_print_line(char* text);

// Handles keys typed while printing: '!' twice stops the polling for this
// output; 's' asks "Continue, Abort Print, Module Menu".
void poll_print_interrupt();

// usable = page length less foot lines; printed = lines on this page; lines
// = the section's lines; repetitions = an 'R' section's repetitions per line,
// else 0. 0, or 52 (shown, origin 67) for a section the layout lacks.
[[nodiscard]] int16_t get_layout_metrics(int16_t section, int16_t* usable, int16_t* printed, int16_t* lines,
                           int16_t* repetitions);

[[nodiscard]] int16_t start_print_output();
// Finishes the destination after the last line; 0 or the kept failure.
[[nodiscard]] int16_t end_print_output();
[[nodiscard]] int16_t eject_page();
// Finishes the printer or port, closes a report file and forgets the
// destination; 0 or the failure kept since it was chosen.
[[nodiscard]] int16_t reset_print_destination();
// end_print_output, reset_print_destination, release_print_layouts, the
// screen heading and screen form 1 drawn again: the print failure, or the
// result of drawing the form.
[[nodiscard]] int16_t finish_report_and_redraw();

// A program that prints inside an update (an invoice while it is completed)
// brackets the printing with these: an interrupt then only stops the output.
void set_print_inside_update(bool inside);

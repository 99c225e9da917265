// Help texts: a key's text shown in a scrolling pop-up window, and the
// module menus' help per program.
//
// Help files ("UTILHELP.DAT" for the general keys, "%sHELP.DAT" for each
// module; TFILES directory): 70-byte HelpRecords, record 0 the file header,
// records 1 to highest sorted by their first seven bytes:
//   0 program (0 for the general texts)   4-5 number (field or variable)
//   1 section (a form, or a program)      6   line number, 1 for the first
//   2 key letter                          7   first line: the text's lines
//   3 0                                   8-67 the line's text, 60 characters
// Key (0, 0, letter, 0) with a letter other than 'O' is read from
// "UTILHELP.DAT", every other key from the module's file.
#pragma once

#include <cstdint>

constexpr int16_t kHelpRecordLength = 70;
constexpr int kHelpProgram = 0;
constexpr int kHelpSection = 1;
constexpr int kHelpLetter = 2;
constexpr int kHelpNumber = 4;
constexpr int kHelpLine = 6;
constexpr int kHelpLineCount = 7;
constexpr int kHelpText = 8;
constexpr int kHelpTextLength = 60;

// Shows the help text of the key in a text window (with THELP set in the
// environment: the key itself, show_help_reference). Returns 0; -1 when the
// text is missing (nothing shown) or its file cannot be read (shown).
int16_t show_help(int16_t program, int16_t section, char letter, int16_t number);

// A window naming the key of a help text, for the authors of help texts,
// until escape is pressed. Returns 0.
int16_t show_help_reference(int16_t program, int16_t section, char letter, int16_t number);

// The module menu's help per program: asks for a program number on row 22
// (function key 1: the help index) and shows that program's help. Returns
// 0, 45 when backed out, or a status of the company descriptor file.
int16_t select_program_for_help();

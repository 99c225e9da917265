// Menus as one line on row 22, the "ARE YOU SURE" question and its switch.
#pragma once

#include <cstdint>

// Menu modes: what Quit does and whether jumps to other programs are taken.
constexpr int16_t kProgramMenu = 0;      // Quit goes to the module menu
constexpr int16_t kCallerQuits = 1;      // Quit returns 0
constexpr int16_t kModuleMenu = 2;       // Quit goes to the main menu
constexpr int16_t kCallerQuitsNoJumps = 3;

// entries[1] .. entries[count] are the entry words ("Add", "Change", ...);
// entries[0] is not used. A last entry beginning with '#' lets the menu take
// a number. Returns the entry chosen (1 .. count), count + n for a number n,
// or 0 for Quit in modes 1 and 3; Quit in modes 0 and 2 and jumps to other
// programs hand over and do not return.
[[nodiscard]] int16_t select_menu_entry(const char* const* entries, int16_t count, int16_t mode);

// "ARE YOU SURE   (Y/N)": 1 for Y, 0 for N.
[[nodiscard]] int16_t confirm_yes_no();

// A maintenance menu's sure flag ('Y': the question is asked) and the text of
// its fifth entry switch together: 'Y' becomes 'N' with "Turn Sure On",
// anything else 'Y' with "Turn Sure Off". Each menu passes its own flag and
// entries. Returns 0.
int16_t toggle_sure_prompt(char* sure_flag, const char** entries);

// 1 when the characters at positions 1 to 4 of the text are letters or digits.
int16_t is_program_code(const char* text);

// Help texts and look-up lists.
#pragma once

#include <cstdint>

// Shows the help text of the key; -1 when it is missing.
int16_t show_help(int16_t program, int16_t section, char letter, int16_t number);

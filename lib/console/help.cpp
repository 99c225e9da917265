#include "lib/console/help.h"

int16_t show_help(int16_t, int16_t, char, int16_t) { return -1; }

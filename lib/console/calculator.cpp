#include "lib/console/calculator.h"

int16_t run_calculator(char*, int16_t) { return -1; }

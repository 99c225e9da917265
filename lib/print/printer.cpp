#include "lib/print/printer.h"

void close_printer() {}

// Printers and other output destinations.
#pragma once

#include <cstdint>

// Releases the attached printer and closes its handle.
void close_printer();

// The record manager: file headers, record operations and field access.
#pragma once

#include <cstdint>

#include "lib/data/file_status.h"

// The 16 bytes that open record 0 of every data file, in the machine's order
// once read: free-record hint, records in use, capacity, highest in use.
enum DataFileHeaderWord { kHeaderHint = 0, kHeaderInUse = 1, kHeaderCapacity = 2, kHeaderHighest = 3 };

int16_t read_file_header(int32_t header[4], int16_t slot);
int16_t write_file_header(int32_t header[4], int16_t slot);

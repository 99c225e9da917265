// Walking a ledger file record by record, as the runs do: from record 1 to
// the highest in use, skipping free records.
#pragma once

#include <cstdint>

// The highest record number in use (header word 4); 0 when the header
// cannot be read (shown by the record manager).
int32_t highest_record_in_use(int16_t slot);

// Capacity less the records in use; 0 when the header cannot be read.
int32_t free_record_count(int16_t slot);

// True when record n is in use.
bool record_in_use(int16_t slot, int32_t record);

// Reads record n into the slot's buffer when it is in use: true when it was
// read.
bool read_record_in_use(int16_t slot, int32_t record);

// "UTPATHTB.DAT" (TUSER): the directory prefixes where data files live, by
// the path index a dictionary names.
#pragma once

#include <cstdint>

// 52-byte records, record 0 a DataFileHeader.
constexpr int16_t kPathEntryLength = 52;

// Path-table entry `index` into destination (52 bytes); -1 when the index is
// 0 or beyond the table, else 0 or the status shown.
[[nodiscard]] int16_t read_path_entry(uint8_t index, char* destination);
int16_t report_path_table_error(int16_t status, int16_t slot);
[[nodiscard]] int16_t create_path_table(int16_t* slot);

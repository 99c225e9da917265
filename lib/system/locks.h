// Record locks between stations.
#pragma once

#include <cstdint>

int16_t lock_file_record(int32_t record_number, int16_t slot);
int16_t unlock_file_record(int32_t record_number, int16_t slot);
void release_all_locks();

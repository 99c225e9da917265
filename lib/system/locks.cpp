#include "lib/system/locks.h"

int16_t lock_file_record(int32_t, int16_t) { return 0; }
int16_t unlock_file_record(int32_t, int16_t) { return 0; }
void release_all_locks() {}

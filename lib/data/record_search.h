// Binary searches over files kept sorted by a key, with free records mixed
// in (the dictionaries, and the system tables written in key order).
#pragma once

#include <cstdint>

#include "lib/text/message.h"

// Searches records lo..hi of the slot (record_length bytes each, read into
// buffer) for the key_length bytes of key at key_offset of a record, compared
// as unsigned bytes. The number of a record with the key (left in buffer); 0
// not found (not_found shown with the origin); or a negative read status
// (shown with the origin).
int32_t find_record_by_key(int32_t lo, int32_t hi, const void* key, int16_t key_length, void* buffer,
                           int16_t record_length, int16_t key_offset, int16_t slot, MessageOrigin origin,
                           int16_t not_found);

// The same, but the lowest record number with the key (free records between
// equal keys are passed over); the record is left in buffer.
int32_t find_first_record_by_key(int32_t lo, int32_t hi, const void* key, int16_t key_length, void* buffer,
                                 int16_t record_length, int16_t key_offset, int16_t slot, MessageOrigin origin,
                                 int16_t not_found);

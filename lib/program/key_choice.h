// Record choice by key, through an index: a blank entry steps to the record
// after the one shown last (an index walk from its full key), and at the end
// of the file shows message 5 and starts again from the first record; a
// typed key finds the first record whose key begins with it (message 33 when
// there is none). Failures are shown with the data file's name.
#pragma once

#include <cstdint>

#include "lib/data/index.h"

// What a program keeps to choose its records.
struct KeyChoice {
  int16_t index_slot = -1;  // the index searched
  int16_t data_slot = -1;   // the data file named in the messages
  int16_t key_length = 0;   // the full key, its record number included
  uint8_t last_key[kIndexKeyLimit] = {};  // the key shown last; zero before the first
};

// The record after the one shown last, the last key moved to it; 0 at the
// end of the file (message 5, and the last key cleared, so the next step
// finds the first record) or after a failure shown.
[[nodiscard]] int32_t step_to_next_record(KeyChoice& choice);

// The first record whose key begins with the `length` bytes given, the last
// key moved to it; 0 when there is none (message 33) or after a failure shown.
[[nodiscard]] int32_t find_record_by_key(KeyChoice& choice, const uint8_t* key, int16_t length);

// Forgets the record shown last: the next step finds the first record.
void forget_last_key(KeyChoice& choice);

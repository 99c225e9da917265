/*
 * Chooses records through an index search that works on a local key buffer and hands its result to
 * found_record. The search leaves the full key it found in that buffer, and last_key takes it over
 * only on success. A failed search therefore leaves the walk where it was, except at the end of
 * the file.
 */
#include "lib/program/key_choice.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kKeyNotFound = 33;

// A negative result is a status with its sign turned: -33 shows message 33 and returns 0.
int32_t found_record(KeyChoice& choice, int32_t found, const uint8_t* key) {
  if (found > 0) {
    std::memcpy(choice.last_key, key, static_cast<std::size_t>(choice.key_length));
    return found;
  }
  show_message(0, static_cast<int16_t>(-found), data_file_name(choice.data_slot));
  return 0;
}

}  // namespace

int32_t step_to_next_record(KeyChoice& choice) {
  uint8_t key[kIndexKeyLimit];
  std::memcpy(key, choice.last_key, static_cast<std::size_t>(choice.key_length));
  int32_t found = search_index(key, choice.key_length, 1, choice.index_slot);
  if (found == kSearchNotFound) {
    show_message(0, kEndOfFile, data_file_name(choice.data_slot));
    forget_last_key(choice);
    return 0;
  }
  return found_record(choice, found, key);
}

int32_t find_record_by_key(KeyChoice& choice, const uint8_t* typed, int16_t length) {
  uint8_t key[kIndexKeyLimit] = {};
  // A typed key longer than the index key is cut, so the copy stays inside the buffer.
  int16_t compared = length < choice.key_length ? length : choice.key_length;
  std::memcpy(key, typed, static_cast<std::size_t>(compared));
  int32_t found = search_index(key, compared, 0, choice.index_slot);
  return found_record(choice, found == kSearchNotFound ? -kKeyNotFound : found, key);
}

void forget_last_key(KeyChoice& choice) { std::memset(choice.last_key, 0, sizeof choice.last_key); }

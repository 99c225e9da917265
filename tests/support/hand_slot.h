// A master's slot set up by hand for tests of field access: a scratch file
// opened into a slot, with a field list, a record buffer and a key-copy area
// laid out from a list of fields (places assigned in order, as the
// dictionary reader does). One layout per record type. The list and the
// buffer come from the library heap, so closing the slot (close_all_files)
// frees them as it frees a real master's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"

namespace qvtest {

struct HandField {
  uint8_t record_type;
  int16_t number;
  char type;
  uint8_t length;
  char mark = 'X';  // 'P', 'N' (a secondary key) or 'X'
};

class HandSlot {
 public:
  // Creates `path` (record_length x 4 bytes of zeros) and opens it.
  HandSlot(const std::string& path, int16_t record_length, const std::vector<HandField>& fields);
  HandSlot(const HandSlot&) = delete;
  HandSlot& operator=(const HandSlot&) = delete;

  int16_t slot() const { return slot_; }
  uint8_t* buffer() { return buffer_; }
  FieldDescriptor* field(uint8_t record_type, int16_t number);
  // The field's bytes in the buffer.
  std::string bytes(uint8_t record_type, int16_t number);

 private:
  int16_t slot_ = -1;
  uint8_t* buffer_ = nullptr;
  FieldDescriptor* fields_ = nullptr;
  std::size_t field_count_ = 0;
};

}  // namespace qvtest

// The stored length of a field (internal to the writer).
#pragma once

#include "lib/data/dictionary.h"
#include "suite/defs/defs.h"

namespace qvdefs {

inline uint8_t field_length(const Field& f) {
  return f.length != 0 ? f.length : static_cast<uint8_t>(fixed_field_length(f.type));
}

}  // namespace qvdefs

// The stored length of a field (internal to the writer).
#pragma once

#include "suite/defs/defs.h"

namespace qvdefs {

// The fixed length of a type; 0 for text.
inline int fixed_length(char type) {
  switch (type) {
    case 'D': return 8;
    case 'F': case 'J': case 'L': return 4;
    case 'I': return 2;
    case 'Y': return 1;
    default: return 0;
  }
}

inline uint8_t field_length(const Field& f) {
  return f.length != 0 ? f.length : static_cast<uint8_t>(fixed_length(f.type));
}

}  // namespace qvdefs

// A record edited on forms without holding its lock: the forms change the
// record buffer only, and the write locks the record, reads it again, puts
// the edited fields back over what is on file and writes it. The fields the
// forms do not edit (totals that sales at other stations post into while
// the user types) keep what is on file, and no other station waits for the
// user.
#pragma once

#include <cstdint>
#include <span>

struct EditedRecord {
  int16_t slot = -1;
  int32_t record_number = 0;
  std::span<const int16_t> fields;  // data-record fields the forms edit
  // A field that names the record (a code): when the record on file holds
  // another value now, or is free, it was deleted (and perhaps another taken
  // its place) meanwhile. 0: the record number itself names it (a drawer).
  int16_t identity_field = 0;
};

// Writes the edited fields of the slot's buffer into the record on file,
// under its lock (waited for). A free record is written at its number ('W')
// when it has no identity field, else refused. 0; 33 the record is no
// longer there (nothing written, not shown); or a status shown. The buffer
// holds the record as written afterwards.
[[nodiscard]] int16_t write_edited_fields(const EditedRecord& record);

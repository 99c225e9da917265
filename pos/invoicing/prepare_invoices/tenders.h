// The tender step: tenders taken one by one into the header's tender
// chain, the change, the rest of a charge sale on account, the void of the
// whole invoice (access code 102) and the completion of a layaway.
#pragma once

#include <cstdint>

namespace pos {

// Sale step. 0 tendering finished, 1 the invoice voided, 45 the header
// could not be added, -99 a tender could not be added.
[[nodiscard]] int16_t take_tenders();

// The tender code of a tender key '0'-'8' (-1 .. -9), 0 for another key.
int32_t tender_code_of_key(char key);

// Whether the key may be used in the sale type (on deposit, key 8, only in
// charge sales and payments).
bool is_tender_key_allowed(char key, int sale_type);

// The change of a sale: paid less total for a cash sale (0 when negative),
// 0 for every other sale type; in cents.
int64_t change_cents(int sale_type, int64_t total, int64_t paid);

}  // namespace pos

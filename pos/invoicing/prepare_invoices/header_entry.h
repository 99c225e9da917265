// The header steps of a sale: the customer (searched on forms 2, 3 and 4
// over the customer file's number, name and telephone indexes, or taken as a
// new customer at the counter), the header forms 5, 6, 7, 9 and 10, and the
// clerk (form 8).
#pragma once

#include <cstdint>

namespace pos {

// Sale step: the customer. 0, or 45 backed out.
[[nodiscard]] int16_t enter_customer();

// Header 40 + k from the customer's terms pair k (fields 59 + 2k, 60 + 2k).
void set_due_date(int k);

// Sale step: header form n (5, 6, 7, 9, 10) with its values shown first.
// 0, or 45 backed out.
[[nodiscard]] int16_t edit_header_form(int16_t form);

// Sale step: the clerk on form 8, asked until check_clerk passes it. 0 or 45.
[[nodiscard]] int16_t enter_clerk();

// The clerk (field 16) of the slot's record: strict, a cash drawer number
// (1 .. the drawer count, message 308); always a salesperson on file
// (message 77). True when it passes.
[[nodiscard]] bool check_clerk(bool strict, int16_t slot);

// The header's fields taken from the customer in the customer buffer (the
// fifteen pairs), or the other way to make a customer from the header.
void copy_customer_to_header();
void copy_header_to_customer();

}  // namespace pos

// The access codes of a company's programs and operations, asked for when
// the company's descriptor has one.
#pragma once

#include <cstdint>

// Asks for the access code of program `code` (0-99) or of the operations
// 100 "Clear" to 107 "Price Change" when the company has one: 0 allowed, 22
// refused, 66 descriptor missing, else the open or read status.
[[nodiscard]] int16_t check_authorization(const char* module, const char* company, int16_t code);

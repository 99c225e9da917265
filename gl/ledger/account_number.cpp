/*
 * Completes a typed account number to seven characters or refuses it, and recognises main accounts
 * by their last four characters.
 */
#include "gl/ledger/account_number.h"

#include <cstring>

#include "lib/text/message.h"

namespace {

constexpr int16_t kShortestTypedNumber = 3;

}  // namespace

int16_t complete_account_number(const char* typed, char* number) {
  std::size_t length = std::strlen(typed);
  while (length > 0 && typed[length - 1] == ' ') --length;
  if (length < static_cast<std::size_t>(kShortestTypedNumber)) return kInvalidEntry;
  if (std::memchr(typed, ' ', length) != nullptr) return kInvalidEntry;
  char completed[kAccountNumberLength + 1];
  // The zeros are laid down first and the text written over them: 1234 leaves three of them,
  // giving 1234000.
  std::memset(completed, '0', kAccountNumberLength);
  std::memcpy(completed, typed, length < kAccountNumberLength ? length : kAccountNumberLength);
  completed[kAccountNumberLength] = 0;
  // Written only on success, so a refused entry leaves the caller's number untouched.
  std::memcpy(number, completed, sizeof completed);
  return 0;
}

bool is_main_account(const char* number) { return std::memcmp(number + 3, "0000", 4) == 0; }

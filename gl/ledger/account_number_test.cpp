/*
 * Runs complete_account_number over a table of typed texts and checks is_main_account on three
 * numbers.
 */
#include "gl/ledger/account_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberCase {
  const char* typed;
  int16_t status;
  const char* number;  // when accepted
};

const NumberCase kNumberCases[] = {
    {"", 62, ""},
    {"1", 62, ""},
    {"12", 62, ""},
    {"12   ", 62, ""},          // trailing blanks do not count
    {"123", 0, "1230000"},
    {"1234", 0, "1234000"},
    {"12345", 0, "1234500"},
    {"123456", 0, "1234560"},
    {"1234567", 0, "1234567"},  // seven characters stay as typed
    {"1000000", 0, "1000000"},
    {"123    ", 0, "1230000"},
    {"ABC", 0, "ABC0000"},
    {" 123", 62, ""},           // a blank ends every range bound
    {"1 23", 62, ""},
};

TEST(AccountNumber, TypedNumbersAreCompletedOrRefused) {
  for (const NumberCase& c : kNumberCases) {
    // Seven dashes and the closing zero make up the eight bytes the function writes.
    char number[8] = "-------";
    EXPECT_EQ(complete_account_number(c.typed, number), c.status) << "typed \"" << c.typed << "\"";
    // A refused entry has no number to compare; the dashes are still there.
    if (c.status == 0) {
      EXPECT_EQ(std::string(number), c.number) << "typed \"" << c.typed << "\"";
    }
  }
}

TEST(AccountNumber, MainAccountsHaveSubAccountAndDepartmentZero) {
  EXPECT_TRUE(is_main_account("1000000"));
  // This number has sub-account 01 and the next has sub-account 10, so a single digit in either
  // place is enough to make it no main account.
  EXPECT_FALSE(is_main_account("1000100"));
  EXPECT_FALSE(is_main_account("1001000"));
}

}  // namespace

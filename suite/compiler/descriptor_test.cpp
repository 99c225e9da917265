// Company descriptors: the bytes of a small source, as the library reads them.
#include "suite/compiler/descriptor.h"

#include <gtest/gtest.h>

#include "lib/system/table_records.h"
#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;

// Checks the encoded bytes against a layout built by hand, then unpacks the same bytes with the
// library, so encoder and runtime reader must agree on every offset used here.
TEST(CompanyDescriptor, HoldsTheCompanyProgramPathsAndAccessCodes) {
  Compiled c = compile({{"c.def",
                         "company QVGL AB\n"
                         "name \"Northwind\"\n"
                         "text 2 \"Line two\"\n"
                         "heading \"Quorvan+ Altemis\"\n"
                         "programs 0-2 7 path 1\n"
                         "access program 4 321\n"
                         "access delete 1234\n"},
                        {"t.def", "tables\npath 1 \"programs/\"\n"}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  std::string blank(31, ' ');
  // The explicit length 3 keeps the NUL after the code. The pieces add up to one record: 3 + 6 *
  // 31 + 27 = 216.
  std::string company = std::string("AB\0", 3) + slot("Northwind", 31, ' ') + blank + slot("Line two", 31, ' ') +
                        blank + blank + zeros(31) + slot("Quorvan+ Altemis", 27);
  std::string paths = hex("01 01 01 00 00 00 00 01") + zeros(208);
  // Program 4 sits at byte 8 and "delete", code 102, at byte 204, which is 8 + 2 + 194.
  std::string codes = zeros(8) + hex("0141") + zeros(194) + hex("04D2") + zeros(10);
  std::string bytes = c.file("user/QVGLABDS.DAT");
  EXPECT_EQ(bytes, company + paths + codes);

  CompanyRecord r;
  unpack_company_record(reinterpret_cast<const uint8_t*>(bytes.data()), &r);
  EXPECT_STREQ(r.code, "AB");
  EXPECT_STREQ(r.heading, "Quorvan+ Altemis");
  // The access codes are the third record, so they begin at 2 * 216 = 432.
  AuthorizationRecord a;
  unpack_authorization_record(reinterpret_cast<const uint8_t*>(bytes.data()) + 432, &a);
  EXPECT_EQ(a.codes[4], 321);
  EXPECT_EQ(a.codes[102], 1234);
}

}  // namespace

// The company record of the current module and company.
#include "lib/system/company.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "lib/console/station_start.h"
#include "lib/run/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::TempDir;

struct CompanyCase {
  const char* title;
  const char* module;
  const char* company;
  int16_t status;
  const char* name;  // the text at offset 3 afterwards
  const char* code;  // the text at offset 0 afterwards
};

void PrintTo(const CompanyCase& c, std::ostream* os) { *os << c.title; }

class CompanyRecordLoad : public testing::TestWithParam<CompanyCase> {};

TEST_P(CompanyRecordLoad, FillsTheRecord) {
  const CompanyCase& c = GetParam();
  TempDir user;
  qvtest::write_descriptor(user.path(), "QVGL", "AB", "Northwind Hardware", {});
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string result_file = user.file("result");
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        std::memset(g_company_record, 'x', sizeof g_company_record);
        int16_t status = load_company_record(c.module, c.company);
        std::string code(reinterpret_cast<char*>(g_company_record), strnlen(reinterpret_cast<char*>(g_company_record), 2));
        std::string name(reinterpret_cast<char*>(g_company_record + 3));
        qvtest::write_file(result_file, std::to_string(status) + "|" + code + "|" + name);
      },
      o);
  EXPECT_EQ(qvtest::read_file(result_file), std::to_string(c.status) + "|" + c.code + "|" + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Company, CompanyRecordLoad,
    testing::Values(CompanyCase{"descriptor read", "QVGL", "AB", 0, "Northwind Hardware", "AB"},
                    CompanyCase{"company 00 stays cleared", "QVGL", "00", 0, "", ""},
                    CompanyCase{"utility module has the vendor", "UTIL", "AB", 0, "Tavik Systems, Inc.", "00"},
                    // Only a module that ends after "IL" is the utility module.
                    CompanyCase{"IL inside a longer code", "QVILX", "AB", 1, "", ""},
                    CompanyCase{"descriptor missing", "QVGL", "CD", 1, "", ""},
                    CompanyCase{"no company code", "QVGL", "/x", 1, "", ""}),
    [](const testing::TestParamInfo<CompanyCase>& info) { return "case_" + std::to_string(info.index); });

TEST(Company, CompanyCodesAreTwoLettersOrDigits) {
  for (const char* good : {"AB", "00", "a1", "Z9"}) EXPECT_TRUE(is_valid_company_code(good)) << good;
  for (const char* bad : {"", "A", "A-", "ABC", " A", "A ", "/.", "\xC4\xC4"})
    EXPECT_FALSE(is_valid_company_code(bad)) << bad;
}

// The application table is data like any other file: an entry that is no
// company code never reaches a file name.
TEST(Company, StationCompanyThatIsNoCompanyCodeCountsAsNone) {
  TempDir user;
  qvtest::write_application_table(user.path(), {{"QVPS", "A/"}, {"QVGL", "01"}});
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string result_file = user.file("result");
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        g_system.message_showing = 1;
        char ps[3] = "xx";
        char gl[3] = "xx";
        int16_t a = read_station_company("QVPS", ps);
        int16_t b = read_station_company("QVGL", gl);
        qvtest::write_file(result_file, std::to_string(a) + " " + ps + " " + std::to_string(b) + " " + gl);
      },
      o);
  EXPECT_EQ(qvtest::read_file(result_file), "25 xx 0 01");
}

}  // namespace

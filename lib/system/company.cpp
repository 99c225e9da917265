#include "lib/system/company.h"

#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/run/settings.h"
#include "lib/text/format.h"

uint8_t g_company_record[kDescriptorRecordLength];

static bool is_letter_or_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_valid_company_code(const char* code) {
  return is_letter_or_digit(code[0]) && is_letter_or_digit(code[1]) && code[2] == 0;
}

void format_descriptor_name(char* buffer, const char* module, const char* company) {
  format_string(buffer, 16, "%4s%2sDS.DAT", module, company);
}

int16_t open_company_descriptor(const char* module, const char* company, int16_t* slot) {
  *slot = -1;
  if (!is_valid_company_code(company)) return kNotFound;
  char name[16];
  format_descriptor_name(name, module, company);
  std::string path = std::string(user_directory()) + name;
  return open_file(path.c_str(), 0, slot);
}

// The suite's utility module: letters 3-4 "IL" and nothing after them.
static bool is_utility_module(const char* module) {
  return std::strlen(module) == 4 && module[2] == 'I' && module[3] == 'L';
}

int16_t load_company_record(const char* module, const char* company) {
  std::memset(g_company_record, 0, sizeof g_company_record);
  if (is_utility_module(module)) {
    std::memcpy(g_company_record + kCompanyCode, "00", 2);
    static const char kVendor[] = "Tavik Systems, Inc.";
    std::memcpy(g_company_record + kCompanyName, kVendor, sizeof kVendor - 1);
    return kOk;
  }
  if (std::strcmp(company, "00") == 0) return kOk;
  int16_t slot;
  int16_t status = open_company_descriptor(module, company, &slot);
  if (status != kOk) return status;
  status = read_record(g_company_record, kCompanyRecordNumber, kDescriptorRecordLength, slot);
  (void)close_file(slot);
  // A record that could not be read whole is not kept half-filled.
  if (status != kOk) std::memset(g_company_record, 0, sizeof g_company_record);
  return status;
}

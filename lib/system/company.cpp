#include "lib/system/company.h"

#include <cstring>

uint8_t g_company_record[kDescriptorRecordLength];

int16_t check_authorization(const char*, const char*, int16_t) { return 0; }

int16_t load_company_record(const char*, const char*) {
  std::memset(g_company_record, 0, sizeof g_company_record);
  return 0;
}

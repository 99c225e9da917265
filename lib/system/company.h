// Company files and access codes.
#pragma once

#include <cstdint>

#include "lib/system/system_tables.h"

// The company record of the current module and company, kept for the run.
extern uint8_t g_company_record[kDescriptorRecordLength];

int16_t check_authorization(const char* module, const char* company, int16_t code);
int16_t load_company_record(const char* module, const char* company);

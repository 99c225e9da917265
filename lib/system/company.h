// Company files: the company descriptor "%s%4s%2sDS.DAT" of a module and
// company (TUSER directory), the company record kept for the run, and the
// access codes.
#pragma once

#include <cstdint>

#include "lib/system/system_tables.h"

// The company record of the current module and company, kept for the run.
extern uint8_t g_company_record[kDescriptorRecordLength];

// A company code: two letters or digits. Nothing else ever becomes part of
// a file name.
bool is_valid_company_code(const char* code);

// The descriptor's file name "%4s%2sDS.DAT" (at least 16 bytes), as the
// messages name it.
void format_descriptor_name(char* buffer, const char* module, const char* company);

// Opens the descriptor of the module and company shared; 1 (no such file)
// also for a code that is not a company code.
[[nodiscard]] int16_t open_company_descriptor(const char* module, const char* company, int16_t* slot);

// Fills g_company_record for the module and company; 0 or a status.
[[nodiscard]] int16_t load_company_record(const char* module, const char* company);

// The common start of every program entry.
#pragma once

#include <cstdint>

#include "lib/run/program.h"

[[nodiscard]] int16_t start_program();

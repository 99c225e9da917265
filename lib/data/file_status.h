// The statuses live with the lowest layer that returns them:
// lib/text/file_status.h. This name stays for code written against it.
#pragma once

#include "lib/text/file_status.h"

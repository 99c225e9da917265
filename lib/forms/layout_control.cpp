#include "lib/forms/layout_control.h"

void reset_layout_control_blocks() {}

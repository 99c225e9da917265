// The control blocks of the loaded screen formats and print layout.
#pragma once

// Resets both blocks at a program's start: no file, no entries, no
// destination chosen.
void reset_layout_control_blocks();

// Built-in help texts of the suite's programs, shown in a text window.
#pragma once

// Shows the lines (each cut to 60 characters) in a pop-up window until a key.
void show_lines_in_window(const char* const* lines, int count);

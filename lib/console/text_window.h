// A pop-up window of text lines (help texts, message windows).
#pragma once

#include <cstdint>

// Shows `count` lines of 61 bytes (60 characters and a zero) in a pop-up
// window and waits for the user: up and down page through more than one
// page, function key 1 shows the standard keys (only for a positive count),
// any other key closes the window. When the last line begins with "Message"
// (a message window's two-line footer) the last two lines stay under every
// page. Returns 0, or -1 when no window could be opened.
int16_t show_text_window(int16_t count, int16_t attributes, const char* lines);

// True while a pop-up window is the current window.
bool is_pop_up_window_open();

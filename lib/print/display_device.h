// A display device reached by name (a customer pole display on a serial
// port, or a FIFO another program reads): opened for one message, written,
// closed. Only a character device or a FIFO is opened; nothing is created or
// truncated, and a FIFO nobody reads is refused at once.
#pragma once

#include <cstdint>

constexpr int16_t kDisplayNotReady = 9;  // the status of any refused open

// Opens the device; 0 and *handle, or kDisplayNotReady.
[[nodiscard]] int16_t open_display_device(const char* name, int* handle);
// Writes the bytes; 0, or kDisplayNotReady when they did not all go.
[[nodiscard]] int16_t write_display_device(int handle, const void* bytes, int32_t count);
void close_display_device(int handle);

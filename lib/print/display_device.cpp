/*
 * Maps opening, writing and closing a named device onto the platform's sink calls; a failed open
 * or write becomes kDisplayNotReady, and an empty write succeeds without touching the device.
 */
#include "lib/print/display_device.h"

#include <string>

#include "platform/sink.h"

int16_t open_display_device(const char* name, int* handle) {
  int error = 0;
  *handle = platform::open_display_sink(name, &error);
  return *handle < 0 ? kDisplayNotReady : 0;
}

int16_t write_display_device(int handle, const void* bytes, int32_t count) {
  if (count <= 0) return 0;
  return platform::write_sink(handle, bytes, static_cast<std::size_t>(count)) == 0 ? 0 : kDisplayNotReady;
}

void close_display_device(int handle) {
  if (handle >= 0) (void)platform::close_sink(handle);
}

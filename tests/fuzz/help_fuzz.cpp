// A help file "%4sHELP.DAT" (TFILES): texts looked up by their keys and shown
// in a window, which the typed escape closes.
#include <cstdint>

#include "lib/console/help.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::fresh_run("QVGL", 15);
  qvfuzz::write_bytes(qvfuzz::files_dir() + "QVGLHELP.DAT", data, size);
  // The keys: the first bytes of the input choose one more, besides the
  // standard ones.
  int16_t program = size > 0 ? data[0] : 0;
  char letter = size > 1 ? static_cast<char>(data[1]) : 'F';
  qvfuzz::run_as_program([&] {
    (void)show_help(0, 0, 'X', 0);
    (void)show_help(program, 1, letter, 1);
    (void)show_help(15, 2, 'F', 3);
  });
  return 0;
}

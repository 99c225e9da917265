// The message file UTMESSAG.DAT (TFILES): the cache of the run and messages
// shown from it, each answered by a key.
#include <cstdint>

#include "lib/console/message_window.h"
#include "lib/text/message.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::fresh_run("QVGL", 15);
  qvfuzz::write_bytes(qvfuzz::files_dir() + "UTMESSAG.DAT", data, size);
  qvfuzz::run_as_program([] {
    load_message_cache();
    for (int16_t number : {1, 7, 45, 55, 62, 96, 458, 999})
      show_message(62, number, "FUZZ");
  });
  return 0;
}

// A program's screen formats "%4sSCFM.DAT" (TFILES): loaded, then every form
// drawn with its values.
#include <cstdint>

#include "lib/forms/form_drawing.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/screen_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The program is the one of the file's first record, as a seed has it.
  uint8_t program = size > 36 ? data[36] : 1;
  qvfuzz::fresh_run("QVGL", program);
  qvfuzz::write_bytes(qvfuzz::files_dir() + "QVGLSCFM.DAT", data, size);
  qvfuzz::run_as_program([] {
    if (load_screen_format_file() != 0) return;
    for (int16_t form = 1; form <= 12; ++form) {
      if (draw_screen_form(form) != 0) continue;
      int16_t count = 0;
      get_form_repeat_count(form, &count);
      for (int16_t r = 0; r < count && r < 30; ++r) (void)show_form_values(form, r);
      (void)clear_form_fields(form, 0);
    }
    (void)release_screen_formats();
  });
  return 0;
}

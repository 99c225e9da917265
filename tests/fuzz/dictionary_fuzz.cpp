// A module's dictionary "%4s%2sFR.DAT" (TUSER): every file definition read
// by the library as open_data_files reads them, a list of files opened, and
// the dictionary read and checked by the checker's rules.
#include <cstdint>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "suite/tools/checks.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::fresh_run("QVAR", 15);
  std::string path = qvfuzz::user_dir() + "QVAR01FR.DAT";
  qvfuzz::write_bytes(path, data, size);
  qvfuzz::run_as_program([&] {
    int16_t slot = -1;
    int32_t header[4];
    if (open_file(path.c_str(), 0, &slot) == 0 && read_file_header(header, slot) == 0) {
      for (uint8_t number = 1; number <= 20; ++number) {
        OpenFileRequest request{number, 0, 0, nullptr, 0};
        StagedDefinition staged;
        (void)load_file_definition("QVAR", "01", number, request, &staged, header[kHeaderHighest], slot);
      }
    }
    if (slot >= 0) (void)close_file(slot);
    int16_t slots[3] = {-1, -1, -1};
    OpenFileRequest list[4] = {{-1, 0, 0, &slots[0], 0}, {-2, 1, 0, &slots[1], 0}, {-9, 0, 0, &slots[2], 0}, {}};
    if (open_data_files("QVAR", "01", list) == 0) (void)close_data_files(list);
    close_all_files();
  });
  qvtools::Report report;
  qvtools::DictionaryDef dictionary;
  (void)qvtools::read_checked_dictionary(path, &dictionary, &report);
  return 0;
}

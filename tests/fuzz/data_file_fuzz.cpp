// A master's data file with its index parts (TUSER), with its dictionary:
// opened by the library, its records read and one added and deleted through
// access_record, its primary index walked, and the whole checked by the
// checker. The input is the dictionary's length (4 bytes, high byte first),
// the master's file number (1 byte), the dictionary, then the data file.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "suite/tools/checks.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void use_the_file(int16_t slot) {
  int32_t header[4];
  if (read_file_header(header, slot) != 0) return;
  int32_t last = header[kHeaderHighest] < 40 ? header[kHeaderHighest] : 40;
  for (int32_t n = 1; n <= last; ++n) (void)access_record(kDataRecord, &n, slot, kReadOrRefuse);
  int16_t primary = index_part_slot(slot, 0);
  if (primary >= 0) {
    static std::vector<uint8_t> walk(20 * 32768);
    (void)search_index(walk.data(), 0, 20, primary);
    (void)search_index(walk.data(), 0, 0, primary);
  }
  int32_t added = 0;
  if (access_record(kDataRecord, &added, slot, kAddRecord) == 0)
    (void)access_record(kDataRecord, &added, slot, kDeleteRecord);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  std::size_t dictionary_size = get_be32(data);
  if (dictionary_size > size - 5) return 0;
  uint8_t number = data[4] % 100;
  qvfuzz::fresh_run("QVAR", 15);
  std::string dictionary_path = qvfuzz::user_dir() + "QVAR01FR.DAT";
  char name[16];
  std::snprintf(name, sizeof name, "QVAR01%02d.DAT", number);
  std::string data_path = qvfuzz::user_dir() + name;
  qvfuzz::write_bytes(dictionary_path, data + 5, dictionary_size);
  qvfuzz::write_bytes(data_path, data + 5 + dictionary_size, size - 5 - dictionary_size);
  qvfuzz::run_as_program([&] {
    int16_t slot = -1;
    OpenFileRequest list[2] = {{static_cast<int16_t>(-number), 0, 0, &slot, 0}, {}};
    if (open_data_files("QVAR", "01", list) == 0) {
      use_the_file(slot);
      (void)close_data_files(list);
    }
    close_all_files();
  });
  qvtools::Report report;
  qvtools::DictionaryDef dictionary;
  if (qvtools::read_checked_dictionary(dictionary_path, &dictionary, &report) != qvtools::DictionaryRead::kUnreadable)
    for (const qvtools::FileDef& f : dictionary.files)
      if (f.kind == 'M' && f.number == number) qvtools::check_data_file(dictionary, f, data_path, &report);
  return 0;
}

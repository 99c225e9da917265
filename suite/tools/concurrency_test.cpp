// Several stations at work on one file at once, each a process of its own:
// adds, deletes and a walk of the index running side by side must leave
// every record number distinct, the header counts exact and the indexes
// exact.
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "tests/support/storage_fixture.h"
#include "tests/support/station_process.h"

namespace {

using qvdefs::IndexPart;
using qvdefs::MasterFile;

class ConcurrencyTest : public qvtest::StorageTest {
 protected:
  std::unique_ptr<qvtest::StationProcess> station(const std::vector<std::string>& commands) {
    return std::make_unique<qvtest::StationProcess>(qvtest::test_tools_dir() + "record_station", commands,
                                                    std::vector<std::string>{"TUSER=" + dir_.path()});
  }
};

std::vector<long> numbers_of(const std::string& reply) {
  std::istringstream in(reply);
  std::vector<long> out;
  long n;
  while (in >> n) out.push_back(n);
  return out;
}

TEST_F(ConcurrencyTest, FourStationsAddAndDeleteWhileAFifthWalks) {
  MasterFile items;
  items.file_number = 1;
  items.capacity = 4000;
  items.path_index = 1;
  items.data = {{10, 'T', 6, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'L', 0, 'S'}};
  // A small fan-out keeps the primary index deep while it changes.
  items.indexes = {IndexPart{2, 'P', {10}, 4}, IndexPart{3, 'S', {11, 10}}, IndexPart{4, 'S', {13}, 6}};
  write(qvdefs::Dictionary{{items}, 1});

  constexpr int kAdds = 1000;
  const char* tags[] = {"A", "B", "C", "D"};
  std::vector<std::unique_ptr<qvtest::StationProcess>> stations;
  for (int s = 0; s < 4; ++s)
    stations.push_back(station({"station " + std::to_string(s + 1), "open QVTS 01 1",
                                "add " + std::to_string(kAdds) + " " + tags[s], "delete_half"}));
  auto walker = station({"station 9", "open QVTS 01 1", "walk 40"});

  // The records each station kept (every second one it added): the code it
  // gave each, by record number.
  std::map<long, std::string> kept;
  int tag = 0;
  for (auto& s : stations) {
    EXPECT_EQ(s->read_line(30000), "0");
    EXPECT_EQ(qvtest::reply_status(s->read_line(30000)), kOk);
    std::vector<long> added = numbers_of(s->read_line(120000));
    ASSERT_EQ(added.size(), static_cast<std::size_t>(kAdds + 1));
    EXPECT_EQ(added[0], kOk);
    for (int i = 1; i < kAdds; i += 2) {
      char code[8];
      std::snprintf(code, sizeof code, "%s%05d", tags[tag], i);
      EXPECT_TRUE(kept.emplace(added[static_cast<std::size_t>(i) + 1], code).second) << "record " << added[i + 1];
    }
    ++tag;
    std::vector<long> deleted = numbers_of(s->read_line(120000));
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0], kOk);
    EXPECT_EQ(deleted[1], kAdds / 2);
  }
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(4 * kAdds / 2));
  EXPECT_EQ(walker->read_line(30000), "0");
  EXPECT_EQ(qvtest::reply_status(walker->read_line(30000)), kOk);
  std::vector<long> walked = numbers_of(walker->read_line(120000));
  ASSERT_EQ(walked.size(), 3u);
  EXPECT_EQ(walked[0], kOk);
  EXPECT_GT(walked[1], 0);
  EXPECT_EQ(walked[2], 0);  // no key ever came out of order
  for (auto& s : stations) s->ask("exit", 1000);
  walker->ask("exit", 1000);
  stations.clear();
  walker.reset();

  int16_t slot = open_master(1);
  ASSERT_GE(slot, 0);
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, slot), kOk);
  EXPECT_EQ(header[kHeaderInUse], 4 * kAdds / 2);
  // No two stations ever took the same free record: each holds its code.
  for (const auto& [n, code] : kept) {
    int32_t number = static_cast<int32_t>(n);
    ASSERT_EQ(access_record(2, &number, slot, 'G'), kOk);
    char text[8];
    (void)get_field_value(2, 10, text, slot);
    EXPECT_EQ(std::string(text), code) << "record " << n;
  }
  close_all_files();
  qvtools::Report report = check();
  EXPECT_TRUE(report.errors.empty()) << errors_of(report);
}

}  // namespace

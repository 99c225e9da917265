// A station that adds, deletes and walks records of one master through the
// record manager, for the tests of several stations at work on one file.
// Commands come as arguments first, then one per line on standard input;
// each is answered with one line "@ " and the reply (the status first).
//
//   station N                 -> 0              (this station's number)
//   open MODULE COMPANY FILE  -> status slot    (open_data_files; TUSER names the dictionary's directory)
//   add COUNT TAG             -> status n1 n2 ... (COUNT records with codes TAG00000..; their numbers)
//   delete_half               -> status count   (every second record this station added)
//   walk TIMES                -> status keys broken (walks of the primary index; keys out of order)
//   cpu                       -> 0 cpu MS (the processor time this station used)
//   die_at_write N            -> 0              (the N-th write from now kills this station)
//   exit
//
// The master is the one of the storage tests: field 10 code (T 6, primary),
// 11 name (T 10), 12 amount (D), 13 group (L).
#include <cstdio>
#include <ctime>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/data/system_start.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "platform/fault.h"
#include "tests/support/station_commands.h"

namespace {

using qvtest::station_reply;

OpenFileRequest g_list[2] = {};
int16_t g_slot = -1;
std::vector<int32_t> g_added;

int16_t add_records(int count, const std::string& tag, std::string* numbers) {
  for (int i = 0; i < count; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%s%05d", tag.c_str(), i);
    std::string name(code);
    std::string reversed(name.rbegin(), name.rend());
    double amount = i * 0.25;
    int32_t group = i % 7;
    (void)clear_record_fields(2, g_slot);
    (void)put_field_value(2, 10, code, g_slot);
    (void)put_field_value(2, 11, reversed.c_str(), g_slot);
    (void)put_field_value(2, 12, &amount, g_slot);
    (void)put_field_value(2, 13, &group, g_slot);
    int32_t n = 0;
    int16_t status = access_record(2, &n, g_slot, 'A');
    if (status != 0) return status;
    g_added.push_back(n);
    *numbers += " " + std::to_string(n);
  }
  return 0;
}

// The programs' pattern: lock the record (retried while another station
// holds it), read it, delete it (which unlocks it).
int16_t delete_half(int* deleted) {
  for (std::size_t i = 0; i < g_added.size(); i += 2) {
    int32_t n = g_added[i];
    int16_t status;
    while ((status = lock_file_record(n, g_slot)) == 6) pause_briefly();
    if (status != 0) return status;
    status = access_record(2, &n, g_slot, 'G');
    if (status == 0) status = access_record(2, &n, g_slot, 'D');
    if (status != 0) return status;
    ++*deleted;
  }
  return 0;
}

// Steps through the primary index with mode 1 from the last key found, as
// the programs' "next record" does; every key must follow the one before.
// A walk that meets an empty index (the other stations not started yet)
// does not count; after about ten seconds of them the walk gives up.
int16_t walk(int times, long* keys, long* broken) {
  int16_t part = index_part_slot(g_slot, 0);
  // The key's length from its definition: no read of the header, which
  // another station may hold locked.
  uint8_t probe[kIndexKeyLimit];
  int16_t k = 0;
  if (build_index_key(probe, 0, g_slot, part, &k) != 0) return 35;
  std::vector<uint8_t> key(static_cast<std::size_t>(k)), last(static_cast<std::size_t>(k));
  int empty = 0;
  for (int t = 0; t < times;) {
    std::fill(key.begin(), key.end(), 0);
    long found = 0;
    for (;;) {
      int32_t n = search_index(key.data(), k, 1, part);
      if (n == kSearchNotFound) break;
      if (n < 0) return static_cast<int16_t>(-n);
      if (found > 0 && std::memcmp(key.data(), last.data(), key.size()) <= 0) ++*broken;
      last = key;
      ++found;
    }
    *keys += found;
    if (found > 0) {
      ++t;
    } else {
      if (++empty > 5000) return 33;
      pause_briefly();
    }
  }
  return 0;
}

void run(const std::string& verb, std::istringstream& in) {
  if (verb == "station") {
    int n = 0;
    in >> n;
    g_system.station_number = static_cast<int16_t>(n);
    station_reply("0");
  } else if (verb == "open") {
    std::string module, company;
    int file = 0;
    in >> module >> company >> file;
    g_list[0] = OpenFileRequest{static_cast<int16_t>(-file), 0, 0, &g_slot};
    g_list[1] = OpenFileRequest{};
    int16_t status = open_data_files(module.c_str(), company.c_str(), g_list);
    station_reply(std::to_string(status) + " " + std::to_string(g_slot));
  } else if (verb == "add") {
    int count = 0;
    std::string tag;
    in >> count >> tag;
    std::string numbers;
    int16_t status = add_records(count, tag, &numbers);
    station_reply(std::to_string(status) + numbers);
  } else if (verb == "delete_half") {
    int deleted = 0;
    int16_t status = delete_half(&deleted);
    station_reply(std::to_string(status) + " " + std::to_string(deleted));
  } else if (verb == "walk") {
    int times = 0;
    in >> times;
    long keys = 0, broken = 0;
    int16_t status = walk(times, &keys, &broken);
    station_reply(std::to_string(status) + " " + std::to_string(keys) + " " + std::to_string(broken));
  } else if (verb == "die_at_write") {
    int n = 0;
    in >> n;
    platform::kill_at_nth_call(platform::FaultPoint::kWrite, n);
    station_reply("0");
  } else if (verb == "cpu") {
    station_reply("0 cpu " + std::to_string(static_cast<long>(1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC)));
  } else {
    station_reply("unknown " + verb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  init_system();
  // A message would wait for a key: the replies carry every status.
  g_system.message_showing = 1;
  qvtest::run_station_commands(argc, argv, run);
  return 0;
}

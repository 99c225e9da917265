// Posting units: N units of 20 record operations each (10 adds of postings
// to one file, 10 writes of totals in another), on files held exclusively,
// committed every unit (group 1) or every 50 units (group commit). The
// durability setting comes from TSYNC as for the system (unset: synced).
//
//   units_bench [--units N] [benchmark options]
//
// bench/journal_vs_sqlite.sh runs it unsynced and synced.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/bench_installation.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/posting_unit.h"
#include "lib/data/record_manager.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "suite/defs/defs.h"

namespace {

constexpr const char* kModule = "QVBU";
constexpr const char* kCompany = "01";
constexpr int kAddsPerUnit = 10;
constexpr int kWritesPerUnit = 10;
constexpr int kTotals = 100;

std::string g_directory;
// Read from the command line before anything else is set up, because it sizes the postings file in
// dictionary() as well as fixing the iteration count.
int64_t g_units = 10000;

void set_up_installation() {
  g_directory = set_up_bench_installation("units-bench");
  g_system.system_initialised = 1;
  g_system.message_showing = 1;  // a message would wait for a key
}

// File 1 the postings (a code, primary, and an account, secondary); file 2
// the totals (an account, primary, and an amount).
qvdefs::Dictionary dictionary() {
  qvdefs::MasterFile postings;
  postings.file_number = 1;
  // Each unit adds ten postings, so 10,000 units need 100,000 records; ten more are spare.
  postings.capacity = static_cast<int32_t>(g_units * kAddsPerUnit + 10);
  postings.path_index = 1;
  postings.record_length = 64;
  postings.data = {{10, 'T', 8, 'P'}, {11, 'T', 7, 'S'}, {12, 'D'}};
  // The secondary key is the account followed by the code, so postings to the same account still
  // differ in their keys.
  postings.indexes = {qvdefs::IndexPart{3, 'P', {10}}, qvdefs::IndexPart{4, 'S', {11, 10}}};
  qvdefs::MasterFile totals;
  totals.file_number = 2;
  totals.capacity = kTotals + 10;
  totals.path_index = 1;
  totals.data = {{11, 'T', 7, 'P'}, {12, 'D'}};
  totals.indexes = {qvdefs::IndexPart{5, 'P', {11}}};
  return qvdefs::Dictionary{{postings, totals}, 1};
}

// Cycles through the kTotals accounts: 0 gives 1000000, 99 gives 1009900 and 100 gives 1000000
// again. The text has seven digits, the width of field 11 in both files.
std::string account_of(int64_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "%07lld", static_cast<long long>(1000000 + (i % kTotals) * 100));
  return text;
}

OpenFileRequest g_list[3];
int16_t g_postings = -1, g_totals = -1;

void make_files() {
  // This runs anew for each group size, and units() can return early with its files still open, so
  // they are closed before being written again.
  close_all_files();
  std::string error;
  qvdefs::Dictionary d = dictionary();
  if (!qvdefs::write_dictionary(g_directory, kModule, kCompany, d, &error) ||
      !qvdefs::write_data_files(g_directory + "data/", kModule, kCompany, d, &error)) {
    std::fprintf(stderr, "units_bench: %s\n", error.c_str());
    std::exit(1);
  }
  g_list[0] = OpenFileRequest{-1, 0, 1, &g_postings};
  g_list[1] = OpenFileRequest{-2, 0, 1, &g_totals};
  g_list[2] = OpenFileRequest{};
  if (open_data_files(kModule, kCompany, g_list) != kOk) std::exit(1);
  // The totals go in before timing starts, because post_unit reads them by record number, 1 to
  // kTotals, and expects them to be there.
  for (int i = 0; i < kTotals; ++i) {
    (void)clear_record_fields(2, g_totals);
    (void)put_field_value(2, 11, account_of(i).c_str(), g_totals);
    int32_t n = 0;
    if (access_record(2, &n, g_totals, 'A') != kOk) std::exit(1);
  }
}

bool post_unit(int64_t unit) {
  for (int k = 0; k < kAddsPerUnit; ++k) {
    // Numbers the postings across the whole run: unit 3 with k = 4 is posting 34.
    int64_t i = unit * kAddsPerUnit + k;
    char code[16];
    // Scatters the codes so that adds don't reach the primary index in key order: posting 1 gets
    // 54435761 and posting 2 gets 08871522. The multiplier shares no factor with 100,000,000, so
    // codes repeat only after that many postings.
    std::snprintf(code, sizeof code, "%08lld", static_cast<long long>((i * 2654435761LL) % 100000000LL));
    double amount = static_cast<double>(i % 1000) * 0.25;
    (void)clear_record_fields(2, g_postings);
    (void)put_field_value(2, 10, code, g_postings);
    (void)put_field_value(2, 11, account_of(i).c_str(), g_postings);
    (void)put_field_value(2, 12, &amount, g_postings);
    int32_t n = 0;
    if (access_record(2, &n, g_postings, 'A') != kOk) return false;
  }
  for (int k = 0; k < kWritesPerUnit; ++k) {
    // Walks the totals ten at a time: unit 0 takes records 1 to 10, unit 9 takes 91 to 100 and
    // unit 10 starts again at 1. A record therefore comes up at most once in a unit.
    int32_t n = static_cast<int32_t>(1 + (unit * kWritesPerUnit + k) % kTotals);
    if (access_record(2, &n, g_totals, 'G') != kOk) return false;
    double total = 0;
    (void)get_field_value(2, 12, &total, g_totals);
    // The amount is changed in the record buffer filled by the read, so the write below must use
    // the same record number.
    total += 1.25;
    (void)put_field_value(2, 12, &total, g_totals);
    if (access_record(2, &n, g_totals, 'P') != kOk) return false;
  }
  // Reached only when all twenty record operations have succeeded.
  return end_posting_unit() == kOk;
}

// Runs one group size on new files. The units must begin after make_files has filled in the two
// slots. finish_posting_units comes after the timed loop, so a commit it makes is not counted in
// the time per unit.
void units(benchmark::State& state, int group) {
  make_files();
  if (begin_posting_units({g_postings, g_totals}, GroupCommit{group, 0}) != kOk) {
    state.SkipWithError("the files do not join a unit");
    return;
  }
  int64_t unit = 0;
  for (auto _ : state)
    if (!post_unit(unit++)) state.SkipWithError("a unit failed");
  if (finish_posting_units() != kOk) state.SkipWithError("the last commit failed");
  close_all_files();
}

}  // namespace

int main(int argc, char** argv) {
  // The library expects the program name first. --units and its value are taken out here, and the
  // other arguments are passed on in their order.
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--units") == 0 && i + 1 < argc)
      g_units = std::atoll(argv[++i]);
    else
      rest.push_back(argv[i]);
  }
  set_up_installation();
  // The iteration count is fixed instead of being left to the library, so a run posts exactly the
  // number of units the postings file was sized for.
  for (int group : {1, 50})
    benchmark::RegisterBenchmark(("units/group:" + std::to_string(group)).c_str(),
                                 [group](benchmark::State& s) { units(s, group); })
        ->Iterations(g_units)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_directory);
  return 0;
}

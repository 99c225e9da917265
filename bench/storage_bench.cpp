// The record manager and its B-tree indexes against SQLite, doing the same
// work on files of N records: add (with 0, 1 and 3 indexes), exact search,
// stepping to the next key, change of a key field, delete.
//
// Both sides write every change to the operating system at once: the record
// manager always does; SQLite runs one statement per transaction with
// journal_mode=OFF and synchronous=OFF. Each iteration is one operation, on
// a file filled to N records beforehand (untimed). Our side also counts its
// reads, writes and lock calls per operation.
//
//   storage_bench [--sizes "1000 10000 ..."] [--shapes N] [--journal off|full] [benchmark options]
//
// --journal compares atomic operations: SQLite with its rollback journal
// (journal_mode=DELETE) at synchronous=OFF ("off") or FULL ("full"), our
// side with its journal unsynced (TSYNC=0) or synced. Without it our side
// runs unsynced against SQLite with no journal at all.
//
// --shapes N adds, at size N, the add from empty and the search for keys
// per node M = 4, 16 and 50, with ascending and with scattered keys.
// "storage_bench --write-station-files DIR CAPACITY" only writes the files of
// bench/stations.sh into DIR (ending in '/').
//
// bench/storage_vs_sqlite.sh runs it and prints both sides and their ratio;
// bench/journal_vs_sqlite.sh runs it with --journal off and full.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_installation.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "platform/fault.h"
#include "suite/defs/defs.h"

namespace {

constexpr const char* kModule = "QVBN";
constexpr const char* kCompany = "01";

// Record i's key: 8 digits, a bijection of i onto 0..10^8 - 1 that scatters
// consecutive numbers, so the keys arrive in random order.
std::string code_of(int64_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lld", static_cast<long long>((i * 2654435761LL) % 100000000LL));
  return text;
}
std::string name_of(int64_t i, int round) {
  char text[16];
  std::snprintf(text, sizeof text, "N%09lld", static_cast<long long>((i * 40503LL + round * 7919LL) % 1000000000LL));
  return text;
}

// How many operations one measurement makes at size N: enough to average,
// few enough that the file stays near N (the adds and deletes change it).
int64_t operations_at(int64_t n) { return std::max<int64_t>(1000, std::min<int64_t>(n / 10, 20000)); }

std::string g_directory;

// --journal: "" the first comparison (SQLite without a journal); "off" and
// "full" SQLite's rollback journal (journal_mode=DELETE) at synchronous=OFF
// or FULL, against our journal unsynced (TSYNC=0) or synced. The files are
// filled unsynced either way; only the timed operations sync.
std::string g_journal;

const char* timed_sync() { return g_journal == "full" ? "1" : "0"; }

void set_up_installation() {
  g_directory = set_up_bench_installation("storage-bench");
  g_system.system_initialised = 1;
  g_system.message_showing = 1;  // a message would wait for a key
  setenv("TSYNC", timed_sync(), 1);
}

// --- The record manager's side --------------------------------------------

// Files 1 (no index), 2 (the code) and 3 (the code, the name, the amount
// class): records of 128 bytes, an 8-character code, a 10-character name.
qvdefs::MasterFile master(uint8_t number, int indexes, int64_t capacity) {
  qvdefs::MasterFile m;
  m.file_number = number;
  m.capacity = static_cast<int32_t>(capacity);
  m.path_index = 1;
  m.record_length = 128;
  m.data = {{10, 'T', 8, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'L', 0, 'S'}, {14, 'T', 90}};
  uint8_t part = static_cast<uint8_t>(number * 10);
  if (indexes >= 1) m.indexes.push_back(qvdefs::IndexPart{part, 'P', {10}});
  if (indexes >= 3) {
    m.indexes.push_back(qvdefs::IndexPart{static_cast<uint8_t>(part + 1), 'S', {11, 10}});
    m.indexes.push_back(qvdefs::IndexPart{static_cast<uint8_t>(part + 2), 'S', {13}});
  }
  return m;
}

struct OurFile {
  int indexes = 0;
  int16_t slot = -1;
  int64_t next = 0;  // the next record number i to add
};

std::map<int64_t, std::map<int, OurFile>> g_ours;  // by N, then index count
OpenFileRequest g_requests[4][2];

void put_record(int64_t i, int16_t slot, int round) {
  (void)clear_record_fields(2, slot);
  (void)put_field_value(2, 10, code_of(i).c_str(), slot);
  (void)put_field_value(2, 11, name_of(i, round).c_str(), slot);
  double amount = static_cast<double>(i % 1000) * 0.25;
  (void)put_field_value(2, 12, &amount, slot);
  int32_t group = static_cast<int32_t>(i % 97);
  (void)put_field_value(2, 13, &group, slot);
}

int32_t add_record(int64_t i, int16_t slot) {
  put_record(i, slot, 0);
  int32_t n = 0;
  if (access_record(2, &n, slot, 'A') != kOk) return -1;
  return n;
}

// Writes the dictionary of the three files and fills them to N records.
void make_our_files(int64_t n) {
  close_all_files();
  int64_t capacity = n + 2 * operations_at(n) + 10;
  qvdefs::Dictionary d{{master(1, 0, capacity), master(2, 1, capacity), master(3, 3, capacity)}, 1};
  std::string error;
  if (!qvdefs::write_dictionary(g_directory, kModule, kCompany, d, &error) ||
      !qvdefs::write_data_files(g_directory + "data/", kModule, kCompany, d, &error)) {
    std::fprintf(stderr, "storage_bench: %s\n", error.c_str());
    std::exit(1);
  }
  std::map<int, OurFile>& files = g_ours[n];
  setenv("TSYNC", "0", 1);
  int k = 0;
  for (int indexes : {0, 1, 3}) {
    OurFile& f = files[indexes];
    f.indexes = indexes;
    g_requests[k][0] = OpenFileRequest{static_cast<int16_t>(-(k + 1)), 0, 0, &f.slot};
    g_requests[k][1] = OpenFileRequest{};
    if (open_data_files(kModule, kCompany, g_requests[k]) != kOk) {
      std::fprintf(stderr, "storage_bench: file %d does not open\n", k + 1);
      std::exit(1);
    }
    for (int64_t i = 0; i < n; ++i)
      if (add_record(i, f.slot) < 0) std::exit(1);
    f.next = n;
    ++k;
  }
  setenv("TSYNC", timed_sync(), 1);
}

int16_t primary_part(int16_t slot) { return index_part_slot(slot, 0); }

// The record of code i through the primary index, read ('G'): its number.
int32_t find_record(int64_t i, int16_t slot) {
  (void)put_field_value(2, 10, code_of(i).c_str(), slot);
  uint8_t key[64];
  int16_t length = 0;
  (void)build_index_key(key, 0, slot, primary_part(slot), &length);
  int32_t n = search_index(key, static_cast<int16_t>(length - 4), 0, primary_part(slot));
  if (n > 0) (void)access_record(2, &n, slot, 'G');
  return n;
}

void count_calls(benchmark::State& state) {
  double ops = static_cast<double>(state.iterations());
  state.counters["reads"] = platform::fault_call_count(platform::FaultPoint::kRead) / ops;
  state.counters["writes"] = platform::fault_call_count(platform::FaultPoint::kWrite) / ops;
  state.counters["locks"] = platform::fault_call_count(platform::FaultPoint::kLock) / ops;
}

void ours_add(benchmark::State& state, int64_t n, int indexes) {
  if (!g_ours.count(n)) make_our_files(n);
  OurFile& f = g_ours[n][indexes];
  platform::clear_faults();
  for (auto _ : state)
    if (add_record(f.next++, f.slot) < 0) state.SkipWithError("add failed");
  count_calls(state);
}

void ours_search(benchmark::State& state, int64_t n) {
  OurFile& f = g_ours[n][1];
  int64_t i = 0;
  platform::clear_faults();
  for (auto _ : state) {
    i = (i + 7919) % n;
    if (find_record(i, f.slot) <= 0) state.SkipWithError("not found");
  }
  count_calls(state);
}

void ours_step(benchmark::State& state, int64_t n) {
  OurFile& f = g_ours[n][1];
  int16_t part = primary_part(f.slot);
  std::vector<uint8_t> key(64, 0);
  platform::clear_faults();
  for (auto _ : state) {
    // The programs' "next record": mode 1 from the full key found last.
    int32_t r = search_index(key.data(), 12, 1, part);
    if (r == kSearchNotFound) {
      std::fill(key.begin(), key.end(), 0);
      r = search_index(key.data(), 12, 1, part);
    }
    if (r <= 0 || access_record(2, &r, f.slot, 'G') != kOk) state.SkipWithError("step failed");
  }
  count_calls(state);
}

// The programs' change: find by key, lock, read, put, write, unlock.
void ours_change(benchmark::State& state, int64_t n) {
  OurFile& f = g_ours[n][3];
  int64_t i = 0;
  int round = 1;
  platform::clear_faults();
  for (auto _ : state) {
    i = (i + 7919) % n;
    int32_t r = find_record(i, f.slot);
    if (r <= 0 || lock_file_record(r, f.slot) != kOk) {
      state.SkipWithError("change failed");
      break;
    }
    (void)access_record(2, &r, f.slot, 'G');
    (void)put_field_value(2, 11, name_of(i, round++).c_str(), f.slot);
    if (access_record(2, &r, f.slot, 'P') != kOk) state.SkipWithError("write failed");
    unlock_file_record(r, f.slot);
  }
  count_calls(state);
}

void ours_delete(benchmark::State& state, int64_t n) {
  OurFile& f = g_ours[n][3];
  int64_t i = 0;
  platform::clear_faults();
  for (auto _ : state) {
    i += 2;  // every second record, from the first
    int32_t r = find_record(i, f.slot);
    if (r <= 0 || lock_file_record(r, f.slot) != kOk || access_record(2, &r, f.slot, 'D') != kOk) {
      state.SkipWithError("delete failed");
      break;
    }
  }
  count_calls(state);
}

// --- SQLite's side ---------------------------------------------------------

struct Sqlite {
  sqlite3* db = nullptr;
  std::map<std::string, sqlite3_stmt*> statements;
  int64_t next = 0;

  void exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s: %s\n", sql, error);
      std::exit(1);
    }
  }
  sqlite3_stmt* statement(const char* sql) {
    sqlite3_stmt*& s = statements[sql];
    if (s == nullptr && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    return s;
  }
};

std::map<int64_t, Sqlite> g_sqlite;

constexpr const char* kInsert = "INSERT INTO items(code, name, amount, grp, filler) VALUES(?, ?, ?, ?, ?)";
constexpr const char* kSelect = "SELECT rowid, name, amount, grp, filler FROM items WHERE code = ?";
constexpr const char* kNext =
    "SELECT code, rowid, name, amount, grp, filler FROM items WHERE code > ? ORDER BY code LIMIT 1";
constexpr const char* kUpdate = "UPDATE items SET name = ? WHERE code = ?";
constexpr const char* kDelete = "DELETE FROM items WHERE code = ?";

bool sqlite_add(Sqlite& s, int64_t i) {
  sqlite3_stmt* st = s.statement(kInsert);
  std::string code = code_of(i), name = name_of(i, 0);
  static const std::string filler(90, ' ');
  sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(st, 3, static_cast<double>(i % 1000) * 0.25);
  sqlite3_bind_int(st, 4, static_cast<int>(i % 97));
  sqlite3_bind_text(st, 5, filler.c_str(), -1, SQLITE_STATIC);
  bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_reset(st);
  return done;
}

// The same key (the 8-character code, unique) and one secondary index (the
// name); each statement its own transaction, nothing held back.
void make_sqlite(int64_t n) {
  Sqlite& s = g_sqlite[n];
  std::string path = g_directory + "items-" + std::to_string(n) + ".db";
  std::filesystem::remove(path);
  if (sqlite3_open(path.c_str(), &s.db) != SQLITE_OK) std::exit(1);
  s.exec(g_journal.empty() ? "PRAGMA journal_mode=OFF" : "PRAGMA journal_mode=DELETE");
  s.exec("PRAGMA synchronous=OFF");
  s.exec("CREATE TABLE items(code TEXT NOT NULL UNIQUE, name TEXT, amount REAL, grp INTEGER, filler TEXT)");
  s.exec("CREATE INDEX items_name ON items(name)");
  for (int64_t i = 0; i < n; ++i)
    if (!sqlite_add(s, i)) std::exit(1);
  if (g_journal == "full") s.exec("PRAGMA synchronous=FULL");
  s.next = n;
}

void sqlite_add_op(benchmark::State& state, int64_t n) {
  if (!g_sqlite.count(n)) make_sqlite(n);
  Sqlite& s = g_sqlite[n];
  for (auto _ : state)
    if (!sqlite_add(s, s.next++)) state.SkipWithError("insert failed");
}

bool sqlite_find(Sqlite& s, int64_t i) {
  sqlite3_stmt* st = s.statement(kSelect);
  std::string code = code_of(i);
  sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
  bool found = sqlite3_step(st) == SQLITE_ROW;
  if (found) benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
  sqlite3_reset(st);
  return found;
}

void sqlite_search(benchmark::State& state, int64_t n) {
  Sqlite& s = g_sqlite[n];
  int64_t i = 0;
  for (auto _ : state) {
    i = (i + 7919) % n;
    if (!sqlite_find(s, i)) state.SkipWithError("not found");
  }
}

void sqlite_step(benchmark::State& state, int64_t n) {
  Sqlite& s = g_sqlite[n];
  std::string last;
  sqlite3_stmt* st = s.statement(kNext);
  for (auto _ : state) {
    sqlite3_bind_text(st, 1, last.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
      sqlite3_reset(st);
      last.clear();
      sqlite3_bind_text(st, 1, "", -1, SQLITE_TRANSIENT);
      rc = sqlite3_step(st);
    }
    if (rc != SQLITE_ROW) state.SkipWithError("step failed");
    last = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_reset(st);
  }
}

void sqlite_change(benchmark::State& state, int64_t n) {
  Sqlite& s = g_sqlite[n];
  sqlite3_stmt* st = s.statement(kUpdate);
  int64_t i = 0;
  int round = 1;
  for (auto _ : state) {
    i = (i + 7919) % n;
    std::string code = code_of(i), name = name_of(i, round++);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(s.db) != 1) state.SkipWithError("update failed");
    sqlite3_reset(st);
  }
}

void sqlite_delete(benchmark::State& state, int64_t n) {
  Sqlite& s = g_sqlite[n];
  sqlite3_stmt* st = s.statement(kDelete);
  int64_t i = 0;
  for (auto _ : state) {
    i += 2;
    std::string code = code_of(i);
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(s.db) != 1) state.SkipWithError("delete failed");
    sqlite3_reset(st);
  }
}

// --- Tree shapes: the fan-out and the order of the keys --------------------

// One file per shape (keys per node M, ascending or scattered keys), filled
// from empty by the timed adds themselves: the add's cost over the whole
// growth to N, then the fill the adds leave and a search in the result.
struct ShapeFile {
  int16_t slot = -1;
  OpenFileRequest request[2];
};
std::map<std::string, ShapeFile> g_shapes;

std::string shape_code(int64_t i, bool ascending) {
  if (!ascending) return code_of(i);
  char text[24];
  std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(i % 100000000LL));
  return text;
}

void shape_add(benchmark::State& state, int64_t n, int16_t fanout, bool ascending) {
  static uint8_t next_file = 40;
  std::string name = std::to_string(fanout) + (ascending ? "a" : "r");
  uint8_t number = next_file++;
  qvdefs::MasterFile m = master(number, 0, n + 10);
  m.indexes.push_back(qvdefs::IndexPart{static_cast<uint8_t>(number + 50), 'P', {10}, fanout});
  qvdefs::Dictionary d{{m}, 1};
  std::string error;
  close_all_files();
  g_ours.clear();  // the sizes' files are closed now
  if (!qvdefs::write_dictionary(g_directory, kModule, kCompany, d, &error) ||
      !qvdefs::write_data_files(g_directory + "data/", kModule, kCompany, d, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ShapeFile& f = g_shapes[name];
  f.request[0] = OpenFileRequest{static_cast<int16_t>(-number), 0, 0, &f.slot};
  f.request[1] = OpenFileRequest{};
  if (open_data_files(kModule, kCompany, f.request) != kOk) {
    state.SkipWithError("open failed");
    return;
  }
  int64_t i = 0;
  platform::clear_faults();
  for (auto _ : state) {
    put_record(i, f.slot, 0);
    (void)put_field_value(2, 10, shape_code(i++, ascending).c_str(), f.slot);
    int32_t r = 0;
    if (access_record(2, &r, f.slot, 'A') != kOk) state.SkipWithError("add failed");
  }
  count_calls(state);
  uint8_t stored[32];
  (void)read_record(stored, 0, 32, primary_part(f.slot));
  IndexHeader h;
  unpack_index_header(stored, &h);
  // A label, not counters: every run of one report must carry the same
  // counters.
  char label[64];
  std::snprintf(label, sizeof label, "depth %d keys/node %.1f", h.depth, static_cast<double>(n) / h.in_use);
  state.SetLabel(label);
}

void shape_search(benchmark::State& state, int64_t n, int16_t fanout, bool ascending) {
  ShapeFile& f = g_shapes[std::to_string(fanout) + (ascending ? "a" : "r")];
  int64_t i = 0;
  platform::clear_faults();
  for (auto _ : state) {
    i = (i + 7919) % n;
    (void)put_field_value(2, 10, shape_code(i, ascending).c_str(), f.slot);
    uint8_t key[64];
    int16_t length = 0;
    (void)build_index_key(key, 0, f.slot, primary_part(f.slot), &length);
    if (search_index(key, static_cast<int16_t>(length - 4), 0, primary_part(f.slot)) <= 0)
      state.SkipWithError("not found");
  }
  count_calls(state);
}

void register_shapes(int64_t n) {
  std::string at = "/n:" + std::to_string(n);
  for (int16_t fanout : {4, 16, 50}) {
    for (bool ascending : {true, false}) {
      std::string shape = "m" + std::to_string(fanout) + (ascending ? "_ascending" : "_random");
      benchmark::RegisterBenchmark(("shape/add_" + shape + at).c_str(),
                                   [=](benchmark::State& s) { shape_add(s, n, fanout, ascending); })
          ->Iterations(n)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("shape/search_" + shape + at).c_str(),
                                   [=](benchmark::State& s) { shape_search(s, n, fanout, ascending); })
          ->Iterations(std::min<int64_t>(n, 20000))
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

void release_sizes() {
  for (auto& [n, s] : g_sqlite) {
    for (auto& [sql, st] : s.statements) sqlite3_finalize(st);
    sqlite3_close(s.db);
  }
  close_all_files();
  std::filesystem::remove_all(g_directory);
}

// Registers every operation of both sides at each size, in the order the
// files need: the adds fill them, the reads follow, the deletes come last.
void register_all(const std::vector<int64_t>& sizes) {
  using Op = std::function<void(benchmark::State&)>;
  for (int64_t n : sizes) {
    int64_t ops = operations_at(n);
    std::string at = "/n:" + std::to_string(n);
    std::vector<std::pair<std::string, Op>> list = {
        {"ours/add0", [n](benchmark::State& s) { ours_add(s, n, 0); }},
        {"ours/add1", [n](benchmark::State& s) { ours_add(s, n, 1); }},
        {"ours/add3", [n](benchmark::State& s) { ours_add(s, n, 3); }},
        {"sqlite/add", [n](benchmark::State& s) { sqlite_add_op(s, n); }},
        {"ours/search", [n](benchmark::State& s) { ours_search(s, n); }},
        {"sqlite/search", [n](benchmark::State& s) { sqlite_search(s, n); }},
        {"ours/step", [n](benchmark::State& s) { ours_step(s, n); }},
        {"sqlite/step", [n](benchmark::State& s) { sqlite_step(s, n); }},
        {"ours/change", [n](benchmark::State& s) { ours_change(s, n); }},
        {"sqlite/change", [n](benchmark::State& s) { sqlite_change(s, n); }},
        {"ours/delete", [n](benchmark::State& s) { ours_delete(s, n); }},
        {"sqlite/delete", [n](benchmark::State& s) { sqlite_delete(s, n); }},
    };
    for (auto& [name, op] : list) {
      int64_t count = name.find("delete") != std::string::npos ? std::min(ops, n / 2 - 1) : ops;
      benchmark::RegisterBenchmark((name + at).c_str(), op)
          ->Iterations(count)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

// The files of the stations' run (bench/stations.sh): the items master of
// the storage tests with its three index parts, in `directory`.
int write_station_files(const std::string& directory, int64_t capacity) {
  qvdefs::MasterFile items;
  items.file_number = 1;
  items.capacity = static_cast<int32_t>(capacity);
  items.path_index = 1;
  items.data = {{10, 'T', 6, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'L', 0, 'S'}};
  items.indexes = {qvdefs::IndexPart{2, 'P', {10}}, qvdefs::IndexPart{3, 'S', {11, 10}},
                   qvdefs::IndexPart{4, 'S', {13}}};
  qvdefs::Dictionary d{{items}, 1};
  std::string error;
  if (!qvdefs::write_dictionary(directory, "QVTS", "01", d, &error) ||
      !qvdefs::write_data_files(directory, "QVTS", "01", d, &error)) {
    std::fprintf(stderr, "storage_bench: %s\n", error.c_str());
    return 1;
  }
  // UTPATHTB.DAT: entry 1 is the directory itself.
  std::string table(104, '\0');
  put_be32(table.data(), 2);
  for (int w = 1; w < 4; ++w) put_be32(table.data() + 4 * w, 1);
  table.replace(52, directory.size(), directory);
  std::FILE* f = std::fopen((directory + "UTPATHTB.DAT").c_str(), "wb");
  if (f == nullptr) return 1;
  std::fwrite(table.data(), 1, table.size(), f);
  std::fclose(f);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-station-files") == 0)
    return write_station_files(argv[2], std::atoll(argv[3]));
  std::vector<int64_t> sizes = {1000, 10000, 100000};
  int64_t shapes = 0;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--shapes") == 0 && i + 1 < argc) {
      shapes = std::atoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--journal") == 0 && i + 1 < argc) {
      g_journal = argv[++i];
    } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      sizes.clear();
      std::istringstream in(argv[++i]);
      int64_t n;
      while (in >> n) sizes.push_back(n);
    } else {
      rest.push_back(argv[i]);
    }
  }
  set_up_installation();
  register_all(sizes);
  if (shapes > 0) register_shapes(shapes);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  release_sizes();
  return 0;
}

// The sort program against its floors and a reference external sort, on
// the same records in one run:
//   sort_program  SORT00 on the station's work file, through the file layer,
//                 with its own buffer (40960 bytes)
//   stable_sort   the whole file read into memory, std::stable_sort with the
//                 same comparison, written back (the floor)
//   io_pass       one sequential read and write pass over the file (the I/O
//                 floor)
//   gnu_sort      GNU sort, LC_ALL=C, --parallel=1, -S 40960b, on a
//                 fixed-width text rendering of the records (two hex digits
//                 a byte; the key fields for the key-only path)
// Records of 16 and 26 bytes whose key is the whole record (random, sorted,
// reversed, all equal), and 26-byte records with an 8-byte key at offset 2
// (random: the key-only path, whose phase 5 reads records by number).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "lib/data/file_table.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/settings.h"
#include "lib/sort/sort_program.h"
#include "lib/text/heap.h"
#include "platform/terminal.h"
#include "tests/support/dictionary_bytes.h"

// Times four ways of handling the same fixed-size records and reports wall time and records per
// second for each. The four timed functions share one signature, so register_all can pair each of
// them with each size and input case. Each builds its input with make_records, whose fixed seed
// gives all four the same bytes for the same arguments. The sort program gets its work through
// files: the work file and a request are written, run_program is called, and g_next_program tells
// whether it handed back. Paths derive from g_dir, so set_up_installation must run before any
// benchmark.
extern char** environ;

namespace {

enum class Input { kRandom, kSorted, kReversed, kAllEqual };
const char* input_name(Input input) {
  switch (input) {
    case Input::kRandom: return "random";
    case Input::kSorted: return "sorted";
    case Input::kReversed: return "reversed";
    case Input::kAllEqual: return "equal";
  }
  return "?";
}

// All three are in bytes, and offset + key must not exceed length, because make_records writes the
// key in place. With {26, 8, 2} the key is bytes 2 to 9 of each record.
struct Shape {
  int length;
  int key;
  int offset;
};

std::string g_dir;  // the scratch installation, ending in '/'
// Built from g_dir at each call, so it is meaningful only once set_up_installation has filled
// g_dir.
std::string work_dir() { return g_dir + "work/"; }
std::string work_file() { return work_dir() + "QVGL03WK.DAT"; }

// Truncates first, so a rewrite leaves no tail of a longer old file. The stream closes on return,
// before the caller goes on to read the file.
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& path) {
  // Opening at the end makes tellg give the file's size, so the string is allocated once; the seek
  // back to 0 must come before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The records as one string; the key follows the input kind, the rest is random.
std::string make_records(long n, const Shape& shape, Input input) {
  // The constant seed makes the bytes repeatable across calls. Changing the number or order of
  // draws changes the input of all sides alike.
  std::mt19937_64 random(42);
  std::string bytes(static_cast<std::size_t>(n) * static_cast<std::size_t>(shape.length), '\0');
  for (long i = 0; i < n; ++i) {
    char* r = &bytes[static_cast<std::size_t>(i) * static_cast<std::size_t>(shape.length)];
    // The whole record is filled first and the key overwritten afterwards, so kRandom needs no
    // branch of its own below.
    for (int b = 0; b < shape.length; ++b) r[b] = static_cast<char>(random());
    char* key = r + shape.offset;
    // Sorted keys count 0 to n - 1 and reversed keys n down to 1, so neither kind contains
    // duplicates.
    uint64_t counter = input == Input::kSorted ? static_cast<uint64_t>(i) : static_cast<uint64_t>(n - i);
    for (int b = 0; b < shape.key; ++b) {
      if (input == Input::kAllEqual) key[b] = 'k';
      if (input == Input::kSorted || input == Input::kReversed) {
        // The counter is stored high byte first, so memcmp order equals numeric order: in an
        // 8-byte key 258 ends in the bytes 1, 2. In a 16-byte key the first eight shifts run from
        // 120 to 64; these bytes become 0, since shifting a 64-bit value by 64 or more is
        // undefined.
        int shift = 8 * (shape.key - 1 - b);
        key[b] = static_cast<char>(shift < 64 ? (counter >> shift) & 0xFF : 0);
      }
    }
  }
  return bytes;
}

// TUSER with the path table and the dictionary whose trailer names the work
// directory; station 3 of QVGL, company AB; the console is a stub.
platform::TerminalStub g_terminal;

void set_up_installation() {
  // A writable array, because mkdtemp replaces the X's in place with the name it created.
  char pattern[] = "/tmp/qvbench-XXXXXX";
  g_dir = std::string(mkdtemp(pattern)) + "/";
  std::filesystem::create_directory(work_dir());
  write_file(g_dir + "UTPATHTB.DAT", qvtest::path_table({g_dir, work_dir()}));
  write_file(g_dir + "QVGLABFR.DAT", qvtest::dictionary({qvtest::dict_file(1, 32, 4, 0, 1, 'M'),
                                                         qvtest::dict_fields(1, 1, false, qvtest::header_fields()),
                                                         qvtest::dict_trailer(2)}));
  setenv("TUSER", g_dir.c_str(), 1);
  setenv("TFILES", g_dir.c_str(), 1);
  g_system.system_initialised = 1;
  g_system.console_initialised = 1;
  g_system.message_showing = 1;
  g_system.station_number = 3;
  set_program_identity("QVGL", "03.01", 15, "Bench");
  std::strcpy(g_program.company, "AB");
  platform::attach_terminal_stub(&g_terminal);
}

// The program the sort returns to. It has no return statement, so it relies on end_program not
// coming back.
int16_t back_from_the_sort() { end_program(); }

const ProgramTableEntry kTable[] = {
    {"QVGL15", back_from_the_sort, "04"},
    {"SORT00", run_sort_program, "04"},
    {nullptr, nullptr, nullptr},
};

void write_request(long n, const Shape& shape) {
  SortRequest r;
  std::strncpy(r.data_path, work_file().c_str(), sizeof r.data_path - 1);
  std::strcpy(r.return_program, "PQVGL15");
  r.first = 1;
  // One past the last record. The work file starts with a head record, number 0, so n = 1000 sorts
  // records 1 to 1000 and end is 1001.
  r.end = static_cast<int32_t>(n + 1);
  r.record_length = static_cast<int16_t>(shape.length);
  r.key_length = static_cast<int16_t>(shape.key);
  r.key_offset = static_cast<int16_t>(shape.offset);
  uint8_t bytes[kSortRequestSize];
  pack_sort_request(r, bytes);
  write_file(work_dir() + "WORK03.DAT", std::string(reinterpret_cast<char*>(bytes), kSortRequestSize));
}

void sort_program(benchmark::State& state, long n, Shape shape, Input input) {
  const std::string records = make_records(n, shape, input);
  // Fills record 0 of the work file, which the request leaves out of the range to sort.
  const std::string head(static_cast<std::size_t>(shape.length), 'H');
  install_program_table(kTable, "QVGL0402.OVR");
  for (auto _ : state) {
    state.PauseTiming();
    // Written anew, untimed, for each iteration, so a run never starts from what the previous one
    // left in the work file.
    write_file(work_file(), head + records);
    write_request(n, shape);
    g_terminal.output.clear();
    state.ResumeTiming();
    int16_t status = 0;
    run_program("SORT0002.OVR", &status);
    // The request names QVGL15 as the return program, so its overlay must be next once the sort is
    // over. Anything else marks the run as an error instead of reporting its time.
    if (std::strcmp(g_next_program, "QVGL1502.OVR") != 0) state.SkipWithError("the sort did not hand back");
  }
  // The library multiplies n by the iterations and divides by the measured time, which is wall
  // time because register_all asks for UseRealTime. Paused time is not included.
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void stable_sort_floor(benchmark::State& state, long n, Shape shape, Input input) {
  const std::string records = make_records(n, shape, input);
  const std::string path = work_dir() + "FLOOR.DAT";
  const auto length = static_cast<std::size_t>(shape.length);
  for (auto _ : state) {
    state.PauseTiming();
    write_file(path, records);
    state.ResumeTiming();
    std::string bytes = read_file(path);
    // Record numbers are sorted instead of the records, so the sort moves 4 bytes at a time
    // whatever the record length; n must fit in 32 bits.
    std::vector<uint32_t> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return std::memcmp(&bytes[a * length + static_cast<std::size_t>(shape.offset)],
                         &bytes[b * length + static_cast<std::size_t>(shape.offset)],
                         static_cast<std::size_t>(shape.key)) < 0;
    });
    std::string sorted(bytes.size(), '\0');
    // Gathers the records in their new order: with order {2, 0, 1}, input record 2 is copied to
    // output place 0.
    for (std::size_t i = 0; i < order.size(); ++i) std::memcpy(&sorted[i * length], &bytes[order[i] * length], length);
    write_file(path, sorted);
  }
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void io_pass_floor(benchmark::State& state, long n, Shape shape, Input input) {
  const std::string records = make_records(n, shape, input);
  const std::string from = work_dir() + "PASS.DAT";
  const std::string to = work_dir() + "PASS2.DAT";
  // Written once, outside the loop: the pass writes to a second file and leaves this one as it
  // was.
  write_file(from, records);
  std::vector<char> buffer(65536);
  for (auto _ : state) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, got, out);
    // Closing is part of the timed pass, since it flushes what stdio still buffers.
    std::fclose(in);
    std::fclose(out);
  }
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

// Each record as a line of two hex digits a byte.
std::string hex_lines(const std::string& records, int length) {
  // In ASCII the digits sort before the letters a to f, so comparing the text in the C locale
  // gives the same order as memcmp on the raw bytes.
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // Two digits a byte plus a newline a record: 1000 records of 26 bytes need 53000 characters.
  text.reserve(records.size() * 2 + records.size() / static_cast<std::size_t>(length));
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed and index
    // outside kDigits. 0xA7 becomes "a7".
    auto b = static_cast<unsigned char>(records[i]);
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
    if ((i + 1) % static_cast<std::size_t>(length) == 0) text += '\n';
  }
  return text;
}

void gnu_sort(benchmark::State& state, long n, Shape shape, Input input) {
  const std::string in = work_dir() + "GNU.TXT";
  const std::string out = work_dir() + "GNU.OUT";
  write_file(in, hex_lines(make_records(n, shape, input), shape.length));
  std::string tmp = "-T" + work_dir();
  // The key's hex digits, 1-based character positions; -s keeps equal keys in input order.
  std::string key = "-k1." + std::to_string(2 * shape.offset + 1) + ",1." + std::to_string(2 * (shape.offset + shape.key));
  std::vector<std::string> args = {"sort", "--parallel=1", "-S", "40960b", tmp, "-o", out};
  // For offset 2 and length 8 the key is -k1.5,1.20, 16 digits. Without -s, GNU sort would break
  // ties by comparing whole lines. A whole-record key needs neither option, as equal lines are
  // then identical.
  if (shape.key != shape.length) {
    args.push_back("-s");
    args.push_back(key);
  }
  args.push_back(in);
  // Holds pointers into the strings of args, so it is built after the last push_back; a later one
  // could reallocate and leave them dangling.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Replaces the inherited environment, so the caller's locale cannot change the comparison.
  std::vector<std::string> env_text = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  double child_cpu = 0;
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("GNU sort could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the usage of this one child along with its status, so each iteration adds only
    // its own sort.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("GNU sort failed");
    child_cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  // The sum over the iterations divided by their number, in seconds. The child's work is absent
  // from this process's own CPU time, hence the separate counter.
  state.counters["child_cpu_s"] = benchmark::Counter(child_cpu, benchmark::Counter::kAvgIterations);
}

using Side = void (*)(benchmark::State&, long, Shape, Input);

// Nine cases at five sizes on four sides make 180 benchmarks, named like
// gnu_sort/1000/26B/keys/random. The sides form the innermost loop, so the results to compare are
// registered next to each other.
void register_all() {
  const long sizes[] = {1000, 10000, 100000, 1000000, 2000000};
  const Shape whole16{16, 16, 0}, whole26{26, 26, 0}, keys26{26, 8, 2};
  struct Case {
    Shape shape;
    Input input;
    const char* path;
  };
  std::vector<Case> cases;
  for (Input input : {Input::kRandom, Input::kSorted, Input::kReversed, Input::kAllEqual}) {
    cases.push_back({whole16, input, "whole"});
    cases.push_back({whole26, input, "whole"});
  }
  cases.push_back({keys26, Input::kRandom, "keys"});
  const std::pair<const char*, Side> sides[] = {
      {"sort_program", sort_program}, {"stable_sort", stable_sort_floor}, {"io_pass", io_pass_floor}, {"gnu_sort", gnu_sort}};
  for (long n : sizes) {
    for (const Case& c : cases) {
      for (const auto& [side, run] : sides) {
        std::string name = std::string(side) + "/" + std::to_string(n) + "/" + std::to_string(c.shape.length) + "B/" +
                           c.path + "/" + input_name(c.input);
        // The lambda runs from main after register_all has returned, so it captures these copies
        // and not references into cases or sides.
        Shape shape = c.shape;
        Input input = c.input;
        Side fn = run;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { fn(s, n, shape, input); });
        // Real time is needed for a fair comparison, as GNU sort works in another process. The
        // fixed counts are 20 runs at 1000 records, 5 at 10000 and 1 above that.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(n <= 1000 ? 20 : n <= 10000 ? 5 : 1);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  set_up_installation();
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::attach_terminal_stub(nullptr);
  // Comes after the last benchmark, since it deletes the whole scratch tree, including the work
  // directory and the files left in it.
  std::filesystem::remove_all(g_dir);
  return 0;
}

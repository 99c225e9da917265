/*
 * Sets up form tests from definition sources and also builds screen format files by hand.
 * FormSession compiles the sources with qvdef into a scratch installation, makes that the current
 * directory, attaches an xterm ConsoleStub and loads the formats; its destructor undoes this. The
 * byte builders work separately: be16 and be32 feed form_record and program_header, whose records
 * screen_format_file joins into a whole file.
 */
#include "tests/support/form_fixtures.h"


#include <cstring>
#include <filesystem>

#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/screen_format.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/heap.h"
#include "tests/support/child_process.h"
#include "tests/support/console_station.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace qvtest {

bool compile_definitions(const std::map<std::string, std::string>& sources, const std::string& installation,
                         std::string* errors) {
  TempDir source;
  for (const auto& [name, text] : sources) write_file(source.file(name), text);
  // The fixed --today value keeps the run independent of the real date.
  ChildResult run =
      run_executable(program_dir() + "qvdef", {"compile", "--today", "03/15/96", source.path(), installation});
  if (errors) *errors = run.output;
  return run.exit_status == 0;
}

FormSession::FormSession(const std::map<std::string, std::string>& sources, uint8_t program, const char* module) {
  reset_library_state();
  reset_memory();
  reset_layout_control_blocks();
  std::map<std::string, std::string> all = sources;
  // The library's own messages are added to every session and replace any messages.def the caller
  // passed.
  all["messages.def"] = read_file(source_dir() + "suite/install/messages/library.def");
  // Leaves console_ null and previous_directory_ empty, so times_shown() must not be called after
  // a failed compile.
  if (!compile_definitions(all, dir_.path(), &errors_)) return;
  previous_directory_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir_.path());
  // These paths are relative, so they depend on the change of directory just above.
  setenv("TFILES", "files/", 1);
  setenv("TUSER", "user/", 1);
  set_program_identity(module, "03.01", program, "Test");
  std::strcpy(g_program.company, "01");
  console_ = std::make_unique<ConsoleStub>(xterm_station_record());
  g_system.configured_date_order = 1;
  ready_ = load_screen_format_file() == 0;
  if (!ready_) errors_ = "the screen formats did not load";
}

FormSession::~FormSession() {
  release_screen_formats();
  close_all_files();
  console_.reset();
  g_system.configured_date_order = 0;
  unsetenv("TFILES");
  unsetenv("TUSER");
  // Steps out of dir_ before that member is destroyed. The name is empty when the constructor
  // stopped before changing directory.
  if (!previous_directory_.empty()) std::filesystem::current_path(previous_directory_);
}

int FormSession::times_shown(int origin, int number) const {
  std::string mark = ":" + std::to_string(origin) + "/" + std::to_string(number);
  const std::string& out = console_->output();
  int n = 0;
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) ++n;
  return n;
}

// High byte first: 300 becomes 01 2C, and -1 becomes FF FF.
std::string be16(int v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>((v >> 8) & 0xFF);
  s[1] = static_cast<char>(v & 0xFF);
  return s;
}

std::string be32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return s;
}

std::string form_record(uint8_t program, uint8_t form, uint8_t kind, uint8_t row, uint8_t column,
                        const std::map<int, std::string>& bytes) {
  std::string r(36, '\0');
  r[0] = static_cast<char>(program);
  r[2] = static_cast<char>(form);
  r[3] = static_cast<char>(kind);
  r[4] = static_cast<char>(row);
  r[5] = static_cast<char>(column);
  for (const auto& [at, text] : bytes) r.replace(static_cast<std::size_t>(at), text.size(), text);
  // A text that runs past byte 36 makes the replace grow the record; this cuts it back to its
  // fixed size. A start beyond 36 throws instead.
  r.resize(36);
  return r;
}

// The program's header is a record with form 0 that carries the two counts at bytes 8 and 10.
std::string program_header(uint8_t program, int records, int variables) {
  return form_record(program, 0, 0, 0, 0, {{8, be16(records)}, {10, be16(variables)}});
}

std::string screen_format_file(const std::vector<std::string>& records,
                               const std::vector<std::vector<uint32_t>>& directory) {
  auto highest = static_cast<uint32_t>(records.size());
  // Directory records count towards the third number only: 2 records and 1 directory record give
  // 3, 2, 3, 2.
  std::string bytes = be32(highest + 1) + be32(highest) + be32(highest + static_cast<uint32_t>(directory.size())) +
                      be32(highest);
  // The four numbers take 16 bytes; padding to a full record puts record k at byte 36 * k.
  bytes.resize(36, '\0');
  for (const std::string& r : records) bytes += r;
  for (const std::vector<uint32_t>& d : directory) {
    std::string r;
    // Eight numbers fill 32 of the 36 bytes. Unused places hold FFFFFFFF, and numbers after the
    // eighth are dropped.
    for (std::size_t i = 0; i < 8; ++i) r += be32(i < d.size() ? d[i] : 0xFFFFFFFF);
    r.resize(36, '\0');
    bytes += r;
  }
  return bytes;
}

}  // namespace qvtest

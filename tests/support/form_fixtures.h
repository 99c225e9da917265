// Screen-format and help fixtures for tests: sources compiled by the suite's
// definition compiler (qvdef, in the program directory), and screen-format
// files written record by record, for the tests that must show a file the
// compiler would refuse.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/console_stub.h"
#include "tests/support/test_env.h"

namespace qvtest {

// Compiles the sources (file name -> text) with "qvdef compile" into the
// installation directory (files/, user/, ...). False, with the compiler's
// messages in *errors, when it refuses them.
bool compile_definitions(const std::map<std::string, std::string>& sources, const std::string& installation,
                         std::string* errors);

// One 36-byte FormFileRecord: the key (program, 0, form, kind, row, column)
// and then bytes 6-35 as given (the rest zero).
std::string form_record(uint8_t program, uint8_t form, uint8_t kind, uint8_t row, uint8_t column,
                        const std::map<int, std::string>& bytes = {});

// A program's header record: its block's record count and variable count.
std::string program_header(uint8_t program, int records, int variables);

// A screen-format file: record 0 the file header (highest = the records
// given), the records, then the directory records as given (each 8
// record numbers, 0xFFFFFFFF absent).
std::string screen_format_file(const std::vector<std::string>& records,
                               const std::vector<std::vector<uint32_t>>& directory);

// A program's screens on the console of this process: the sources (with the
// library's messages of suite/install) compiled into a scratch installation,
// which becomes the current directory with TFILES and TUSER naming its
// directories; the program identity set (company "01"), an xterm station's
// console, and the program's screen formats loaded. Everything is put back
// when the session ends.
class FormSession {
 public:
  explicit FormSession(const std::map<std::string, std::string>& sources, uint8_t program = 5,
                       const char* module = "QVGL");
  ~FormSession();
  FormSession(const FormSession&) = delete;
  FormSession& operator=(const FormSession&) = delete;

  bool ready() const { return ready_; }
  const std::string& errors() const { return errors_; }
  const std::string& path() const { return dir_.path(); }
  ConsoleStub& console() { return *console_; }
  // How many times the message of that origin and number was shown.
  int times_shown(int origin, int number) const;

 private:
  TempDir dir_;
  std::string previous_directory_;
  std::unique_ptr<ConsoleStub> console_;
  bool ready_ = false;
  std::string errors_;
};

// A text of two bytes high byte first, and of four.
std::string be16(int v);
std::string be32(uint32_t v);

}  // namespace qvtest

// Errors and warnings of a compile, each with the source file and line.
#pragma once

#include <string>
#include <vector>

namespace qvdef {

// Where a statement stands: the source file and its line (1-based; 0 when the
// message concerns the whole file).
struct SourcePlace {
  std::string file;
  int line = 0;
};

class Diagnostics {
 public:
  void error(const SourcePlace& place, const std::string& message);
  void warning(const SourcePlace& place, const std::string& message);

  bool failed() const { return errors_ > 0; }
  int error_count() const { return errors_; }
  // Every message in the order given: "file:line: error: text".
  const std::vector<std::string>& messages() const { return messages_; }
  // The first error ("" when there is none), for tests.
  std::string first_error() const;

 private:
  void add(const SourcePlace& place, const char* level, const std::string& message);
  std::vector<std::string> messages_;
  int errors_ = 0;
};

}  // namespace qvdef

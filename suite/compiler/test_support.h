// Helpers of the compiler's tests: bytes written out by hand, and compiling a
// source or two in memory.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "suite/compiler/installation.h"

namespace qvdef_test {

// A source the compiler must refuse, and the first error it prints (file,
// line and text), for the refusal tables.
struct Refusal {
  const char* title;
  const char* source;
  const char* error;
};

inline void PrintTo(const Refusal& r, std::ostream* os) { *os << r.title; }

// Bytes from hexadecimal digits; blanks and line ends between them are ignored.
inline std::string hex(const std::string& digits) {
  std::string out;
  int value = -1;
  for (char c : digits) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) continue;
    if (value < 0) {
      value = d;
    } else {
      out.push_back(static_cast<char>(value * 16 + d));
      value = -1;
    }
  }
  return out;
}

// A text in a slot of `width` bytes, filled with `fill`.
inline std::string slot(const std::string& text, std::size_t width, char fill = '\0') {
  std::string out = text;
  out.resize(width, fill);
  return out;
}

inline std::string zeros(std::size_t n) { return std::string(n, '\0'); }

struct Compiled {
  bool ok = false;
  qvdef::Installation installation;
  qvdef::Diagnostics diagnostics;
  // The bytes of one file of the installation ("" when it was not written).
  std::string file(const std::string& path) const {
    auto it = installation.files.find(path);
    return it == installation.files.end() ? "" : it->second;
  }
};

inline Compiled compile(const std::vector<std::pair<std::string, std::string>>& sources,
                        const std::string& today = "03/15/26") {
  Compiled c;
  std::vector<qvdef::SourceFile> files;
  for (const auto& [name, content] : sources) files.push_back({name, content});
  qvdef::CompileOptions options;
  options.today = today;
  c.ok = qvdef::compile_sources(files, options, &c.installation, c.diagnostics);
  return c;
}

}  // namespace qvdef_test

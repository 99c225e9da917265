/*
 * Collects compile messages as finished text lines in the order reported, counting errors apart
 * from warnings so that only errors make a compile fail.
 */
#include "suite/compiler/diagnostics.h"

namespace qvdef {

void Diagnostics::add(const SourcePlace& place, const char* level, const std::string& message) {
  std::string text = place.file;
  if (place.line > 0) text += ":" + std::to_string(place.line);
  text += ": ";
  text += level;
  text += ": ";
  text += message;
  messages_.push_back(text);
}

void Diagnostics::error(const SourcePlace& place, const std::string& message) {
  add(place, "error", message);
  ++errors_;
}

void Diagnostics::warning(const SourcePlace& place, const std::string& message) {
  add(place, "warning", message);
}

std::string Diagnostics::first_error() const {
  for (const std::string& m : messages_)
    if (m.find(": error: ") != std::string::npos) return m;
  return "";
}

}  // namespace qvdef

/*
 * Vets a typed report name purely as text, then opens it through the platform layer and turns that
 * layer's error into one of the program's status codes. open_report_file runs the check before the
 * name is used, so a refused name is never opened. The device and file-kind tests compare against
 * capitals and rely on being given the upper-cased name.
 */
#include "lib/print/report_file.h"

#include <cstring>

#include "lib/data/file_table.h"
#include "lib/text/bytes.h"
#include "lib/text/file_status.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/sink.h"

std::string report_directory() {
  // An empty TREPORT counts as unset; a set value is returned as it is, with no '/' added.
  const char* named = platform::get_env("TREPORT");
  return named != nullptr && *named ? std::string(named) : std::string("reports/");
}

static bool is_device_name(const std::string& upper) {
  // Only the part before the first dot counts, so CON.TXT is refused, while COM10, five characters
  // long, passes.
  std::string base = upper.substr(0, upper.find('.'));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  for (const char* d : kDevices)
    if (base == d) return true;
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

static bool is_system_file_kind(const std::string& upper) {
  static const char* const kKinds[] = {".DAT", ".EXE", ".OVR", ".TMP", ".LCK"};
  for (const char* kind : kKinds) {
    std::size_t n = std::strlen(kind);
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the ending.
    if (upper.size() >= n && upper.compare(upper.size() - n, n, kind) == 0) return true;
  }
  return false;
}

static std::string upper_name(const char* name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(to_upper_char(static_cast<unsigned char>(c)));
  return upper;
}

bool is_report_file_name(const char* name) {
  // The bound is one past the limit, so 51 stands for any longer name.
  std::size_t n = bounded_length(name, 51);
  if (n == 0 || n > 50 || name[0] == '.') return false;
  for (std::size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  std::string upper = upper_name(name);
  return !is_device_name(upper) && !is_system_file_kind(upper);
}

int16_t open_report_file(const char* name, ReportFileOpen how, int* handle) {
  *handle = -1;
  if (!is_report_file_name(name)) return kBadPath;
  platform::ReportOpen mode = how == ReportFileOpen::kCreate    ? platform::ReportOpen::kCreate
                              : how == ReportFileOpen::kReplace ? platform::ReportOpen::kReplace
                                                                : platform::ReportOpen::kAppend;
  int error = 0;
  *handle = platform::open_report_file(report_directory(), upper_name(name), mode, &error);
  if (*handle >= 0) return kOk;
  switch (platform::open_failure(error)) {
    case platform::OpenFailure::kExists: return kExists;
    case platform::OpenFailure::kNotFound: return kNotFound;
    case platform::OpenFailure::kDenied: return kAccessDenied;
    case platform::OpenFailure::kNoSpace: return kDiskFull;
    case platform::OpenFailure::kOther: break;
  }
  return kBadPath;
}

// The library's message texts (the source the installation's message file
// is compiled from): every status and message number the library shows has
// a text of its own, and the statuses of a file name the file.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "lib/text/file_status.h"
#include "tests/support/test_env.h"

namespace {

// Message number -> its first text, from the lines "<number> <kind> ["window"] "<text>"".
std::map<int, std::string> library_messages() {
  std::istringstream in(qvtest::read_file(qvtest::source_dir() + "suite/install/messages/library.def"));
  std::map<int, std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) continue;
    texts[std::stoi(line)] = line.substr(open + 1, close - open - 1);
  }
  return texts;
}

TEST(MessageTexts, EveryLibraryNumberHasItsText) {
  std::map<int, std::string> texts = library_messages();
  const int kNumbers[] = {kNotFound, kExists, kDiskFull, kShortTransfer, kLocked, kAccessDenied, kBadPath, 10,
                          kNotOpen, kBadHandle, kTooManyFiles, kRecordInUse, kBadNumber, kRefused, 25, 26,
                          kFileFull, kIndexDamaged, kKeyNotInIndex, kBadRecordNumber, kNoLayout, kNoField,
                          kNotInDictionary, kNoDefinition, 42, 44, kBackedOut, 46, 52, 55, 56, 62, 63, 66, 413, 458};
  for (int n : kNumbers) {
    ASSERT_EQ(texts.count(n), 1u) << "message " << n;
    EXPECT_LE(texts[n].size(), 60u) << "message " << n;
    EXPECT_EQ(texts[n].find('%', texts[n].find("%s") + 1), std::string::npos) << "message " << n;
  }
}

TEST(MessageTexts, FileStatusesNameTheFile) {
  std::map<int, std::string> texts = library_messages();
  for (FileStatus n : {kNotFound, kExists, kDiskFull, kShortTransfer, kLocked, kAccessDenied, kBadPath, kNotOpen, kBadHandle,
                kTooManyFiles, kRecordInUse, kFileFull, kIndexDamaged, kKeyNotInIndex, kBadRecordNumber,
                kNoDefinition, FileStatus{66}})
    EXPECT_NE(texts[n].find("%s"), std::string::npos) << "message " << n << ": " << texts[n];
}

}  // namespace

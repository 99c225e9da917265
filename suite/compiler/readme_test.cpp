// The examples of suite/README.md compile as they stand.
#include <gtest/gtest.h>

#include <sstream>

#include "suite/compiler/test_support.h"
#include "tests/support/test_env.h"

namespace {

// The README's indented blocks that are sources (not command lines).
std::vector<std::pair<std::string, std::string>> readme_sources() {
  std::istringstream in(qvtest::read_file(qvtest::source_dir() + "suite/README.md"));
  std::vector<std::pair<std::string, std::string>> sources;
  std::string line, block;
  // Closes the current block. Blocks beginning with "qvdef" are command lines and are dropped, so
  // the example numbers count only the sources kept.
  auto finish = [&] {
    if (!block.empty() && block.compare(0, 5, "qvdef") != 0)
      sources.emplace_back("README example " + std::to_string(sources.size() + 1), block);
    block.clear();
  };
  bool after_blank = true;
  while (std::getline(in, line)) {
    // An indented line opens a block only after a blank line, which keeps indented continuations
    // of a paragraph out. A blank line closes the block.
    if (line.compare(0, 4, "    ") == 0 && (after_blank || !block.empty())) {
      block += line.substr(4) + "\n";
      continue;
    }
    finish();
    after_blank = line.empty();
  }
  // The file may end inside a block, which no later line would close.
  finish();
  return sources;
}

TEST(Readme, ExamplesCompile) {
  auto sources = readme_sources();
  // Guards against a run that finds few or no examples and so proves little.
  ASSERT_GE(sources.size(), 8u);
  // Path entries must be numbered without a gap, so this entry relies on an example that defines
  // path 1.
  sources.emplace_back("paths", "tables\npath 2 \"user/\"\n");
  qvdef_test::Compiled c = qvdef_test::compile(sources);
  EXPECT_TRUE(c.ok) << c.diagnostics.first_error();
}

}  // namespace

// The decompiler: the source text of an installation's files, so that a
// person or a test can see what an installation holds. Compiling what it
// prints gives the same bytes again.
#pragma once

#include <string>
#include <vector>

namespace qvdef {

struct DecompiledSource {
  std::string name;  // a file name for the source ("QVGLSCFM-04.def")
  std::string text;
};

// The sources of one file, known by its name (without its directory).
bool decompile_file(const std::string& file_name, const std::string& bytes, std::vector<DecompiledSource>* out,
                    std::string* error);

// Every file of an installation directory whose name the decompiler knows,
// as sources under `out_directory`; `skipped` receives the files it left.
bool decompile_installation(const std::string& directory, const std::string& out_directory,
                            std::vector<std::string>* skipped, std::string* error);

}  // namespace qvdef

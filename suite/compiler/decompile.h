// The decompiler: the source text of an installation's files, so that a
// person or a test can see what an installation holds. Compiling what it
// prints gives the same bytes again.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qvdef {

struct DecompiledSource {
  std::string name;  // a file name for the source ("QVGLSCFM-04.def")
  std::string text;
};

// Finds a data file of the installation: the bytes of the file `name` in the
// directory of path-table entry `path_index`, or "" when there is none.
using DataFileReader = std::function<std::string(int path_index, const std::string& name)>;

// The sources of one file, known by its name (without its directory). A
// dictionary takes its files' capacities and index sizes from its data
// files, when `data_files` finds them. A data file itself is "covered by
// its dictionary": false with that error.
bool decompile_file(const std::string& file_name, const std::string& bytes, std::vector<DecompiledSource>* out,
                    std::string* error, const DataFileReader& data_files = nullptr);

// True for the name of a data file "%4s%2s%02d.DAT".
bool is_data_file_name(const std::string& name);

// Every file of an installation directory whose name the decompiler knows,
// as sources under `out_directory`; `skipped` receives the files it left.
bool decompile_installation(const std::string& directory, const std::string& out_directory,
                            std::vector<std::string>* skipped, std::string* error);

}  // namespace qvdef

// Compiling a tree of sources into an installation: every source file
// ("*.def", UTF-8) names its kind in its first statement; the compiler
// gathers what the sources define, checks it as a whole and writes each
// file of the installation byte for byte.
//
// The installation's directories: "files/" (TFILES: the message file, help,
// screen formats, company "00" dictionaries and layouts), "user/" (TUSER:
// the system tables, company descriptors, the companies' dictionaries and
// layouts), "reports/" (report files) and "spool/" (printer output). Data
// files go to the directory their dictionary's path-table entry names.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "suite/compiler/diagnostics.h"
#include "suite/compiler/seeds.h"
#include "suite/defs/defs.h"

namespace qvdef {

extern const char* const kSharedDirectory;   // "files/"
extern const char* const kUserDirectory;     // "user/"
extern const char* const kReportDirectory;   // "reports/"
extern const char* const kSpoolDirectory;    // "spool/"

struct CompileOptions {
  std::string today;  // "MM/DD/YY": what "today" stands for in the sources
};

struct SourceFile {
  std::string name;     // as shown in messages
  std::string content;  // UTF-8
};

// A data file, written at its full size by the data-file writer.
struct DataFileJob {
  std::string directory;  // in the installation, with a trailing '/' ("" = its top)
  std::string module;
  std::string company;
  qvdefs::MasterFile master;
  std::string dictionary;  // the dictionary's path in the installation
  bool seeded = false;
  SeededFile seeds;  // the records it starts with, when seeded
};

struct Installation {
  std::map<std::string, std::string> files;  // path in the installation -> bytes
  std::vector<std::string> directories;      // to create, with a trailing '/'
  std::vector<DataFileJob> data_files;
};

// Compiles the sources; false (with the errors in `d`) when any is refused.
bool compile_sources(const std::vector<SourceFile>& sources, const CompileOptions& options, Installation* out,
                     Diagnostics& d);

// Every "*.def" file under `directory`, in the order of their paths; names
// are given relative to `directory`'s parent so messages show them plainly.
bool read_source_tree(const std::string& directory, std::vector<SourceFile>* sources, std::string* error);

// Writes the installation's directories and files under `directory`.
bool write_installation(const Installation& installation, const std::string& directory, std::string* error);

// Today's date as "MM/DD/YY".
std::string today_text();

}  // namespace qvdef

// checker: verifies a dictionary and its data files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "suite/tools/checks.h"
#include "suite/tools/tool_setup.h"

namespace {

const char kHelp[] =
    "Usage: checker [--data DIR] [--quiet] DICTIONARY [DATAFILE...]\n"
    "Verifies the dictionary DICTIONARY (\"MMMMCCFR.DAT\") and the data files of its\n"
    "masters: the dictionary's records and definitions; each file's size and header\n"
    "against the records in use; every index part's tree (keys in strict order, node\n"
    "counts within bounds, all leaves at one depth, unreachable nodes free); and that\n"
    "each index holds exactly one key per record in use, built from that record; and\n"
    "that the records kept in pairs at one record number in two files (an account\n"
    "and its months) are both in use or both free, and name the same owner. A\n"
    "journal left by a station that died in a change is reported as pending, and\n"
    "the file is checked as its roll-back will leave it.\n"
    "Prints every error and warning, and the depth and fill of each index.\n"
    "  --data DIR  where the data files are (default: each file's directory from\n"
    "              the UTPATHTB.DAT beside the dictionary, relative to the current\n"
    "              directory as the system has it); every master is checked, and\n"
    "              one whose file cannot be found is an error, unless DATAFILEs\n"
    "              are named\n"
    "  --quiet     errors and warnings only\n"
    "  --help      this text\n"
    "Exit status: 0 no errors (warnings allowed), 1 errors, 2 usage.\n";

// Gives the two-digit file number used in data file names: 7 becomes 07 and 42 stays 42. n must
// lie in 0-99, as each half becomes a single character.
std::string two_digits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// A data file the dictionary names that is not where the checker looked:
// the directory it looked in, and how to name the right one. A directory of
// the path table is relative to the installation, which the system runs in.
std::string missing_file_text(int number, const std::string& path, const std::string& directory, bool named) {
  // An empty directory means the path has no prefix and so is resolved against the current
  // directory.
  std::string looked = directory.empty() ? "the current directory" : directory;
  std::error_code e;
  // Only a relative directory needs the current directory beside it to be found by the reader.
  // With the error code passed in, a failing lookup gives an empty path instead of throwing.
  if (!directory.empty() && directory[0] != '/')
    looked += " (from " + std::filesystem::current_path(e).string() + ")";
  std::string text = "file " + std::to_string(number) + ": " + path + " cannot be found; looked in " + looked;
  // After --data the advice below would be pointless, since the user has already chosen the
  // directory.
  if (named) return text + ", the directory --data names";
  return text + ", its directory in the path table beside the dictionary; run the checker in the installation's "
                "directory, or name the data files' directory with --data DIR";
}

}  // namespace

int main(int argc, char** argv) {
  std::string dictionary_path, data_dir;
  std::vector<std::string> data_files;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (a == "--quiet") {
      quiet = true;
    } else if (a == "--data" && i + 1 < argc) {
      data_dir = argv[++i];
      // File names are appended to the directory as plain text, so it must end in a slash: "data"
      // becomes "data/". An empty value stays empty and later counts as no --data.
      if (!data_dir.empty() && data_dir.back() != '/') data_dir += '/';
    } else if (!a.empty() && a[0] == '-') {
      std::fputs(kHelp, stderr);
      return 2;
    } else if (dictionary_path.empty()) {
      // The first word that is no option is the dictionary and later ones are data files; options
      // may stand between them.
      dictionary_path = a;
    } else {
      data_files.push_back(a);
    }
  }
  if (dictionary_path.empty()) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  qvtools::set_up_library_for_tool();
  qvtools::Report report;
  qvtools::DictionaryDef dictionary;
  if (qvtools::read_checked_dictionary(dictionary_path, &dictionary, &report) != qvtools::DictionaryRead::kUnreadable) {
    std::string module, company;
    int number = 0;
    // When the dictionary's name does not split into its parts, no data file name can be built
    // from it, so just the data files named on the command line are checked.
    bool named = qvtools::split_file_name(dictionary_path, &module, &company, &number);
    // The data file of master f: a named one, else the one the dictionary's
    // path table (or --data) places; "" when it is not checked.
    auto path_of = [&](const qvtools::FileDef& f) -> std::string {
      // Named data files restrict the check to their masters. The match is by file number, and the
      // first name with that number wins.
      if (!data_files.empty()) {
        for (const std::string& d : data_files) {
          std::string m, c;
          int n = 0;
          if (qvtools::split_file_name(d, &m, &c, &n) && n == f.number) return d;
        }
        return "";
      }
      if (!named) return "";
      std::string dir = data_dir.empty() ? qvtools::data_directory_of(dictionary_path, f.path_index) : data_dir;
      // With module QVGL, company 01, file 2 and directory "data/" this gives data/QVGL0102.DAT.
      return dir + module + company + two_digits(f.number) + ".DAT";
    };
    std::vector<uint8_t> checked;
    for (const qvtools::FileDef& f : dictionary.files) {
      // Index parts are regions inside their master's file, so they are checked with it and have
      // no path of their own.
      if (f.kind != 'M') continue;
      std::string path = path_of(f);
      if (path.empty()) continue;
      // Only a path the checker worked out itself is tested here; a named file goes straight to
      // check_data_file, which reports a failing open.
      if (data_files.empty() && !std::filesystem::exists(path)) {
        std::string dir = data_dir.empty() ? qvtools::data_directory_of(dictionary_path, f.path_index) : data_dir;
        report.error(missing_file_text(f.number, path, dir, !data_dir.empty()));
        continue;
      }
      qvtools::check_data_file(dictionary, f, path, &report);
      // Noted even when the check found errors, so that the pair check covers each file that was
      // present.
      checked.push_back(f.number);
    }
    qvtools::check_record_pairs(
        dictionary,
        [&](uint8_t n) {
          const qvtools::FileDef* f = dictionary.file(n);
          // A master that was skipped or missing yields the empty path, which tells the pair check
          // to leave it out.
          bool was_checked = std::find(checked.begin(), checked.end(), n) != checked.end();
          return f != nullptr && was_checked ? path_of(*f) : std::string();
        },
        &report);
  }
  for (const std::string& e : report.errors) std::printf("error: %s\n", e.c_str());
  for (const std::string& w : report.warnings) std::printf("warning: %s\n", w.c_str());
  // Quiet mode drops the notes alone; errors, warnings and the summary line still print.
  if (!quiet)
    for (const std::string& n : report.notes) std::printf("%s\n", n.c_str());
  std::printf("%s: %zu errors, %zu warnings\n", dictionary_path.c_str(), report.errors.size(), report.warnings.size());
  // Warnings do not touch the status: 0 errors and 5 warnings exit with 0.
  return report.errors.empty() ? 0 : 1;
}

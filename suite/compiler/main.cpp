// qvdef: the definition compiler and decompiler of the installation's files.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "suite/compiler/decompile.h"
#include "suite/compiler/installation.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  qvdef compile [--today MM/DD/YY] SOURCES INSTALLATION\n"
    "      Compiles every *.def file under SOURCES into the installation directory\n"
    "      INSTALLATION (files/, user/, reports/, spool/ and the data files).\n"
    "      --today gives the date that \"today\" stands for (default: the clock's).\n"
    "  qvdef decompile FILE...\n"
    "      Prints each file (UTMESSAG.DAT, UTCONFIG.DAT, UTAPPLTB.DAT, UTPATHTB.DAT,\n"
    "      ....HELP.DAT, ....SCFM.DAT, ......PL.DAT, ......DS.DAT, ......FR.DAT) as\n"
    "      its source.\n"
    "  qvdef decompile --tree INSTALLATION SOURCES\n"
    "      Writes the sources of every file of an installation into SOURCES, the\n"
    "      dictionaries with their data files' sizes and records (seeds).\n"
    "  qvdef --help\n"
    "      Shows this text.\n"
    "The source formats are described in suite/README.md.\n";

// Shows the help text on stderr and returns 2, the status for a wrong command line. Asking for the
// text with --help prints it to stdout and ends with 0 instead.
int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Checks the form only: two digits, a slash, two digits, a slash, two digits. The size test comes
// first because the indexes up to 7 rely on it.
bool valid_date(const std::string& t) {
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// Returns 2 for a wrong command line, 1 when reading, compiling or writing fails, and 0 otherwise.
// The installation is built in memory and written last, so a source with an error leaves the
// target directory as it was.
int compile(const std::vector<std::string>& args) {
  qvdef::CompileOptions options;
  // Set before the arguments are read, so that a --today among them replaces it.
  options.today = qvdef::today_text();
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--today" && i + 1 < args.size()) {
      // The increment also steps over the date, which would otherwise be counted as one of the two
      // paths.
      options.today = args[++i];
      if (!valid_date(options.today)) {
        std::fprintf(stderr, "qvdef: --today takes a date MM/DD/YY\n");
        return 2;
      }
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() != 2) return usage();
  std::vector<qvdef::SourceFile> sources;
  std::string error;
  if (!qvdef::read_source_tree(rest[0], &sources, &error)) {
    std::fprintf(stderr, "qvdef: %s\n", error.c_str());
    return 1;
  }
  qvdef::Diagnostics diagnostics;
  qvdef::Installation installation;
  bool ok = qvdef::compile_sources(sources, options, &installation, diagnostics);
  // Printed before the result is tested, so messages collected by a successful compile are shown
  // as well.
  for (const std::string& m : diagnostics.messages()) std::fprintf(stderr, "%s\n", m.c_str());
  if (!ok) {
    std::fprintf(stderr, "qvdef: %d error(s); nothing written\n", diagnostics.error_count());
    return 1;
  }
  if (!qvdef::write_installation(installation, rest[1], &error)) {
    std::fprintf(stderr, "qvdef: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Has two forms: --tree as the first argument takes exactly two directories, and anything else is
// a list of files printed to stdout.
int decompile(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--tree") {
    if (args.size() != 3) return usage();
    std::vector<std::string> skipped;
    std::string error;
    if (!qvdef::decompile_installation(args[1], args[2], &skipped, &error)) {
      std::fprintf(stderr, "qvdef: %s\n", error.c_str());
      return 1;
    }
    // Skipped files are only named on stderr; the status stays 0.
    for (const std::string& s : skipped) std::fprintf(stderr, "qvdef: skipped %s\n", s.c_str());
    return 0;
  }
  if (args.empty()) return usage();
  // Becomes 1 at the first file that fails and stays so, while the remaining files are still
  // printed.
  int status = 0;
  for (const std::string& path : args) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "qvdef: %s cannot be read\n", path.c_str());
      status = 1;
      continue;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // For "inst/files/UTMESSAG.DAT" this is "UTMESSAG.DAT". Without a slash find_last_of gives
    // npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::vector<qvdef::DecompiledSource> sources;
    std::string error;
    if (!qvdef::decompile_file(name, bytes.str(), &sources, &error)) {
      std::fprintf(stderr, "qvdef: %s: %s\n", path.c_str(), error.c_str());
      status = 1;
      continue;
    }
    for (const qvdef::DecompiledSource& s : sources) {
      // The heading is a comment line of the source format. It is left out when one file gives one
      // source, so that output is the bare source.
      if (sources.size() > 1 || args.size() > 1) std::printf("# ---- %s\n", s.name.c_str());
      std::fputs(s.text.c_str(), stdout);
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The command word is dropped; begin() + 1 is valid because an empty list has returned above.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "compile") return compile(rest);
  if (args[0] == "decompile") return decompile(rest);
  return usage();
}

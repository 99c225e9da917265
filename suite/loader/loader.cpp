// The suite's chain loader: QVORNC.EXE <executable path> <logical name>
// starts the executable with the logical program name as its first argument.
// A path without a directory is taken from the loader's own directory (the
// program directory), never from the working directory.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/process.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: QVORNC.EXE <executable path> <logical program name>\n");
    return argc == 2 ? 0 : 2;
  }
  std::string path = argv[1];
  if (path.find('/') == std::string::npos) path = platform::executable_directory() + path;
  int error = platform::exec_program(path, {path, argv[2]});
  std::fprintf(stderr, "QVORNC.EXE: cannot start %s: %s\n", path.c_str(), std::strerror(error));
  return 1;
}

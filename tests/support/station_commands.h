// The test tools' side of a StationProcess (station_process.h): commands
// come as the tool's arguments first, then one per line on standard input,
// and each is answered with one reply line.
#pragma once

#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace qvtest {

// A reply is a line of its own that starts with "@ ": whatever the library
// shows on the screen meanwhile (messages) stays apart from it.
inline void station_reply(const std::string& text) {
  std::fputs("\n@ ", stdout);
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Runs every argument (from argv[1]), then every line of standard input,
// until the command "exit" or the end of the input. A blank command is
// passed over; `run` gets every other's first word and the rest to read.
inline void run_station_commands(int argc, char** argv,
                                 const std::function<void(const std::string& verb, std::istringstream& rest)>& run) {
  auto one = [&](const std::string& command) {
    std::istringstream in(command);
    std::string verb;
    in >> verb;
    if (verb.empty()) return true;
    if (verb == "exit") return false;
    run(verb, in);
    return true;
  };
  for (int i = 1; i < argc; ++i)
    if (!one(argv[i])) return;
  std::string line;
  while (std::getline(std::cin, line))
    if (!one(line)) return;
}

}  // namespace qvtest

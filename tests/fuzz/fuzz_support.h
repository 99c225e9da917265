// What every fuzz target shares: a scratch installation for the process
// (files/, user/, work/ and reports/ under a fresh directory, with TFILES,
// TUSER and TREPORT naming them; the current directory stays, since the
// fuzzer names its corpus relative to it), the
// library put back to a fresh start before each input, and a run that the
// library ends (exit_program) taken back as a status instead of the end of
// the fuzzing process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qvfuzz {

// The scratch installation, made at the first call.
const std::string& installation();
std::string files_dir();    // TFILES
std::string user_dir();     // TUSER
std::string work_dir();     // the work files' directory (path 2 of the path table)
std::string report_dir();   // TREPORT

// Writes the bytes as a file (replacing it).
void write_bytes(const std::string& path, const uint8_t* data, std::size_t size);
void write_text(const std::string& path, const std::string& bytes);

// The library state, the heap, the layout blocks and the console of a fresh
// run on station 3 of module `module`, company 01, program `program`: the
// console a stand-in terminal (an xterm station) with escape and return
// typed whenever the program waits for a key, so that no window waits
// for ever. Messages are shown (each answered by the typed keys).
void fresh_run(const char* module, uint8_t program);

// Runs body as the program of fresh_run, as the dispatcher runs a program:
// a hand-over (a fatal message's return to the menu, the sort's return to
// its program) ends it, and so does a run the library ends (exit_program).
// True when the body ran to its end.
bool run_as_program(const std::function<void()>& body);

}  // namespace qvfuzz

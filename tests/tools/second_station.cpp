// A second station for tests: a process of its own that opens, locks, reads
// and writes files through the library, one command per line on standard
// input, one reply line ("@ " and the reply) per command on standard output. Every argument is
// run as a command first, so "second_station 'open /d/F.DAT 0' 'lock 0 5 128'"
// opens a file, locks record 5 of 128 bytes and then waits for more.
//
// Commands (replies are the status, then any result):
//   open PATH MODE          -> status slot        create PATH MODE -> status slot
//   delete PATH             -> status             close SLOT       -> status
//   lock SLOT N COUNT       -> status (lock_record)      unlock SLOT N COUNT -> status
//   read SLOT N COUNT       -> status first-byte   write SLOT N COUNT BYTE -> status
//   opendata MODULE COMPANY FILE MODE [FLAG] -> status slot (one optional request)
//   closedata               -> status (the last opendata list)
//   release                 -> 0 (release_all_locks)   held -> the held-lock count
//   ostype N / station N    -> 0                  ping -> ok
//   fds                     -> replaces this process with "second_station --list-fds"
//   exit
// "--list-fds" prints "fds" and every descriptor above 2 this process has open.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/data/system_start.h"
#include "lib/run/settings.h"
#include "platform/process.h"
#include "tests/support/station_commands.h"

namespace {

using qvtest::station_reply;

std::string g_self;
OpenFileRequest g_list[2] = {};
int16_t g_list_slot = -1;

void list_descriptors() {
  std::string line = "fds";
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    int fd = std::atoi(entry.path().filename().c_str());
    std::error_code ec;
    std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
    // The directory being listed is the one descriptor of the listing itself.
    if (fd <= 2 || target.rfind("/proc/", 0) == 0) continue;
    line += " " + std::to_string(fd) + ":" + target;
  }
  station_reply(line);
}

void run(const std::string& verb, std::istringstream& in) {
  // No message is ever shown: it would wait for a key on the command input.
  g_system.message_showing = 1;
  if (verb == "ping") {
    station_reply("ok");
  } else if (verb == "open" || verb == "create") {
    std::string path;
    int mode = 0;
    in >> path >> mode;
    int16_t slot = -1;
    int16_t status = verb == "open" ? open_file(path.c_str(), static_cast<int16_t>(mode), &slot)
                                    : create_file(path.c_str(), static_cast<int16_t>(mode), &slot);
    station_reply(std::to_string(status) + " " + std::to_string(slot));
  } else if (verb == "delete") {
    std::string path;
    in >> path;
    station_reply(std::to_string(delete_file(path.c_str())));
  } else if (verb == "close") {
    int slot = -1;
    in >> slot;
    station_reply(std::to_string(close_file(static_cast<int16_t>(slot))));
  } else if (verb == "lock" || verb == "unlock") {
    int slot = 0, count = 0;
    long n = 0;
    in >> slot >> n >> count;
    int16_t status = verb == "lock"
                         ? lock_record(static_cast<int32_t>(n), static_cast<int16_t>(count), static_cast<int16_t>(slot))
                         : unlock_record(static_cast<int32_t>(n), static_cast<int16_t>(count), static_cast<int16_t>(slot));
    station_reply(std::to_string(status));
  } else if (verb == "read") {
    int slot = 0, count = 0;
    long n = 0;
    in >> slot >> n >> count;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(count > 0 ? count : 1));
    int16_t status = read_record(buffer.data(), static_cast<int32_t>(n), static_cast<int16_t>(count),
                                 static_cast<int16_t>(slot));
    station_reply(std::to_string(status) + " " + std::to_string(buffer[0]));
  } else if (verb == "write") {
    int slot = 0, count = 0, byte = 0;
    long n = 0;
    in >> slot >> n >> count >> byte;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(count > 0 ? count : 1),
                                      static_cast<unsigned char>(byte));
    station_reply(std::to_string(write_record(buffer.data(), static_cast<int32_t>(n), static_cast<int16_t>(count),
                                      static_cast<int16_t>(slot))));
  } else if (verb == "opendata") {
    std::string module, company;
    int file = 0, mode = 0, flag = 0;
    in >> module >> company >> file >> mode >> flag;
    g_list[0] = OpenFileRequest{static_cast<int16_t>(-file), static_cast<uint8_t>(flag),
                                static_cast<uint8_t>(mode), &g_list_slot};
    g_list[1] = OpenFileRequest{};
    int16_t status = open_data_files(module.c_str(), company.c_str(), g_list);
    station_reply(std::to_string(status) + " " + std::to_string(g_list_slot));
  } else if (verb == "closedata") {
    station_reply(std::to_string(close_data_files(g_list)));
  } else if (verb == "release") {
    release_all_locks();
    station_reply("0");
  } else if (verb == "held") {
    station_reply(std::to_string(held_lock_count()));
  } else if (verb == "ostype" || verb == "station") {
    int value = 0;
    in >> value;
    if (!g_system.system_initialised) init_system();
    (verb == "ostype" ? g_system.system_type : g_system.station_number) = static_cast<int16_t>(value);
    station_reply("0");
  } else if (verb == "fds") {
    int error = platform::exec_program(g_self, {g_self, "--list-fds"});
    station_reply("exec failed " + std::to_string(error));
  } else {
    station_reply("unknown " + verb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_self = platform::executable_directory() + "second_station";
  if (argc > 1 && std::strcmp(argv[1], "--list-fds") == 0) {
    list_descriptors();
    return 0;
  }
  qvtest::run_station_commands(argc, argv, run);
  return 0;
}

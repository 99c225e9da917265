#include "tests/support/ledger_installation.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"

namespace qvtest {

namespace {

// The installation's "today", so that dates on the screens stay the same.
constexpr char kToday[] = "03/15/96";

ToolRun run_program(const std::string& program, std::vector<std::string> arguments, const std::string& directory) {
  TempDir scratch;
  std::string output = scratch.file("output.txt");
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ToolRun run;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = read_file(output);
  return run;
}

// The build's programs, each linked into the installation's program
// directory, but the chain loader when it is to log instead.
void link_programs(const std::string& directory, Loader loader) {
  namespace fs = std::filesystem;
  fs::create_directories(directory);
  for (const fs::directory_entry& e : fs::directory_iterator(program_dir())) {
    std::string name = e.path().filename().string();
    if (loader == Loader::kLogging && name == "QVORNC.EXE") continue;
    fs::create_symlink(e.path(), directory + name);
  }
}

}  // namespace

std::string DumpedFile::field(int32_t record, int number) const {
  auto r = records.find(record);
  if (r == records.end()) return "";
  auto f = r->second.find(number);
  return f == r->second.end() ? "" : f->second;
}

LedgerInstallation::LedgerInstallation(const std::map<std::string, std::string>& extra, Loader loader) {
  namespace fs = std::filesystem;
  TempDir sources;
  fs::copy(source_dir() + "suite/install", sources.path(), fs::copy_options::recursive);
  for (const auto& [path, text] : extra) {
    fs::create_directories(fs::path(sources.file(path)).parent_path());
    write_file(sources.file(path), text);
  }
  ToolRun run = run_program(program_dir() + "qvdef", {"compile", "--today", kToday, sources.path(), root()}, "");
  compiled_ = run.exit_status == 0;
  messages_ = run.output;
  link_programs(programs(), loader);
  if (loader == Loader::kLogging) write_logging_loader(programs(), loader_log());
}

std::map<std::string, std::string> LedgerInstallation::environment(int station) const {
  return {{"TUSER", user()}, {"TFILES", files()}, {"TPROGS", programs()}, {"TERMNO", std::to_string(station)}};
}

ToolRun LedgerInstallation::run_tool(const std::string& tool, const std::vector<std::string>& arguments) const {
  return run_program(program_dir() + tool, arguments, root());
}

DumpedFile LedgerInstallation::dump(int file) const {
  char name[32];
  std::snprintf(name, sizeof name, "user/QVGL01%02d.DAT", file);
  ToolRun run = run_tool("dump", {name});
  DumpedFile dumped;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, dumped.header);
  std::map<int, std::string>* record = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("record ", 0) == 0) {
      record = &dumped.records[std::stoi(line.substr(7))];
    } else if (record != nullptr && line.size() > 2 && line[0] == ' ') {
      std::istringstream words(line);
      int number = 0;
      std::string type;
      words >> number >> type;
      std::string value;
      std::getline(words, value);
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      (*record)[number] = value;
    }
  }
  return dumped;
}

ToolRun LedgerInstallation::check() const { return run_tool("checker", {"--quiet", "user/QVGL01FR.DAT"}); }

void LedgerInstallation::make_paths_absolute() const { write_path_table(user(), {programs(), user()}); }

}  // namespace qvtest

/*
 * Runs test bodies in forked children whose output goes to files in a scratch directory, then
 * turns each wait status into a ChildResult. Using files instead of pipes lets the parent wait
 * first and read afterwards, since no child can block on a full pipe. run_executable is
 * run_in_child with a body that replaces the process image.
 */
#include "tests/support/child_process.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "tests/support/test_env.h"

namespace qvtest {

ChildResult run_in_child(const std::function<void()>& body, const ChildOptions& options) {
  TempDir scratch;
  std::string in_path = scratch.file("stdin");
  std::string out_path = scratch.file("stdout");
  write_file(in_path, options.input);
  // Text still buffered at the fork would be copied into the child and written a second time by
  // its own flush.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(in);
    close(out);
    for (const auto& [name, value] : options.environment) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) _exit(120);
    body();
    std::fflush(nullptr);
    // _exit skips destructors and atexit handlers, so the child never destroys its copy of
    // scratch, whose files the parent has yet to read.
    _exit(0);
  }
  ChildResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.output = read_file(out_path);
  return result;
}

std::vector<ChildResult> run_in_children(int count, const std::function<void(int)>& body) {
  TempDir scratch;
  std::fflush(nullptr);
  std::vector<pid_t> pids;
  for (int i = 0; i < count; ++i) {
    std::string out_path = scratch.file("out" + std::to_string(i));
    pid_t pid = fork();
    if (pid == 0) {
      int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      close(out);
      body(i);
      std::fflush(nullptr);
      _exit(0);
    }
    pids.push_back(pid);
  }
  std::vector<ChildResult> results(pids.size());
  // Waiting in starting order is enough: a child that ended earlier keeps its status until its
  // turn, and results[i] stays matched to body(i).
  for (std::size_t i = 0; i < pids.size(); ++i) {
    int status = 0;
    waitpid(pids[i], &status, 0);
    if (WIFEXITED(status)) results[i].exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) results[i].signal = WTERMSIG(status);
    results[i].output = read_file(scratch.file("out" + std::to_string(i)));
  }
  return results;
}

ChildResult run_executable(const std::string& path, const std::vector<std::string>& arguments,
                           const ChildOptions& options) {
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_in_child(
      [&] {
        platform::exec_program(path, argv);
        // Reached only when the exec returned, that is, when it failed.
        std::_Exit(127);
      },
      options);
}

}  // namespace qvtest

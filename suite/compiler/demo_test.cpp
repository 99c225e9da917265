// make demo's script on a fresh directory: it compiles the installation and
// the system starts on it, in a terminal (a detached tmux session of 80x25).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/process.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::TempDir;

class DemoScript : public testing::Test {
 protected:
  void SetUp() override {
    socket_ = "qvdemo" + std::to_string(platform::process_id());
    if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  void TearDown() override { run("tmux -L " + socket_ + " kill-server > /dev/null 2>&1"); }

  static int run(const std::string& command) { return std::system(command.c_str()); }

  // The screen once it shows `text`, or the last screen after the timeout.
  std::string wait_for(const std::string& text, int timeout_ms = 20000) {
    std::string screen;
    for (int waited = 0; waited < timeout_ms; waited += 50) {
      run("tmux -L " + socket_ + " capture-pane -p -t demo > " + dir_.file("screen") + " 2>/dev/null");
      screen = qvtest::read_file(dir_.file("screen"));
      if (screen.find(text) != std::string::npos) break;
      platform::sleep_ms(50);
    }
    return screen;
  }

  TempDir dir_;
  std::string socket_;
};

TEST_F(DemoScript, CompilesTheInstallationAndStartsTheSystem) {
  std::string build = qvtest::test_tools_dir() + "..";
  std::string command = "sh " + qvtest::source_dir() + "scripts/demo.sh " + build + " " + dir_.path() + "demo";
  ASSERT_EQ(run("tmux -L " + socket_ + " new-session -d -s demo -x 80 -y 25 '" + command + "'"), 0);
  std::string screen = wait_for("Select A Module");
  EXPECT_NE(screen.find("Select A Module"), std::string::npos) << screen;
  for (const char* file : {"files/UTMESSAG.DAT", "user/UTCONFIG.DAT", "user/QVGL01DS.DAT", ".compiled"})
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "demo/" + file)) << file;
}

}  // namespace

// Held messages on a set-up station: the first message shown under a hold
// waits for the last hold to close; a scope left by an exception drops it.
#include "lib/text/message_hold.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lib/run/settings.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/message_fixtures.h"
#include "tests/support/test_env.h"

namespace {

class MessageHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::write_message_file(dir_.path(), {{6, {'I', 0, 1, "Record Of %s Locked By Another Station"}},
                                             {31, {'E', 0, 1, "File %s Is Full"}}});
    setenv("TFILES", dir_.path().c_str(), 1);
    g_system.message_showing = 0;
  }
  void TearDown() override {
    unsetenv("TFILES");
    g_system.message_showing = 1;
  }

  qvtest::TempDir dir_;
  qvtest::ConsoleStub console_{qvtest::xterm_station_record()};
};

TEST_F(MessageHoldTest, TheFirstMessageIsShownWhenTheLastHoldCloses) {
  {
    MessageHold outer;
    {
      MessageHold inner;
      EXPECT_EQ(show_message(0, 31, "QVGL0101.DAT"), 31);
      EXPECT_EQ(show_message(0, 6, "QVGL0101.DAT"), 6);
    }
    EXPECT_EQ(console_.row(23).find("Is Full"), std::string::npos) << "shown under the outer hold";
  }
  EXPECT_NE(console_.row(23).find("0/31E-File QVGL0101.DAT Is Full"), std::string::npos) << console_.row(23);
  EXPECT_EQ(console_.output().find("Locked By Another Station"), std::string::npos) << "the second is not shown";
}

TEST_F(MessageHoldTest, AMessageOfAScopeLeftByAnExceptionIsDropped) {
  struct Left {};
  try {
    MessageHold hold;
    show_message(0, 31, "QVGL0101.DAT");
    throw Left{};
  } catch (const Left&) {
  }
  EXPECT_EQ(g_system.message_showing, 0);
  EXPECT_EQ(console_.output().find("Is Full"), std::string::npos);
  // No hold is left open: the next message shows at once.
  show_message(0, 6, "QVGL0101.DAT");
  EXPECT_NE(console_.row(23).find("Locked By Another Station"), std::string::npos) << console_.row(23);
}

}  // namespace

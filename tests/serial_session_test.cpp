// Whole sessions through each driver: DoorInit selects it from the
// control file, puts its hardware into the PC and the caller plays on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "door/door.h"
#include "door/serial/com.h"
#include "door/serial/drivers.h"
#include "harness/scenario.h"
#include "platform/machine.h"

namespace {
using ::testing::HasSubstr;
using testing_zox::Scenario;

TEST(SerialSession, EachDriverCarriesAWholeSessionAndClosesItsPort) {
  struct Case {
    const char* Keyword;
    door::DriverKind Kind;
  };
  // (XFOSSIL purges the typed-ahead keys at open: see the driver tests.)
  for (const Case c : {Case{"; internal", door::DriverKind::Internal}, Case{"FOSSIL", door::DriverKind::Fossil},
                       Case{"DIGI", door::DriverKind::Digi}}) {
    SCOPED_TRACE(c.Keyword);
    Scenario s;
    s.ControlLine(c.Keyword);
    s.Keys("xE");  // the title again, then Exit
    // The INT 14h status call asks for data with every carrier check: the
    // script's end must not count as a hang-up while the farewell is sent.
    s.Line.DropWhenEmpty = false;
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(door::gDoor.Serial.Kind, c.Kind);
    EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB"));
    EXPECT_THAT(s.Sent(), HasSubstr("NO CARRIER"));
    EXPECT_FALSE(door::gDoor.Serial.PortOpen);
    if (c.Kind == door::DriverKind::Internal) {
      // Closed again: IRQ 4 masked, the BIOS vector back, DTR left on.
      EXPECT_TRUE(platform::PicMask(0) & 0x10);
      EXPECT_EQ(platform::GetVector(0x0C), platform::BiosDefaultVector());
    }
  }
}

TEST(SerialSession, TheLockedSpeedOrTheCallersSpeedIsProgrammed) {
  for (const char* lock : {"LOCKBAUD 19200", "; caller's speed"}) {
    SCOPED_TRACE(lock);
    Scenario s;
    s.ControlLine(lock);
    s.Keys("E");
    platform::TraceIo(true);
    EXPECT_EQ(s.Run(), 0);
    // Divisor 6 for 19200, 3 for the harness caller's 38400, low byte first.
    const uint8_t low = lock[0] == 'L' ? 6 : 3;
    bool seen = false;
    const auto w = platform::IoWrites();
    for (size_t i = 0; i + 1 < w.size(); ++i)
      if (w[i].Port == 0x3FB && (w[i].Value & 0x80) && w[i + 1] == platform::IoEvent{true, 0x3F8, low}) seen = true;
    EXPECT_TRUE(seen);
    EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing"));
  }
}

}  // namespace

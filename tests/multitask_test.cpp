// Multitasker detection, the report at start-up and the slice calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "door/door.h"
#include "door/multitask.h"
#include "door/serial/com.h"
#include "door/sysop.h"
#include "harness/scenario.h"
#include "platform/multiplex.h"
#include "platform/pc.h"

using door::gDoor;
using platform::IntCall;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;

namespace {

// The simulated host returned by platform::TheHost() outlives a single test, so it is reset after
// each one. Otherwise a DESQview flag, a Windows answer or a running call record would leak into
// the next test.
class Multitasker : public testing::Test {
 protected:
  void TearDown() override { platform::ResetHost(); }
};

// Each pair is an interrupt number and the AX value: 2Fh with 1680h releases the time slice, 28h
// is the DOS idle interrupt.
const IntCall kRelease{0x2F, 0x1680}, kIdle{0x28, 0};

TEST_F(Multitasker, EachKindItsReportLineAndItsSliceCall) {
  // The fields down to Network are what detection is given; Kind, Line and Slice are what must
  // come out, with Slice in the exact order of the calls.
  struct Case {
    const char* Name;
    uint8_t Major, Minor;
    bool Desqview;
    uint8_t WindowsAl;
    uint16_t TrueVersion;
    bool Network;
    uint8_t Kind;
    const char* Line;
    std::vector<IntCall> Slice;
  };
  // Several rows answer to more than one system and so fix the precedence. OS/2 1.x also has
  // DESQview and Windows AL 03h set, yet gives kind 3; DESQview with the same AL stays 1; NT with
  // a network stays 4, not 5. The low byte of TrueVersion is the major number: 0004h turns a
  // reported DOS 5 into kind 0. A network changes nothing on DOS 3.30.
  const std::vector<Case> cases = {
      {"DOS 6.22", 6, 22, false, 0x00, 0x1606, false, 6, "Dos 5.0+ Detected", {kIdle}},
      {"DOS 6.22 /W", 6, 22, false, 0x00, 0x1606, true, 5, "Dos 5.0 with Network Detected",
       {kRelease}},
      {"DOS 3.30", 3, 30, false, 0x00, 0x1606, true, 0, "No Multiplexer Detected", {kIdle}},
      {"DOS 5 with true version 4", 5, 0, false, 0x00, 0x0004, false, 0,
       "No Multiplexer Detected", {kIdle}},
      {"DESQview", 6, 22, true, 0x03, 0x1606, false, 1, "DESQview Detected",
       {{0x15, 0x101A}, {0x15, 0x1000}, {0x15, 0x1025}}},
      {"Windows 3.1", 6, 22, false, 0x03, 0x1606, false, 2, "Windows 3.xx Detected", {kRelease}},
      {"Windows standard mode", 6, 22, false, 0x80, 0x1606, false, 6, "Dos 5.0+ Detected", {kIdle}},
      {"Windows/386 2.x", 6, 22, false, 0xFF, 0x1606, false, 6, "Dos 5.0+ Detected", {kIdle}},
      {"Windows/386 2.x (01h)", 6, 22, false, 0x01, 0x1606, false, 6, "Dos 5.0+ Detected", {kIdle}},
      {"OS/2 2.x", 20, 30, false, 0x00, 0x1606, false, 3, "OS/2 Detected", {kRelease, kIdle}},
      {"OS/2 1.x", 10, 30, true, 0x03, 0x1606, false, 3, "OS/2 Detected", {kRelease, kIdle}},
      {"Windows NT", 5, 0, false, 0x00, 0x3205, true, 4, "Win/NT Detected", {kRelease}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scenario s;
    s.Remote();
    s.Call([&] {
      auto& host = platform::TheHost();
      host.DosMajor = c.Major;
      host.DosMinor = c.Minor;
      host.Desqview = c.Desqview;
      host.WindowsAl = c.WindowsAl;
      host.TrueVersionBx = c.TrueVersion;
      gDoor.Config.Network = c.Network;
      door::DetectMultitasker();
      EXPECT_EQ(door::MultitaskerKind(), c.Kind);
      EXPECT_EQ(door::Multitasker().DosMajor, c.Major);
      // The tens digit of the major version: 20 gives 2, 10 gives 1, and anything below 10 gives
      // 0.
      EXPECT_EQ(door::Multitasker().Os2Generation, c.Major >= 10 ? c.Major / 10 : 0);

      door::DoorClrScr();
      door::DoorSetColor(7, 0);
      // Drops what clearing and colouring sent, so that the check below sees the report's own
      // bytes. The colour set just before is the one the report has to restore.
      s.TakeSent();
      door::ShowMultitaskerReport();
      // One character more than the text is compared: the blank proves that the line ends there.
      EXPECT_EQ(s.Row(1).substr(0, std::string(c.Line).size() + 1), std::string(c.Line) + " ");
      EXPECT_EQ(s.Screen.At(1, 1).Attr, 0x02);  // green
      // only the colours reach the caller
      EXPECT_EQ(s.TakeSent(), "\x1b[32m\x1b[0m");

      // Recording starts after detection and report, so the list holds just the calls of one
      // slice.
      host.Record = true;
      host.Calls.clear();
      const int64_t t = s.Clock.NowMs();
      door::GiveUpSlice();
      EXPECT_EQ(host.Calls, c.Slice);
      EXPECT_EQ(s.Clock.NowMs() - t, door::kSliceMs);  // and the host's processor too
    });
    platform::ResetHost();
  }
}

TEST_F(Multitasker, DesqviewPausesOnlyWhenItsInterfaceAnswered) {
  Scenario s;
  s.Call([&] {
    auto& host = platform::TheHost();
    host.Desqview = true;
    door::DetectMultitasker();
    host.Desqview = false;  // gone by the time of the interface check
    // Detecting again must replace the earlier DESQview result; without it the default host comes
    // out as kDos5.
    door::DetectMultitasker();
    EXPECT_EQ(door::MultitaskerKind(), door::kDos5);
    host.Desqview = true;
    door::DetectMultitasker();
    EXPECT_TRUE(door::Multitasker().DesqviewApi);
  });
}

TEST_F(Multitasker, WindowsKeyWaitReleasesEveryHundredthPass) {
  Scenario s;
  s.Remote();
  // No keys are queued, and a line that dropped when empty would end the wait before the time
  // limit could.
  s.Line.DropWhenEmpty = false;
  auto& host = platform::TheHost();
  int64_t start = 0;
  const int rc = s.Call([&] {
    host.WindowsAl = 0x03;
    door::DetectMultitasker();
    host.Record = true;
    gDoor.Caller.MinutesLeft = 1;
    const auto now = platform::GetTime();
    gDoor.Caller.StartHour = now.Hour;
    gDoor.Caller.StartMinute = now.Minute;
    gDoor.Caller.StartSecond = now.Second;
    start = s.Clock.NowMs();
    s.Line.CarrierChecks = 0;
    door::DoorReadKey();  // ends with the time limit
  });
  EXPECT_EQ(rc, 0);
  // The loop below would pass on an empty list, so at least one call is required first.
  ASSERT_FALSE(host.Calls.empty());
  for (const IntCall& c : host.Calls) ASSERT_EQ(c, kRelease);
  // one carrier check a pass; ten slices in every 1001 passes
  const double passes = s.Line.CarrierChecks;
  // For example, 10010 passes give 100 expected slices; the tolerance of one covers a last round
  // that was cut short.
  EXPECT_NEAR(static_cast<double>(host.Calls.size()), passes * 10 / 1001, 1.0);
  // An exact match means that the clock moved in slices alone: passes without a release take no
  // simulated time.
  EXPECT_EQ(s.Clock.NowMs() - start, static_cast<int64_t>(host.Calls.size()) * door::kSliceMs);
}

// The local screen is still coloured and gets its attribute 07h back, although nothing is sent.
TEST_F(Multitasker, PlainCallersGetNoColourCodes) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    gDoor.Caller.GraphicsMode = 1;
    door::DoorSetColor(7, 0);
    s.TakeSent();
    door::ShowMultitaskerReport();
    EXPECT_EQ(s.Sent(), "");
    EXPECT_EQ(s.Screen.At(1, 1).Attr, 0x02);
    EXPECT_EQ(s.Screen.TextAttr(), 0x07);
  });
}

// A direct line with a recognisable name, so the test can tell whether the report asked the driver
// for it.
struct NamedDriver : door::DirectLineDriver {
  std::string Identification() const override { return "X00 FOSSIL driver 1.50"; }
};

TEST_F(Multitasker, DriverLineForFossilAndDigiOnly) {
  for (int driver : {0, 1, 2}) {  // internal UART, FOSSIL, DigiBoard
    Scenario s;
    s.Remote();
    NamedDriver named;
    s.Call([&] {
      door::ComSelect(&named);
      gDoor.Config.Fossil = driver == 1;
      gDoor.Config.Digi = driver == 2;
      door::DetectMultitasker();
      door::DoorClrScr();
      door::ShowMultitaskerReport();
      EXPECT_EQ(s.Row(1).substr(0, 18), "Dos 5.0+ Detected ");
      if (driver == 0) {
        EXPECT_EQ(s.Row(2).substr(0, 5), "     ");
      } else {
        EXPECT_EQ(s.Row(2).substr(0, 23), "X00 FOSSIL driver 1.50 ");
        EXPECT_EQ(s.Screen.At(1, 2).Attr, 0x0A);  // light green
      }
      EXPECT_THAT(s.Sent(), Not(HasSubstr("FOSSIL")));
      // The driver is a local of this loop pass, so it is deselected while it still exists.
      door::ComSelect(nullptr);
    });
  }
}

}  // namespace

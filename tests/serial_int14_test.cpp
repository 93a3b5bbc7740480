// The FOSSIL and DigiBoard drivers against our INT 14h services: the
// function codes and registers each Com* operation uses, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "door/door.h"
#include "door/serial/com.h"
#include "door/serial/drivers.h"
#include "platform/int14.h"
#include "platform/line.h"
#include "platform/machine.h"

namespace {
using ::testing::ElementsAre;

// Keeps just the AH values, so a test can compare a sequence of function codes. A test notes
// Calls.size() before an operation and passes it as from, which leaves out the calls that
// selecting or opening made earlier. If nothing was called since, the result is empty.
std::vector<int> Functions(const std::vector<platform::Regs>& calls, size_t from = 0) {
  std::vector<int> f;
  for (size_t i = from; i < calls.size(); ++i) f.push_back(calls[i].AH());
  return f;
}

class Fossil : public ::testing::Test {
 protected:
  // The service must exist and be recording before Select(), because Select() itself makes the
  // identification call the first test looks for. The state is reset before the configuration is
  // filled in, so each Start begins from the same point.
  void Start(const std::string& ident, bool xfossil = false) {
    door::ComSelect(nullptr);
    door::ResetDoorState();
    door::gDoor.Config.Fossil = true;
    door::gDoor.Config.XFossil = xfossil;
    Line.DropWhenEmpty = false;
    Service = std::make_unique<platform::FossilService>(&Line, 1, ident);  // COM2
    Service->Record = true;
    // Ports count from 0 here and in DX, but from 1 in ComOpen: FossilPort 1 goes with ComOpen(2).
    door::gDoor.Serial.FossilPort = 1;
    door::FossilDriver()->Select();
    door::ComSelect(door::FossilDriver());
  }
  // The service goes first because it was given a pointer to Line. Line is also declared before
  // Service, so it would outlive it even without this body.
  void TearDown() override {
    Service.reset();
    door::ComSelect(nullptr);
    door::ResetDoorState();
  }
  platform::TestLine Line;
  std::unique_ptr<platform::FossilService> Service;
};

TEST_F(Fossil, SelectReadsTheIdentificationAndLooksForBnu) {
  Start("Plain FOSSIL driver rev 5");
  ASSERT_EQ(Service->Calls.size(), 1u);
  EXPECT_EQ(Service->Calls[0].AH(), 0x1B);
  EXPECT_EQ(Service->Calls[0].CX, 19);
  EXPECT_EQ(Service->Calls[0].DX, 1);
  EXPECT_EQ(door::FossilDriver()->Identification(), "Plain FOSSIL driver rev 5");
  EXPECT_FALSE(door::gDoor.Serial.Bnu);
  // The old service has to go before Start builds the next one. Assigning to the unique_ptr alone
  // would construct the new service first and destroy the old one afterwards, so the two would
  // overlap.
  Service.reset();
  // Lower case here and upper case in the speed test both count as BNU.
  Start("bnu 1.70 by someone");
  EXPECT_TRUE(door::gDoor.Serial.Bnu);
  // The identification is cut to 61 characters.
  Service.reset();
  Start(std::string(70, 'x'));
  EXPECT_EQ(door::FossilDriver()->Identification(), std::string(61, 'x'));
}

TEST_F(Fossil, OpenDeinitialisesThenInitialisesAndNeedsTheSignature) {
  Start("FOSSIL");
  // Skips the 1Bh call that Start already caused, leaving the two calls of ComOpen: 05h first,
  // then 04h.
  const size_t before = Service->Calls.size();
  EXPECT_TRUE(door::ComOpen(2));
  EXPECT_THAT(Functions(Service->Calls, before), ElementsAre(0x05, 0x04));
  EXPECT_EQ(Service->Calls.back().BX, 0);
  EXPECT_EQ(Service->Calls.back().DX, 1);
  // A port the driver does not serve gives no 1954h.
  EXPECT_FALSE(door::ComOpen(3));
}

TEST_F(Fossil, SpeedCodesPlainAndBnu) {
  struct Case {
    int32_t Speed;
    bool Bnu;
    uint8_t Al;
    bool Extended;  // BX = CX = 69DCh
  };
  // The top three bits of AL choose the rate and the low five stay 00011b: 9600 gives 111 00011b =
  // E3h. Three bits hold only eight codes, so they repeat: 300 and plain 57600 both expect 43h.
  // 7200 and 0, which have no code of their own, expect 03h like 19200.
  const Case cases[] = {
      {300, false, 0x43, false},    {600, false, 0x63, false},     {1200, false, 0x83, false},
      {2400, false, 0xA3, false},   {4800, false, 0xC3, false},    {9600, false, 0xE3, false},
      {14400, false, 0x03, false},  {19200, false, 0x03, false},   {38400, false, 0x23, false},
      {57600, false, 0x43, false},  {76800, false, 0x63, false},   {115200, false, 0x83, false},
      {7200, false, 0x03, false},   {0, false, 0x03, false},       {38400, true, 0x23, false},
      {57600, true, 0x63, true},    {115200, true, 0x83, true},    {9600, true, 0xE3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Speed << (c.Bnu ? " BNU" : " plain"));
    Service.reset();
    Start(c.Bnu ? "BNU" : "X");
    door::ComSetBaud(c.Speed);
    // The reference points into the Calls vector, so it is good only until another call is
    // recorded. It is taken after ComSetBaud for that reason.
    const platform::Regs& r = Service->Calls.back();
    EXPECT_EQ(r.AH(), 0x00);
    EXPECT_EQ(r.AL(), c.Al);
    // Compares two truth values, so the row fails both when a BNU high rate lacks the marker and
    // when any other rate carries it in both registers.
    EXPECT_EQ(r.BX == 0x69DC && r.CX == 0x69DC, c.Extended);
  }
  // The service takes the BNU extension as the high rates.
  Service.reset();
  Start("BNU");
  door::ComSetBaud(57600);
  EXPECT_EQ(Service->Baud, 57600);
}

TEST_F(Fossil, SendReceiveCarrierDrainClose) {
  Start("FOSSIL");
  ASSERT_TRUE(door::ComOpen(2));
  size_t at = Service->Calls.size();
  door::ComSendChar('Q');
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x01));
  EXPECT_EQ(Service->Calls.back().AL(), 'Q');
  EXPECT_EQ(Line.Output, "Q");

  at = Service->Calls.size();
  EXPECT_EQ(door::ComReadChar(), 0);  // nothing there: status only
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03));
  Line.Feed("k");
  at = Service->Calls.size();
  EXPECT_TRUE(door::ComCharReady());
  EXPECT_EQ(door::ComReadChar(), 'k');
  // ComCharReady asks for the status once. ComReadChar asks again for itself and fetches the byte
  // with 02h only when one is waiting, which makes three calls for one character.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03, 0x03, 0x02));

  EXPECT_TRUE(door::ComCarrier());
  Line.CarrierOn = false;
  EXPECT_FALSE(door::ComCarrier());

  at = Service->Calls.size();
  door::ComDrain();
  door::ComClose(2);
  // Drain is 08h and close is 05h. The carrier is already off at this point, and both calls are
  // still made.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x08, 0x05));
}

// A run goes in blocks through function 19h (write block), from a buffer
// in conventional memory.
TEST_F(Fossil, ARunGoesInBlocksThroughWriteBlock) {
  Start("FOSSIL");
  ASSERT_TRUE(door::ComOpen(2));
  std::string run;
  // The pattern repeats every 253 bytes, which does not divide 1024, so the second block starts at
  // value 12 and a swapped or repeated block would show. The run also begins with a zero byte, so
  // it must be sent by length and not up to a terminator.
  for (int i = 0; i < 2500; ++i) run.push_back(static_cast<char>(i % 253));
  const size_t at = Service->Calls.size();
  door::ComSendString(run);
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x19, 0x19, 0x19));
  EXPECT_EQ(Service->Calls[at].CX, 1024);
  // 2500 bytes make 1024 + 1024 + 452, so the third block is the short one.
  EXPECT_EQ(Service->Calls[at + 2].CX, 452);
  EXPECT_EQ(Service->Calls[at].DX, 1);
  EXPECT_EQ(Line.Output, run);
}

// The record of calls is for tests only: a long session must not grow it.
TEST_F(Fossil, KeepsNoRecordUnlessAsked) {
  Start("FOSSIL");
  Service->Record = false;
  // Start records the identification call, so the list has to be emptied after recording is
  // switched off. Otherwise the check for an empty list would fail on that old entry.
  Service->Calls.clear();
  ASSERT_TRUE(door::ComOpen(2));
  for (int i = 0; i < 5000; ++i) door::ComSendChar('x');
  EXPECT_TRUE(Service->Calls.empty());
  EXPECT_EQ(Line.Output.size(), 5000u);
}

TEST_F(Fossil, XfossilOnlyPurgesAtOpenAndSetsNoSpeed) {
  Start("FOSSIL", /*xfossil=*/true);
  const size_t at = Service->Calls.size();
  EXPECT_TRUE(door::ComOpen(2));
  door::ComSetBaud(19200);
  // Opening purges output (09h) and input (0Ah) without the 04h initialise, and ComSetBaud adds no
  // call at all.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x09, 0x0A));
}

class Digi : public ::testing::Test {
 protected:
  void Start(uint8_t board = 4, uint16_t version = 260, uint16_t revision = 7) {
    door::ComSelect(nullptr);
    door::ResetDoorState();
    door::gDoor.Config.Digi = true;
    Line.DropWhenEmpty = false;
    // This service serves port 0, so the tests open it with ComOpen(1).
    Service = std::make_unique<platform::DigiService>(&Line, 0, "XIDGB", version, revision, board);
    Service->Record = true;
    door::gDoor.Serial.DigiPort = 0;
    door::DigiDriver()->Select();
    door::ComSelect(door::DigiDriver());
  }
  void TearDown() override {
    Service.reset();
    door::ComSelect(nullptr);
    door::ResetDoorState();
  }
  platform::TestLine Line;
  std::unique_ptr<platform::DigiService> Service;
};

TEST_F(Digi, IdentificationHasNameVersionBoardAndRevision) {
  struct Case {
    uint8_t Board;
    const char* Text;
  };
  // The revision follows the board name without a gap: board 4 and revision 7 read "PC/Xi7". A
  // board number without a name is printed as it is, so board 9 ends in "97".
  for (const Case c : {Case{1, "XIDGB Version[260] : COM/Xi7"}, Case{2, "XIDGB Version[260] : MC/Xi7"},
                       Case{3, "XIDGB Version[260] : PC/Xe7"}, Case{4, "XIDGB Version[260] : PC/Xi7"},
                       Case{5, "XIDGB Version[260] : PC/Xm7"}, Case{9, "XIDGB Version[260] : 97"}}) {
    Service.reset();
    Start(c.Board);
    EXPECT_EQ(door::DigiDriver()->Identification(), c.Text);
  }
  // Taken after the loop because each Start replaces the service. The three calls are those of the
  // last Select.
  const std::vector<platform::Regs>& calls = Service->Calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].AX, 0x06FF);
  EXPECT_EQ(calls[1].AX, 0x0601);
  EXPECT_EQ(calls[2].AX, 0x0602);
  EXPECT_EQ(calls[2].BX, 0);
}

TEST_F(Digi, OpenChecksThePortThenSetsItUp) {
  Start();
  size_t at = Service->Calls.size();
  EXPECT_TRUE(door::ComOpen(1));
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x0C, 0xF4, 0x05));
  EXPECT_EQ(Service->Calls[at + 1].AL(), 0);
  EXPECT_EQ(Service->Calls[at + 2].AL(), 0);
  // Opening leaves the ready flag down, so the first send has to ask for the status before it
  // transmits.
  EXPECT_FALSE(door::gDoor.Serial.DigiReady);
  at = Service->Calls.size();
  EXPECT_FALSE(door::ComOpen(4));  // not served: AH = FFh, nothing more
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x0C));
}

TEST_F(Digi, SendWaitsForReadyToSendThroughTheCarrierCheck) {
  Start();
  ASSERT_TRUE(door::ComOpen(1));
  door::ComSetBaud(38400);
  EXPECT_EQ(Service->Calls.back().AH(), 0x09);
  EXPECT_EQ(Service->Baud, 38400);
  size_t at = Service->Calls.size();
  door::ComSendChar('a');  // not ready yet: the status call refreshes the flag
  door::ComSendChar('b');  // ready from the last send
  // 'a' costs 03h and 01h, while 'b' costs 01h alone because the flag is still up.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03, 0x01, 0x01));
  EXPECT_EQ(Line.Output, "ab");
  // Without carrier the character is dropped once the flag is down.
  door::gDoor.Serial.DigiReady = false;
  Line.CarrierOn = false;
  at = Service->Calls.size();
  door::ComSendChar('c');
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03));
  EXPECT_EQ(Line.Output, "ab");
}

// A run waits for ready-to-send as a character does, then goes in blocks
// through function 0Fh (write block); without carrier nothing is sent.
TEST_F(Digi, ARunWaitsForReadyToSendThenGoesInBlocks) {
  Start();
  ASSERT_TRUE(door::ComOpen(1));
  const std::string run(1500, 'r');
  size_t at = Service->Calls.size();
  door::ComSendString(run);
  // One status call serves the whole run, then 1500 bytes go out as 1024 + 476.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03, 0x0F, 0x0F));
  EXPECT_EQ(Service->Calls[at + 1].CX, 1024);
  EXPECT_EQ(Line.Output, run);
  EXPECT_TRUE(door::gDoor.Serial.DigiReady);
  door::gDoor.Serial.DigiReady = false;
  Line.CarrierOn = false;
  at = Service->Calls.size();
  door::ComSendString("lost");
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03));
  EXPECT_EQ(Line.Output, run);
}

TEST_F(Digi, ReceiveDrainAndClose) {
  Start();
  ASSERT_TRUE(door::ComOpen(1));
  Line.Feed("z");
  size_t at = Service->Calls.size();
  EXPECT_EQ(door::ComReadChar(), 'z');
  EXPECT_EQ(door::ComReadChar(), 0);
  // Reading 'z' takes the status and the fetch. The second read finds nothing after its status
  // call and returns 0 without fetching.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x03, 0x02, 0x03));
  at = Service->Calls.size();
  door::ComDrain();
  door::ComClose(1);
  // Drain and close together make a single call, 11h.
  EXPECT_THAT(Functions(Service->Calls, at), ElementsAre(0x11));
}

}  // namespace

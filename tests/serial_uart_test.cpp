// The internal UART driver against the UART and 8259 models: what the
// hardware sees, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "door/serial/com.h"
#include "door/serial/drivers.h"
#include "platform/line.h"
#include "platform/machine.h"
#include "platform/uart.h"

namespace {
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The trace as "R3FD" for reads and "W3F9=0D" for writes.
std::vector<std::string> Trace(bool writesOnly = false) {
  std::vector<std::string> out;
  for (const platform::IoEvent& e : platform::IoTrace()) {
    if (writesOnly && !e.Write) continue;
    char buf[16];
    if (e.Write)
      std::snprintf(buf, sizeof buf, "W%X=%02X", e.Port, e.Value);
    else
      std::snprintf(buf, sizeof buf, "R%X", e.Port);
    out.push_back(buf);
  }
  return out;
}

class InternalUart : public ::testing::Test {
 protected:
  void SetUp() override {
    door::ComSelect(nullptr);  // power-on machine, driver state reset
    Uart = std::make_unique<platform::UartModel>(0x3F8, 4, &Line);
    door::ComSelect(door::InternalDriver());
  }
  void TearDown() override {
    Uart.reset();
    door::ComSelect(nullptr);
  }
  // ASSERT_TRUE returns from this helper alone; after a failed open the calling test goes on.
  void Open() {
    ASSERT_TRUE(door::ComOpen(1));
    door::ComSetBaud(9600);
  }
  platform::TestLine Line;
  std::unique_ptr<platform::UartModel> Uart;
};

TEST_F(InternalUart, OpenSavesRegistersInstallsTheHandlerAndUnmasksIrq4) {
  Line.DropWhenEmpty = false;
  platform::TraceIo(true);
  ASSERT_TRUE(door::ComOpen(1));
  EXPECT_THAT(Trace(), ElementsAre("R3F9", "R3FC", "W3F9=0D", "R3FE", "R3FD", "R3F8", "R3FA", "R21",
                                   "W21=E8", "W3FC=0B"));
  EXPECT_NE(platform::GetVector(0x0C), platform::BiosDefaultVector());
  EXPECT_EQ(platform::PicMask(0) & 0x10, 0);
  EXPECT_EQ(door::gDoor.Uart.Ports[0].Status, 0x05);
  EXPECT_FALSE(door::ComOpen(5));
}

TEST_F(InternalUart, SetSpeedProgramsTheDivisorLatchAndEndsPendingInterrupts) {
  ASSERT_TRUE(door::ComOpen(1));
  struct Case {
    int32_t Speed;
    uint16_t Divisor;
  };
  // The divisor is 115200 / speed: 300 gives 384 = 0180h, sent as 80h and then 01h. Speed 0 is
  // taken as 300, and 1000000, which would divide to 0, is held at 1.
  for (const Case c : {Case{300, 384}, Case{9600, 12}, Case{115200, 1}, Case{0, 384},
                       Case{2400, 48}, Case{1000000, 1}}) {
    SCOPED_TRACE(c.Speed);
    platform::TraceIo(true);
    door::ComSetBaud(c.Speed);
    char lo[16], hi[16];
    std::snprintf(lo, sizeof lo, "W3F8=%02X", c.Divisor & 0xFF);
    std::snprintf(hi, sizeof hi, "W3F9=%02X", c.Divisor >> 8);
    // Bit 7 of 3FBh turns 3F8h and 3F9h into the divisor latch, so it must be set before the two
    // bytes and cleared (03h) after them, or later data and IER writes would land in the latch.
    // TraceIo(true) starts a new trace, so each pass sees just its own writes.
    EXPECT_THAT(Trace(true), ElementsAre(::testing::StartsWith("W3FB=8"), lo, hi, "W3FB=03",
                                         "W3FC=0B", "W20=20"));
    EXPECT_EQ(Uart->Divisor, c.Divisor);
    EXPECT_EQ(Uart->Lcr, 0x03);  // 8 data bits, no parity, 1 stop bit
  }
}

TEST_F(InternalUart, SendQueuesSwitchesTheTransmitInterruptOnAndTheHandlerSends) {
  Open();
  platform::TraceIo(true);
  door::ComSendChar('A');
  // IER with transmit on, the handler writes the byte, finds the ring
  // empty, switches the transmit interrupt off and ends the interrupt. The
  // edge the byte raised meanwhile may bring one more (empty) interrupt.
  std::vector<std::string> w = Trace(true);
  ASSERT_GE(w.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(w.begin(), w.begin() + 4),
              ElementsAre("W3F9=0F", "W3F8=41", "W3F9=0D", "W20=20"));
  for (size_t i = 4; i < w.size(); ++i) EXPECT_EQ(w[i], "W20=20");
  for (char c : std::string("BCD")) door::ComSendChar(static_cast<uint8_t>(c));
  EXPECT_EQ(Line.Output, "ABCD");
  EXPECT_TRUE(door::gDoor.Uart.Ports[0].Status & door::uart_status::TxEmpty);
  EXPECT_EQ(door::gDoor.Uart.Ports[0].TxCount, 0);
}

// A run fills the ring as far as it takes and switches the transmit
// interrupt on once for each ringful; the handler hands the queued run to
// the transmitter in one string write. The line gets every byte in order,
// and the ring ends where ComSendChar of each byte would have left it.
TEST_F(InternalUart, ARunGoesARingfulAtATimeAndEndsAsByteByByte) {
  Open();
  std::string run;
  for (int i = 0; i < 5000; ++i) run.push_back(static_cast<char>(i * 31 % 251));
  platform::TraceIo(true);
  door::ComSendString(run);
  EXPECT_EQ(Line.Output, run);
  std::string sent;
  int transmitOn = 0;  // IER switched from transmit off to on
  uint8_t ier = 0x0D;
  for (const platform::IoEvent& e : platform::IoWrites()) {
    if (e.Port == 0x3F8) sent.push_back(static_cast<char>(e.Value));
    if (e.Port != 0x3F9) continue;
    transmitOn += !(ier & 0x02) && (e.Value & 0x02);
    ier = e.Value;
  }
  EXPECT_EQ(sent, run);        // the bus saw each byte
  EXPECT_EQ(transmitOn, 3);    // 2048 + 2048 + 904
  EXPECT_EQ(Uart->Ier, 0x0D);  // transmit interrupt off again
  const door::UartPort afterRun = door::gDoor.Uart.Ports[0];
  EXPECT_EQ(afterRun.TxCount, 0);
  EXPECT_EQ(afterRun.Status, door::uart_status::TxEmpty | door::uart_status::RxEmpty);

  door::ComClose(1);
  Open();
  Line.Output.clear();
  for (char c : run) door::ComSendChar(static_cast<uint8_t>(c));
  EXPECT_EQ(Line.Output, run);
  const door::UartPort& byBytes = door::gDoor.Uart.Ports[0];
  EXPECT_EQ(byBytes.TxHead, afterRun.TxHead);
  EXPECT_EQ(byBytes.TxTail, afterRun.TxTail);
  EXPECT_EQ(byBytes.Status, afterRun.Status);
  EXPECT_EQ(Uart->Ier, 0x0D);
}

TEST_F(InternalUart, ReceivedBytesGoThroughTheHandlerIntoTheRing) {
  Open();
  Line.DropWhenEmpty = false;
  platform::TraceIo(true);
  Uart->Receive('x');
  // The handler reads the cause at 3FAh, fetches the byte and reads 3FAh again for a further cause
  // before it ends the interrupt with 20h.
  EXPECT_THAT(Trace(), ElementsAre("R3FA", "R3F8", "R3F9", "W3F9=0D", "W3F9=0D", "R3FA", "W20=20"));
  ASSERT_TRUE(door::ComCharReady());
  EXPECT_EQ(door::ComReadChar(), 'x');
  // Bytes from the line reach the UART while the door polls.
  Line.Feed("hi");
  std::string got;
  while (door::ComCharReady()) got.push_back(static_cast<char>(door::ComReadChar()));
  EXPECT_EQ(got, "hi");
  EXPECT_EQ(door::ComReadChar(), 0);
}

TEST_F(InternalUart, TheByteAfterAFullRingIsDroppedAndFlagged) {
  Open();
  Line.DropWhenEmpty = false;
  for (int i = 0; i < 2049; ++i) Uart->Receive(static_cast<uint8_t>(i * 7));
  const uint8_t status = door::gDoor.Uart.Ports[0].Status;
  EXPECT_TRUE(status & door::uart_status::RxFull);
  EXPECT_TRUE(status & door::uart_status::RxLost);
  std::vector<uint8_t> got, want;
  for (int i = 0; i < 2048; ++i) want.push_back(static_cast<uint8_t>(i * 7));
  while (door::ComCharReady()) got.push_back(door::ComReadChar());
  EXPECT_EQ(got, want);  // all 2048 in order, the 2049th gone
  EXPECT_FALSE(door::gDoor.Uart.Ports[0].Status & door::uart_status::RxLost);
}

TEST_F(InternalUart, CloseRestoresIerMasksTheIrqPutsTheVectorBackAndLeavesDtrOn) {
  Open();
  platform::TraceIo(true);
  door::ComClose(1);
  // 00h is the IER value read at the open; E8h with bit 4 set again is F8h. 3FCh is not written,
  // which is what leaves DTR up.
  EXPECT_THAT(Trace(), ElementsAre("W3F9=00", "R21", "W21=F8", "R3FD", "R3FE"));
  EXPECT_EQ(platform::GetVector(0x0C), platform::BiosDefaultVector());
  EXPECT_EQ(Uart->Mcr, 0x0B);  // DTR, RTS and OUT2 stay on for the BBS
  EXPECT_FALSE(door::ComCarrier());
  EXPECT_FALSE(door::ComCharReady());
  // A second open installs the handler again.
  ASSERT_TRUE(door::ComOpen(1));
  EXPECT_NE(platform::GetVector(0x0C), platform::BiosDefaultVector());
  door::ComSendChar('z');
  EXPECT_EQ(Line.Output, "z");
}

TEST_F(InternalUart, CarrierIsDcdOfTheModemStatus) {
  Open();
  Line.DropWhenEmpty = false;
  EXPECT_TRUE(door::ComCarrier());
  Line.CarrierOn = false;
  EXPECT_FALSE(door::ComCarrier());
}

TEST(InternalUartSlave, IrqTenUsesTheSecondControllerAndBothEois) {
  door::ComSelect(nullptr);
  platform::TestLine line;
  line.DropWhenEmpty = false;
  {
    platform::UartModel uart(0x2A0, 10, &line);
    door::ComSetPortTable({{{0x3F8, 4}, {0x2A0, 10}, {0x3E8, 4}, {0x2E8, 3}}});
    door::ComSelect(door::InternalDriver());
    platform::TraceIo(true);
    ASSERT_TRUE(door::ComOpen(2));
    // IRQ 10 is input 2 of the second controller, so bit 2 is cleared at A1h: FBh. The first
    // controller is written as well, because the second reaches the CPU through its input 2; that
    // bit is already clear in F8h.
    EXPECT_THAT(Trace(true), ElementsAre("W2A1=0D", "W21=F8", "WA1=FB", "W2A4=0B"));
  }
  door::ComSelect(nullptr);
}

}  // namespace

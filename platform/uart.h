// A model of an 8250/16450/16550 UART at its eight I/O ports, wired to
// an interrupt line of the 8259s and to the PC's line on the far side.
//
// Registers (base + n): 0 receive buffer / transmit holding (divisor latch
// low while LCR bit 7 is set), 1 interrupt enable (divisor high), 2
// interrupt identification (read) / FIFO control (write), 3 line control,
// 4 modem control, 5 line status, 6 modem status, 7 scratch.
// A byte written to the transmit register leaves at once for the line, so
// the transmitter is empty again right away; a string write there (REP
// OUTSB) hands its whole run to the line the same way, in one piece. The interrupt output is
// gated by OUT2 (modem control bit 3), as on a PC's serial card.
#pragma once
#include <cstdint>

#include "platform/line.h"
#include "platform/machine.h"

namespace platform {

struct UartModel : IoDevice {
  UartModel(uint16_t base, int irq, Line* wire);
  ~UartModel() override;
  UartModel(const UartModel&) = delete;
  UartModel& operator=(const UartModel&) = delete;

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;
  void OutString(uint16_t port, const uint8_t* data, size_t n) override;

  // A byte arrives from the far end: into the receive register; an unread
  // byte there is overwritten (overrun).
  void Receive(uint8_t b);
  // Background work: hands what was sent to the line and takes the next
  // byte from it once the receive register has been read.
  void Poll();

  uint16_t Base;
  int Irq;
  Line* Wire;
  // Register state.
  uint8_t Rbr = 0, Ier = 0, Lcr = 0, Mcr = 0, Lsr = 0x60, Msr = 0x30, Scr = 0, Fcr = 0;
  uint16_t Divisor = 12;
  bool ThrePending = false;  // the transmitter-empty interrupt condition
  int32_t Baud() const { return Divisor ? 115200 / Divisor : 0; }

 private:
  uint8_t Iir() const;
  void UpdateIrq();
  void RefreshModemStatus();
  bool IrqLevel_ = false;  // what the interrupt output shows now
};

}  // namespace platform

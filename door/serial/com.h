// The serial operations the door calls. One driver is selected at a time;
// each Com* call goes to it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/door.h"

namespace door {

// A driver keeps no state of its own: what it knows of the port is the
// door state's (gDoor.Serial, gDoor.Uart), so each driver is a constant.
// Nobody deletes one through this interface.
struct ComDriver {
  virtual std::string Identification() const = 0;
  virtual bool Open(uint8_t port) const = 0;
  virtual void SetBaud(int32_t baud) const = 0;
  virtual void SendChar(uint8_t c) const = 0;
  // SendChar of each byte of s in turn; a driver may hand them over in
  // runs, with the same bytes on the line, status and ends.
  virtual void SendString(std::string_view s) const {
    for (char c : s) SendChar(static_cast<uint8_t>(c));
  }
  virtual bool CharReady() const = 0;
  virtual uint8_t ReadChar() const = 0;
  virtual bool Carrier() const = 0;
  virtual void Drain() const = 0;
  virtual void Close(uint8_t port) const = 0;

 protected:
  ~ComDriver() = default;
};

// The driver for the door's configuration (FOSSIL, DigiBoard or the
// internal UART), connected to the PC's line; DoorInit selects it. Opens
// the line from the line keywords when none is wired yet, puts the
// matching hardware into the PC (the UART at the port table's address and
// IRQ, or the INT 14h service) and runs the driver's select step, which
// gives its identification text. A call without a COM port (DOOR32.SYS,
// sockets) is taken as COM1. When the line cannot be opened, ComOpen
// fails.
const ComDriver* SelectComDriver();

// Driver state as at program start: no driver selected and no hardware
// put in, internal driver, port 1, buffers of 2048, every internal port
// closed with empty rings.
void ComReset();
// Hands the port table (PORT1..PORT4) to the internal driver.
void ComSetPortTable(const std::array<PortEntry, 4>& table);

// Selects the driver the Com* calls use. nullptr: none, and the line and
// hardware SelectComDriver set up are dropped (a fresh start for tests).
void ComSelect(const ComDriver* driver);
const ComDriver* ComSelected();
// Drops the serial hardware SelectComDriver put into the PC and the line
// ConnectLine opened (unwired from the PC before it goes); the driver
// stays selected.
void ComReleaseLine();

bool ComOpen(uint8_t port);
void ComSetBaud(int32_t baud);
void ComSendChar(uint8_t c);
// ComSendChar of each byte of s, in order, as the driver's runs.
void ComSendString(std::string_view s);
bool ComCharReady();
uint8_t ComReadChar();
bool ComCarrier();
void ComDrain();
void ComClose(uint8_t port);

// A driver that talks straight to the PC's line (stdio, tests), without
// any port hardware in between.
struct DirectLineDriver : ComDriver {
  std::string Identification() const override { return "Direct line"; }
  bool Open(uint8_t) const override;
  void SetBaud(int32_t) const override {}
  void SendChar(uint8_t c) const override;
  void SendString(std::string_view s) const override;
  bool CharReady() const override;
  uint8_t ReadChar() const override;
  bool Carrier() const override;
  void Drain() const override;
  void Close(uint8_t) const override {}
};

}  // namespace door

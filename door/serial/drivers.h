// The three serial drivers behind the Com* operations and their state.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "door/door.h"
#include "door/serial/com.h"
#include "platform/machine.h"

namespace door {

enum class DriverKind : uint8_t { Fossil = 0, Internal = 1, Digi = 3 };

// Driver state: one instance.
struct SerialState {
  DriverKind Kind = DriverKind::Internal;
  uint8_t Port = 1;
  uint16_t FossilPort = 0;  // port - 1, passed in DX
  uint16_t DigiPort = 0;
  bool PortOpen = false;
  bool Bnu = false;
  bool DigiReady = false;
  uint16_t RxSize = 2048;
  uint16_t TxSize = 2048;
  // The INT 14h drivers' buffer for write blocks, taken by their select
  // step; none: they send character by character.
  platform::FarPtr Block{};
};
extern SerialState gSerial;

// Status bits of an internal-driver port.
namespace uart_status {
constexpr uint8_t RxEmpty = 0x01, RxFull = 0x02, TxEmpty = 0x04, TxFull = 0x08, RxLost = 0x10,
                  TxLost = 0x20, HeldCts = 0x40, HeldXoff = 0x80;
}

// One port of the internal driver.
struct UartPort {
  bool Open = false;
  std::vector<uint8_t> Rx, Tx;
  uint16_t RxHead = 0, RxTail = 0, TxHead = 0, TxTail = 0;
  uint16_t TxCount = 0;
  uint8_t Status = uart_status::RxEmpty | uart_status::TxEmpty;
  uint8_t Xon = 0x11, Xoff = 0x13;
};

struct UartDriverState {
  std::array<UartPort, 4> Ports;
  std::array<PortEntry, 4> Table{{{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}}};
  uint8_t SavedIer = 0, SavedMcr = 0;
  std::array<platform::FarPtr, 16> SavedVectors{};
  bool Slave = false;
  platform::FarPtr Handler{};  // where the interrupt handler sits
};
extern UartDriverState gUart;

// The drivers (each one instance). Select runs the driver's "select"
// step (the identification text; FOSSIL: the BNU flag).
struct SerialDriver : ComDriver {
  virtual void Select() {}
};
SerialDriver* InternalDriver();
SerialDriver* FossilDriver();
SerialDriver* DigiDriver();

// The internal driver's interrupt handler (tests call it as the vector
// would).
void UartInterrupt();

}  // namespace door

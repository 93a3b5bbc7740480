// The state of the door's line and serial drivers: parts of the door state
// (door.h: gDoor.LineSettings, gDoor.Line, gDoor.Serial, gDoor.Uart).
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {
struct Line;
struct UartModel;
struct FossilService;
struct DigiService;
}  // namespace platform

namespace door {

struct ComDriver;

// Port table entry of the internal UART driver.
struct PortEntry {
  uint16_t Base;
  uint8_t Irq;
};

// ---- the line (line_config.h) ----

enum class LineKind { Auto, Serial, Socket, Stdio };
enum class LineCharset { Cp437, Utf8 };

// The line keywords of the control file.
struct LineConfig {
  LineKind Kind = LineKind::Auto;
  int SocketFd = -1;  // -1: the drop file's handle, else standard input
  bool Telnet = true;
  LineCharset Charset = LineCharset::Cp437;
  bool IgnoreDcd = false;
  std::map<int, std::string> Devices;      // COM port -> device path
  std::string DevicePrefix = "/dev/ttyS";  // COM n without COMDEVICE: prefix + (n - 1)
};

// The line ConnectLine opened and wired into the PC; DisconnectLine drops
// it.
struct OpenedLine {
  std::unique_ptr<platform::Line> Raw;    // the transport
  std::unique_ptr<platform::Line> Outer;  // the charset layer, when there is one
  std::string Error;                      // why the last ConnectLine found none
  OpenedLine();
  OpenedLine(OpenedLine&&) noexcept;
  OpenedLine& operator=(OpenedLine&&) noexcept;
  ~OpenedLine();
};

// ---- the serial drivers (com.h, drivers.h) ----

enum class DriverKind : uint8_t { Fossil = 0, Internal = 1, Digi = 3 };

// The PC's serial hardware SelectComDriver put in for the driver: the UART
// at the port table's address and IRQ, or the INT 14h service of the
// FOSSIL or DigiBoard driver.
struct SerialHardware {
  std::unique_ptr<platform::UartModel> Uart;
  std::unique_ptr<platform::FossilService> Fossil;
  std::unique_ptr<platform::DigiService> Digi;
  SerialHardware();
  SerialHardware(SerialHardware&&) noexcept;
  SerialHardware& operator=(SerialHardware&&) noexcept;
  ~SerialHardware();
};

// The selected driver and its port. The drivers themselves are constants.
struct SerialState {
  const ComDriver* Driver = nullptr;  // the one the Com* calls go to
  bool NoLine = false;                // the line could not be opened: ComOpen fails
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
  std::string Ident;  // the FOSSIL or DigiBoard driver's identification
  SerialHardware Hardware;
};

// Status bits of an internal-driver port.
namespace uart_status {
constexpr uint8_t RxEmpty = 0x01, RxFull = 0x02, TxEmpty = 0x04, TxFull = 0x08, RxLost = 0x10, TxLost = 0x20,
                  HeldCts = 0x40, HeldXoff = 0x80;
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

// The internal driver's ports, rings and what it changed in the PC.
struct UartDriverState {
  std::array<UartPort, 4> Ports;
  std::array<PortEntry, 4> Table{{{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}}};
  uint8_t SavedIer = 0, SavedMcr = 0;
  std::array<platform::FarPtr, 16> SavedVectors{};
  bool Slave = false;
  platform::FarPtr Handler{};  // where the interrupt handler sits
};

}  // namespace door

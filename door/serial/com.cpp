/*
 * Routes the door's serial calls to one driver and sets up the hardware behind it. SelectComDriver
 * chooses the driver from the configuration, connects the line, installs the matching hardware and
 * runs the select step, but does not record its choice; ComSelect stores that in
 * gDoor.Serial.Driver, through which the Com* calls then go. With no driver stored, they do
 * nothing or return false or 0. The direct line driver at the end bypasses the hardware and uses
 * whatever line is wired to the PC.
 */
#include "door/serial/com.h"

#include <memory>

#include "door/serial/drivers.h"
#include "door/serial/line_config.h"
#include "platform/int14.h"
#include "platform/pc.h"
#include "platform/signals.h"
#include "platform/uart.h"

namespace door {

SerialHardware::SerialHardware() = default;
SerialHardware::SerialHardware(SerialHardware&&) noexcept = default;
SerialHardware& SerialHardware::operator=(SerialHardware&&) noexcept = default;
SerialHardware::~SerialHardware() = default;

namespace {
void RemoveHardware() {
  SerialHardware& h = gDoor.Serial.Hardware;
  h.Uart.reset();
  h.Fossil.reset();
  h.Digi.reset();
}

void InstallHardware(DriverKind kind, platform::Line* wire, uint8_t port) {
  // All three slots are emptied first, so at most one kind of hardware remains after a change of
  // driver.
  RemoveHardware();
  SerialHardware& h = gDoor.Serial.Hardware;
  switch (kind) {
    case DriverKind::Internal:
      // Port 3 takes Table[2]; a port outside 1 to 4 has no table entry, so Uart stays empty.
      if (port >= 1 && port <= 4) {
        const PortEntry& e = gDoor.Uart.Table[port - 1u];
        h.Uart = std::make_unique<platform::UartModel>(e.Base, e.Irq, wire);
      }
      break;
    case DriverKind::Fossil:
      h.Fossil = std::make_unique<platform::FossilService>(wire, static_cast<uint16_t>(port - 1),
                                                           "ZOX!ZUB host line FOSSIL, revision 5");
      break;
    case DriverKind::Digi:
      h.Digi = std::make_unique<platform::DigiService>(wire, static_cast<uint16_t>(port - 1), "HOSTXI", 1, 0, 4);
      break;
  }
}
}  // namespace

void ComReset() {
  RemoveHardware();
  gDoor.Serial = SerialState{};
  gDoor.Uart = UartDriverState{};
}

void ComSetPortTable(const std::array<PortEntry, 4>& table) { gDoor.Uart.Table = table; }

// A line without a COM port of its own (port 0) is driven as COM1.
static uint8_t PortOrOne(uint8_t port) { return port == 0 ? 1 : port; }

const ComDriver* SelectComDriver() {
  const DoorConfig& c = gDoor.Config;
  SerialState& serial = gDoor.Serial;
  const uint8_t port = PortOrOne(c.ComPort);
  // Must come before InstallHardware, which takes the UART's base and IRQ from this table.
  ComSetPortTable(c.Ports);
  platform::Line* wire = ConnectLine();
  // A failed connection does not stop the selection: the driver is still returned, and this flag
  // makes ComOpen fail later.
  serial.NoLine = wire == nullptr;
  const SerialDriver* d;
  // FOSSIL wins when both settings are on.
  if (c.Fossil) {
    serial.Kind = DriverKind::Fossil;
    d = FossilDriver();
  } else if (c.Digi) {
    serial.Kind = DriverKind::Digi;
    d = DigiDriver();
  } else {
    serial.Kind = DriverKind::Internal;
    d = InternalDriver();
  }
  serial.Port = port;
  // The INT 14h port numbers count from zero, so COM1 is 0. They and the hardware must be in place
  // before Select, which already calls the service with them.
  serial.FossilPort = serial.DigiPort = static_cast<uint16_t>(port - 1);
  InstallHardware(serial.Kind, wire, port);
  d->Select();
  return d;
}

void ComReleaseLine() {
  // The hardware was given a raw pointer to the line, so it goes first.
  RemoveHardware();
  DisconnectLine();
}

void ComSelect(const ComDriver* driver) {
  gDoor.Serial.Driver = driver;
  if (driver) return;
  ComReleaseLine();
  ResetLineConfig();
  platform::ResetMachine();
  ComReset();
}
const ComDriver* ComSelected() { return gDoor.Serial.Driver; }

bool ComOpen(uint8_t port) {
  SerialState& serial = gDoor.Serial;
  if (!serial.Driver || serial.NoLine) return false;
  port = PortOrOne(port);
  serial.Port = port;
  serial.FossilPort = serial.DigiPort = static_cast<uint16_t>(port - 1);
  serial.PortOpen = serial.Driver->Open(port);
  return serial.PortOpen;
}
void ComSetBaud(int32_t baud) {
  if (const ComDriver* d = gDoor.Serial.Driver) d->SetBaud(baud);
}
void ComSendChar(uint8_t c) {
  if (const ComDriver* d = gDoor.Serial.Driver) d->SendChar(c);
}
void ComSendString(std::string_view s) {
  if (const ComDriver* d = gDoor.Serial.Driver) d->SendString(s);
}
bool ComCharReady() {
  const ComDriver* d = gDoor.Serial.Driver;
  return d && d->CharReady();
}
uint8_t ComReadChar() {
  const ComDriver* d = gDoor.Serial.Driver;
  // 0 can also be a received byte; ComCharReady tells the two apart.
  return d ? d->ReadChar() : 0;
}
bool ComCarrier() {
  // A signalled hangup counts as lost carrier, whatever the driver would report.
  const ComDriver* d = gDoor.Serial.Driver;
  return d && !platform::HangupSignalled() && d->Carrier();
}
void ComDrain() {
  if (const ComDriver* d = gDoor.Serial.Driver) d->Drain();
}
void ComClose(uint8_t port) {
  const ComDriver* d = gDoor.Serial.Driver;
  if (!d) return;
  d->Close(PortOrOne(port));
  gDoor.Serial.PortOpen = false;
}

// The wire is looked up afresh in each call, so no pointer outlives a disconnect.
bool DirectLineDriver::Open(uint8_t) const { return platform::ThePc().Wire != nullptr; }

void DirectLineDriver::SendChar(uint8_t c) const {
  if (auto* w = platform::ThePc().Wire) w->WriteByte(c);
}

void DirectLineDriver::SendString(std::string_view s) const {
  if (auto* w = platform::ThePc().Wire) w->Write(s);
}

bool DirectLineDriver::CharReady() const {
  auto* w = platform::ThePc().Wire;
  return w && w->ByteReady();
}

uint8_t DirectLineDriver::ReadChar() const {
  auto* w = platform::ThePc().Wire;
  return w ? w->ReadByte() : 0;
}

bool DirectLineDriver::Carrier() const {
  auto* w = platform::ThePc().Wire;
  return w && w->Carrier();
}

void DirectLineDriver::Drain() const {
  if (auto* w = platform::ThePc().Wire) w->Drain();
}

}  // namespace door

#include "door/serial/com.h"

#include <memory>

#include "door/serial/drivers.h"
#include "door/serial/line_config.h"
#include "platform/int14.h"
#include "platform/pc.h"
#include "platform/signals.h"
#include "platform/uart.h"

namespace door {
SerialState gSerial;

namespace {
ComDriver* gDriver = nullptr;
bool gNoLine = false;

// The PC's serial hardware for the selected driver.
std::unique_ptr<platform::UartModel> gUartModel;
std::unique_ptr<platform::FossilService> gFossilService;
std::unique_ptr<platform::DigiService> gDigiService;

void RemoveHardware() {
  gUartModel.reset();
  gFossilService.reset();
  gDigiService.reset();
}

void InstallHardware(DriverKind kind, platform::Line* wire, uint8_t port) {
  RemoveHardware();
  switch (kind) {
    case DriverKind::Internal:
      if (port >= 1 && port <= 4) {
        const PortEntry& e = gUart.Table[port - 1u];
        gUartModel = std::make_unique<platform::UartModel>(e.Base, e.Irq, wire);
      }
      break;
    case DriverKind::Fossil:
      gFossilService = std::make_unique<platform::FossilService>(
          wire, static_cast<uint16_t>(port - 1), "ZOX!ZUB host line FOSSIL, revision 5");
      break;
    case DriverKind::Digi:
      gDigiService = std::make_unique<platform::DigiService>(wire, static_cast<uint16_t>(port - 1),
                                                             "HOSTXI", 1, 0, 4);
      break;
  }
}
}  // namespace

void ComReset() {
  gSerial = SerialState{};
  gUart = UartDriverState{};
}

void ComSetPortTable(const std::array<PortEntry, 4>& table) { gUart.Table = table; }

// A line without a COM port of its own (port 0) is driven as COM1.
static uint8_t PortOrOne(uint8_t port) { return port == 0 ? 1 : port; }

ComDriver* SelectComDriver() {
  const DoorConfig& c = gDoor.Config;
  const uint8_t port = PortOrOne(c.ComPort);
  ComSetPortTable(c.Ports);
  platform::Line* wire = ConnectLine();
  gNoLine = wire == nullptr;
  SerialDriver* d;
  if (c.Fossil) {
    gSerial.Kind = DriverKind::Fossil;
    d = FossilDriver();
  } else if (c.Digi) {
    gSerial.Kind = DriverKind::Digi;
    d = DigiDriver();
  } else {
    gSerial.Kind = DriverKind::Internal;
    d = InternalDriver();
  }
  gSerial.Port = port;
  gSerial.FossilPort = gSerial.DigiPort = static_cast<uint16_t>(port - 1);
  InstallHardware(gSerial.Kind, wire, port);
  d->Select();
  return d;
}

void ComSelect(ComDriver* driver) {
  gDriver = driver;
  if (driver) return;
  RemoveHardware();
  DisconnectLine();
  ResetLineConfig();
  gNoLine = false;
  platform::ResetMachine();
  ComReset();
}
ComDriver* ComSelected() { return gDriver; }

bool ComOpen(uint8_t port) {
  if (!gDriver || gNoLine) return false;
  port = PortOrOne(port);
  gSerial.Port = port;
  gSerial.FossilPort = gSerial.DigiPort = static_cast<uint16_t>(port - 1);
  gSerial.PortOpen = gDriver->Open(port);
  return gSerial.PortOpen;
}
void ComSetBaud(int32_t baud) {
  if (gDriver) gDriver->SetBaud(baud);
}
void ComSendChar(uint8_t c) {
  if (gDriver) gDriver->SendChar(c);
}
void ComSendString(std::string_view s) {
  if (gDriver) gDriver->SendString(s);
}
bool ComCharReady() { return gDriver && gDriver->CharReady(); }
uint8_t ComReadChar() { return gDriver ? gDriver->ReadChar() : 0; }
bool ComCarrier() { return gDriver && !platform::HangupSignalled() && gDriver->Carrier(); }
void ComDrain() {
  if (gDriver) gDriver->Drain();
}
void ComClose(uint8_t port) {
  if (!gDriver) return;
  gDriver->Close(PortOrOne(port));
  gSerial.PortOpen = false;
}

bool DirectLineDriver::Open(uint8_t) { return platform::ThePc().Wire != nullptr; }

void DirectLineDriver::SendChar(uint8_t c) {
  if (auto* w = platform::ThePc().Wire) w->WriteByte(c);
}

void DirectLineDriver::SendString(std::string_view s) {
  if (auto* w = platform::ThePc().Wire) w->Write(s);
}

bool DirectLineDriver::CharReady() {
  auto* w = platform::ThePc().Wire;
  return w && w->ByteReady();
}

uint8_t DirectLineDriver::ReadChar() {
  auto* w = platform::ThePc().Wire;
  return w ? w->ReadByte() : 0;
}

bool DirectLineDriver::Carrier() {
  auto* w = platform::ThePc().Wire;
  return w && w->Carrier();
}

void DirectLineDriver::Drain() {
  if (auto* w = platform::ThePc().Wire) w->Drain();
}

}  // namespace door

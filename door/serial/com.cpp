#include "door/serial/com.h"

#include "platform/pc.h"
#include "platform/signals.h"

namespace door {
namespace {
ComDriver* gDriver = nullptr;
DirectLineDriver gDirectDriver;
}  // namespace

ComDriver* SelectComDriver() { return &gDirectDriver; }

void ComSelect(ComDriver* driver) { gDriver = driver; }
ComDriver* ComSelected() { return gDriver; }

bool ComOpen(uint8_t port) { return gDriver && gDriver->Open(port); }
void ComSetBaud(int32_t baud) {
  if (gDriver) gDriver->SetBaud(baud);
}
void ComSendChar(uint8_t c) {
  if (gDriver) gDriver->SendChar(c);
}
bool ComCharReady() { return gDriver && gDriver->CharReady(); }
uint8_t ComReadChar() { return gDriver ? gDriver->ReadChar() : 0; }
bool ComCarrier() { return gDriver && !platform::HangupSignalled() && gDriver->Carrier(); }
void ComDrain() {
  if (gDriver) gDriver->Drain();
}
void ComClose(uint8_t port) {
  if (gDriver) gDriver->Close(port);
}

bool DirectLineDriver::Open(uint8_t) { return platform::ThePc().Wire != nullptr; }

void DirectLineDriver::SendChar(uint8_t c) {
  if (auto* w = platform::ThePc().Wire) w->WriteByte(c);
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

// The door's own interrupt-driven driver for 8250/16450/16550 UARTs.
#include "door/serial/drivers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace door {
namespace {
using platform::DisableInterrupts;
using platform::EnableInterrupts;
using platform::Inb;
using platform::Outb;
namespace st = uart_status;

// Waits for the hardware give up after this many idle turns (a UART whose
// interrupt never comes would otherwise hang the door).
constexpr long kMaxWait = 1'000'000;

constexpr uint16_t kData = 0, kIer = 1, kIir = 2, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6;

UartPort* PortOf(uint8_t port) {
  if (port < 1 || port > 4) return nullptr;
  UartPort& p = gDoor.Uart.Ports[port - 1u];
  return p.Open ? &p : nullptr;
}
uint16_t Base(uint8_t port) { return gDoor.Uart.Table[port - 1u].Base; }
uint8_t Irq(uint8_t port) { return gDoor.Uart.Table[port - 1u].Irq; }
uint8_t Vector(uint8_t irq) { return static_cast<uint8_t>(irq >= 8 ? 0x70 + irq - 8 : irq + 8); }

void Advance(uint16_t& index, size_t size) {
  if (++index >= size) index = 0;
}

void ReadStatusRegisters(uint16_t base) {
  Inb(static_cast<uint16_t>(base + kLsr));
  Inb(static_cast<uint16_t>(base + kMsr));
}

void PurgeInput(UartPort& p, uint16_t base) {
  p.RxHead = p.RxTail = 0;
  p.Status = static_cast<uint8_t>((p.Status & 0xEC) | st::RxEmpty);
  ReadStatusRegisters(base);
}

void PurgeOutput(UartPort& p, uint16_t base) {
  p.TxHead = p.TxTail = 0;
  p.TxCount = 0;
  p.Status = static_cast<uint8_t>((p.Status & 0xD3) | st::TxEmpty);
  ReadStatusRegisters(base);
}

void EndOfInterrupt() {
  Outb(0x20, 0x20);
  if (gDoor.Uart.Slave) Outb(0xA0, 0x20);
}

// Writes IER with bit 1 cleared and back, so the UART raises a new edge
// for whatever is still pending.
void PulseIer(uint16_t base) {
  const uint8_t ier = Inb(static_cast<uint16_t>(base + kIer));
  Outb(static_cast<uint16_t>(base + kIer), static_cast<uint8_t>(ier & ~0x02));
  Outb(static_cast<uint16_t>(base + kIer), ier);
}

void ClosePort(uint8_t port) {
  UartPort* p = PortOf(port);
  if (!p) return;
  const uint16_t base = Base(port);
  const uint8_t irq = Irq(port);
  DisableInterrupts();
  Outb(static_cast<uint16_t>(base + kIer), gDoor.Uart.SavedIer);
  p->Open = false;
  bool shared = false;
  for (uint8_t other = 1; other <= 4; ++other)
    if (other != port && gDoor.Uart.Ports[other - 1u].Open && Irq(other) == irq) shared = true;
  if (!shared && irq < 16) {
    if (irq >= 8)
      Outb(0xA1, static_cast<uint8_t>(Inb(0xA1) | (1u << (irq - 8))));
    else
      Outb(0x21, static_cast<uint8_t>(Inb(0x21) | (1u << irq)));
    platform::SetVector(Vector(irq), gDoor.Uart.SavedVectors[irq]);
  }
  ReadStatusRegisters(base);
  p->Rx.clear();
  p->Rx.shrink_to_fit();
  p->Tx.clear();
  p->Tx.shrink_to_fit();
  EnableInterrupts();
}

bool OpenPort(uint8_t port) {
  if (port < 1 || port > 4 || gDoor.Uart.Ports[port - 1u].Open) return false;
  const uint8_t irq = Irq(port);
  if (irq > 15) return false;
  const uint16_t base = Base(port);
  UartPort& p = gDoor.Uart.Ports[port - 1u];

  DisableInterrupts();
  gDoor.Uart.SavedIer = Inb(static_cast<uint16_t>(base + kIer));
  gDoor.Uart.SavedMcr = Inb(static_cast<uint16_t>(base + kMcr));
  Outb(static_cast<uint16_t>(base + kIer), 0x0D);
  Inb(static_cast<uint16_t>(base + kMsr));
  Inb(static_cast<uint16_t>(base + kLsr));
  Inb(static_cast<uint16_t>(base + kData));
  Inb(static_cast<uint16_t>(base + kIir));

  if (gDoor.Uart.Handler == platform::FarPtr{})
    gDoor.Uart.Handler = platform::InstallRoutine([](platform::Regs&) { UartInterrupt(); });
  const uint8_t vec = Vector(irq);
  // Install the handler unless it is in the vector already (a second port
  // on the same line); the vector it replaces is kept for the close.
  if (platform::GetVector(vec) != gDoor.Uart.Handler) {
    gDoor.Uart.SavedVectors[irq] = platform::GetVector(vec);
    platform::SetVector(vec, gDoor.Uart.Handler);
  }
  if (irq >= 8) {
    gDoor.Uart.Slave = true;
    Outb(0x21, static_cast<uint8_t>(Inb(0x21) & ~0x04));
    Outb(0xA1, static_cast<uint8_t>(Inb(0xA1) & ~(1u << (irq - 8))));
  } else {
    gDoor.Uart.Slave = false;
    Outb(0x21, static_cast<uint8_t>(Inb(0x21) & ~(1u << irq)));
  }
  Outb(static_cast<uint16_t>(base + kMcr), 0x0B);

  p.Rx.assign(gDoor.Serial.RxSize, 0);
  p.Tx.assign(gDoor.Serial.TxSize, 0);
  p.RxHead = p.RxTail = p.TxHead = p.TxTail = 0;
  p.TxCount = 0;
  p.Status = st::RxEmpty | st::TxEmpty;
  p.Xon = 0x11;
  p.Xoff = 0x13;
  p.Open = true;
  EnableInterrupts();
  return true;
}

void SetLine(uint8_t port, int32_t baud, uint8_t dataBits, char parity, uint8_t stopBits) {
  UartPort* p = PortOf(port);
  if (!p) return;
  const uint16_t base = Base(port);
  DisableInterrupts();
  if (baud < 300) baud = 300;
  if (baud > 115200) baud = 115200;
  // Adding half the rate rounds to the nearest divisor: 57600 gives (115200 + 28800) / 57600 = 2.
  // The limits above rule out a division by zero and keep the result between 1 and 384, which is
  // sent as the bytes 0x80 and 0x01.
  const uint16_t divisor = static_cast<uint16_t>((115200 + baud / 2) / baud);
  // 8N1 comes out as 0x03 and 7E1 as 0x1A (2 | 0x18). A data bit count outside 5 to 8 falls back
  // to 8.
  uint8_t lcr = (dataBits >= 5 && dataBits <= 8) ? static_cast<uint8_t>(dataBits - 5) : 3;
  if (stopBits == 2) lcr |= 0x04;
  switch (parity) {
    case 'E': lcr |= 0x18; break;
    case 'O': lcr |= 0x08; break;
    case 'M': lcr |= 0x28; break;
    case 'S': lcr |= 0x38; break;
    default: break;
  }
  // While bit 7 of the line control register is set, the first two registers are the divisor
  // latch, not data and IER. Writing lcr, whose bit 7 is clear, brings them back, so it must
  // follow the two divisor writes directly.
  Outb(static_cast<uint16_t>(base + kLcr), static_cast<uint8_t>(Inb(static_cast<uint16_t>(base + kLcr)) | 0x80));
  Outb(static_cast<uint16_t>(base + kData), static_cast<uint8_t>(divisor & 0xFF));
  Outb(static_cast<uint16_t>(base + kIer), static_cast<uint8_t>(divisor >> 8));
  Outb(static_cast<uint16_t>(base + kLcr), lcr);
  ReadStatusRegisters(base);
  Outb(static_cast<uint16_t>(base + kMcr), 0x0B);
  PurgeInput(*p, base);
  PurgeOutput(*p, base);
  EndOfInterrupt();
  EnableInterrupts();
}

bool PortCarrier(uint8_t port) {
  if (!PortOf(port)) return false;
  return Inb(static_cast<uint16_t>(Base(port) + kMsr)) & 0x80;
}

// Queues s (ComSendChar of each byte in turn, with its waits and checks
// made once for as much as the ring takes at a time): clear to send and an
// empty holding register, room in the ring; then the bytes go in, and the
// transmit interrupt goes on unless sending is held. A lost line ends the
// waits; what does not fit then is lost.
void SendRun(uint8_t port, std::string_view s) {
  UartPort* p = PortOf(port);
  if (!p) return;
  const uint16_t base = Base(port);
  while (!s.empty()) {
    for (long n = 0; !(Inb(static_cast<uint16_t>(base + kMsr)) & 0x10) ||
                     !(Inb(static_cast<uint16_t>(base + kLsr)) & 0x20);
         ++n) {
      if (!PortCarrier(port) || n > kMaxWait) return;
      platform::RunDevices();
    }
    // Room in the ring (the handler empties it); a lost line ends the wait.
    for (long n = 0; p->Status & (st::TxFull | st::TxLost); ++n) {
      if (!PortCarrier(port) || n > kMaxWait) break;
      platform::RunDevices();
    }
    DisableInterrupts();
    if (p->Status & st::TxFull) {
      p->Status |= st::TxLost;
      s = {};  // the rest is lost as well
    } else {
      // The ring advances by one slot per byte, wrapping at its end.
      const size_t size = p->Tx.size();
      const size_t take = std::min(s.size(), size - p->TxCount);
      const size_t start = p->TxHead + 1u < size ? p->TxHead + 1u : 0;
      const size_t first = std::min(take, size - start);
      std::memcpy(p->Tx.data() + start, s.data(), first);
      std::memcpy(p->Tx.data(), s.data() + first, take - first);
      p->TxHead = static_cast<uint16_t>((start + take - 1) % size);
      p->TxCount = static_cast<uint16_t>(p->TxCount + take);
      if (p->TxHead == p->TxTail) p->Status |= st::TxFull;
      s.remove_prefix(take);
    }
    if (!(p->Status & (st::HeldCts | st::HeldXoff))) {
      p->Status &= static_cast<uint8_t>(~st::TxEmpty);
      Outb(static_cast<uint16_t>(base + kIer), static_cast<uint8_t>(Inb(static_cast<uint16_t>(base + kIer)) | 0x02));
    }
    EnableInterrupts();
  }
}

bool CharReady(uint8_t port) {
  UartPort* p = PortOf(port);
  if (!p) return false;
  // Nothing waiting: time passes, the line may bring the next byte.
  if (p->Status & st::RxEmpty) platform::RunDevices();
  // The status bit, not head = tail: a full ring has head = tail too.
  return !(p->Status & st::RxEmpty);
}

// Returns 0 for an empty ring or a closed port too, so only a CharReady call beforehand tells that
// from a received zero byte.
uint8_t ReadChar(uint8_t port) {
  UartPort* p = PortOf(port);
  if (!p) return 0;
  uint8_t c = 0;
  DisableInterrupts();
  if (!(p->Status & st::RxEmpty)) {
    Advance(p->RxTail, p->Rx.size());
    c = p->Rx[p->RxTail];
    p->Status &= static_cast<uint8_t>(~(st::RxFull | st::RxLost));
    if (p->RxTail == p->RxHead) p->Status |= st::RxEmpty;
  }
  EnableInterrupts();
  return c;
}

void Drain(uint8_t port) {
  UartPort* p = PortOf(port);
  if (!p) return;
  const uint16_t base = Base(port);
  // TxCount falls to 0 when the last byte goes to the UART, and the handler then switches IER bit
  // 1 off; the loop waits for both.
  for (long n = 0; p->TxCount > 0 || (Inb(static_cast<uint16_t>(base + kIer)) & 0x02); ++n) {
    if (!PortCarrier(port) || n > kMaxWait) break;
    platform::RunDevices();
  }
  platform::RunDevices();
}

struct InternalUart : SerialDriver {
  std::string Identification() const override { return ""; }
  bool Open(uint8_t port) const override {
    for (uint8_t other = 1; other <= 4; ++other) ClosePort(other);
    return OpenPort(port);
  }
  void SetBaud(int32_t baud) const override { SetLine(gDoor.Serial.Port, baud, 8, 'N', 1); }
  void SendChar(uint8_t c) const override {
    SendRun(gDoor.Serial.Port, std::string_view(reinterpret_cast<char*>(&c), 1));
  }
  void SendString(std::string_view s) const override { SendRun(gDoor.Serial.Port, s); }
  bool CharReady() const override { return door::CharReady(gDoor.Serial.Port); }
  uint8_t ReadChar() const override { return door::ReadChar(gDoor.Serial.Port); }
  bool Carrier() const override { return PortCarrier(gDoor.Serial.Port); }
  void Drain() const override { door::Drain(gDoor.Serial.Port); }
  void Close(uint8_t port) const override { ClosePort(port); }
};

constexpr InternalUart kInternal;
}  // namespace

void UartInterrupt() {
  for (;;) {
    bool handled = false;
    for (uint8_t port = 1; port <= 4 && !handled; ++port) {
      UartPort& p = gDoor.Uart.Ports[port - 1u];
      if (!p.Open) continue;
      const uint16_t base = Base(port);
      const uint8_t iir = Inb(static_cast<uint16_t>(base + kIir));
      if (iir & 0x01) continue;
      handled = true;
      switch (iir & 0x07) {
        case 6:
          Inb(static_cast<uint16_t>(base + kLsr));
          PulseIer(base);
          break;
        case 4: {
          const uint8_t c = Inb(static_cast<uint16_t>(base + kData));
          if (p.Status & st::RxFull) {
            p.Status |= st::RxLost;
          } else {
            p.Status &= static_cast<uint8_t>(~st::RxEmpty);
            Advance(p.RxHead, p.Rx.size());
            p.Rx[p.RxHead] = c;
            if (p.RxHead == p.RxTail) p.Status |= st::RxFull;
          }
          PulseIer(base);
          break;
        }
        case 2:
          if (p.TxCount > 0) {
            // The transmitter takes the queued run up to the ring's end
            // in one string write; the rest comes with the next interrupt.
            const size_t size = p.Tx.size();
            const size_t start = p.TxTail + 1u < size ? p.TxTail + 1u : 0;
            const size_t run = std::min<size_t>(p.TxCount, size - start);
            platform::Outsb(static_cast<uint16_t>(base + kData), p.Tx.data() + start, run);
            p.TxTail = static_cast<uint16_t>(start + run - 1);
            p.TxCount = static_cast<uint16_t>(p.TxCount - run);
            if (p.TxTail == p.TxHead) p.Status |= st::TxEmpty;
          }
          p.Status &= static_cast<uint8_t>(~(st::TxFull | st::TxLost));
          [[fallthrough]];
        case 0: {
          Inb(static_cast<uint16_t>(base + kMsr));
          uint8_t ier = static_cast<uint8_t>(Inb(static_cast<uint16_t>(base + kIer)) | 0x02);
          if (p.Status & (st::TxEmpty | st::HeldCts | st::HeldXoff)) ier &= static_cast<uint8_t>(~0x02);
          Outb(static_cast<uint16_t>(base + kIer), ier);
          break;
        }
        default:
          break;
      }
    }
    if (!handled) {
      EndOfInterrupt();
      return;
    }
  }
}

const SerialDriver* InternalDriver() { return &kInternal; }

}  // namespace door

#include "platform/uart.h"

namespace platform {

UartModel::UartModel(uint16_t base, int irq, Line* wire) : Base(base), Irq(irq), Wire(wire) {
  MapPorts(base, 8, this);
  SetIrqLine(Irq, false);
  AddBackgroundWork(this, [this] { Poll(); });
}

UartModel::~UartModel() {
  UnmapDevice(this);
  RemoveBackgroundWork(this);
  SetIrqLine(Irq, false);
}

uint8_t UartModel::Iir() const {
  const uint8_t fifo = (Fcr & 1) ? 0xC0 : 0x00;
  if ((Ier & 0x04) && (Lsr & 0x1E)) return fifo | 0x06;
  if ((Ier & 0x01) && (Lsr & 0x01)) return fifo | 0x04;
  if ((Ier & 0x02) && ThrePending) return fifo | 0x02;
  if ((Ier & 0x08) && (Msr & 0x0F)) return fifo | 0x00;
  return fifo | 0x01;
}

void UartModel::UpdateIrq() {
  // Some source is enabled and active (Iir() without the priorities): the
  // active sources as the interrupt-enable bits that switch them on.
  const unsigned active = (Lsr & 0x01u) | (ThrePending ? 0x02u : 0u) | ((Lsr & 0x1Eu) ? 0x04u : 0u) |
                          ((Msr & 0x0Fu) ? 0x08u : 0u);
  const bool level = (Mcr & 0x08) && (Ier & active);
  if (level == IrqLevel_) return;
  IrqLevel_ = level;
  SetIrqLine(Irq, level);
}

void UartModel::RefreshModemStatus() {
  const bool dcd = Wire && Wire->Carrier();
  const bool had = Msr & 0x80;
  if (dcd != had) Msr = static_cast<uint8_t>((Msr ^ 0x80) | 0x08);  // delta DCD
}

uint8_t UartModel::In(uint16_t port) {
  const uint16_t reg = static_cast<uint16_t>(port - Base);
  uint8_t v = 0xFF;
  bool changed = false;  // something the interrupt output depends on
  switch (reg) {
    case 0:
      if (Lcr & 0x80) {
        v = static_cast<uint8_t>(Divisor & 0xFF);
      } else {
        v = Rbr;
        changed = Lsr & 0x01;
        Lsr &= static_cast<uint8_t>(~0x01);
      }
      break;
    case 1:
      v = (Lcr & 0x80) ? static_cast<uint8_t>(Divisor >> 8) : Ier;
      break;
    case 2:
      v = Iir();
      if ((v & 0x0F) == 0x02) {
        ThrePending = false;  // reading the THRE source clears it
        changed = true;
      }
      break;
    case 3:
      v = Lcr;
      break;
    case 4:
      v = Mcr;
      break;
    case 5:
      v = Lsr;
      changed = Lsr & 0x1E;
      Lsr &= static_cast<uint8_t>(~0x1E);  // errors clear on read
      break;
    case 6: {
      // A delta the line brings now is cleared by this same read.
      changed = Msr & 0x0F;
      RefreshModemStatus();
      v = Msr;
      Msr &= 0xF0;  // deltas clear on read
      break;
    }
    case 7:
      v = Scr;
      break;
  }
  if (changed) UpdateIrq();
  return v;
}

void UartModel::Out(uint16_t port, uint8_t value) {
  const uint16_t reg = static_cast<uint16_t>(port - Base);
  switch (reg) {
    case 0:
      if (Lcr & 0x80) {
        Divisor = static_cast<uint16_t>((Divisor & 0xFF00) | value);
      } else {
        ThrePending = false;
        if (Wire) Wire->WriteByte(value);
        ThrePending = true;  // sent at once: the holding register is empty again
      }
      break;
    case 1:
      if (Lcr & 0x80) {
        Divisor = static_cast<uint16_t>((Divisor & 0x00FF) | (value << 8));
      } else {
        // Enabling the transmit interrupt with an empty transmitter
        // raises it at once.
        if ((value & 0x02) && (Lsr & 0x20)) ThrePending = true;
        Ier = value & 0x0F;
      }
      break;
    case 2:
      Fcr = value;
      break;
    case 3: {
      const bool closingLatch = (Lcr & 0x80) && !(value & 0x80);
      Lcr = value;
      if (closingLatch && Wire && Divisor != 0) {
        static constexpr char kParity[8] = {'N', 'O', 'N', 'E', 'N', 'M', 'N', 'S'};
        Wire->SetFormat(Baud(), static_cast<uint8_t>((value & 3) + 5), kParity[(value >> 3) & 7],
                        (value & 4) ? 2 : 1);
      }
      break;
    }
    case 4:
      Mcr = value & 0x1F;
      break;
    case 7:
      Scr = value;
      break;
  }
  // The FIFO control, line control and scratch registers do not touch it.
  if (reg == 0 || reg == 1 || reg == 4) UpdateIrq();
}

void UartModel::OutString(uint16_t port, const uint8_t* data, size_t n) {
  if (port != Base || (Lcr & 0x80) || n == 0) {
    IoDevice::OutString(port, data, n);
    return;
  }
  // Each byte leaves at once and empties the transmitter again: the run
  // ends as its last byte alone would.
  ThrePending = false;
  if (Wire) Wire->Write(std::string_view(reinterpret_cast<const char*>(data), n));
  ThrePending = true;
  UpdateIrq();
}

void UartModel::Receive(uint8_t b) {
  if (Lsr & 0x01) Lsr |= 0x02;  // overrun: the unread byte is lost
  Rbr = b;
  Lsr |= 0x01;
  UpdateIrq();
}

void UartModel::Poll() {
  if (!Wire) return;
  Wire->Flush();  // what was sent is on its way
  if (Lsr & 0x01) return;
  if (Wire->ByteReady()) Receive(Wire->ReadByte());
}

}  // namespace platform

// The PC's hardware as the serial drivers see it: I/O ports, the CPU's
// interrupt flag, the interrupt vector table in low memory, the two 8259
// interrupt controllers and software interrupts (INT n) with registers.
//
// Devices (the UART model, the INT 14h services) plug into this machine;
// the drivers of door/serial talk to it as they would to a real PC. Every
// port access can be recorded, so that tests see what the hardware saw.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// ---- registers of a software interrupt ----
struct Regs {
  uint16_t AX = 0, BX = 0, CX = 0, DX = 0, SI = 0, DI = 0, ES = 0, DS = 0;
  uint8_t AH() const { return static_cast<uint8_t>(AX >> 8); }
  uint8_t AL() const { return static_cast<uint8_t>(AX & 0xFF); }
  void SetAH(uint8_t v) { AX = static_cast<uint16_t>((AX & 0x00FF) | (v << 8)); }
  void SetAL(uint8_t v) { AX = static_cast<uint16_t>((AX & 0xFF00) | v); }
  uint8_t BL() const { return static_cast<uint8_t>(BX & 0xFF); }
  void SetBL(uint8_t v) { BX = static_cast<uint16_t>((BX & 0xFF00) | v); }
  void SetBH(uint8_t v) { BX = static_cast<uint16_t>((BX & 0x00FF) | (v << 8)); }
};

// ---- real-mode memory (1 MB) and far pointers ----
struct FarPtr {
  uint16_t Seg = 0, Off = 0;
  bool operator==(const FarPtr&) const = default;
};
uint8_t PeekB(FarPtr p);
void PokeB(FarPtr p, uint8_t v);
uint16_t PeekW(FarPtr p);
void PokeW(FarPtr p, uint16_t v);
// n bytes from p on (the offset wraps within the segment, as PeekB's does).
void PeekBlock(FarPtr p, uint8_t* out, size_t n);
void PokeBlock(FarPtr p, const uint8_t* data, size_t n);
// A block of conventional memory for the program's own buffers (a far
// pointer the drivers can hand to an INT call); nullopt-free: the arena is
// large enough for the few buffers the door needs.
FarPtr AllocLow(uint16_t bytes);

// ---- code and the interrupt vector table ----
// A routine in memory: hardware interrupt handlers and INT services get
// the registers (hardware handlers ignore them).
using Routine = std::function<void(Regs&)>;
// Places a routine in memory and returns its address.
FarPtr InstallRoutine(Routine r);
FarPtr GetVector(uint8_t n);
void SetVector(uint8_t n, FarPtr p);
// The address the BIOS leaves in vectors nobody claimed (a bare IRET).
FarPtr BiosDefaultVector();
// INT n: calls the routine the vector points to; a vector without a
// routine returns the registers unchanged.
void Int(uint8_t n, Regs& r);

// Saves every vector and puts back the saved copy on the second call (the
// run-time library's swap before and after running a child program).
void SwapVectors();

// ---- I/O ports ----
struct IoDevice {
  virtual ~IoDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  // A string write (REP OUTSB): the bytes to the one port in turn. A
  // device whose register takes a run in one go says so here.
  virtual void OutString(uint16_t port, const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) Out(port, data[i]);
  }
};

namespace detail {
// What every port access and every change of the interrupt flag looks at,
// kept where those calls can be inlined: the serial drivers make about ten
// port accesses for each character they send.
struct Bus {
  bool If = true;             // the CPU's interrupt flag
  bool Dispatching = false;   // the CPU is inside TakeInterrupts
  bool Tracing = false;
  // The two 8259s: [0] master, [1] slave; Lines has bit n for IRQ n.
  std::array<uint8_t, 2> Imr{0xF8, 0xFF}, Irr{0, 0}, Isr{0, 0};
  uint16_t Lines = 0;
  // The device mapped last, when nothing else answers at its ports.
  IoDevice* Fast = nullptr;
  uint16_t FastFirst = 0, FastCount = 0;
  bool Requests() const { return (Irr[0] | Irr[1]) != 0; }
};
extern Bus gBus;
uint8_t InbSlow(uint16_t port);
void OutbSlow(uint16_t port, uint8_t value);
void OutsbSlow(uint16_t port, const uint8_t* data, size_t n);
void TakeInterrupts();  // hands pending requests to the CPU
}  // namespace detail

// ---- CPU interrupt flag ----
inline void DisableInterrupts() { detail::gBus.If = false; }
inline void EnableInterrupts() {
  detail::Bus& b = detail::gBus;
  b.If = true;
  if (b.Requests() && !b.Dispatching) detail::TakeInterrupts();
}

// Ports first..first+count-1 go to dev (a later mapping wins).
void MapPorts(uint16_t first, uint16_t count, IoDevice* dev);
void UnmapDevice(IoDevice* dev);
// An unmapped port reads FFh, as an empty bus does.
inline uint8_t Inb(uint16_t port) {
  const detail::Bus& b = detail::gBus;
  if (static_cast<uint16_t>(port - b.FastFirst) < b.FastCount && !b.Tracing) return b.Fast->In(port);
  return detail::InbSlow(port);
}
inline void Outb(uint16_t port, uint8_t value) {
  const detail::Bus& b = detail::gBus;
  if (static_cast<uint16_t>(port - b.FastFirst) < b.FastCount && !b.Tracing)
    b.Fast->Out(port, value);
  else
    detail::OutbSlow(port, value);
}

// REP OUTSB: n bytes from data to one port, in order; the record shows a
// write of each.
inline void Outsb(uint16_t port, const uint8_t* data, size_t n) {
  const detail::Bus& b = detail::gBus;
  if (static_cast<uint16_t>(port - b.FastFirst) < b.FastCount && !b.Tracing)
    b.Fast->OutString(port, data, n);
  else
    detail::OutsbSlow(port, data, n);
}

struct IoEvent {
  bool Write;
  uint16_t Port;
  uint8_t Value;
  bool operator==(const IoEvent&) const = default;
};
// Records port accesses from now on (clears the record), or stops.
void TraceIo(bool on);
const std::vector<IoEvent>& IoTrace();
// Only the writes of the record.
std::vector<IoEvent> IoWrites();

// ---- the two 8259 interrupt controllers ----
// Master at 20h/21h (IRQ 0..7, vectors 08h..0Fh), slave at A0h/A1h
// (IRQ 8..15, vectors 70h..77h) cascaded on IRQ 2. Edge-triggered: a
// rising request line sets the request; an unmasked request with nothing
// of equal or higher priority in service interrupts the CPU when its
// interrupt flag is set. A non-specific EOI (20h) ends the highest
// in-service level.
inline void SetIrqLine(int irq, bool level) {
  if (irq < 0 || irq > 15) return;
  detail::Bus& b = detail::gBus;
  const uint16_t bit = static_cast<uint16_t>(1u << irq);
  const bool rising = level && !(b.Lines & bit);
  b.Lines = static_cast<uint16_t>(level ? (b.Lines | bit) : (b.Lines & ~bit));
  if (!rising) return;
  b.Irr[irq >> 3] |= static_cast<uint8_t>(1u << (irq & 7));
  if (b.If && !b.Dispatching) detail::TakeInterrupts();
}
uint8_t PicMask(int controller);          // 0 master, 1 slave
uint8_t PicInService(int controller);

// Devices that work in the background get a turn (the line delivers a
// received byte to the UART, carrier changes are noticed). Drivers call it
// where a real PC would simply let time pass.
void RunDevices();
// A device with background work.
using BackgroundWork = std::function<void()>;
void AddBackgroundWork(void* owner, BackgroundWork work);
void RemoveBackgroundWork(void* owner);

// Power-on state: no devices, BIOS vectors, masks FFh except IRQ 0..2,
// interrupts enabled, memory cleared; a trace that runs starts afresh.
void ResetMachine();

}  // namespace platform

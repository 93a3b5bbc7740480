#include "platform/machine.h"

#include <array>
#include <cstring>
#include <deque>
#include <memory>

namespace platform {
namespace {

constexpr uint32_t kMemSize = 1u << 20;
constexpr uint16_t kRoutineSeg = 0xF800;  // our "ROM" of installed routines
constexpr FarPtr kBiosIret{0xF000, 0xFF53};

struct Machine {
  std::unique_ptr<std::array<uint8_t, kMemSize>> Mem = std::make_unique<std::array<uint8_t, kMemSize>>();
  std::deque<Routine> Routines;  // stable: a routine may install another
  uint32_t LowNext = 0x10000;
  std::unique_ptr<std::array<IoDevice*, 65536>> Ports = std::make_unique<std::array<IoDevice*, 65536>>();
  bool If = true;
  bool Tracing = false;
  std::vector<IoEvent> Trace;
  std::array<uint8_t, 2> Imr{0xF8, 0xFF}, Irr{0, 0}, Isr{0, 0};
  std::array<bool, 16> Lines{};
  bool Dispatching = false;
  std::vector<std::pair<void*, BackgroundWork>> Work;
  std::unique_ptr<std::array<uint8_t, 1024>> SavedIvt;
};

void PowerOn(Machine& m) {
  m.Mem->fill(0);
  m.Routines.clear();
  m.LowNext = 0x10000;
  m.Ports->fill(nullptr);
  m.If = true;
  m.Trace.clear();  // a running trace goes on: it watches the bus, not the PC
  m.Imr = {0xF8, 0xFF};
  m.Irr = {0, 0};
  m.Isr = {0, 0};
  m.Lines = {};
  m.Dispatching = false;
  m.Work.clear();
  m.SavedIvt.reset();
  for (size_t n = 0; n < 256; ++n) {
    uint8_t* v = m.Mem->data() + n * 4;
    v[0] = static_cast<uint8_t>(kBiosIret.Off & 0xFF);
    v[1] = static_cast<uint8_t>(kBiosIret.Off >> 8);
    v[2] = static_cast<uint8_t>(kBiosIret.Seg & 0xFF);
    v[3] = static_cast<uint8_t>(kBiosIret.Seg >> 8);
  }
}

Machine* NewMachine() {
  auto* x = new Machine;
  PowerOn(*x);
  return x;
}
// Never destroyed: devices owned by other units' statics may still talk
// to the machine while the program ends.
Machine* gMachine = nullptr;

inline Machine& M() {
  if (!gMachine) [[unlikely]]
    gMachine = NewMachine();
  return *gMachine;
}

uint32_t Linear(FarPtr p) { return ((uint32_t(p.Seg) << 4) + p.Off) & (kMemSize - 1); }

// The next interrupt the controllers hand to the CPU, or -1.
int NextIrq(const Machine& m) {
  for (int level = 0; level < 8; ++level) {
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    if (m.Isr[0] & bit) return -1;
    if (level == 2) {
      if (m.Imr[0] & bit) continue;
      for (int s = 0; s < 8; ++s) {
        const uint8_t sb = static_cast<uint8_t>(1u << s);
        if (m.Isr[1] & sb) return -1;
        if ((m.Irr[1] & sb) && !(m.Imr[1] & sb)) return 8 + s;
      }
      continue;
    }
    if ((m.Irr[0] & bit) && !(m.Imr[0] & bit)) return level;
  }
  return -1;
}

void CallAt(FarPtr p, Regs& r) {
  Machine& m = M();
  if (p.Seg != kRoutineSeg || p.Off % 4 != 0) return;  // BIOS IRET or nothing
  const size_t i = p.Off / 4;
  if (i < m.Routines.size() && m.Routines[i]) m.Routines[i](r);
}

void CheckInterrupts() {
  Machine& m = M();
  if (m.Dispatching || !(m.Irr[0] | m.Irr[1])) return;  // nothing requested
  m.Dispatching = true;
  for (int guard = 0; guard < 1'000'000 && m.If; ++guard) {
    const int irq = NextIrq(m);
    if (irq < 0) break;
    if (!m.Lines[static_cast<size_t>(irq)]) {
      // The request line fell again before the CPU took the interrupt: the
      // 8259 answers with a spurious IRQ 7 (a bare IRET), nothing else.
      if (irq < 8)
        m.Irr[0] &= static_cast<uint8_t>(~(1u << irq));
      else
        m.Irr[1] &= static_cast<uint8_t>(~(1u << (irq - 8)));
      continue;
    }
    if (irq < 8) {
      m.Irr[0] &= static_cast<uint8_t>(~(1u << irq));
      m.Isr[0] |= static_cast<uint8_t>(1u << irq);
    } else {
      m.Irr[1] &= static_cast<uint8_t>(~(1u << (irq - 8)));
      m.Isr[1] |= static_cast<uint8_t>(1u << (irq - 8));
      m.Isr[0] |= 0x04;
    }
    const uint8_t vec = static_cast<uint8_t>(irq < 8 ? 0x08 + irq : 0x70 + irq - 8);
    Regs r;
    m.If = false;  // the CPU clears IF when it takes an interrupt
    CallAt(GetVector(vec), r);
    m.If = true;  // IRET
  }
  m.Dispatching = false;
}

// Non-specific EOI: the highest-priority level in service ends.
void EndOfInterrupt(int controller) {
  Machine& m = M();
  uint8_t& isr = m.Isr[static_cast<size_t>(controller)];
  for (int level = 0; level < 8; ++level) {
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    if (isr & bit) {
      isr &= static_cast<uint8_t>(~bit);
      break;
    }
  }
}

void Record(bool write, uint16_t port, uint8_t value) {
  Machine& m = M();
  if (m.Tracing) m.Trace.push_back(IoEvent{write, port, value});
}

}  // namespace

uint8_t PeekB(FarPtr p) { return (*M().Mem)[Linear(p)]; }
void PokeB(FarPtr p, uint8_t v) { (*M().Mem)[Linear(p)] = v; }
uint16_t PeekW(FarPtr p) {
  return static_cast<uint16_t>(PeekB(p) | (PeekB(FarPtr{p.Seg, static_cast<uint16_t>(p.Off + 1)}) << 8));
}
void PokeW(FarPtr p, uint16_t v) {
  PokeB(p, static_cast<uint8_t>(v & 0xFF));
  PokeB(FarPtr{p.Seg, static_cast<uint16_t>(p.Off + 1)}, static_cast<uint8_t>(v >> 8));
}

FarPtr AllocLow(uint16_t bytes) {
  Machine& m = M();
  const uint32_t at = m.LowNext;
  m.LowNext += (uint32_t(bytes) + 15u) & ~15u;
  if (m.LowNext >= 0xA0000) m.LowNext = 0x10000;  // conventional memory ends at 640 KB
  return FarPtr{static_cast<uint16_t>(at >> 4), 0};
}

FarPtr InstallRoutine(Routine r) {
  Machine& m = M();
  m.Routines.push_back(std::move(r));
  return FarPtr{kRoutineSeg, static_cast<uint16_t>((m.Routines.size() - 1) * 4)};
}

FarPtr GetVector(uint8_t n) {
  const FarPtr at{0, static_cast<uint16_t>(n * 4)};
  return FarPtr{PeekW(FarPtr{0, static_cast<uint16_t>(at.Off + 2)}), PeekW(at)};
}

void SetVector(uint8_t n, FarPtr p) {
  const FarPtr at{0, static_cast<uint16_t>(n * 4)};
  PokeW(at, p.Off);
  PokeW(FarPtr{0, static_cast<uint16_t>(at.Off + 2)}, p.Seg);
}

FarPtr BiosDefaultVector() { return kBiosIret; }

void Int(uint8_t n, Regs& r) {
  Machine& m = M();
  const bool wasIf = m.If;
  m.If = false;  // INT clears IF; the services here never set it again
  CallAt(GetVector(n), r);
  m.If = wasIf;
  if (m.If) CheckInterrupts();
}

void SwapVectors() {
  Machine& m = M();
  if (!m.SavedIvt) {
    m.SavedIvt = std::make_unique<std::array<uint8_t, 1024>>();
    std::memcpy(m.SavedIvt->data(), m.Mem->data(), 1024);
  } else {
    std::memcpy(m.Mem->data(), m.SavedIvt->data(), 1024);
    m.SavedIvt.reset();
  }
}

void DisableInterrupts() { M().If = false; }
void EnableInterrupts() {
  M().If = true;
  CheckInterrupts();
}
bool InterruptsEnabled() { return M().If; }

void MapPorts(uint16_t first, uint16_t count, IoDevice* dev) {
  for (uint32_t p = first; p < uint32_t(first) + count && p < 65536; ++p) (*M().Ports)[p] = dev;
}

void UnmapDevice(IoDevice* dev) {
  for (IoDevice*& d : *M().Ports)
    if (d == dev) d = nullptr;
}

uint8_t Inb(uint16_t port) {
  Machine& m = M();
  uint8_t v = 0xFF;
  if (port == 0x21 || port == 0xA1) {
    v = m.Imr[port == 0x21 ? 0 : 1];
  } else if (port == 0x20 || port == 0xA0) {
    v = m.Irr[port == 0x20 ? 0 : 1];
  } else if (IoDevice* d = (*m.Ports)[port]) {
    v = d->In(port);
  }
  Record(false, port, v);
  return v;
}

void Outb(uint16_t port, uint8_t value) {
  Machine& m = M();
  Record(true, port, value);
  if (port == 0x21 || port == 0xA1) {
    m.Imr[port == 0x21 ? 0 : 1] = value;
    CheckInterrupts();
  } else if (port == 0x20 || port == 0xA0) {
    if (value == 0x20) EndOfInterrupt(port == 0x20 ? 0 : 1);
    CheckInterrupts();
  } else if (IoDevice* d = (*m.Ports)[port]) {
    d->Out(port, value);
  }
}

void TraceIo(bool on) {
  Machine& m = M();
  m.Tracing = on;
  m.Trace.clear();
}
const std::vector<IoEvent>& IoTrace() { return M().Trace; }
std::vector<IoEvent> IoWrites() {
  std::vector<IoEvent> w;
  for (const IoEvent& e : M().Trace)
    if (e.Write) w.push_back(e);
  return w;
}

void SetIrqLine(int irq, bool level) {
  if (irq < 0 || irq > 15) return;
  Machine& m = M();
  const bool rising = level && !m.Lines[static_cast<size_t>(irq)];
  m.Lines[static_cast<size_t>(irq)] = level;
  if (!rising) return;
  if (irq < 8)
    m.Irr[0] |= static_cast<uint8_t>(1u << irq);
  else
    m.Irr[1] |= static_cast<uint8_t>(1u << (irq - 8));
  CheckInterrupts();
}

uint8_t PicMask(int controller) { return M().Imr[controller ? 1 : 0]; }
uint8_t PicInService(int controller) { return M().Isr[controller ? 1 : 0]; }

void RunDevices() {
  // Copy: a device may go away while working (the line dropped).
  auto work = M().Work;
  for (auto& [owner, fn] : work) fn();
}

void AddBackgroundWork(void* owner, BackgroundWork work) {
  RemoveBackgroundWork(owner);
  M().Work.emplace_back(owner, std::move(work));
}

void RemoveBackgroundWork(void* owner) {
  auto& w = M().Work;
  std::erase_if(w, [owner](const auto& e) { return e.first == owner; });
}

void ResetMachine() { PowerOn(M()); }

}  // namespace platform

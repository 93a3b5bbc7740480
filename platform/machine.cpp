#include "platform/machine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr uint32_t kMemSize = 1u << 20;
constexpr uint32_t kPageSize = 4096;  // memory is taken page by page, when first written
using Page = std::array<uint8_t, kPageSize>;

struct PortRange {
  uint32_t First, End;  // ports First..End-1
  IoDevice* Dev;
};
constexpr uint16_t kRoutineSeg = 0xF800;  // our "ROM" of installed routines
constexpr FarPtr kBiosIret{0xF000, 0xFF53};

struct Machine {
  std::array<std::unique_ptr<Page>, kMemSize / kPageSize> Pages;  // null: never written, reads 0
  // Each routine in a place of its own: a running routine may install
  // another.
  std::vector<std::unique_ptr<Routine>> Routines;
  uint32_t LowNext = 0x10000;
  std::vector<PortRange> Ports;  // a few devices; a later mapping wins
  std::vector<IoEvent> Trace;
  std::vector<std::pair<void*, BackgroundWork>> Work;
  std::unique_ptr<std::array<uint8_t, 1024>> SavedIvt;
};

void PowerOn(Machine& m) {
  for (auto& page : m.Pages) page.reset();
  m.Pages[0] = std::make_unique<Page>();  // the vector table
  m.Routines.clear();
  m.LowNext = 0x10000;
  m.Ports.clear();
  // A running trace goes on: it watches the bus, not the PC.
  const bool tracing = detail::gBus.Tracing;
  detail::gBus = detail::Bus{};
  detail::gBus.Tracing = tracing;
  m.Trace.clear();
  m.Work.clear();
  m.SavedIvt.reset();
  for (size_t n = 0; n < 256; ++n) {
    uint8_t* v = m.Pages[0]->data() + n * 4;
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

// Number of the lowest set bit (the 8259's highest priority); 8 if none.
inline int Lowest(unsigned bits) { return bits ? __builtin_ctz(bits) : 8; }

// The next interrupt the controllers hand to the CPU, or -1. Level 0 has
// the highest priority; a level in service holds back itself and every
// level below it. Master level 2 is the slave's: a slave level in service
// there holds back the rest of the master as well.
int NextIrq(const detail::Bus& m) {
  const unsigned master = m.Irr[0] & ~m.Imr[0] & 0xFBu;
  const unsigned slave = m.Irr[1] & ~m.Imr[1] & 0xFFu;
  if (!master && !slave) return -1;  // the common case: nothing requested
  const int isr0 = Lowest(m.Isr[0]), req0 = Lowest(master);
  if (isr0 < 2 || req0 < 2) return isr0 <= req0 ? -1 : req0;
  if (isr0 == 2) return -1;
  if (!(m.Imr[0] & 0x04)) {
    const int isr1 = Lowest(m.Isr[1]), req1 = Lowest(slave);
    if (isr1 < 8 || req1 < 8) return isr1 <= req1 ? -1 : 8 + req1;
  }
  return isr0 <= req0 ? -1 : req0;
}

FarPtr VectorOf(const Machine& m, uint8_t n) {
  const uint8_t* v = m.Pages[0]->data() + n * 4;
  return FarPtr{static_cast<uint16_t>(v[2] | (v[3] << 8)), static_cast<uint16_t>(v[0] | (v[1] << 8))};
}

void CallAt(FarPtr p, Regs& r) {
  Machine& m = M();
  if (p.Seg != kRoutineSeg || p.Off % 4 != 0) return;  // BIOS IRET or nothing
  const size_t i = p.Off / 4;
  if (i < m.Routines.size() && *m.Routines[i]) (*m.Routines[i])(r);
}

void CheckInterrupts() {
  detail::Bus& b = detail::gBus;
  if (b.Dispatching || !b.Requests()) return;
  Machine& m = M();
  b.Dispatching = true;
  for (int guard = 0; guard < 1'000'000 && b.If; ++guard) {
    const int irq = NextIrq(b);
    if (irq < 0) break;
    const uint8_t bit = static_cast<uint8_t>(1u << (irq & 7));
    b.Irr[irq >> 3] &= static_cast<uint8_t>(~bit);
    // The request line fell again before the CPU took the interrupt: the
    // 8259 answers with a spurious IRQ 7 (a bare IRET), nothing else.
    if (!(b.Lines & (1u << irq))) continue;
    b.Isr[irq >> 3] |= bit;
    if (irq >= 8) b.Isr[0] |= 0x04;
    const uint8_t vec = static_cast<uint8_t>(irq < 8 ? 0x08 + irq : 0x70 + irq - 8);
    Regs r;
    b.If = false;  // the CPU clears IF when it takes an interrupt
    CallAt(VectorOf(m, vec), r);
    b.If = true;  // IRET
  }
  b.Dispatching = false;
}

// Non-specific EOI: the highest-priority level in service ends.
void EndOfInterrupt(int controller) {
  uint8_t& isr = detail::gBus.Isr[static_cast<size_t>(controller)];
  isr &= static_cast<uint8_t>(isr - 1);  // clears the lowest set bit
}

inline IoDevice* DeviceAt(const Machine& m, uint16_t port) {
  for (auto r = m.Ports.rbegin(); r != m.Ports.rend(); ++r)
    if (port >= r->First && port < r->End) return r->Dev;
  return nullptr;
}

inline void Record(Machine& m, bool write, uint16_t port, uint8_t value) {
  if (detail::gBus.Tracing) [[unlikely]]
    m.Trace.push_back(IoEvent{write, port, value});
}

bool IsPicPort(uint32_t p) { return p == 0x20 || p == 0x21 || p == 0xA0 || p == 0xA1; }

// The last mapping answers on the inlined path, unless it covers a port
// of the 8259s (which always answer first).
void RefreshFastDevice(const Machine& m) {
  detail::Bus& b = detail::gBus;
  b.Fast = nullptr;
  b.FastFirst = b.FastCount = 0;
  if (m.Ports.empty()) return;
  const PortRange& r = m.Ports.back();
  for (uint32_t p = r.First; p < r.End; ++p)
    if (IsPicPort(p)) return;
  b.Fast = r.Dev;
  b.FastFirst = static_cast<uint16_t>(r.First);
  b.FastCount = static_cast<uint16_t>(r.End - r.First);
}

}  // namespace

uint8_t PeekB(FarPtr p) {
  const uint32_t at = Linear(p);
  const Page* page = M().Pages[at / kPageSize].get();
  return page ? (*page)[at % kPageSize] : 0;
}
void PokeB(FarPtr p, uint8_t v) {
  const uint32_t at = Linear(p);
  auto& page = M().Pages[at / kPageSize];
  if (!page) page = std::make_unique<Page>();
  (*page)[at % kPageSize] = v;
}
uint16_t PeekW(FarPtr p) {
  return static_cast<uint16_t>(PeekB(p) | (PeekB(FarPtr{p.Seg, static_cast<uint16_t>(p.Off + 1)}) << 8));
}
void PokeW(FarPtr p, uint16_t v) {
  PokeB(p, static_cast<uint8_t>(v & 0xFF));
  PokeB(FarPtr{p.Seg, static_cast<uint16_t>(p.Off + 1)}, static_cast<uint8_t>(v >> 8));
}

void PeekBlock(FarPtr p, uint8_t* out, size_t n) {
  for (size_t done = 0; done < n;) {
    const FarPtr at{p.Seg, static_cast<uint16_t>(p.Off + done)};
    const uint32_t linear = Linear(at);
    // Up to the end of the page or of the segment, whichever comes first.
    const size_t room = std::min<size_t>({kPageSize - linear % kPageSize, 0x10000u - at.Off, n - done});
    const Page* page = M().Pages[linear / kPageSize].get();
    if (page)
      std::memcpy(out + done, page->data() + linear % kPageSize, room);
    else
      std::memset(out + done, 0, room);
    done += room;
  }
}

void PokeBlock(FarPtr p, const uint8_t* data, size_t n) {
  for (size_t done = 0; done < n;) {
    const FarPtr at{p.Seg, static_cast<uint16_t>(p.Off + done)};
    const uint32_t linear = Linear(at);
    const size_t room = std::min<size_t>({kPageSize - linear % kPageSize, 0x10000u - at.Off, n - done});
    auto& page = M().Pages[linear / kPageSize];
    if (!page) page = std::make_unique<Page>();
    std::memcpy(page->data() + linear % kPageSize, data + done, room);
    done += room;
  }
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
  m.Routines.push_back(std::make_unique<Routine>(std::move(r)));
  return FarPtr{kRoutineSeg, static_cast<uint16_t>((m.Routines.size() - 1) * 4)};
}

FarPtr GetVector(uint8_t n) { return VectorOf(M(), n); }

void SetVector(uint8_t n, FarPtr p) {
  const FarPtr at{0, static_cast<uint16_t>(n * 4)};
  PokeW(at, p.Off);
  PokeW(FarPtr{0, static_cast<uint16_t>(at.Off + 2)}, p.Seg);
}

FarPtr BiosDefaultVector() { return kBiosIret; }

void Int(uint8_t n, Regs& r) {
  Machine& m = M();
  bool& cpuIf = detail::gBus.If;
  const bool wasIf = cpuIf;
  cpuIf = false;  // INT clears IF; the services here never set it again
  CallAt(VectorOf(m, n), r);
  cpuIf = wasIf;
  if (cpuIf && detail::gBus.Requests()) CheckInterrupts();
}

void SwapVectors() {
  Machine& m = M();
  if (!m.SavedIvt) {
    m.SavedIvt = std::make_unique<std::array<uint8_t, 1024>>();
    std::memcpy(m.SavedIvt->data(), m.Pages[0]->data(), 1024);
  } else {
    std::memcpy(m.Pages[0]->data(), m.SavedIvt->data(), 1024);
    m.SavedIvt.reset();
  }
}

namespace detail {
Bus gBus;
void TakeInterrupts() { CheckInterrupts(); }
}  // namespace detail

void MapPorts(uint16_t first, uint16_t count, IoDevice* dev) {
  Machine& m = M();
  if (count) m.Ports.push_back(PortRange{first, std::min<uint32_t>(uint32_t(first) + count, 65536), dev});
  RefreshFastDevice(m);
}

void UnmapDevice(IoDevice* dev) {
  Machine& m = M();
  std::erase_if(m.Ports, [dev](const PortRange& r) { return r.Dev == dev; });
  RefreshFastDevice(m);
}

uint8_t detail::InbSlow(uint16_t port) {
  Machine& m = M();
  uint8_t v = 0xFF;
  if (port == 0x21 || port == 0xA1) {
    v = detail::gBus.Imr[port == 0x21 ? 0 : 1];
  } else if (port == 0x20 || port == 0xA0) {
    v = detail::gBus.Irr[port == 0x20 ? 0 : 1];
  } else if (IoDevice* d = DeviceAt(m, port)) {
    v = d->In(port);
  }
  Record(m, false, port, v);
  return v;
}

void detail::OutbSlow(uint16_t port, uint8_t value) {
  Machine& m = M();
  Record(m, true, port, value);
  if (port == 0x21 || port == 0xA1) {
    detail::gBus.Imr[port == 0x21 ? 0 : 1] = value;
    CheckInterrupts();
  } else if (port == 0x20 || port == 0xA0) {
    if (value == 0x20) EndOfInterrupt(port == 0x20 ? 0 : 1);
    CheckInterrupts();
  } else if (IoDevice* d = DeviceAt(m, port)) {
    d->Out(port, value);
  }
}

void detail::OutsbSlow(uint16_t port, const uint8_t* data, size_t n) {
  if (IsPicPort(port)) {
    for (size_t i = 0; i < n; ++i) OutbSlow(port, data[i]);
    return;
  }
  Machine& m = M();
  for (size_t i = 0; i < n; ++i) Record(m, true, port, data[i]);  // the bus sees each byte
  if (IoDevice* d = DeviceAt(m, port)) d->OutString(port, data, n);
}

void TraceIo(bool on) {
  Machine& m = M();
  detail::gBus.Tracing = on;
  m.Trace.clear();
}
const std::vector<IoEvent>& IoTrace() { return M().Trace; }
std::vector<IoEvent> IoWrites() {
  std::vector<IoEvent> w;
  for (const IoEvent& e : M().Trace)
    if (e.Write) w.push_back(e);
  return w;
}

uint8_t PicMask(int controller) { return detail::gBus.Imr[controller ? 1 : 0]; }
uint8_t PicInService(int controller) { return detail::gBus.Isr[controller ? 1 : 0]; }

void RunDevices() {
  // Each work runs from a copy of itself: a device may go away while
  // working (the line dropped); the rest go on from where it stood.
  auto& work = M().Work;
  for (size_t i = 0; i < work.size(); ++i) {
    const BackgroundWork fn = work[i].second;
    fn();
  }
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

// The 8259 pair and the I/O bus of the PC model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"

namespace {

using platform::Outb;
using platform::SetIrqLine;

// Installs a handler on every hardware vector that notes its IRQ and,
// when asked, ends its interrupt before returning.
struct Pics {
  std::vector<int> Taken;
  std::vector<int> EndsOwnInterrupt;
  Pics() {
    platform::ResetMachine();
    Outb(0x21, 0x00);
    Outb(0xA1, 0x00);
    for (int irq = 0; irq < 16; ++irq) {
      const uint8_t vec = static_cast<uint8_t>(irq < 8 ? 0x08 + irq : 0x70 + irq - 8);
      platform::SetVector(vec, platform::InstallRoutine([this, irq](platform::Regs&) {
                            Taken.push_back(irq);
                            SetIrqLine(irq, false);
                            for (int e : EndsOwnInterrupt)
                              if (e == irq) Eoi(irq);
                          }));
    }
  }
  ~Pics() { platform::ResetMachine(); }
  static void Eoi(int irq) {
    if (irq >= 8) Outb(0xA0, 0x20);
    Outb(0x20, 0x20);
  }
  // Raises the lines with interrupts off, then lets the CPU take them.
  void Raise(std::vector<int> irqs) {
    platform::DisableInterrupts();
    for (int irq : irqs) SetIrqLine(irq, true);
    platform::EnableInterrupts();
  }
};

TEST(Pic, HandsOverRequestsByPriorityAndHoldsLowerOnesWhileInService) {
  struct Case {
    const char* Name;
    std::vector<int> Raised;
    std::vector<int> SelfEoi;       // handlers that end their own interrupt
    std::vector<int> Before, After;  // taken, and taken after one EOI
  };
  const Case cases[] = {
      {"priority order, all ending themselves", {4, 3, 1}, {1, 3, 4}, {1, 3, 4}, {}},
      {"the first in service holds back the lower ones", {4, 3}, {}, {3}, {4}},
      {"a slave level in service holds back master level 4", {4, 10}, {}, {10}, {4}},
      {"master level 1 goes before the slave", {10, 1}, {1}, {1, 10}, {}},
      {"the slave's own priority", {12, 9}, {9, 12}, {9, 12}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Pics pics;
    pics.EndsOwnInterrupt = c.SelfEoi;
    pics.Raise(c.Raised);
    EXPECT_EQ(pics.Taken, c.Before);
    pics.Taken.clear();
    if (!c.Before.empty()) Pics::Eoi(c.Before.back());
    EXPECT_EQ(pics.Taken, c.After);
  }
}

TEST(Pic, MaskedRequestsWaitAndAFallenLineIsSpurious) {
  Pics pics;
  Outb(0x21, 0x10);  // IRQ 4 masked
  pics.Raise({4});
  EXPECT_TRUE(pics.Taken.empty());
  Outb(0x21, 0x00);  // unmasking hands it over
  EXPECT_EQ(pics.Taken, std::vector<int>{4});
  Pics::Eoi(4);

  pics.Taken.clear();
  platform::DisableInterrupts();
  SetIrqLine(3, true);
  SetIrqLine(3, false);  // gone before the CPU looks
  platform::EnableInterrupts();
  EXPECT_TRUE(pics.Taken.empty());
  EXPECT_EQ(platform::PicInService(0), 0);
}

// A later mapping hides an earlier one; unmapping uncovers it again, and
// an unmapped port reads FFh.
TEST(Bus, LaterMappingsWinAndUnmappedPortsReadFf) {
  struct Dev : platform::IoDevice {
    uint8_t Value;
    explicit Dev(uint8_t v) : Value(v) {}
    uint8_t In(uint16_t) override { return Value; }
    void Out(uint16_t, uint8_t v) override { Value = v; }
  };
  platform::ResetMachine();
  Dev a(0x11), b(0x22);
  platform::MapPorts(0x300, 8, &a);
  platform::MapPorts(0x304, 2, &b);
  EXPECT_EQ(platform::Inb(0x303), 0x11);
  EXPECT_EQ(platform::Inb(0x305), 0x22);
  EXPECT_EQ(platform::Inb(0x306), 0x11);
  EXPECT_EQ(platform::Inb(0x308), 0xFF);
  platform::UnmapDevice(&b);
  EXPECT_EQ(platform::Inb(0x305), 0x11);
  platform::UnmapDevice(&a);
  EXPECT_EQ(platform::Inb(0x300), 0xFF);
  platform::ResetMachine();
}

}  // namespace

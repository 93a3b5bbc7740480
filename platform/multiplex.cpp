/*
 * Answers version and multitasker queries by changing the caller's registers in place, from one
 * shared host state that tests can alter; functions not handled here leave the registers as they
 * came.
 */
#include "platform/multiplex.h"

namespace platform {
namespace {
MultitaskerHost gHost;

void Note(uint8_t vector, uint16_t ax) {
  if (gHost.Record) gHost.Calls.push_back(IntCall{vector, ax});
}
}  // namespace

MultitaskerHost& TheHost() { return gHost; }
void ResetHost() { gHost = MultitaskerHost{}; }

void Int21(Regs& r) {
  if (r.AH() == 0x30) {
    // AL gets the major version, AH the minor: 6.22 gives 1606h.
    r.AX = static_cast<uint16_t>(gHost.DosMinor << 8 | gHost.DosMajor);
  } else if (r.AX == 0x2B01) {
    if (gHost.Desqview && r.CX == 0x4445 && r.DX == 0x5351) {
      r.AX = 0x2B00;
      r.BX = 0x0209;  // DESQview 2.09
    } else {
      r.SetAL(0xFF);  // not a valid date
    }
  } else if (r.AX == 0x3306) {
    // OS/2's 10 and 20 are refused as well.
    if (gHost.DosMajor >= 5 && gHost.DosMajor < 10) {
      r.BX = gHost.TrueVersionBx;
      r.SetAL(0);
    } else {
      r.SetAL(0xFF);
    }
  }
}

void Int2F(Regs& r) {
  if (r.AX == 0x1600) {
    r.SetAL(gHost.WindowsAl);
  } else if (r.AX == 0x1680) {
    // Noted before the answer is chosen, so a release that nobody honours can still show in Calls.
    Note(0x2F, r.AX);
    // Released when a multitasker listens, else the call comes back as is.
    const bool listens = gHost.WindowsAl != 0x00 && gHost.WindowsAl != 0x80;
    if (listens || gHost.DosMajor >= 10 || gHost.TrueVersionBx == 0x3205) r.SetAL(0);
  }
}

void Int15(Regs& r) {
  if (r.AX == 0x101A || r.AX == 0x1000 || r.AX == 0x1025) Note(0x15, r.AX);
}

void Int28() { Note(0x28, 0); }

}  // namespace platform

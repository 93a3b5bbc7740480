// DOS and the multitaskers that may run it, as the door asks them who they
// are and gives its time slices away: INT 21h (version, DESQview check,
// true version), INT 2Fh (Windows check, release slice), INT 15h
// (DESQview pause) and INT 28h (DOS idle). The host answers as plain
// DOS 6.22 does; tests set the answers of other environments.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace platform {

struct IntCall {
  uint8_t Vector;
  uint16_t AX;
  bool operator==(const IntCall&) const = default;
};

struct MultitaskerHost {
  uint8_t DosMajor = 6, DosMinor = 22;  // INT 21h AH = 30h; OS/2 says 10 or 20
  // INT 21h AX = 2B01h, CX = 4445h, DX = 5351h: DOS refuses the date (AL =
  // FFh); DESQview answers AL = 0.
  bool Desqview = false;
  // INT 2Fh AX = 1600h: AL. 00h or 80h without Windows' enhanced mode,
  // 01h or FFh for Windows/386 2.x, otherwise the Windows major version.
  uint8_t WindowsAl = 0x00;
  // INT 21h AX = 3306h: BX (BL major, BH minor of the true version);
  // Windows NT answers 3205h. Only DOS 5 and later know the call.
  uint16_t TrueVersionBx = 0x1606;
  // When set, the calls of the slice functions are appended to Calls.
  bool Record = false;
  std::vector<IntCall> Calls;
};

MultitaskerHost& TheHost();
// Back to plain DOS 6.22, nothing recorded.
void ResetHost();

// INT 21h: AH = 30h, AX = 2B01h (the DESQview check), AX = 3306h.
void Int21(Regs& r);
// INT 2Fh: AX = 1600h, AX = 1680h (release the time slice).
void Int2F(Regs& r);
// INT 15h: the DESQview calls AX = 101Ah, 1000h (pause), 1025h.
void Int15(Regs& r);
// INT 28h: DOS idle.
void Int28();

}  // namespace platform

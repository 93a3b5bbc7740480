/*
 * Works out which multitasker the program runs under by probing software interrupts, and yields
 * processor time in the way that environment takes. Detection fills gDoor.Multitasker, which the
 * report and the yielding code then read, so it has to run before them. Until then the kind is
 * kNoMultitasker and yielding falls back to INT 28h.
 */
#include "door/multitask.h"

#include "door/door.h"
#include "door/serial/com.h"
#include "platform/multiplex.h"
#include "platform/pc.h"

namespace door {
namespace {
// Function 2Bh sets the DOS date, and "DESQ" in CX and DX is no valid one: plain DOS refuses it
// with AL = FFh and changes nothing, while DESQview replies with something else.
bool DesqviewAnswers() {
  platform::Regs r;
  r.AX = 0x2B01;
  r.CX = 0x4445;  // "DE"
  r.DX = 0x5351;  // "SQ"
  platform::Int21(r);
  return r.AL() != 0xFF;
}

void ReleaseSlice() {
  platform::Regs r;
  r.AX = 0x1680;
  platform::Int2F(r);
}
}  // namespace

void DetectMultitasker() {
  MultitaskerInfo& info = gDoor.Multitasker;
  info = MultitaskerInfo{};
  platform::Regs r;
  r.AX = 0x3000;
  platform::Int21(r);
  info.DosMajor = r.AL();
  info.DosMinor = r.AH();
  const bool os2 = info.DosMajor == 10 || info.DosMajor == 20;
  // Major 10 gives generation 1, major 20 gives 2.
  if (os2) info.Os2Generation = info.DosMajor / 10;
  const bool desqview = !os2 && DesqviewAnswers();
  bool windows = false;
  if (!desqview && !os2) {
    r = platform::Regs{};
    r.AX = 0x1600;
    platform::Int2F(r);
    const uint8_t al = r.AL();
    // 00h and 80h mean no enhanced mode; 01h and FFh are the replies of Windows/386 2.x.
    windows = al != 0x00 && al != 0x01 && al != 0x80 && al != 0xFF;
  }
  bool nt = false;
  uint8_t trueMajor = 0;
  if (!desqview && !os2 && !windows && info.DosMajor >= 5 && info.DosMajor <= 9) {
    r = platform::Regs{};
    r.AX = 0x3306;
    platform::Int21(r);
    // BL holds the major and BH the minor version, so 3205h is 5.50, the version NT's DOS box
    // reports. trueMajor stays 0 when this query is skipped.
    nt = r.BX == 0x3205;
    trueMajor = r.BL();
  }
  info.Kind = desqview    ? kDesqview
              : windows   ? kWindows3
              : os2       ? kOs2
              : nt        ? kWindowsNt
              : trueMajor >= 5 ? kDosNetwork
                               : kNoMultitasker;
  info.DesqviewApi = DesqviewAnswers();
}

const MultitaskerInfo& Multitasker() { return gDoor.Multitasker; }

uint8_t MultitaskerKind() {
  if (gDoor.Multitasker.Kind == kDosNetwork && !gDoor.Config.Network) return kDos5;
  return gDoor.Multitasker.Kind;
}

void ShowMultitaskerReport() {
  // The colours go to the caller too, unless his terminal takes no ANSI.
  const bool both = gDoor.LocalMode || AnsiCaller();
  auto colour = [both](uint8_t fore, uint8_t back) {
    if (both) {
      DoorSetColor(fore, back);
    } else {
      LocalSetFore(fore);
      LocalSetBack(back);
    }
  };
  colour(2, 0);
  switch (MultitaskerKind()) {
    case kDesqview: LocalWriteLn("DESQview Detected"); break;
    case kWindows3: LocalWriteLn("Windows 3.xx Detected"); break;
    case kOs2: LocalWriteLn("OS/2 Detected"); break;
    case kWindowsNt: LocalWriteLn("Win/NT Detected"); break;
    case kDosNetwork: LocalWriteLn("Dos 5.0 with Network Detected"); break;
    case kDos5: LocalWriteLn("Dos 5.0+ Detected"); break;
    default: LocalWriteLn("No Multiplexer Detected"); break;
  }
  if ((gDoor.Config.Fossil || gDoor.Config.Digi) && ComSelected() != nullptr) {
    colour(10, 0);
    LocalWriteLn(ComSelected()->Identification());
  }
  colour(7, 0);
  GiveUpSlice(0);
}

void SliceCall() {
  platform::Regs r;
  switch (MultitaskerKind()) {
    case kDesqview:
      // The order matters: 101Ah switches to DESQview's own stack, 1000h yields there, and 1025h
      // switches back.
      if (gDoor.Multitasker.DesqviewApi) {
        for (uint16_t ax : {0x101A, 0x1000, 0x1025}) {
          r.AX = ax;
          platform::Int15(r);
        }
      }
      break;
    case kWindows3:
    case kWindowsNt:
    case kDosNetwork:
      ReleaseSlice();
      break;
    case kOs2:
      ReleaseSlice();
      platform::Int28();
      break;
    default:
      platform::Int28();
      break;
  }
}

void GiveUpSlice(int waitMs) {
  SliceCall();
  // Whatever the environment, the host gets the processor for real.
  if (waitMs == kOneSlice) waitMs = platform::ThePc().ScreenWatched ? kSliceMs : kUnwatchedSliceMs;
  platform::WaitForInput(waitMs);
}

}  // namespace door

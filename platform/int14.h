// The serial services a BBS PC offers on INT 14h besides the bare UART:
// a FOSSIL driver and a DigiBoard multiport driver, each serving one port
// (DX = port index) on the PC's line. Both record every call they get.
//
// FOSSIL (AH = function, DX = port index):
//   00h set speed, AL = speed code in bits 7-5 (2 300, 3 600, 4 1200,
//       5 2400, 6 4800, 7 9600, 0 19200, 1 38400), 8N1 assumed. The codes
//       of 300, 600 and 1200 stand for 57600, 76800 and 115200 (the usual
//       set-up for fast modems); with BX = CX = 69DCh (BNU's extended
//       rates) 3 is 57600 and 4 is 115200. Returns the status in AX.
//   01h send AL (waits), status in AX.   02h receive (waits), AL.
//   03h status: AH line status (bit 0 data ready, 5 and 6 transmitter
//       empty), AL modem status (bit 7 carrier, bit 3 always set).
//   04h initialise (BX = 0): AX = 1954h, BL = 1Bh, BH = 5.
//   05h deinitialise.  08h wait until output is sent.
//   09h purge output.  0Ah purge input.
//   19h write block: CX bytes from ES:DI, AX = the number taken (all:
//       bytes leave at once).
//   1Bh driver information: CX bytes (at most 19) to ES:DI, AX = count.
// DigiBoard (AH = function, DX = port index):
//   01h send AL, AH = line status (bit 5: ready for the next character).
//   02h receive: AL, AH = error bits (80h: nothing there).
//   03h status: AH line status (bit 0 data ready, bit 5 ready to send),
//       AL modem status (bit 7 carrier).
//   05h AL = 0: BL = modem control (DTR, RTS, OUT2).
//   06h identification: AL = FFh: ES:BX = driver name (NUL-terminated);
//       AL = 01h: BX = version, AX = revision; AL = 02h, BX = 0: AL =
//       board type (1 COM/Xi ... 5 PC/Xm). AH = FFh when unknown.
//   09h set the line to CX:BX bit/s, 8N1.   0Ch AH = FFh when the port
//       is not served.   0Fh write block: CX bytes from ES:BX, AX = the
//       number taken (all).   11h wait until output is sent.
//   F4h AL = 0: flow control off.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/line.h"
#include "platform/machine.h"

namespace platform {

struct FossilService {
  FossilService(Line* wire, uint16_t portIndex, std::string ident);
  ~FossilService();
  FossilService(const FossilService&) = delete;
  FossilService& operator=(const FossilService&) = delete;
  void Call(Regs& r);

  Line* Wire;
  uint16_t PortIndex;
  std::string Ident;
  FarPtr IdentAt;
  bool Initialised = false;
  int32_t Baud = 0;
  // When set, the registers of every call on entry are appended to Calls.
  bool Record = false;
  std::vector<Regs> Calls;

 private:
  uint16_t Status();
  FarPtr OldVector_;
  std::string Block_;  // a written block on its way to the line
};

struct DigiService {
  DigiService(Line* wire, uint16_t portIndex, std::string name, uint16_t version,
              uint16_t revision, uint8_t boardType);
  ~DigiService();
  DigiService(const DigiService&) = delete;
  DigiService& operator=(const DigiService&) = delete;
  void Call(Regs& r);

  Line* Wire;
  uint16_t PortIndex;
  std::string Name;
  uint16_t Version, Revision;
  uint8_t BoardType;
  FarPtr NameAt;
  int32_t Baud = 0;
  bool Record = false;  // as FossilService
  std::vector<Regs> Calls;

 private:
  uint8_t LineStatus();
  FarPtr OldVector_;
  std::string Block_;
};

}  // namespace platform

/*
 * Emulates two serial drivers behind interrupt 14h. Each constructor puts its identification
 * string in PC memory, saves the current vector and installs a routine that forwards to Call,
 * which picks the function by AH and answers in the registers. Destructors put the saved vector
 * back, so services stacked on the interrupt must be destroyed in reverse order. Without a line,
 * output is discarded and no carrier is reported.
 */
#include "platform/int14.h"

#include "platform/pc.h"

namespace platform {
namespace {

FarPtr PlaceString(const std::string& s) {
  // One byte more than the text, for the closing NUL that lets callers find its end.
  const FarPtr at = AllocLow(static_cast<uint16_t>(s.size() + 1));
  for (size_t i = 0; i < s.size(); ++i) PokeB(FarPtr{at.Seg, static_cast<uint16_t>(at.Off + i)}, static_cast<uint8_t>(s[i]));
  PokeB(FarPtr{at.Seg, static_cast<uint16_t>(at.Off + s.size())}, 0);
  return at;
}

// Hands n bytes at p in memory to the line; the number taken.
uint16_t WriteBlock(Line* wire, FarPtr p, uint16_t n, std::string& block) {
  // The caller's buffer is reused from call to call, so its capacity is kept between writes.
  block.resize(n);
  PeekBlock(p, reinterpret_cast<uint8_t*>(block.data()), n);
  if (wire) wire->Write(block);
  return n;
}

// Waits for input on the line while its carrier holds.
bool WaitForByte(Line* wire) {
  // Carrier is tested again on every round, so a dropped line ends the wait instead of hanging the
  // calling program.
  while (wire && wire->Carrier()) {
    if (wire->ByteReady()) return true;
    WaitForInput(55);
  }
  return false;
}

}  // namespace

FossilService::FossilService(Line* wire, uint16_t portIndex, std::string ident)
    : Wire(wire), PortIndex(portIndex), Ident(std::move(ident)) {
  IdentAt = PlaceString(Ident);
  OldVector_ = GetVector(0x14);
  // The routine captures this, so the object must stay at its address while the vector points
  // here; copying is deleted for both services.
  SetVector(0x14, InstallRoutine([this](Regs& r) { Call(r); }));
}

FossilService::~FossilService() { SetVector(0x14, OldVector_); }

// Built afresh from the line on each call: with carrier and a byte waiting, AH is 61h and AL is
// 88h, giving 6188h.
uint16_t FossilService::Status() {
  uint8_t ah = 0x60;  // transmitter empty: bytes leave at once
  if (Wire && Wire->ByteReady()) ah |= 0x01;
  uint8_t al = 0x08;
  if (Wire && Wire->Carrier()) al |= 0x80;
  return static_cast<uint16_t>((ah << 8) | al);
}

void FossilService::Call(Regs& r) {
  // Copied before the port test and before any register changes, so calls for other ports are
  // recorded too.
  if (Record) Calls.push_back(r);
  if (r.DX != PortIndex) {
    if (r.AH() == 0x04) r.AX = 0;  // no such port: no signature
    return;
  }
  switch (r.AH()) {
    case 0x00: {
      static constexpr int32_t kRates[8] = {19200, 38400, 300, 600, 1200, 2400, 4800, 9600};
      // AL = 43h gives code 2: the table says 300, which becomes 57600 below unless BX and CX both
      // hold 69DCh.
      const int code = r.AL() >> 5;
      int32_t baud = kRates[code];
      if (r.BX == 0x69DC && r.CX == 0x69DC) {
        if (code == 3) baud = 57600;
        if (code == 4) baud = 115200;
      } else if (code == 2) {
        baud = 57600;
      } else if (code == 3) {
        baud = 76800;
      } else if (code == 4) {
        baud = 115200;
      }
      Baud = baud;
      if (Wire) Wire->SetFormat(baud, 8, 'N', 1);
      r.AX = Status();
      break;
    }
    case 0x01:
      if (Wire) Wire->WriteByte(r.AL());
      r.AX = Status();
      break;
    case 0x02:
      if (WaitForByte(Wire)) {
        r.AX = Wire->ReadByte();
      } else {
        // Carrier was lost or there is no line: AH = 80h marks the failure, whereas a received
        // byte leaves AH zero.
        r.AX = 0x8000;
      }
      break;
    case 0x03:
      r.AX = Status();
      break;
    case 0x04:
      // Only a flag for observers: Call serves the other functions whether or not it is set.
      Initialised = true;
      r.AX = 0x1954;
      r.BX = 0x051B;
      break;
    case 0x05:
      Initialised = false;
      break;
    case 0x08:
      if (Wire) Wire->Drain();
      break;
    case 0x09:
      break;  // nothing waits here: every byte went to the line at once
    case 0x0A:
      while (Wire && Wire->ByteReady()) Wire->ReadByte();
      break;
    case 0x19:
      r.AX = WriteBlock(Wire, FarPtr{r.ES, r.DI}, r.CX, Block_);
      break;
    case 0x1B: {
      uint8_t info[19] = {19, 0, 5, 0};
      info[3] = 0;  // revision level
      // The string's address is stored offset first, low bytes first: 1234h:0056h becomes 56h 00h
      // 34h 12h.
      info[4] = static_cast<uint8_t>(IdentAt.Off & 0xFF);
      info[5] = static_cast<uint8_t>(IdentAt.Off >> 8);
      info[6] = static_cast<uint8_t>(IdentAt.Seg & 0xFF);
      info[7] = static_cast<uint8_t>(IdentAt.Seg >> 8);
      info[8] = 0x00, info[9] = 0x08;    // input buffer 2048
      info[10] = 0x00, info[11] = 0x08;  // free
      info[12] = 0x00, info[13] = 0x08;  // output buffer 2048
      info[14] = 0x00, info[15] = 0x08;  // free
      info[16] = 80, info[17] = 25;
      info[18] = 0xE3;
      // A shorter request gets only the leading bytes: CX = 5 copies five and returns 5, leaving
      // the memory beyond untouched.
      const uint16_t n = r.CX < 19 ? r.CX : 19;
      for (uint16_t i = 0; i < n; ++i) PokeB(FarPtr{r.ES, static_cast<uint16_t>(r.DI + i)}, info[i]);
      r.AX = n;
      break;
    }
    default:
      break;
  }
}

DigiService::DigiService(Line* wire, uint16_t portIndex, std::string name, uint16_t version,
                         uint16_t revision, uint8_t boardType)
    : Wire(wire), PortIndex(portIndex), Name(std::move(name)), Version(version), Revision(revision),
      BoardType(boardType) {
  NameAt = PlaceString(Name);
  OldVector_ = GetVector(0x14);
  SetVector(0x14, InstallRoutine([this](Regs& r) { Call(r); }));
}

DigiService::~DigiService() { SetVector(0x14, OldVector_); }

uint8_t DigiService::LineStatus() {
  // Returned apart from AX so that function 01h can set AH alone and leave AL as it came.
  uint8_t ah = 0x60;
  if (Wire && Wire->ByteReady()) ah |= 0x01;
  return ah;
}

void DigiService::Call(Regs& r) {
  if (Record) Calls.push_back(r);
  const uint8_t fn = r.AH();
  if (fn == 0x06) {  // identification does not depend on the port
    if (r.AL() == 0xFF) {
      r.ES = NameAt.Seg;
      r.BX = NameAt.Off;
      // Only AH is cleared; AL keeps the FFh it came with.
      r.SetAH(0);
    } else if (r.AL() == 0x01) {
      r.BX = Version;
      r.AX = Revision;
    } else if (r.AL() == 0x02 && r.BX == 0) {
      r.AX = BoardType;
    } else {
      r.SetAH(0xFF);
    }
    return;
  }
  if (r.DX != PortIndex) {
    r.SetAH(0xFF);
    return;
  }
  switch (fn) {
    case 0x01:
      if (Wire) Wire->WriteByte(r.AL());
      r.SetAH(LineStatus());
      break;
    case 0x02:
      // Unlike the FOSSIL receive, this never waits: an empty line is answered at once with AH =
      // 80h.
      if (Wire && Wire->ByteReady()) {
        r.AX = Wire->ReadByte();
      } else {
        r.AX = 0x8000;
      }
      break;
    case 0x03: {
      uint8_t al = 0x30;
      if (Wire && Wire->Carrier()) al |= 0x80;
      // An idle line with carrier gives 60B0h.
      r.AX = static_cast<uint16_t>((LineStatus() << 8) | al);
      break;
    }
    case 0x05:
      if (r.AL() == 0) r.SetBL(0x0B);
      r.SetAH(0);
      break;
    case 0x09:
      // CX is widened before the shift so the high word survives: CX = 1 and BX = C200h make
      // 115200.
      Baud = static_cast<int32_t>((uint32_t(r.CX) << 16) | r.BX);
      if (Wire) Wire->SetFormat(Baud, 8, 'N', 1);
      r.SetAH(0);
      break;
    case 0x0C:
      // Other ports were already turned away with FFh above, so reaching this case means the port
      // is served.
      r.SetAH(0);
      break;
    case 0x0F:
      r.AX = WriteBlock(Wire, FarPtr{r.ES, r.BX}, r.CX, Block_);
      break;
    case 0x11:
      if (Wire) Wire->Drain();
      r.SetAH(0);
      break;
    case 0xF4:
      r.SetAH(0);
      break;
    default:
      r.SetAH(0xFF);
      break;
  }
}

}  // namespace platform

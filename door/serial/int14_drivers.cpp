// The FOSSIL and DigiBoard drivers: both are INT 14h services of the PC.
#include <algorithm>
#include <string>
#include <string_view>

#include "door/serial/drivers.h"

namespace door {
namespace {
using platform::Regs;

Regs Call14(uint8_t fn, uint16_t dx, uint8_t al = 0) {
  Regs r;
  r.SetAH(fn);
  r.SetAL(al);
  r.DX = dx;
  platform::Int(0x14, r);
  return r;
}

// A run goes to the driver in blocks of at most this many bytes, through
// the buffer in conventional memory that Select takes (gDoor.Serial.Block).
constexpr uint16_t kBlock = 1024;

// Waits for a driver that takes no more give up after this many turns.
constexpr long kMaxWait = 1'000'000;

// Hands s to the driver in blocks: put(buffer, n) gives the number the
// driver took; ready() waits for room and tells whether the line holds.
template <typename Put, typename Ready>
void SendBlocks(platform::FarPtr buffer, std::string_view s, Put put, Ready ready) {
  long idle = 0;
  while (!s.empty()) {
    if (!ready()) return;
    const uint16_t n = static_cast<uint16_t>(std::min<size_t>(s.size(), kBlock));
    platform::PokeBlock(buffer, reinterpret_cast<const uint8_t*>(s.data()), n);
    const uint16_t taken = std::min(put(n), n);
    s.remove_prefix(taken);
    idle = taken ? 0 : idle + 1;
    if (idle > kMaxWait) return;
  }
}

// INT 14h function fn (a write block): n bytes at buf, whose offset goes
// in the register `offset`; the driver's AX.
uint16_t CallWriteBlock(uint8_t fn, uint16_t dx, platform::FarPtr buf, uint16_t Regs::*offset, uint16_t n) {
  Regs r;
  r.SetAH(fn);
  r.CX = n;
  r.ES = buf.Seg;
  r.*offset = buf.Off;
  r.DX = dx;
  platform::Int(0x14, r);
  return r.AX;
}

std::string ReadString(platform::FarPtr p, size_t max) {
  std::string s;
  for (size_t i = 0; i < max; ++i) {
    // The offset wraps within the segment, and max bounds the read if no zero byte comes.
    const uint8_t c = platform::PeekB(platform::FarPtr{p.Seg, static_cast<uint16_t>(p.Off + i)});
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

// ---- FOSSIL ----

// AL for function 00h; the BNU table sets BX = CX = 69DCh above 38400.
uint8_t FossilSpeedCode(int32_t baud, bool bnu, bool& extended) {
  extended = false;
  switch (baud) {
    case 300: return 0x43;
    case 600: return 0x63;
    case 1200: return 0x83;
    case 2400: return 0xA3;
    case 4800: return 0xC3;
    case 9600: return 0xE3;
    default: break;
  }
  // Speeds between the standard ones round up: 14400 takes the 19200 code. The top three bits of a
  // code are the speed; the low five, 00011, mean 8 data bits, no parity and one stop bit.
  if (baud >= 9601 && baud <= 19200) return 0x03;
  if (baud >= 19201 && baud <= 38400) return 0x23;
  // With BNU, 115200 gives 83h, the same code as 1200; the extended mark tells the two apart.
  if (baud > 38400 && bnu) {
    extended = true;
    return baud <= 57600 ? 0x63 : 0x83;
  }
  if (baud >= 38401 && baud <= 57600) return 0x43;
  if (baud >= 57601 && baud <= 76800) return 0x63;
  if (baud > 76800) return 0x83;
  // Reached by unlisted speeds below 9600, such as 7200.
  return 0x03;
}

struct Fossil : SerialDriver {
  void Select() const override {
    gDoor.Serial.Block = platform::AllocLow(kBlock);
    const platform::FarPtr buf = platform::AllocLow(19);
    Regs r;
    r.SetAH(0x1B);
    r.CX = 19;
    r.ES = buf.Seg;
    r.DI = buf.Off;
    r.DX = gDoor.Serial.FossilPort;
    platform::Int(0x14, r);
    const platform::FarPtr id{platform::PeekW(platform::FarPtr{buf.Seg, static_cast<uint16_t>(buf.Off + 6)}),
                              platform::PeekW(platform::FarPtr{buf.Seg, static_cast<uint16_t>(buf.Off + 4)})};
    gDoor.Serial.Ident = ReadString(id, 61);
    gDoor.Serial.Bnu = UpCase(gDoor.Serial.Ident).find("BNU") != std::string::npos;
  }
  std::string Identification() const override { return gDoor.Serial.Ident; }
  bool Open(uint8_t) const override {
    if (gDoor.Config.XFossil) {
      Call14(0x09, gDoor.Serial.FossilPort);
      Call14(0x0A, gDoor.Serial.FossilPort);
      return true;
    }
    Call14(0x05, gDoor.Serial.FossilPort);
    Regs r;
    r.SetAH(0x04);
    r.BX = 0;
    r.DX = gDoor.Serial.FossilPort;
    platform::Int(0x14, r);
    return r.AX == 0x1954;
  }
  void SetBaud(int32_t baud) const override {
    if (gDoor.Config.XFossil) return;
    bool extended = false;
    Regs r;
    r.SetAH(0x00);
    r.SetAL(FossilSpeedCode(baud, gDoor.Serial.Bnu, extended));
    if (extended) r.BX = r.CX = 0x69DC;
    r.DX = gDoor.Serial.FossilPort;
    platform::Int(0x14, r);
  }
  void SendChar(uint8_t c) const override { Call14(0x01, gDoor.Serial.FossilPort, c); }
  // Function 19h (write block) for each piece; a driver with no room takes
  // nothing, and the rest waits while the carrier holds.
  void SendString(std::string_view s) const override {
    if (gDoor.Serial.Block == platform::FarPtr{}) return SerialDriver::SendString(s);
    bool full = false;
    SendBlocks(
        gDoor.Serial.Block, s,
        [&](uint16_t n) {
          const uint16_t taken = CallWriteBlock(0x19, gDoor.Serial.FossilPort, gDoor.Serial.Block, &Regs::DI, n);
          full = taken == 0;
          return taken;
        },
        [&] { return !full || Carrier(); });
  }
  bool CharReady() const override { return Call14(0x03, gDoor.Serial.FossilPort).AH() & 0x01; }
  uint8_t ReadChar() const override {
    if (!(Call14(0x03, gDoor.Serial.FossilPort).AH() & 0x01)) return 0;
    return Call14(0x02, gDoor.Serial.FossilPort).AL();
  }
  bool Carrier() const override { return Call14(0x03, gDoor.Serial.FossilPort).AL() & 0x80; }
  void Drain() const override { Call14(0x08, gDoor.Serial.FossilPort); }
  void Close(uint8_t) const override { Call14(0x05, gDoor.Serial.FossilPort); }
};

// ---- DigiBoard ----

struct Digi : SerialDriver {
  void Select() const override {
    gDoor.Serial.Block = platform::AllocLow(kBlock);
    Regs r;
    r.SetAH(0x06);
    r.SetAL(0xFF);
    r.DX = gDoor.Serial.DigiPort;
    platform::Int(0x14, r);
    std::string text = ReadString(platform::FarPtr{r.ES, r.BX}, 7);
    std::string number;
    r = Regs{};
    r.SetAH(0x06);
    r.SetAL(0x01);
    r.DX = gDoor.Serial.DigiPort;
    platform::Int(0x14, r);
    if (r.AH() != 0xFF) {
      text += " Version[" + std::to_string(r.BX) + "] : ";
      number = std::to_string(r.AX);
    }
    r = Regs{};
    r.SetAH(0x06);
    r.SetAL(0x02);
    r.BX = 0;
    r.DX = gDoor.Serial.DigiPort;
    platform::Int(0x14, r);
    if (r.AH() != 0xFF) {
      static const char* const kBoards[] = {"COM/Xi", "MC/Xi", "PC/Xe", "PC/Xi", "PC/Xm"};
      const uint8_t type = r.AL();
      text += (type >= 1 && type <= 5) ? kBoards[type - 1] : std::to_string(type);
    }
    gDoor.Serial.Ident = text + number;
  }
  std::string Identification() const override { return gDoor.Serial.Ident; }
  bool Open(uint8_t) const override {
    if (Call14(0x0C, gDoor.Serial.DigiPort).AH() == 0xFF) return false;
    Call14(0xF4, gDoor.Serial.DigiPort, 0);
    Call14(0x05, gDoor.Serial.DigiPort, 0);
    gDoor.Serial.DigiReady = false;
    return true;
  }
  void SetBaud(int32_t baud) const override {
    Regs r;
    r.SetAH(0x09);
    r.BX = static_cast<uint16_t>(uint32_t(baud) & 0xFFFF);
    r.CX = static_cast<uint16_t>(uint32_t(baud) >> 16);
    r.DX = gDoor.Serial.DigiPort;
    platform::Int(0x14, r);
  }
  void SendChar(uint8_t c) const override {
    while (!gDoor.Serial.DigiReady)
      if (!Carrier()) return;
    gDoor.Serial.DigiReady = Call14(0x01, gDoor.Serial.DigiPort, c).AH() & 0x20;
  }
  // Function 0Fh (write block) for each piece, after the same wait for
  // ready-to-send; a block taken whole leaves the driver ready.
  void SendString(std::string_view s) const override {
    if (gDoor.Serial.Block == platform::FarPtr{}) return SerialDriver::SendString(s);
    SendBlocks(
        gDoor.Serial.Block, s,
        [&](uint16_t n) {
          const uint16_t taken = CallWriteBlock(0x0F, gDoor.Serial.DigiPort, gDoor.Serial.Block, &Regs::BX, n);
          gDoor.Serial.DigiReady = taken >= n;
          return taken;
        },
        [&] {
          while (!gDoor.Serial.DigiReady)
            if (!Carrier()) return false;
          return true;
        });
  }
  bool CharReady() const override { return Call14(0x03, gDoor.Serial.DigiPort).AH() & 0x01; }
  uint8_t ReadChar() const override {
    if (!CharReady()) return 0;
    const Regs r = Call14(0x02, gDoor.Serial.DigiPort);
    return (r.AH() & 0x8E) == 0 ? r.AL() : 0;
  }
  bool Carrier() const override {
    const Regs r = Call14(0x03, gDoor.Serial.DigiPort);
    gDoor.Serial.DigiReady = r.AH() & 0x20;
    return r.AL() & 0x80;
  }
  void Drain() const override { Call14(0x11, gDoor.Serial.DigiPort); }
  void Close(uint8_t) const override {}
};

constexpr Fossil kFossil;
constexpr Digi kDigi;
}  // namespace

const SerialDriver* FossilDriver() { return &kFossil; }
const SerialDriver* DigiDriver() { return &kDigi; }

}  // namespace door

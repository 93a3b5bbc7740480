// PCBOARD.SYS in the layouts of PCBoard 12 and of PCBoard 14/15.
#include <cmath>
#include <cstring>

#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {
namespace {
// Decodes the binary PCBOARD.SYS by fixed byte offsets, in two layouts. Each Read function loads
// the file, and its Parse function copies it into a zero-filled Record and picks the fields from
// there. The version 12 layout works out the minutes left from three floating-point times, while
// the 14/15 layout stores them as a word.
constexpr size_t kRecord = 128;

// The copy stops at 128 bytes and a shorter file leaves zeros behind it. Field does not check its
// range, so offset plus length must stay within 128.
struct Record {
  uint8_t B[kRecord] = {};
  explicit Record(std::string_view bytes) {
    std::memcpy(B, bytes.data(), bytes.size() < kRecord ? bytes.size() : kRecord);
  }
  std::string Field(size_t offset, size_t length) const {
    return std::string(reinterpret_cast<const char*>(B) + offset, length);
  }
};

bool BlankOrNul(char c) { return c == ' ' || c == '\0'; }

// Leading and trailing blanks and NULs go, down to one character at least;
// a NUL that stays becomes a blank.
std::string TrimName(std::string_view s) {
  size_t b = 0, e = s.size();
  while (e - b > 1 && BlankOrNul(s[e - 1])) --e;
  while (e - b > 1 && BlankOrNul(s[b])) ++b;
  std::string r(s.substr(b, e - b));
  if (r.size() == 1 && r[0] == '\0') r[0] = ' ';
  return r;
}
}  // namespace

double MbfToDouble(const uint8_t bytes[4]) {
  const int exponent = bytes[3];
  if (exponent == 0) return 0.0;
  // The top bit of the third byte holds the sign; in the number itself that place is an implied 1,
  // so it is set here.
  const uint32_t mantissa = (static_cast<uint32_t>((bytes[2] & 0x7F) | 0x80) << 16) |
                            (static_cast<uint32_t>(bytes[1]) << 8) | bytes[0];
  // 152 is the exponent bias 128 plus the 24 mantissa bits. Bytes 00 00 00 81 give mantissa 2^23
  // and exponent 129 - 152 = -23, hence 1.0.
  const double v = std::ldexp(static_cast<double>(mantissa), exponent - 152);
  return (bytes[2] & 0x80) ? -v : v;
}

void ParsePcb12(std::string_view bytes, DoorState& door) {
  const Record r(bytes);
  CallerInfo& c = door.Caller;
  door.LocalMode = false;
  c.FirstName.clear();
  c.LastName.clear();
  const std::string name = r.Field(14, 25);
  size_t i = 0;
  while (i < name.size() && !BlankOrNul(name[i])) c.FirstName.push_back(name[i++]);
  for (; i < name.size(); ++i)
    if (!BlankOrNul(name[i])) c.LastName.push_back(name[i]);

  const char s0 = static_cast<char>(r.B[10]), s1 = static_cast<char>(r.B[11]);
  // 1200 and 19200 both start with '1', so those two need the second character.
  if (s0 == '1' && s1 == '2')
    c.Baud = 1200;
  else if (s0 == '1' && s1 == '9')
    c.Baud = 19200;
  else if (s0 == '2')
    c.Baud = 2400;
  else if (s0 == '4')
    c.Baud = 4800;
  else if (s0 == '9')
    c.Baud = 9600;
  else
    c.Baud = 300;
  if (s0 == 'L') door.LocalMode = true;

  c.GraphicsMode = r.B[57] == '0' ? 1 : 3;

  const double a = MbfToDouble(r.B + 72), b = MbfToDouble(r.B + 76), now = MbfToDouble(r.B + 80);
  // The time used, now - a, comes off b, all in seconds: a = 36000, b = 3600 and now = 36600 leave
  // 3000 seconds, 50 minutes.
  const double minutes = std::round((b - (now - a)) / 60.0);
  // A negative result (clock past the end of the allowed time) means none left.
  c.MinutesLeft = minutes > 255 ? 255 : minutes < 0 ? 0 : static_cast<int16_t>(minutes);
  c.FirstName = UpCase(c.FirstName);
  c.LastName = UpCase(c.LastName);
}

void ParsePcb1415(std::string_view bytes, bool pcb15, DoorState& door) {
  const Record r(bytes);
  CallerInfo& c = door.Caller;
  const std::string full = r.Field(84, 25);
  const size_t blank = full.find(' ');
  c.FirstName = TrimName(r.Field(25, 15));
  // Everything after the first blank, inner blanks kept: "JOHN VAN DAM" gives "VAN DAM", where
  // SplitName would join the words.
  c.LastName = TrimName(blank == std::string::npos ? full : full.substr(blank + 1));

  const char port = static_cast<char>(r.B[125]);
  door.Config.ComPort = port >= '0' && port <= '9' ? static_cast<uint8_t>(port - '0') : 0;
  std::string speed = r.Field(13, 5);
  while (!speed.empty() && speed.back() == ' ') speed.pop_back();
  // The trailing blanks had to go first: "2400 " would convert to 0 and make the session local.
  c.Baud = DoorStrToLong(speed);
  if (r.Field(18, 5) == "Local") c.Baud = 0;
  if (c.Baud == 0) door.Config.ComPort = 0;

  // Any flag other than Y, N and 7 counts as plain text.
  uint8_t flag = r.B[11] == 'Y' ? 2 : 0;
  // Overrides the Y flag and ends as mode 5, the value DOOR.SYS gets for RIP; Y alone ends as 3.
  if (pcb15 && (r.B[127] & 2)) flag = 4;
  c.GraphicsMode = static_cast<uint8_t>(flag + 1);
  // A binary word, unsigned.
  c.MinutesLeft = ClampMinutes(static_cast<uint16_t>(r.B[109] | (r.B[110] << 8)));
  c.FirstName = UpCase(c.FirstName);
  c.LastName = UpCase(c.LastName);
  door.LocalMode = c.Baud == 0 || door.Config.ComPort == 0;
}

void ReadPcb12() {
  std::string bytes;
  // An empty file is refused here because the parser would pad it with zeros and accept it as a
  // caller without a name.
  if (!LoadDropFile("PCBOARD.SYS", bytes) || bytes.empty())
    ConfigError("Can't read system file PCBOARD.SYS");
  ParsePcb12(bytes, gDoor);
}

void ReadPcb1415(bool pcb15) {
  std::string bytes;
  if (!LoadDropFile("PCBoard.Sys", bytes) || bytes.empty())
    ConfigError("... Unable to open pcboard.sys file...");
  ParsePcb1415(bytes, pcb15, gDoor);
}

}  // namespace door

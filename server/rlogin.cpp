/*
 * Decides which boards may connect over RLOGIN and what their callers are called, working on bytes
 * and strings alone. Address ranges are brought to one form when parsed, mapped IPv4 turned into
 * plain IPv4 and host bits cleared, and InRanges brings a connecting address to the same form
 * before it compares. A caller's start-up string is split into three fields by ReadRloginStartup;
 * NameForRlogin then finds the board by the second and builds the name from the first. Nothing is
 * kept between calls.
 */
#include "server/rlogin.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "door/door.h"
#include "players/names.h"
#include "server/front.h"

namespace server {

// ---- who may connect ----

namespace {
// An IPv4 address mapped into IPv6 (::ffff:a.b.c.d): its IPv4 bytes.
bool V4Mapped(const uint8_t* v6) {
  static constexpr uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  return std::memcmp(v6, kMapped, sizeof kMapped) == 0;
}

// Whether the first `bits` bits of a and b agree.
bool SamePrefix(const uint8_t* a, const uint8_t* b, int bits) {
  // Whole bytes are compared first, then the bits left over: 20 bits are 2 bytes and 4 bits, so
  // the mask is 0xf0.
  const int whole = bits / 8, rest = bits % 8;
  if (std::memcmp(a, b, size_t(whole)) != 0) return false;
  // Must come before a[whole] is read: with 128 bits whole is 16, one past the end of an IPv6
  // address.
  if (rest == 0) return true;
  const uint8_t mask = uint8_t(0xff << (8 - rest));
  return (a[whole] & mask) == (b[whole] & mask);
}
}  // namespace

bool ParseAddressRange(std::string_view text, AddressRange& out) {
  std::string addr(text), bits;
  if (const size_t slash = addr.find('/'); slash != std::string::npos) {
    bits = addr.substr(slash + 1);
    addr.resize(slash);
  }
  // Done after the prefix length is cut off, so "[2001:db8::]/32" loses its brackets too.
  if (addr.size() >= 2 && addr.front() == '[' && addr.back() == ']') addr = addr.substr(1, addr.size() - 2);
  AddressRange r;
  int most = 0;
  if (inet_pton(AF_INET, addr.c_str(), r.Net) == 1) {
    r.Family = AF_INET;
    most = 32;
  } else if (inet_pton(AF_INET6, addr.c_str(), r.Net) == 1) {
    r.Family = AF_INET6;
    most = 128;
  } else {
    return false;
  }
  r.Bits = most;
  if (!bits.empty() || text.find('/') != std::string_view::npos) {
    char* end = nullptr;
    const long b = std::strtol(bits.c_str(), &end, 10);
    if (bits.empty() || *end != 0 || b < 0 || b > most) return false;
    r.Bits = int(b);
  }
  if (r.Family == AF_INET6 && V4Mapped(r.Net) && r.Bits >= 96) {
    std::memmove(r.Net, r.Net + 12, 4);
    std::memset(r.Net + 4, 0, 12);
    r.Family = AF_INET;
    r.Bits -= 96;
  }
  // The host bits cleared: 10.1.2.3/8 is 10.0.0.0/8.
  for (int i = r.Bits; i < most; ++i) r.Net[i / 8] &= uint8_t(~(0x80 >> (i % 8)));
  // Written only on success; a refused text leaves the caller's range as it was.
  out = r;
  return true;
}

std::vector<AddressRange> LoopbackRanges() {
  std::vector<AddressRange> out(2);
  ParseAddressRange("127.0.0.0/8", out[0]);
  ParseAddressRange("::1", out[1]);
  return out;
}

std::string RangeText(const AddressRange& r) {
  char text[INET6_ADDRSTRLEN] = "?";
  inet_ntop(r.Family, r.Net, text, sizeof text);
  return std::string(text) + "/" + std::to_string(r.Bits);
}

bool InRanges(const sockaddr* addr, const std::vector<AddressRange>& ranges) {
  int family = 0;
  uint8_t bytes[16] = {};
  if (addr->sa_family == AF_INET) {
    family = AF_INET;
    std::memcpy(bytes, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, 4);
  } else if (addr->sa_family == AF_INET6) {
    const uint8_t* v6 = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr.s6_addr;
    family = V4Mapped(v6) ? AF_INET : AF_INET6;
    std::memcpy(bytes, family == AF_INET ? v6 + 12 : v6, family == AF_INET ? 4 : 16);
  } else {
    return false;
  }
  for (const AddressRange& r : ranges)
    if (r.Family == family && SamePrefix(bytes, r.Net, r.Bits)) return true;
  return false;
}

// ---- boards ----

namespace {
bool Printable(char c) { return c > ' ' && c < 127; }
}  // namespace

bool ParseRloginBoard(std::string_view text, RloginBoard& out, std::string& err) {
  // The first '=' splits the text, so a tag can't contain one, while a prefix may: "A=B=C" gives
  // the tag A and the prefix B=C.
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    err = "takes TAG=PREFIX";
    return false;
  }
  const std::string_view tag = text.substr(0, eq), prefix = text.substr(eq + 1);
  auto allPrintable = [](std::string_view s) {
    for (char c : s)
      if (!Printable(c)) return false;
    return true;
  };
  if (tag.empty() || tag.size() > kMaxBoardTag || !allPrintable(tag)) {
    err = "takes a tag of 1 to " + std::to_string(kMaxBoardTag) + " characters without blanks";
    return false;
  }
  if (prefix.size() > kMaxBoardPrefix || !allPrintable(prefix)) {
    err = "takes a prefix of at most " + std::to_string(kMaxBoardPrefix) + " characters without blanks";
    return false;
  }
  out.Tag = std::string(tag);
  out.Prefix = door::UpCase(prefix);
  return true;
}

// ---- the start-up string ----

StartupRead ReadRloginStartup(std::string_view bytes, RloginStartup& out, size_t& used) {
  // Each call reads from the first byte again, so the caller passes all that has come so far, not
  // just the new bytes. out may be partly filled after More or Bad; used is set only with Done.
  if (bytes.empty()) return StartupRead::More;
  if (bytes[0] != '\0') return StartupRead::Bad;
  std::string* fields[] = {&out.ClientUser, &out.ServerUser, &out.Terminal};
  size_t at = 1;
  for (std::string* f : fields) {
    const size_t end = bytes.find('\0', at);
    // A field without its closing NUL is waited for only up to the limit, so a client that never
    // ends it can't make the buffer grow on and on.
    if (end == std::string_view::npos) return bytes.size() > kMaxStartup ? StartupRead::Bad : StartupRead::More;
    *f = std::string(bytes.substr(at, end - at));
    at = end + 1;
  }
  if (at > kMaxStartup) return StartupRead::Bad;
  // For "\0joe\0ZOX\0ansi/38400\0" this is 1 + 4 + 4 + 11 = 20; bytes from there on are already
  // the caller's typing.
  used = at;
  return StartupRead::Done;
}

std::string RloginTerminal(std::string_view field) {
  constexpr size_t kMaxTerm = 40;
  std::string t;
  // Without a '/' find gives npos, and substr then takes the whole field.
  for (char c : field.substr(0, field.find('/')))
    if (Printable(c) && t.size() < kMaxTerm) t.push_back(c);
  return door::UpCase(t);
}

namespace {
// A fault of the board's name for its caller, for the log.
std::string FaultForLog(players::NameFault f, size_t max) {
  using players::NameFault;
  switch (f) {
    case NameFault::None:
      break;
    case NameFault::Control:
      return "a control character";
    case NameFault::NotAscii:
      return "not ASCII";
    case NameFault::TooLong:
      return "longer than " + std::to_string(max);
    case NameFault::Empty:
      return "empty";
    case NameFault::FreeNodeMark:
      return "the name of a free node";
  }
  return "";
}
}  // namespace

RloginName NameForRlogin(const RloginStartup& s, const std::vector<RloginBoard>& boards) {
  RloginName n;
  std::string prefix;
  if (!boards.empty()) {
    const std::string tag = door::UpCase(base::TrimSpaces(s.ServerUser));
    const RloginBoard* board = nullptr;
    // The loop runs to the end, so of two boards with the same tag the later one counts.
    for (const RloginBoard& b : boards)
      if (door::UpCase(b.Tag) == tag) board = &b;
    if (!board) {
      // The server-side name is not logged: a board may send a secret there.
      n.Problem = kUnknownBoard;
      n.Why = "an rlogin board tag that no --rlogin-board names";
      return n;
    }
    n.Board = board->Tag;
    prefix = board->Prefix;
  }
  // The name has the room the prefix leaves; with it, the whole is a name
  // as a caller could type it.
  const size_t max = kMaxName - prefix.size();
  players::NameFault fault = players::CheckCallerName(s.ClientUser, max);
  const std::string whole = prefix + base::TrimSpaces(s.ClientUser);
  // The joined name is checked as well, since a prefix can turn a name that passed alone into one
  // that does not.
  if (fault == players::NameFault::None && !prefix.empty()) fault = players::CheckCallerName(whole);
  if (fault != players::NameFault::None) {
    n.Problem = "Dein Name vom BBS geht hier nicht - " + players::NameFaultText(fault, max);
    n.Why = "the rlogin user name is no name here (" + FaultForLog(fault, max) + ")";
    return n;
  }
  SplitCallerName(whole, n.First, n.Last);
  return n;
}

}  // namespace server

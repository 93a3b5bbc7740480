// RLOGIN for boards (RFC 1282): a board's door server connects one of its
// callers and, before anything else, sends "\0client\0server\0term/speed\0"
// (the caller's user name, the server-side user name, his terminal); the
// server answers with one NUL, and from then on the connection is a plain
// byte stream. The pieces here know nothing of sockets: the start-up
// string, the boards that may connect, the names their callers get.
#pragma once
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// ---- who may connect ----

// An address range of --rlogin-allow: one address, or a network by its
// prefix length. An IPv4 address mapped into IPv6 is kept as IPv4.
struct AddressRange {
  int Family = 0;       // AF_INET or AF_INET6
  uint8_t Net[16] = {};  // the network's bytes, host bits cleared (4 used for IPv4)
  int Bits = 0;         // the prefix length
};

// Reads "127.0.0.5", "192.0.2.0/24", "::1", "2001:db8::/32" or
// "[2001:db8::1]"; false when the text is none of these.
bool ParseAddressRange(std::string_view text, AddressRange& out);
// The boards that may connect when the sysop names none: this machine
// (127.0.0.0/8 and ::1).
std::vector<AddressRange> LoopbackRanges();
// The range as the log shows it: "127.0.0.0/8", "::1/128".
std::string RangeText(const AddressRange& r);
// Whether addr (AF_INET or AF_INET6; IPv4 mapped into IPv6 counts as
// IPv4) lies in one of the ranges.
bool InRanges(const sockaddr* addr, const std::vector<AddressRange>& ranges);

// ---- boards and the names of their callers ----

// A board's tag, which it sends as the server-side user name, and the
// prefix its callers' names get (may be empty).
struct RloginBoard {
  std::string Tag;     // compared without regard to case
  std::string Prefix;  // upper case
};
// The longest tag and prefix. A prefix leaves room for a name in the 30
// characters a caller's name may have.
constexpr size_t kMaxBoardTag = 32;
constexpr size_t kMaxBoardPrefix = 10;

// Reads "TAG=PREFIX" of --rlogin-board: a tag of 1 to kMaxBoardTag
// printable characters without blank or '=', a prefix of up to
// kMaxBoardPrefix printable characters without blank. False with the
// reason in err.
bool ParseRloginBoard(std::string_view text, RloginBoard& out, std::string& err);

// ---- the start-up string ----

struct RloginStartup {
  std::string ClientUser;  // the caller's user name on the board
  std::string ServerUser;  // the name on this side: a board's tag
  std::string Terminal;    // the terminal type and speed ("ansi/38400")
};

// The start-up's bytes at most; a client sends far fewer.
constexpr size_t kMaxStartup = 1024;

enum class StartupRead { More, Done, Bad };
// Reads the start-up from the bytes that have come so far: Done with its
// fields, used the bytes it took (what follows is the caller's); More
// while it is incomplete; Bad when the bytes are no start-up (no NUL
// first, longer than kMaxStartup).
StartupRead ReadRloginStartup(std::string_view bytes, RloginStartup& out, size_t& used);

// The terminal type of the start-up's terminal field ("ansi/38400"
// gives "ANSI"): the part before the '/', printable characters only,
// upper-cased, at most 40.
std::string RloginTerminal(std::string_view field);

// What a board's caller gets: his name as the door splits it (the board's
// prefix first), or the line he is told and the reason for the log.
struct RloginName {
  std::string First, Last;
  std::string Problem;  // for the caller ("" when he has his name)
  std::string Why;      // for the log, when refused
  std::string Board;    // the tag that named his board ("" for none)
};
// The caller's name from the start-up, by the rules of a name typed at
// the greeting (players/names.h), with the prefix of the board its tag
// names. Without boards the server-side name is not looked at; with
// them it must be one of their tags.
RloginName NameForRlogin(const RloginStartup& s, const std::vector<RloginBoard>& boards);

// What a refused board's caller is told when his board is not known.
constexpr const char* kUnknownBoard =
    "Dein BBS ist hier nicht angemeldet (unknown board). Sag deinem Sysop Bescheid!";

}  // namespace server

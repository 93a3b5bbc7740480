// The telnet front end's pieces that know nothing of sockets: the name
// dialogue, the node choice, the files written for a door.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "door/serial/line_config.h"

namespace server {

// Longest name a caller may give (first and last name with the blank).
constexpr size_t kMaxName = 30;

// The caller's name typed at the greeting, edited as the door edits a
// line: Backspace and DEL take back a character, Ctrl-U the whole line.
// Other control characters and bytes above 127 are not taken into the
// line; they are remembered and make the answer an error.
struct NameEditor {
  enum class Result { More, Done };
  // One typed byte (line ends already made one CR). echo gets what the
  // caller's screen shows for it.
  Result Key(uint8_t b, std::string& echo);
  // The finished line, trimmed; Reset for the next question.
  std::string Line() const;
  void Reset();

  std::string Text;
  size_t Max = kMaxName;    // characters the answer may have
  bool HadControl = false;  // a control character was typed
  bool HadHigh = false;     // a byte above 127 (an umlaut from a UTF-8 terminal)
  bool TooLong = false;     // more than Max characters were typed
};

// What is wrong with an answer, "" when it is a name (the rules of
// players/names.h). lastName: the second question, which may be answered
// with Enter alone.
std::string NameProblem(const NameEditor& ed, bool lastName);

// The caller's first and last name as the door splits them: the first
// word, and the rest without its blanks (upper-cased, both).
void SplitCallerName(std::string_view line, std::string& first, std::string& last);

// DOOR32.SYS for a telnet caller on `handle`, ANSI, with `minutes` left
// (the door cuts them to its MAXTIME).
std::string Door32Text(int handle, const std::string& first, const std::string& last, int node,
                       int minutes);

// The control file for doors of the front end, made from the sysop's: his
// lines as they are, except BBSTYPE, LINE, TELNET and CHARSET, which
// become BBSTYPE DOOR32, LINE AUTO, TELNET ON and CHARSET AUTO (the door
// takes the character set the front end chose for its caller). For
// callers on a plain byte stream (the web page's and SSH callers):
// TELNET OFF.
std::string FrontEndControlFile(std::string_view sysopFile, bool plainStream = false);
// A keyword's value in a control file as the door reads it ("" when the
// file lacks it): the rest of the line after the keyword, or with
// firstWord its first word upper-cased.
std::string ControlValue(std::string_view file, std::string_view keyword, bool firstWord);

// The control file's suffix (/M) of the front end's doors, and its name;
// the same for the doors of callers on a plain byte stream (the web
// page's and SSH callers).
constexpr std::string_view kControlSuffix = "T";
constexpr std::string_view kControlFile = "ZOX!ZUBT.CTL";
constexpr std::string_view kStreamControlSuffix = "W";
constexpr std::string_view kStreamControlFile = "ZOX!ZUBW.CTL";

// ---- who calls ----

// The address a peer counts as for the greeting's limits, the web
// listener's and the login guard: players::AddressKey (an IPv4 address, an
// IPv6 address by its /64), or the peer as it is when it names no network
// address ("stdin").
std::string AddressKey(std::string_view peer);

// The character set for a terminal's type (a telnet TTYPE, an SSH
// session's TERM), in any case: BBS terminals (ANSI, ANSI-BBS, PC-ANSI,
// SyncTERM and the like) take CP437; xterm-like terminals and names that
// say UTF-8 take UTF-8; a name that says neither (or none) gets `unknown`.
door::LineCharset CharsetForTerminal(std::string_view term,
                                     door::LineCharset unknown = door::LineCharset::Cp437);

// ---- the node file ----

// A node for a new caller: the lowest node from 1 to lastNode whose
// record exists, is free or left behind by a door that ended, and that no
// other caller of any front end holds. The hold is a lock on the reserve
// byte of the node's lock file (nodes/node_file_io.h) through `heldBy`, an
// open file of it that the door inherits: it ends when the door (and the
// last program it started) ends, so a node stays taken from the caller's
// name until his door has ended, across restarts of the front end too.
// Returns the node, 0 when every node is busy, -1 with a reason in err.
int TakeNode(const std::string& nodeFile, int lastNode, int& heldBy, std::string& err);
// Whether TakeNode would find a node now (it takes none; true also when
// the node file fails, whose error TakeNode then tells).
bool AnyNodeFree(const std::string& nodeFile, int lastNode);
// The highest node number the node file has a record for (0 when none).
int LastNodeOf(const std::string& nodeFile);

}  // namespace server

/*
 * Collects a caller's name from typed bytes, builds the texts a door is started with, picks a
 * character set from a terminal's type and reserves a node. NameEditor::Key gathers the answer and
 * flags what it refuses, NameProblem judges it from flags and text, and SplitCallerName cuts it
 * into the parts that Door32Text joins again. FrontEndControlFile and ControlValue read a control
 * file through the same line and keyword helpers. The functions share no state: what lasts is the
 * editor its owner keeps and the open lock file that TakeNode hands out.
 */
#include "server/front.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/ascii.h"
#include "base/text.h"
#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/datafile.h"
#include "players/names.h"
#include "players/login_guard.h"

namespace server {

namespace {
constexpr uint8_t kCtrlU = 21;  // takes back the whole line
}  // namespace

// ---- the name dialogue ----

NameEditor::Result NameEditor::Key(uint8_t b, std::string& echo) {
  switch (b) {
    case base::kEnter:
      echo += "\r\n";
      return Result::Done;
    case base::kBackspace:
    case base::kDel:
      // On an empty line nothing is echoed, or the erasing blank would eat into the prompt.
      if (!Text.empty()) {
        Text.pop_back();
        echo += "\b \b";
      }
      return Result::More;
    case kCtrlU:
      // One erasure per kept character is enough: refused bytes were never shown, and the bell
      // does not move the cursor.
      for (size_t i = 0; i < Text.size(); ++i) echo += "\b \b";
      Text.clear();
      return Result::More;
    default:
      break;
  }
  // The flags outlive Backspace and Ctrl-U, so one refused byte spoils the answer until Reset.
  // With Max 30, the 31st printable character rings the bell and sets TooLong without being
  // stored.
  if (b < 32) {
    HadControl = true;
  } else if (b > 127) {
    HadHigh = true;
  } else if (Text.size() >= Max) {
    TooLong = true;
    echo += char(base::kBell);
  } else {
    Text.push_back(static_cast<char>(b));
    echo.push_back(static_cast<char>(b));
  }
  return Result::More;
}

std::string NameEditor::Line() const { return base::TrimSpaces(Text); }

// Puts Max back to kMaxName as well, so a shorter limit for the last name has to be set again
// after each call.
void NameEditor::Reset() { *this = NameEditor{}; }

// The flags are asked before the text, which could pass without the refused bytes: "J", an umlaut
// and "rg" leave "Jrg" in the line.
std::string NameProblem(const NameEditor& ed, bool lastName) {
  using players::NameFault;
  // The editor kept the bytes it refused out of the line, and their kinds.
  NameFault fault = ed.HadControl ? NameFault::Control
                    : ed.HadHigh  ? NameFault::NotAscii
                    : ed.TooLong  ? NameFault::TooLong
                                  : players::CheckCallerName(ed.Line(), ed.Max);
  // The last name may be left empty, and says nothing alone; a first word
  // is checked as the whole name it is without one.
  if (lastName && (fault == NameFault::Empty || fault == NameFault::FreeNodeMark)) fault = NameFault::None;
  return players::NameFaultText(fault, ed.Max);
}

void SplitCallerName(std::string_view line, std::string& first, std::string& last) {
  door::SplitName(door::UpCase(base::TrimSpaces(line)), first, last);
}

std::string Door32Text(int handle, const std::string& first, const std::string& last, int node,
                       int minutes) {
  const std::string name = last.empty() ? first : first + " " + last;
  std::string t;
  // The reader tells these fields apart by position alone, so none may be moved or left out. The
  // name goes in twice, as real name and as alias.
  for (const std::string& line :
       {std::string("2"), std::to_string(handle), std::string("115200"), std::string("ZOXZUB-TELNETD"),
        std::string("0"), name, name, std::string("10"), std::to_string(minutes), std::string("1"),
        std::to_string(node)})
    t += line + "\r\n";
  return t;
}

// ---- control files ----

namespace {
// The control file's lines as the door splits them.
template <typename Fn>
void ForEachLine(std::string_view file, Fn&& fn) {
  // A last line without a line end is passed on too, while a final line end adds no empty line:
  // "A\r\n\r\nB" gives "A", "" and "B", but "A\r\n" just "A".
  size_t at = 0;
  while (at < file.size()) {
    size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
    at = end + 1;
  }
}

// The keyword of a control-file line, upper-cased; "" for a comment or
// a line without a word.
std::string Keyword(std::string_view line, std::string_view& rest) {
  // A semicolon in the first or second column makes a comment. `rest` is set only when a keyword
  // is returned, so callers must look at the result first.
  if ((!line.empty() && line[0] == ';') || (line.size() > 1 && line[1] == ';')) return "";
  size_t b = line.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  size_t e = line.find(' ', b);
  if (e == std::string_view::npos) e = line.size();
  rest = line.substr(e);
  return door::UpCase(line.substr(b, e - b));
}
}  // namespace

std::string FrontEndControlFile(std::string_view sysopFile, bool plainStream) {
  std::string out =
      "; Written by zoxzub-telnetd at each start from ZOX!ZUB.CTL: edit that one.\r\n";
  ForEachLine(sysopFile, [&](std::string_view line) {
    std::string_view rest;
    const std::string key = Keyword(line, rest);
    // Dropped however often they occur, so the values appended below are the only ones. Comments
    // have the key "" and are copied.
    if (key == "BBSTYPE" || key == "LINE" || key == "TELNET" || key == "CHARSET") return;
    out.append(line);
    out += "\r\n";
  });
  out += plainStream ? "BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET OFF\r\nCHARSET AUTO\r\n"
                     : "BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET ON\r\nCHARSET AUTO\r\n";
  return out;
}

std::string ControlValue(std::string_view file, std::string_view keyword, bool firstWord) {
  std::string value;
  ForEachLine(file, [&](std::string_view line) {
    std::string_view rest;
    // Compared with the upper-cased word from the file, so the keyword must be passed in upper
    // case.
    if (Keyword(line, rest) != keyword) return;
    std::string r = base::TrimSpaces(rest);
    if (firstWord) r = door::UpCase(r.substr(0, r.find(' ')));
    // Assigned even when empty: a later line with the keyword alone clears an earlier value.
    value = r;  // a later line wins, as in the door
  });
  return value;
}

// ---- who calls ----

std::string AddressKey(std::string_view peer) {
  std::string key = players::AddressKey(peer);
  return key.empty() ? std::string(peer) : key;
}

door::LineCharset CharsetForTerminal(std::string_view term, door::LineCharset unknown) {
  const std::string t = door::UpCase(base::TrimSpaces(term));
  auto startsWith = [&](std::string_view p) { return t.compare(0, p.size(), p) == 0; };
  // Searched anywhere in the name and before the prefixes, so "ansi-utf8" gets UTF-8 although it
  // begins with ANSI.
  if (t.find("UTF-8") != std::string::npos || t.find("UTF8") != std::string::npos) return door::LineCharset::Utf8;
  // The PC's own screen: ANSI.SYS and the BBS terminals that draw CP437.
  for (std::string_view pc : {"ANSI", "PC-ANSI", "PCANSI", "SCOANSI", "SCO-ANSI", "SYNCTERM", "CTERM", "NETRUNNER",
                              "AVATAR", "IBMPC", "IBM-PC", "CP437"})
    if (startsWith(pc)) return door::LineCharset::Cp437;
  // Terminals of today, which take UTF-8 (the VT100 family: what xterm
  // and its kin call themselves when asked plainly).
  for (std::string_view now : {"XTERM", "SCREEN", "TMUX", "RXVT", "URXVT", "LINUX", "VT1", "VT2", "VT3", "VT4",
                               "VT5", "PUTTY", "KITTY", "ALACRITTY", "FOOT", "WEZTERM", "KONSOLE", "GNOME",
                               "ITERM", "MINTTY", "CYGWIN", "ST-", "MLTERM", "ETERM", "CONTOUR", "TERMINATOR"})
    if (startsWith(now)) return door::LineCharset::Utf8;
  // Matched whole, since as a prefix it would claim any name beginning with these two letters;
  // "st-256color" is caught by "ST-" above.
  if (t == "ST") return door::LineCharset::Utf8;
  return unknown;
}

// ---- the node file ----

int LastNodeOf(const std::string& nodeFile) {
  const int fd = open(nodeFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const uint32_t n = nodes::RecordsIn(fd);
  close(fd);
  if (n == 0) return 0;
  // Record 0 is no node, so 11 records make 10 the highest; the result is capped at 255.
  return n - 1 > 255 ? 255 : int(n - 1);
}

// Two locks work together. The one on the reserve byte is taken first and stays with the returned
// node, so no other front end can claim it between the look at its record and the return. The one
// on the record lasts just for the read. heldBy is -1 unless a node is returned; then the caller
// owns it.
int TakeNode(const std::string& nodeFile, int lastNode, int& heldBy, std::string& err) {
  heldBy = -1;
  const int fd = open(nodeFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = nodeFile + ": " + std::strerror(errno);
    return -1;
  }
  const std::string lockDir = nodes::NodeLockDir(nodeFile);
  const uint32_t records = nodes::RecordsIn(fd);
  // With 5 records and lastNode 10, nodes 1 to 4 are tried. A file without node records gives 0,
  // the same answer as when all are busy.
  for (int n = 1; n <= lastNode && uint32_t(n) < records; ++n) {
    const int hold = nodes::OpenNodeLock(lockDir, uint32_t(n), true);
    if (hold < 0) {
      err = lockDir + "/" + nodes::NodeLockName(uint32_t(n)) + ": " + std::strerror(errno);
      close(fd);
      return -1;
    }
    if (!platform::LockRange(hold, F_WRLCK, nodes::kReserveByte, 1, false)) {  // another caller's
      close(hold);
      continue;
    }
    nodes::NodeBytes b{};
    const int64_t at = nodes::NodeOffset(uint32_t(n));
    // Stays false after a failed lock or a short read, and the node is then passed over: an unread
    // record never counts as free.
    bool whole = false;
    if (platform::LockRange(fd, F_RDLCK, at, int64_t(b.size()), true)) {
      whole = pread(fd, b.data(), b.size(), static_cast<off_t>(at)) == ssize_t(b.size());
      platform::Unlock(fd, at, int64_t(b.size()));
    }
    // Free, or left in use by a door that has ended.
    if (whole && (!nodes::InUse(nodes::DecodeNode(b.data())) || !nodes::PresenceHeldElsewhere(hold))) {
      // The node file is done with, but hold stays open: closing it here would give the node up.
      close(fd);
      heldBy = hold;
      return n;
    }
    close(hold);
  }
  close(fd);
  return 0;
}

bool AnyNodeFree(const std::string& nodeFile, int lastNode) {
  int held = -1;
  std::string err;
  const int node = TakeNode(nodeFile, lastNode, held, err);
  // The trial hold has to go, or the node would stay taken. The answer is good for this moment
  // only, as another caller may take the node before TakeNode is called in earnest.
  if (held >= 0) close(held);
  return node != 0;  // an error is told when a node is taken
}

}  // namespace server

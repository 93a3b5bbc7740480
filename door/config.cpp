// The control file and the command line.
#include "base/ascii.h"
#include "door/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "door/serial/line_config.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "platform/pc.h"

namespace door {
namespace {

constexpr size_t kWordWidth = 80;

// Pairs a BBSTYPE word with its code. Names stand in upper case because BbsTypeCode compares
// exactly and SplitCtlLine has already upper-cased Word2. kMaintenance has no entry, so a control
// file cannot choose it; only /F or /H can.
struct TypeName {
  std::string_view Name;
  uint8_t Code;
};
constexpr TypeName kTypes[] = {
    {"LOCAL", kLocalLogon}, {"QUICK", kQuick},       {"PCB12", kPcb12},      {"WWIV", kWwiv},
    {"PCB15", kPcb15},      {"RBBS", kRbbs},         {"PHOENIX", kPhoenix},  {"DORINFO1", kDorinfo1},
    {"PCB14", kPcb14},      {"DOORSYS", kDoorSys},   {"SPITFIRE", kSpitfire}, {"2AM", kTwoAm},
    {"TRIBBS", kTriBbs},    {"DOOR32", kDoor32},
};

// Keeps the low eight bits without a range check: 256 becomes 0 and -1 becomes 255.
uint8_t Low8(int32_t v) { return static_cast<uint8_t>(v); }

}  // namespace

int BbsTypeCode(std::string_view value) {
  for (const TypeName& t : kTypes)
    if (t.Name == value) return t.Code;
  return -1;
}

const std::string& LineAt(const std::vector<std::string>& lines, size_t n) {
  static const std::string kEmpty;
  return n >= 1 && n <= lines.size() ? lines[n - 1] : kEmpty;
}

bool SplitCtlLine(std::string_view line, CtlLine& out) {
  if (line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';')) return false;
  size_t pos = 0;
  // Takes the next run of non-blank characters and moves pos behind it. Only the space separates
  // words; a tab belongs to the word. At the end of the line the word comes out empty, and so do
  // all further calls.
  auto nextWord = [&](std::string_view& word) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    word = line.substr(start, pos - start);
    return !word.empty();
  };
  std::string_view w1, w2, w3;
  if (!nextWord(w1)) return false;
  // The rest begins here and so overlaps Word2 and Word3: "BBSNAME  The Old Inn " gives Word2
  // "THE", Word3 "OLD" and Rest "The Old Inn".
  const size_t afterKeyword = pos;
  // The results are not checked, since a keyword may stand alone; missing words are left empty.
  nextWord(w2);
  nextWord(w3);
  size_t b = afterKeyword, e = line.size();
  while (b < e && line[b] == ' ') ++b;
  while (e > b && line[e - 1] == ' ') --e;
  out.Keyword = Cut(UpCase(w1), kWordWidth);
  out.Word2 = Cut(UpCase(w2), kWordWidth);
  out.Word3 = Cut(UpCase(w3), kWordWidth);
  out.FullRest = std::string(line.substr(b, e - b));
  out.Rest = Cut(out.FullRest, kWordWidth);
  return true;
}

bool ApplyGuardLine(const CtlLine& l, GuardConfig& guard) {
  const std::string& k = l.Keyword;
  // Picks the field the keyword sets; a null pointer means the line is not for the guard and
  // nothing is changed.
  uint16_t* value = k == "LOCKOUTFAILS"     ? &guard.LockoutFails
                    : k == "LOCKOUTMINUTES" ? &guard.LockoutMinutes
                    : k == "NEWPERHOUR"     ? &guard.NewPerHour
                                            : nullptr;
  if (!value) return false;
  // Held in 32 bits first so that the clamp sees the real number: 70000 is stored as 65535 and -5
  // as 0, where a plain cast would wrap.
  const int32_t v = DoorStrToLong(l.Word2);
  *value = static_cast<uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
  return true;
}

GuardConfig GuardConfigOf(std::string_view controlText) {
  GuardConfig guard;
  // Starts from the defaults; when a keyword occurs twice, the later line wins.
  for (const std::string& raw : base::DosLines(controlText)) {
    CtlLine line;
    if (SplitCtlLine(raw, line)) ApplyGuardLine(line, guard);
  }
  return guard;
}

CtlStatus ApplyCtlLine(const CtlLine& l, DoorState& door) {
  DoorConfig& c = door.Config;
  const std::string& k = l.Keyword;
  // The guard keywords go first and never give BadParameter, as their numbers are clamped instead.
  if (ApplyGuardLine(l, c.Guard)) return CtlStatus::Applied;
  if (k == "SYSOPHANDLE") {
    c.SysopName = Cut(l.Rest, 31);
  } else if (k == "COSYSOPHANDLE") {
    c.CoSysopName = Cut(l.Rest, 31);
  } else if (k == "BBSNAME") {
    c.BbsName = Cut(l.Rest, 71);
  } else if (k == "PAUSECODE") {
    c.PauseCode = Cut(l.Rest, 255);
  } else if (k == "PREMIUMNUMBER") {
    // our own keyword: the number the town's telephone refuses to dial
    const bool digits = l.Word2.size() == 11 &&
                        l.Word2.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return CtlStatus::BadParameter;
    c.PremiumNumber = l.Word2;
  } else if (k == "BOOKACCESS") {
    // our own keyword: the access number of the book terminal's first entry
    const bool digits = l.Word2.size() == 2 &&
                        l.Word2.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return CtlStatus::BadParameter;
    // Two digits are certain here, so "07" gives 7 and the largest value, 99, fits the byte.
    c.BookAccess = static_cast<uint8_t>((l.Word2[0] - '0') * 10 + (l.Word2[1] - '0'));
  } else if (k == "BBSTYPE") {
    const int code = BbsTypeCode(l.Word2);
    if (code < 0) return CtlStatus::BadParameter;
    c.DropFileType = static_cast<uint8_t>(code);
  } else if (k == "STATUS") {
    if (l.Word2 == "ON")
      c.StatusOn = true;
    else if (l.Word2 == "OFF")
      c.StatusOn = false;
    else
      return CtlStatus::BadParameter;
  } else if (k == "NOTIFY") {
    // our own keyword: messages and players coming in reach a waiting prompt
    if (l.Word2 == "ON")
      c.Notify = true;
    else if (l.Word2 == "OFF")
      c.Notify = false;
    else
      return CtlStatus::BadParameter;
  } else if (k == "DIGI") {
    c.Digi = true;
  } else if (k == "FOSSIL") {
    c.Fossil = true;
  } else if (k == "XFOSSIL") {
    // XFOSSIL implies FOSSIL, so both flags are set.
    c.Fossil = true;
    c.XFossil = true;
  } else if (k == "LOCKBAUD") {
    c.LockBaud = DoorStrToLong(l.Word2);
  } else if (k.size() == 5 && k.starts_with("PORT") && k[4] >= '1' && k[4] <= '4') {
    // The test above admits only the digits 1 to 4, which keeps the index within 0 to 3: PORT1
    // fills entry 0.
    PortEntry& p = c.Ports[static_cast<size_t>(k[4] - '1')];
    // The control file gives the base without the "$": "PORT2 2F8 3" passes "$2F8" on and stores 3
    // as the Irq.
    p.Base = static_cast<uint16_t>(DoorStrToLong("$" + l.Word2));
    p.Irq = Low8(DoorStrToLong(l.Word3));
  } else if (k == "STATFORE") {
    c.StatFore = Low8(DoorStrToLong(l.Word2));
  } else if (k == "STATBACK") {
    c.StatBack = Low8(DoorStrToLong(l.Word2));
  } else if (k == "MAXTIME") {
    c.MaxTime = static_cast<uint16_t>(DoorStrToLong(l.Word2));
  } else if (k == "COLOR") {
    door.ColorDisplay = true;
  } else if (k == "MONO") {
    door.ColorDisplay = false;
  } else if (k == "COLOR1") {
    c.Color1 = true;
  } else if (k == "COMPORT") {
    c.ComPort = Low8(DoorStrToLong(l.Word2));
  } else {
    return ApplyLineKeyword(l.Keyword, l.Word2, l.Word3, l.FullRest) ? CtlStatus::Applied
                                                                      : CtlStatus::Ignored;
  }
  return CtlStatus::Applied;
}

bool ApplyControlText(std::string_view text, DoorState& door) {
  for (const std::string& raw : base::DosLines(text)) {
    CtlLine line;
    if (!SplitCtlLine(raw, line)) continue;
    // Ignored lines are passed over. A bad parameter stops the reading, but the lines before it
    // stay applied to door.
    if (ApplyCtlLine(line, door) == CtlStatus::BadParameter) return false;
  }
  return true;
}

int ApplyCommandLine(const std::vector<std::string>& params, DoorState& door) {
  DoorConfig& c = door.Config;
  int forced = -1;
  for (const std::string& raw : params) {
    const std::string p = UpCase(raw);
    if (p.size() < 2 || (p[0] != '/' && p[0] != '-')) continue;
    // The value must be joined to its letter: "/N5" works, while in "/N 5" the value is empty and
    // the "5" is skipped as a parameter of its own.
    const std::string value = p.substr(2);
    switch (p[1]) {
      case 'B':
        c.LockBaud = DoorStrToLong(value);
        break;
      case 'C':
        c.ComPort = Low8(DoorStrToLong(value));
        break;
      case 'F':
      case 'H':
        // The last of /F, /H and /L wins, because each overwrites the one before.
        forced = kMaintenance;
        break;
      case 'L':
        forced = kLocalLogon;
        break;
      case 'M':
        c.CtlSuffix = Cut(value, 2);
        break;
      case 'N':
        c.NodeNumber = Low8(DoorStrToLong(value));
        break;
      case 'P':
        // A bare /P keeps the current directory.
        c.DropDir = value.empty() ? "" : Cut(value, 254);
        // The cut to 254 above leaves room for this backslash, so DropDir has at most 255
        // characters.
        if (!c.DropDir.empty() && c.DropDir.back() != '\\') c.DropDir += '\\';
        break;
      case 'V':
        door.LocalScreenOff = true;
        break;
      case 'W':
        c.Network = true;
        break;
      default:
        break;
    }
  }
  return forced;
}

std::string ControlFileName(std::string_view path, std::string_view suffix) {
  const size_t slash = path.find_last_of("\\/:");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  // A dot in a directory name is no extension: "C:\DOOR.1\ZOX" with suffix "7" gives
  // "C:\DOOR.1\ZOX7".
  if (dot == std::string_view::npos || dot < nameStart) dot = path.size();
  std::string out(path.substr(0, dot));
  out += Cut(suffix, 2);
  out += path.substr(dot);
  return out;
}

bool ReadDosFile(const std::string& dosName, std::string& bytes) {
  bytes.clear();
  // Opened without waiting: a FIFO (or a device) in place of the file
  // would block the open until someone writes to it.
  const int fd = open(platform::HostPath(dosName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Asks about the open descriptor, not the name, so the file tested is the very one that is read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // On a read error, bytes may already hold the first part of the file; callers must go by the
    // result.
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

bool LoadConfiguration(const std::string& controlFile, const std::vector<std::string>& params,
                       DoorState& door, std::string& error) {
  door.Config = DoorConfig{};
  door.ColorDisplay = true;
  door.LocalScreenOff = false;
  // Must run before the name is built, because /M supplies the suffix. The forced type is kept
  // aside, since a BBSTYPE line would overwrite it.
  const int forced = ApplyCommandLine(params, door);
  const std::string name = ControlFileName(controlFile, door.Config.CtlSuffix);
  std::string text;
  if (!ReadDosFile(name, text) && !ReadDosFile("kvorbo.ctl", text)) {
    error = "Configuration File , " + platform::HostPath(name) + ", is nich da!";
    return false;
  }
  // Runs after the switches, so a LOCKBAUD or COMPORT line replaces what /B or /C set.
  if (!ApplyControlText(text, door)) {
    error = "Falscher Parameter";
    return false;
  }
  // Tests for zero or more because kMaintenance is 0; only -1 means nothing was forced.
  if (forced >= 0) door.Config.DropFileType = static_cast<uint8_t>(forced);
  return true;
}

void ShowError(std::string_view message) {
  LocalWrite("\a\a");
  LocalWriteLn("ERROR: " + std::string(message));
  LocalWrite("\a\a");
}

void ConfigError(std::string_view message) {
  ShowError(message);
  platform::Delay(2000);
  platform::Halt(0);
}

}  // namespace door

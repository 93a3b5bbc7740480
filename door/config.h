// How the door was started: the command line and the control file, as
// plain functions on a DoorState so that they can be tried on their own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "door/door.h"

namespace door {

// Drop-file type codes (DoorConfig::DropFileType).
enum DropType : uint8_t {
  kMaintenance = 0,
  kLocalLogon = 1,
  kQuick = 3,
  kPcb12 = 4,
  kWwiv = 5,
  kPcb15 = 6,
  kRbbs = 7,
  kPhoenix = 8,
  kDorinfo1 = 9,
  kPcb14 = 10,
  kDoorSys = 11,
  kSpitfire = 12,
  kTwoAm = 13,
  kTriBbs = 14,
  kDoor32 = 15,
};

// The type code of a BBSTYPE value (upper case); -1 when there is none.
int BbsTypeCode(std::string_view value);

// Line n (from 1) of `lines` (a DOS text's, base::DosLines); "" when the
// file is shorter.
const std::string& LineAt(const std::vector<std::string>& lines, size_t n);

// One control-file line in words: Keyword, Word2 and Word3 upper-cased,
// Rest the text after the keyword in its own case; all cut to 80.
// FullRest is Rest uncut, for the line keywords (a device path may be
// longer).
struct CtlLine {
  std::string Keyword, Word2, Word3, Rest, FullRest;
};
// False for a comment (";" as first or second character), an empty line
// or a line without any word.
bool SplitCtlLine(std::string_view line, CtlLine& out);

enum class CtlStatus { Applied, Ignored, BadParameter };
// Applies one control-file line. Keywords the table does not know go to
// ApplyLineKeyword first; Ignored when nobody took them.
CtlStatus ApplyCtlLine(const CtlLine& line, DoorState& door);
// Applies a login guard keyword (LOCKOUTFAILS, LOCKOUTMINUTES,
// NEWPERHOUR); false when the line is none of them.
bool ApplyGuardLine(const CtlLine& line, GuardConfig& guard);
// The login guard's settings of a whole control file (for programs beside
// the door, which read no other keyword).
GuardConfig GuardConfigOf(std::string_view controlText);
// Applies a whole control file; false at the first bad parameter.
bool ApplyControlText(std::string_view text, DoorState& door);

// Applies the command-line switches (parameters without the program name)
// left to right. Returns the drop-file type forced by /F, /H or /L, or -1.
int ApplyCommandLine(const std::vector<std::string>& params, DoorState& door);

// The control-file name with the /M suffix put after the file name:
// ("C:\DOOR\ZOX!ZUB.CTL", "7") gives "C:\DOOR\ZOX!ZUB7.CTL".
std::string ControlFileName(std::string_view path, std::string_view suffix);

// Reads a whole file through its DOS name; false when it is no readable
// regular file (a FIFO or device in its place is refused without waiting).
bool ReadDosFile(const std::string& dosName, std::string& bytes);

// Defaults, command line, control file (or kvorbo.ctl in the current
// directory) and the forced type, in that order. On failure returns false
// with the message of the error display.
bool LoadConfiguration(const std::string& controlFile, const std::vector<std::string>& params,
                       DoorState& door, std::string& error);

// The error display on the local screen: two bells, "ERROR: " and the
// message, two bells.
void ShowError(std::string_view message);
// The configuration error display (ShowError, a pause of two seconds);
// ends the program with exit code 0.
[[noreturn]] void ConfigError(std::string_view message);

// Cuts s to at most n characters.
inline std::string Cut(std::string_view s, size_t n) {
  return std::string(s.substr(0, n < s.size() ? n : s.size()));
}

}  // namespace door

// The control file and the command line: any text, any switches.
//
// Input: the control file's bytes, then after the first NUL byte the
// command-line parameters, one per line.
#include <string>
#include <vector>

#include "door/config.h"
#include "door/serial/line_config.h"
#include "fuzz_support.h"

namespace {

// The range test relies on kQuick to kDoor32 being numbered without foreign values between them; a
// type outside that range must be named here, or CheckConfig stops the run.
bool KnownType(uint8_t t) {
  return t == door::kMaintenance || t == door::kLocalLogon || (t >= door::kQuick && t <= door::kDoor32);
}

// Runs after the command line and again after each applied control line, so a broken limit shows
// up at the line that caused it.
void CheckConfig(const door::DoorState& d) {
  const door::DoorConfig& c = d.Config;
  FUZZ_CHECK(c.SysopName.size() <= 31, c.SysopName);
  FUZZ_CHECK(c.CoSysopName.size() <= 31, c.CoSysopName);
  FUZZ_CHECK(c.BbsName.size() <= 71, c.BbsName);
  FUZZ_CHECK(c.PauseCode.size() <= 255, c.PauseCode);
  FUZZ_CHECK(c.PremiumNumber.size() == 11, c.PremiumNumber);
  FUZZ_CHECK(KnownType(c.DropFileType), std::to_string(c.DropFileType));
  FUZZ_CHECK(c.CtlSuffix.size() <= 2, c.CtlSuffix);
  FUZZ_CHECK(c.DropDir.size() <= 255, c.DropDir);
  FUZZ_CHECK(c.DropDir.empty() || c.DropDir.back() == '\\', c.DropDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in = fuzz::Text(data, size);
  const size_t nul = in.find('\0');
  // Without a NUL, nul is npos: substr then takes the whole input and params stays empty. "A\0B"
  // gives control text "A" and one parameter "B".
  const std::string_view control = in.substr(0, nul);
  std::vector<std::string> params;
  if (nul != std::string_view::npos)
    for (const std::string& p : base::DosLines(in.substr(nul + 1))) params.push_back(p);

  // These settings live outside DoorState, and libFuzzer runs many inputs in one process, so a
  // fresh d alone would keep what the last input set.
  door::ResetLineConfig();
  door::DoorState d;
  const int forced = door::ApplyCommandLine(params, d);
  FUZZ_CHECK(forced == -1 || forced == door::kMaintenance || forced == door::kLocalLogon,
             std::to_string(forced));
  CheckConfig(d);
  const std::string name = door::ControlFileName("C:\\DOOR\\ZOX!ZUB.CTL", d.Config.CtlSuffix);
  // The path passed in has 19 characters, and CheckConfig has already held the suffix to 2.
  FUZZ_CHECK(name.size() <= 19 + 2, name);

  for (const std::string& raw : base::DosLines(control)) {
    FUZZ_CHECK(raw.size() <= 255, raw);
    door::CtlLine line;
    if (!door::SplitCtlLine(raw, line)) continue;
    FUZZ_CHECK(!line.Keyword.empty() && line.Keyword.size() <= 80, line.Keyword);
    FUZZ_CHECK(line.Word2.size() <= 80 && line.Word3.size() <= 80 && line.Rest.size() <= 80, raw);
    FUZZ_CHECK(line.Keyword.find(' ') == std::string::npos, line.Keyword);
    // Ends the line-by-line pass; the comparison at the end holds only if ApplyControlText leaves
    // the same name and type after such a line.
    if (door::ApplyCtlLine(line, d) == door::CtlStatus::BadParameter) break;
    CheckConfig(d);
  }
  // The whole text in one go reaches the same state as line by line.
  door::ResetLineConfig();
  door::DoorState whole;
  door::ApplyCommandLine(params, whole);
  door::ApplyControlText(control, whole);
  CheckConfig(whole);
  FUZZ_CHECK(whole.Config.SysopName == d.Config.SysopName && whole.Config.DropFileType == d.Config.DropFileType,
             whole.Config.SysopName);
  return 0;
}

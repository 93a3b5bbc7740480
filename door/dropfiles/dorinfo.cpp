// DORINFO<n>.DEF.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {
namespace {
// One leading blank and all trailing blanks go before the conversion.
int32_t LooseNumber(std::string s) {
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // DoorStrToLong skips leading blanks itself but would turn "45 " into 0, so the trailing ones
  // must be gone by now.
  return DoorStrToLong(s);
}
}  // namespace

std::string DorinfoSuffix(uint8_t node) {
  static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Nodes 10 to 35 get one letter, 10 giving "A" and 35 "Z"; any other node is written in decimal.
  if (node >= 10 && node <= 35) return std::string(1, kDigits[node]);
  return std::to_string(node);
}

void ParseDorinfo(std::string_view text, bool extraStep, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  door.LocalMode = false;
  const std::string& port = LineAt(lines, 4);
  // "COM2" gives '2'. A shorter line or a character that is no digit gives port 0, which makes the
  // call local.
  const char digit = port.size() >= 4 ? port[3] : '\0';
  door.Config.ComPort = digit >= '0' && digit <= '9' ? static_cast<uint8_t>(digit - '0') : 0;
  if (door.Config.ComPort == 0) door.LocalMode = true;

  const std::string speedLine = UpCase(LineAt(lines, 5));
  const size_t baud = speedLine.find("BAUD");
  // The character before BAUD is dropped as well: in "2400 BAUD" the word starts at 5, so four
  // characters stay, "2400".
  std::string speed = baud == std::string::npos || baud < 1 ? "" : speedLine.substr(0, baud - 1);
  if (!speed.empty() && speed[0] == ' ') speed.erase(0, 1);
  c.Baud = DoorStrToLong(speed);
  // A speed that is no number converts to 0 and so also means a local call.
  if (speed == "LOCA" || speed == "LOCAL" || c.Baud == 0) door.LocalMode = true;

  c.FirstName = LineAt(lines, 7);
  c.LastName = LineAt(lines, 8);
  // A 1 in the file gives mode 2, or 3 with extraStep, which is where AnsiCaller begins.
  c.GraphicsMode = static_cast<uint8_t>(LooseNumber(LineAt(lines, 10)) + 1 + (extraStep ? 1 : 0));
  c.MinutesLeft = ClampMinutes(LooseNumber(LineAt(lines, 12)));
  c.FirstName = UpCase(c.FirstName);
  c.LastName = UpCase(c.LastName);
}

void ReadDorinfo() {
  const uint8_t type = gDoor.Config.DropFileType;
  if (type == kQuick || type == kDorinfo1) gDoor.Config.Color1 = true;
  // kDorinfo1 reads DORINFO1.DEF whatever the node; otherwise node 12 reads DORINFOC.DEF.
  const std::string suffix = DorinfoSuffix(type == kDorinfo1 ? 1 : gDoor.Config.NodeNumber);
  std::string text;
  if (!LoadDropFile("DORINFO" + suffix + ".DEF", text)) ConfigError("Can't open DORINFO" + suffix + ".DEF");
  ParseDorinfo(text, gDoor.Config.Color1, gDoor);
}

}  // namespace door

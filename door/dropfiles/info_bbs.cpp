// INFO.BBS.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

void ParseInfoBbs(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  std::string name = Cut(LineAt(lines, 1), 25);
  // SplitName parts names at blanks only, so a zero byte between the names has to become one
  // first.
  for (char& ch : name)
    if (ch == '\0') ch = ' ';
  SplitName(name, c.FirstName, c.LastName);
  c.Baud = DoorStrToLong(LineAt(lines, 2));
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 3)));
  door.LocalMode = UpCase(LineAt(lines, 5)) == "TRUE";
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 7)));
  c.GraphicsMode = LineAt(lines, 8) == "TRUE" ? 3 : 1;
}

void ReadInfoBbs() {
  LocalWriteLn("Opening file \"info.bbs\"");
  std::string text;
  if (!LoadDropFile("info.bbs", text)) ConfigError("Error in opening \"info.bbs\"");
  ParseInfoBbs(text, gDoor);
}

}  // namespace door

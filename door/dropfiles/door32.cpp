// DOOR32.SYS: the drop file of BBSes that hand over an open connection.
//   1 comm type (0 local, 1 serial, 2 telnet)   2 comm or socket handle
//   3 speed   4 BBS software   5 user record   6 user's name   7 alias
//   8 security level   9 minutes left   10 emulation   11 node number
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

void ParseDoor32(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  c.CommType = DoorStrToLong(LineAt(lines, 1));
  c.CommHandle = DoorStrToLong(LineAt(lines, 2));
  door.LocalMode = c.CommType == 0;
  c.Baud = DoorStrToLong(LineAt(lines, 3));
  SplitName(UpCase(LineAt(lines, 6)), c.FirstName, c.LastName);
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 9)));
  // 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 the most the terminal can do.
  switch (DoorStrToLong(LineAt(lines, 10))) {
    case 1:
    case 2:
    case 4: c.GraphicsMode = 3; break;
    case 3: c.GraphicsMode = 5; break;
    default: c.GraphicsMode = 1; break;
  }
  if (const int32_t node = DoorStrToLong(LineAt(lines, 11)); node > 0)
    door.Config.NodeNumber = static_cast<uint8_t>(node);
}

void ReadDoor32() {
  LocalWriteLn("Opening \"DOOR32.SYS\".");
  std::string text;
  if (!LoadDropFile("DOOR32.SYS", text)) ConfigError("Cannot load DOOR32.SYS");
  ParseDoor32(text, gDoor);
}

}  // namespace door

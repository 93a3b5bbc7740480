// TRIBBS.SYS.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

// Fills the caller, node, COM port and locked speed from the numbered lines of TRIBBS.SYS, which
// ReadTriBbs loads. The call is local when the port or either of the two speeds is 0.
void ParseTriBbs(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  door.LocalMode = false;
  SplitName(UpCase(LineAt(lines, 2)), c.FirstName, c.LastName);
  c.GraphicsMode = LineAt(lines, 6) == "Y" ? 3 : 1;
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 7)));
  door.Config.NodeNumber = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 11)));
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 12)));
  if (door.Config.ComPort == 0) door.LocalMode = true;
  c.Baud = DoorStrToLong(LineAt(lines, 13));
  if (c.Baud == 0) door.LocalMode = true;
  c.Baud = DoorStrToLong(LineAt(lines, 14));
  door.Config.LockBaud = c.Baud;
  if (c.Baud == 0) door.LocalMode = true;
}

void ReadTriBbs() {
  LocalWriteLn("Opening TRIBBS.SYS");
  std::string text;
  if (!LoadDropFile("TRIBBS.SYS", text)) ConfigError("Cannot open TRIBBS.SYS");
  ParseTriBbs(text, gDoor);
}

}  // namespace door

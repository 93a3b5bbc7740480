// DOOR.SYS.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

// Fills the caller and the COM port from the numbered lines of DOOR.SYS, which ReadDoorSys loads.
// The port is worked out first, because port 0 is what makes the call local.
void ParseDoorSys(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  // "COM2:" gives 2; the number may have two digits ("COM10:").
  std::string port = LineAt(lines, 1);
  port.erase(0, port.size() < 3 ? port.size() : 3);
  // The colon has to go, since DoorStrToLong turns "2:" into 0. A line under three characters ends
  // up empty and gives port 0.
  if (!port.empty() && port.back() == ':') port.pop_back();
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(port));
  door.LocalMode = door.Config.ComPort == 0;
  c.Baud = DoorStrToLong(LineAt(lines, 5));
  SplitName(UpCase(LineAt(lines, 10)), c.FirstName, c.LastName);
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 19)));
  const std::string& graphics = LineAt(lines, 20);
  c.GraphicsMode = graphics == "GR" ? 3 : graphics == "RIP" ? 5 : 1;
}

void ReadDoorSys() {
  LocalWriteLn("Opening \"DOOR.SYS\".");
  std::string text;
  if (!LoadDropFile("DOOR.SYS", text)) ConfigError("Cannot load DOOR.SYS");
  ParseDoorSys(text, gDoor);
}

}  // namespace door

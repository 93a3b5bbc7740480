// JUMPER.DAT.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

// Fills the caller and the COM port from the numbered lines of JUMPER.DAT, which ReadJumper loads.
// LocalMode starts false and is set when either the port or the speed is 0.
void ParseJumper(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  door.LocalMode = false;
  c.FirstName = LineAt(lines, 5);
  c.LastName = LineAt(lines, 6);
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 8)));
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 9)));
  if (door.Config.ComPort == 0) door.LocalMode = true;
  c.Baud = DoorStrToLong(LineAt(lines, 10));
  if (c.Baud == 0) door.LocalMode = true;
  const std::string& a = LineAt(lines, 15);
  const std::string& b = LineAt(lines, 16);
  // TRUE in b gives 3 whatever a holds; mode 2 needs a TRUE and b exactly FALSE.
  c.GraphicsMode = b == "TRUE" ? 3 : (a == "TRUE" && b == "FALSE") ? 2 : 1;
}

void ReadJumper() {
  LocalWriteLn("Opening JUMPER.DAT");
  std::string text;
  if (!LoadDropFile("JUMPER.DAT", text)) ConfigError("Cannot open JUMPER.DAT");
  ParseJumper(text, gDoor);
}

}  // namespace door

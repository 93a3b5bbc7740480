// SFDOORS.DAT.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

// Fills the caller and the COM port from the numbered lines of SFDOORS.DAT, which ReadSfDoors
// loads. A missing or unreadable number converts to 0, so a bad port line makes the call local.
void ParseSfDoors(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  SplitName(UpCase(LineAt(lines, 2)), c.FirstName, c.LastName);
  c.Baud = DoorStrToLong(LineAt(lines, 5));
  // The COM port alone decides whether the call is local.
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 6)));
  door.LocalMode = door.Config.ComPort == 0;
  c.MinutesLeft = ClampMinutes(DoorStrToLong(LineAt(lines, 7)));
  // Upper-cased first, so "True" counts too.
  c.GraphicsMode = UpCase(LineAt(lines, 10)) == "TRUE" ? 3 : 1;
}

void ReadSfDoors() {
  LocalWriteLn("Opening \"SFDOORS.DAT\".");
  std::string text;
  if (!LoadDropFile("SFDOORS.DAT", text)) ConfigError("Cannot load SFDOORS.DAT");
  ParseSfDoors(text, gDoor);
}

}  // namespace door

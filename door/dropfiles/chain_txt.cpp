// CHAIN.TXT.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

void ParseChainTxt(std::string_view text, DoorState& door) {
  const auto lines = base::DosLines(text);
  CallerInfo& c = door.Caller;
  SplitName(LineAt(lines, 2), c.FirstName, c.LastName);
  c.GraphicsMode = LineAt(lines, 14) == "0" ? 1 : 3;
  door.LocalMode = LineAt(lines, 15) == "0";

  // Seconds left, written with two decimals: the three characters before
  // the last one go, which leaves whole seconds for the usual "3600.00".
  std::string seconds = LineAt(lines, 16);
  const size_t start = seconds.find_first_not_of(' ');
  // A line of blanks only becomes empty and so counts as 0 seconds.
  seconds.erase(0, start == std::string::npos ? seconds.size() : start);
  if (seconds.size() >= 2) {
    const size_t from = seconds.size() >= 4 ? seconds.size() - 4 : 0;
    // For "3600.00" from is 3 and three characters go, leaving "3600", which is 60 minutes.
    seconds.erase(from, seconds.size() - 1 - from);
  }
  c.MinutesLeft = ClampMinutes(DoorStrToLong(seconds) / 60);

  c.Baud = DoorStrToLong(LineAt(lines, 20));
  door.Config.ComPort = static_cast<uint8_t>(DoorStrToLong(LineAt(lines, 21)));
  door.Config.BbsName = Cut(LineAt(lines, 22), 71);
  std::string sysop, cosysop;
  // The first word becomes SysopName, the rest without its blanks CoSysopName.
  SplitName(LineAt(lines, 23), sysop, cosysop);
  door.Config.SysopName = Cut(sysop, 31);
  door.Config.CoSysopName = Cut(cosysop, 31);
}

void ReadChainTxt() {
  LocalWriteLn("Opening file \"Chain.txt\"");
  std::string text;
  if (!LoadDropFile("chain.txt", text)) ConfigError("Error in opening \"Chain.txt\"");
  ParseChainTxt(text, gDoor);
}

}  // namespace door

// What all readers share, and the choice of the reader.
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"

namespace door {

// Chooses the drop file reader and holds the helpers the readers share. ReadDropFile switches on
// DropFileType, the chosen reader fills gDoor, and the names are cut afterwards, whichever reader
// supplied them. The readers fetch their file through LoadDropFile and use SplitName and
// ClampMinutes on its values.
void SplitName(std::string_view s, std::string& first, std::string& last) {
  first.clear();
  last.clear();
  const size_t blank = s.find(' ');
  first = std::string(s.substr(0, blank));
  if (blank == std::string_view::npos) return;
  // "JOHN VAN DAM" gives "JOHN" and "VANDAM"; a single word leaves the last name empty.
  for (char c : s.substr(blank + 1))
    if (c != ' ') last.push_back(c);
}

int16_t ClampMinutes(int32_t minutes) {
  return static_cast<int16_t>(minutes < 0 ? 0 : minutes > INT16_MAX ? INT16_MAX : minutes);
}

bool LoadDropFile(std::string_view name, std::string& bytes) {
  // Joined without a separator, so a DropDir that is not empty must already end in one.
  return ReadDosFile(gDoor.Config.DropDir + std::string(name), bytes);
}

void MaintenanceCaller() {
  gDoor.LocalMode = true;
  gDoor.Caller.FirstName = "SYSTEM";
  gDoor.Caller.LastName = "MAINTENANCE";
  gDoor.Caller.GraphicsMode = 1;
  gDoor.Caller.MinutesLeft = 120;
}

void ReadDropFile() {
  switch (gDoor.Config.DropFileType) {
    case kMaintenance: MaintenanceCaller(); break;
    case kQuick:
    case kRbbs:
    case kDorinfo1: ReadDorinfo(); break;
    case kPcb12: ReadPcb12(); break;
    case kWwiv: ReadChainTxt(); break;
    case kPcb15: ReadPcb1415(true); break;
    case kPhoenix: ReadInfoBbs(); break;
    case kPcb14: ReadPcb1415(false); break;
    case kDoorSys: ReadDoorSys(); break;
    case kSpitfire: ReadSfDoors(); break;
    case kTwoAm: ReadJumper(); break;
    case kTriBbs: ReadTriBbs(); break;
    case kDoor32: ReadDoor32(); break;
    // Type 1 and every number without a reader of its own land here.
    default: LocalLogon(); break;
  }
  CallerInfo& c = gDoor.Caller;
  if (c.FirstName.size() > 31) c.FirstName.resize(31);
  if (c.LastName.size() > 31) c.LastName.resize(31);
}

}  // namespace door

// The game's help: the room help, the town gate's help, the command
// overview with one explanation per command, and the help files.
#pragma once
#include <string>
#include <string_view>

#include "engine/room.h"

namespace engine {

// HILFE in the rooms and the player menu's first entry.
void RoomHelp();
// HILFE at the town gate.
void GateHelp();
// The player menu's command overview; EXIT there opens the player menu,
// whose move (if any) is returned.
Next CommandOverview();
// The overview until a line ends it; true when that line was EXIT (the
// caller opens the player menu then).
bool RunCommandOverview();
// Shows a DOCS file; Location holds `marker` meanwhile and afterwards.
void ShowHelpFile(std::string_view marker, const std::string& file);

}  // namespace engine

// What a unit of the world uses: the room tables and the places, the
// terminal, the screen furniture, the session and the record, items and
// replies, and the names of the story (Flag, Step, Switch, Routine).
#pragma once
#include "door/door.h"
#include "engine/items.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "players/player_record.h"
#include "screen/screen.h"
#include "session/state.h"
#include "world/places.h"
#include "world/routines.h"
#include "world/town_centre/portrait.h"

namespace world {

using namespace engine;
using door::AnsiCaller;
using door::DoorClrScr;
using door::DoorNewLine;
using door::DoorWrite;
using door::DoorWriteLines;
using door::DoorWriteLn;
using door::DoorWriteText;
using screen::PauseMs;
using screen::PressEnter;
using screen::ShowHeader;
using session::gSession;
using session::SavePlayer;
namespace Flag = players::Flag;
namespace Step = players::Step;
namespace Switch = session::Switch;

}  // namespace world

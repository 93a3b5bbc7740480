// The external routines 1..75, called by number. They are built into the
// program (there is no module file to load): each is a room, entered by a
// move like any other room, or a picture or scene that is called.
#pragma once
#include <string>

namespace engine {
struct Room;
}

namespace world {

constexpr int kRoutineCount = 75;

// The module file is not needed: always 0.
int LoadModules(const std::string& fileName);

// Routine n is a room (n in 1..75).
bool IsRoomRoutine(int n);
// Routine n is one the game calls: a room, a picture or a scene.
bool IsCalledRoutine(int n);
// The room of routine n; IsRoomRoutine(n) must hold.
const engine::Room& RoutineRoom(int n);
// Runs picture or scene routine n. A number the game never calls (and a
// room routine, which is entered, not called) shows the not-available
// notice.
void CallRoutine(int n);
// What routine n is, in a few words.
const char* RoutineName(int n);

}  // namespace world

// The table of the 75 external routines.
#include <array>

#include "engine/replies.h"
#include "world/america/america.h"
#include "world/canal/canal.h"
#include "world/cemetery/cemetery.h"
#include "world/church/church.h"
#include "world/factory/factory.h"
#include "world/galbar/galbar.h"
#include "world/harbour/harbour.h"
#include "world/headquarters/headquarters.h"
#include "world/highrise/highrise.h"
#include "world/island/island.h"
#include "world/job_office/job_office.h"
#include "world/market/market.h"
#include "world/menu/menu.h"
#include "world/niberun/niberun.h"
#include "world/routines.h"
#include "world/station/station.h"
#include "world/streets/streets.h"
#include "world/temple/temple.h"
#include "world/town_centre/town_centre.h"

namespace world {

namespace {

// Tells which pointer of an Entry is filled: Room for a room, Fn for a picture or a scene, neither
// for an unused number. Pictures and scenes are treated alike by the functions below; the
// difference between them only describes the routine.
enum class Kind { Unused, Room, Picture, Scene };

// Every routine the game calls is written: a room has its room, a picture
// or scene its function.
struct Entry {
  // An Entry built without values counts as not called. This matters for the table: std::array
  // accepts fewer initializers than its size and fills the rest with such entries, so a row
  // forgotten in the middle would silently shift all later routines by one number.
  Kind What = Kind::Unused;
  // Empty instead of null by default, so RoutineName can hand the pointer on without testing it.
  const char* Name = "";
  void (*Fn)() = nullptr;              // pictures and scenes
  const engine::Room* Room = nullptr;  // rooms
};

// The four helpers fill Entry by position, so its fields must keep their order. This one leaves Fn
// null, which is how CallRoutine recognizes that there is nothing to run.
constexpr Entry R(const char* name, const engine::Room* room) { return {Kind::Room, name, nullptr, room}; }
constexpr Entry P(const char* name, void (*fn)()) { return {Kind::Picture, name, fn, nullptr}; }
constexpr Entry S(const char* name, void (*fn)()) { return {Kind::Scene, name, fn, nullptr}; }
// The name is text for whoever lists the routines: RoutineName(15) gives "not called", whereas a
// number outside the range gives an empty string.
constexpr Entry U() { return {Kind::Unused, "not called", nullptr, nullptr}; }

// Index 0 is unused. A constant, like the rooms: nothing of it is built
// when the program starts.
constexpr std::array<Entry, kRoutineCount + 1> kTable = {
    U(),
    S("the ride in the ghost train", GhostTrainRide),        // 1
    R("Weltraumhafen", &kWeltraumhafen),                      // 2
    S("the shuttle service of the fairground", ShuttleService),  // 3
    S("the sub-priest without a donation", SubPriestWithoutDonation),  // 4
    P("the entry screen of the church", ChurchEntryScreen),  // 5
    R("Brunnen", &kBrunnen),                                  // 6
    S("a telephone call", TelephoneCall),                     // 7
    S("the telephone of QOZ's office", QozTelephone),         // 8
    S("answers 1 to 3 about Professor X", ProfessorXWrongAnswer),  // 9
    S("answer 4 about Professor X", ProfessorXNoIdea),       // 10
    R("a cave", &kHoehle),                                    // 11
    R("a rest house", &kRasthaus),                            // 12
    S("the last scene of the self-kill", SelfKillLastScene),  // 13
    R("Lazarett", &kLazarett),                                // 14
    U(), U(), U(),                                            // 15 16 17
    S("looking at the barkeeper", LookAtBarkeeper),           // 18
    S("free speech", FreeSpeech),                             // 19
    S("the public teleporter's seventh destination", TeleporterSecretSeven),  // 20
    S("looking at the tower of Niberun", TowerView),          // 21
    S("the slot machines of the fairground", SlotMachines),   // 22
    P("the whole cemetery screen", CemeteryFullScreen),       // 23
    P("the map of sector B", DrawMapSectorBAnsi),             // 24
    P("the map of sectors C and D", DrawMapSectorCDAnsi),      // 25
    P("the drunk of the inn", DrunkPicture),                  // 26
    P("Niberun and its well", DrawMapNiberunAnsi),            // 27
    P("the sub-priest", SubPriestPicture),                    // 28
    R("the harbour of Niberun", &kHafenNiberun),              // 29
    R("Wasserwerksstand", &kWasserwerksstand),                // 30
    S("the man in the shadow", ManInTheShadow),              // 31
    P("the portrait of a female player", FemalePortrait),    // 32
    R("Ufo", &kUfo),                                          // 33
    U(),                                                      // 34
    R("Parkstrasse", &kParkstrasse),                          // 35
    R("Seestrasse", &kSeestrasse),                            // 36
    S("the bus ride", BusRide),                               // 37
    U(), U(),                                                 // 38 39
    S("the scene after the laboratory switch", ProfessorGrowsBig),  // 40
    U(),                                                      // 41
    P("the screen before a seller's or clerk's text", CounterScreen),  // 42
    U(),                                                      // 43
    P("Qoz the pharmacist", QozPicture),                      // 44
    R("Lowmemsquare", &kLowmemsquare),                        // 45
    R("Busstation Kuhd.", &kBusstationKuhd),                  // 46
    P("the player menu", PlayerMenuPicture),                  // 47
    P("under a teleporter's destination menu", TeleporterPanel),  // 48
    R("Beim Koenig", &kBeimKoenig),                           // 49
    R("Lager", &kLager),                                      // 50
    R("Ausreisebuero", &kAusreisebuero),                      // 51
    U(),                                                      // 52
    R("Underground", &kUnderground),                          // 53
    U(),                                                      // 54
    P("the man in the dark alley", AlleyManPicture),          // 55
    U(), U(), U(), U(),                                       // 56 57 58 59
    P("the character form", CharacterForm),                   // 60
    R("the pharmaceutical laboratory", &kPharmalabor),        // 61
    S("talking to the barkeeper", TalkToBarkeeper),           // 62
    R("Hochhaus", &kHochhaus),                                // 63
    R("Qozs Wohnung", &kQozsWohnung),                         // 64
    R("Olks Wohnung", &kOlksWohnung),                         // 65
    R("Bibelothek", &kBibelothek),                            // 66
    R("Fabrik", &kFabrik),                                    // 67
    R("FLiMMORS Schlafzimmer", &kFlimmorsSchlafzimmer),       // 68
    R("FLiMMORS Kammer", &kFlimmorsKammer),                   // 69
    R("FLiMMORS Kueche", &kFlimmorsKueche),                   // 70
    R("FLiMMoRS Haus", &kFlimmorsHaus),                       // 71
    P("the map of the island", DrawMapIslandAnsi),            // 72
    P("the flowers on the grave", GraveFlowers),              // 73
    P("the teleporter", TeleporterPicture),                   // 74
    P("the drunken clown", DrunkenClownPicture),              // 75
};

// The gate in front of the table. It has to be passed before the cast to size_t, which would turn
// a negative number into a huge index. Slot 0 exists, so that a routine's number is directly its
// index, but 0 itself is refused here.
bool Valid(int n) { return n >= 1 && n <= kRoutineCount; }

}  // namespace

// The && reads the table only once the number is known to be valid. For example, 6 (the well)
// gives true, 7 (a telephone call) and the gap 15 give false.
bool IsRoomRoutine(int n) { return Valid(n) && kTable[static_cast<size_t>(n)].What == Kind::Room; }

// True for rooms as well as for pictures and scenes, so a true result does not mean that
// CallRoutine has a function to run for this number.
bool IsCalledRoutine(int n) { return Valid(n) && kTable[static_cast<size_t>(n)].What != Kind::Unused; }

// Checks nothing, so callers must first have a true result from IsRoomRoutine(n). For a picture, a
// scene or a gap the Room pointer is null, and outside the range there is no entry at all. The
// reference points to a constant and stays valid for the whole run.
const engine::Room& RoutineRoom(int n) { return *kTable[static_cast<size_t>(n)].Room; }

void CallRoutine(int n) {
  // A number outside the range is dropped without any output, unlike a gap inside it, which gets a
  // message below.
  if (!Valid(n)) return;
  const Entry& e = kTable[static_cast<size_t>(n)];
  // Decides by the function pointer and not by What. Number 27 draws the map of Niberun; number 6
  // is a room without a function and ends in the same message as the unused 15. Rooms are to be
  // fetched with RoutineRoom instead.
  if (e.Fn)
    e.Fn();
  else
    engine::ShowNotAvailable();
}

// Gives a usable string for every number: the range is tested first, and both 0 and 76 yield the
// empty one.
const char* RoutineName(int n) { return Valid(n) ? kTable[static_cast<size_t>(n)].Name : ""; }

}  // namespace world

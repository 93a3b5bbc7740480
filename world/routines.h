// The external routines 1..75, called by number. They are built into the
// program (there is no module file to load): each is a room, entered by a
// move like any other room, or a picture or scene that is called. The one
// index of them, number to room or function, is world/routines.cpp; the
// places name them by Routine.
#pragma once
#include <cstdint>

#include "engine/room.h"

namespace world {

constexpr int kRoutineCount = 75;

// The numbered routines, by the names of their rooms and functions. The
// numbers 15-17, 34, 38, 39, 41, 43, 52, 54 and 56-59 are called by
// nothing.
enum class Routine : uint8_t {
  GhostTrainRide = 1,
  Weltraumhafen = 2,
  ShuttleService = 3,
  SubPriestWithoutDonation = 4,
  ChurchEntryScreen = 5,
  Brunnen = 6,
  TelephoneCall = 7,
  QozTelephone = 8,
  ProfessorXWrongAnswer = 9,
  ProfessorXNoIdea = 10,
  Hoehle = 11,
  Rasthaus = 12,
  SelfKillLastScene = 13,
  Lazarett = 14,
  LookAtBarkeeper = 18,
  FreeSpeech = 19,
  TeleporterSecretSeven = 20,
  TowerView = 21,
  SlotMachines = 22,
  CemeteryFullScreen = 23,
  MapSectorB = 24,
  MapSectorCD = 25,
  DrunkPicture = 26,
  MapNiberun = 27,
  SubPriestPicture = 28,
  HafenNiberun = 29,
  Wasserwerksstand = 30,
  ManInTheShadow = 31,
  FemalePortrait = 32,
  Ufo = 33,
  Parkstrasse = 35,
  Seestrasse = 36,
  BusRide = 37,
  ProfessorGrowsBig = 40,
  CounterScreen = 42,
  QozPicture = 44,
  Lowmemsquare = 45,
  BusstationKuhd = 46,
  PlayerMenuPicture = 47,
  TeleporterPanel = 48,
  BeimKoenig = 49,
  Lager = 50,
  Ausreisebuero = 51,
  Underground = 53,
  AlleyManPicture = 55,
  CharacterForm = 60,
  Pharmalabor = 61,
  TalkToBarkeeper = 62,
  Hochhaus = 63,
  QozsWohnung = 64,
  OlksWohnung = 65,
  Bibelothek = 66,
  Fabrik = 67,
  FlimmorsSchlafzimmer = 68,
  FlimmorsKammer = 69,
  FlimmorsKueche = 70,
  FlimmorsHaus = 71,
  MapIsland = 72,
  GraveFlowers = 73,
  TeleporterPicture = 74,
  DrunkenClownPicture = 75,
};

// The argument of Routine::Pharmalabor: the door the laboratory is
// entered through.
namespace LabDoor {
enum : uint8_t {
  FromPharmacy = 1,  // the pharmacy's small passage in the temple
  FromHall = 2,      // the steel door in the headquarters' hall
};
}  // namespace LabDoor

// Routine n is a room (n in 1..75).
bool IsRoomRoutine(int n);
// Routine n is one the game calls: a room, a picture or a scene.
bool IsCalledRoutine(int n);
// The room of routine n; IsRoomRoutine(n) must hold.
const engine::Room& RoutineRoom(int n);
inline const engine::Room& RoutineRoom(Routine r) { return RoutineRoom(static_cast<int>(r)); }
// Runs picture or scene routine n. A number the game never calls (and a
// room routine, which is entered, not called) shows the not-available
// notice.
void CallRoutine(int n);
inline void CallRoutine(Routine r) { CallRoutine(static_cast<int>(r)); }
// What routine n is, in a few words.
const char* RoutineName(int n);

// The cell of a room table that runs routine r: a room routine is entered
// (arg handed to its visit), any other runs and the room goes on.
constexpr engine::Cell Run(Routine r, int arg = 0) { return engine::RunRoutine(static_cast<int>(r), arg); }

}  // namespace world

// The routines of the routine table.
#pragma once
#include "engine/room.h"

namespace modules {

// Scenes.
void GhostTrainRide();       // 1: ends in the station hall
void ShuttleService();       // 3
void SubPriestWithoutDonation();  // 4
void SlotMachines();         // 22
void TelephoneCall();        // 7: the dialled number is in the command buffer
void QozTelephone();         // 8
void SelfKillLastScene();    // 13
void FreeSpeech();           // 19
void TeleporterSecretSeven();  // 20
void BusRide();              // 37
void ProfessorXWrongAnswer();  // 9: answers 1 to 3 about Professor X; mission step 5, saved
void ProfessorXNoIdea();       // 10: answer 4; mission step 5, saved
void ManInTheShadow();         // 31: the contact man at mission step 6
void ProfessorGrowsBig();      // 40: after the laboratory switch (step 12 is set and saved)
void LookAtBarkeeper();        // 18
void TalkToBarkeeper();        // 62: the rats, the book he wants (Flags[9], saved) and the trade
void TowerView();            // 21

// Pictures.
void ChurchEntryScreen();  // 5: for every caller, shown a moment
void SubPriestPicture();   // 28: clears the screen; ANSI callers only
void DrunkenClownPicture();  // 75: below the header, without clearing
void FemalePortrait();     // 32: clears the screen like the male portrait
void PlayerMenuPicture();  // 47
void TeleporterPanel();    // 48
void AlleyManPicture();    // 55
void CharacterForm();      // 60
void CounterScreen();      // 42: clears the screen, the counter of a seller or clerk
void DrunkPicture();       // 26: the drunk of the inn; clears the screen
void TeleporterPicture();  // 74
void CemeteryFullScreen();  // 23: header, picture and text of "Friedhof"
void GraveFlowers();        // 73
void QozPicture();          // 44: clears the screen like the male portrait

// Rooms.
extern const engine::Room kWasserwerksstand;  // 30
extern const engine::Room kUfo;             // 33
extern const engine::Room kLowmemsquare;    // 45
extern const engine::Room kBusstationKuhd;  // 46
extern const engine::Room kParkstrasse;     // 35
extern const engine::Room kSeestrasse;      // 36
// 61: the visit's argument is 1 through the pharmacy's passage, 2 through
// the headquarters' steel door.
extern const engine::Room kPharmalabor;
extern const engine::Room kBrunnen;         // 6
extern const engine::Room kHoehle;          // 11
extern const engine::Room kRasthaus;        // 12
extern const engine::Room kHafenNiberun;    // 29
extern const engine::Room kHochhaus;        // 63
extern const engine::Room kWeltraumhafen;   // 2: the spaceport behind Kuhdorf
extern const engine::Room kAusreisebuero;   // 51: its emigration office
extern const engine::Room kUnderground;     // 53: the underground under the Lowmemsquare
extern const engine::Room kLazarett;        // 14: treatments for hit points
extern const engine::Room kBeimKoenig;      // 49: the king in Niberun's town hall
extern const engine::Room kQozsWohnung;     // 64
extern const engine::Room kOlksWohnung;     // 65
extern const engine::Room kBibelothek;      // 66: the library of the island
extern const engine::Room kLager;           // 50: the warehouse on the Seestrasse
extern const engine::Room kFabrik;          // 67: FLiMMoR's letter factory behind it
extern const engine::Room kFlimmorsHaus;    // 71: his house, with the rooms 68 to 70
extern const engine::Room kFlimmorsSchlafzimmer;  // 68
extern const engine::Room kFlimmorsKammer;  // 69
extern const engine::Room kFlimmorsKueche;  // 70

}  // namespace modules

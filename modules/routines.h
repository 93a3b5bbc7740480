// The routines written so far, for the routine table.
#pragma once
#include "engine/room.h"

namespace modules {

// Scenes.
void ShuttleService();       // 3
void SubPriestWithoutDonation();  // 4
void SlotMachines();         // 22
void TelephoneCall();        // 7: the dialled number is in the command buffer
void SelfKillLastScene();    // 13
void FreeSpeech();           // 19
void TeleporterSecretSeven();  // 20
void BusRide();              // 37

// Pictures.
void ChurchEntryScreen();  // 5: for every caller, shown a moment
void SubPriestPicture();   // 28: clears the screen; ANSI callers only
void DrunkenClownPicture();  // 75: below the header, without clearing
void FemalePortrait();     // 32: clears the screen like the male portrait
void PlayerMenuPicture();  // 47
void TeleporterPanel();    // 48
void AlleyManPicture();    // 55
void CharacterForm();      // 60
void TeleporterPicture();  // 74

// Rooms.
extern const engine::Room kWasserwerksstand;  // 30
extern const engine::Room kUfo;             // 33
extern const engine::Room kLowmemsquare;    // 45
extern const engine::Room kBusstationKuhd;  // 46
extern const engine::Room kHochhaus;        // 63

}  // namespace modules

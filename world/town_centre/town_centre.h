// The town centre: what other places use of it. Its rooms are found by
// name; these are its pictures, its two maps and its routines.
#pragma once

namespace world {

// ---- pictures (ANSI callers only) ----

// After the header of Mainstreet, Mainstreet Sued, Ravestrasse,
// Leerstrasse and Marktstrasse (15 lines).
void ShowPictureStreet();
// The player's own male face, shown by ShowPortrait in dialogues; clears
// the screen (13 lines).
void ShowPictureMalePortrait();
// After the header of "Dunkle Gasse" (12 lines).
void ShowPictureAlley();
// LOOK and GO on the wall in "Dunkle Gasse": the graffiti wall, as text for
// callers without ANSI (17 lines; the caller writes the header and waits).
void ShowPictureWall();

// ---- maps ----

// KARTE in the cemetery, Mainstreet West and the rooms around them.
void ShowMapSectorA();
// KARTE in Mainstreet Sued, temple, rave street, disco, station and park.
void ShowMapSectorB();
// Routine 24: clears the screen, the map of sector B (the text form for
// callers without ANSI); without waiting.
void DrawMapSectorBAnsi();

// ---- routines ----

void TelephoneCall();          // 7: the dialled number is in the command buffer
void TeleporterSecretSeven();  // 20
void FemalePortrait();         // 32: clears the screen like the male portrait
void BusRide();                // 37
void TeleporterPanel();        // 48
void AlleyManPicture();        // 55
void TeleporterPicture();      // 74

}  // namespace world

// Region maps shown by KARTE: a plain text form and an ANSI colour form
// for callers with ANSI. Every Show... clears the screen, draws the map and
// ends with PressEnter (except ShowMapGalbar, see there).
#pragma once

namespace engine {

// KARTE in the rooms of the makers' headquarters and the management office.
void ShowMapHeadquarters();
// KARTE in the cemetery, Mainstreet West and the rooms around them.
void ShowMapSectorA();
// KARTE in Mainstreet Sued, temple, rave street, disco, station and park.
void ShowMapSectorB();
// KARTE in the market streets, job office, harbour and car park.
void ShowMapSectorCD();
// KARTE in the canal, portal, well, laboratory, storeroom and bank.
void ShowMapCanal();
// KARTE in Castle Niberun, the tower and the inn (town plan of Niberun).
void ShowMapNiberun();
// KARTE in the American village rooms.
void ShowMapVillage();
// The land map of Galbar, shown by the land-map room and the map look on
// the clearing: clears the screen and draws it, without PressEnter.
void ShowMapGalbar();
// KARTE in the island rooms: the island map and PressEnter.
void ShowMapIsland();

// The map pictures of the external routines, without waiting; callers
// without ANSI get the text form instead of escape codes.
// Routine 24: clears the screen, the map of sector B.
void DrawMapSectorBAnsi();
// Routine 25: clears the screen, the map of sectors C and D.
void DrawMapSectorCDAnsi();
// Routine 27: Niberun and its well, numbered like the places of Castle
// Niberun; drawn below the room's header (15 lines, no clear).
void DrawMapNiberunAnsi();
// Routine 72: clears the screen, the island map.
void DrawMapIslandAnsi();

}  // namespace engine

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

// ANSI map pictures that the external routines draw (no clear, no wait):
// routine 24 the map of sector B, 25 of sectors C and D, 27 Niberun and
// its well, 72 the island.
void DrawMapSectorBAnsi();
void DrawMapSectorCDAnsi();
void DrawMapNiberunAnsi();
void DrawMapIslandAnsi();

}  // namespace engine

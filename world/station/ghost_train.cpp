// The ride in the ghost train from the station's timetable (routine 1).
// It ends where it began: in the station hall.
#include "world/scene.h"
#include "world/station/station.h"

namespace world {

// Starts below the boarding screen, where the player has just sat down.
void GhostTrainRide() {
  DoorWriteLn("[GEiSTERZUG] Mit einem Ruck faehrt der Zug an. Draussen ziehen Landschaften");
  DoorWriteLn("vorbei, die es gar nicht gibt: Waelder aus Grabsteinen, ein See aus Nebel und");
  DoorWriteLn("eine Kuhweide, auf der die Kuehe ihre Koepfe unterm Arm tragen. Der Schaffner");
  DoorWriteLn("schwebt durch die Abteiltuer (ohne sie aufzumachen) und will deine Fahrkarte");
  DoorWriteLn("sehen. Als du keine hast, lacht er hohl: \"Macht nix, im Jenseits zahlt man");
  DoorWriteLn("spaeter!\"");
  DoorNewLine();
  PressEnter();
  ShowHeader();
  DoorWriteLn("Der Coole Sam dreht sich zu dir um und grinst mit genau zwei Zaehnen:");
  DoorWriteLn("\"Naechster Halt: Endstation! Alles aussteigen, wer noch Beine hat!\"");
  DoorNewLine();
  DoorWriteLn("Der Zug rast auf eine Mauer zu... du kneifst die Augen zu...");
  PauseMs(1000);
  DoorWriteLn("                     *** W O O O O O S C H H H ***");
  PauseMs(500);
  DoorNewLine();
  DoorWriteLn("Als du die Augen wieder aufmachst, sitzt du auf dem staubigen Boden der");
  DoorWriteLn("Bahnhofshalle. Vom Zug keine Spur... nur die Tabelle mit den Abfahrtszeiten");
  DoorWriteLn("haengt noch genauso schief an der Wand wie vorher.");
  DoorNewLine();
  PressEnter();
}

}  // namespace world

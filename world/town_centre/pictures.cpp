// Pictures around the town centre: the street, the portraits in the
// dialogues, the dark alley and its wall; and those of the external
// routines: the female portrait (32), the teleporter pad (48), the man in
// the dark alley (55), the teleporter (74).
#include "engine/art.h"
#include "world/scene.h"
#include "world/town_centre/art/alley.ans.h"
#include "world/town_centre/art/alley_man.ans.h"
#include "world/town_centre/art/portrait_female.ans.h"
#include "world/town_centre/art/portrait_male.ans.h"
#include "world/town_centre/art/street.ans.h"
#include "world/town_centre/art/teleporter.ans.h"
#include "world/town_centre/art/teleporter_panel.ans.h"
#include "world/town_centre/art/wall.ans.h"
#include "world/town_centre/art/wall.asc.h"
#include "world/town_centre/town_centre.h"

namespace world {

void FemalePortrait() {
  DoorClrScr();
  if (!engine::AnsiCaller()) return;
  DoorWriteText(Art(art::town_centre::kPortraitFemale));
}

void TeleporterPanel() {
  if (!engine::AnsiCaller()) return;
  DoorWriteText(Art(art::town_centre::kTeleporterPanel));
}

void AlleyManPicture() {
  DoorClrScr();
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[DER ALTE MANN] Der Alte mustert dich mit seinen trueben Augen...");
    return;
  }
  DoorWriteText(Art(art::town_centre::kAlleyMan));
}

// The picture with its caption for ANSI callers, the caption as prose for
// others.
void TeleporterPicture() {
  DoorClrScr();
  if (engine::AnsiCaller()) {
    DoorWriteText(Art(art::town_centre::kTeleporter));
    return;
  }
  DoorWriteLn("[TELEPORTER] Eine rostige Kabine mit einer Glastuer, hinter der es leise");
  DoorWriteLn("knistert und blau flimmert. Ein paar Funken tanzen durch die Luft. Auf einem");
  DoorWriteLn("verbeulten Schild steht: \"Benutzung nur mit Genehmigung der MUD-Leitung!\"");
}

void ShowPictureStreet() { DrawPicture(Art(art::town_centre::kStreet)); }

void ShowPictureMalePortrait() { DrawClearedPicture(Art(art::town_centre::kPortraitMale)); }

void ShowPictureAlley() { DrawPicture(Art(art::town_centre::kAlley)); }

void ShowPictureWall() {
  if (AnsiCaller())
    DrawPicture(Art(art::town_centre::kWall));
  else
    DoorWriteText(Art(art::town_centre::kWallPlain));
}

}  // namespace world

// The cemetery: what other places use of it.
#pragma once

namespace world {

// Vozo, drawn in the right half of the screen: the hot-dog purchase and the
// conference room (20 lines; ANSI callers only).
void ShowPictureRightHalf();

void CemeteryFullScreen();  // 23: header, picture and text of "Friedhof"
void GraveFlowers();        // 73

}  // namespace world

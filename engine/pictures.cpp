// Block-graphics pictures.
#include "engine/pictures.h"

#include "door/door.h"

namespace engine {

// Clears the screen for the portraits, the clerk, the trader and the previews, while the pictures
// shown within a screen already begun write nothing, so the header above them stays as it was.
void ShowPictureStreet() {}
void ShowPictureMalePortrait() { door::DoorClrScr(); }
void AgentPortrait() { door::DoorClrScr(); }
void ShowPictureRightHalf() {}
void ShowPictureAlley() {}
void ShowPictureWall() {}
void ShowPictureStation() {}
void ShowPictureClerk() { door::DoorClrScr(); }
void ShowPictureContact() { door::DoorClrScr(); }
void ShowPicturePark() {}
void ShowPicturePreview1() { door::DoorClrScr(); }
void ShowPicturePreview2() { door::DoorClrScr(); }
void ShowPicturePreview3() { door::DoorClrScr(); }
void ShowPicturePreview4() { door::DoorClrScr(); }

}  // namespace engine

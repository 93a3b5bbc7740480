// The pictures of Niberun: the drunk of the inn (26) and the trader of the
// book-for-spray exchange.
#include "engine/art.h"
#include "world/niberun/art/contact.ans.h"
#include "world/niberun/art/drunk.ans.h"
#include "world/niberun/niberun.h"
#include "world/scene.h"

namespace world {

void DrunkPicture() {
  DoorClrScr();
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[DER BETRUNKENE] Der Betrunkene schielt dich aus glasigen Augen an... *hicks*");
    return;
  }
  DoorWriteText(Art(art::niberun::kDrunk));
}

void ShowPictureContact() { DrawClearedPicture(Art(art::niberun::kContact)); }

}  // namespace world

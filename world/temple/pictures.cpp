// The picture of the temple's pharmacist, routine 44.
#include "engine/art.h"
#include "world/scene.h"
#include "world/temple/art/qoz.ans.h"
#include "world/temple/temple.h"

namespace world {

// Qoz in his starry hat with the long white beard, his staff and the
// smoking pot; clears the screen like the other dialogue pictures.
void QozPicture() {
  DoorClrScr();
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[QOZ] Der alte Qoz streicht sich durch seinen langen weissen Bart...");
    return;
  }
  DoorWriteText(Art(art::temple::kQoz));
}

}  // namespace world

// Pictures of the cemetery: the whole cemetery screen for ANSI callers
// (23), the flowers on the grave (73) and Vozo's right half at his hot-dog
// stand.
#include "engine/art.h"
#include "world/cemetery/art/flowers.ans.h"
#include "world/cemetery/art/friedhof.ans.h"
#include "world/cemetery/art/vozo.ans.h"
#include "world/cemetery/cemetery.h"
#include "world/scene.h"

namespace world {

// The cemetery at night: Vozo's crypt under its neon sign, the hot-dog
// stand beside it, the open graves, the outhouse and the old church; then
// the description, which names the stand as (6).
void CemeteryFullScreen() {
  screen::ShowHeader();
  DoorWriteText(Art(art::cemetery::kFriedhof));
}

// A tombstone on an open grave, flowers in red, pink and yellow around it.
void GraveFlowers() {
  if (!engine::AnsiCaller()) return;
  DoorWriteText(Art(art::cemetery::kFlowers));
}

void ShowPictureRightHalf() { DrawPicture(Art(art::cemetery::kVozo)); }

}  // namespace world

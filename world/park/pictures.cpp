// The park with its trees and fountain, after the header of "Park".
#include "engine/art.h"
#include "world/park/art/park.ans.h"
#include "world/park/park.h"
#include "world/scene.h"

namespace world {

void ShowPicturePark() { DrawPicture(Art(art::park::kPark)); }

}  // namespace world

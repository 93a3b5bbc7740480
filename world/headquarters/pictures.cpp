// The clerk at her desk, before her lines in the management office.
#include "engine/art.h"
#include "world/headquarters/art/clerk.ans.h"
#include "world/headquarters/headquarters.h"
#include "world/scene.h"

namespace world {

void ShowPictureClerk() { DrawClearedPicture(Art(art::headquarters::kClerk)); }

}  // namespace world

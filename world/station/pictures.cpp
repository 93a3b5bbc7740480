// The railway station, after the header of "Vor dem Bahnhof".
#include "engine/art.h"
#include "world/scene.h"
#include "world/station/art/station.ans.h"
#include "world/station/station.h"

namespace world {

void ShowPictureStation() { DrawPicture(Art(art::station::kStation)); }

}  // namespace world

// The land map of Galbar.
#include "engine/art.h"
#include "world/galbar/art/map.ans.h"
#include "world/galbar/art/map.asc.h"
#include "world/galbar/galbar.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr MapArt kGalbar{Art(art::galbar::kMapPlain), Art(art::galbar::kMap)};

}  // namespace

void ShowMapGalbar() { DrawClearedMap(kGalbar); }

}  // namespace world

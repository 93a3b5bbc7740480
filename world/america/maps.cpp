// The map of the American village.
#include "engine/art.h"
#include "world/america/america.h"
#include "world/america/art/map.ans.h"
#include "world/america/art/map.asc.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr MapArt kVillage{Art(art::america::kMapPlain), Art(art::america::kMap)};

}  // namespace

void ShowMapVillage() { ShowMap(kVillage); }

}  // namespace world

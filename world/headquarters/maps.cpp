// The map of the makers' headquarters.
#include "engine/art.h"
#include "world/headquarters/art/map.ans.h"
#include "world/headquarters/art/map.asc.h"
#include "world/headquarters/headquarters.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr MapArt kHeadquarters{Art(art::headquarters::kMapPlain), Art(art::headquarters::kMap)};

}  // namespace

void ShowMapHeadquarters() { ShowMap(kHeadquarters); }

}  // namespace world

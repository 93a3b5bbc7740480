// The map of the island.
#include "engine/art.h"
#include "world/island/art/map.ans.h"
#include "world/island/art/map.asc.h"
#include "world/island/island.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr MapArt kIsland{Art(art::island::kMapPlain), Art(art::island::kMap)};

}  // namespace

void ShowMapIsland() { ShowMap(kIsland); }

void DrawMapIslandAnsi() { DrawClearedMap(kIsland); }

}  // namespace world

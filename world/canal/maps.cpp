// The canal map.
#include "engine/art.h"
#include "world/canal/art/map.ans.h"
#include "world/canal/art/map.asc.h"
#include "world/canal/canal.h"
#include "world/scene.h"

namespace world {

namespace {

// Supplies ShowMap with the canal's picture pair, the plain one first and the ANSI one second.
constexpr MapArt kCanal{Art(art::canal::kMapPlain), Art(art::canal::kMap)};

}  // namespace

void ShowMapCanal() { ShowMap(kCanal); }

}  // namespace world

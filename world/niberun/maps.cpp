// The town plan of Niberun.
#include "engine/art.h"
#include "world/niberun/art/map.ans.h"
#include "world/niberun/art/map.asc.h"
#include "world/niberun/niberun.h"
#include "world/scene.h"

namespace world {

namespace {

constexpr MapArt kNiberun{Art(art::niberun::kMapPlain), Art(art::niberun::kMap)};

}  // namespace

void ShowMapNiberun() { ShowMap(kNiberun); }

void DrawMapNiberunAnsi() { DrawMap(kNiberun); }

}  // namespace world

// The map of sectors C and D: the market streets, the job office, the
// harbour and the car park.
#include "engine/art.h"
#include "world/scene.h"
#include "world/streets/art/map_sector_cd.ans.h"
#include "world/streets/art/map_sector_cd.asc.h"
#include "world/streets/streets.h"

namespace world {

namespace {

constexpr MapArt kSectorCD{Art(art::streets::kMapSectorCdPlain), Art(art::streets::kMapSectorCd)};

}  // namespace

void ShowMapSectorCD() { ShowMap(kSectorCD); }

void DrawMapSectorCDAnsi() { DrawClearedMap(kSectorCD); }

}  // namespace world

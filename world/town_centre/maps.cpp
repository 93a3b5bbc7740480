// The maps of sector A (Mainstreet West, the cemetery and the rooms around
// them) and sector B (Mainstreet Sued, the temple, the rave street, the
// station and the park).
#include "engine/art.h"
#include "world/scene.h"
#include "world/town_centre/art/map_sector_a.ans.h"
#include "world/town_centre/art/map_sector_a.asc.h"
#include "world/town_centre/art/map_sector_b.ans.h"
#include "world/town_centre/art/map_sector_b.asc.h"
#include "world/town_centre/town_centre.h"

namespace world {

namespace {

constexpr MapArt kSectorA{Art(art::town_centre::kMapSectorAPlain), Art(art::town_centre::kMapSectorA)};
constexpr MapArt kSectorB{Art(art::town_centre::kMapSectorBPlain), Art(art::town_centre::kMapSectorB)};

}  // namespace

void ShowMapSectorA() { ShowMap(kSectorA); }

void ShowMapSectorB() { ShowMap(kSectorB); }

void DrawMapSectorBAnsi() { DrawClearedMap(kSectorB); }

}  // namespace world

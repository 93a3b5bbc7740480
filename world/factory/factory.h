// The warehouse, FLiMMoR's letter factory and his house.
#pragma once
#include "engine/room.h"

namespace world {

extern const engine::Room kLager;                 // 50: the warehouse on the Seestrasse
extern const engine::Room kFabrik;                // 67: FLiMMoR's letter factory behind it
extern const engine::Room kFlimmorsSchlafzimmer;  // 68
extern const engine::Room kFlimmorsKammer;        // 69
extern const engine::Room kFlimmorsKueche;        // 70
extern const engine::Room kFlimmorsHaus;          // 71: his house, with the rooms 68 to 70

}  // namespace world

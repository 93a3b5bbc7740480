// The high-rise at the end of the empty street and its two flats.
#pragma once
#include "engine/room.h"

namespace world {

extern const engine::Room kHochhaus;     // 63
extern const engine::Room kQozsWohnung;  // 64
extern const engine::Room kOlksWohnung;  // 65

}  // namespace world

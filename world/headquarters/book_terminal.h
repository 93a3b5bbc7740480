// The book terminal behind the laptop in "FLiMMoRs Buero": a menu of its
// own that orders a book and pays it from the bank account or in cash.
#pragma once
#include "engine/room.h"

namespace world {

// Runs the terminal; returns the move back into "FLiMMoRs Buero".
engine::Next BookTerminal(engine::Visit& v);

}  // namespace world

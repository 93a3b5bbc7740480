// The PC's eight colours and the ANSI terminal's, which number them in
// another order. This header includes nothing of the game.
#pragma once
#include <cstdint>

namespace base {

// The ANSI number (30 + n foreground, 40 + n background) of each PC
// colour: black, blue, green, cyan, red, magenta, brown, light grey. The
// order is its own inverse: kAnsiColour[n] is also the PC colour of the
// ANSI colour n.
inline constexpr uint8_t kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace base

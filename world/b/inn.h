// The inn of Niberun: what its routines use of it.
#pragma once

namespace world {

// The trade of "The Book" for the "Anti-RKKR-Spray": three screens, the
// exchange (saved) and Flags[8] cleared.
void BookTrade();

}  // namespace world

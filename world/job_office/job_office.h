// The job office: what other places use of it.
#pragma once

namespace world {

void CounterScreen();  // 42: clears the screen, the counter of a seller or clerk

}  // namespace world

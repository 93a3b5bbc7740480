// The waterfall and the park: what other places use of them.
#pragma once

namespace world {

// After the header of "Park" (16 lines; ANSI callers only).
void ShowPicturePark();

}  // namespace world

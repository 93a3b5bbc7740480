// The railway station: what other places use of it.
#pragma once

namespace world {

// After the header of "Vor dem Bahnhof" (17 lines; ANSI callers only).
void ShowPictureStation();

void GhostTrainRide();  // 1: ends in the station hall

}  // namespace world

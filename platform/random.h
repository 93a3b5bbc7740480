// The one source of random numbers; tests seed it to fix every choice.
#pragma once
#include <cstdint>

namespace platform {

void SeedRandom(uint32_t seed);
// Seeds from the clock and the process id (start of a real session).
void RandomizeFromClock();
// Uniform 0 .. n-1; 0 when n <= 0.
int Random(int n);

}  // namespace platform

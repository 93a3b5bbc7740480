/*
 * Draws every number from one shared generator with a fixed starting seed, so unseeded runs repeat
 * the same sequence.
 */
#include "platform/random.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace platform {
namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(1997);
  return gen;
}
}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

void RandomizeFromClock() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The process id's low 16 bits land in the upper half, to tell apart processes seeded at the
  // same tick.
  SeedRandom(static_cast<uint32_t>(now) ^ (static_cast<uint32_t>(getpid()) << 16));
}

int Random(int n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int> dist(0, n - 1);
  return dist(Generator());
}

}  // namespace platform

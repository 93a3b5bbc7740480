// The counter shown before a seller's or clerk's text (42), in the job
// office, the market and the spaceport.
#include "engine/art.h"
#include "world/job_office/art/counter.ans.h"
#include "world/job_office/art/counter.asc.h"
#include "world/job_office/job_office.h"
#include "world/scene.h"

namespace world {

// The counter with its bell and the sign above it, in colour; callers
// without ANSI get the same lines without the colour codes.
void CounterScreen() {
  screen::ShowHeader();
  DoorWriteText(engine::AnsiCaller() ? Art(art::job_office::kCounter) : Art(art::job_office::kCounterPlain));
}

}  // namespace world

// What the door program keeps in memory while it runs.
#pragma once

namespace platform {

// Returns the heap's free pages to the system. Cheap when nothing was
// freed since the last call.
void ReleaseFreeMemory();

}  // namespace platform

// What the door program keeps in memory while it runs.
#pragma once

namespace platform {

// Gives back the pages of the code that ran the static constructors (the
// room tables' builders): it never runs again. Call once, at the start of
// main. Only pages lying wholly inside that code go; a page touched later
// comes back from the program file as any other.
void DropStartupCode();

// Returns the heap's free pages to the system. Cheap when nothing was
// freed since the last call.
void ReleaseFreeMemory();

}  // namespace platform

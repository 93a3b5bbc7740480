#include "platform/resident.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The constructors of the program's static objects, as the linker lists
// them (the C library runs them before main).
extern "C" {
extern void (*__init_array_start[])(int, char**, char**) __attribute__((weak));
extern void (*__init_array_end[])(int, char**, char**) __attribute__((weak));
}

namespace platform {

void DropStartupCode() {
  auto* const begin = __init_array_start;
  auto* const end = __init_array_end;
  if (!begin || end <= begin) return;
  // The compiler puts every constructor in .text.startup and the linker
  // keeps those together: the code from the first constructor to the
  // last ran once.
  uintptr_t first = UINTPTR_MAX, last = 0;
  for (auto* f = begin; f != end; ++f) {
    const auto at = reinterpret_cast<uintptr_t>(*f);
    if (at < first) first = at;
    if (at > last) last = at;
  }
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (first + page - 1) & ~(page - 1), to = last & ~(page - 1);
  // Code elsewhere (a constructor of a library far from the others) would
  // make the span cover the program: then nothing goes.
  constexpr uintptr_t kMostStartupCode = 1 << 20;
  if (to <= from || to - from > kMostStartupCode) return;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void ReleaseFreeMemory() { malloc_trim(0); }

}  // namespace platform

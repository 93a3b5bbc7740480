// File access shared by the session's node file and the setup functions.
#pragma once
#include <cstdint>

namespace nodes {

int64_t NodeOffset(uint32_t i);
// Whole records in the open file (0 when it cannot be asked).
uint32_t RecordsIn(int fd);
// True when another process holds node's presence lock, or when that
// cannot be asked.
bool PresenceLockHeldElsewhere(int fd, uint32_t node);

}  // namespace nodes

// What the game asks of DOS beyond files: memory, disk figures and the
// environment.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Free memory available to the program, in bytes.
int64_t FreeMemory();
// Free space and total size of the current drive (directory), in bytes;
// -1 when unknown.
int64_t DiskFree();
int64_t DiskSize();
// The value of an environment variable, "" when not set.
std::string GetEnv(const std::string& name);

}  // namespace platform

// What the game asks of DOS beyond files: the file-sharing check, memory,
// disk figures and the environment.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The multiplex interrupt INT 2Fh: returns AL after the call with AX = ax.
// File sharing (AX = 1000h) answers FFh: the host shares files always.
uint8_t MultiplexInt2F(uint16_t ax);

// Free memory available to the program, in bytes.
int64_t FreeMemory();
// Free space and total size of the current drive (directory), in bytes;
// -1 when unknown.
int64_t DiskFree();
int64_t DiskSize();
// The value of an environment variable, "" when not set.
std::string GetEnv(const std::string& name);

}  // namespace platform

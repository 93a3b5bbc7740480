// File access shared by the player file and the purge.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace players {

// Record lock on [start, start + len) (len 0: to the end of any file);
// false with errno set when it fails (or is busy, without wait). The lock
// belongs to the open file, not to the process: closing another handle of
// the same file (a viewer, a reader) leaves it in place.
bool LockRange(int fd, short type, int64_t start, int64_t len, bool wait);
// True when another open file (another door) holds a lock that a write
// lock on [start, start + len) would meet, or when that cannot be told.
bool LockedElsewhere(int fd, int64_t start, int64_t len);
// The same, waiting; a failure ends the process.
void LockOrHalt(int fd, short type, int64_t start, int64_t len);
void Unlock(int fd, int64_t start, int64_t len);
// Reads up to n bytes at offset (fewer only at the end of the file).
size_t ReadFull(int fd, uint8_t* buf, size_t n, int64_t offset);
// Writes all n bytes at offset; a failure ends the process.
void WriteFull(int fd, const uint8_t* buf, size_t n, int64_t offset);
// The same, false with errno set when the write fails.
bool WriteAll(int fd, const uint8_t* buf, size_t n, int64_t offset);
// Opens a data file for reading and writing; with `create`, a missing
// file is created with mode 0660. -1 with errno on failure.
int OpenDataFile(const std::string& hostPath, bool create);
// Host path of USERS.MUD in the program directory.
std::string UsersPath();

}  // namespace players

// The data files several nodes share: whole-buffer reads and writes at an
// offset, POSIX record locks (Linux open-file locks), and the exit codes
// of failed file operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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
// Reads up to n bytes at offset (fewer only at the end of the file); an
// error ends the process.
size_t ReadFull(int fd, uint8_t* buf, size_t n, int64_t offset);
// Writes all n bytes at offset; an error ends the process.
void WriteFull(int fd, const uint8_t* buf, size_t n, int64_t offset);
// The same, false with errno set when the write fails.
bool WriteAll(int fd, const uint8_t* buf, size_t n, int64_t offset);
// Opens a data file for reading and writing; with `create`, a missing
// file is created with mode 0660. -1 with errno on failure.
int OpenDataFile(const std::string& hostPath, bool create);

// The exit code for a failed file operation: DOS's numbers where one fits
// (2 not found, 3 path, 4 too many files, 5 access denied, 6 bad handle,
// 33 lock violation, 100 read error, 101 write error / disk full,
// 150 write-protected).
int IoErrorCode(int err, bool writing);
// Ends the process with IoErrorCode(err, writing), after a line on the
// local screen that names the file (when given) and the reason.
[[noreturn]] void IoHalt(int err, bool writing, std::string_view file = {});
// The same for the data file open on fd (named by its path).
[[noreturn]] void IoHaltOn(int fd, int err, bool writing);

}  // namespace platform

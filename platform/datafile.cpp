/*
 * Wraps locking, positioned reads and writes, and opening of shared files so that interrupted
 * calls are repeated and partial transfers are carried on. Some functions report failure to the
 * caller; others end the process through IoHaltOn, which finds the file's name from its
 * descriptor, and IoHalt, which turns errno into an exit code and a message. Offsets are passed
 * with each transfer, so the descriptor's own file position is neither used nor moved.
 */
#include "platform/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/halt.h"
#include "platform/pc.h"

namespace platform {

bool LockRange(int fd, short type, int64_t start, int64_t len, bool wait) {
  // The zeroed structure matters: open-file locks require l_pid to be 0.
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(len);
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool LockedElsewhere(int fd, int64_t start, int64_t len) {
  struct flock fl {};
  // Asking as a writer makes both read and write locks count as a conflict. The kernel reports the
  // lock it met in fl, or sets l_type to F_UNLCK when the range is free; locks held through this
  // same open file do not conflict.
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(len);
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return true;  // cannot tell
  return fl.l_type != F_UNLCK;
}

void LockOrHalt(int fd, short type, int64_t start, int64_t len) {
  if (!LockRange(fd, type, start, len, true)) IoHaltOn(fd, errno, type == F_WRLCK);
}

void Unlock(int fd, int64_t start, int64_t len) { LockRange(fd, F_UNLCK, start, len, false); }

size_t ReadFull(int fd, uint8_t* buf, size_t n, int64_t offset) {
  size_t got = 0;
  while (got < n) {
    // Asks for the rest after a short read: if 200 of 512 bytes at offset 1000 arrive, the next
    // call wants 312 at 1200.
    const ssize_t r = pread(fd, buf + got, n - got, static_cast<off_t>(offset + int64_t(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      IoHaltOn(fd, errno, false);
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

bool WriteAll(int fd, const uint8_t* buf, size_t n, int64_t offset) {
  size_t put = 0;
  while (put < n) {
    const ssize_t w = pwrite(fd, buf + put, n - put, static_cast<off_t>(offset + int64_t(put)));
    if (w < 0) {
      if (errno == EINTR) continue;
      // errno is still that of pwrite, which WriteFull relies on. Earlier parts of the buffer may
      // already be in the file.
      return false;
    }
    put += static_cast<size_t>(w);
  }
  return true;
}

void WriteFull(int fd, const uint8_t* buf, size_t n, int64_t offset) {
  if (!WriteAll(fd, buf, n, offset)) IoHaltOn(fd, errno, true);
}

int OpenDataFile(const std::string& hostPath, bool create) {
  for (;;) {
    int fd = open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    // O_EXCL lets one of several creators win, so the mode is set by the one that made the file; a
    // loser goes round and opens what the winner created.
    fd = open(hostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd >= 0) {
      fchmod(fd, 0660);  // whatever the umask says: the nodes share a group
      return fd;
    }
    if (errno != EEXIST) return -1;  // else another node created it just now
  }
}

int IoErrorCode(int err, bool writing) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return 5;
    case EBADF:
      return 6;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
      return 33;
    case EROFS:
      return 150;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      // With no closer match, the direction of the transfer decides.
      return writing ? 101 : 100;
  }
}

namespace {
std::string Reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "Platte voll";
    case EFBIG:
      return "Datei zu gross";
    case EROFS:
      return "Dateisystem nur lesbar";
    case EACCES:
    case EPERM:
      return "kein Zugriff";
    case ENOENT:
      return "nicht gefunden";
    default:
      return std::strerror(err);
  }
}
}  // namespace

void IoHalt(int err, bool writing, std::string_view file) {
  const int code = IoErrorCode(err, writing);
  if (Console* screen = ThePc().Screen) {  // the sysop's screen only
    screen->Write("\r\n\xfe FATAL ERROR Kann nicht " + (file.empty() ? std::string("die Datei") : std::string(file)) +
                  " Lesen/Schreiben - " + Reason(err) + " (" + std::to_string(code) + ")\r\n");
  }
  Halt(code);
}

void IoHaltOn(int fd, int err, bool writing) {
  char path[512];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink adds no closing zero, hence the explicit length. If it fails the name stays empty,
  // and IoHalt writes "die Datei" instead.
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  std::string name = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  IoHalt(err, writing, name);
}

}  // namespace platform

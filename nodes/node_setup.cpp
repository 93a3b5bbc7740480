// The installation's node file, for the setup tool: free records for new
// nodes and the release of records left behind by ended doors. Errors are
// returned, never ended with.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/datafile.h"

namespace nodes {

namespace {
std::string Why(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Waits for the lock (unlocking never waits).
bool Lock(int fd, short type, int64_t start, int64_t len) {
  return platform::LockRange(fd, type, start, len, type != F_UNLCK);
}

bool WriteAll(int fd, const uint8_t* p, size_t n, int64_t at) {
  while (n > 0) {
    const ssize_t w = pwrite(fd, p, n, static_cast<off_t>(at));
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
    at += w;
  }
  return true;
}

bool WriteFree(int fd, uint32_t from, uint32_t to) {
  const NodeBytes free = EncodeNode(FreeNode());
  std::vector<uint8_t> block;
  for (uint32_t i = from; i < to; ++i) block.insert(block.end(), free.begin(), free.end());
  return WriteAll(fd, block.data(), block.size(), NodeOffset(from));
}

// A new file appears complete or not at all.
int CreateFree(const std::string& path, uint32_t records, std::string& err) {
  const std::string tmp = path + ".new";
  unlink(tmp.c_str());
  const int fd = open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
  if (fd < 0) {
    err = Why("cannot create", tmp);
    return -1;
  }
  fchmod(fd, 0660);
  const bool ok = WriteFree(fd, 0, records) && fsync(fd) == 0;
  close(fd);
  if (!ok) {
    err = Why("cannot write", tmp);
    unlink(tmp.c_str());
    return -1;
  }
  const int linked = link(tmp.c_str(), path.c_str());  // never replaces a file
  const int linkErr = errno;
  unlink(tmp.c_str());
  if (linked == 0) return int(records);
  errno = linkErr;
  if (errno == EEXIST) return -2;  // made meanwhile: extend it instead
  err = Why("cannot create", path);
  return -1;
}
}  // namespace

int AddFreeNodeRecords(const std::string& hostPath, uint32_t lastNode, std::string& err) {
  const uint32_t want = (lastNode < kMaxNodes ? lastNode : kMaxNodes - 1) + 1;
  int fd = open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    const int made = CreateFree(hostPath, want, err);
    if (made != -2) return made;
    fd = open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  }
  if (fd < 0 && errno == EACCES) {
    // Not ours to write; enough when nothing is missing.
    const int ro = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    const bool complete = ro >= 0 && RecordsIn(ro) >= want;
    if (ro >= 0) close(ro);
    if (complete) return 0;
    errno = EACCES;
  }
  if (fd < 0) {
    err = Why("cannot open", hostPath);
    return -1;
  }
  int added = 0;
  const uint32_t count0 = RecordsIn(fd);
  if (count0 < want) {
    // The same range a door takes when it extends the file at login.
    const int64_t from = NodeOffset(count0), len = NodeOffset(want) - from;
    if (!Lock(fd, F_WRLCK, from, len)) {
      err = Why("cannot lock", hostPath);
      close(fd);
      return -1;
    }
    const uint32_t count = RecordsIn(fd);
    if (count < want) {
      if (!WriteFree(fd, count, want)) {
        err = Why("cannot write", hostPath);
        close(fd);
        return -1;
      }
      added = int(want - count);
    }
    Lock(fd, F_UNLCK, from, len);
  }
  close(fd);
  return added;
}

bool FreeStaleNodes(const std::string& hostPath, std::vector<uint32_t>& freed, std::string& err) {
  const int fd = open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    err = Why("cannot open", hostPath);
    return false;
  }
  bool ok = true;
  const std::string lockDir = NodeLockDir(hostPath);
  const uint32_t count = RecordsIn(fd);
  const NodeBytes free = EncodeNode(FreeNode());
  // Every record, also those past the last node number of a damaged or
  // over-long file: no door can run there, and the game reads them all.
  for (uint32_t i = 0; i < count && ok; ++i) {
    if (!Lock(fd, F_WRLCK, NodeOffset(i), kNodeRecordSize)) {
      err = Why("cannot lock", hostPath);
      ok = false;
      break;
    }
    NodeBytes b{};
    const ssize_t got = pread(fd, b.data(), b.size(), static_cast<off_t>(NodeOffset(i)));
    if (got != ssize_t(b.size())) {
      err = Why("cannot read", hostPath);
      ok = false;
    } else if (InUse(DecodeNode(b.data())) && !DoorRunningIn(lockDir, i)) {
      if (WriteAll(fd, free.data(), free.size(), NodeOffset(i)))
        freed.push_back(i);
      else {
        err = Why("cannot write", hostPath);
        ok = false;
      }
    }
    Lock(fd, F_UNLCK, NodeOffset(i), kNodeRecordSize);
  }
  close(fd);
  return ok;
}

}  // namespace nodes

// The maintenance purge: drops the characters that killed themselves.
//
// USERS.MUD stays complete at every moment: the survivors go to
// NUSERS.MUD, which is flushed and then renamed over USERS.MUD in one
// step. The run refuses while any node uses the player file (it holds the
// session lock byte) or NODEINFO.MUD shows a player in the game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/text.h"
#include "door/door.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "players/player_record.h"

namespace players {

namespace {
constexpr size_t kBlock = 256 * kRecordSize;

// One line for each node whose presence record names a player. A record
// whose door has ended counts too (older copies take no presence lock),
// but its line says how to free it.
std::vector<std::string> NodesInGame() {
  std::vector<std::string> busy;
  const std::string path = platform::HostPath(platform::HomeDir() + "\\NODEINFO.MUD");
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return busy;  // no node file: no node can be in the game
    platform::IoHalt(errno, false, "NODEINFO.MUD");
  }
  const std::string lockDir = nodes::NodeLockDir(path);
  nodes::NodeBytes rec{};
  for (uint32_t node = 0;; ++node) {
    if (platform::ReadFull(fd, rec.data(), rec.size(), nodes::NodeOffset(node)) < rec.size()) break;
    const nodes::NodeRecord found = nodes::DecodeNode(rec.data());
    if (!nodes::InUse(found)) continue;
    busy.push_back("Node " + std::to_string(node) + ": " + base::StripControls(found.NodeName) +
                   (nodes::DoorRunningIn(lockDir, node) ? " is in the game"
                                         : " has no door running (zoxzub-setup --free-stale-nodes frees it)"));
  }
  close(fd);
  return busy;
}

[[noreturn]] void Refuse(int fd, const std::vector<std::string>& why) {
  close(fd);
  for (const std::string& line : why) door::LocalWriteLn(line);
  door::LocalWriteLn("NOT DONE - run it again when every node is free ... Exiting");
  platform::Halt(kPurgeRefused);
}

// A purge that fails (a full disk) removes its unfinished copy, which
// would keep the disk full, and ends; USERS.MUD is as it was.
[[noreturn]] void Abandon(int fd, const std::string& fresh, std::string_view file) {
  const int err = errno;
  if (fd >= 0) close(fd);
  unlink(fresh.c_str());
  platform::IoHalt(err, true, file);
}

void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // some file systems cannot; the rename itself is done
  close(fd);
}
}  // namespace

void MaintenancePurge(void (*beforeReplace)()) {
  ClosePlayerFile();  // this process's own locks must not hide the others'
  door::LocalWriteLn("SYSTEM MAINTENANCE ... HOLD ON ...");

  const std::string users = UsersPath();
  const int in = platform::OpenDataFile(users, false);
  if (in < 0) platform::IoHalt(errno, false, "USERS.MUD");
  // Every running node holds a shared lock on the session byte; a save or
  // append in progress holds its record. The whole file or nothing.
  if (!platform::LockRange(in, F_WRLCK, 0, 0, false)) {
    if (errno != EAGAIN && errno != EACCES) platform::IoHalt(errno, true, "USERS.MUD");
    Refuse(in, {"USERS.MUD is in use on a running node"});
  }
  if (const std::vector<std::string> busy = NodesInGame(); !busy.empty()) Refuse(in, busy);

  const std::string fresh = platform::HostPath(platform::HomeDir() + "\\NUSERS.MUD");
  const int out = open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
  if (out < 0) platform::IoHalt(errno, true, "NUSERS.MUD");
  fchmod(out, 0660);

  std::vector<uint8_t> block(kBlock);
  std::vector<uint8_t> kept;
  kept.reserve(kBlock);
  int64_t readAt = 0, writeAt = 0;
  for (;;) {
    const size_t got = platform::ReadFull(in, block.data(), block.size(), readAt);
    const size_t whole = got / kRecordSize;
    for (size_t i = 0; i < whole; ++i) {
      const uint8_t* r = block.data() + i * kRecordSize;
      const bool killed = r[offs::Flags + 4] != 0;
      door::LocalWriteLn("Name ------> " + base::StripControls(base::FieldText(r + offs::Name, 60)) +
                         (killed ? "<------ Wird gekillt" : ""));
      if (!killed) kept.insert(kept.end(), r, r + kRecordSize);
    }
    if (!platform::WriteAll(out, kept.data(), kept.size(), writeAt)) Abandon(out, fresh, "NUSERS.MUD");
    writeAt += int64_t(kept.size());
    kept.clear();
    readAt += int64_t(got);
    if (got < block.size()) break;
  }
  if (fsync(out) != 0) Abandon(out, fresh, "NUSERS.MUD");
  if (close(out) != 0) Abandon(-1, fresh, "NUSERS.MUD");

  if (beforeReplace) beforeReplace();
  if (rename(fresh.c_str(), users.c_str()) != 0) Abandon(-1, fresh, "USERS.MUD");
  SyncDirectoryOf(users);
  close(in);  // releases the lock: waiting nodes open the new file

  door::LocalWriteLn("READY ... Exiting");
  platform::Halt(0);
}

}  // namespace players

// The node record's layout, NODEINFO.MUD with its locks, node login and
// logout.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <memory>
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
#include "platform/pc.h"
#include "platform/spy_port.h"

namespace nodes {

// ---- record layout ----

NodeBytes EncodeNode(const NodeRecord& rec) {
  NodeBytes b{};
  base::PutField(b.data() + offs::NodeName, 255, rec.NodeName);
  base::PutField(b.data() + offs::NodeMessage, 255, rec.NodeMessage);
  base::PutField(b.data() + offs::NodeLocation, 20, rec.NodeLocation);
  return b;
}

NodeRecord DecodeNode(const uint8_t* bytes) {
  NodeRecord rec;
  rec.NodeName = base::FieldText(bytes + offs::NodeName, 255);
  rec.NodeMessage = base::FieldText(bytes + offs::NodeMessage, 255);
  rec.NodeLocation = base::FieldText(bytes + offs::NodeLocation, 20);
  return rec;
}

NodeRecord FreeNode() { return NodeRecord{std::string(kLoggedOut), "", ""}; }

// A record without a name (zeros where a file was damaged) is free too, as
// the maintenance run counts it.
bool InUse(const NodeRecord& rec) { return !rec.NodeName.empty() && rec.NodeName != kLoggedOut; }

// ---- file access shared with the setup functions ----

int64_t NodeOffset(uint32_t i) { return int64_t(i) * int64_t(kNodeRecordSize); }

uint32_t RecordsIn(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return 0;
  const uint64_t n = uint64_t(st.st_size) / kNodeRecordSize;
  return n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

std::string NodeLockDir(const std::string& nodeFile) {
  const size_t slash = nodeFile.find_last_of('/');
  return platform::HostPath((slash == std::string::npos ? std::string(".") : nodeFile.substr(0, slash)) + "/TEMP");
}

std::string NodeLockName(uint32_t node) { return "NODE" + std::to_string(node) + ".LCK"; }
std::string DoorbellName(uint32_t node) { return "NODE" + std::to_string(node) + ".MSG"; }

int OpenNodeLock(const std::string& lockDir, uint32_t node, bool create) {
  const std::string path = lockDir + "/" + NodeLockName(node);
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT || !create) return fd;
  if (mkdir(lockDir.c_str(), 0770) != 0 && errno != EEXIST) return -1;
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  if (fd >= 0) fchmod(fd, 0660);  // whatever the umask says: the nodes share a group
  return fd;
}

bool PresenceHeldElsewhere(int lockFd) { return platform::LockedElsewhere(lockFd, kPresenceByte, 1); }

bool DoorRunningIn(const std::string& lockDir, uint32_t node) {
  const int fd = open((lockDir + "/" + NodeLockName(node)).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno != ENOENT;  // cannot tell: running
  const bool held = PresenceHeldElsewhere(fd);
  close(fd);
  return held;
}

// ---- the session's node file ----

namespace {
constexpr std::array<int, kMaxNodes> NoFds() {
  std::array<int, kMaxNodes> a{};
  a.fill(-1);
  return a;
}

// The session's node file: NODEINFO.MUD opened at the login and held for
// the run, the locks and doorbells that go with it; its one owner the
// functions of this file.
struct NodeFile {
  NodeRecord Node;          // the buffer (CurrentNode); kept when the file closes
  int Fd = -1;              // NODEINFO.MUD
  std::string Name;         // the player this node is in the game for, as its record names him
  std::string LockDir;      // the node lock files and doorbells (TEMP)
  int LockFd = -1;          // this node's lock file
  bool PresenceHeld = false;
  int64_t Held = -1;        // record whose write lock UpdateNode holds
  int BellFd = -1;          // this node's doorbell, bound while in the game
  std::string BellPath;
  int RingFd = -1;          // rings other nodes' doorbells
  std::string RingPrefix;   // where the doorbells are, as a socket address
  int RingDirFd = -1;       // the folder, when its path is too long for one
  int BoardFd = -1;         // the board of rung bells (kBellBoardName)
  std::bitset<kMaxNodes> RingDue;  // doorbells rung at a next wait
  // Other nodes' lock files, opened at their first look and kept: a look is
  // then one lock test.
  std::array<int, kMaxNodes> LookFds = NoFds();
};
NodeFile gFile;
}  // namespace

const NodeRecord& CurrentNode() { return gFile.Node; }

const std::string& LoginName() { return gFile.Name; }

namespace {
uint32_t OwnNode() { return door::gDoor.Config.NodeNumber; }

std::string NodePath() { return platform::HostPath(platform::HomeDir() + "\\NODEINFO.MUD"); }

// A record lock that is released when it goes out of scope, also when a
// halt unwinds through it.
struct RangeLock {
  RangeLock(int fd, short type, int64_t start, int64_t len) : Fd(fd), Start(start), Len(len) {
    platform::LockOrHalt(fd, type, start, len);
  }
  ~RangeLock() { platform::Unlock(Fd, Start, Len); }
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;
  int Fd;
  int64_t Start, Len;
};

void WriteRaw(uint32_t i, const NodeRecord& rec) {
  const NodeBytes b = EncodeNode(rec);
  platform::WriteFull(gFile.Fd, b.data(), b.size(), NodeOffset(i));
}

// Reads record i without locking; false when it is not whole.
bool ReadRaw(uint32_t i, NodeRecord& rec) {
  NodeBytes b{};
  if (platform::ReadFull(gFile.Fd, b.data(), b.size(), NodeOffset(i)) < b.size()) return false;
  rec = DecodeNode(b.data());
  return true;
}

// Record i behind the end of the file: the range from the end up to and
// including i is locked, the records before i are written free, then
// `write` puts record i. When another node extended the file meanwhile,
// record i may exist after all: `existing` is then called with it.
void ExtendTo(uint32_t i, const std::function<void()>& write,
              const std::function<void(NodeRecord&)>& existing) {
  const uint32_t count0 = RecordsIn(gFile.Fd);
  const int64_t from = NodeOffset(count0 < i ? count0 : i);
  RangeLock lock(gFile.Fd, F_WRLCK, from, NodeOffset(i + 1) - from);
  const uint32_t count = RecordsIn(gFile.Fd);
  if (i < count) {
    NodeRecord rec;
    if (ReadRaw(i, rec)) {
      existing(rec);
      return;
    }
  }
  const NodeRecord free = FreeNode();
  for (uint32_t k = count; k < i; ++k) WriteRaw(k, free);
  write();
}

// ---- doorbells ----

sockaddr_un BellAddress(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, path.data(), std::min(path.size(), sizeof a.sun_path - 1));
  return a;
}

void CloseDoorbell();
void RingDue();

// The doorbell of this node: a datagram socket the other doors may write
// to (the nodes' group), bound only while this door is in the game.
void OpenDoorbell() {
  std::string prefix;
  int dirFd = -1;
  const std::string name = DoorbellName(OwnNode());
  if (!platform::spy::SocketPath(gFile.LockDir, name, prefix, dirFd)) return;
  gFile.BellFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (gFile.BellFd < 0) {
    if (dirFd >= 0) close(dirFd);
    return;
  }
  const sockaddr_un a = BellAddress(prefix);
  unlink(prefix.c_str());  // left by a door of this node that ended: the node is ours now
  const mode_t old = umask(007);
  const bool bound = bind(gFile.BellFd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  umask(old);
  if (dirFd >= 0) close(dirFd);
  if (!bound) {
    close(gFile.BellFd);
    gFile.BellFd = -1;
    return;
  }
  gFile.BellPath = gFile.LockDir + "/" + name;
  platform::SetDoorbell(gFile.BellFd);
  AnswerBell();  // a ring for this node's last door is not for this one
}

void CloseDoorbell() {
  if (gFile.BellFd < 0) return;
  platform::SetDoorbell(-1);
  unlink(gFile.BellPath.c_str());
  close(gFile.BellFd);
  gFile.BellFd = -1;
  gFile.BellPath.clear();
}


void CloseRinger() {
  if (gFile.RingFd >= 0) close(gFile.RingFd);
  if (gFile.RingDirFd >= 0) close(gFile.RingDirFd);
  gFile.RingFd = gFile.RingDirFd = -1;
  gFile.RingPrefix.clear();
}

// Opens the board of rung bells, made when missing (empty: a byte the file
// does not reach yet is clear). Without it every ring is sent.
void OpenBellBoard() {
  const std::string path = gFile.LockDir + "/" + kBellBoardName;
  gFile.BoardFd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (gFile.BoardFd >= 0 || errno != ENOENT) return;
  gFile.BoardFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  if (gFile.BoardFd >= 0) fchmod(gFile.BoardFd, 0660);  // whatever the umask says: the nodes share a group
}

void CloseBellBoard() {
  if (gFile.BoardFd >= 0) close(gFile.BoardFd);
  gFile.BoardFd = -1;
}

void SetBoardByte(uint32_t node, uint8_t value) {
  if (pwrite(gFile.BoardFd, &value, 1, off_t(node)) != 1) {
    // a full disk: the ring is sent all the same, the door looks all the same
  }
}
}  // namespace

void AnswerBell() {
  if (gFile.BoardFd < 0 || gFile.BellFd < 0) return;
  // Cleared before the door looks: what is written after the look rings again.
  uint8_t rung = 0;
  if (pread(gFile.BoardFd, &rung, 1, off_t(OwnNode())) == 1 && rung != 0) SetBoardByte(OwnNode(), 0);
}

namespace {
constexpr int kRingAfterMs = 50;

void RingDue() {
  if (gFile.RingDue.none()) return;
  if (gFile.RingFd < 0 && !gFile.LockDir.empty()) {
    std::string probe;
    if (platform::spy::SocketPath(gFile.LockDir, DoorbellName(255), probe, gFile.RingDirFd)) {
      gFile.RingPrefix = probe.substr(0, probe.size() - DoorbellName(255).size());
      gFile.RingFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
  }
  // Bells rung already whose doors have not looked since are passed over;
  // each of the others is marked on the board, then all are rung in one
  // call. Nobody there (a free node, a door that ended) or a bell already
  // full: nothing to do either way.
  std::array<uint8_t, kMaxNodes> rung{};
  if (gFile.BoardFd >= 0 && gFile.RingFd >= 0 && pread(gFile.BoardFd, rung.data(), rung.size(), 0) < 0) rung.fill(0);
  std::vector<sockaddr_un> to;
  for (uint32_t node = 0; node < kMaxNodes && gFile.RingFd >= 0; ++node) {
    if (!gFile.RingDue.test(node) || rung[node] != 0) continue;
    if (gFile.BoardFd >= 0) SetBoardByte(node, 1);  // a ring not marked is still sent
    to.push_back(BellAddress(gFile.RingPrefix + DoorbellName(node)));
  }
  std::vector<mmsghdr> msgs(to.size());
  for (size_t k = 0; k < to.size(); ++k) {
    msgs[k].msg_hdr.msg_name = &to[k];
    msgs[k].msg_hdr.msg_namelen = sizeof to[k];
  }
  for (size_t sent = 0; sent < msgs.size();) {
    const int n = sendmmsg(gFile.RingFd, msgs.data() + sent, unsigned(msgs.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
    sent += n > 0 ? size_t(n) : 1;  // a bell that fails is passed over
  }
  gFile.RingDue.reset();
}
}  // namespace

void RingNode(uint32_t node) {
  if (gFile.Fd < 0 || node >= kMaxNodes || node == OwnNode()) return;
  // The bells ring a moment after this door's own answer has gone out: the
  // doors they wake do not stand in its way.
  gFile.RingDue.set(node);
  platform::AtNextWait(RingDue, kRingAfterMs);
}

bool NodeFileOpen() { return gFile.Fd >= 0; }

void CloseNodeFile() {
  RingDue();
  CloseDoorbell();
  CloseRinger();
  CloseBellBoard();
  if (gFile.Fd >= 0) close(gFile.Fd);  // drops every lock of this process on the file
  if (gFile.LockFd >= 0) close(gFile.LockFd);  // and the node's presence
  for (int fd : gFile.LookFds)
    if (fd >= 0) close(fd);
  NodeRecord last = std::move(gFile.Node);
  gFile = NodeFile{};
  gFile.Node = std::move(last);
}

uint32_t NodeCount() { return gFile.Fd < 0 ? 0 : RecordsIn(gFile.Fd); }

bool ReadNode(uint32_t i) {
  if (gFile.Fd < 0) return false;
  NodeRecord rec;
  bool whole;
  if (gFile.Held == int64_t(i)) {
    whole = ReadRaw(i, rec);
  } else {
    RangeLock lock(gFile.Fd, F_RDLCK, NodeOffset(i), kNodeRecordSize);
    whole = ReadRaw(i, rec);
  }
  if (whole) gFile.Node = rec;
  return whole;
}

bool MessageWaits(uint32_t i) {
  if (gFile.Fd < 0) return false;
  uint8_t length = 0;
  return platform::ReadFull(gFile.Fd, &length, 1, NodeOffset(i) + int64_t(offs::NodeMessage)) == 1 && length != 0;
}

void WriteNode(uint32_t i, const NodeRecord& rec) {
  if (gFile.Fd < 0) return;
  gFile.Node = rec;
  if (gFile.Held == int64_t(i)) {
    WriteRaw(i, rec);
    return;
  }
  if (i < RecordsIn(gFile.Fd)) {
    RangeLock lock(gFile.Fd, F_WRLCK, NodeOffset(i), kNodeRecordSize);
    WriteRaw(i, rec);
    return;
  }
  ExtendTo(i, [&] { WriteRaw(i, rec); }, [&](NodeRecord&) { WriteRaw(i, rec); });
}

bool UpdateNode(uint32_t i, const std::function<bool(NodeRecord&)>& change) {
  if (gFile.Fd < 0 || gFile.Held >= 0) return false;  // one record at a time
  bool ring = false;
  {
    RangeLock lock(gFile.Fd, F_WRLCK, NodeOffset(i), kNodeRecordSize);
    struct Held {
      explicit Held(uint32_t i) { gFile.Held = i; }
      ~Held() { gFile.Held = -1; }
    } held(i);
    NodeRecord rec;
    if (!ReadRaw(i, rec)) return false;
    gFile.Node = rec;
    if (change(gFile.Node)) {
      WriteRaw(i, gFile.Node);
      // A message where none waited: its door may be waiting.
      ring = rec.NodeMessage.empty() && !gFile.Node.NodeMessage.empty();
    }
  }
  if (ring) RingNode(i);
  return true;
}

void ForEachRecord(bool write, const std::function<bool(uint32_t, uint8_t*)>& visit) {
  if (gFile.Fd < 0 || gFile.Held >= 0) return;
  constexpr uint32_t kRun = 32;  // records read, changed and written back at once (17 kB)
  std::bitset<kMaxNodes> ring;
  {
    // One lock of the whole file, also of records another node adds meanwhile.
    RangeLock lock(gFile.Fd, write ? F_WRLCK : F_RDLCK, 0, 0);
    // On the heap, not the stack: an idle node gives these pages back.
    const std::unique_ptr<uint8_t[]> run(new uint8_t[kRun * kNodeRecordSize]);
    uint8_t* const buf = run.get();
    for (uint32_t first = 0;; first += kRun) {
      const int64_t at = NodeOffset(first), len = int64_t(kRun) * int64_t(kNodeRecordSize);
      const size_t got = platform::ReadFull(gFile.Fd, buf, size_t(len), at);
      const uint32_t whole = uint32_t(got / kNodeRecordSize);
      // Changed records go back in runs, each run one write.
      uint32_t runFrom = 0, runLen = 0;
      auto flush = [&] {
        if (runLen > 0)
          platform::WriteFull(gFile.Fd, buf + size_t(runFrom) * kNodeRecordSize, size_t(runLen) * kNodeRecordSize,
                              NodeOffset(first + runFrom));
        runLen = 0;
      };
      for (uint32_t k = 0; k < whole; ++k) {
        uint8_t* rec = buf + size_t(k) * kNodeRecordSize;
        const bool hadMessage = rec[offs::NodeMessage] != 0;
        if (!visit(first + k, rec) || !write) {
          flush();
          continue;
        }
        if (!hadMessage && rec[offs::NodeMessage] != 0 && first + k < kMaxNodes) ring.set(first + k);
        if (runLen == 0) runFrom = k;
        ++runLen;
      }
      flush();
      if (whole < kRun) break;
    }
  }
  if (ring.any())
    for (uint32_t i = 0; i < kMaxNodes; ++i)
      if (ring.test(i)) RingNode(i);
}

bool NodeDoorRunning(uint32_t i) {
  if (gFile.Fd < 0) return true;
  if (i == OwnNode() && gFile.PresenceHeld) return true;
  if (i >= kMaxNodes) return DoorRunningIn(gFile.LockDir, i);
  int& fd = gFile.LookFds[i];
  if (fd < 0) {
    fd = open((gFile.LockDir + "/" + NodeLockName(i)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;  // no lock file: no door of this version ever ran there
  }
  return PresenceHeldElsewhere(fd);
}

NodeLoginResult NodeLogin(std::string_view player, std::string_view location) {
  if (!platform::FileExists(platform::HomeDir() + "\\NODEINFO.MUD")) return NodeLoginResult::NoNodeFile;
  CloseNodeFile();
  const std::string path = NodePath();
  gFile.Fd = platform::OpenDataFile(path, false);
  if (gFile.Fd < 0) platform::IoHalt(errno, false, "NODEINFO.MUD");
  gFile.LockDir = NodeLockDir(path);
  const uint32_t me = OwnNode();
  // Held until the process ends or logs out. Where the lock file cannot be
  // made (no TEMP folder to be had) the node plays without it.
  gFile.LockFd = OpenNodeLock(gFile.LockDir, me, true);
  if (gFile.LockFd >= 0) gFile.PresenceHeld = platform::LockRange(gFile.LockFd, F_WRLCK, kPresenceByte, 1, false);
  ForgetRoom();
  if (!gFile.PresenceHeld && gFile.LockFd >= 0 && PresenceHeldElsewhere(gFile.LockFd)) {
    // Another door runs on this node number (two BBS lines set up with the
    // same node, or a local test on a live node): its player's record
    // stays his, and this session does not enter the game.
    CloseNodeFile();
    return NodeLoginResult::NodeTaken;
  }
  if (gFile.PresenceHeld) OpenBellBoard();
  if (gFile.PresenceHeld && door::gDoor.Config.Notify) OpenDoorbell();
  // A hang-up or a kick ends the process without another wait: the bells
  // due still ring, and this node's own goes.
  platform::AddExitProc([] {
    RingDue();
    CloseDoorbell();
  });

  gFile.Name = base::StripControls(base::NameCase(player));
  const std::string& name = gFile.Name;
  auto enter = [&](NodeRecord& rec) {
    // A message left on a free node waits for its next player; one left
    // for a player who hung up is not his.
    if (InUse(rec)) rec.NodeMessage.clear();
    rec.NodeName = name;
    rec.NodeLocation = std::string(location);
  };
  if (UpdateNode(me, [&](NodeRecord& rec) {
        enter(rec);
        return true;
      }))
    return NodeLoginResult::Entered;
  NodeRecord fresh{name, "", std::string(location)};
  ExtendTo(me, [&] { WriteRaw(me, fresh); },
           [&](NodeRecord& rec) {
             enter(rec);
             WriteRaw(me, rec);
             fresh = rec;
           });
  gFile.Node = fresh;
  return NodeLoginResult::Entered;
}

void NodeLogout() {
  if (gFile.Fd < 0) return;
  const uint32_t me = OwnNode();
  // A message sent after the clear below waits for the next player.
  if (!UpdateNode(me, [](NodeRecord& rec) {
        rec.NodeName = std::string(kLoggedOut);
        rec.NodeMessage.clear();
        return true;
      })) {
    WriteNode(me, FreeNode());
  }
  CloseNodeFile();
}

}  // namespace nodes

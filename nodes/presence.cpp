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
#include "session/ends.h"
#include "screen/screen.h"
#include "session/state.h"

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

NodeRecord gNode;

const NodeRecord& CurrentNode() { return gNode; }

namespace {
int gFd = -1;
std::string gLockDir;     // the node lock files and doorbells (TEMP)
int gLockFd = -1;         // this node's lock file
bool gPresenceHeld = false;
int64_t gHeld = -1;       // record whose write lock UpdateNode holds
int gBellFd = -1;         // this node's doorbell, bound while in the game
std::string gBellPath;
int gRingFd = -1;         // rings other nodes' doorbells
std::string gRingPrefix;  // where the doorbells are, as a socket address
int gRingDirFd = -1;      // the folder, when its path is too long for one
int gBoardFd = -1;        // the board of rung bells (kBellBoardName)
// Other nodes' lock files, opened at their first look and kept: a look is
// then one lock test.
std::array<int, kMaxNodes> gLookFds = [] {
  std::array<int, kMaxNodes> a{};
  a.fill(-1);
  return a;
}();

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
  platform::WriteFull(gFd, b.data(), b.size(), NodeOffset(i));
}

// Reads record i without locking; false when it is not whole.
bool ReadRaw(uint32_t i, NodeRecord& rec) {
  NodeBytes b{};
  if (platform::ReadFull(gFd, b.data(), b.size(), NodeOffset(i)) < b.size()) return false;
  rec = DecodeNode(b.data());
  return true;
}

// Record i behind the end of the file: the range from the end up to and
// including i is locked, the records before i are written free, then
// `write` puts record i. When another node extended the file meanwhile,
// record i may exist after all: `existing` is then called with it.
void ExtendTo(uint32_t i, const std::function<void()>& write,
              const std::function<void(NodeRecord&)>& existing) {
  const uint32_t count0 = RecordsIn(gFd);
  const int64_t from = NodeOffset(count0 < i ? count0 : i);
  RangeLock lock(gFd, F_WRLCK, from, NodeOffset(i + 1) - from);
  const uint32_t count = RecordsIn(gFd);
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
  if (!platform::spy::SocketPath(gLockDir, name, prefix, dirFd)) return;
  gBellFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (gBellFd < 0) {
    if (dirFd >= 0) close(dirFd);
    return;
  }
  const sockaddr_un a = BellAddress(prefix);
  unlink(prefix.c_str());  // left by a door of this node that ended: the node is ours now
  const mode_t old = umask(007);
  const bool bound = bind(gBellFd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  umask(old);
  if (dirFd >= 0) close(dirFd);
  if (!bound) {
    close(gBellFd);
    gBellFd = -1;
    return;
  }
  gBellPath = gLockDir + "/" + name;
  platform::SetDoorbell(gBellFd);
  AnswerBell();  // a ring for this node's last door is not for this one
}

void CloseDoorbell() {
  if (gBellFd < 0) return;
  platform::SetDoorbell(-1);
  unlink(gBellPath.c_str());
  close(gBellFd);
  gBellFd = -1;
  gBellPath.clear();
}


void CloseRinger() {
  if (gRingFd >= 0) close(gRingFd);
  if (gRingDirFd >= 0) close(gRingDirFd);
  gRingFd = gRingDirFd = -1;
  gRingPrefix.clear();
}

// Opens the board of rung bells, made when missing (empty: a byte the file
// does not reach yet is clear). Without it every ring is sent.
void OpenBellBoard() {
  const std::string path = gLockDir + "/" + kBellBoardName;
  gBoardFd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (gBoardFd >= 0 || errno != ENOENT) return;
  gBoardFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  if (gBoardFd >= 0) fchmod(gBoardFd, 0660);  // whatever the umask says: the nodes share a group
}

void CloseBellBoard() {
  if (gBoardFd >= 0) close(gBoardFd);
  gBoardFd = -1;
}

void SetBoardByte(uint32_t node, uint8_t value) {
  if (pwrite(gBoardFd, &value, 1, off_t(node)) != 1) {
    // a full disk: the ring is sent all the same, the door looks all the same
  }
}
}  // namespace

void AnswerBell() {
  if (gBoardFd < 0 || gBellFd < 0) return;
  // Cleared before the door looks: what is written after the look rings again.
  uint8_t rung = 0;
  if (pread(gBoardFd, &rung, 1, off_t(OwnNode())) == 1 && rung != 0) SetBoardByte(OwnNode(), 0);
}

namespace {
std::bitset<kMaxNodes> gRingDue;  // doorbells rung at a next wait
constexpr int kRingAfterMs = 50;

void RingDue() {
  if (gRingDue.none()) return;
  if (gRingFd < 0 && !gLockDir.empty()) {
    std::string probe;
    if (platform::spy::SocketPath(gLockDir, DoorbellName(255), probe, gRingDirFd)) {
      gRingPrefix = probe.substr(0, probe.size() - DoorbellName(255).size());
      gRingFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
  }
  // Bells rung already whose doors have not looked since are passed over;
  // each of the others is marked on the board, then all are rung in one
  // call. Nobody there (a free node, a door that ended) or a bell already
  // full: nothing to do either way.
  std::array<uint8_t, kMaxNodes> rung{};
  if (gBoardFd >= 0 && gRingFd >= 0 && pread(gBoardFd, rung.data(), rung.size(), 0) < 0) rung.fill(0);
  std::vector<sockaddr_un> to;
  for (uint32_t node = 0; node < kMaxNodes && gRingFd >= 0; ++node) {
    if (!gRingDue.test(node) || rung[node] != 0) continue;
    if (gBoardFd >= 0) SetBoardByte(node, 1);  // a ring not marked is still sent
    to.push_back(BellAddress(gRingPrefix + DoorbellName(node)));
  }
  std::vector<mmsghdr> msgs(to.size());
  for (size_t k = 0; k < to.size(); ++k) {
    msgs[k].msg_hdr.msg_name = &to[k];
    msgs[k].msg_hdr.msg_namelen = sizeof to[k];
  }
  for (size_t sent = 0; sent < msgs.size();) {
    const int n = sendmmsg(gRingFd, msgs.data() + sent, unsigned(msgs.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
    sent += n > 0 ? size_t(n) : 1;  // a bell that fails is passed over
  }
  gRingDue.reset();
}
}  // namespace

void RingNode(uint32_t node) {
  if (gFd < 0 || node >= kMaxNodes || node == OwnNode()) return;
  // The bells ring a moment after this door's own answer has gone out: the
  // doors they wake do not stand in its way.
  gRingDue.set(node);
  platform::AtNextWait(RingDue, kRingAfterMs);
}

bool NodeFileOpen() { return gFd >= 0; }

void CloseNodeFile() {
  RingDue();
  CloseDoorbell();
  CloseRinger();
  CloseBellBoard();
  if (gFd >= 0) close(gFd);  // drops every lock of this process on the file
  if (gLockFd >= 0) close(gLockFd);  // and the node's presence
  gFd = gLockFd = -1;
  for (int& fd : gLookFds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  gPresenceHeld = false;
  gHeld = -1;
  gLockDir.clear();
}

uint32_t NodeCount() { return gFd < 0 ? 0 : RecordsIn(gFd); }

bool ReadNode(uint32_t i) {
  if (gFd < 0) return false;
  NodeRecord rec;
  bool whole;
  if (gHeld == int64_t(i)) {
    whole = ReadRaw(i, rec);
  } else {
    RangeLock lock(gFd, F_RDLCK, NodeOffset(i), kNodeRecordSize);
    whole = ReadRaw(i, rec);
  }
  if (whole) gNode = rec;
  return whole;
}

bool MessageWaits(uint32_t i) {
  if (gFd < 0) return false;
  uint8_t length = 0;
  return platform::ReadFull(gFd, &length, 1, NodeOffset(i) + int64_t(offs::NodeMessage)) == 1 && length != 0;
}

void WriteNode(uint32_t i) {
  if (gFd < 0) return;
  const NodeRecord rec = gNode;
  if (gHeld == int64_t(i)) {
    WriteRaw(i, rec);
    return;
  }
  if (i < RecordsIn(gFd)) {
    RangeLock lock(gFd, F_WRLCK, NodeOffset(i), kNodeRecordSize);
    WriteRaw(i, rec);
    return;
  }
  ExtendTo(i, [&] { WriteRaw(i, rec); }, [&](NodeRecord&) { WriteRaw(i, rec); });
}

bool UpdateNode(uint32_t i, const std::function<bool(NodeRecord&)>& change) {
  if (gFd < 0 || gHeld >= 0) return false;  // one record at a time
  bool ring = false;
  {
    RangeLock lock(gFd, F_WRLCK, NodeOffset(i), kNodeRecordSize);
    struct Held {
      explicit Held(uint32_t i) { gHeld = i; }
      ~Held() { gHeld = -1; }
    } held(i);
    NodeRecord rec;
    if (!ReadRaw(i, rec)) return false;
    gNode = rec;
    if (change(gNode)) {
      WriteRaw(i, gNode);
      // A message where none waited: its door may be waiting.
      ring = rec.NodeMessage.empty() && !gNode.NodeMessage.empty();
    }
  }
  if (ring) RingNode(i);
  return true;
}

void ForEachRecord(bool write, const std::function<bool(uint32_t, uint8_t*)>& visit) {
  if (gFd < 0 || gHeld >= 0) return;
  constexpr uint32_t kRun = 32;  // records read, changed and written back at once (17 kB)
  std::bitset<kMaxNodes> ring;
  {
    // One lock of the whole file, also of records another node adds meanwhile.
    RangeLock lock(gFd, write ? F_WRLCK : F_RDLCK, 0, 0);
    uint8_t buf[kRun * kNodeRecordSize];
    for (uint32_t first = 0;; first += kRun) {
      const int64_t at = NodeOffset(first), len = int64_t(kRun) * int64_t(kNodeRecordSize);
      const size_t got = platform::ReadFull(gFd, buf, size_t(len), at);
      const uint32_t whole = uint32_t(got / kNodeRecordSize);
      // Changed records go back in runs, each run one write.
      uint32_t runFrom = 0, runLen = 0;
      auto flush = [&] {
        if (runLen > 0)
          platform::WriteFull(gFd, buf + size_t(runFrom) * kNodeRecordSize, size_t(runLen) * kNodeRecordSize,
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
  if (gFd < 0) return true;
  if (i == OwnNode() && gPresenceHeld) return true;
  if (i >= kMaxNodes) return DoorRunningIn(gLockDir, i);
  int& fd = gLookFds[i];
  if (fd < 0) {
    fd = open((gLockDir + "/" + NodeLockName(i)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;  // no lock file: no door of this version ever ran there
  }
  return PresenceHeldElsewhere(fd);
}

void NodeLogin() {
  if (!platform::FileExists(platform::HomeDir() + "\\NODEINFO.MUD")) session::FatalError(3);
  CloseNodeFile();
  const std::string path = NodePath();
  gFd = platform::OpenDataFile(path, false);
  if (gFd < 0) platform::IoHalt(errno, false, "NODEINFO.MUD");
  gLockDir = NodeLockDir(path);
  const uint32_t me = OwnNode();
  // Held until the process ends or logs out. Where the lock file cannot be
  // made (no TEMP folder to be had) the node plays without it.
  gLockFd = OpenNodeLock(gLockDir, me, true);
  if (gLockFd >= 0) gPresenceHeld = platform::LockRange(gLockFd, F_WRLCK, kPresenceByte, 1, false);
  ForgetRoom();
  if (!gPresenceHeld && gLockFd >= 0 && PresenceHeldElsewhere(gLockFd)) {
    // Another door runs on this node number (two BBS lines set up with the
    // same node, or a local test on a live node): its player's record
    // stays his, and this session ends before it enters the game.
    CloseNodeFile();
    door::DoorNewLine();
    door::DoorWriteLn("Node " + std::to_string(me) + " ist schon belegt!");
    screen::PauseMs(2000);
    session::QuitWithoutSave();
  }
  if (gPresenceHeld) OpenBellBoard();
  if (gPresenceHeld && door::gDoor.Config.Notify) OpenDoorbell();
  // A hang-up or a kick ends the process without another wait: the bells
  // due still ring, and this node's own goes.
  platform::AddExitProc([] {
    RingDue();
    CloseDoorbell();
  });

  const std::string name = base::StripControls(base::NameCase(session::gSession.PlayerName));
  const std::string location = session::gSession.Player.Location;
  auto enter = [&](NodeRecord& rec) {
    // A message left on a free node waits for its next player; one left
    // for a player who hung up is not his.
    if (InUse(rec)) rec.NodeMessage.clear();
    rec.NodeName = name;
    rec.NodeLocation = location;
  };
  if (UpdateNode(me, [&](NodeRecord& rec) {
        enter(rec);
        return true;
      }))
    return;
  NodeRecord fresh{name, "", location};
  ExtendTo(me, [&] { WriteRaw(me, fresh); },
           [&](NodeRecord& rec) {
             enter(rec);
             WriteRaw(me, rec);
             fresh = rec;
           });
  gNode = fresh;
}

void NodeLogout() {
  if (gFd < 0) return;
  const uint32_t me = OwnNode();
  // A message sent after the clear below waits for the next player.
  if (!UpdateNode(me, [](NodeRecord& rec) {
        rec.NodeName = std::string(kLoggedOut);
        rec.NodeMessage.clear();
        return true;
      })) {
    gNode = FreeNode();
    WriteNode(me);
  }
  CloseNodeFile();
}

}  // namespace nodes

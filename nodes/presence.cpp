// The node record's layout, NODEINFO.MUD with its locks, node login and
// logout.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/fields.h"
#include "base/text.h"
#include "door/door.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "session/ends.h"
#include "session/screen.h"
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

bool PresenceLockHeldElsewhere(int fd, uint32_t node) {
  return platform::LockedElsewhere(fd, kPresenceLockBase + int64_t(node), 1);
}

// ---- the session's node file ----

NodeRecord gNode;

const NodeRecord& CurrentNode() { return gNode; }

namespace {
int gFd = -1;
bool gPresenceHeld = false;
int64_t gHeld = -1;  // record whose write lock UpdateNode holds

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
}  // namespace

bool NodeFileOpen() { return gFd >= 0; }

void CloseNodeFile() {
  if (gFd >= 0) close(gFd);  // drops every lock of this process on the file
  gFd = -1;
  gPresenceHeld = false;
  gHeld = -1;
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
  RangeLock lock(gFd, F_WRLCK, NodeOffset(i), kNodeRecordSize);
  struct Held {
    explicit Held(uint32_t i) { gHeld = i; }
    ~Held() { gHeld = -1; }
  } held(i);
  NodeRecord rec;
  if (!ReadRaw(i, rec)) return false;
  gNode = rec;
  if (change(gNode)) WriteRaw(i, gNode);
  return true;
}

bool NodeDoorRunning(uint32_t i) {
  if (gFd < 0) return true;
  if (i == OwnNode()) return gPresenceHeld || PresenceLockHeldElsewhere(gFd, i);
  return PresenceLockHeldElsewhere(gFd, i);
}

void NodeLogin() {
  if (!platform::FileExists(platform::HomeDir() + "\\NODEINFO.MUD")) session::FatalError(3);
  CloseNodeFile();
  gFd = platform::OpenDataFile(NodePath(), false);
  if (gFd < 0) platform::IoHalt(errno, false, "NODEINFO.MUD");
  const uint32_t me = OwnNode();
  // Held until the process ends or logs out.
  gPresenceHeld = platform::LockRange(gFd, F_WRLCK, kPresenceLockBase + me, 1, false);
  if (!gPresenceHeld && PresenceLockHeldElsewhere(gFd, me)) {
    // Another door runs on this node number (two BBS lines set up with the
    // same node, or a local test on a live node): its player's record
    // stays his, and this session ends before it enters the game.
    CloseNodeFile();
    door::DoorNewLine();
    door::DoorWriteLn("Node " + std::to_string(me) + " ist schon belegt!");
    session::PauseMs(2000);
    session::QuitWithoutSave();
  }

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

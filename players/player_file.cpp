// The player record's layout, USERS.MUD and its locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dospath.h"
#include "door/door.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "players/player_file_io.h"
#include "players/player_record.h"
#include "session/session.h"

namespace players {

// ---- record layout ----

namespace {
void PutString(uint8_t* at, size_t width, std::string_view s) {
  const size_t n = s.size() < width ? s.size() : width;
  at[0] = static_cast<uint8_t>(n);
  std::memcpy(at + 1, s.data(), n);
  std::memset(at + 1 + n, 0, width - n);
}

void Put32(uint8_t* at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string Cut(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }
}  // namespace

std::string_view RecordString(const uint8_t* bytes, size_t offset, size_t width) {
  size_t n = bytes[offset];
  if (n > width) n = width;
  return std::string_view(reinterpret_cast<const char*>(bytes + offset + 1), n);
}

RecordBytes EncodeRecord(const PlayerRecord& rec) {
  RecordBytes b{};
  uint8_t* p = b.data();
  PutString(p + offs::Name, 60, rec.Name);
  Put32(p + offs::Money, rec.Money);
  Put32(p + offs::BankBalance, rec.BankBalance);
  p[offs::HitPoints] = static_cast<uint8_t>(rec.HitPoints);
  Put32(p + offs::Experience, rec.Experience);
  p[offs::Strength] = static_cast<uint8_t>(rec.Strength);
  for (size_t k = 1; k <= 9; ++k) PutString(p + offs::Items + 21 * (k - 1), 20, rec.Items[k]);
  PutString(p + offs::Calling, 20, rec.Calling);
  PutString(p + offs::Password, 10, rec.Password);
  PutString(p + offs::Location, 20, rec.Location);
  p[offs::Mission] = rec.Mission;
  p[offs::Reserved318] = rec.Reserved318;
  std::memcpy(p + offs::Reserved319, rec.Reserved319.data(), rec.Reserved319.size());
  std::memcpy(p + offs::Flags, rec.Flags.data(), rec.Flags.size());
  return b;
}

PlayerRecord DecodeRecord(const uint8_t* p) {
  PlayerRecord rec;
  rec.Name = RecordString(p, offs::Name, 60);
  rec.Money = Get32(p + offs::Money);
  rec.BankBalance = Get32(p + offs::BankBalance);
  rec.HitPoints = static_cast<int8_t>(p[offs::HitPoints]);
  rec.Experience = Get32(p + offs::Experience);
  rec.Strength = static_cast<int8_t>(p[offs::Strength]);
  for (size_t k = 1; k <= 9; ++k) rec.Items[k] = RecordString(p, offs::Items + 21 * (k - 1), 20);
  rec.Calling = RecordString(p, offs::Calling, 20);
  rec.Password = RecordString(p, offs::Password, 10);
  rec.Location = RecordString(p, offs::Location, 20);
  rec.Mission = p[offs::Mission];
  rec.Reserved318 = p[offs::Reserved318];
  std::memcpy(rec.Reserved319.data(), p + offs::Reserved319, rec.Reserved319.size());
  std::memcpy(rec.Flags.data(), p + offs::Flags, rec.Flags.size());
  return rec;
}

PlayerRecord NewCharacter(std::string_view name, std::string_view password, std::string_view calling,
                          bool female) {
  PlayerRecord rec;
  rec.Name = Cut(name, 60);
  rec.Password = Cut(password, 10);
  rec.Calling = Cut(StripControls(calling), 20);
  rec.Money = 100;
  rec.HitPoints = 100;
  rec.Strength = 100;
  for (size_t k = 1; k <= 9; ++k) rec.Items[k] = "nix";
  rec.Location = "Mainstreet";
  rec.Flags[1] = female ? 1 : 0;
  return rec;
}

PlayerRecord RecreatedCharacter(const PlayerRecord& old, std::string_view name, std::string_view calling) {
  PlayerRecord rec = old;
  rec.Name = Cut(StripControls(name), 60);
  rec.Calling = Cut(StripControls(calling), 20);
  rec.Money = 150;
  rec.BankBalance = 0;
  rec.HitPoints = 100;
  rec.Strength = 100;
  rec.Experience = 0;
  rec.Location = "Mainstreet";
  rec.Mission = 0;
  rec.Reserved318 = 0;
  for (size_t i = 2; i <= 20; ++i) rec.Flags[i] = 0;
  return rec;
}

bool IsFreeSlot(std::string_view item) { return item.empty() || item == "nix"; }

std::string NameCase(std::string_view s) {
  std::string r(s);
  for (size_t i = 1; i < r.size(); ++i)
    if (r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] - 'A' + 'a');
  return r;
}

std::string NormalizeCommand(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (char c : s) {
    switch (static_cast<uint8_t>(c)) {
      case 0x9a:
        r += "UE";
        break;
      case 0x8e:
        r += "AE";
        break;
      case 0x99:
        r += "OE";
        break;
      default:
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  if (r.size() > 255) r.resize(255);
  return r;
}

std::string StripControls(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b >= 32 && b != 127) r.push_back(c);
  }
  return r;
}

// ---- input/output errors ----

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
  if (platform::ThePc().Screen) {
    door::LocalWriteLn("");
    door::LocalWriteLn("\xfe FATAL ERROR Kann nicht " + (file.empty() ? std::string("die Datei") : std::string(file)) +
                       " Lesen/Schreiben - " + Reason(err) + " (" + std::to_string(code) + ")");
  }
  platform::Halt(code);
}

void IoHaltOn(int fd, int err, bool writing) {
  char path[512];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  std::string name = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  IoHalt(err, writing, name);
}

// ---- low-level file access ----

bool LockRange(int fd, short type, int64_t start, int64_t len, bool wait) {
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
    fd = open(hostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd >= 0) {
      fchmod(fd, 0660);  // whatever the umask says: the nodes share a group
      return fd;
    }
    if (errno != EEXIST) return -1;  // else another node created it just now
  }
}

std::string UsersPath() { return platform::HostPath(session::HomeDir() + "\\USERS.MUD"); }

// ---- the player file ----

namespace {
int gFd = -1;

bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  if (fstat(fd, &a) != 0 || stat(path.c_str(), &b) != 0) return true;  // nothing to follow
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int64_t Offset(uint32_t index) { return int64_t(index) * int64_t(kRecordSize); }

uint32_t CountOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) IoHaltOn(fd, errno, false);
  const uint64_t n = uint64_t(st.st_size) / kRecordSize;
  return n > kMaxRecords ? kMaxRecords : static_cast<uint32_t>(n);
}

uint32_t SessionIndex() { return static_cast<uint32_t>(session::gSession.RecordIndex) & 0xFFFF; }
}  // namespace

void ClosePlayerFile() {
  if (gFd >= 0) close(gFd);
  gFd = -1;
}

bool PlayerFileOpen() { return gFd >= 0; }

void OpenPlayerFile() {
  ClosePlayerFile();
  const std::string path = UsersPath();
  for (;;) {
    const int fd = OpenDataFile(path, true);
    if (fd < 0) IoHalt(errno, false, "USERS.MUD");
    // Waits while a purge holds the file; the purge may have replaced it.
    LockOrHalt(fd, F_RDLCK, kSessionLockByte, 1);
    if (SameFile(fd, path)) {
      gFd = fd;
      return;
    }
    close(fd);
  }
}

void FollowReplacedPlayerFile() {
  if (gFd >= 0 && !SameFile(gFd, UsersPath())) OpenPlayerFile();
}

void SavePlayer() {
  if (gFd < 0) return;
  const RecordBytes b = EncodeRecord(session::gSession.Player);
  const int64_t at = Offset(SessionIndex());
  LockOrHalt(gFd, F_WRLCK, at, kRecordSize);
  RecordBytes before{};
  const size_t had = ReadFull(gFd, before.data(), before.size(), at);
  if (!WriteAll(gFd, b.data(), b.size(), at)) {
    // A write that stopped halfway (a file-size limit, a full disk that
    // must copy what it overwrites) puts back the record as it was.
    const int err = errno;
    if (WriteAll(gFd, before.data(), had, at) && had < kRecordSize && ftruncate(gFd, at + int64_t(had)) != 0) {
      // the piece behind the old end stays; readers skip a short record
    }
    IoHalt(err, true, "USERS.MUD");
  }
  Unlock(gFd, at, kRecordSize);
}

void ReloadPlayer() {
  if (gFd < 0) return;
  PlayerRecord rec;
  if (!ReadPlayerAt(SessionIndex(), rec)) platform::Halt(100);  // read past the end
  session::gSession.Player = rec;
}

uint32_t PlayerCount() { return gFd < 0 ? 0 : CountOf(gFd); }

bool ReadPlayerAt(uint32_t index, PlayerRecord& rec) {
  if (gFd < 0 || index >= kMaxRecords) return false;
  RecordBytes b{};
  const int64_t at = Offset(index);
  LockOrHalt(gFd, F_RDLCK, at, kRecordSize);
  const size_t got = ReadFull(gFd, b.data(), b.size(), at);
  Unlock(gFd, at, kRecordSize);
  if (got < kRecordSize) return false;
  rec = DecodeRecord(b.data());
  return true;
}

uint32_t AppendPlayer(const PlayerRecord& rec) {
  if (gFd < 0) OpenPlayerFile();
  // One append at a time among the nodes that lock; a file replaced by a
  // purge meanwhile is followed, since the new index is not taken yet.
  for (;;) {
    LockOrHalt(gFd, F_WRLCK, kAppendLockByte, 1);
    if (SameFile(gFd, UsersPath())) break;
    OpenPlayerFile();
  }
  const uint32_t index = CountOf(gFd);
  if (index >= kMaxRecords) {
    door::LocalWriteLn("\xfe FATAL ERROR USERS.MUD ist voll (65536 Charaktere)");
    platform::Halt(IoErrorCode(ENOSPC, true));
  }
  const RecordBytes b = EncodeRecord(rec);
  const int64_t at = Offset(index);
  LockOrHalt(gFd, F_WRLCK, at, kRecordSize);
  // Also covers a short record left at the end. A write that fails (a full
  // disk, a file-size limit) leaves no piece of the new record behind.
  if (!WriteAll(gFd, b.data(), b.size(), at)) {
    const int err = errno;
    if (ftruncate(gFd, at) != 0) {
      // the file keeps a short piece at its end, which readers skip
    }
    IoHalt(err, true, "USERS.MUD");
  }
  Unlock(gFd, at, kRecordSize);
  Unlock(gFd, kAppendLockByte, 1);
  return index;
}

int64_t FindPlayer(std::string_view name, std::string_view typed, PlayerRecord* found) {
  name = name.substr(0, 60);
  typed = typed.substr(0, 10);
  std::string typedUp(typed);
  for (char& c : typedUp)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  PlayerScan scan;
  uint32_t index = 0;
  while (const uint8_t* r = NextRecord(scan, index)) {
    if (RecordString(r, offs::Name, 60) != name) continue;
    const std::string_view pw = RecordString(r, offs::Password, 10);
    if (pw != typed && pw != typedUp) continue;
    if (found) *found = DecodeRecord(r);
    return index;
  }
  return -1;
}

const uint8_t* NextRecord(PlayerScan& scan, uint32_t& index) {
  constexpr uint32_t kBlock = 256;
  if (scan.Next < scan.First || scan.Next >= scan.First + scan.Count) {
    if (gFd < 0 || scan.Next >= kMaxRecords) return nullptr;
    uint32_t want = kBlock;
    if (want > kMaxRecords - scan.Next) want = kMaxRecords - scan.Next;
    scan.Buffer.resize(size_t(want) * kRecordSize);
    const int64_t at = Offset(scan.Next);
    const int64_t len = int64_t(want) * int64_t(kRecordSize);
    LockOrHalt(gFd, F_RDLCK, at, len);
    const size_t got = ReadFull(gFd, scan.Buffer.data(), scan.Buffer.size(), at);
    Unlock(gFd, at, len);
    scan.First = scan.Next;
    scan.Count = static_cast<uint32_t>(got / kRecordSize);
    if (scan.Count == 0) return nullptr;
  }
  index = scan.Next++;
  return scan.Buffer.data() + size_t(index - scan.First) * kRecordSize;
}

}  // namespace players

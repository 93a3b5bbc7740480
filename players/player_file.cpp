// The player record's layout, USERS.MUD and its locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/fields.h"
#include "base/text.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "door/door.h"
#include "platform/halt.h"
#include "players/player_record.h"
#include "session/state.h"

namespace players {

// ---- record layout ----

namespace {
// Stores the low byte first whatever the host's byte order: 150 becomes 96 00 00 00 in hex, -2
// becomes FE FF FF FF.
void Put32(uint8_t* at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* at) {
  uint32_t u = 0;
  // Each byte is widened to unsigned before the shift, so a top byte of 80 hex or more never
  // shifts into a sign bit.
  for (int i = 0; i < 4; ++i) u |= uint32_t(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string Cut(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }
}  // namespace

RecordBytes EncodeRecord(const PlayerRecord& rec) {
  // Zeroed first, so no stray memory reaches the file.
  RecordBytes b{};
  uint8_t* p = b.data();
  base::PutField(p + offs::Name, 60, rec.Name);
  Put32(p + offs::Money, rec.Money);
  Put32(p + offs::BankBalance, rec.BankBalance);
  p[offs::HitPoints] = static_cast<uint8_t>(rec.HitPoints);
  Put32(p + offs::Experience, rec.Experience);
  p[offs::Strength] = static_cast<uint8_t>(rec.Strength);
  // Slots are 1-based and 21 bytes apart: slot 1 at 75, slot 2 at 96, slot 9 at 243, ending where
  // Calling starts at 264.
  for (size_t k = 1; k <= 9; ++k) base::PutField(p + offs::Items + base::FieldSize(20) * (k - 1), 20, rec.Items[k]);
  base::PutField(p + offs::Calling, 20, rec.Calling);
  base::PutField(p + offs::Password, 10, rec.Password);
  base::PutField(p + offs::Location, 20, rec.Location);
  p[offs::Mission] = rec.Mission;
  p[offs::Reserved318] = rec.Reserved318;
  std::memcpy(p + offs::Reserved319, rec.Reserved319.data(), rec.Reserved319.size());
  std::memcpy(p + offs::Flags, rec.Flags.data(), rec.Flags.size());
  return b;
}

PlayerRecord DecodeRecord(const uint8_t* p) {
  PlayerRecord rec;
  rec.Name = base::FieldText(p + offs::Name, 60);
  rec.Money = Get32(p + offs::Money);
  rec.BankBalance = Get32(p + offs::BankBalance);
  // The cast brings the sign back: a stored FF hex reads as -1, not 255.
  rec.HitPoints = static_cast<int8_t>(p[offs::HitPoints]);
  rec.Experience = Get32(p + offs::Experience);
  rec.Strength = static_cast<int8_t>(p[offs::Strength]);
  for (size_t k = 1; k <= 9; ++k) rec.Items[k] = base::FieldText(p + offs::Items + base::FieldSize(20) * (k - 1), 20);
  rec.Calling = base::FieldText(p + offs::Calling, 20);
  rec.Password = base::FieldText(p + offs::Password, 10);
  rec.Location = base::FieldText(p + offs::Location, 20);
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
  rec.Calling = Cut(base::StripControls(calling), 20);
  rec.Money = 100;
  rec.HitPoints = 100;
  rec.Strength = 100;
  for (size_t k = 1; k <= 9; ++k) rec.Items[k] = "nix";
  rec.Location = "Mainstreet";
  rec.Flags[Flag::Female] = female ? 1 : 0;
  return rec;
}

PlayerRecord RecreatedCharacter(const PlayerRecord& old, std::string_view name, std::string_view calling) {
  PlayerRecord rec = old;
  rec.Name = Cut(base::StripControls(name), 60);
  rec.Calling = Cut(base::StripControls(calling), 20);
  rec.Money = 150;
  rec.BankBalance = 0;
  rec.HitPoints = 100;
  rec.Strength = 100;
  rec.Experience = 0;
  rec.Location = "Mainstreet";
  rec.Mission = Step::NotRecruited;
  rec.Reserved318 = 0;
  for (size_t i = 2; i <= 20; ++i) rec.Flags[i] = 0;
  return rec;
}

bool IsFreeSlot(std::string_view item) { return item.empty() || item == "nix"; }

// ---- the player file ----

std::string UsersPath() { return platform::HostPath(platform::HomeDir() + "\\USERS.MUD"); }

namespace {
int gFd = -1;
int gClaimFd = -1;  // TEMP/kClaimFile, once this session claimed its character

// A rename puts another inode behind the path while fd still refers to the old file. When either
// lookup fails the answer is true, so callers stay with the file they have instead of reopening in
// a loop.
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  if (fstat(fd, &a) != 0 || stat(path.c_str(), &b) != 0) return true;  // nothing to follow
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int64_t Offset(uint32_t index) { return int64_t(index) * int64_t(kRecordSize); }

// The division ignores a short piece at the end: 800 bytes count as 2 records, and the next append
// starts at 798, over the 2 spare bytes.
uint32_t CountOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) platform::IoHaltOn(fd, errno, false);
  const uint64_t n = uint64_t(st.st_size) / kRecordSize;
  return n > kMaxRecords ? kMaxRecords : static_cast<uint32_t>(n);
}

// The mask keeps the index within 0..65535, even for a negative value: -1 gives 65535.
uint32_t SessionIndex() { return static_cast<uint32_t>(session::gSession.RecordIndex) & 0xFFFF; }
}  // namespace

void ClosePlayerFile() {
  if (gFd >= 0) close(gFd);
  if (gClaimFd >= 0) close(gClaimFd);  // and the character's hold with it
  gFd = gClaimFd = -1;
}

void OpenPlayerFile() {
  ClosePlayerFile();
  const std::string path = UsersPath();
  for (;;) {
    const int fd = platform::OpenDataFile(path, true);
    if (fd < 0) platform::IoHalt(errno, false, "USERS.MUD");
    // Waits while a purge holds the file; the purge may have replaced it.
    platform::LockOrHalt(fd, F_RDLCK, kSessionLockByte, 1);
    // Checked only after the lock is held: from then on a purge cannot get its exclusive lock, so
    // the path cannot be swapped behind this check.
    if (SameFile(fd, path)) {
      gFd = fd;
      return;
    }
    close(fd);
  }
}

// A purge moves later records down: with record 3 dropped, the old record 4 becomes 3. An index
// taken from the old file would then point at another player.
void FollowReplacedPlayerFile() {
  if (gFd >= 0 && !SameFile(gFd, UsersPath())) OpenPlayerFile();
}

void SavePlayer() {
  if (gFd < 0) return;
  const RecordBytes b = EncodeRecord(session::gSession.Player);
  const int64_t at = Offset(SessionIndex());
  platform::LockOrHalt(gFd, F_WRLCK, at, kRecordSize);
  // The old bytes are read under the write lock, so a rollback cannot undo another node's save. A
  // short count means the file ends inside or before this record.
  RecordBytes before{};
  const size_t had = platform::ReadFull(gFd, before.data(), before.size(), at);
  if (!platform::WriteAll(gFd, b.data(), b.size(), at)) {
    // A write that stopped halfway (a file-size limit, a full disk that
    // must copy what it overwrites) puts back the record as it was.
    const int err = errno;
    // With 100 old bytes, those 100 are written back and the file is cut at at + 100, its former
    // end.
    if (platform::WriteAll(gFd, before.data(), had, at) && had < kRecordSize &&
        ftruncate(gFd, at + int64_t(had)) != 0) {
      // the piece behind the old end stays; readers skip a short record
    }
    platform::IoHalt(err, true, "USERS.MUD");
  }
  platform::Unlock(gFd, at, kRecordSize);
}

void ReloadPlayer() {
  if (gFd < 0) return;
  PlayerRecord rec;
  // Decoded into a local record first, so the session's player changes only after a complete read.
  if (!ReadPlayerAt(SessionIndex(), rec)) platform::Halt(100);  // read past the end
  session::gSession.Player = rec;
}

// Takes no lock, so the count may be outdated as soon as another node appends.
uint32_t PlayerCount() { return gFd < 0 ? 0 : CountOf(gFd); }

// Leaves rec untouched when it returns false. The lock covers only the read; decoding works on a
// private copy.
bool ReadPlayerAt(uint32_t index, PlayerRecord& rec) {
  if (gFd < 0 || index >= kMaxRecords) return false;
  RecordBytes b{};
  const int64_t at = Offset(index);
  platform::LockOrHalt(gFd, F_RDLCK, at, kRecordSize);
  const size_t got = platform::ReadFull(gFd, b.data(), b.size(), at);
  platform::Unlock(gFd, at, kRecordSize);
  if (got < kRecordSize) return false;
  rec = DecodeRecord(b.data());
  return true;
}

namespace {
// An append under the append lock; with uniqueName none when a record of
// the name exists (-1).
int64_t Append(const PlayerRecord& rec, bool uniqueName) {
  if (gFd < 0) OpenPlayerFile();
  // One append at a time among the nodes that lock; a file replaced by a
  // purge meanwhile is followed, since the new index is not taken yet.
  for (;;) {
    platform::LockOrHalt(gFd, F_WRLCK, kAppendLockByte, 1);
    if (SameFile(gFd, UsersPath())) break;
    OpenPlayerFile();
  }
  if (uniqueName && FindName(rec.Name) >= 0) {
    platform::Unlock(gFd, kAppendLockByte, 1);
    return -1;
  }
  const uint32_t index = CountOf(gFd);
  if (index >= kMaxRecords) {
    door::LocalWriteLn("\xfe FATAL ERROR USERS.MUD ist voll (65536 Charaktere)");
    platform::Halt(platform::IoErrorCode(ENOSPC, true));
  }
  const RecordBytes b = EncodeRecord(rec);
  const int64_t at = Offset(index);
  platform::LockOrHalt(gFd, F_WRLCK, at, kRecordSize);
  // Also covers a short record left at the end. A write that fails (a full
  // disk, a file-size limit) leaves no piece of the new record behind.
  if (!platform::WriteAll(gFd, b.data(), b.size(), at)) {
    const int err = errno;
    if (ftruncate(gFd, at) != 0) {
      // the file keeps a short piece at its end, which readers skip
    }
    platform::IoHalt(err, true, "USERS.MUD");
  }
  platform::Unlock(gFd, at, kRecordSize);
  platform::Unlock(gFd, kAppendLockByte, 1);
  return index;
}
}  // namespace

uint32_t AppendPlayer(const PlayerRecord& rec) { return static_cast<uint32_t>(Append(rec, false)); }

int64_t AppendNewCharacter(const PlayerRecord& rec) { return Append(rec, true); }

int64_t FindName(std::string_view name) {
  name = name.substr(0, 60);
  PlayerScan scan;
  uint32_t index = 0;
  while (const uint8_t* r = NextRecord(scan, index))
    if (base::FieldText(r + offs::Name, 60) == name) return index;
  return -1;
}

bool ClaimCharacter(uint32_t index) {
  if (gFd < 0) return true;
  if (gClaimFd < 0) {
    const std::string users = UsersPath();
    const size_t slash = users.find_last_of('/');
    const std::string temp = platform::HostPath((slash == std::string::npos ? "." : users.substr(0, slash)) + "/TEMP");
    const std::string path = temp + "/" + kClaimFile;
    gClaimFd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (gClaimFd < 0 && errno == ENOENT) {
      if (mkdir(temp.c_str(), 0770) != 0 && errno != EEXIST) return true;
      gClaimFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
      if (gClaimFd >= 0) fchmod(gClaimFd, 0660);  // whatever the umask says: the nodes share a group
    }
    if (gClaimFd < 0) return true;
  }
  if (platform::LockRange(gClaimFd, F_WRLCK, index & 0xFFFF, 1, false)) return true;
  // Busy: another door's. A file system without locks cannot tell.
  return errno != EAGAIN && errno != EACCES;
}

std::string PlayerFileRoom(const std::string& hostPath) {
  struct stat st {};
  const uint64_t n = stat(hostPath.c_str(), &st) == 0 ? uint64_t(st.st_size) / kRecordSize : 0;
  const uint64_t held = n > kMaxRecords ? kMaxRecords : n;
  return "USERS.MUD: " + std::to_string(held) + (held == 1 ? " character" : " characters") + ", room for " +
         std::to_string(kMaxRecords - held) + " more";
}

namespace {
// A scan reads blocks of a few pages: it leaves no large buffer behind in
// the heap.
constexpr uint32_t kScanBlock = 16;
// The login's scan takes one read lock for this many records (1.6 MB, a
// fraction of a millisecond to read), so a long file costs few locks.
constexpr uint32_t kScanLockRun = 4096;
}  // namespace

int64_t FindPlayer(std::string_view name, std::string_view typed, PlayerRecord* found) {
  name = name.substr(0, 60);
  typed = typed.substr(0, 10);
  std::string typedUp(typed);
  for (char& c : typedUp)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (gFd < 0) return -1;
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(size_t(kScanBlock) * kRecordSize);
  for (uint32_t run = 0; run < kMaxRecords; run += kScanLockRun) {
    const int64_t runAt = Offset(run), runLen = int64_t(kScanLockRun) * int64_t(kRecordSize);
    platform::LockOrHalt(gFd, F_RDLCK, runAt, runLen);
    for (uint32_t first = run; first < run + kScanLockRun; first += kScanBlock) {
      const size_t got = platform::ReadFull(gFd, buffer.get(), size_t(kScanBlock) * kRecordSize, Offset(first));
      const uint32_t whole = static_cast<uint32_t>(got / kRecordSize);
      for (uint32_t k = 0; k < whole; ++k) {
        const uint8_t* r = buffer.get() + size_t(k) * kRecordSize;
        if (base::FieldText(r + offs::Name, 60) != name) continue;
        const std::string_view pw = base::FieldText(r + offs::Password, 10);
        if (pw != typed && pw != typedUp) continue;
        if (found) *found = DecodeRecord(r);
        platform::Unlock(gFd, runAt, runLen);
        return first + k;
      }
      if (whole < kScanBlock) {
        platform::Unlock(gFd, runAt, runLen);
        return -1;
      }
    }
    platform::Unlock(gFd, runAt, runLen);
  }
  return -1;
}

const uint8_t* NextRecord(PlayerScan& scan, uint32_t& index) {
  constexpr uint32_t kBlock = kScanBlock;
  if (scan.Next < scan.First || scan.Next >= scan.First + scan.Count) {
    if (gFd < 0 || scan.Next >= kMaxRecords) return nullptr;
    uint32_t want = kBlock;
    if (want > kMaxRecords - scan.Next) want = kMaxRecords - scan.Next;
    if (!scan.Buffer) scan.Buffer = std::make_unique_for_overwrite<uint8_t[]>(size_t(kBlock) * kRecordSize);
    const int64_t at = Offset(scan.Next);
    const int64_t len = int64_t(want) * int64_t(kRecordSize);
    platform::LockOrHalt(gFd, F_RDLCK, at, len);
    const size_t got = platform::ReadFull(gFd, scan.Buffer.get(), size_t(want) * kRecordSize, at);
    platform::Unlock(gFd, at, len);
    scan.First = scan.Next;
    scan.Count = static_cast<uint32_t>(got / kRecordSize);
    if (scan.Count == 0) return nullptr;
  }
  index = scan.Next++;
  return scan.Buffer.get() + size_t(index - scan.First) * kRecordSize;
}

}  // namespace players

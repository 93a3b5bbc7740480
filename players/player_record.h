// The player file USERS.MUD and the player record.
//
// USERS.MUD is a flat file of 399-byte records without a header, shared by
// every node. The in-memory record of this session's player and its index
// live in session::gSession (Player, RecordIndex); they reach the file only
// through SavePlayer.
//
// Locking (POSIX record locks; older copies take none, the layout is
// unchanged): a save or read of one record locks that record's bytes, a
// scan locks the block it reads, an append holds the append byte while it
// picks the index and writes, and every open player file holds a shared
// lock on the session byte, which the maintenance purge needs exclusively.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace players {

constexpr size_t kRecordSize = 399;
// Indices are 16-bit: at most 65536 records.
constexpr uint32_t kMaxRecords = 65536;

// Field offsets inside a record.
namespace offs {
constexpr size_t Name = 0;  // string[60]
constexpr size_t Money = 61;
constexpr size_t BankBalance = 65;
constexpr size_t HitPoints = 69;
constexpr size_t Experience = 70;
constexpr size_t Strength = 74;
constexpr size_t Items = 75;  // 9 x string[20]
constexpr size_t Calling = 264;
constexpr size_t Password = 285;  // string[10]
constexpr size_t Location = 296;
constexpr size_t Mission = 317;
constexpr size_t Reserved318 = 318;
constexpr size_t Reserved319 = 319;  // 59 bytes
constexpr size_t Flags = 378;        // 21 bytes
}  // namespace offs

// Lock bytes far behind the largest possible file.
constexpr int64_t kSessionLockByte = 0x7FFFFF00;
constexpr int64_t kAppendLockByte = 0x7FFFFF01;
// The characters in play are held beside the file, in the installation's
// TEMP folder: byte `index` of this file is write-locked by the door that
// plays record index, from the login to its end. A file of its own keeps
// these locks off USERS.MUD's lock list, which every save and scan walks.
constexpr const char* kClaimFile = "USERS.LCK";

struct PlayerRecord {
  std::string Name;  // at most 60 characters are stored
  int32_t Money = 0;
  int32_t BankBalance = 0;
  int8_t HitPoints = 0;
  int32_t Experience = 0;
  int8_t Strength = 0;
  std::array<std::string, 10> Items;  // [1..9]; [0] is not stored
  std::string Calling;                // at most 20
  std::string Password;               // at most 10
  std::string Location;               // at most 20
  uint8_t Mission = 0;                // the step of the agent mission (Step)
  uint8_t Reserved318 = 0;
  std::array<uint8_t, 59> Reserved319{};
  std::array<uint8_t, 21> Flags{};  // [0..20], by Flag; 1 set, 0 not
  bool operator==(const PlayerRecord&) const = default;
};

// The story flags: indices of PlayerRecord::Flags. Flags[0] and
// Flags[10..20] are not used; registration and re-creation clear all but
// Female.
namespace Flag {
enum : uint8_t {
  Female = 1,             // set at registration, kept by re-creation: the article, the portrait
  TeleporterPermit = 2,   // the management office's grant: the public teleporters
  SmugglingAccepted = 3,  // the harbour's first case taken: the dark alley's last answer
  Killed = 4,             // the self-kill: the next entry starts on Mainstreet, the purge deletes
  OverheardTalk = 5,      // behind the headquarters' toilet door: the canal and the conference room open
  LabKeyFound = 6,        // the key of the research laboratories, found in the canal: the steel door
  BookWaiting = 7,        // a book waits at the secretary (the order, the key find): the steel door, the pharmacy
  DiscoDoorFree = 8,      // the men before the disco door are gone (the flight from the rats)
  TaxBookKnown = 9,       // the tax book may be ordered at the book terminal
};
}  // namespace Flag

// PlayerRecord::Mission: the steps of the agent mission.
namespace Step {
enum : uint8_t {
  NotRecruited = 0,
  Recruited = 1,       // at the harbour: the smuggling in Niberun
  KnowsContact = 2,    // the man in the dark alley named the inn and the pass phrase
  RatsDead = 3,        // the rats in the inn's cellar are dead
  Paid = 4,            // reported at the harbour and paid
  SecondCase = 5,      // Professor X: the laboratory under the town
  SketchesCopied = 6,  // in the laboratory
  SentToCave = 7,      // by the man in the shadow
  ChasedByBear = 8,    // the bear in the cave drove him out
  KnowsHologram = 9,   // the contact told him the bear is a hologram
  FoundChamber = 10,   // the room behind the bear
  ShieldOff = 11,      // its lever switched off the laboratory's shield
  ProfessorBig = 12,   // the laboratory switch made the professor big again
  Solved = 13,         // reported at the harbour
};
}  // namespace Step

using RecordBytes = std::array<uint8_t, kRecordSize>;

// The record as stored: strings cut to their field, zeros behind them
// (base/fields.h).
RecordBytes EncodeRecord(const PlayerRecord& rec);
// A stored length beyond its field is read as the field's full width.
PlayerRecord DecodeRecord(const uint8_t* bytes);

// The character made by registration.
PlayerRecord NewCharacter(std::string_view name, std::string_view password, std::string_view calling,
                          bool female);
// The character after re-creation from the player menu: name and calling
// typed anew, items, password, sex and reserved bytes kept.
PlayerRecord RecreatedCharacter(const PlayerRecord& old, std::string_view name, std::string_view calling);

// "nix" and the empty string mark a free item slot.
bool IsFreeSlot(std::string_view item);

// ---- the file ----

// Host path of USERS.MUD in the program directory.
std::string UsersPath();

// Opens USERS.MUD (creates it empty, owner and group read/write) for the
// rest of the session. An earlier open file is closed first.
void OpenPlayerFile();
void ClosePlayerFile();
// Reopens USERS.MUD when it was replaced since it was opened (only where
// no record index is held yet: before a login scan).
void FollowReplacedPlayerFile();
// Writes the in-memory record at its index; nothing when no file is open.
void SavePlayer();
// Reads the in-memory record back from its index; unsaved changes are lost.
void ReloadPlayer();
// Whole records in the file.
uint32_t PlayerCount();
// One record; false when the file has no whole record at `index`.
bool ReadPlayerAt(uint32_t index, PlayerRecord& rec);
// Appends `rec`; returns its index. Concurrent appends on other nodes get
// other indices.
uint32_t AppendPlayer(const PlayerRecord& rec);
// Registration's append: the same, unless a record of rec.Name (cut to
// 60) exists, which is looked for under the append lock, so that two
// registrations of one name at the same moment make one record. -1 when
// the name is taken.
int64_t AppendNewCharacter(const PlayerRecord& rec);
// The first record named `name` (cut to 60), -1 when there is none.
int64_t FindName(std::string_view name);
// Takes this session's hold on record `index` (byte index of TEMP/
// kClaimFile, made when missing), testing and taking it in one step:
// false when another door plays it now. The hold ends with the process
// (or ClosePlayerFile), so a player whose door has ended may come back.
// Where the claims cannot be kept (no TEMP to be had, no locks) it is
// taken as free.
bool ClaimCharacter(uint32_t index);
// "USERS.MUD: 12 characters, room for 65524 more" for the file at
// hostPath (a missing file holds none).
std::string PlayerFileRoom(const std::string& hostPath);

// The login's search: the first record whose name is `name` and whose
// password is `typed` or `typed` with a..z in capitals (both compared as
// stored: name cut to 60, password to 10). -1 when there is none.
int64_t FindPlayer(std::string_view name, std::string_view typed, PlayerRecord* found = nullptr);

// A sequential scan in blocks, with a buffer of its own.
struct PlayerScan {
  uint32_t Next = 0;   // index of the next record to hand out
  uint32_t First = 0;  // index of the first record in Buffer
  uint32_t Count = 0;  // whole records in Buffer
  // Records as read; left uninitialised, so what the file does not fill
  // takes no memory.
  std::unique_ptr<uint8_t[]> Buffer;
};
// The next whole record (raw bytes, valid until the next call) and its
// index, or nullptr at the end of the file.
const uint8_t* NextRecord(PlayerScan& scan, uint32_t& index);

// ---- views ----

// LIST: every character with its calling, one "Mehr? J/N" question.
void UserList();
// STATUS: the player's own values (reloaded from the file first).
void StatusScreen();

// ---- maintenance ----

// The purge run started under the caller name SYSTEM MAINTENANCE: drops
// killed characters and ends the process itself (0 when done; 32 when it
// refuses because a node is in use, an input/output code otherwise).
[[noreturn]] void MaintenancePurge();
constexpr int kPurgeRefused = 32;
// Called after NUSERS.MUD is complete, before it replaces USERS.MUD
// (tests interrupt the run there).
extern void (*gBeforePurgeReplace)();

}  // namespace players

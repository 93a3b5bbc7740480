// NODEINFO.MUD: who plays on which node, node messages, who is online.
//
// The file is a flat array of 533-byte records without a header; record i
// belongs to node number i. Every node keeps it open for the session. A
// read-change-write of a record (a sender adding a message, a receiver
// clearing it and publishing its location) runs under a POSIX write lock
// on that record's bytes; plain reads take a read lock, so no record is
// ever seen half written. A pass over all records (SAY, the who-is-online
// list) takes one lock of the whole file and reads and writes runs of
// records.
//
// A node in the game holds the presence lock of its own lock file,
// TEMP/NODE<n>.LCK (node_file_io.h): the kernel drops it when the door
// process ends, which tells a stale record (a session that hung up) from
// a running one. Its doorbell, TEMP/NODE<n>.MSG, is rung by a node that
// leaves it a message or enters its room, so a door waiting at a prompt
// learns of it without looking.
//
// fcntl locks belong to the process and file: closing ANY descriptor of
// NODEINFO.MUD in a door process drops all of its locks. Use the functions
// here; never open the file a second time inside a door session.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nodes {

constexpr size_t kNodeRecordSize = 533;
// Node numbers are 8-bit: the file needs at most records 0..255.
constexpr uint32_t kMaxNodes = 256;
constexpr std::string_view kLoggedOut = "Ausgelogged.";

namespace offs {
constexpr size_t NodeName = 0;       // string[255]
constexpr size_t NodeMessage = 256;  // string[255]
constexpr size_t NodeLocation = 512; // string[20]
}  // namespace offs

struct NodeRecord {
  std::string NodeName;      // NameCase of the player; kLoggedOut when free
  std::string NodeMessage;   // waiting message; empty when none
  std::string NodeLocation;  // the player's Location when last published
  bool operator==(const NodeRecord&) const = default;
};

using NodeBytes = std::array<uint8_t, kNodeRecordSize>;

// The record as stored: strings cut to their fields, zeros behind them.
NodeBytes EncodeNode(const NodeRecord& rec);
// Bytes behind a string's length are ignored; a NodeLocation length beyond
// 20 reads as 20 characters.
NodeRecord DecodeNode(const uint8_t* bytes);
NodeRecord FreeNode();
bool InUse(const NodeRecord& rec);

// ---- the session's node file ----

// The buffer shared by all operations below (each reads before it changes).
extern NodeRecord gNode;
// The buffer as last read or written (after NodeLogin: this node's record).
const NodeRecord& CurrentNode();

// Enters the player in this node's record: NodeName := NameCase(PlayerName),
// NodeLocation := his Location. A message left for a free node is kept for
// him; one left for a player who hung up is dropped. FatalError(3) when
// NODEINFO.MUD is missing; opens the file for the session.
void NodeLogin();
// Marks this node's record free ("Ausgelogged.", no message), closes the file.
void NodeLogout();
bool NodeFileOpen();
// Closes the file without touching the record (the process ends anyway;
// tests starting a new session).
void CloseNodeFile();
// Whole records in the file.
uint32_t NodeCount();
// Reads record i into gNode; false (gNode unchanged) when the file holds no
// whole record i. Input/output errors end the process.
bool ReadNode(uint32_t i);
// Whether a message waits in record i: its length byte alone, read
// without a lock (a single byte is never seen half written); gNode is left
// as it is.
bool MessageWaits(uint32_t i);
// Writes gNode at record i. Behind the end of the file the records in
// between are written free first.
void WriteNode(uint32_t i);
// Read-change-write of record i under its write lock: gNode := record i,
// then `change(gNode)`; written back when it returns true. False when the
// file holds no whole record i. `change` may read other records but not
// update one (false, nothing done).
bool UpdateNode(uint32_t i, const std::function<bool(NodeRecord&)>& change);
// One pass over every whole record under one lock of the whole file: a
// read lock, or with `write` a write lock, and the records `visit` changed
// (it returns true) are written back; reads and writes take runs of
// records. `visit` gets the record's index and
// its stored bytes, and must not call the other functions here.
void ForEachRecord(bool write, const std::function<bool(uint32_t, uint8_t*)>& visit);
// True when a door process holds node i's presence lock (this process: when
// it is logged in on node i).
bool NodeDoorRunning(uint32_t i);
// Rings node's doorbell (not this node's own): nothing when no door of
// this version is in the game there, nor when its door has not answered
// the last ring yet.
void RingNode(uint32_t node);
// This door looks at what came for it: from now on its bell is rung again.
void AnswerBell();

// ---- messages and presence ----

// Shows and clears a message waiting for this node (every room loop pass),
// publishes the player's location, and names the players of other nodes in
// the same room. A message that arrives while the box is shown is kept for
// the next pass (and rings this node's bell). True when a box was shown.
bool CheckNewMessages();
// The player entered the room of his Location: with NOTIFY on it is
// published in this node's record, and the doors of the players there are
// rung. Who is there now is what a later arrival is told against. The room
// he entered last (given back to it, or a room of the same name) is no
// news: nobody is rung, and who came meanwhile is still told.
void EnterRoom();
// A new login: the next EnterRoom is news.
void ForgetRoom();
// At a room prompt with nothing typed, when the bell rang: shows a waiting
// message as CheckNewMessages does, or names the players who came into the
// room since it was entered or last told. True when it wrote anything (the
// prompt must then stand again).
bool ShowWhatCame();
// The SAY command: NameCase(PlayerName) + " said " + text into every record
// in use, this node's included. `text` is the command line behind "SAY ".
void SayToAll(const std::string& text);
// The TALKTO command. `commandLine` is the whole trimmed, normalised
// command line: "TALKTO" alone, or "TALKTO " followed by the recipient and
// the text. The recipient is the longest run of leading words that equals
// the NodeName of a node in use (words compared through NormalizeCommand,
// runs of blanks count as one); failing that, the longest run that begins
// such names (a first name): one name is the recipient, several are listed
// and nothing is sent. The rest of the line is the text. "TALKTO" alone
// asks for the name (all of the answer names him) and the text; a name
// without text asks for the text. Every node in use under that name gets
// NameCase(PlayerName) + " said to you " + text, and the sender a line
// that it went out. No such player in the game: a notice. Each answer ends
// with PressEnter.
void TalkTo(const std::string& commandLine);
// The player menu's message to a node number (any record, in use or not).
// A number the file has no record for gets a notice; nothing is written.
void SendNodeMessage();
// The player menu's who-is-online list. A record in use whose door process
// no longer runs is marked " (getrennt)".
void WhoIsOn();
// A frame of code page 437 line characters with a shadow on its right.
void DrawBox(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fore, uint8_t back);

// ---- the installation's node file (setup tool; no door session) ----

// Gives the node file at `hostPath` free records up to and including node
// `lastNode`: creates it when missing (mode 0660), appends the missing
// records (a short record at the end is replaced), never changes or drops
// a whole record. Running doors may use the file meanwhile. A file this
// process may only read is fine when nothing is missing. Returns the
// number of records added, -1 with a message in `err`.
int AddFreeNodeRecords(const std::string& hostPath, uint32_t lastNode, std::string& err);
// Marks free every record in use whose door process no longer runs; the
// node numbers freed go to `freed`. False with a message in `err`.
bool FreeStaleNodes(const std::string& hostPath, std::vector<uint32_t>& freed, std::string& err);

}  // namespace nodes

// File access shared by the session's node file, the setup functions, the
// maintenance run and the telnet front end.
//
// A node's liveness lives beside NODEINFO.MUD, in a small file of its own:
// TEMP/NODE<n>.LCK. A door in the game holds a write lock on its byte
// kPresenceByte, a front end holds kReserveByte for a caller whose door has
// not entered the game yet; the kernel drops both when their holder ends.
// Each file carries those two locks at most, so a look at a node tests
// against them alone, however many doors are in the game.
#pragma once
#include <cstdint>
#include <string>

namespace nodes {

int64_t NodeOffset(uint32_t i);
// Whole records in the open file (0 when it cannot be asked).
uint32_t RecordsIn(int fd);

constexpr int64_t kPresenceByte = 0;
constexpr int64_t kReserveByte = 1;

// The folder of the node lock files and doorbells for the node file at the
// host path `nodeFile`: its installation's TEMP.
std::string NodeLockDir(const std::string& nodeFile);
// "NODE<n>.LCK", "NODE<n>.MSG" (the door's doorbell, a datagram socket).
std::string NodeLockName(uint32_t node);
std::string DoorbellName(uint32_t node);
// The board of rung doorbells in the same folder, one byte for each node
// (kMaxNodes bytes): a ringer sets node n's byte and rings only when it
// was clear; node n's door clears it before it looks at what came. So a
// door that was rung and has not looked yet is not rung again.
constexpr const char* kBellBoardName = "BELLS";
// Opens node's lock file in lockDir for reading and writing; with `create`
// the folder and the file are made when missing (mode 0770 and 0660). -1
// with errno on failure.
int OpenNodeLock(const std::string& lockDir, uint32_t node, bool create);
// True when another open file (a door) holds the presence byte of the lock
// file open on lockFd, or when that cannot be told.
bool PresenceHeldElsewhere(int lockFd);
// Whether a door in the game holds node's presence: false when the node has
// no lock file (no door of this version ever entered the game there).
bool DoorRunningIn(const std::string& lockDir, uint32_t node);

}  // namespace nodes

// Score bulletins: the characters of an installation's USERS.MUD ranked,
// drawn for a board's bulletin menu (code page 437 with ANSI colours),
// for boards without ANSI (7-bit ASCII) and for the web (an HTML page).
//
// The reader opens USERS.MUD read-only, beside the running nodes, and
// never waits on a lock held for long; the renderers are pure functions
// of the ranking. Nothing here touches the session or writes anywhere.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace players {

// One ranked character, its texts as stored (code page 437, unfiltered).
struct ScoreEntry {
  uint32_t Rank = 0;   // 1 for the best
  uint32_t Index = 0;  // record index in USERS.MUD
  std::string Name;
  std::string Calling;
  std::string Location;  // the room it was last saved in
  bool Female = false;
  int32_t Experience = 0;
  int64_t Money = 0;  // cash and bank balance together
  uint8_t Mission = 0;
};

struct Ranking {
  std::vector<ScoreEntry> Entries;  // best first, at most the `top` asked for
  uint32_t Characters = 0;          // every character that counts, shown or not
  std::string Error;                // why USERS.MUD could not be read; empty when it was
  std::vector<std::string> Warnings;  // damage that was read past (a short last record)
};

// The default length of a bulletin: it fits a 24-row screen.
constexpr size_t kDefaultTop = 10;

// Reads DIR/USERS.MUD (its name matched without regard to case, as the
// door does) and ranks the characters by experience, then money, then
// name; killed characters (waiting for the purge) and records without a
// name do not count. `top` 0 keeps every character. Each block of records
// is read whole under a shared record lock, as the doors read; a lock
// held for long (the maintenance purge's, which never writes the file it
// replaces) is not waited for: the block is then read until two reads
// agree. On failure Error says why and Entries is empty.
Ranking ReadRanking(const std::string& dir, size_t top);

// What the mission step says, in a few words (code page 437).
std::string MissionWords(uint8_t mission);

// The bulletin for a board with ANSI: code page 437, colours and a frame,
// at most 79 columns, lines ended by CR LF; 2 rows a character and 2 for
// the frame, so kDefaultTop characters fit a 24-row screen.
std::string RenderAnsi(const Ranking& ranking);
// The same without colours and in 7-bit ASCII (umlauts as ae, oe, ue).
std::string RenderAscii(const Ranking& ranking);
// A complete HTML page in UTF-8.
std::string RenderHtml(const Ranking& ranking);

}  // namespace players

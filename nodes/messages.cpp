// Messages between nodes and the who-is-online list.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/text.h"
#include "door/door.h"
#include "nodes/node_record.h"
#include "platform/pc.h"
#include "screen/screen.h"

namespace nodes {

using door::DoorGotoXY;
using door::DoorSetColor;
using door::DoorSetFore;
using door::DoorWrite;
using door::DoorWriteLn;
using base::StripControls;

namespace {
uint32_t OwnNode() { return door::gDoor.Config.NodeNumber; }

// Locations are compared in this shortened form, so the cut must be the same when one is stored
// and when one is looked up. Shorter text passes unchanged.
std::string Cut20(std::string_view s) { return std::string(s.substr(0, 20)); }

// The words of a name or line, compared through NormalizeCommand.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  const std::string n = base::NormalizeCommand(s);
  size_t at = 0;
  while (at < n.size()) {
    while (at < n.size() && n[at] == ' ') ++at;
    size_t end = at;
    while (end < n.size() && n[end] != ' ') ++end;
    // With trailing blanks the scan stops at the end and finds no further characters; the test
    // keeps an empty word out of the list.
    if (end > at) words.push_back(n.substr(at, end - at));
    at = end;
  }
  return words;
}

// Where word k of s begins (s.size() when it has fewer words).
size_t WordStart(std::string_view s, size_t k) {
  // Steps through the text as typed, whereas Words() splits the normalized form, so TalkTo() can
  // find its place in the original line by counting words. For "anna  hallo du" and k = 1 it skips
  // the first word and both blanks and returns 6, the h of "hallo".
  size_t at = 0;
  for (size_t w = 0;; ++w) {
    while (at < s.size() && s[at] == ' ') ++at;
    if (w == k || at >= s.size()) return at;
    while (at < s.size() && s[at] != ' ') ++at;
  }
}

void Notice(std::string_view text) {
  DoorSetFore(7);
  DoorWriteLn(text);
  screen::PressEnter();
}

// Writes `message` into every record in use whose name has these words.
int DeliverTo(const std::vector<std::string>& name, const std::string& message) {
  // Counts the records written, so that 0 tells the caller that nobody was reached. A name in use
  // on several nodes gets the message on each of them.
  int delivered = 0;
  const uint32_t n = NodeCount();
  for (uint32_t i = 0; i < n; ++i)
    UpdateNode(i, [&](NodeRecord& rec) {
      // The name is tested on the record being updated, not on the list TalkTo() read earlier, so
      // a player who has left meanwhile is passed over.
      if (!InUse(rec) || Words(rec.NodeName) != name) return false;
      // A record holds a single message: a new one replaces whatever was still waiting there.
      rec.NodeMessage = message;
      ++delivered;
      return true;
    });
  return delivered;
}
}  // namespace

void DrawBox(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fore, uint8_t back) {
  const size_t inner = x2 > x1 ? size_t(x2 - x1 - 1) : 0;
  auto shadow = [&] {
    DoorSetFore(8);
    DoorWrite("\xb1");
    DoorSetColor(fore, back);
  };
  // (Built in place: GCC's -O3 misreads the concatenation of three pieces.)
  auto row = [&](char left, char fill, char right) {
    std::string r(inner + 2, fill);
    r.front() = left;
    r.back() = right;
    return r;
  };
  DoorSetColor(fore, back);
  DoorGotoXY(x1, uint8_t(y1 + 1));
  DoorWrite(row('\xda', '\xc4', '\xbf'));
  shadow();
  for (int y = y1 + 2; y <= y2 - 1; ++y) {
    DoorGotoXY(x1, uint8_t(y));
    DoorWrite(row('\xb3', ' ', '\xb3'));
    shadow();
  }
  DoorGotoXY(x1, y2);
  DoorWrite(row('\xc0', '\xc4', '\xd9'));
}

namespace {
// The players of other nodes in use whose last published room is `here`,
// with their names as stored.
using Present = std::vector<std::pair<uint32_t, std::string>>;

// With `messageWaits`, whether a message waits for this node, from the same
// read.
Present PlayersIn(const std::string& here, bool* messageWaits = nullptr) {
  Present found;
  if (here.empty() && !messageWaits) return found;
  const uint32_t me = OwnNode();
  ForEachRecord(false, [&](uint32_t i, uint8_t* rec) {
    if (i == me) {
      if (messageWaits) *messageWaits = rec[offs::NodeMessage] != 0;
      return false;
    }
    const std::string_view name = base::FieldText(rec + offs::NodeName, 255);
    if (!here.empty() && !name.empty() && name != kLoggedOut &&
        base::FieldText(rec + offs::NodeLocation, 20) == here)
      found.emplace_back(i, std::string(name));
    return false;
  });
  return found;
}

// A player of another node as this node remembers him: his node and a
// hash of his stored name (a new player on that node is someone else).
struct Seen {
  uint32_t Node;
  size_t Name;
  bool operator==(const Seen&) const = default;
};
Seen SeenOf(const std::pair<uint32_t, std::string>& p) { return {p.first, std::hash<std::string>{}(p.second)}; }
std::vector<Seen> Remembered(const Present& players) {
  std::vector<Seen> seen;
  seen.reserve(players.size());
  for (const auto& p : players) seen.push_back(SeenOf(p));
  return seen;
}

// What this node's player was told of the others in his room (kept small:
// it lives as long as the node idles).
struct RoomNews {
  std::vector<Seen> Here;  // who was there when he entered it or was last told
  std::string Entered;     // the room EnterRoom last told the players of ("" after a login)
};
RoomNews gNews;

bool Known(const std::pair<uint32_t, std::string>& p) {
  return std::find(gNews.Here.begin(), gNews.Here.end(), SeenOf(p)) != gNews.Here.end();
}
}  // namespace

bool CheckNewMessages(std::string_view where) {
  const uint32_t me = OwnNode();
  AnswerBell();
  // Every pass of a room looks: at the length of the message alone, and at
  // the record when one waits.
  if (!MessageWaits(me) || !ReadNode(me) || CurrentNode().NodeMessage.empty()) return false;
  const std::string shown = CurrentNode().NodeMessage;
  DrawBox(2, 20, 78, 23, 8, 0);
  DoorGotoXY(5, 21);
  DoorSetFore(8);
  DoorWrite("Neue Nachricht:");
  DoorGotoXY(3, 22);
  DoorWrite(StripControls(shown));
  DoorGotoXY(1, 24);
  screen::PressEnter();

  // Players of other running nodes whose last published room is ours.
  const std::string here = Cut20(where);
  const Present there = PlayersIn(here);
  gNews.Here = Remembered(there);
  for (const auto& [node, name] : there)
    if (NodeDoorRunning(node)) DoorWriteLn(StripControls(name) + " ist auch hier.");

  // A message written while the box was up is not the one shown: it stays,
  // and the bell says so.
  UpdateNode(me, [&](NodeRecord& rec) {
    if (rec.NodeMessage == shown) rec.NodeMessage.clear();
    if (!rec.NodeMessage.empty()) platform::RingDoorbell();
    rec.NodeLocation = here;
    return true;
  });
  return true;
}

void ForgetRoom() { gNews = RoomNews{}; }

void EnterRoom(std::string_view where) {
  if (!NodeFileOpen() || !door::gDoor.Config.Notify) {
    ForgetRoom();
    return;
  }
  const std::string here = Cut20(where);
  if (!here.empty() && here == gNews.Entered) return;  // the players there know him
  gNews.Entered = here;
  UpdateNode(OwnNode(), [&](NodeRecord& rec) {
    if (rec.NodeLocation == here) return false;
    rec.NodeLocation = here;
    return true;
  });
  gNews.Here = Remembered(PlayersIn(here));
  for (const Seen& p : gNews.Here) RingNode(p.Node);
}

bool ShowWhatCame(std::string_view where) {
  if (!NodeFileOpen()) return false;
  AnswerBell();
  bool message = false;
  const Present now = PlayersIn(Cut20(where), &message);
  if (message) {
    CheckNewMessages(where);
    return true;
  }
  std::vector<std::string> came;
  for (const auto& p : now)
    if (!Known(p) && NodeDoorRunning(p.first)) came.push_back(StripControls(p.second));
  // Who left may come again and is told then.
  std::vector<Seen> kept;
  for (const auto& p : now)
    if (Known(p) || std::find(came.begin(), came.end(), StripControls(p.second)) != came.end())
      kept.push_back(SeenOf(p));
  gNews.Here = std::move(kept);
  if (came.empty()) return false;
  door::DoorNewLine();
  DoorSetFore(7);
  for (const std::string& name : came) DoorWriteLn(name + " ist auch hier.");
  return true;
}

void SayToAll(const std::string& text) {
  const std::string message = LoginName() + " said " + StripControls(text);
  ForEachRecord(true, [&](uint32_t, uint8_t* rec) {
    const std::string_view name = base::FieldText(rec + offs::NodeName, 255);
    if (name.empty() || name == kLoggedOut) return false;
    base::PutField(rec + offs::NodeMessage, 255, message);
    return true;
  });
}

namespace {
// A player of a node in use: the words of his name, and the name as shown.
struct InUseName {
  std::vector<std::string> Words;
  std::string Shown;
};

// Whom a run of leading words names.
struct Addressee {
  size_t Words = 0;                     // the leading words that name him
  std::vector<const InUseName*> Names;  // one: found; several: which one?; none: nobody
};

// The longest run of leading words (all of them when `whole`) that is the
// name of a node in use; failing that, the longest run that begins names
// in use, with each of those names once.
Addressee Resolve(const std::vector<std::string>& words, const std::vector<InUseName>& names, bool whole) {
  Addressee a;
  const size_t shortest = whole ? words.size() : 1;
  for (const bool exact : {true, false}) {
    for (size_t k = words.size(); k >= shortest && k > 0; --k) {
      for (const InUseName& n : names) {
        if (exact ? n.Words.size() != k : n.Words.size() <= k) continue;
        if (!std::equal(words.begin(), words.begin() + long(k), n.Words.begin())) continue;
        const bool known = std::any_of(a.Names.begin(), a.Names.end(),
                                       [&](const InUseName* o) { return o->Words == n.Words; });
        if (!known) a.Names.push_back(&n);
      }
      if (!a.Names.empty()) {
        a.Words = k;
        return a;
      }
    }
  }
  return a;
}

// A name that only begins the names of several players: which are meant.
void WhichOne(const std::vector<const InUseName*>& names) {
  DoorSetFore(7);
  DoorWriteLn("Da laufen mehrere rum, die so heissen. Schreib den ganzen Namen:");
  for (const InUseName* n : names) DoorWriteLn("  " + n->Shown);
  screen::PressEnter();
}
}  // namespace

void TalkTo(const std::string& commandLine) {
  if (!NodeFileOpen()) return;
  std::string rest = commandLine.substr(0, 6) == "TALKTO" ? commandLine.substr(6) : commandLine;
  rest = base::TrimSpaces(rest);

  std::vector<InUseName> names;
  const uint32_t n = NodeCount();
  for (uint32_t i = 0; i < n; ++i)
    if (ReadNode(i) && InUse(CurrentNode()))
      names.push_back({Words(CurrentNode().NodeName), StripControls(CurrentNode().NodeName)});

  Addressee to;
  std::string text;
  if (rest.empty()) {
    DoorSetFore(8);
    DoorWrite("An wen: ");
    DoorSetFore(7);
    const std::vector<std::string> asked = Words(StripControls(door::DoorReadLn()));
    if (asked.empty()) return;
    to = Resolve(asked, names, true);
  } else {
    to = Resolve(Words(rest), names, false);
    if (!to.Names.empty()) text = rest.substr(WordStart(rest, to.Words));
  }
  if (to.Names.empty()) {
    Notice("Kein Spieler mit diesem Namen ist im Spiel.");
    return;
  }
  if (to.Names.size() > 1) {
    WhichOne(to.Names);
    return;
  }
  if (text.empty()) {
    DoorSetFore(8);
    DoorWrite("Nachricht: ");
    DoorSetFore(7);
    text = base::TrimSpaces(door::DoorReadLn());
    if (text.empty()) return;
  }
  if (DeliverTo(to.Names[0]->Words, LoginName() + " said to you " + StripControls(text)) == 0)
    Notice("Kein Spieler mit diesem Namen ist im Spiel.");
  else
    Notice("Zack! Deine Nachricht flattert zu " + to.Names[0]->Shown + " rueber.");
}

// Addresses a record by its number, counted from 0, and stores the text without a sender, unlike
// SayToAll() and TalkTo().
void SendNodeMessage() {
  DoorSetFore(8);
  DoorGotoXY(1, 20);
  DoorWrite("Node: ");
  DoorSetFore(7);
  // Read whole, so that 65537 is no node rather than node 1.
  const int32_t node = door::DoorReadLong();
  const uint32_t count = NodeCount();
  // The range is added only if there are nodes, as count - 1 would wrap around for 0. With 4 nodes
  // it reads 0 to 3.
  const std::string missing = "Node " + base::IntToStr(node) + " gibt es nicht" +
                              (count > 0 ? " (nur 0 bis " + base::IntToStr(int32_t(count - 1)) + ")." : ".");
  DoorSetFore(8);
  DoorGotoXY(1, 21);
  if (node < 0 || uint32_t(node) >= count) {
    Notice(missing);
    return;
  }
  DoorWrite("Nahricht [max. 70Char`s]: ");
  DoorSetFore(7);
  const std::string text = StripControls(door::DoorReadLn());
  // An empty line would only erase a message waiting there.
  if (base::TrimSpaces(text).empty()) return;
  // The update itself can fail although the number was in range; the player then gets the same
  // notice.
  if (!UpdateNode(uint32_t(node), [&](NodeRecord& rec) {
        rec.NodeMessage = text;
        return true;
      }))
    Notice(missing);
}

void WhoIsOn() {
  door::DoorClrScr();
  DoorWriteLn("[Node]\xc4[Name]\xc4\xc4" + std::string(25, '\xcd') + "\xbb");
  std::vector<std::pair<uint32_t, std::string>> inUse;
  ForEachRecord(false, [&](uint32_t i, uint8_t* rec) {
    const std::string_view name = base::FieldText(rec + offs::NodeName, 255);
    if (!name.empty() && name != kLoggedOut) inUse.emplace_back(i, std::string(name));
    return false;
  });
  for (const auto& [i, stored] : inUse) {
    DoorSetColor(7, 0);
    std::string name = StripControls(stored);
    if (!NodeDoorRunning(i)) name += " (getrennt)";
    DoorWriteLn(base::PadRight(base::IntToStr(int32_t(i)), 5) + " " + base::PadRight(name, 34) +
                "\xb3");
  }
  DoorSetColor(7, 0);
  screen::PressEnter();
}

}  // namespace nodes

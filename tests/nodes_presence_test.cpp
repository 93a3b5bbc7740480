// The node record, node login and logout, messages and who-is-online in one
// door process.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "door/door.h"
#include "engine_support.h"
#include "harness/scenario.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "nodes_support.h"
#include "platform/datafile.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "session/state.h"
#include "tools/setup/setup.h"

using nodes::NodeRecord;
using session::gSession;
using testing::HasSubstr;
using testing::Not;
using testing_zox::ReadNodes;
using testing_zox::Scenario;
using testing_zox::WriteNodes;

namespace {

// The tests compare whole records with this value, so a record only passes as free when its
// message and location are those of FreeNode() too, not just its name.
const NodeRecord kFree = nodes::FreeNode();

// The arguments come in another order than the fields: NodeRecord holds name, message, location,
// while here the location stands second, because more tests set it than set a message.
NodeRecord Player(const std::string& name, const std::string& loc = "Mainstreet", const std::string& msg = "") {
  return NodeRecord{name, msg, loc};
}

// n free records with some in use.
std::vector<NodeRecord> Board(size_t n, std::vector<std::pair<size_t, NodeRecord>> used) {
  // Records that `used` does not list stay free. Its indexes must be below n, since the assignment
  // does not check them.
  std::vector<NodeRecord> recs(n, kFree);
  for (auto& [i, r] : used) recs[i] = r;
  return recs;
}

// Runs `body` as the player `name` on `node`, logged in; the caller types
// `keys`. Returns the exit code (-1 when body returns).
int AsPlayer(Scenario& s, uint8_t node, const std::string& name, const std::string& keys,
             const std::function<void()>& body, const std::string& location = "Mainstreet") {
  // Each run begins and ends with the node file closed, so a test may call this twice on one
  // Scenario and the second login opens the file anew.
  nodes::CloseNodeFile();
  s.Keys(keys);
  // The node number, name and location have to be set before NodeLogin, which writes them into the
  // record of that node.
  const int rc = s.Call([&] {
    door::gDoor.Config.NodeNumber = node;
    gSession.PlayerName = name;
    gSession.Player.Location = location;
    nodes::NodeLogin();
    // Drops what the login sent, so that s.Sent() inside `body` begins with the output of the call
    // under test.
    s.TakeSent();
    body();
  });
  // Stands outside the call so that it also runs when the game ended by an exit and the rest of
  // the lambda was skipped. Closing the file is no logout: the record keeps the player's name, and
  // tests read it afterwards as the login or the body left it.
  nodes::CloseNodeFile();
  return rc;
}

std::string FileBytes(const Scenario& s) { return s.ReadFile("NODEINFO.MUD"); }

// A record is three strings, each with a length byte in front: the name at 0 and the message at
// 256 with up to 255 characters, the location at 512 with up to 20. That makes 256 + 256 + 21 =
// 533 bytes, the record size the offsets in the tests below rely on.
TEST(NodeRecord, StoredLayout) {
  std::string hand(533, '\x5a');  // bytes behind the strings are ignored
  hand[0] = 10;
  hand.replace(1, 10, "John smith");
  hand[256] = 5;
  hand.replace(257, 5, "hallo");
  hand[512] = 8;
  hand.replace(513, 8, "Friedhof");
  const auto* bytes = reinterpret_cast<const uint8_t*>(hand.data());
  EXPECT_EQ(nodes::DecodeNode(bytes), (NodeRecord{"John smith", "hallo", "Friedhof"}));

  hand[512] = 30;  // a location length beyond its field
  // The length 30 is cut to the 20 bytes of the field, 513 to 532: "Friedhof" and twelve bytes of
  // the filling. Taking all 30 would read past the end of the record.
  EXPECT_EQ(nodes::DecodeNode(bytes).NodeLocation, hand.substr(513, 20));

  // Encoding cuts what is too long: 300 characters of name become 255, ending at byte 255, and 25
  // of the location become 20, ending at byte 532. The unused bytes behind the short message are
  // zero.
  const nodes::NodeBytes enc = nodes::EncodeNode({std::string(300, 'n'), "m", std::string(25, 'l')});
  EXPECT_EQ(enc[0], 255);
  EXPECT_EQ(enc[255], 'n');
  EXPECT_EQ(enc[256], 1);
  EXPECT_EQ(enc[257], 'm');
  EXPECT_EQ(enc[258], 0);
  EXPECT_EQ(enc[511], 0);
  EXPECT_EQ(enc[512], 20);
  EXPECT_EQ(enc[532], 'l');

  const nodes::NodeBytes free = nodes::EncodeNode(kFree);
  // The literal is in two parts because a hex escape takes every hex digit that follows, and the A
  // of the name is one. The 13 bytes are the length 12 and the twelve characters.
  EXPECT_EQ(std::string(free.begin(), free.begin() + 13), "\x0c" "Ausgelogged.");
  EXPECT_FALSE(nodes::InUse(kFree));
  // Without the final dot it is a player's name like others: only the exact text marks a free
  // node.
  EXPECT_TRUE(nodes::InUse(Player("Ausgelogged")));
}

// The stored name has only its first letter in capitals, so JOHN SMITH becomes "John smith".
// Logging out puts the free name in its place but keeps the location, which is why the last check
// does not compare with kFree.
TEST(NodeLogin, EntersThePlayerAndLogoutFreesTheNode) {
  Scenario s;
  const std::string before = FileBytes(s);
  AsPlayer(s, 3, "JOHN SMITH", "", [&] {
    const auto recs = ReadNodes(s.File("NODEINFO.MUD"));
    EXPECT_EQ(recs[3], Player("John smith", "Mainstreet"));
    nodes::NodeLogout();
    // Asked inside the body, because AsPlayer closes the node file itself afterwards and would
    // hide a logout that left it open.
    EXPECT_FALSE(nodes::NodeFileOpen());
  });
  const std::string after = FileBytes(s);
  ASSERT_EQ(after.size(), before.size());
  // Record 3 begins at 3 * 533 = 1599 and the next one at 2132; everything before and behind must
  // be the same byte for byte.
  EXPECT_EQ(after.substr(0, 3 * 533), before.substr(0, 3 * 533));  // the others untouched
  EXPECT_EQ(after.substr(4 * 533), before.substr(4 * 533));
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[3], Player("Ausgelogged.", "Mainstreet"));
}

// The door's locks belong to its own handles of the data files: another
// handle of the same file opened and closed in the same process (the
// sysop's text viewer on NODEINFO.MUD or USERS.MUD) leaves them in place,
// so another process still sees the node running and the file in use.
TEST(NodeLogin, LocksOutliveAnotherHandleOfTheSameFile) {
  Scenario s;
  WriteNodes(s.File("NODEINFO.MUD"), Board(5, {}));
  AsPlayer(s, 3, "JOHN SMITH", "", [&] {
    // Gives this process its hold on USERS.MUD, which the child looks for at kSessionLockByte.
    players::OpenPlayerFile();
    // Classic POSIX record locks of a process vanish as soon as it closes any descriptor of the
    // file. This opening and closing would release them, so the checks below fail if the door's
    // locks were of that kind.
    for (const char* name : {"NODEINFO.MUD", "USERS.MUD"}) {
      FILE* f = std::fopen(s.File(name).c_str(), "rb");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
    // The child stands for another door process: it reaches both files by their paths, not through
    // the handles it inherited. It leaves by _exit, so that neither the rest of the test nor the
    // destructors of the parent's objects run a second time.
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<uint32_t> freed;
      std::string err;
      nodes::FreeStaleNodes(s.File("NODEINFO.MUD").string(), freed, err);
      const int users = open(s.File("USERS.MUD").c_str(), O_RDWR);
      const bool inUse = platform::LockedElsewhere(users, players::kSessionLockByte, 1);
      // Exit code 0 needs both findings: no node was freed, and the byte of USERS.MUD is locked by
      // somebody else.
      _exit(freed.empty() && inUse ? 0 : 1);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the node was freed or USERS.MUD looked unused";
    players::ClosePlayerFile();
  });
  EXPECT_TRUE(nodes::InUse(ReadNodes(s.File("NODEINFO.MUD"))[3]));
}

// The name found in the record at login decides about the message in it: behind the free name it
// was left for whoever comes next and stays, behind a player's name it was meant for him and goes.
// The old location is replaced either way.
TEST(NodeLogin, WhatTheRecordHeldBefore) {
  struct Case {
    const char* What;
    NodeRecord Before;
    NodeRecord After;
  } cases[] = {
      {"a message left on a free node waits", {"Ausgelogged.", "Hallo sieben", "Bank"},
       {"Anna lee", "Hallo sieben", "Friedhof"}},
      {"one for a player who hung up is dropped", {"Kurt", "Kurt, komm", "Bank"},
       {"Anna lee", "", "Friedhof"}},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteNodes(s.File("NODEINFO.MUD"), Board(8, {{7, c.Before}}));
    // The empty body leaves the record just as NodeLogin wrote it, since AsPlayer does not log
    // out.
    AsPlayer(s, 7, "ANNA LEE", "", [] {}, "Friedhof");
    EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[7], c.After) << c.What;
  }
}

TEST(NodeLogin, NodeBehindTheEndOfTheFileAndControlBytesInTheName) {
  Scenario s;
  // Records 0 and 1 are whole, and the 100 bytes added below are the beginning of a third. A login
  // on node 5 has to complete that one and add the missing ones, which gives six records with 0 to
  // 4 free.
  WriteNodes(s.File("NODEINFO.MUD"), Board(2, {}));
  {
    std::ofstream(s.File("NODEINFO.MUD"), std::ios::binary | std::ios::app) << std::string(100, 'x');
  }
  AsPlayer(s, 5, "EVIL\x1b[2J GUY\a", "", [] {});
  const auto recs = ReadNodes(s.File("NODEINFO.MUD"));
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(s.ReadFile("NODEINFO.MUD").size(), 6u * 533);  // the short record became a free one
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(recs[i], kFree) << i;
  // Just the control bytes are dropped from the name; the printable rest of the escape sequence
  // stays and is put in small letters like the other characters.
  EXPECT_EQ(recs[5].NodeName, "Evil[2j guy");
}

TEST(NodeLogin, MissingFileIsFatal) {
  Scenario s;
  std::filesystem::remove(s.File("NODEINFO.MUD"));
  const int rc = AsPlayer(s, 3, "JOHN SMITH", "", [] { ADD_FAILURE() << "went on"; });
  // 0 and not -1: the login ended the program instead of returning, so the body never ran. The
  // message is for the local screen alone, and no empty node file is created in place of the
  // missing one.
  EXPECT_EQ(rc, 0);
  EXPECT_THAT(s.ScreenText(), HasSubstr("\xfe FATAL ERROR Kann NODEINFO.MUD nicht oeffnen. Setup Ausfuehren."));
  EXPECT_THAT(s.Sent(), Not(HasSubstr("FATAL")));
  EXPECT_FALSE(std::filesystem::exists(s.File("NODEINFO.MUD")));
}

// What the caller's terminal shows after `bytes`.
platform::Console Terminal(const std::string& bytes) {
  // A second Scenario lends its local screen as a terminal, so the one under test keeps its own
  // screen and output.
  Scenario t;
  platform::Console shown;
  t.Call([&] {
    // All 25 rows and a known colour, so that positions and attributes in the result come from
    // `bytes` alone.
    t.Screen.Window(1, 1, 80, 25);
    t.Screen.SetTextAttr(0x07);
    door::LocalAnsiWrite(bytes);
    // Copied out because t ends with this function.
    shown = t.Screen;
  });
  return shown;
}

TEST(CheckNewMessages, DrawsTheBoxShowsTheMessageAndPublishesTheLocation) {
  Scenario s;
  WriteNodes(s.File("NODEINFO.MUD"), Board(4, {{2, Player("Anna lee", "Bank")}}));
  std::string sent;
  AsPlayer(s, 3, "JOHN SMITH", "\r", [&] {
    // The record still says Mainstreet from the login, so Friedhof in it afterwards can only come
    // from CheckNewMessages.
    gSession.Player.Location = "Friedhof";  // moved since login
    ASSERT_TRUE(nodes::UpdateNode(3, [](NodeRecord& r) {
      r.NodeMessage = "Anna lee said HALLO";
      return true;
    }));
    nodes::CheckNewMessages();
    sent = s.Sent();
  });
  // One comparison for two effects: the new location is in the record, and the message is gone
  // from it, as Player() leaves that field empty.
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[3], Player("John smith", "Friedhof"));

  // The prompt begins with this cursor position. The output is cut there, because what follows
  // would change the rows that are compared below.
  const size_t prompt = sent.find("\x1b[24;1f");
  ASSERT_NE(prompt, std::string::npos);
  const platform::Console term = Terminal(sent.substr(0, prompt));
  auto row = [&](int r) { return term.RowText(r); };
  const std::string line(75, '\xc4');
  EXPECT_EQ(row(20), std::string(80, ' '));
  // Each expected row fills 80 columns. Here that is a blank, the corner, 2 lines, 15 characters
  // of title, 58 lines, the other corner, the shade and a blank, so the frame reaches from column
  // 2 to 78 and the shade stands in 79.
  EXPECT_EQ(row(21), " \xda\xc4\xc4Neue Nachricht:" + std::string(58, '\xc4') + "\xbf\xb1 ");
  // The message has 19 characters and is filled up with 56 blanks to the inner width of 75. The
  // literal is split because the A would otherwise belong to the hex escape.
  EXPECT_EQ(row(22), " \xb3" "Anna lee said HALLO" + std::string(56, ' ') + "\xb3\xb1 ");
  EXPECT_EQ(row(23), " \xc0" + line + "\xd9  ");
  for (int r = 21; r <= 23; ++r)
    for (int c = 2; c <= 78; ++c) EXPECT_EQ(term.At(c, r).Attr, 0x08) << r << "," << c;
  // Column 79 is checked by itself, for the shade stands only beside rows 21 and 22; in row 23
  // that place is blank.
  EXPECT_EQ(term.At(79, 21).Attr, 0x08);
  EXPECT_EQ(term.At(79, 22).Attr, 0x08);
  // Anna's room is another; the player himself is never named
  EXPECT_THAT(sent, Not(HasSubstr("ist auch hier")));
}

TEST(CheckNewMessages, NothingWaitingShowsNothingAndLeavesTheRecord) {
  Scenario s;
  // Starts with a text so that the check for an empty output fails if the body does not get as far
  // as the assignment.
  std::string sent = "x";
  AsPlayer(s, 3, "JOHN SMITH", "", [&] {
    gSession.Player.Location = "Friedhof";
    nodes::CheckNewMessages();
    sent = s.Sent();
  });
  EXPECT_EQ(sent, "");
  // The move to Friedhof is not written: without a message to show, CheckNewMessages leaves the
  // record as the login made it.
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[3].NodeLocation, "Mainstreet");
}

TEST(CheckNewMessages, ControlBytesOfTheSenderNeverReachTheTerminal) {
  Scenario s;
  std::string sent;
  AsPlayer(s, 3, "JOHN SMITH", "\r", [&] {
    // Written straight into the record, because SayToAll and TalkTo drop control bytes themselves.
    // So it is the showing side that has to filter here, whatever stands in the file.
    nodes::UpdateNode(3, [](NodeRecord& r) {
      r.NodeMessage = "Evil said \x1b[2J\x1b[31mHI\a\x7f";
      return true;
    });
    nodes::CheckNewMessages();
    sent = s.Sent();
  });
  // The escape and bell bytes are gone, while "[2J" and "[31m" remain as plain text.
  EXPECT_THAT(sent, HasSubstr("Evil said [2J[31mHI"));
  EXPECT_THAT(sent, Not(HasSubstr("\x1b[2J")));
  EXPECT_THAT(sent, Not(HasSubstr("\a")));
}

TEST(SayToAll, EveryNodeInUseAndOnlyThose) {
  Scenario s;
  const auto board = Board(8, {{1, Player("Anna lee")}, {4, Player("Kurt", "Bank", "alt")}});
  WriteNodes(s.File("NODEINFO.MUD"), board);
  // The sender's node 3 is in use through his own login, so he gets the message as well. Kurt's
  // waiting "alt" is overwritten, not kept beside the new one.
  AsPlayer(s, 3, "JOHN SMITH", "", [] { nodes::SayToAll("HALLO \x1b[5mDA"); });
  const auto recs = ReadNodes(s.File("NODEINFO.MUD"));
  for (size_t i = 0; i < recs.size(); ++i) {
    if (i == 1 || i == 3 || i == 4)
      EXPECT_EQ(recs[i].NodeMessage, "John smith said HALLO [5mDA") << i;
    else
      EXPECT_EQ(recs[i], kFree) << i;
  }
  EXPECT_EQ(recs[4].NodeLocation, "Bank");

  // The sender's part counts towards the 255 characters of the field: "John smith said " takes 16,
  // so 239 of the 300 letters are kept.
  AsPlayer(s, 3, "JOHN SMITH", "", [] { nodes::SayToAll(std::string(300, 'A')); });
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[1].NodeMessage,
            ("John smith said " + std::string(300, 'A')).substr(0, 255));
}

// The doorbells of other doors in the game: a door that leaves a message
// where none waited rings once, one that enters a room rings those in it;
// a door rung and not yet looked is not rung again, and a room entered
// again is no news.
TEST(Doorbells, AMessageWhereNoneWaitedAndAPlayerComingInRingOnce) {
  Scenario s;
  WriteNodes(s.File("NODEINFO.MUD"),
             Board(6, {{2, Player("Anna lee", "Friedhof")}, {4, Player("Kurt", "Bank", "alt")}}));
  // Has to exist before the sockets are bound, since they and the bell board lie in it.
  std::filesystem::create_directories(s.File("TEMP"));
  // Plays the door of a node by binding a datagram socket under the name where that door would
  // listen. A ring is then a datagram waiting on the returned descriptor, which the caller closes.
  auto bell = [&](uint32_t node) {
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = s.File("TEMP/" + nodes::DoorbellName(node)).string();
    // Copies one byte less than the field holds, so the zero byte from a{} still ends the path.
    std::memcpy(a.sun_path, path.data(), std::min(path.size(), sizeof a.sun_path - 1));
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    return fd;
  };
  // Takes the waiting datagrams out while counting them, so each call reports only the rings since
  // the last one. An empty queue gives -1 and ends the loop; a datagram without content would
  // count too.
  auto rings = [](int fd) {
    int n = 0;
    char c;
    while (recv(fd, &c, 1, MSG_DONTWAIT) >= 0) ++n;
    return n;
  };
  const std::string board = s.File(std::string("TEMP/") + nodes::kBellBoardName).string();
  // The board has one byte per node, not zero from the ring until that door looks. A file too
  // short to reach the node means not rung.
  auto rung = [&](uint32_t node) {
    const std::string bytes = s.ReadFile(std::string("TEMP/") + nodes::kBellBoardName);
    return bytes.size() > node && bytes[node] != 0;
  };
  // What a door does before it looks at what came.
  auto looks = [&](uint32_t node, uint8_t byte = 0) {
    // Opened without O_CREAT: the board must be there already, so this may only be called after a
    // first ring.
    const int fd = open(board.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(pwrite(fd, &byte, 1, off_t(node)), 1);
    close(fd);
  };
  // Node 5 gets a listening socket although its record is free, so silence there shows that the
  // record decides and not a missing listener.
  const int anna = bell(2), kurt = bell(4), free5 = bell(5);
  AsPlayer(s, 3, "JOHN SMITH", "", [&] {
    nodes::SayToAll("HALLO");
    EXPECT_EQ(rings(anna), 0) << "not before a wait of this door, a moment later";
    // The rings go out during a wait of the ringing door. Without this delay before each count,
    // the expected zeros would prove nothing.
    platform::Delay(60);
    EXPECT_EQ(rings(anna), 1);
    EXPECT_TRUE(rung(2));
    EXPECT_EQ(rings(kurt), 0) << "a message waited there already";
    EXPECT_EQ(rings(free5), 0) << "nobody plays there";
    nodes::SayToAll("NOCHMAL");
    platform::Delay(60);
    EXPECT_EQ(rings(anna), 0) << "Anna has not looked yet";

    gSession.Player.Location = "Friedhof";
    nodes::EnterRoom();
    platform::Delay(60);
    EXPECT_EQ(rings(anna), 0) << "rung before, and her door has not looked since";
    // Clears Anna's byte as her own door would. From here on she can be rung again, so her silence
    // when John enters the Bank is due to her being in another room.
    looks(2);
    gSession.Player.Location = "Bank";
    nodes::EnterRoom();
    platform::Delay(60);
    // The first ring for Kurt: the two messages gave him none because "alt" was waiting, so his
    // byte was never set and the player coming in may ring.
    EXPECT_EQ(rings(kurt), 1);
    EXPECT_EQ(rings(anna), 0);
    gSession.Player.Location = "Friedhof";
    nodes::EnterRoom();
    platform::Delay(60);
    EXPECT_EQ(rings(anna), 1) << "she looked since";
    // Cleared once more, so that the silence after the second EnterRoom can only come from the
    // unchanged room and not from a ring still unanswered.
    looks(2);
    nodes::EnterRoom();
    platform::Delay(60);
    EXPECT_EQ(rings(anna), 0) << "the room he is in already: no news";

    // This door's own byte, set by a ring, is cleared when it looks.
    looks(3, 1);
    nodes::CheckNewMessages();
    EXPECT_FALSE(rung(3));
  });
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[3].NodeLocation, "Friedhof") << "published";
  for (int fd : {anna, kurt, free5}) close(fd);
}

// The name on the line is the longest run of words that is a player's whole name: JOHN SMITH HALLO
// DU goes to John smith, JOHN HALLO to John. If none fits whole, the longest run that begins a
// name counts, so ANNA MARIA HI sends "HI" to Anna maria lee. A beginning shared by several
// players sends nothing and lists them. Blanks before the name and before the text are skipped,
// those within the text stay.
TEST(TalkTo, RecipientAndText) {
  // Nodes in use: 1 John smith, 2 John, 3 Maria mueller, 4 Anna maria lee,
  // 5 Ümit, 6 Eva (the sender), 7 Maria sommer.
  const auto board = Board(8, {{1, Player("John smith")},
                               {2, Player("John")},
                               {3, Player("Maria mueller")},
                               {4, Player("Anna maria lee")},
                               {5, Player("\x9amit")},
                               {7, Player("Maria sommer")}});
  const std::string sent = "Zack! Deine Nachricht flattert zu ";
  const std::string nobody = "Kein Spieler mit diesem Namen ist im Spiel.";
  const std::string which = "Da laufen mehrere rum, die so heissen. Schreib den ganzen Namen:\r\n"
                            "  Maria mueller\r\n  Maria sommer\r\n";
  // An answer to "An wen:" is a name from its first to its last character and never holds text. So
  // "anna" finds Anna maria lee, but "anna lee" finds nobody, as it neither is nor begins a name.
  // An empty answer to either question ends the command silently.
  struct Case {
    const char* Line;
    std::string Keys;
    int Node;  // who gets it, -1 nobody
    std::string Text;
    std::string Answer;  // the line the sender reads at the end, "" none
  } cases[] = {
      {"TALKTO JOHN SMITH HALLO DU", "", 1, "HALLO DU", sent + "John smith rueber."},
      {"TALKTO JOHN HALLO", "", 2, "HALLO", sent + "John rueber."},
      {"TALKTO  JOHN   SMITH   HI  THERE", "", 1, "HI  THERE", sent + "John smith rueber."},
      {"TALKTO ANNA MARIA LEE SERVUS", "", 4, "SERVUS", sent + "Anna maria lee rueber."},
      {"TALKTO UEMIT MERHABA", "", 5, "MERHABA", sent + "\x9amit rueber."},
      // a first name, or the start of a name, that is one player's
      {"TALKTO ANNA HI", "", 4, "HI", sent + "Anna maria lee rueber."},
      {"TALKTO ANNA MARIA HI", "", 4, "HI", sent + "Anna maria lee rueber."},
      // one that begins several names: they are named, nothing is sent
      {"TALKTO MARIA HI", "", -1, "", which},
      {"TALKTO MARIA SOMMER HI", "", 7, "HI", sent + "Maria sommer rueber."},
      {"TALKTO AUSGELOGGED. HI", "", -1, "", nobody},
      {"TALKTO NIEMAND HI", "", -1, "", nobody},
      {"TALKTO JOHN SMITH", "wie gehts?\r", 1, "wie gehts?", sent + "John smith rueber."},
      {"TALKTO ANNA", "na?\r", 4, "na?", sent + "Anna maria lee rueber."},
      {"TALKTO", "john smith\rHallo \x1b[1mJohn\r", 1, "Hallo [1mJohn", sent + "John smith rueber."},
      {"TALKTO", "anna\rhi\r", 4, "hi", sent + "Anna maria lee rueber."},
      {"TALKTO", "maria\r", -1, "", which},
      {"TALKTO", "anna lee\r", -1, "", nobody},  // all of the answer names him
      {"TALKTO", "niemand\r", -1, "", nobody},
      {"TALKTO", "\r", -1, "", ""},
      {"TALKTO", "john\r\r", -1, "", ""},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteNodes(s.File("NODEINFO.MUD"), board);
    std::string shown;
    // The added Enter is for the prompt that follows the line saying that the message went out.
    AsPlayer(s, 6, "EVA", c.Keys + "\r", [&] {
      nodes::TalkTo(c.Line);
      shown = testing_zox::VisibleText(s.Sent());
    });
    const auto recs = ReadNodes(s.File("NODEINFO.MUD"));
    // Goes through all eight records, the free node 0 and the sender's node 6 included, so a text
    // delivered to a second node is noticed.
    for (int i = 0; i < 8; ++i) {
      if (i == c.Node)
        EXPECT_EQ(recs[i].NodeMessage, "Eva said to you " + c.Text) << c.Line << c.Keys;
      else
        EXPECT_EQ(recs[i].NodeMessage, "") << c.Line << c.Keys << " node " << i;
    }
    // Of the three possible answers, those not expected must be absent. With an empty Answer none
    // is found in it, so all three are checked.
    for (const std::string& answer : {sent, nobody, which.substr(0, 20)}) {
      if (c.Answer.find(answer) == std::string::npos) {
        EXPECT_EQ(shown.find(answer), std::string::npos) << c.Line << c.Keys;
      }
    }
    if (!c.Answer.empty()) {
      // The list of names already ends with a line end; the other answers get theirs here, so that
      // nothing can follow the name unnoticed.
      EXPECT_NE(shown.find(c.Answer + (c.Answer == which ? "" : "\r\n")), std::string::npos) << c.Line << c.Keys;
    }
  }
}

// A caller at a room prompt who knows only the other player's first name.
TEST(TalkTo, AFirstNameAtARoomPromptReachesThePlayer) {
  Scenario s;
  // Unlike the cases above, this goes through the game's own command line: REIN leads to the room
  // prompt, the next line is the command, and the last Enter answers the prompt after the
  // confirmation.
  testing_zox::LogIn(s, {testing_zox::John()}, "REIN\rTALKTO ANNA servus, wo bist du?\r\r");
  WriteNodes(s.File("NODEINFO.MUD"), Board(8, {{3, Player("Anna lee")}}));
  s.Run();
  // Text on the command line arrives in capitals, though typed in small letters. Text typed at the
  // "Nachricht:" question keeps its letters, as "wie gehts?" in the cases above.
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[3].NodeMessage, "John smith said to you SERVUS, WO BIST DU?");
  const std::string shown = testing_zox::VisibleText(s.Sent());
  // The echo still shows the line as it was typed. The confirmation is searched only behind it, so
  // it must be the answer to this command.
  const size_t echo = shown.find("TALKTO ANNA servus, wo bist du?\r\n");
  ASSERT_NE(echo, std::string::npos);
  EXPECT_NE(shown.find("Zack! Deine Nachricht flattert zu Anna lee rueber.\r\n", echo), std::string::npos);
}

TEST(TalkTo, AsksForWhatTheLineLacks) {
  Scenario s;
  WriteNodes(s.File("NODEINFO.MUD"), Board(3, {{1, Player("John smith")}}));
  std::string sent;
  // The first two inputs answer the two questions, the last Enter the prompt after the
  // confirmation.
  AsPlayer(s, 2, "EVA", "john smith\rhi\r\r", [&] {
    nodes::TalkTo("TALKTO");
    sent = s.Sent();
  });
  const std::string visible = testing_zox::VisibleText(sent);
  EXPECT_THAT(visible, HasSubstr("An wen: john smith\r\n"));
  EXPECT_THAT(visible, HasSubstr("Nachricht: hi\r\n"));
}

// Eight records make the nodes 0 to 7. A number outside is refused with that range, and a free
// node is a valid target. Where no record may change, the file is compared byte for byte.
TEST(SendNodeMessage, AnyNodeOfTheFileAndAClearAnswerForOthers) {
  struct Case {
    const char* What;
    std::string Keys;
    int Node;  // the record changed, -1 none
    std::string Answer;
  } cases[] = {
      {"a free node", "7\rHallo sieben\r", 7, ""},
      {"a node in use", "1\rHallo eins\r", 1, ""},
      {"behind the file", "8\r", -1, "Node 8 gibt es nicht (nur 0 bis 7)."},
      {"far behind", "300\r", -1, "Node 300 gibt es nicht (nur 0 bis 7)."},
      {"beyond 16 bits, not node 1", "65537\r", -1, "Node 65537 gibt es nicht (nur 0 bis 7)."},
      {"an empty text", "1\r\r", -1, ""},
  };
  for (const auto& c : cases) {
    Scenario s;
    // Node 1 has an old message, so a new one must replace it, and an empty text must leave it
    // there.
    WriteNodes(s.File("NODEINFO.MUD"), Board(8, {{1, Player("Anna lee", "Bank", "alt")}}));
    std::string before;
    std::string sent;
    AsPlayer(s, 3, "JOHN SMITH", c.Keys + "\r", [&] {
      // Read after the login, which itself changed record 3; a copy from before AsPlayer would
      // differ for that reason alone.
      before = FileBytes(s);
      nodes::SendNodeMessage();
      sent = s.Sent();
    });
    const std::string after = FileBytes(s);
    const std::string visible = testing_zox::VisibleText(sent);
    EXPECT_THAT(visible, HasSubstr("Node: ")) << c.What;
    if (c.Node < 0) {
      // record 3 went free at the end of the session; the rest is as before
      EXPECT_EQ(after.substr(0, 3 * 533), before.substr(0, 3 * 533)) << c.What;
      EXPECT_EQ(after.substr(4 * 533), before.substr(4 * 533)) << c.What;
      EXPECT_EQ(after.size(), before.size()) << c.What;
    } else {
      EXPECT_THAT(visible, HasSubstr("Nahricht [max. 70Char`s]: ")) << c.What;
      // What stands between the first Enter and the last: for "7\rHallo sieben\r" that is 12
      // characters from position 2. The record holds this text alone, without the sender's name
      // that SAY and TALKTO put in front.
      const std::string text = c.Keys.substr(c.Keys.find('\r') + 1, c.Keys.size() - c.Keys.find('\r') - 2);
      EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[size_t(c.Node)].NodeMessage, text) << c.What;
    }
    if (!c.Answer.empty()) {
      EXPECT_THAT(visible, HasSubstr(c.Answer)) << c.What;
    }
  }
}

TEST(WhoIsOn, ListsTheNodesInUseAndMarksAnEndedDoor) {
  Scenario s;
  // node 4's door is not running: this process is node 1; node 2 has no
  // name at all (zeros in a damaged file) and counts as free
  WriteNodes(s.File("NODEINFO.MUD"), Board(6, {{2, Player("")}, {4, Player("Anna lee")}}));
  std::string sent;
  AsPlayer(s, 1, "JOHN SMITH", "\r", [&] {
    nodes::WhoIsOn();
    sent = s.Sent();
  });
  const std::string visible = testing_zox::VisibleText(sent);
  // Header and rows are equally wide, so the right border is straight: 6 + 1 + 6 + 2 + 25 + 1
  // characters above, 6 + 34 + 1 below, each with a line end of two, 43 in all.
  const std::string header = "[Node]\xc4[Name]\xc4\xc4" + std::string(25, '\xcd') + "\xbb\r\n";
  const std::string one = "1     " + base::PadRight("John smith", 34) + "\xb3\r\n";
  const std::string four = "4     " + base::PadRight("Anna lee (getrennt)", 34) + "\xb3\r\n";
  EXPECT_EQ(header.size(), 43u);
  EXPECT_EQ(one.size(), 43u);
  // The three parts must follow each other directly, so a row for the nameless node 2 between them
  // would fail.
  EXPECT_THAT(visible, HasSubstr(header + one + four));
  EXPECT_EQ(visible.find("\xb3\r\n", visible.find(four) + four.size()), std::string::npos);  // no third line
  // The list begins by clearing the screen; position 0 holds because AsPlayer dropped the output
  // of the login.
  EXPECT_EQ(sent.find("\x1b[2J"), 0u);
}

// A damaged or over-long file may hold records in use past node 255: the
// game reads them all, so freeing stale records reaches them too.
TEST(SetupNodeFile, FreesStaleRecordsPastTheLastNodeNumber) {
  Scenario s;
  // No door runs on node 280, so its record in use is a stale one.
  WriteNodes(s.File("NODEINFO.MUD"), Board(300, {{280, Player("Ghost")}}));
  std::vector<uint32_t> freed;
  std::string err;
  ASSERT_TRUE(nodes::FreeStaleNodes(s.File("NODEINFO.MUD").string(), freed, err)) << err;
  // The number comes back whole; in one byte 280 would have become 24.
  EXPECT_EQ(freed, std::vector<uint32_t>{280});
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD"))[280], kFree);
}

TEST(SetupNodeFile, CreatesAddsAndKeeps) {
  Scenario s;
  const std::string file = s.File("NODEINFO.MUD").string();
  // A Scenario starts with a full node file: 256 records for the nodes 0 to 255.
  EXPECT_EQ(ReadNodes(file), std::vector<NodeRecord>(256, kFree));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);

  std::string err;
  std::filesystem::remove(file);
  // The argument is the last node, not a count, and the result is the number of records added:
  // node 0 counts too, so 4 gives 5 in a file that did not exist.
  EXPECT_EQ(nodes::AddFreeNodeRecords(file, 4, err), 5) << err;
  EXPECT_EQ(ReadNodes(file), std::vector<NodeRecord>(5, kFree));

  // records in use and damaged tails
  auto recs = Board(5, {{2, Player("Anna lee", "Bank", "Hallo")}});
  WriteNodes(file, recs);
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(10, 'x');
  // Records 5, 6 and 7 are added behind the five whole ones. The 10 stray bytes do not count as a
  // record and are gone afterwards, as the exact size of 8 records shows.
  EXPECT_EQ(nodes::AddFreeNodeRecords(file, 7, err), 3) << err;
  recs.resize(8, kFree);
  EXPECT_EQ(ReadNodes(file), recs);
  EXPECT_EQ(std::filesystem::file_size(file), 8u * 533);

  EXPECT_EQ(nodes::AddFreeNodeRecords(file, 3, err), 0) << err;  // never shorter
  // The file has 8 records by now, and 256 - 8 = 248.
  EXPECT_EQ(nodes::AddFreeNodeRecords(file, 1000, err), 248) << err;  // at most node 255
  EXPECT_EQ(std::filesystem::file_size(file), 256u * 533);

  if (geteuid() != 0) {  // root may write anyway
    chmod(file.c_str(), 0440);
    EXPECT_EQ(nodes::AddFreeNodeRecords(file, 255, err), 0) << err;  // complete: only read
    chmod(file.c_str(), 0660);
  }
  // -1 tells a failure from 0, which means that nothing had to be added; the error text names the
  // path.
  EXPECT_EQ(nodes::AddFreeNodeRecords(s.File("NO/SUCH/DIR").string(), 3, err), -1);
  EXPECT_THAT(err, HasSubstr("NO/SUCH/DIR"));
}

TEST(SetupNodeFile, ReRunKeepsUsersAndNodesInUse) {
  Scenario s;
  const auto recs = Board(5, {{2, Player("Anna lee", "Bank", "Hallo")}});
  WriteNodes(s.File("NODEINFO.MUD"), recs);
  // The content does not matter here, only that the setup leaves every byte of an existing player
  // file alone.
  s.WriteFile("USERS.MUD", std::string(399 * 2, 'u'));
  const std::filesystem::path prog = s.Dir / "prog.stub";
  std::ofstream(prog) << "#!/bin/sh\n";
  setup::SetupOptions opt{s.Dir.string(), prog.string(), ZOX_SOURCE_DIR "/install"};
  // Node 9 as the last makes ten records. Five exist, so five are added and node 2 keeps its
  // player, message and location.
  opt.LastNode = 9;
  std::vector<std::string> done;
  std::string err;
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  auto expect = recs;
  expect.resize(10, kFree);
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD")), expect);
  EXPECT_EQ(s.ReadFile("USERS.MUD"), std::string(399 * 2, 'u'));
  EXPECT_THAT(done, testing::Contains(HasSubstr("5 free node records added")));

  // the stale record of node 2 is freed on request
  opt.FreeStaleNodes = true;
  // Emptied so that the check at the end finds only lines of the second run.
  done.clear();
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  // Freeing a stale record resets all of it, message and location too, whereas a logout keeps the
  // location.
  EXPECT_EQ(ReadNodes(s.File("NODEINFO.MUD")), std::vector<NodeRecord>(10, kFree));
  EXPECT_THAT(done, testing::Contains(HasSubstr("node 2 freed")));
}

}  // namespace

// Entering the game: the dispatcher, its location table and the town gate.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/dispatch.h"
#include "engine/world.h"
#include "engine_support.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "nodes_support.h"
#include "platform/datafile.h"
#include "session/state.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The gate's greeting tells the tests which way a login went: its absence means that a stored
// place was entered directly, its position shows what came before it, and its count shows how
// often the gate was drawn.
const std::string kGate = "Welcome on ZOX Land";
const std::string kMainstreet = "[MAINSTREET WEST] Du stehst auf der Mainstreet West";

// Everything after the password prompt.
std::string AfterLogin(const Scenario& s) {
  const std::string out = VisibleText(s.Sent());
  // The cut keeps the prompt itself at the front of the result. When the prompt never came, the
  // whole output is returned, so a failing check still has text to show.
  const size_t at = out.find("ein ---> ");
  return at == std::string::npos ? out : out.substr(at);
}

TEST(RoomDispatch, ANewCharacterMeetsTheGateAndReinEntersMainstreetWest) {
  Scenario s;
  LogIn(s, {John()}, "REIN\r");
  s.Run();
  const std::string out = AfterLogin(s);
  const size_t gate = out.find(kGate);
  ASSERT_NE(gate, std::string::npos);
  EXPECT_THAT(out, HasSubstr("Der Buergermeister ist FLiMMoR"));
  // The search starts at the gate's position, so a Mainstreet text shown before the gate would not
  // pass.
  EXPECT_NE(out.find(kMainstreet, gate), std::string::npos);
  // gSession is global and still holds the player after Run() has returned. The room's heading
  // says MAINSTREET WEST, but the location kept for the player is plain "Mainstreet".
  EXPECT_EQ(gSession.Player.Location, "Mainstreet");
}

TEST(RoomDispatch, AStoredLocationOfTheTableEntersItsRoomWithoutTheGate) {
  struct Case {
    std::string Location;
    std::string FirstShown;
  } cases[] = {
      {"Telefonzelle", "[TELEFONZELLE] Du betrittst die Telefonzelle."},
      {"Dunkle Gasse", "[DUNKLE GASSE]"},
      {"Mainstreet Sued", "[MAINSTREET SUED]"},
      {"Lowmemsquare", "[LOWMEMSQUARE]"},          // external routine 45
      {"Busstation Kuhd.", "[BUSSTATION KUHDORF]"},  // external routine 46
      {"Friedhof", "[FRiEDHOF] Du stehst auf dem Friedhof."},
      {"Weltraumhafen", "[WELTRAUMHAFEN] Du stehst auf dem Weltraumhafen"},  // external routine 2
      {"FLiMMORS Schlafzimme", "[SCHLAFZIMMER] FLiMMoRs Schlafzimmer."},     // 68, stored cut to 20
  };
  for (const Case& c : cases) {
    Scenario s;
    // No input follows the login, so the room's first text must come from entering it, not from a
    // command.
    LogIn(s, {John(c.Location)}, "");
    s.Run();
    const std::string out = AfterLogin(s);
    EXPECT_THAT(out, HasSubstr(c.FirstShown)) << c.Location;
    EXPECT_THAT(out, Not(HasSubstr(kGate))) << c.Location;
    EXPECT_EQ(gSession.Player.Location, c.Location);
  }
}

// A row of the table whose room no region lists, or "" when all are.
std::string ARoomNotBuiltYet() {
  // Walks the location table and stops at the first row without a listed room. Returning the name
  // rather than a bool makes the failing comparison print the place concerned.
  for (const engine::LocationRow& row : engine::LocationTable()) {
    // Rows with a routine number get their room from that routine and are checked in the
    // LocationTable test, so no region has to list them.
    if (row.Routine != 0 || row.Name == "Preview") continue;
    const engine::Room* r = engine::DispatchRoom(row.Name);
    bool listed = false;
    // Rooms are compared by address: a region must list the very object the dispatcher returns,
    // and another room with the same name does not count.
    for (const engine::Region& region : engine::kWorld.Regions)
      for (const engine::Room* room : region.Rooms()) listed |= room == r;
    if (!listed) return std::string(row.Name);
  }
  return "";
}

// Every place of the world is built: every stored location of the table
// starts a room of a region or a room routine.
TEST(RoomDispatch, NoRowOfTheTableIsClosedAnyMore) { EXPECT_EQ(ARoomNotBuiltYet(), ""); }

// Names must match a row exactly, case included: "Mainstreet Sued" opens its room above,
// "mainstreet sued" does not. "Im Teleporter" and "In Niberun" are the locations of rooms reached
// through the rows "Teleporter 1" and "In Galbar", and are not row names themselves.
TEST(RoomDispatch, OtherNamesMeetTheGate) {
  for (const char* location : {"Mainstreet", "", "Nirgendwo", "mainstreet sued", "Im Teleporter", "In der Hilfe",
                               "Killt sich gerade", "Liest die Rules", "In Niberun"}) {
    Scenario s;
    LogIn(s, {John(location)}, "");
    s.Run();
    EXPECT_THAT(AfterLogin(s), HasSubstr(kGate)) << location;
  }
}

TEST(RoomDispatch, AStoredRoomThatRefusesEntrySendsThePlayerToTheGate) {
  struct Case {
    std::string Location;
    std::string Refusal;
  } cases[] = {
      {"Teleporter 1", "Du darfst die oeffentlichen Teleporter noch"},
      {"Hauptkanal", "Was willst du in der Kanalisation ???"},  // before the talk is overheard
  };
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John(c.Location)}, "\r");
    s.Run();
    const std::string out = AfterLogin(s);
    const size_t refusal = out.find(c.Refusal);
    ASSERT_NE(refusal, std::string::npos) << c.Location;
    // Looking for the gate from the refusal onwards proves the order: the room is tried first and
    // the gate follows.
    EXPECT_NE(out.find(kGate, refusal), std::string::npos) << c.Location;
  }
}

TEST(RoomDispatch, TheStoredTeleporterEntersItsMenuWithThePermit) {
  players::PlayerRecord p = John("Teleporter 1");
  // This flag is the permit. The same stored name without it is refused in the test before.
  p.Flags[2] = 1;
  Scenario s;
  LogIn(s, {p}, "");
  s.Run();
  EXPECT_THAT(AfterLogin(s), HasSubstr("wo wollen wir den hin?"));
  // The player was stored at "Teleporter 1", the row's name, but once inside he carries the room's
  // own location.
  EXPECT_EQ(gSession.Player.Location, "Im Teleporter");
}

// "Telefonzelle" alone would open its room without the gate, so the gate here is the work of
// Flags[4]. The checks read the user file, not the session: the flag is cleared and the place
// moved, while money and items stay.
TEST(RoomDispatch, AKilledCharacterIsSavedAtMainstreetBeforeTheGate) {
  players::PlayerRecord p = John("Telefonzelle");
  p.Flags[4] = 1;
  p.Money = 555;
  p.Items[2] = "Hotdog";
  Scenario s;
  LogIn(s, {p}, "");
  s.Run();
  EXPECT_THAT(AfterLogin(s), HasSubstr(kGate));
  const players::PlayerRecord stored = ReadUsers(s)[0];
  EXPECT_EQ(stored.Location, "Mainstreet");
  EXPECT_EQ(stored.Flags[4], 0);
  EXPECT_EQ(stored.Money, 555);
  EXPECT_EQ(stored.Items[2], "Hotdog");
}

TEST(RoomDispatch, TheNodeRecordAndTheTempDirectory) {
  Scenario s;
  // Removed first, so that finding the directory afterwards proves that entering the game made it.
  std::filesystem::remove_all(s.File("TEMP"));
  LogIn(s, {John("Dunkle Gasse")}, "");
  s.Run();
  EXPECT_TRUE(std::filesystem::is_directory(s.File("TEMP")));
  EXPECT_EQ(nodes::CurrentNode().NodeName, "John smith");
  EXPECT_EQ(nodes::CurrentNode().NodeLocation, "Dunkle Gasse");
  // made once, then used as it is
  Scenario again;
  LogIn(again, {John("Dunkle Gasse")}, "");
  again.Run();
  EXPECT_TRUE(std::filesystem::is_directory(again.File("TEMP")));
}

// Node `node`'s presence in the game, held by another process as a door
// there holds it, until the object goes.
struct OtherDoor {
  OtherDoor(const Scenario& s, uint32_t node) {
    // Two pipes join the processes: `ready` brings back one byte saying whether the lock was
    // taken, and `Stop` keeps the child alive until its write end is closed.
    int ready[2];
    if (pipe(Stop) != 0 || pipe(ready) != 0) return;
    Pid = fork();
    if (Pid == 0) {
      // The child must drop its own copy of the write end. Otherwise its read below would not see
      // the end of the pipe when the parent closes its side, and the destructor would wait
      // forever.
      close(Stop[1]);
      close(ready[0]);
      const int fd = nodes::OpenNodeLock(s.File("TEMP").string(), node, true);
      const char held = fd >= 0 && platform::LockRange(fd, F_WRLCK, nodes::kPresenceByte, 1, false);
      (void)!write(ready[1], &held, 1);
      char c;
      // Blocks while the parent holds the other end; nothing is ever sent, so the read returns
      // only at the close.
      while (read(Stop[0], &c, 1) > 0) {
      }
      // _exit runs no exit handlers or static destructors and flushes no buffered output, all of
      // which the child copied from the test process.
      _exit(0);
    }
    close(Stop[0]);
    // With the parent's write end closed, the read below gets end of file instead of hanging if
    // the child dies before it reports, or if fork failed. Held then stays false.
    close(ready[1]);
    char held = 0;
    Held = read(ready[0], &held, 1) == 1 && held;
    close(ready[0]);
  }
  ~OtherDoor() {
    // Closing comes before waiting, since the child exits only once this end is gone. After
    // waitpid the process has ended and no longer holds the node.
    close(Stop[1]);
    if (Pid > 0) waitpid(Pid, nullptr, 0);
  }
  int Stop[2] = {-1, -1};
  pid_t Pid = -1;
  bool Held = false;
};

// The node login's two ends before the game, each at the end of a whole
// login: a node another door is in the game on, and no NODEINFO.MUD. The
// session ends without a save, and the node file stays as it was.
TEST(RoomDispatch, ATakenNodeOrNoNodeFileEndsTheSessionBeforeTheGame) {
  {
    Scenario s;
    LogIn(s, {John("Dunkle Gasse")}, "");
    // Both files are read after LogIn has set the scene and before the session runs, so the later
    // comparisons cover exactly what the session did, byte for byte.
    const std::string users = s.ReadFile("USERS.MUD"), nodeFile = s.ReadFile("NODEINFO.MUD");
    // Declared after the scenario and so destroyed before it: the child is gone by the time the
    // scenario is torn down.
    OtherDoor other(s, 1);  // the drop file's node
    ASSERT_TRUE(other.Held);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(door::gDoor.Config.NodeNumber, 1);
    const std::string out = AfterLogin(s);
    const size_t taken = out.find("\r\nNode 1 ist schon belegt!\r\n");
    ASSERT_NE(taken, std::string::npos) << out;
    EXPECT_NE(out.find("Thanx for Playing ZOX!ZUB", taken), std::string::npos);
    EXPECT_THAT(out, Not(HasSubstr("[DUNKLE GASSE]")));
    EXPECT_EQ(s.ReadFile("USERS.MUD"), users);
    EXPECT_EQ(s.ReadFile("NODEINFO.MUD"), nodeFile);
    EXPECT_FALSE(nodes::NodeFileOpen());
  }
  {
    Scenario s;
    LogIn(s, {John("Dunkle Gasse")}, "");
    std::filesystem::remove(s.File("NODEINFO.MUD"));
    const std::string users = s.ReadFile("USERS.MUD");
    EXPECT_EQ(s.Run(), 0);
    EXPECT_THAT(s.ScreenText(), HasSubstr("\xfe FATAL ERROR Kann NODEINFO.MUD nicht"));  // the local screen only
    EXPECT_THAT(s.Sent(), Not(HasSubstr("FATAL")));
    EXPECT_THAT(AfterLogin(s), Not(HasSubstr("[DUNKLE GASSE]")));
    EXPECT_EQ(s.ReadFile("USERS.MUD"), users);
    // A missing node file is reported, not created anew.
    EXPECT_FALSE(std::filesystem::exists(s.File("NODEINFO.MUD")));
  }
}

TEST(LocationTable, SeventyEightRowsInOrderEachStartingARoom) {
  const auto table = engine::LocationTable();
  ASSERT_EQ(table.size(), 78u);
  EXPECT_EQ(table[0].Name, "Friedhof");
  EXPECT_EQ(table[21].Name, "Lowmemsquare");
  EXPECT_EQ(table[21].Routine, 45);
  EXPECT_EQ(table[36].Name, "\xdb\xdb ZENSiERT \xdb\xdb");
  EXPECT_EQ(table[45].Name, "Preview");
  EXPECT_EQ(table[50].Name, "Teleporter 1");
  EXPECT_EQ(table[77].Name, "Minikino");
  int routines = 0;
  for (const engine::LocationRow& row : table) {
    const engine::Room* room = engine::DispatchRoom(row.Name);
    ASSERT_NE(room, nullptr) << row.Name;
    // A row leads to its room in one of three ways: by routine number, by the name in Room when
    // that is filled, or else by its own name, which must then equal the room's location.
    if (row.Routine) {
      ++routines;
      EXPECT_TRUE(world::IsRoomRoutine(row.Routine)) << row.Name;
      EXPECT_EQ(room, &world::RoutineRoom(row.Routine)) << row.Name;
    } else if (row.Room.empty()) {
      EXPECT_EQ(room->Location, row.Name);
    }
  }
  EXPECT_EQ(routines, 22);
  EXPECT_EQ(engine::DispatchRoom("In Galbar")->Location, "In Niberun");
  EXPECT_EQ(engine::DispatchRoom("Teleporter 1")->Location, "Im Teleporter");
  // Stored cut to 20 characters, the long name still finds its room.
  EXPECT_EQ(engine::DispatchRoom("FLiMMORS Schlafzimme"), &world::RoutineRoom(68));
  // A null result is what sends a player to the gate, so "Mainstreet" has no row of its own.
  EXPECT_EQ(engine::DispatchRoom("Mainstreet"), nullptr);
  EXPECT_EQ(engine::DispatchRoom("friedhof"), nullptr);
}

// ---- the town gate ----

TEST(TownGate, ReinIsTrimmedAndUpperCasedButMustStandAlone) {
  struct Case {
    const char* Line;
    bool Enters;
  } cases[] = {{"rein", true}, {"  Rein  ", true}, {"REIN", true}, {"REIN JETZT", false}, {"REI N", false},
               {"", false}};
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John()}, std::string(c.Line) + "\r");
    s.Run();
    const std::string out = AfterLogin(s);
    EXPECT_EQ(out.find(kMainstreet) != std::string::npos, c.Enters) << c.Line;
    // The gate is drawn once on arrival and again after a line that does not enter: "REIN" gives
    // 1, "REIN JETZT" gives 2.
    EXPECT_EQ(Count(out, kGate), c.Enters ? 1u : 2u) << c.Line;
  }
}

TEST(TownGate, HelpStatusAndTheScreenAgain) {
  struct Case {
    std::string Line;
    std::string Shown;
  } cases[] = {
      {"hilfe", "WAAAASSSSSSSSSSS??????? Du bist nichmal drinne im Spiel und willst schon ne"},
      {"HILFE", " PUSH bla ( - \" -          - \" - ) du drueckst/ziehst bla"},
      {"STATUS", "BoardName -------------->ZOX Land"},
  };
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John()}, c.Line + "\r\r");
    s.Run();
    const std::string out = AfterLogin(s);
    const size_t shown = out.find(c.Shown);
    ASSERT_NE(shown, std::string::npos) << c.Line;
    EXPECT_NE(out.find(kGate, shown), std::string::npos) << c.Line;
  }
}

TEST(TownGate, TheHelpFilesAreShownUnderTheirMarkers) {
  struct Case {
    std::string Line, File, Marker;
  } cases[] = {{"FIRSTHELP", "DOCS/FIRSTHEL.TXT", "In der Hilfe"}, {"rules", "DOCS/RULES.TXT", "Liest die Rules"}};
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John()}, c.Line + "\rQEXIT\r");
    EXPECT_EQ(s.Run(), 0);
    // The expected text comes from the installed file itself, so the help texts can be edited
    // without touching the test.
    const std::string text = s.ReadFile(c.File);
    const std::string firstLine = text.substr(0, text.find_first_of("\r\n"));
    // An empty first line would be found at position 0 of any output and prove nothing.
    ASSERT_FALSE(firstLine.empty());
    const std::string out = AfterLogin(s);
    const size_t shown = out.find(firstLine);
    ASSERT_NE(shown, std::string::npos) << c.Line;
    EXPECT_NE(out.find(kGate, shown), std::string::npos) << c.Line;
    EXPECT_EQ(ReadUsers(s)[0].Location, c.Marker) << c.Line;  // saved by EXIT
    // The saved marker is no row of the table, so a player who left from here starts at the gate
    // next time.
    EXPECT_EQ(engine::DispatchRoom(c.Marker), nullptr);       // the next entry: the gate
  }
}

TEST(TownGate, MuhShowsThisNodesRecord) {
  Scenario s;
  LogIn(s, {John()}, "MUH\r\r");
  s.Run();
  EXPECT_THAT(AfterLogin(s), HasSubstr("MUH\r\nJohn smith\r\n\r\n"));
}

// Money ends at the largest signed 32-bit value and hit points and strength at the largest signed
// 8-bit one, so a second run that added instead of setting could not give the same numbers. Items
// 8 and 9 keep what the player had, while the "Socke" in item 1 is replaced.
TEST(TownGate, TheBonusCommandTwiceWritesTheSameValues) {
  players::PlayerRecord p = John();
  p.Items[8] = "Rose";
  p.Items[9] = "Hotdog";
  p.Items[1] = "Socke";
  Scenario s;
  LogIn(s, {Character("JANE DOE"), p}, "KWEPAL\rKWEPAL\r");
  s.Run();
  // JANE DOE is stored first, which makes John user 2 on the screen but index 1 in the file.
  EXPECT_EQ(Count(AfterLogin(s), "User no.2"), 2u);
  const players::PlayerRecord stored = ReadUsers(s)[1];
  EXPECT_EQ(stored.Money, 2147483647);
  EXPECT_EQ(stored.Experience, 100000);
  EXPECT_EQ(stored.HitPoints, 127);
  EXPECT_EQ(stored.Strength, 127);
  const char* items[] = {"",           "The Book",           "Schluessel",      "Schrumpfkopf", "22 lila Kondome",
                         "Mega Phaser", "Goldene Kreditkarte", "Anti-RKKR-Spray", "Rose",         "Hotdog"};
  // Counting starts at 1; the empty string at index 0 only lines the list up with the item
  // numbers.
  for (size_t i = 1; i <= 9; ++i) EXPECT_EQ(stored.Items[i], items[i]) << i;
  EXPECT_EQ(stored.Location, "Mainstreet");
  EXPECT_EQ(stored.Flags[2], 1);
  EXPECT_EQ(stored.Flags[5], 1);
  // One gate on arrival and one after each of the two commands.
  EXPECT_EQ(Count(AfterLogin(s), kGate), 3u);
  EXPECT_EQ(ReadUsers(s)[0], Character("JANE DOE"));
}

TEST(TownGate, PreviewShowsThePicturesToAnsiCallersAndEntersTheGame) {
  {
    Scenario s;
    // The first Enter ends the command, and the other four match the four pictures.
    LogIn(s, {John()}, "PREVIEW\r\r\r\r\r");
    s.Run();
    const std::string out = AfterLogin(s);
    for (const char* caption : {"Das ist das ZuNDa KLaX Hauptquartier", "Das ist der Park von Oben.",
                                "Das ist unser FX-Mann als er stolperte", "Das ist ein Staubkorn aus der ZK -"})
      EXPECT_THAT(out, HasSubstr(caption));
    EXPECT_NE(out.find(kMainstreet, out.find("Das ist ein Staubkorn")), std::string::npos);
    EXPECT_EQ(gSession.Player.Location, "Mainstreet");
  }
  {
    Scenario s;
    LogIn(s, {John()}, "preview\r", false);
    s.Run();
    const std::string out = AfterLogin(s);
    const size_t plain =
        out.find("Du kannst das nicht angucken, da du kein ANSI hast.... das is Schaaade, also\r\n"
                 "leg dir ein besseres Terminal Programm zu. (Terminat/Telix bla)\r\n");
    ASSERT_NE(plain, std::string::npos);
    // The input held a single Enter, used up by the command, so reaching Mainstreet shows that
    // nothing more was waited for.
    EXPECT_NE(out.find(kMainstreet, plain), std::string::npos);  // without a pause
    EXPECT_THAT(out, Not(HasSubstr("Das ist der Park von Oben.")));
  }
}

TEST(TownGate, AStoredPreviewShowsItAgainAndGoesOn) {
  Scenario s;
  // The stored place starts the pictures without a command, so only the four Enters are needed.
  LogIn(s, {John("Preview")}, "\r\r\r\r");
  s.Run();
  EXPECT_THAT(AfterLogin(s), Not(HasSubstr(kGate)));
  EXPECT_EQ(gSession.Player.Location, "Mainstreet");
}

TEST(TownGate, ExitEndsTheSessionWithASave) {
  Scenario s;
  LogIn(s, {John()}, "exit\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB"));
  // Leaving by command puts the logged-out name in the node record. In the node record test above,
  // where the input simply runs out, the player's name is still there after Run().
  EXPECT_EQ(nodes::CurrentNode().NodeName, "Ausgelogged.");
}

}  // namespace

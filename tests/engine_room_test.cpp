// The room loop: reading and matching lines, the notation of the tables,
// the generic replies, moves that come back and moves that do not nest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "base/text.h"
#include "engine/dispatch.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "engine_support.h"
#include "room_tables.h"
#include "screen/screen.h"
#include "session/state.h"
#include "world/places.h"

using namespace engine;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Count;
using testing_zox::PlayFrom;
using testing_zox::Scenario;
using testing_zox::TableLine;
using testing_zox::TableTest;
using testing_zox::TestsOf;
using testing_zox::VisibleText;

namespace {

// Entry hook that prints a reply, waits for a key and gives the caller back. The wait uses up one
// return, so key strings that reach kRefuser carry an extra \r for it.
Next Refuse(Visit&) {
  screen::ShowHeader();
  door::DoorWriteLn("abgewiesen");
  screen::PressEnter();
  return GiveBack();
}

// Declared ahead of the tables because the rooms name each other, kPing and kPong even in a ring.
// Without these lines kStart could not mention rooms defined further down.
extern const Room kRefuser, kOne, kPing, kPong, kBack;

// The first section holds whole lines tested top to bottom, the second crosses verbs with objects.
// Order matters in the first: GO REFUSER and GO BACK stand twice, the move before the text, so the
// text can be reached only after the move has come back.
constexpr Room kStart{
    .Location = "T Start",
    .Description = {"[T START]"},
    .Prompt = "T> ",
    .Commands =
        {
            {.Lines = {
                {{"GO REFUSER"}, To(kRefuser)},
                {{"GO REFUSER"}, {Text, {"nach der Rueckkehr"}}},
                {{"GO ONE"}, To(kOne)},
                {{"GO BACK"}, To(kBack)},
                {{"GO BACK", "RETURN"}, {Text, {"zurueck aus BACK"}}},
                {{"TAKE X"}, TakeReply()},
                {{"X"}, {Text, {"X gesehen"}}},
                {{StartsWith("PRE")}, {Text, {"Praefix"}}},
            }},
            {.Verbs = {"GO", "LOOK"},
             .Objects =
                 {
                     {1, {"PLUMSKLO", "KLO"}, {To(kRefuser), {Text, {"Klo angesehen"}}}},
                     {0, {"WORT"}, {Nothing(), {Text, {"Wort"}}}},
                     {2, {StartsWith("LANG")}, {Nothing(), {Text, {"Lang"}}}},
                     {3, {"TUER"},
                      {{.What = Text, .Lines = {"Tuer auf"}, .Only = {"OEFFNE TUER"}},
                       {.What = Text, .Lines = {"Tuer"}, .Also = {"GUCK TUER"}}}},
                 }},
        },
};

// Both spellings of the door have their own reply, which shows whether the byte 0x9A reached the
// matcher unchanged. The escape ends before the R because R is no hex digit.
constexpr Room kUpper{
    .Location = "T Upper",
    .Description = {"[T UPPER]"},
    .Read = Input::UpperCase,
    .Commands = {{.Lines = {{{"LOOK TUER"}, {Text, {"Tuer"}}}, {{"LOOK T\x9aR"}, {Text, {"Tuer mit Umlaut"}}}}}},
};

// It has no description and no commands, since its entry hook gives back before either would be
// used.
constexpr Room kRefuser{.Location = "T Refuser", .OnEntry = Refuse};

// One typed line is all this room takes. STAY gives a text and GO REFUSER a move that fails, so
// both ways of finishing that line can be tried.
constexpr Room kOne{
    .Location = "T One",
    .Description = {"[T ONE]"},
    .Commands = {{.Lines = {{{"GO REFUSER"}, To(kRefuser)}, {{"STAY"}, {Text, {"eins"}}}}}},
    .OneCommand = true,
};

Next GoBack(Visit&) { return GiveBack(); }

// A room that returns to the room that moved here.
constexpr Room kBack{
    .Location = "T Back",
    .Description = {"[T BACK]"},
    .Commands = {{.Lines = {{{"STAY"}, {Text, {"hinten"}}}, {{"RETURN"}, Scene(GoBack)}, {{"GO PING"}, To(kPing)}}}},
    .Returns = true,
};

// Shared by the rooms kPing and kPong and filled across a whole run, so a test has to clear it
// before it plays.
std::vector<const void*> gFrames;
// Notes the address of its own stack frame before a line is matched. If each move called the next
// room from inside the previous one, the stack would grow and the addresses would differ; a flat
// loop gives the same address again.
Next RecordFrame(Visit&) {
  gFrames.push_back(__builtin_frame_address(0));
  return Stay();
}
// The same line, GO 1, leads from here to kPong and from there back, so a string of equal lines
// makes as many moves as it has lines, and an even number ends where it began.
constexpr Room kPing{.Location = "T Ping",
                     .Description = {"[PING]"},
                     .BeforeMatch = RecordFrame,
                     .Commands = {{.Lines = {{{"GO 1"}, To(kPong)}}}}};
constexpr Room kPong{.Location = "T Pong",
                     .Description = {"[PONG]"},
                     .BeforeMatch = RecordFrame,
                     .Commands = {{.Lines = {{{"GO 1"}, To(kPing)}}}}};

// Each is in mixed case, so the echo of a line typed in capitals cannot be taken for a reply. The
// \r after the last one keeps it from matching inside "Tuer auf".
const char* kMarkers[] = {"Klo angesehen", "Wort", "Lang", "Praefix", "abgewiesen", "Tuer auf", "Tuer\r"};

// Words and numbers are matched differently: LANG is a prefix, so LANGWEILIG fits, while its
// number 2 must stand alone and 22 is refused. Blanks at the ends are dropped, but a double blank
// inside the line is kept and spoils the match.
TEST(RoomLoop, LinesAreTrimmedUpperCasedAndMatchedWhole) {
  struct Case {
    const char* Line;
    const char* Reply;  // nullptr: the room is shown again without a reply
  } cases[] = {
      {"look klo", "Klo angesehen"},
      {"   LOOK KLO  ", "Klo angesehen"},
      {"LOOK PLUMSKLO", "Klo angesehen"},
      {"LOOK 1", "Klo angesehen"},
      {"LOOK  1", nullptr},
      {"LOOK1", nullptr},
      {"LOOK KLOS", nullptr},
      {"LOOK KLO 1", nullptr},
      {"LOOK WORT", "Wort"},
      {"LOOK 0", nullptr},  // a word-only object has no number
      {"LOOK LANGWEILIG", "Lang"},
      {"LOOK 2", "Lang"},
      {"LOOK 22", nullptr},
      {"prefix!", "Praefix"},
      {"go klo", "abgewiesen"},
      {"OEFFNE TUER", "Tuer auf"},
      {"GO TUER", nullptr},  // the cell lists its own lines instead
      {"LOOK TUER", "Tuer\r"},
      {"GUCK TUER", "Tuer\r"},
      {"look t\x9ar", "Tuer\r"},  // a capital umlaut is written out
      {"", nullptr},
  };
  for (const Case& c : cases) {
    Scenario s;
    // The first \r ends the line. For "go klo" the second one answers the wait in Refuse.
    PlayFrom(s, kStart, std::string(c.Line) + "\r\r");
    const std::string out = s.Sent();
    for (const char* m : kMarkers) {
      // Compares contents, not pointers. Exactly the expected marker must appear and the others
      // must be absent; with a null Reply all of them must be absent.
      if (c.Reply && std::string(m) == c.Reply)
        EXPECT_THAT(out, HasSubstr(m)) << c.Line;
      else
        EXPECT_THAT(out, Not(HasSubstr(m))) << c.Line << " / " << m;
    }
    if (!c.Reply) {  // the room's screen follows the line at once
      const std::string text = VisibleText(out);
      // The echo shows the line as it was typed, in its own case and with its blanks, although
      // matching uses the trimmed capitals. Searching from here skips the screen shown at the
      // first entry.
      const size_t echo = text.find("T> " + std::string(c.Line) + "\r\n");
      ASSERT_NE(echo, std::string::npos) << c.Line;
      // A missing screen fails here too: find then gives npos, and npos minus echo is far above
      // 120.
      EXPECT_LT(text.find("[T START]", echo) - echo, 120u) << c.Line;  // a header between
    }
  }
}

TEST(RoomLoop, RoomsThatReadWithoutUmlautsTakeTheByteAsItIs) {
  Scenario s;
  PlayFrom(s, kUpper, "look t\x9ar\r\rlook tuer\r");
  EXPECT_THAT(s.Sent(), HasSubstr("Tuer mit Umlaut"));
  // The \r is needed because "Tuer mit Umlaut" also begins with "Tuer" and would satisfy a shorter
  // search.
  EXPECT_THAT(s.Sent(), HasSubstr("Tuer\r"));
}

// One of the take replies cuts TAKE X down to X in the command buffer. The tests further down then
// see X, so the {"X"} row answers in the same pass; with any other reply the line stays TAKE X and
// that row is passed over.
TEST(RoomLoop, ATakeReplyThatCutsTheLineHandsTheRestToTheLaterTests) {
  int cut = 0, whole = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Scenario s(seed);
    PlayFrom(s, kStart, "TAKE X\r\r");
    const bool wasCut = s.Sent().find("X kannste hier nich nehmen!") != std::string::npos;
    EXPECT_EQ(s.Sent().find("X gesehen") != std::string::npos, wasCut) << seed;
    (wasCut ? cut : whole)++;
  }
  // The comparison above would also hold if the seeds gave just one of the two outcomes, so both
  // must have occurred among the 40 seeds.
  EXPECT_GT(cut, 0);
  EXPECT_GT(whole, 0);
}

TEST(RoomLoop, ARefusedMoveResumesTheRoomWithTheTestsAfterTheMove) {
  Scenario s;
  // The first \r ends the line and the second answers the wait in Refuse. After that kStart goes
  // on below the move, with the line still GO REFUSER, and so reaches the second row of that name.
  PlayFrom(s, kStart, "GO REFUSER\r\r\r");
  const std::string out = VisibleText(s.Sent());
  const size_t refused = out.find("abgewiesen");
  ASSERT_NE(refused, std::string::npos);
  // Each search starts at the previous hit, which turns the three finds into a check of order:
  // refusal, text, then the room's screen.
  const size_t after = out.find("nach der Rueckkehr", refused);
  ASSERT_NE(after, std::string::npos);
  EXPECT_NE(out.find("[T START]", after), std::string::npos);
  // The refused room must not stay behind as the player's location.
  EXPECT_EQ(session::gSession.Player.Location, "T Start");
}

TEST(RoomLoop, AOneCommandRoomGivesBackAfterEachLine) {
  {
    Scenario s;
    PlayFrom(s, kStart, "GO ONE\rSTAY\r\r");
    const std::string out = s.Sent();
    EXPECT_THAT(out, HasSubstr("eins"));
    // Once at the start and once after kOne has given back. A third screen would mean that kStart
    // was entered again in between.
    EXPECT_EQ(Count(out, "[T START]"), 2u);
    EXPECT_EQ(session::gSession.Player.Location, "T Start");
  }
  {  // its move is refused: straight back to the room that entered it
    Scenario s;
    PlayFrom(s, kStart, "GO ONE\rGO REFUSER\r\r");
    const std::string out = VisibleText(s.Sent());
    const size_t refused = out.find("abgewiesen");
    ASSERT_NE(refused, std::string::npos);
    EXPECT_NE(out.find("[T START]", refused), std::string::npos);
    // The refusal counts as the one command of kOne, so its own screen must not come up again
    // before kStart's.
    EXPECT_EQ(out.find("[T ONE]", refused), std::string::npos);
    EXPECT_EQ(session::gSession.Player.Location, "T Start");
  }
  {  // with no room behind it, it is entered anew
    Scenario s;
    PlayFrom(s, kOne, "STAY\r\r");
    EXPECT_EQ(Count(s.Sent(), "[T ONE]"), 2u);
  }
}

TEST(RoomLoop, ARoomThatReturnsGoesBackToTheRoomThatMovedThere) {
  {  // several lines in it, then back: the tests after the move go on with
     // the line typed last, then the room
    Scenario s;
    // STAY is answered inside kBack and shows it a second time, hence the two screens counted
    // below. RETURN then leaves, and kStart resumes after its GO BACK move with RETURN as the
    // line, which the next row accepts by its second word.
    PlayFrom(s, kStart, "GO BACK\rSTAY\r\rRETURN\r\r");
    const std::string out = VisibleText(s.Sent());
    const size_t stayed = out.find("hinten");
    ASSERT_NE(stayed, std::string::npos);
    EXPECT_EQ(Count(out, "[T BACK]"), 2u);
    const size_t back = out.find("zurueck aus BACK", stayed);
    ASSERT_NE(back, std::string::npos);
    EXPECT_NE(out.find("[T START]", back), std::string::npos);
    EXPECT_EQ(session::gSession.Player.Location, "T Start");
  }
  {  // a move out of it lets go of the rooms behind it
    Scenario s;
    // The statistics are global and outlive a scenario, so they are reset before playing;
    // otherwise the maximum of an earlier test would be judged here.
    gLoopStats = LoopStats{};
    PlayFrom(s, kStart, "GO BACK\rGO PING\rGO 1\rGO 1\r");
    EXPECT_EQ(session::gSession.Player.Location, "T Ping");
    // kStart waits behind kBack, and a third visit may exist while the move to kPing is handed
    // over. The two moves after that must not add to it, which they would if the waiting rooms
    // were kept.
    EXPECT_LE(gLoopStats.MaxLiveVisits, 3);
    EXPECT_EQ(gLoopStats.LiveVisits, 0);
  }
  {  // with no room behind it, it is entered anew
    Scenario s;
    PlayFrom(s, kBack, "RETURN\r");
    EXPECT_EQ(Count(s.Sent(), "[T BACK]"), 2u);
  }
}

TEST(RoomLoop, ARefusalAtTheFirstEntryLeadsToTheTownGate) {
  Scenario s;
  // The one key answers the wait in Refuse. No room has moved to kRefuser, so its GiveBack has no
  // visit to return to.
  PlayFrom(s, kRefuser, "\r");
  const std::string out = s.Sent();
  EXPECT_LT(out.find("abgewiesen"), out.find("Welcome on"));
}

TEST(RoomLoop, AThousandMovesKeepOneFrameAndTwoVisits) {
  Scenario s;
  std::string keys;
  for (int i = 0; i < 1000; ++i) keys += "GO 1\r";
  gFrames.clear();
  gLoopStats = LoopStats{};
  PlayFrom(s, kPing, keys);
  ASSERT_EQ(gFrames.size(), 1000u);
  EXPECT_EQ(std::set<const void*>(gFrames.begin(), gFrames.end()).size(), 1u);
  // The initial placing in kPing is not counted, just the moves made by typed lines.
  EXPECT_EQ(gLoopStats.Moves, 1000);
  // Two are enough for a move: the room being left and the one being entered.
  EXPECT_LE(gLoopStats.MaxLiveVisits, 2);
  EXPECT_EQ(session::gSession.Player.Location, "T Ping");
}

TEST(RoomLoop, AThousandWalksBetweenTheStreets) {
  Scenario s;
  std::string keys;
  // Even steps go south and odd ones west, so 1000 steps make 500 visits to the southern street
  // and end in Mainstreet again.
  for (int i = 0; i < 1000; ++i) keys += i % 2 ? "GO WEST\r" : "GO SUED\r";
  gLoopStats = LoopStats{};
  PlayFrom(s, "Mainstreet", keys, testing_zox::John(), false);  // plain: no pictures to send
  EXPECT_EQ(gLoopStats.Moves, 1000);
  EXPECT_LE(gLoopStats.MaxLiveVisits, 2);
  EXPECT_EQ(session::gSession.Player.Location, "Mainstreet");
  EXPECT_EQ(Count(s.Sent(), "[MAINSTREET SUED]"), 500u);
}

// Every text a reply can give, each reached under some seed, and nothing else.
struct ReplyCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; what a reply
  // needs is passed as a literal or set in the session.
  void (*Show)();
  std::vector<std::string> Texts;
};

// Each text must turn up at least once, and the counts must add up to the number of calls. The sum
// is what exposes a text missing from the table, since such a call would be counted nowhere.
TEST(GenericReplies, EveryTextOfEveryReply) {
  const ReplyCase cases[] = {
      {"TALK", [] { ShowTalkReply("der Laden"); },
       {"Gut... der Laden fuehrt eine kurze, aber fuer dich wichtige Unterhaltung\r\nmit dir....\r\n\r\n"}},
      {"LOOK", [] { ShowLookReply("der Laden"); },
       {"Gut... der Laden sieht ganz gut aus...fuer dich :)\r\n\r\n", "Der Laden eben.\r\n\r\n",
        "Verdammt hier gibts nichts zu sehen..\r\n\r\n",
        "Huhu .. koennen wir uns jetzt wieder auf das Spiel konzentrieren.\r\n\r\n",
        "Ich versichere dir hier ist nichts zu sehen !\r\n\r\n",
        "Heh, es gibt andere Dinge, die man sich angucken kann !\r\n\r\n"}},
      {"no-need", [] { ShowNoNeedReply(); },
       {"Du brauchst da nicht hingehn, du kannst das von hier aus sehr gut sehn !\r\n\r\n"}},
      {"PUSH", [] { ShowPushReply(); },
       {"Du faengst an ein bissel zu druecken, kannst aber keine Ergebnisse\r\nVerzeichnen ....\r\n\r\n",
        "Ich hoffe du hast `ne gute Haftpflicht-Versicherung, ich naemlich\r\nnicht ... also lassen wir das lieber! "
        "OK ?\r\n\r\n",
        "Eine Menge Leute wuerden dir das uebelnehmen...\r\n\r\n",
        "Was zum Teufel ... schon wieder diese destruktiven Ideen...\r\n\r\n", "Ja, klar...\r\n\r\n",
        "Setzen wir uns und reden in Ruhe darueber...\r\n\r\n", "Und wie?\r\n\r\n",
        "Wie waers wenn wir uns auf das Moegliche beschraenken?\r\n\r\n"}},
      {"USE", [] { ShowUseReply(); },
       {"Mensch, du musst schon was ganz schoen Schlimmes gemacht haben um\r\ndiese Zeilen auf den Bildschirm zu "
        "holen.\r\n\r\n",
        "Ja hier steht auch was. Scheinbar ist unsere Fantasie genauso versaut wie\r\ndeine.\r\n\r\n",
        "Oje, oje, oje... was sind wir heute wieder verkommen...\r\n\r\n",
        "Was du kommst auch auf solche Gedanken ???\r\n\r\n",
        "Wenn meine Fantasie jetzt so sehr schmutzig waere, koennte hier etwas\r\nUnanstaendiges stehen ;)))\r\n\r\n",
        "Hej... Alter nimms nich so schwer.. Vielleicht bringen wir mal ein MUD raus,\r\nwo solche Sachen auch "
        "funktionieren ;)\r\n\r\n"}},
      {"SIT", [] { ShowSitReply(); },
       {"Du setzt dich hin, und faengst an, dich zu entspannen ... ahh.. tut das\r\ngut......\r\n\r\n"}},
      {"TAKE", [] {
         // Set again for every call, because the reply that shortens the buffer would otherwise
         // leave GRUFT as the input of the next one.
         session::gSession.CommandBuffer = "TAKE GRUFT";
         ShowTakeReply();
       },
       {"Ja... natuerlich.... das passt doch garnicht in deine Hose!\r\n\r\n\r\n",
        "GRUFT kannste hier nich nehmen!\r\n\r\n", "Ja, natuerlich.\r\n\r\n", "Noch mehr kluge Vorschl\x84ge?\r\n\r\n",
        "Brauchst du `ne Tuete oder nimmst du es so mit?\r\n\r\n"}},
  };
  // Enough draws to make a missing text very unlikely: with eight equal outcomes each comes about
  // 30 times.
  constexpr int kCalls = 240;
  for (const ReplyCase& c : cases) {
    Scenario s;
    // Each reply waits for one key, so there are as many returns as calls. With fewer the session
    // would end before the loop does.
    s.Keys(std::string(kCalls, '\r'));
    s.Call([&] {
      for (int i = 0; i < kCalls; ++i) c.Show();
    });
    const std::string out = VisibleText(s.Sent());
    size_t total = 0;
    std::vector<size_t> counts;
    for (const std::string& t : c.Texts) {
      // The leading line break ties the match to the start of a line, so a text is not counted
      // where it is merely part of a longer one.
      counts.push_back(Count(out, "\r\n" + t));
      total += counts.back();
      EXPECT_GT(counts.back(), 0u) << c.Name << ": " << t;
    }
    EXPECT_EQ(total, size_t(kCalls)) << c.Name;
    if (std::string(c.Name) == "USE") {  // 0 and 1, 6 and 7 of eight draws
      // A text with two of the eight draws is expected about 60 times in 240 and one with a single
      // draw about 30 times. The bound of one and a half, here 45, lies between them and leaves
      // room for chance.
      EXPECT_GT(counts[0], counts[1] * 3 / 2);
      EXPECT_GT(counts[5], counts[2] * 3 / 2);
    }
  }
}

TEST(GenericReplies, TheTakeReplyShortensTheCommandBuffer) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Scenario s(seed);
    s.Keys("\r");
    s.Call([] {
      session::gSession.CommandBuffer = "TAKE GRUFT";
      ShowTakeReply();
    });
    const bool cut = s.Sent().find("GRUFT kannste") != std::string::npos;
    // The output tells which reply was drawn, and the buffer must agree with it for every seed:
    // cut to the object after that one text, untouched after the others.
    EXPECT_EQ(session::gSession.CommandBuffer, cut ? "GRUFT" : "TAKE GRUFT") << seed;
  }
}

TEST(GenericReplies, TheNotAvailableNoticeInBothForms) {
  {
    Scenario s;
    s.Keys("\r");
    s.Call([] {
      // Mode 1 is the plain terminal, for which the notice is centred text without the coloured
      // sign.
      door::gDoor.Caller.GraphicsMode = 1;
      ShowNotAvailable();
    });
    EXPECT_THAT(s.Sent(), HasSubstr("\r\n\r\n\r\n" + base::CenterText("Not Available this Time - Zu dieser Zeit "
                                                                         "noch nicht moeglich...") +
                                    "\r\n\r\n\r\n\r\n"));
    EXPECT_THAT(s.Sent(), Not(HasSubstr("\x1b[1;36;41m")));
  }
  {
    Scenario s;
    s.Keys("\r");
    s.Call([] { ShowNotAvailable(); });
    const std::string out = s.Sent();
    const size_t sign = out.find("\x1b[2J\x1b[0m\x1b[34C");
    ASSERT_NE(sign, std::string::npos);
    // Clearing the screen and resetting the colour take four bytes each, so 8 leads to the cursor
    // movement that opens the first row of the sign.
    size_t at = sign + 8;
    for (int row = 0; row < 11; ++row) {
      ASSERT_EQ(out.compare(at, 2, "\x1b["), 0) << row;
      // Skips the escape and the bracket. stoi reads the digits and stops at the C, so a row
      // starting with \x1b[34C gives 34.
      const int indent = std::stoi(out.substr(at + 2));
      EXPECT_GE(indent, 19);
      EXPECT_LE(indent, 34);
      // Steps past the line end to the next row. After the eleventh row this is exactly where the
      // caption must begin, so nothing may stand between sign and caption.
      at = out.find("\r\n", at) + 2;
    }
    for (const char* colour : {"\x1b[1;32;41m", "\x1b[1;34;44m", "\x1b[1;36;41m"}) EXPECT_THAT(out, HasSubstr(colour));
    const std::string caption =
        "\r\n\x1b[1m     \x1b[0m\x1b[18C\x1b[1mNot Available this Time\x1b[0m\r\n"
        "\x1b[17C\x1b[1mNoch nicht moeglich zu dieser Zeit\x1b[0m\r\n\r\n";
    EXPECT_EQ(out.substr(at, caption.size()), caption);
  }
}

// The lines each test of an object table takes, written out: a cell that
// takes nothing is no test.
std::vector<std::vector<std::string>> WrittenOut(const Section& s) {
  std::vector<std::vector<std::string>> lines;
  for (const TableTest& t : TestsOf(s)) {
    if (t.Lines.empty()) continue;
    lines.emplace_back();
    // The ^ marks a prefix, so the expected tables can tell "^GO FRAU", which takes longer words
    // too, from "GO 1", which must match whole.
    for (const TableLine& l : t.Lines) lines.back().push_back((l.Prefix ? "^" : "") + l.Text);
  }
  return lines;
}

TEST(RoomTables, ObjectRowsExpandToTheVerbWithEachWordAndTheNumber) {
  // The rows cover the notation: the number 0 adds no numbered line, Nothing() leaves its verb
  // out, Also adds a line to the usual ones, and Only replaces them, so the last row yields no
  // TAKE or LOOK line for TUER.
  const Section s = {.Verbs = {"GO", "LOOK", "TAKE"},
                     .Objects = {
                         {2, {"PLUMSKLO", "KLO"}, {world::To("Friedhof"), Nothing(), TakeReply()}},
                         {0, {"ZK"}, {{.What = Cell::Move, .Name = "ZK Zentrale", .Also = {"ZK"}}}},
                         {1, {StartsWith("FRAU")}, {NoNeed()}},
                         {4, "TUER", {Nothing(), {.What = Cell::NoNeed, .Only = {"OEFFNE TUER", StartsWith("TRITT")}}}},
                     }};
  EXPECT_EQ(WrittenOut(s), (std::vector<std::vector<std::string>>{
                               {"GO PLUMSKLO", "GO KLO", "GO 2"},
                               {"TAKE PLUMSKLO", "TAKE KLO", "TAKE 2"},
                               {"GO ZK", "ZK"},
                               {"^GO FRAU", "GO 1"},
                               {"OEFFNE TUER", "^TRITT"},
                           }));
}

// The loop's matcher takes a line exactly where a test written out takes
// it, in the same order, and the section's count and cells are the same
// (a matcher that skips a test or finds one too many shows here).
TEST(RoomTables, TheLoopTakesALineWhereTheTestsWrittenOutTakeIt) {
  // Several sections are edge cases: an empty line as a test, an empty prefix that takes every
  // line, and an empty verb, whose lines begin with a blank such as " BANK" and " 5".
  const Section sections[] = {
      {.Lines = {{{"X"}, {Text, {"x"}}}, {{StartsWith("PRE")}, {Text, {"p"}}}}},
      {.Lines = {{{""}, {Text, {"leer"}}}}},
      {.Lines = {{{StartsWith("")}, {Text, {"alles"}}}}},
      {.Verbs = {"GO", "LOOK"},
       .Objects = {{1, {"KLO"}, {world::To("Friedhof"), {Text, {"Klo"}}}},
                   {0, "WORT", {Nothing(), {Text, {"Wort"}}}},
                   {12, {StartsWith("LANG"), "L"}, {Nothing(), {Text, {"Lang"}}}},
                   {3,
                    {"TUER"},
                    {{.What = Text, .Lines = {"auf"}, .Only = {"OEFFNE TUER"}},
                     {.What = Text, .Lines = {"Tuer"}, .Also = {"GUCK TUER"}}}}}},
      {.Objects = {Usual(2, "LADEN", world::To("Abenteuershop"), "der Laden")}},
      {.Verbs = {"SIT", ""}, .Objects = {{5, "BANK", {SitReply(), NoNeed()}}}},
      Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
  };
  // Many are near misses of a table line: a doubled blank, 22 beside 2, LAN cut short of LANG, LX
  // beside the whole word L, TALKTOBOB without its blank.
  const std::string lines[] = {"",          "X",         "PRE",         "PREIS",   "GO KLO",     "LOOK 1",
                               "LOOK  1",   "LOOK KLO",  "OEFFNE TUER", "GO TUER", "GUCK TUER",  "LOOK TUER",
                               "GO 3",      "LOOK 3",    "TALK LADEN",  "PUSH 2",  "GO 22",      "LOOK 12",
                               "LOOK 1 2",  "LOOK LANGE", "LOOK LAN",   "LOOK L",  "LOOK LX",    "LOOK WORT",
                               "LOOK 0",    "SIT BANK",  "SIT 5",       " BANK",   " 5",         "HILFE",
                               "HILFE 1",   "SAY",       "SAY HALLO",   "TALKTO",  "TALKTO BOB", "TALKTOBOB",
                               "EXIT",      "LIST",      "STATUS",      "KARTE",   "MENU",       "ZZZ",
                               " GO"};
  size_t taken = 0;
  for (const Section& s : sections) {
    const std::vector<TableTest> tests = TestsOf(s);
    // Tests that take no line are counted as well, so that an index means the same cell on both
    // sides. A different count would make the comparisons by index below meaningless, hence the
    // assertion.
    ASSERT_EQ(engine::TestCount(s), tests.size());
    for (size_t i = 0; i < tests.size(); ++i) {
      const Cell c = engine::CellOf(s, i);
      EXPECT_EQ(c.What, tests[i].Do.What) << i;
      EXPECT_EQ(c.Name.View(), tests[i].Do.Name.View()) << i;
    }
    for (const std::string& line : lines) {
      std::vector<size_t> want, got;
      for (size_t i = 0; i < tests.size(); ++i)
        if (tests[i].Takes(line)) want.push_back(i);
      // Continues from i + 1 after each hit to collect every match, as the loop does after a
      // refused move. A result at or beyond the number of tests means that no further one takes
      // the line.
      for (size_t i = engine::NextTest(s, 0, line); i < tests.size(); i = engine::NextTest(s, i + 1, line))
        got.push_back(i);
      EXPECT_EQ(got, want) << "\"" << line << "\" in section " << (&s - sections);
      taken += want.size();
    }
  }
  // Two empty lists are equal as well, so a minimum of real matches is required for the comparison
  // to prove anything.
  EXPECT_GT(taken, 30u);
}

TEST(RoomTables, TheUsualRowIsAMoveAndTheFiveGenericReplies) {
  const Section s = {.Objects = {Usual(2, "LADEN", world::To("Abenteuershop"), "der Laden")}};
  // Each entry gives the first line of a test, the kind of its cell and the cell's name. For the
  // move the name is the target room; for TALK and LOOK it is the phrase put into the reply.
  const std::vector<std::tuple<std::string, Cell::Kind, std::string>> want = {
      {"GO LADEN", Cell::Move, "Abenteuershop"},      {"USE LADEN", Cell::UseReply, ""},
      {"TALK LADEN", Cell::TalkReply, "der Laden"}, {"LOOK LADEN", Cell::LookReply, "der Laden"},
      {"TAKE LADEN", Cell::TakeReply, ""},          {"PUSH LADEN", Cell::PushReply, ""},
  };
  const std::vector<TableTest> tests = TestsOf(s);
  ASSERT_EQ(tests.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(tests[i].First(), std::get<0>(want[i]));
    EXPECT_EQ(tests[i].Do.What, std::get<1>(want[i])) << tests[i].First();
    EXPECT_EQ(tests[i].Do.Name.View(), std::get<2>(want[i])) << tests[i].First();
    // The last line of each test is the verb with the number: "GO LADEN" is cut at the blank to
    // "GO" and becomes "GO 2".
    EXPECT_EQ(tests[i].Lines.back().Text, std::get<0>(want[i]).substr(0, std::get<0>(want[i]).find(' ')) + " 2");
  }
}

// What a table is made of stays in read-only memory: the rooms are
// constants, so the compiler lays them out and nothing is built at start.
static_assert(engine::CellAt(Usual(2, "LADEN", world::To("Abenteuershop"), "der Laden"), 3).Name.View() ==
              "der Laden");
// Index 1 picks the section with verbs and index 3 its TUER row, which has two cells. This is
// evaluated while compiling, so it stops building if kStart is no longer a constant expression.
static_assert(engine::Columns(kStart.Commands.begin()[1].Objects.begin()[3]) == 2);

}  // namespace

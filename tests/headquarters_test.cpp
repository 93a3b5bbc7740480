// The makers' headquarters, room by room: the hall with the secretary's
// delivery, the toilet and the steel door, the conference room, the two
// offices with the laptop, the red button and Qoz's telephone (routine 8).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "base/text.h"
#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "room_tables.h"
#include "session/state.h"
#include "world/places.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each pair holds a room's name, spelled as in Player.Location, and the text that opens its
// description. Tests search the output for that text as FirstLine to see whether, and how often, a
// room was shown.
const RoomUnderTest kHall{"ZK Zentrale", "[ZuNDa KLaX Zentrale] Du bist in einer Eingangshalle..."};
const RoomUnderTest kConference{"ZK Konferenzzimmer", "[KONFERENZZiMMER] Die Geraeusche aus dem Konf. Zimmer"};
const RoomUnderTest kFlimmor{"FLiMMoRs Buero", "[FLiMMoRS BUERO]  Du  betrittst  FLiMMoR`s Buero."};
const RoomUnderTest kQoz{"QOZs Buero", "[QOZs BUERO]  Du  bist  allein  in einem sauber (?)"};

// Takes John's record at the given place and overwrites just the listed flags, so With({{6, 1},
// {7, 1}}) has Flags[6] and Flags[7] at 1. In the tests below flag 5 means the talk behind the
// toilet door was overheard, 6 goes with the key to the steel door, 7 with a book that waits for
// delivery, and 9 is set by the call to the tax adviser. The flag number is used as an index
// without a check, so it must lie inside Flags.
players::PlayerRecord With(std::initializer_list<std::pair<int, int>> flags, const std::string& at = "ZK Zentrale") {
  players::PlayerRecord p = John(at);
  for (auto [f, v] : flags) p.Flags[static_cast<size_t>(f)] = static_cast<uint8_t>(v);
  return p;
}

// ---- the hall ----

TEST(Zentrale, ObjectTable) {
  // Objects answer to a name and to a number, and the rows use both: GO QOZS BUERO and GO 3 lead
  // to the same office. The numbers end at 9, the street, so GO 10 must do nothing. GO 5 is left
  // out here because its result depends on flag 5; a test further down covers both outcomes.
  CheckRoom(kHall, {
                       {"GO 1", Gives(Reply::NoNeed)},
                       {"USE AUSZEICHNUNGEN", Gives(Reply::Use)},
                       {"TALK 1", Gives(Reply::Talk, "Die Auszeichnungen")},
                       {"LOOK 1", Shows("das es alles nur\r\nFaelschungen sind..........")},
                       {"TAKE AUSZEICHNUNGEN", Gives(Reply::Take)},
                       {"PUSH 1", Gives(Reply::Push)},
                       {"GO SEKRETAERIN", Gives(Reply::NoNeed)},
                       {"USE 2", Shows("[SEKRETAERIN] Du drueckst die Sekretaerin ein bissel")},
                       {"PUSH SEKRETAERIN", Shows("Sie haelt still, als sei sie es schon gewohnt.")},
                       {"TALK 2", Gives(Reply::Talk, "die Sekretaerin")},
                       {"LOOK SEKRETAERIN", Shows("die sich (wie sollte\r\nes anders sein) die Fingernaegel")},
                       {"TAKE 2", Gives(Reply::Take)},
                       {"GO QOZS BUERO", Moves("QOZs Buero")},
                       {"GO 3", Moves("QOZs Buero")},
                       {"LOOK 3", Gives(Reply::Look, "Qoz`s Buero")},
                       {"GO FLIMMORS BUERO", Moves("FLiMMoRs Buero")},
                       {"GO 4", Moves("FLiMMoRs Buero")},
                       {"TALK FLIMMORS BUERO", Gives(Reply::Talk, "FLiMMoR`s Buero")},
                       {"GO QOZS", Nothing()},  // the two words make the name
                       {"LOOK 5", Gives(Reply::Look, "Das Konferenzzimmer")},
                       {"GO STAHLTUER", Shows("Die massive Stahltuer ist verschlossen.")},
                       {"TALK 6", Gives(Reply::Talk, "Die Stahltuer")},
                       {"TALK TOILETTE", Gives(Reply::Talk, "Die Toilettg")},
                       {"LOOK 7", Shows("[TOILETTE] Eine ganz normale Klotuer.")},
                       {"PUSH 7", Gives(Reply::Push)},
                       {"GO TUER", Moves("MUD Leitung Raum 01")},
                       {"GO 8", Moves("MUD Leitung Raum 01")},
                       {"LOOK TUER", Gives(Reply::Look, "Die Tuer")},
                       {"GO STRASSE", Moves("Mainstreet")},
                       {"GO 9", Moves("Mainstreet")},
                       {"TALK 9", Gives(Reply::Talk, "Die Strasse")},
                       {"GO 10", Nothing()},
                       {"MENU", Nothing()},
                       {"STATUS", Shows("Item 9")},
                       {"KARTE", Shows("Konferenzzimmer")},
                   });
}

TEST(Zentrale, TheSignOnDoorEightIsCentred) {
  Scenario s;
  PlayFrom(s, "ZK Zentrale", "LOOK WERBESCHILD\r\r", John("ZK Zentrale"));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr("[WERBESCHiLD] Du siehst dir das Werbeschild an...\r\nDarauf steht:\r\n\r\n"));
  // The expected lines are built with CenterText, so the test follows that function's padding
  // instead of counting blanks. The blanks at the start of the second text belong to the text
  // itself and are centred along with it.
  EXPECT_THAT(out, HasSubstr(base::CenterText("HEUTE WIEDER: ANMELDUNG FUER VOLL-MUD-USER") + "\r\n\r\n" +
                             base::CenterText("     KOMMEN SIE REIN! DIE VORZUEGE:") + "\r\n\r\n"));
  EXPECT_THAT(out, HasSubstr(base::CenterText("HiNWEiS: PROMiNENTEN TELEFON iN QOZ`s BUERO VERLEGT") + "\r\n\r\n"));
}

TEST(Zentrale, LookAroundHearsTheConferenceRoomOnlyAfterTheToilet) {
  // The value serves twice: as flag 5 of the player and as the choice of the description expected
  // below.
  for (int overheard : {0, 1}) {
    Scenario s;
    PlayFrom(s, "ZK Zentrale", "LOOK AROUND\r\r", With({{5, overheard}}));
    const std::string out = VisibleText(s.Sent());
    // The two descriptions open differently, in the leading blank, in IN against iN and in the
    // spelling of the hall, so finding one of them already tells which was shown. The strings must
    // match to the letter, odd spellings included.
    const size_t at = out.find(overheard ? " [AROUND IN HQ] In der ZK-HQ Eingangshalle" : "[AROUND iN HQ] In der ZK-HQ Einganshalle");
    ASSERT_NE(at, std::string::npos) << overheard;
    // The description ends at its first blank line, and the text is cut before it. The last line
    // therefore has no line break of its own, which is why 1 is added below: 10 breaks make the 11
    // lines of the longer text, 6 breaks the 7 lines of the shorter one.
    const size_t end = out.find("\r\n\r\n", at);
    const std::string text = out.substr(at, end - at);
    EXPECT_EQ(Count(text, "\r\n") + 1, overheard ? 11u : 7u) << text;
    EXPECT_EQ(text.find("Konferenzzimmer") != std::string::npos, overheard == 1);
  }
}

TEST(Zentrale, TheBookIsDeliveredOnceAndSaved) {
  Scenario s;
  players::PlayerRecord p = With({{7, 1}});
  // Slot 1 is taken on purpose: the book has to land in slot 2 and leave the hotdog alone.
  p.Items[1] = "Hotdog";
  // The Enters carry the player through the delivery; GO 9 and GO ZK then lead out to the street
  // and back into the hall. The second entry finds flag 7 cleared, so the secretary's line may
  // appear only once in the whole output.
  PlayFrom(s, "ZK Zentrale", "\r\r\rGO 9\rGO ZK\r", p);
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "[SEKRETAERIN] Hier wurde ein Buch fuer Sie abgegeben."), 1u);
  EXPECT_THAT(out, HasSubstr("Was ???"));
  EXPECT_THAT(out, HasSubstr("[SEKRETAERIN] Schon gut, war doch bloss n Scherz."));
  EXPECT_THAT(out, HasSubstr("OK. Du hast das nu..."));
  EXPECT_EQ(Count(out, kHall.FirstLine), 2u);  // after the delivery, and back from the street
  // ReadUsers looks at the stored records, not at gSession.Player, so these checks prove that the
  // delivery was saved and not merely made in memory.
  const players::PlayerRecord stored = ReadUsers(s)[0];
  EXPECT_EQ(stored.Items[1], "Hotdog");
  EXPECT_EQ(stored.Items[2], "The Book");
  EXPECT_EQ(stored.Flags[7], 0);
}

TEST(Zentrale, AFullInventoryGetsNoBookButTheFlagIsClearedAllTheSame) {
  players::PlayerRecord p = With({{7, 1}});
  // Item slots are counted from 1, and all nine are filled, so there is no free one for the book.
  for (size_t i = 1; i <= 9; ++i) p.Items[i] = "Stein";
  Scenario s;
  PlayFrom(s, "ZK Zentrale", "\r\r\r\r", p);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Du kannst nicht nochmehr rumschleppen"));
  const players::PlayerRecord stored = ReadUsers(s)[0];
  // The flag is cleared although nothing was handed over, so the book is lost to this player and
  // is not offered at the next visit.
  EXPECT_EQ(stored.Flags[7], 0);
  for (size_t i = 1; i <= 9; ++i) EXPECT_EQ(stored.Items[i], "Stein");
}

// The book was paid and the player's other changes were made in memory
// only (a book order is not saved). The delivery stores them before the
// hand-over: with the book, or, when the call ends at the hand-over's key,
// with the book still waiting for the next visit.
TEST(Zentrale, TheDeliveryKeepsWhatWasNotSavedYet) {
  for (bool handedOver : {true, false}) {
    // Two versions of one player: `stored` goes into the file, `now` exists only in memory. They
    // differ in money, 100 against 75, and in flags 5 and 7, so the values read back at the end
    // show which version reached the file.
    players::PlayerRecord stored = John("FLiMMoRs Buero");
    stored.Money = 100;
    players::PlayerRecord now = stored;
    now.Money = 75;  // paid for the book
    now.Flags[7] = 1;
    now.Flags[5] = 1;  // overheard, not saved yet
    Scenario s;
    WriteUsers(s, {stored});
    // One Enter fewer makes the call end at the hand-over, after the first save but before the
    // book has changed hands.
    s.Keys(handedOver ? "\r\r\r\r" : "\r\r\r");
    // The session is set up by hand here because the player in memory must differ from the one in
    // the file.
    s.Call([&] {
      players::OpenPlayerFile();
      gSession.Player = now;
      // Ties the player in memory to the file's only record, the one that the delivery has to
      // overwrite.
      gSession.RecordIndex = 0;
      engine::Play(world::MoveTo("ZK Zentrale"));
    });
    const players::PlayerRecord after = ReadUsers(s)[0];
    // Money and flag 5 must be stored in both cases, as they are saved ahead of the hand-over.
    // Only flag 7 and the first item depend on whether it was completed: 0 and "The Book" if so,
    // otherwise 1 and the item John had before.
    EXPECT_EQ(after.Money, 75) << handedOver;
    EXPECT_EQ(after.Flags[5], 1) << handedOver;
    EXPECT_EQ(after.Flags[7], handedOver ? 0 : 1) << handedOver;
    EXPECT_EQ(after.Items[1], handedOver ? "The Book" : stored.Items[1]) << handedOver;
  }
}

TEST(Zentrale, TheSteelDoorStaysShutWithoutKeyOrBook) {
  // Flag 7 is 0 in both rounds, so the second one shows that the key alone does not open the door.
  for (int key : {0, 1}) {
    Scenario s;
    PlayFrom(s, "ZK Zentrale", "GO 6\r\r", With({{6, key}}));
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("Die massive Stahltuer ist verschlossen.\r\n\r\n")) << key;
    EXPECT_THAT(out, Not(HasSubstr("Quitschend geht die Tuer auf.")));
    EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
  }
  // A book that waits is handed over as the hall is entered: the door is
  // shut again by the time the player stands before it.
  Scenario s;
  // The player starts with key and book, but the leading Enters complete the delivery, which
  // clears flag 7. GO 6 then meets the same state as the second round above: a key and no waiting
  // book.
  PlayFrom(s, "ZK Zentrale", "\r\r\r\rGO 6\r\r", With({{6, 1}, {7, 1}}));
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Die massive Stahltuer ist verschlossen."));
}

// A book ordered at the laptop waits while the player crosses the hall from
// the office: key and book open the steel door into the laboratory; coming
// in from the street, the secretary hands the book over.
TEST(Zentrale, ABookOrderedInTheOfficeOpensTheSteelDoorOnTheWayOut) {
  Scenario s;
  // GO 4 leads from the office into the hall, GO 6 to the steel door. The room the player comes
  // from decides whether the secretary steps in, so starting in the hall or on the street would
  // not test this path.
  PlayFrom(s, "FLiMMoRs Buero", "GO 4\rGO 6\r\r", With({{6, 1}, {7, 1}}));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, Not(HasSubstr("[SEKRETAERIN]")));
  EXPECT_THAT(out, HasSubstr("Quitschend geht die Tuer auf."));
  EXPECT_EQ(gSession.Player.Location, "Pharmalabor");
  // The flag is still set: opening the door does not use up the waiting book.
  EXPECT_EQ(gSession.Player.Flags[7], 1);

  // The flags are the same as above, so the way into the hall is the only thing that differs.
  Scenario street;
  PlayFrom(street, "Mainstreet", "ZK\r\r\r\r\r", With({{6, 1}, {7, 1}}));
  EXPECT_THAT(VisibleText(street.Sent()), HasSubstr("[SEKRETAERIN] Hier wurde ein Buch fuer Sie abgegeben."));
  EXPECT_EQ(ReadUsers(street)[0].Flags[7], 0);
}

// The cell itself, with key and book: the laboratory through the steel door.
TEST(Zentrale, TheOpenSteelDoorLeadsIntoTheLaboratoryFromThisSide) {
  // Takes the cell straight out of the room's table and performs it alone, without walking through
  // the hall, where the secretary could collect the book first.
  const engine::Room* hall = engine::FindRoom("ZK Zentrale");
  ASSERT_NE(hall, nullptr);
  std::optional<engine::Cell> door;
  // The cell is found by the typed line that leads to it. If several entries contained GO 6, the
  // last would be used; if none did, the ASSERT below stops the test before the empty optional is
  // read.
  for (const TableTest& t : TestsOf(*hall))
    for (const TableLine& l : t.Lines)
      if (l.Text == "GO 6") door = t.Do;
  ASSERT_TRUE(door.has_value());
  Scenario s;
  engine::Next next;
  // Keys also marks the scenario as remote, so it has to come before Call, which wires the line
  // while preparing.
  s.Keys("\r");
  s.Call([&] {
    gSession.Player = With({{6, 1}, {7, 1}});
    engine::Visit v(hall);
    // Perform hands back where to go next. The result is kept in a variable outside the lambda so
    // that it can be checked after Call has returned.
    next = engine::Perform(*door, v);
  });
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Du oeffnest die Stahltuer mit Hilfe des Schluessels den du in der "
                                               "Kanalisation\r\ngefunden hast. Quitschend geht die Tuer auf.\r\n\r\n"));
  EXPECT_EQ(next.What, engine::Next::Kind::Move);
  // Compares addresses, so the target must be the very room object that RoutineRoom returns and
  // not one that merely resembles it.
  EXPECT_EQ(next.TargetRoom, &world::RoutineRoom(61));
  EXPECT_EQ(next.Arg, 2);
}

// A clock that notes how long the door slept after how much output.
struct SleepLog : platform::VirtualClock {
  // Must be set before the first sleep, because SleepMs reads the scenario's output through it.
  const Scenario* S = nullptr;
  std::vector<std::pair<size_t, int64_t>> Sleeps;
  // Notes the length of the output before the clock moves on, so each entry tells after which byte
  // the pause began. The base class then advances the virtual time as usual.
  void SleepMs(int64_t ms) override {
    Sleeps.emplace_back(S->Sent().size(), ms);
    VirtualClock::SleepMs(ms);
  }
  // The time slept while the output stood between `from` and `to`.
  int64_t Between(size_t from, size_t to) const {
    // Both ends are included. With entries (100, 1500) and (140, 20), Between(100, 130) gives 1500
    // and Between(100, 140) gives 1520.
    int64_t sum = 0;
    for (auto [at, ms] : Sleeps)
      if (at >= from && at <= to) sum += ms;
    return sum;
  }
};

TEST(Zentrale, TheToiletSceneOnceWithItsPauses) {
  Scenario s;
  SleepLog log;
  log.S = &s;
  WriteUsers(s, {John("ZK Zentrale")});
  // GO 7 plays the scene and the Enters carry it through; GO TOILETTE then tries the same door
  // again by name, which must bring the refusal instead of a second performance.
  s.Keys("GO 7\r\r\r\r\rGO TOILETTE\r\r");
  s.Call([&] {
    // The clock is swapped inside the body because Call installs the scenario's own clock first.
    // Set any earlier, the log would be replaced and stay empty.
    platform::SetSystemClock(&log);
    players::OpenPlayerFile();
    gSession.Player = John("ZK Zentrale");
    gSession.RecordIndex = 0;
    engine::Play(world::MoveTo("ZK Zentrale"));
  });
  // The raw output is needed here: the log holds offsets into it, and stripping the escape
  // sequences with VisibleText would shift every position.
  const std::string& out = s.Sent();
  // Each voice, and the pause before the next one.
  const std::pair<const char*, int64_t> voices[] = {
      {"Erste Stimme  : DU HAST WAS ???", 1500},
      {"Zweite Stimme : Aehmm.. aehmm.. ich hab den Schluessel verloren.", 1500},
      {"Dritte Stimme : Den zu den Entwicklungslaboren ??", 1500},
      {"Zweite Stimme : Ja ...", 100},
      {"                werde ich deinen Kopf im Klo runterspuelen !!!", 1500},
      {"Zweite Stimme : Aehmm.. in der Kanalisation glaube ich...", 1500},
      {"Dritte Stimme : Was zum Teufel machst du in der Kanalisation ??", 1500},
      {"                geschafft>..", 1500},
      {"Dritte Stimme : Die ist in der Kanalisation ?", 1500},
      {"                Hoffentlich hat sie noch niemand gefunden.", 0},
      {"FLiMMoR : Was wollten wir noch mal gleich machen ??", 1500},
      {"Qoz     : Keine Ahnung !!", 1500},
      {"Vozo    : Ich glaub..", 1500},
      {"          ein bisschen Golf ... hehe", 2500},
  };
  for (size_t i = 0; i < std::size(voices); ++i) {
    // Despite its name, `end` is where the voice's text begins. The line break is part of the
    // search so that the text has to close its line.
    const size_t end = out.find(std::string(voices[i].first) + "\r\n");
    ASSERT_NE(end, std::string::npos) << voices[i].first;
    const size_t next = out.find("\r\n", end) + 2;
    // The pause is measured from just behind the voice's line break to the first character of the
    // next text, so blank lines sent in between count as part of it. If the break ends at 500 and
    // one blank line follows, sleeps noted at 500 to 502 are added up.
    const size_t after = out.find_first_not_of("\r\n", next);
    const int64_t slept = log.Between(next, after);
    // The margin of 60 leaves room for short sleeps around the pause: 1500 may come out as 1440 to
    // 1560. The entry with 0 checks that no real pause follows that line, since the same voice
    // goes on speaking or the scene moves on.
    EXPECT_NEAR(static_cast<double>(slept), static_cast<double>(voices[i].second), 60.0) << voices[i].first;
  }
  EXPECT_THAT(out, HasSubstr("Nach ein paar Minuten wachen sie benommen wieder auf."));
  EXPECT_THAT(out, HasSubstr("anscheinend wuerde sich ein Besuch in der Kanalisation lohnen...\r\n\r\n"));
  // The scene's first sentence appears once although the toilet was visited twice; the refusal
  // below answers the second visit.
  EXPECT_EQ(Count(out, "Du gehst zur Toilette."), 1u);
  EXPECT_THAT(out, HasSubstr("Du musst nicht aufs Klo .... du warst doch gestern erst!"));
  EXPECT_EQ(gSession.Player.Flags[5], 1);
  EXPECT_EQ(ReadUsers(s)[0].Flags[5], 0);  // in memory until the next save
  EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
}

TEST(Zentrale, TheConferenceRoomOpensAfterTheToilet) {
  {
    Scenario s;
    // With flag 5 at 0 the player is turned away and finds himself in the hall again.
    PlayFrom(s, "ZK Zentrale", "GO 5\r\r", With({{5, 0}}));
    const std::string out = VisibleText(s.Sent());
    const size_t refusal = out.find("[KONFERENZZiMMER] Da niemand im Konferenzzimmer niemand ist, gehst\r\n"
                                    "du wieder ins Vorzimmer....\r\n\r\n");
    ASSERT_NE(refusal, std::string::npos);
    // The search starts at the refusal, because the hall's first line was already sent when the
    // player arrived and would match from the start.
    EXPECT_NE(out.find(kHall.FirstLine, refusal), std::string::npos);
    EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
  }
  // The same door with flag 5 set, by name and by number: now both lead into the conference room.
  CheckRoom(kHall, {{"GO KONFERENZZIMMER", Moves("ZK Konferenzzimmer")}, {"GO 5", Moves("ZK Konferenzzimmer")}},
            With({{5, 1}}));
}

// ---- the conference room ----

TEST(Konferenzzimmer, Lines) {
  // The name and the number of each person get different parts of the reply to look for, so TALK
  // QOZ and TALK 1 together cover the beginning and the end of one answer. The trailing line
  // breaks are part of what is expected. GO 4 is the way out, and GO 5, past the last number, does
  // nothing.
  CheckRoom(kConference,
            {
                {"TALK QOZ", Shows("\"ICH WILL MEINE RUHHAAAEEEE!\"")},
                {"TALK 1", Shows("sucht weiter erfolglos auf den Ball einzudreschen.\r\n\r\n\r\n")},
                {"TALK FLIMMOR", Shows("[FLiMMoR] Flimmor hoert fuer kurze Zeit auf, Vozo zu terrorisiern")},
                {"TALK 2", Shows("entkommst mit knapper Not......\r\n\r\n")},
                {"TALK VOZO", Shows("[vOZO] \"Eigentlich wollten wir ja die Schluessel suchen, aber die beiden")},
                {"TALK 3", Shows("hoeren ja nicht auf mich...\"\r\n\r\n\r\n")},
                {"LOOK AROUND", Shows("[Konferenzzimmer]\r\nDer Raum ist relativ gross.")},
                {"GO VORZIMMER", Moves("ZK Zentrale")},
                {"GO 4", Moves("ZK Zentrale")},
                {"LOOK QOZ", Nothing()},
                {"GO 5", Nothing()},
                {"KARTE", Shows("Stahltuer")},
            },
            With({{5, 1}}, "ZK Konferenzzimmer"));
}

TEST(Konferenzzimmer, LookVozoShowsHisPictureToAnsiCallers) {
  // The same command is played with and without ANSI; the flag is passed to PlayFrom as its last
  // argument.
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "ZK Konferenzzimmer", "LOOK 3\r\r", With({{5, 1}}, "ZK Konferenzzimmer"), ansi);
    const std::string& out = s.Sent();
    const size_t look = out.find("LOOK 3\r\n");
    ASSERT_NE(look, std::string::npos);
    // Each search starts where the one before it ended up, so the order is fixed: the typed
    // command, the cleared screen, the room again. The screen is cleared for both kinds of caller.
    const size_t clear = out.find("\x1b[2J", look);
    ASSERT_NE(clear, std::string::npos);
    const size_t room = out.find(kConference.FirstLine, clear);
    ASSERT_NE(room, std::string::npos);
    // The picture shows itself by its height. Between the cleared screen and the room's first line
    // there must be at least 20 line breaks with ANSI, and fewer without it.
    EXPECT_EQ(Count(out.substr(clear, room - clear), "\r\n") >= 20, ansi) << ansi;
  }
}

TEST(Konferenzzimmer, ExitQuitsTheGameAndSavesTheRoom) {
  Scenario s;
  PlayFrom(s, "ZK Konferenzzimmer", "EXIT\r", With({{5, 1}}, "ZK Konferenzzimmer"));
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Thanx for Playing ZOX!ZUB"));
  // The stored room is what lets the next login resume here, as the walkthrough at the end checks.
  EXPECT_EQ(ReadUsers(s)[0].Location, "ZK Konferenzzimmer");
}

// ---- FLiMMoR's office ----

TEST(FlimmorsBuero, ObjectTable) {
  // Unlike in the hall, MENU brings up a list here, so its row carries input of its own: 13 is the
  // EXiT entry that leaves the list again. The way out, number 4, reacts to GO alone; LOOK 4 and
  // TALK VORZIMMER stay without an answer.
  CheckRoom(kFlimmor, {
                          {"GO 1", Gives(Reply::NoNeed)},
                          {"USE TISCH", Gives(Reply::Use)},
                          {"TALK 1", Gives(Reply::Talk, "der Tisch")},
                          {"LOOK TISCH", Shows("Du schaust dir den Schreibtisch naehur an. Auf ihm liegen")},
                          {"TAKE 1", Shows("Der Tisch ist aus Mamor. Der ist viel zu schwer um ihn herrum zu schleppen.")},
                          {"PUSH TISCH", Shows("Tisch aus sehr massiven Mamor besteht und daher sehr schwer ist.")},
                          {"GO PUPPE", Gives(Reply::NoNeed)},
                          {"USE 2", Shows("Schrei gefolgt von einem \"NICHT SCHON WIEDER !!!!!\"")},
                          {"TAKE PUPPE", Shows("Du drueckst die Puppe ein bisschen ... nichts passiert ...")},
                          {"PUSH 2", Shows("die Puppe... \"AAAAAAAHHHHHHH\" ... du hoerst einen gellenden")},
                          {"TALK 2", Gives(Reply::Talk, "die Puppe")},
                          {"LOOK PUPPE", Shows("genaeht, wahrscheinlich hat FLiMMoR alle seine Werkzeuge an")},
                          {"LOOK 3", Gives(Reply::Look, "der Laptop")},
                          {"TAKE LAPTOP", Gives(Reply::Take)},
                          {"PUSH 3", Shows("in die Knie und siehst das der Laptop am Tisch angeklebt ist. (Enterprise?)")},
                          {"GO VORZIMMER", Moves("ZK Zentrale")},
                          {"GO 4", Moves("ZK Zentrale")},
                          {"LOOK 4", Nothing()},
                          {"TALK VORZIMMER", Nothing()},
                          {"LOOK AROUND", Shows(" [FLiMMoRs Buero]\r\n FLiMMoRs Buero sieht aus wie eine Folterkammer.")},
                          {"LOOK BUECHER", Shows("Besser nicht. FLiMMoR ist jetzt fortgeschrittener in Voodoo")},
                          {"LOOK VOODOOBUECHER", Shows("koennte eine Puppe die dir \"aehnlich\" sieht basteln")},
                          {"MENU", Shows("13. EXiT"), "13\r"},
                      },
            John("FLiMMoRs Buero"));
}

// The laptop is the book terminal: no generic reply, and the office again
// afterwards (EXiT in the terminal's menu, or the notice while it is closed).
TEST(FlimmorsBuero, TheLaptopRunsTheBookTerminal) {
  // GO, USE and TALK all start the terminal, by name and by number. LOOK, TAKE and PUSH get
  // ordinary answers, which the object table above checks.
  for (const char* line : {"GO LAPTOP", "GO 3", "USE LAPTOP", "USE 3", "TALK LAPTOP", "TALK 3"}) {
    Scenario s;
    PlayFrom(s, "FLiMMoRs Buero", std::string(line) + "\r\r3\r", John("FLiMMoRs Buero"));
    const std::string out = VisibleText(s.Sent());
    const size_t typed = out.find(std::string(line) + "\r\n");
    ASSERT_NE(typed, std::string::npos) << line;
    // Generic replies are counted only up to the notice "Not Available". When the notice is
    // absent, find returns npos and substr keeps the whole output, so everything is checked.
    EXPECT_EQ(AnyReply(out.substr(0, out.find("Not Available"))), 0u) << line;
    // Starts at the typed command, because the office was already described once on arrival.
    EXPECT_NE(out.find(kFlimmor.FirstLine, typed), std::string::npos) << line;
    EXPECT_EQ(gSession.Player.Location, "FLiMMoRs Buero") << line;
  }
}

// ---- Qoz's office ----

TEST(QozsBuero, ObjectTable) {
  // gSession outlives the single test, so a button pressed earlier is released first. This matters
  // for the GO 4 row, as that exit works only while the button has not been pressed.
  gSession.Run.ButtonPressed = false;
  CheckRoom(kQoz, {
                      {"TALK KNOPF", Gives(Reply::Talk, "der Knopf")},
                      {"GO 1", Nothing()},
                      {"USE KNOPF", Nothing()},
                      {"LOOK 1", Nothing()},
                      {"TAKE 1", Nothing()},
                      {"GO TELEFON", Gives(Reply::NoNeed)},
                      {"TALK 2", Gives(Reply::Talk, "das Telefon")},
                      {"LOOK TELEFON", Gives(Reply::Look, "das Telefon")},
                      {"TAKE 2", Gives(Reply::Take)},
                      {"PUSH TELEFON", Gives(Reply::Push)},
                      {"GO VORZIMMER", Moves("ZK Zentrale")},
                      {"GO 3", Moves("ZK Zentrale")},
                      {"GO 4", Moves("ZK Zentrale")},
                      {"USE 3", Gives(Reply::Use)},
                      {"LOOK 3", Gives(Reply::Look, "das Vorzimmer")},
                      {"GO TAPETE", Gives(Reply::NoNeed)},
                      {"USE TAPETE", Gives(Reply::Use)},
                      {"TALK TAPETE", Gives(Reply::Talk, "die Tapete")},
                      {"LOOK TAPETE", Shows("Tapete auch ohne Geschmacksprobe ekelhaft ist.")},
                      {"TAKE TAPETE", Gives(Reply::Take)},
                      {"PUSH TAPETE", Gives(Reply::Push)},
                      {"LOOK 4", Nothing()},
                      {"LOOK AROUND", Shows(" [QOZS BUERO]\r\n Du schaust dich um. Ein weiteres Mal stellst du fest wie ekelhaft")},
                  },
            John("QOZs Buero"));
}

TEST(QozsBuero, TheRedButtonStartsAWarOnceAndClosesTheOldWayOut) {
  gSession.Run.ButtonPressed = false;
  Scenario s;
  // The button is pushed twice, by name and by number, and GO 4 then tries the exit that the first
  // push has closed.
  PlayFrom(s, "QOZs Buero", "PUSH KNOPF\r\r\rPUSH 1\rGO 4\r", John("QOZs Buero"));
  const std::string out = VisibleText(s.Sent());
  // The war may break out only once; the second push gets the angry FLiMMoR checked further down.
  EXPECT_EQ(Count(out, "weisst dich darauf hin, das du gerade den 3. Weltkrieg ausgeloest"), 1u);
  EXPECT_THAT(out, HasSubstr("Auf einmal geht die Tuer auf und ein aufgeregter Flimmor stuerzt"));
  EXPECT_THAT(out, HasSubstr("drueck den Knopf nicht nochmal....."));
  EXPECT_THAT(out, HasSubstr("Ein Wuetender FLiMMoR kommt herein und schreit:\r\n\"ICH HASSE DAS!!!!\""));
  EXPECT_TRUE(gSession.Run.ButtonPressed);
  EXPECT_EQ(gSession.Player.Location, "QOZs Buero");  // GO 4 did nothing
  // GO 3 still leads out; Mainstreet West clears the button again.
  Scenario again;
  // The route runs from the office to the hall, out to the street, back to the hall, into the
  // office by GO 3 and out again by GO 4. Ending in the hall shows that GO 4 is an exit here,
  // where nobody has pushed the button.
  PlayFrom(again, "QOZs Buero", "GO 3\rGO 9\rGO ZK\rGO 3\rGO 4\r", John("QOZs Buero"));
  EXPECT_FALSE(gSession.Run.ButtonPressed);
  EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
}

TEST(QozsTelephone, SpeedDialsUntilHungUpAndTheTaxAdviserOpensTheTaxBook) {
  for (const char* line : {"USE TELEFON", "USE 2"}) {
    Scenario s;
    // Dials 1, 2 and 3, then two keys without a number behind them, 9 and x, and hangs up with 5.
    PlayFrom(s, "QOZs Buero", std::string(line) + "\r1\r\r2\r\r3\r\r9\rx\r5\r", John("QOZs Buero"));
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("Hier Buergermeister FLiMMoR."));
    EXPECT_THAT(out, HasSubstr("Segensdienst"));
    EXPECT_THAT(out, HasSubstr("HO HO HO!"));
    // The text comes once when the receiver is lifted and again after each of the five inputs 1,
    // 2, 3, 9 and x, which makes 6. Hanging up with 5 does not bring it back.
    EXPECT_EQ(Count(out, "[QOZs TELEFON] Du nimmst den Hoerer"), 6u);  // 9 and x show the keys again
    // Once on arrival and once after hanging up; the calls in between do not show the room.
    EXPECT_EQ(Count(out, kQoz.FirstLine), 2u);
    // The tax adviser on key 4 was not called, so flag 9 must still be 0.
    EXPECT_EQ(gSession.Player.Flags[9], 0) << line;
  }
  Scenario s;
  // The counterpart: key 4 reaches the tax adviser, which sets flag 9, and 5 hangs up.
  PlayFrom(s, "QOZs Buero", "USE 2\r4\r\r5\r", John("QOZs Buero"));
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("galerie, Nummer 2121."));
  EXPECT_EQ(gSession.Player.Flags[9], 1);
  EXPECT_EQ(ReadUsers(s)[0].Flags[9], 1);  // saved, as the barkeeper saves it
  EXPECT_EQ(gSession.Player.Location, "QOZs Buero");
}

}  // namespace

namespace {

// A new character walks from Mainstreet West into the headquarters,
// overhears the talk behind the toilet door, which opens the conference
// room, and quits the game there; the next login resumes in that room.
TEST(HeadquartersWalkthrough, FromMainstreetWestToTheConferenceRoomAndBack) {
  Scenario s;
  // The name has to be set before Run, because Prepare installs the hook that hands it to the
  // session only if it is already known.
  s.Caller("JOHN", "SMITH");
  // The literals join into one stream of keys, one stage of the walk to a line. GO 5 is typed
  // twice, refused before the visit to the toilet and accepted after it, and LOOK AROUND likewise
  // shows both descriptions. The line with USE 2 goes to Qoz's telephone, calls the tax adviser
  // with 4, hangs up with 5 and returns to the hall.
  s.Keys(
      "Lpw\rJMZwerg\rREIN\r"
      "ZK\r"
      "GO 5\r\r"           // nobody in the conference room yet
      "LOOK AROUND\r\r"
      "GO 7\r\r\r\r\r"     // the talk behind the toilet door
      "LOOK AROUND\r\r"
      "GO 3\rUSE 2\r4\r\r5\rGO 3\r"
      "GO 5\rTALK 1\r\r"
      "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  size_t at = 0;
  for (const char* step : {"[MAINSTREET WEST]", "[ZuNDa KLaX Zentrale]", "Da niemand im Konferenzzimmer niemand ist",
                           "[AROUND iN HQ] In der ZK-HQ Einganshalle", "Erste Stimme  : DU HAST WAS ???",
                           "anscheinend wuerde sich ein Besuch in der Kanalisation lohnen...",
                           " [AROUND IN HQ] In der ZK-HQ Eingangshalle", "[QOZs TELEFON]", "Nummer 2121",
                           "[KONFERENZZiMMER] Die Geraeusche", "ICH WILL MEINE RUHHAAAEEEE!",
                           "Thanx for Playing ZOX!ZUB"}) {
    // Each search begins at the step found before, so the texts must appear in the order of the
    // walk, not just somewhere in the output.
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  // The room and both flags come from the stored record, so the save made on the way out is what
  // is being checked.
  EXPECT_EQ(users[0].Location, "ZK Konferenzzimmer");
  EXPECT_EQ(users[0].Flags[5], 1);
  EXPECT_EQ(users[0].Flags[9], 1);

  Scenario again;
  // Every scenario has a directory of its own, so the records of the first session must be carried
  // over for the second login to find the character.
  WriteUsers(again, users);
  again.Caller("JOHN", "SMITH");
  // Password and EXIT are enough this time: the character exists, so none of the questions for a
  // new one has to be answered.
  again.Keys("Lpw\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  EXPECT_THAT(second, HasSubstr("[KONFERENZZiMMER] Die Geraeusche"));
  EXPECT_THAT(second, Not(HasSubstr("Welcome on ZOX Land")));
}

}  // namespace

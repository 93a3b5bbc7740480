// The railway station (boarded, broken open, the toilet, the counter, the
// timetable of today and the ghost train, the trolley) and the car park
// that takes one command at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "screen/screen.h"
#include "session/session.h"
#include "session/state.h"
#include "world/places.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// In each of these pairs the first string is the room's name as Player.Location stores it. The
// second is the start of its description, which the tests below read as FirstLine and search for
// in the output to prove that the room was drawn, and how often.
const RoomUnderTest kFront{"Vor dem Bahnhof", "[VORM BAHNHOF] Du stehst vor einem zugenageltem Bahnhofseingang"};
const RoomUnderTest kHall{"Bahnhof", "[BAHNHOF] Du stehst in der Eingangshalle des Bahnhofes"};
const RoomUnderTest kCounter{"Am Schalter", "[SCHALTER] Du guckst in einen Verbarikadierten Fahrkartenschalter"};
const RoomUnderTest kPark{"Parkplatz", "[GROSSER PARKPLATZ] Das Ende stellt sich als Grossparkplatz heraus."};

// Every object answers to its name and to its number: 1 the entrance, 2 the boards, 3 the pipe, 4
// the street. GO 5, one past the last object, has to stay without a reply.
TEST(VorDemBahnhof, Lines) {
  const std::string sign = "\r\n\r\n" + base::CenterText("WEGEN BAUARBEiTEN GESCHLOSSEN") + "\r\n\r\n";
  CheckRoom(kFront, {
                        {"GO EINGANG", Shows(sign)},
                        {"GO BAHNHOF", Shows(sign)},
                        {"GO 1", Shows(sign)},
                        {"GO MAINSTREET", Moves("Mainstreet Sued")},
                        {"GO 4", Moves("Mainstreet Sued")},
                        {"USE 4", Gives(Reply::Use)},
                        {"TAKE MAINSTREET", Gives(Reply::Take)},
                        {"PUSH 4", Gives(Reply::Push)},
                        {"TALK MAINSTREET", Gives(Reply::Talk, "die Mainstreet")},
                        {"LOOK 4", Gives(Reply::Look, "die Mainstreet")},
                        {"USE BRETTER", Shows("Du ruettelst an den Brettern, bekommst sie aber nicht ab.")},
                        {"USE 2", Shows("Du ruettelst an den Brettern")},
                        {"USE ROHR", Gives(Reply::Use)},
                        {"USE 3", Gives(Reply::Use)},
                        {"LOOK ROHR", Nothing()},
                        {"GO 5", Nothing()},
                    });
}

// Pipe and boards may be named in either order, by word or by number, and taking the pipe alone
// has the same effect. An ASSERT that fails here leaves the whole test, so the lines after the
// failing one are not tried.
TEST(VorDemBahnhof, EveryWayOfBreakingInLeadsIntoTheHall) {
  for (const char* line : {"USE ROHR WITH BRETTER", "USE 3 WITH 2", "USE BRETTER WITH ROHR", "USE 2 WITH 3",
                           "TAKE ROHR", "TAKE 3"}) {
      // This copy stays as it was before the break-in, so that the items can be compared with it
      // afterwards.
      players::PlayerRecord p = John("Vor dem Bahnhof");
    Scenario s;
    // The first return sends the command, the second answers the wait after the break-in text.
    // With one return less the player is still at that wait, which is what the next test uses.
    PlayFrom(s, "Vor dem Bahnhof", std::string(line) + "\r\r", p);
    const std::string out = VisibleText(s.Sent());
    const size_t broken = out.find("Du benutzt das Rohr um die Bretter abzubrechen. Leider wird das Rohr\r\n"
                                   "total verbogen. Du schmeisst es in eine Ecke und betrittst den Bahnhof.");
    ASSERT_NE(broken, std::string::npos) << line;
    // Searching from the break-in text onward checks the order as well: the hall must be drawn
    // after the boards come off.
    EXPECT_NE(out.find(kHall.FirstLine, broken), std::string::npos) << line;
    EXPECT_TRUE(gSession.Run.StationOpen) << line;
    EXPECT_EQ(gSession.Player.Location, "Bahnhof") << line;
    EXPECT_EQ(gSession.Player.Items, p.Items) << line;  // the pipe is no item
  }
}

TEST(VorDemBahnhof, TheBreakInStoresItsMarkerWhileItIsShown) {
  Scenario s;
  // The keys run out at the wait, so the session keeps the location it had at that moment. One
  // more return would move the player on to the hall and the marker would be gone.
  PlayFrom(s, "Vor dem Bahnhof", "TAKE ROHR\r", John("Vor dem Bahnhof"));
  EXPECT_EQ(gSession.Player.Location, "Bricht in den Bahnho");  // "Bricht in den Bahnhof ein", cut to 20
}

// Broken open, the front leads into the hall until Mainstreet West.
TEST(VorDemBahnhof, OpenUntilMainstreetWest) {
  Scenario s;
  PlayFrom(s, "Vor dem Bahnhof",
           "TAKE ROHR\r\r"
           "GO 5\rGO BAHNHOF\r"          // out to Mainstreet Sued and back: straight into the hall
           "GO AUSGANG\rGO 1\rGO 1\rGO 6\r",  // by Mainstreet West: boarded again
           John("Vor dem Bahnhof"));
  const std::string out = VisibleText(s.Sent());
  // The inner find skips the hall text shown right after the break-in, since that comes before the
  // first street heading. The match is therefore the second visit, the one that must go straight
  // in.
  const size_t again = out.find(kHall.FirstLine, out.find("[MAINSTREET SUED]"));
  ASSERT_NE(again, std::string::npos);
  const size_t west = out.find("[MAINSTREET WEST]", again);
  ASSERT_NE(west, std::string::npos);
  EXPECT_NE(out.find(kFront.FirstLine, west), std::string::npos);
  // Were the front drawn on the way back from the street while it is open, this would count three.
  EXPECT_EQ(Count(out, kFront.FirstLine), 2u);  // the first entry and the last
  // The mark set by the break-in must be gone as well; the boarded front on the screen alone would
  // not show that.
  EXPECT_FALSE(gSession.Run.StationOpen);
  EXPECT_EQ(gSession.Player.Location, "Vor dem Bahnhof");
}

TEST(VorDemBahnhof, KarteShowsBothMapsAndMenuOpensTwice) {
  Scenario s;
  // The second return leaves the map screen, after which the front is drawn again, hence two
  // descriptions: one on entry and one after the map.
  PlayFrom(s, "Vor dem Bahnhof", "KARTE\r\r", John("Vor dem Bahnhof"), false);
  EXPECT_EQ(Count(s.Sent(), "Sector B"), 2u);  // routine 24 without a wait, then the map screen
  EXPECT_EQ(Count(VisibleText(s.Sent()), kFront.FirstLine), 2u);
  Scenario m;
  // As the menu opens twice, it takes two answers of 13 to get out of it. The front is drawn
  // before the first menu and after the second has been left, not between them.
  PlayFrom(m, "Vor dem Bahnhof", "MENU\r13\r13\r", John("Vor dem Bahnhof"));
  EXPECT_EQ(Count(VisibleText(m.Sent()), "13. EXiT"), 2u);
  EXPECT_EQ(Count(VisibleText(m.Sent()), kFront.FirstLine), 2u);
}

// The picture is recognised by its height alone: at least 17 line breaks come before the room's
// first line if it was drawn, fewer if not. Comparing the result with ansi tests both directions
// in one statement, so a picture sent to a plain caller fails too.
TEST(VorDemBahnhof, TheStationPictureOnlyForAnsiCallers) {
  for (bool ansi : {true, false}) {
      Scenario s;
    PlayFrom(s, "Vor dem Bahnhof", "", John("Vor dem Bahnhof"), ansi);
    const std::string out = s.Sent();
    const size_t text = out.find(kFront.FirstLine);
    ASSERT_NE(text, std::string::npos);
    const size_t lines = Count(out.substr(0, text), "\r\n");
    EXPECT_EQ(lines >= 17, ansi) << lines;
  }
}

TEST(Bahnhof, ObjectTable) {
  const std::string toilet = "\r\n\r\n" + base::CenterText("WEGEN UeBERSCHWEMMUNG GESCHLOSSEN !") + "\r\n\r\n";
  // Where an entry has a third string, it holds the keys typed after the command. The timetable
  // needs a return for its wait and an N to turn the ghost train down; the trolley needs returns
  // to get through its ride.
  CheckRoom(kHall, {
                       {"GO KLO", Shows("Am Klo haengt ein Schild:\r\n" + toilet + "\r\nNa toll...")},
                       {"USE 1", Shows("und am Bein in einen Papierkorb rieseln lassen....;)")},
                       {"TALK KLO", Gives(Reply::Talk, "das Klo")},
                       {"TAKE 1", Gives(Reply::Take)},
                       {"PUSH KLO", Gives(Reply::Push)},
                       {"LOOK 1", Gives(Reply::Look, "das Klo")},
                       {"GO SCHALTER", Moves("Am Schalter")},
                       {"GO 2", Moves("Am Schalter")},
                       {"USE SCHALTER", Gives(Reply::Use)},
                       {"TALK 2", Gives(Reply::Talk, "der Schalter")},
                       {"LOOK SCHALTER", Gives(Reply::Look, "der Schalter")},
                       {"GO TABELLE", Shows("[ABFAHRTTABELLE] Du siehst dir den Plan an."), "\rN\r"},
                       {"LOOK 3", Shows("Sonderzug nach ^^$^$%&^*"), "\rN\r"},
                       {"USE 3", Gives(Reply::Use)},
                       {"TALK TABELLE", Gives(Reply::Talk, "die Tabelle")},
                       {"TAKE 3", Gives(Reply::Take)},
                       {"PUSH TABELLE", Nothing()},
                       {"GO DRAISINE", Shows("[DRAiSiNE] Du stehst neben einer total verrosteten Draisine. Ein Rad"),
                        "\r\r"},
                       {"PUSH 4", Shows("schleudert... ;)))"), "\r\r"},
                       {"LOOK DRAISINE", Shows("Wilde Fahrt beginnt....."), "\r\r"},
                       {"USE DRAISINE", Gives(Reply::Talk, "die Draisine")},
                       {"TALK 4", Gives(Reply::Talk, "die Draisine")},
                       {"TAKE DRAISINE", Gives(Reply::Take)},
                       {"GO AUSGANG", Moves("Mainstreet Sued")},
                       {"GO 5", Moves("Mainstreet Sued")},
                       {"LOOK 5", Gives(Reply::Look, "der Ausgang")},
                       {"KARTE", Shows("Sector B")},
                       {"GO 6", Nothing()},
                   });
}

// Two runs are needed because the marker is in place only during the wait: with one return the run
// stops there, with two the player is back. gSession is shared, so the first run's location must
// be checked before the second run overwrites it.
TEST(Bahnhof, TheToiletHangsItsMarkerAndGivesBackToTheHall) {
  Scenario s;
  PlayFrom(s, "Bahnhof", "GO KLO\r", John("Bahnhof"));
  EXPECT_EQ(gSession.Player.Location, "Haengt aufm Klo");
  Scenario t;
  PlayFrom(t, "Bahnhof", "GO KLO\r\r", John("Bahnhof"));
  EXPECT_EQ(gSession.Player.Location, "Bahnhof");
  EXPECT_EQ(Count(VisibleText(t.Sent()), kHall.FirstLine), 2u);
}

// The first half shows that the ride stores a location of its own. The second logs in a player
// whose record already holds that location, as if he had been cut off during the ride, and expects
// the ride to go on from there.
TEST(Bahnhof, TheTrolleyRideEndsInTheHallAndResumesForAPlayerSavedOnIt) {
  Scenario s;
  PlayFrom(s, "Bahnhof", "GO 4\r", John("Bahnhof"));
  EXPECT_EQ(gSession.Player.Location, "Auf der Draisine");
  Scenario d;
  // Two returns carry him through the ride, then EXIT ends the session from the hall, so that Run
  // comes back with 0.
  LogIn(d, {John("Auf der Draisine")}, "\r\rEXIT\r");
  EXPECT_EQ(d.Run(), 0);
  const std::string out = VisibleText(d.Sent());
  const size_t ride = out.find("Vor dir taucht eine riesige Leuchtschrift auf:\r\n\r\n" +
                               base::CenterText("Die Draisine is kaputt... du wirst zum Bahnhof zurueckge-") +
                               "\r\n" + base::CenterText("schleudert... ;)))") + "\r\n");
  ASSERT_NE(ride, std::string::npos);
  EXPECT_NE(out.find(kHall.FirstLine, ride), std::string::npos);
  // This reads the record back from the player file, not the session in memory, so it also covers
  // the saving at the end.
  EXPECT_EQ(ReadUsers(d)[0].Location, "Bahnhof");
}

// Plays the timetable on a given day and returns what the caller sees. The clock is set before
// play starts because the title takes its date from it. The second return passes the wait before
// the ghost train; `answers` is typed at the J/N question. gSession keeps the state of this run,
// so callers can check the location afterwards.
std::string Timetable(platform::Date date, const std::string& answers) {
  Scenario s;
  s.Clock.SetDate(date);
  PlayFrom(s, "Bahnhof", "LOOK TABELLE\r\r" + answers, John("Bahnhof"));
  return VisibleText(s.Sent());
}

TEST(Timetable, TitledWithTodaysDateCentred) {
  const std::string out = Timetable({1997, 3, 5}, "N\r");
  EXPECT_THAT(out, HasSubstr("[ABFAHRTTABELLE] Du siehst dir den Plan an.\r\n" +
                             base::CenterText("ABFAHRTSPLAN vom 5.3.1997") + "\r\n\r\n  Abfahrtszeiten:\r\n"
                             "                | 9:00 | 10:00 | 11:00 | 12:00 | 13:00 | 14:00 | 15:00 | 20:00\r\n"
                             "  Montag     :   gestr.  gestr.  gestr.  gestr.  gestr.  gestr.  normal  gestr.\r\n"
                             "  Dienstag   :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  \r\n"));
  EXPECT_THAT(out, HasSubstr("  Sonntag    :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  \r\n" +
                             base::CenterText("Sonderzug nach ^^$^$%&^*") + "\r\n" +
                             base::CenterText("Du kannst den Namen des Ortes nicht mehr entziffern...") +
                             "\r\n\r\n"));
  // A longer date moves the centred title: 24.12.2025 has two characters more than 5.3.1997. Day
  // and month carry no leading zero.
  EXPECT_THAT(Timetable({2025, 12, 24}, "N\r"), HasSubstr(base::CenterText("ABFAHRTSPLAN vom 24.12.2025")));
}

TEST(Timetable, TheRowsAreSeventyNineWide) {
  const std::string out = Timetable({1997, 3, 5}, "N\r");
  for (const char* day : {"Montag ", "Dienstag ", "Mittwoch ", "Donnerstag ", "Freitag ", "Samstag ", "Sonntag "}) {
    // The line break and two blanks in front tie the match to the start of a row.
    const size_t at = out.find("\r\n  " + std::string(day));
    ASSERT_NE(at, std::string::npos) << day;
    // `at` points to the line break before the row, so the row itself starts at at + 2 and is
    // measured up to the next break. Trailing blanks count: the Dienstag row has 77 characters up
    // to its last ditto mark and reaches 79 with the two blanks after it.
    EXPECT_EQ(out.find("\r\n", at + 2) - (at + 2), 79u) << day;
  }
}

TEST(Timetable, TheGhostTrainAsksUntilJOrN) {
  const std::string no = Timetable({1997, 3, 5}, "xQ\rn\r");
  // The question is asked once at first and once more after each of the three wrong keys, 1 + 3 =
  // 4. The small n is then taken as a no.
  EXPECT_EQ(Count(no, "stehen. Willst du in diesen Ekthoplasmischen Zug einsteigen? (J/N)"), 4u);  // x, Q, CR ask again
  EXPECT_THAT(no, HasSubstr("Der Fahrer sieht betruebt aus, weil du nicht mitwillst. Aber er\r\nfaehrt los....."));
  EXPECT_EQ(gSession.Player.Location, "Bahnhof");

  // A small j counts as a yes, and the returns after it pass the waits of the ride. Each find
  // below starts at the previous match, so board, seat, ride and hall must come in this order.
  const std::string yes = Timetable({1997, 3, 5}, "j\r\r\r");
  const size_t board = yes.find("1879 - ZK-278 Dampflok \"ERMA\" - Zugfuehrer: Der Coole Sam");
  ASSERT_NE(board, std::string::npos);
  const size_t seat = yes.find("Du setzt dich hin, und schaust aus dem Fenster......", board);
  ASSERT_NE(seat, std::string::npos);
  const size_t ride = yes.find("[GEiSTERZUG]", seat);
  ASSERT_NE(ride, std::string::npos);
  EXPECT_NE(yes.find(kHall.FirstLine, ride), std::string::npos);  // the ride ends in the hall
  EXPECT_EQ(gSession.Player.Location, "Bahnhof");
}

TEST(AmSchalter, Lines) {
  // Here 1 is the rat and 2 the way back to the hall. The rat has a text of its own for TAKE and
  // the usual reply for TALK, while LOOK gets no answer for either object.
  CheckRoom(kCounter, {
                          {"GO BAHNHOF", Moves("Bahnhof")},
                          {"GO 2", Moves("Bahnhof")},
                          {"TALK BAHNHOF", Gives(Reply::Talk, "der Bahnhof")},
                          {"TALK 2", Gives(Reply::Talk, "der Bahnhof")},
                          {"TALK RATTE", Gives(Reply::Talk, "die Ratte")},
                          {"TALK 1", Gives(Reply::Talk, "die Ratte")},
                          {"TAKE RATTE", Shows("ruft bei dir Uebelkeit hervor... UAEERRKKS")},
                          {"TAKE 1", Shows("Schon der Gedanke, eine Ratte in deine Taschen zu stecken,")},
                          {"LOOK RATTE", Nothing()},
                          {"LOOK 2", Nothing()},
                          {"USE 1", Nothing()},
                          {"STATUS", Shows("Item 9")},
                      });
}

TEST(AmSchalter, KarteDrawsTheMapWithoutAWait) {
  Scenario s;
  // No key follows the command, unlike at the front, where a further return is typed. If the map
  // waited for one, the counter would not be drawn again and the last check would fail.
  PlayFrom(s, "Am Schalter", "KARTE\r", John("Am Schalter"), false);
  const std::string out = VisibleText(s.Sent());
  const size_t map = out.find("Sector B");
  ASSERT_NE(map, std::string::npos);
  EXPECT_NE(out.find(kCounter.FirstLine, map), std::string::npos);  // the counter again at once
}

// ---- the car park ----

TEST(Parkplatz, Lines) {
  // The flag has to be in the record handed to CheckRoom, since the four lines through the lid
  // expect the move into the canal to succeed.
  players::PlayerRecord p = John("Parkplatz");
  p.Flags[5] = 1;  // the canal lets him in
  CheckRoom(kPark,
            {
                {"GO DECKEL", Moves("Hauptkanal")},
                {"GO 1", Moves("Hauptkanal")},
                {"USE DECKEL", Moves("Hauptkanal")},
                {"USE 1", Moves("Hauptkanal")},
                {"TALK DECKEL", Gives(Reply::Talk, "der Deckel")},
                {"LOOK 1", Gives(Reply::Look, "der Deckel")},
                {"TAKE DECKEL", Gives(Reply::Take)},
                {"PUSH 1", Gives(Reply::Push)},
                {"GO AUTO", Gives(Reply::NoNeed)},
                {"GO 2", Gives(Reply::NoNeed)},
                {"TALK AUTO", Gives(Reply::Talk, "das Auto")},
                {"LOOK 2", Gives(Reply::Look, "das Auto")},
                {"PUSH AUTO", Gives(Reply::Push)},
                {"GO 3", Nothing()},
                {"GO PARKSTRASSE", Nothing()},
                {"TAKE AUTO", Nothing()},
            },
            p);
}

TEST(Parkplatz, TheCarBreakInChasesThePlayerIntoTheParkstrasse) {
  // BREAK ON must do the same as USE, by name and by number.
  for (const char* line : {"USE AUTO", "USE 2", "BREAK ON AUTO", "BREAK ON 2"}) {
    Scenario s;
    PlayFrom(s, "Parkplatz", std::string(line) + "\r\r", John("Parkplatz"));
    const std::string out = VisibleText(s.Sent());
    const size_t chased = out.find("Aufeinmal stehen jede Menge Leute um dich herum\r\nDu kannst gerade noch so entkommen.");
    ASSERT_NE(chased, std::string::npos) << line;
    EXPECT_NE(out.find("[PARKSTRASSE]", chased), std::string::npos) << line;
    EXPECT_EQ(gSession.Player.Location, "Parkstrasse") << line;
  }
}

// The canal as far as these tests need it: a room that leads to the car
// park and goes on after its one command.
constexpr engine::Room kCanal{.Location = "Im Kanal (Test)",
                          .Description = {"[TESTKANAL]"},
                          .Commands = {{.Lines = {{{"GO DECKEL"}, world::To("Parkplatz")}}}}};

TEST(Parkplatz, EnteredFromTheCanalOneCommandThenBackInTheCanal) {
  // One line without a reply, one with a stock reply, the map, and one more reply: whatever the
  // command does, even nothing, it uses up the single turn.
  for (const char* line : {"GO 3", "LOOK 2", "KARTE", "TALK 1"}) {
    Scenario s;
    players::PlayerRecord p = John("Im Kanal (Test)");
    WriteUsers(s, {p});
    s.Keys("GO DECKEL\r" + std::string(line) + "\r\r");
    // The order matters: the player file is written before and opened here, then the session gets
    // its player, and only then does play begin. The test room is handed to Play directly, and the
    // player's location carries the same name.
    s.Call([&] {
      players::OpenPlayerFile();
      gSession.Player = p;
      engine::Play(engine::MoveTo(kCanal));
    });
    const std::string out = VisibleText(s.Sent());
    const size_t park = out.find(kPark.FirstLine);
    ASSERT_NE(park, std::string::npos) << line;
    // The canal was also drawn on entry, so the search starts at the car park to find the second
    // time.
    EXPECT_NE(out.find("[TESTKANAL]", park), std::string::npos) << line;
    // Exactly one description means that the car park did not come up again for another command.
    EXPECT_EQ(Count(out, kPark.FirstLine), 1u) << line;
    EXPECT_EQ(gSession.Player.Location, "Im Kanal (Test)") << line;
  }
}

// A one-command room entered from the dispatcher whose move is refused is
// entered anew (not the town gate).
constexpr engine::Room kShut{.Location = "Zu (Test)", .OnEntry = [](engine::Visit&) {
  // This entry routine does all the room's work itself: it shows a text, waits for a return and
  // gives back instead of letting the player stay. That makes the move into it a refused one.
  screen::ShowHeader();
  door::DoorWriteLn("[ZU]");
  screen::PressEnter();
  return engine::GiveBack();
}};
// OneCommand is what is tested here: after its single line the room would normally hand back, but
// it was entered by Play itself and has no room before it.
constexpr engine::Room kOneLine{.Location = "Einmal (Test)",
                            .Description = {"[EINMAL]"},
                            .Commands = {{.Lines = {{{"GO ZU"}, engine::To(kShut)}}}},
                            .OneCommand = true};

TEST(OneCommandRoom, ARefusedMoveFromTheDispatcherComesBackToIt) {
  Scenario s;
  WriteUsers(s, {John("Einmal (Test)")});
  // The first return sends GO ZU, the second answers PressEnter in the shut room.
  s.Keys("GO ZU\r\r");
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.Player = John("Einmal (Test)");
    engine::Play(engine::MoveTo(kOneLine));
  });
  const std::string out = VisibleText(s.Sent());
  const size_t shut = out.find("[ZU]");
  ASSERT_NE(shut, std::string::npos);
  EXPECT_NE(out.find("[EINMAL]", shut), std::string::npos);
  EXPECT_THAT(out, Not(HasSubstr("Welcome on ZOX Land")));
  // The refused move must not leave the shut room's name behind as the player's location.
  EXPECT_EQ(gSession.Player.Location, "Einmal (Test)");
}

// The car park takes one command and hands back to the street that led
// there.
TEST(Seestrasse, TheCarParkGivesBackAfterOneCommand) {
  Scenario s;
  // GO 3 leads from the street into the car park, LOOK 1 is the one command it takes there. The
  // street's text must then follow the car park's, although no command to go back was typed.
  PlayFrom(s, "Seestrasse", "GO 3\rLOOK 1\r\r", John("Seestrasse"));
  const std::string out = VisibleText(s.Sent());
  const size_t park = out.find("[GROSSER PARKPLATZ]");
  ASSERT_NE(park, std::string::npos);
  EXPECT_NE(out.find("[SEESTRASSE] Die Seestrasse fuehrt am Wasser entlang", park), std::string::npos);
  EXPECT_EQ(gSession.Player.Location, "Seestrasse");
}

}  // namespace

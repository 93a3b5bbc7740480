// The pharmaceutical laboratory (routine 61): entered through the
// pharmacy's passage or the headquarters' steel door, it returns to the
// room that entered it when the player leaves the way he came.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "screen/screen.h"
#include "session/state.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;
using engine::MoveTo;
using engine::Next;
using engine::Room;
using engine::Visit;

namespace {

// Start of the laboratory's description. The tests count it, or search from its last position, to
// tell what was printed before, during and after a visit.
const std::string kLab = "[PHARMALABOR] Du stehst im Pharmalabor der ZuNDa KLaX Zentrale. Auf langen";
const std::string kTempel = "Die Apotheke ist ein kleiner und dunkler Raum.";

// A stand-in for the hall: the steel door as its cell, a line after it
// that the returning laboratory must not trigger, and an entry action.
int gHallEntries = 0;
// Counts real entries. A return from the laboratory prints the hall again but must not run this
// action, which is how the tests tell the two apart.
Next EnterHall(Visit&) {
  ++gHallEntries;
  return engine::Stay();
}
// The first line runs the laboratory as if entered from the hall. The second repeats "GO
// STAHLTUER" and adds the commands that leave the laboratory. If the hall went on testing its
// lines with the command that ended the visit, "GO 5" would match there and print "falsche Zeile".
constexpr Room kHall{
    .Location = "T Halle",
    .OnEntry = EnterHall,
    .Description = {"[T HALLE]"},
    .Commands =
        {
            {.Lines = {
                {{"GO STAHLTUER", "GO 6"}, world::Run(world::Routine::Pharmalabor, world::LabDoor::FromHall)},
                {{"GO STAHLTUER", "GO 5", "GO 4", "GO 2", "GO TUER"}, {engine::Text, {"falsche Zeile"}}},
            }},
        },
};

class Pharmalabor : public testing::Test {
 protected:
  void SetUp() override {
    // The counter is a global and would otherwise carry its value from one test into the next.
    gHallEntries = 0;
  }
};

// Plays from the laboratory entered with `arg`, with nobody behind it.
void PlayLab(Scenario& s, int arg, const std::string& keys, players::PlayerRecord p = John()) {
  // The player is written to the user file before the call opens it, and the same record becomes
  // the session's player before play starts. The argument passed on to MoveTo tells the laboratory
  // which door was used: 1 for the passage, 2 for the steel door.
  WriteUsers(s, {p});
  s.Keys(keys);
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.Player = p;
    engine::Play(MoveTo(world::RoutineRoom(61), arg));
  });
}

// Flag 7 gets the player past the pharmacy's small door; the last test sends the same "GO TUER"
// without it and is turned away. Both the word and the number 4 must lead back.
TEST_F(Pharmalabor, ThroughThePharmacysPassageAndBack) {
  for (const char* back : {"GO GANG", "GO 4"}) {
    players::PlayerRecord p = John("Tempel");
    p.Flags[7] = 1;
    Scenario s;
    PlayFrom(s, "Tempel", "GO TUER\r\rLOOK 1\r\r" + std::string(back) + "\r", p);
    const std::string out = VisibleText(s.Sent());
    const size_t passage = out.find("Du gehst durch einen dunkelen Gang und bist wieder in dem Zunda Klax Pharma\r\n"
                                    "labor.\r\n\r\n");
    ASSERT_NE(passage, std::string::npos) << back;
    // The search starts at the passage text, so the laboratory has to appear after it and not
    // merely somewhere in the output.
    const size_t lab = out.find(kLab, passage);
    ASSERT_NE(lab, std::string::npos) << back;
    EXPECT_THAT(out, HasSubstr("der dunkle Gang (4) zu Qoz`s Apotheke, am anderen Ende des Labors siehst du"));
    EXPECT_EQ(Count(out, kLab), 2u) << back;  // entered, and again after the look
    // Searching from the last laboratory text proves that the pharmacy was printed again on
    // return; its first printing, before the passage, does not count.
    EXPECT_NE(out.find(kTempel, out.rfind(kLab)), std::string::npos) << back;
    EXPECT_EQ(AnyReply(out.substr(out.rfind(kLab))), 0u) << back;  // the pharmacy's tests match nothing more
    EXPECT_EQ(gSession.Player.Location, "Tempel") << back;
  }
}

// "GO 6" takes the hall's first line into the laboratory, and each of the three commands must then
// lead back out through the steel door.
TEST_F(Pharmalabor, ThroughTheSteelDoorAndBackIntoTheSameVisitOfTheHall) {
  for (const char* back : {"GO STAHLTUER", "GO 5", "GO TUER"}) {
    // SetUp runs once per test, not once per pass of this loop, so the count is cleared here to
    // keep the expected value at 1.
    gHallEntries = 0;
    Scenario s;
    WriteUsers(s, {John()});
    s.Keys("GO 6\r" + std::string(back) + "\r");
    s.Call([] {
      players::OpenPlayerFile();
      gSession.Player = John("T Halle");
      // kHall exists only in this file, so it is handed to Play directly instead of being started
      // by its location name.
      engine::Play(MoveTo(kHall));
    });
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("die gepanzerte Stahltuer (5) zur Eingangshalle, in der linken Wand fuehrt ein"));
    // Once on entry and once after the return; the next check makes sure that a printing follows
    // the laboratory.
    EXPECT_EQ(Count(out, "[T HALLE]"), 2u) << back;
    EXPECT_NE(out.find("[T HALLE]", out.find(kLab)), std::string::npos) << back;
    EXPECT_THAT(out, Not(HasSubstr("falsche Zeile"))) << back;
    EXPECT_EQ(gHallEntries, 1) << back;  // returned to, not entered again
    EXPECT_EQ(gSession.Player.Location, "T Halle") << back;
  }
}

TEST_F(Pharmalabor, TheOtherWayOutLeadsToTheOtherRoom) {
  {  // in from the pharmacy, out through the steel door, which opens from inside
    Scenario s;
    // Having come by the passage, the player is not going back the way he came, so the steel door
    // must move him on to the headquarters.
    PlayLab(s, 1, "GO STAHLTUER\r\r");
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Von innen hat die Stahltuer nur einen dicken Riegel."));
    EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
  }
  {  // in through the steel door, out into the pharmacy
    Scenario s;
    // The mirror case: entered by the steel door, the passage leads on to the pharmacy, whose
    // description must follow the passage text.
    PlayLab(s, 2, "GO GANG\r\r");
    const std::string out = VisibleText(s.Sent());
    const size_t text = out.find("Du tastest dich durch den dunklen Gang");
    ASSERT_NE(text, std::string::npos);
    EXPECT_NE(out.find(kTempel, text), std::string::npos);
    EXPECT_EQ(gSession.Player.Location, "Tempel");
  }
}

// Numbers 1 to 5 are the flasks, shelf, centrifuge, passage and steel door; 6 is past the end. The
// rows for the two exits check a text and the room reached. "LOOK SKIZZEN" must find no object.
TEST_F(Pharmalabor, ObjectTable) {
  CheckRoom(RoomUnderTest{"Pharmalabor", kLab},
            {
                {"GO 1", Gives(Reply::NoNeed)},
                {"USE KOLBEN", Shows("PFIIIIIIIEEEEP")},
                {"TALK GLASKOLBEN", Gives(Reply::Talk, "die Glaskolben")},
                {"LOOK 1", Shows("In den Kolben blubbert und zischt es in allen Farben.")},
                {"TAKE 1", Shows("Die Kolben sind heiss")},
                {"PUSH 1", Gives(Reply::Push)},
                {"LOOK REGAL", Shows("\"Vozo-Entferner\"")},
                {"TAKE FLASCHEN", Shows("Qoz hat wohl alles am Regal festgeklebt.")},
                {"USE 2", Gives(Reply::Use)},
                {"USE ZENTRIFUGE", Shows("siehst alles doppelt")},
                {"LOOK 3", Shows("Garantie abgelaufen")},
                {"TAKE 3", Gives(Reply::Take)},
                {"TALK 4", Gives(Reply::Talk, "der Gang")},
                {"LOOK GANG", Shows("Ein enger, dunkler Gang.")},
                {"GO GANG", Shows("Du tastest dich durch den dunklen Gang", "Tempel")},
                {"LOOK 5", Shows("einen dicken Riegel und kein Schloss.")},
                {"TALK STAHLTUER", Gives(Reply::Talk, "die Stahltuer")},
                {"GO 5", Shows("Von innen hat die Stahltuer", "ZK Zentrale")},
                {"LOOK AROUND", Shows("Wer hier was anfasst, wird selber Versuchskaninchen!")},
                {"GO 6", Nothing()},
                {"LOOK SKIZZEN", Nothing()},
            });
}

// The record differs from the one in the passage test only in flag 7, which is not set here, so
// the refusal can be put down to that flag.
TEST_F(Pharmalabor, TheSmallDoorStaysShutWithoutTheFlag) {
  Scenario s;
  PlayFrom(s, "Tempel", "GO TUER\r\r", John("Tempel"));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr("Qoz schreit dich an"));
  EXPECT_THAT(out, Not(HasSubstr(kLab)));
  EXPECT_EQ(gSession.Player.Location, "Tempel");
}

}  // namespace

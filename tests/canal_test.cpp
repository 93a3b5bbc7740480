// The canal: who may go down, the key found after the first line, the
// dusty sign, the portal that answers J but not JA, and the fountain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "session/state.h"
#include "world/places.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

const RoomUnderTest kKanal{"Hauptkanal", "[KANALiSATiON] Du bist relativ alleine in der Kanalisation, abgesehn"};
const RoomUnderTest kPortal{"Portal of E.", "[PORTAL] Du siehst ein flimmerndes Portal (1), das sich beim naeheren Hin-"};
const RoomUnderTest kNische{"Nische", "[DER BRUNNEN VON ANTiRECOVERY] Du kommst zu einem Brunnen der"};

// The refusal opens with the same bracketed heading as the canal's description, so the whole
// sentence is needed to tell the two apart.
const std::string kRefusal = "[KANALiSATiON] Was willst du in der Kanalisation ??? Vergiss es.";
const std::string kKeyFound = "Hej .. du siehst was glitzerndes... es ist der Schluessel zu den ZK Forschungs";

// A player the canal lets in, who has found the key already.
players::PlayerRecord Down(const std::string& location = "Hauptkanal") {
  // Flag 5 at 1 opens the canal and flag 6 says that the key is found. Without the second, the
  // find would cut in after the first line and upset the key strings of the tests that use this
  // player.
  players::PlayerRecord p = John(location);
  p.Flags[5] = p.Flags[6] = 1;
  return p;
}

// The canal opens when flag 5 is exactly 1 or the mission is at least 5. The row 2/4 shows that
// another value of the flag is not enough, and 4 against 5 marks the border of the mission. Flag 6
// is set so that the find of the key stays out of the picture.
TEST(Hauptkanal, TheEntryTest) {
  struct Case {
    uint8_t Flag5, Mission;
    bool Enters;
  } cases[] = {{0, 0, false}, {0, 4, false}, {2, 4, false}, {1, 0, true}, {0, 5, true}, {0, 12, true}};
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Lowmemsquare");
    p.Flags[5] = c.Flag5;
    p.Mission = c.Mission;
    p.Flags[6] = 1;
    Scenario s;
    PlayFrom(s, "Lowmemsquare", "GO DECKEL\r\r", p);
    const std::string out = VisibleText(s.Sent());
    const std::string what = std::to_string(c.Flag5) + "/" + std::to_string(c.Mission);
    if (c.Enters) {
      EXPECT_THAT(out, HasSubstr(kKanal.FirstLine)) << what;
      EXPECT_THAT(out, Not(HasSubstr(kRefusal))) << what;
      EXPECT_EQ(gSession.Player.Location, "Hauptkanal") << what;
    } else {  // back on the square, which shows itself again
      // The square has already shown itself before the command, so its heading is searched for
      // from the refusal on; otherwise the first showing would satisfy the check.
      const size_t refused = out.find(kRefusal);
      ASSERT_NE(refused, std::string::npos) << what;
      EXPECT_NE(out.find("[LOWMEMSQUARE]", refused), std::string::npos) << what;
      EXPECT_THAT(out, Not(HasSubstr(kKanal.FirstLine))) << what;
      EXPECT_EQ(gSession.Player.Location, "Lowmemsquare") << what;
    }
  }
}

// Here the record itself says Hauptkanal, but its flags do not open it. The player arrives by
// login, not from the square, so the refusal leads to the gate instead of back to a previous room.
// LogIn and Run take the way through the start-up for this, unlike PlayFrom.
TEST(Hauptkanal, AStoredCanalThatRefusesNowSendsThePlayerToTheGate) {
  Scenario s;
  LogIn(s, {John("Hauptkanal")}, "\r");
  s.Run();
  const std::string out = VisibleText(s.Sent());
  const size_t refused = out.find(kRefusal);
  ASSERT_NE(refused, std::string::npos);
  EXPECT_NE(out.find("Welcome on ZOX Land", refused), std::string::npos);
}

// The cover and the square are separate exits here: DECKEL and 6 lead to the Parkplatz, 5 to the
// Lowmemsquare, although GO DECKEL on the square leads down into this room. KANALDECKEL does
// nothing, as the name has to match from its beginning. Down() keeps the refusal and the key out
// of the rows.
TEST(Hauptkanal, ObjectTable) {
  CheckRoom(kKanal,
            {
                {"GO NISCHE", Moves("Nische")},
                {"GO 1", Moves("Nische")},
                {"LOOK 1", Gives(Reply::Look, "die Nische")},
                {"TALK NISCHE", Gives(Reply::Talk, "die Nische")},
                {"GO PORTAL", Moves("Portal of E.")},
                {"GO 2", Moves("Portal of E.")},
                {"LOOK PORTAL", Gives(Reply::Look, "das Portal")},
                {"USE 2", Gives(Reply::Use)},
                {"LOOK 3", Gives(Reply::Look, "das Schild")},
                {"TALK SCHILD", Gives(Reply::Talk, "das Schild")},
                {"TAKE 3", Gives(Reply::Take)},
                {"GO LABOR", Moves("Labor")},
                {"GO 4", Moves("Labor")},
                {"TALK 4", Gives(Reply::Talk, "das Labor")},
                {"GO LOWMEMSQUARE", Moves("Lowmemsquare")},
                {"GO 5", Moves("Lowmemsquare")},
                {"USE 5", Gives(Reply::Use)},
                {"LOOK LOWMEMSQUARE", Gives(Reply::Look, "der Lowmemsquare")},
                {"GO DECKEL", Moves("Parkplatz")},
                {"GO 6", Moves("Parkplatz")},
                {"PUSH 6", Gives(Reply::Push)},
                {"TALK DECKEL", Gives(Reply::Talk, "der Deckel")},
                {"LOOK AROUND", Shows("sein, dass es genau das ist was einige Leute wollen, dass du nicht herunter")},
                {"GO 7", Nothing()},
                {"GO KANALDECKEL", Nothing()},
            },
            Down());
}

// The key turns up when flag 5 is 1 and flag 6 is still 0, once a line has been read and before it
// is carried out. Nonsense or an empty line will do, and a GO still moves the player afterwards.
// Entry by mission 5 alone does not bring the key.
TEST(Hauptkanal, TheKeyIsFoundAfterTheFirstLineWhateverItIs) {
  struct Case {
    uint8_t Flag5, Mission, Flag6;
    std::string Keys;
    bool Found;
    std::string Location;
  } cases[] = {
      {1, 0, 0, "GO 1\r\r", true, "Nische"},              // the find, then the line is carried out
      {1, 0, 0, "QUATSCH\r\r", true, "Hauptkanal"},
      {1, 0, 0, "\r\rLOOK 1\r\r", true, "Hauptkanal"},    // even an empty line
      {0, 5, 0, "GO 1\r", false, "Nische"},               // stage 5 opens the canal but finds no key
      {1, 0, 1, "GO 1\r", false, "Nische"},               // found already
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Hauptkanal");
    p.Flags[5] = c.Flag5;
    p.Mission = c.Mission;
    p.Flags[6] = c.Flag6;
    Scenario s;
    PlayFrom(s, "Hauptkanal", c.Keys, p);
    const std::string out = VisibleText(s.Sent());
    // The count must be exactly one even where several lines follow, as in the third row: flag 6
    // is set by the find and prevents a second one.
    EXPECT_EQ(Count(out, kKeyFound), c.Found ? 1u : 0u) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, c.Location) << c.Keys;
    // The stored record is read as well as the one in memory, because the find must not wait for a
    // later save.
    const auto saved = ReadUsers(s)[0];
    if (c.Found) {
      EXPECT_EQ(gSession.Player.Flags[6], 1) << c.Keys;
      // Flag 7 is not the key's own: a paid order at the book terminal sets it too. Flag 6 is the
      // one that tells whether the key was found.
      EXPECT_EQ(gSession.Player.Flags[7], 1) << c.Keys;
      EXPECT_EQ(saved.Flags[6], 1) << c.Keys;  // saved at once
      EXPECT_EQ(saved.Flags[7], 1) << c.Keys;
      EXPECT_EQ(gSession.Player.Items, p.Items) << c.Keys;  // no item
      // the find comes between the line and what the line does
      EXPECT_LT(out.find(kKeyFound), out.rfind(c.Location == "Nische" ? kNische.FirstLine : kKanal.FirstLine));
    } else {
      EXPECT_EQ(gSession.Player.Flags[7], 0) << c.Keys;
      EXPECT_EQ(saved.Flags[7], 0) << c.Keys;
    }
  }
}

// While the sign is dusty, going to it asks first. J wipes it and, after an Enter, leads on to the
// Abstellkammer; N stays in the canal with the sign still dusty; any other key, Enter included,
// repeats the question. In the fourth row the Enter causes the second question and the small j is
// accepted.
TEST(Hauptkanal, TheDustySign) {
  const std::string question = "[SCHiLD] Du siehst ein verstaubtes Schild... willst du das Schild\r\nabstauben? (J/N)";
  const std::string dusted = "darauf \"ZuNDa KLaX Abstellkammer - Achtung - Vozo ist hier nicht\"";
  struct Case {
    bool Dusty;
    std::string Keys;  // after GO SCHILD or GO 3
    size_t Questions;
    bool Dusted;
    std::string Location;
  } cases[] = {
      {true, "N", 1, false, "Hauptkanal"},
      {true, "xn", 2, false, "Hauptkanal"},  // other keys ask again; upper-cased
      {true, "J\r", 1, true, "ZK Abstellkammer"},
      {true, "\rj\r", 2, true, "ZK Abstellkammer"},
      {false, "", 0, false, "ZK Abstellkammer"},  // dusted before: straight on
  };
  for (const char* line : {"GO SCHILD", "GO 3"}) {
    for (const Case& c : cases) {
      Scenario s;
      WriteUsers(s, {Down()});
      s.Keys(std::string(line) + "\r" + c.Keys);
      // PlayFrom does not fit here: SignDusty belongs to the run and not to the player record, so
      // it cannot come in through the file. It is set inside the call, just before the play
      // begins.
      s.Call([&] {
        players::OpenPlayerFile();
        gSession.Player = Down();
        gSession.Run.SignDusty = c.Dusty;
        engine::Play(world::MoveTo("Hauptkanal"));
      });
      const std::string out = VisibleText(s.Sent());
      EXPECT_EQ(Count(out, question), c.Questions) << line << " " << c.Keys;
      EXPECT_EQ(Count(out, dusted), c.Dusted ? 1u : 0u) << line << " " << c.Keys;
      EXPECT_EQ(gSession.Player.Location, c.Location) << line << " " << c.Keys;
      // The sign stays dusty only if it was so before and was not wiped; going through a clean
      // sign does not make it dusty again.
      EXPECT_EQ(gSession.Run.SignDusty, c.Dusty && !c.Dusted) << line << " " << c.Keys;
    }
  }
}

// J and N act as whole command lines and match GO 1 and GO 2, so JA and NEIN do nothing. LOOK
// finds nothing at the portal, though TALK does. The two Enters in the first rows carry the run
// through the scene behind the portal.
TEST(PortalOfE, Lines) {
  CheckRoom(kPortal,
            {
                {"J", Shows("[iM PORTAL] Neben dir stehen leicht bis garnicht bekleidete Maedchen."), "\r\r"},
                {"j", Shows("Not Available this Time"), "\r\r"},
                {"GO 1", Shows("siehst du nur noch eine feuchte, kalte Hoehle, die vor dir erscheint...."), "\r\r"},
                {"GO PORTAL", Shows("[iM PORTAL]"), "\r\r"},
                {"N", Moves("Hauptkanal")},
                {"GO 2", Moves("Hauptkanal")},
                {"ABHAUEN", Moves("Hauptkanal")},
                {"TALK PORTAL", Gives(Reply::Talk, "das Portal")},
                {"TALK 1", Gives(Reply::Talk, "das Portal")},
                {"JA", Nothing()},
                {"NEIN", Nothing()},
                {"LOOK 1", Nothing()},
                {"TALK 2", Nothing()},
            },
            Down("Portal of E."));
}

TEST(PortalOfE, TheScreenEndsInTheQuestionWithoutAPrompt) {
  Scenario s;
  PlayFrom(s, "Portal of E.", "", Down("Portal of E."));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr("shen als ein Spiegel entpuppt. Es ist das Portal of Enlightenment! Du\r\n"
                             "hast es gefunden... willst du hindurchgehen oder abhauen (2) ? (J/N)\r\n"));
  // The last nine characters are the question mark, a blank, the five of (J/N) and CR LF.
  // Comparing the very end shows that nothing follows the question.
  EXPECT_EQ(out.substr(out.size() - 9), "? (J/N)\r\n");
  // This is the tail of the usual room prompt, which this room must leave out.
  EXPECT_THAT(out, Not(HasSubstr("nu? ")));
}

// Going through is a scene and not a move: the texts come in the order scene, notice, portal, and
// the location does not change. The portal's own text is searched for after the notice because it
// was also shown on arrival.
TEST(PortalOfE, TheSceneStaysAtThePortal) {
  Scenario s;
  PlayFrom(s, "Portal of E.", "J\r\r\r", Down("Portal of E."));
  const std::string out = VisibleText(s.Sent());
  const size_t notice = out.find("Not Available this Time");
  ASSERT_NE(notice, std::string::npos);
  EXPECT_LT(out.find("[iM PORTAL]"), notice);
  EXPECT_NE(out.find(kPortal.FirstLine, notice), std::string::npos);
  EXPECT_EQ(gSession.Player.Location, "Portal of E.");
}

// The fountain goes by the word ERFRISCH, alone or after GO, and by 1 after GO; BRUNNEN is not
// known although the answers use it. ERFRISCHEN fails because the word must be whole.
TEST(Nische, Lines) {
  CheckRoom(kNische,
            {
                {"GO GANG", Moves("Hauptkanal")},
                {"GO 2", Moves("Hauptkanal")},
                {"TALK GANG", Gives(Reply::Talk, "der Gang")},
                {"TALK ERFRISCH", Gives(Reply::Talk, "der Brunnen")},
                {"ERFRISCH", Shows("[ERFRiSCHUNG AM BRUNNEN] Du steckst deinen Kopf in den Brunnen.")},
                {"GO ERFRISCH", Shows("Ratte (mit Gruenen Augen & blauen Krallen) vorbei.")},
                {"GO 1", Shows("Als du im Wasser die Augen aufmachst schwimmt eine Mutierte Riesen-")},
                {"TALK 1", Nothing()},
                {"LOOK 1", Nothing()},
                {"GO BRUNNEN", Nothing()},
                {"ERFRISCHEN", Nothing()},
            },
            Down("Nische"));
}

// One draw in 21 refreshes: ten hit points more, never above 100 (and
// never fewer), shown old and new, and back to the sewer. The others
// change nothing.
TEST(Nische, TheRefreshment) {
  // The signed byte is tested at its edges. 95 + 10 is cut to 100, -3 becomes 7, and 127 stays: it
  // is already above 100, so it is neither lowered to the limit nor raised past what the type can
  // hold.
  struct Hp {
    int8_t Before, After;
  } hps[] = {{50, 60}, {1, 11}, {90, 100}, {95, 100}, {100, 100}, {-3, 7}, {127, 127}};
  for (const Hp& hp : hps) {
    // the draws that do not refresh until one does
    size_t dry = 0;
    bool refreshed = false;
    // Seeds are tried in turn until one refreshes. At one draw in 21, 300 misses in a row are very
    // unlikely, and the fixed seeds make the result the same on each run.
    for (uint32_t seed = 1; seed <= 300 && !refreshed; ++seed) {
      players::PlayerRecord p = Down("Nische");
      p.HitPoints = hp.Before;
      Scenario s(seed);
      PlayFrom(s, "Nische", "ERFRISCH\r\r\r", p);
      const std::string out = VisibleText(s.Sent());
      const std::string what = std::to_string(hp.Before) + " seed " + std::to_string(seed);
      // The line with the old hit points appears only after a lucky draw, so it decides which set
      // of checks applies.
      refreshed = out.find("Deine alten HP`s: ") != std::string::npos;
      if (refreshed) {
        EXPECT_THAT(out, HasSubstr("Deine alten HP`s: " + std::to_string(hp.Before) + "\r\nDeine neuen HP`s: " +
                                   std::to_string(hp.After) + "\r\n"))
            << what;
        EXPECT_EQ(gSession.Player.HitPoints, hp.After) << what;
        EXPECT_EQ(gSession.Player.Location, "Hauptkanal") << what;
      } else {
        ++dry;
        EXPECT_EQ(gSession.Player.HitPoints, hp.Before) << what;
        EXPECT_EQ(gSession.Player.Location, "Nische") << what;
        // back at the fountain without a word more (and again after the spare Enter)
        EXPECT_EQ(Count(out, kNische.FirstLine), 3u) << what;
        EXPECT_THAT(out, Not(HasSubstr("HP`s"))) << what;
      }
      EXPECT_EQ(ReadUsers(s)[0].HitPoints, hp.Before) << what;  // kept in memory until the next save
    }
    EXPECT_TRUE(refreshed) << int(hp.Before);
    // This holds only if seed 1 is a miss, since the loop stops at the first hit. A change in how
    // many random numbers are drawn before the fountain can upset it without the fountain being
    // wrong.
    EXPECT_GT(dry, 0u) << int(hp.Before);
  }
}

}  // namespace

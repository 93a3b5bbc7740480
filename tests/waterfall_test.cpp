// The waterfall, the park, the storeroom and the island, table by table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "walk_support.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// Plays typed commands in five rooms of the game and compares what the caller is shown with what
// is expected. Tables hand CheckRoom a room and rows of one typed line with its expected result,
// while single tests start in a room with PlayFrom and search the sent text. The two walks at the
// end log in a new player, run his keys to the end, check the order of the screens with
// ExpectRoute and read the saved users. Those users then go into a second Scenario, which shows
// that the saved location is where the game resumes.
const RoomUnderTest kWasserfall{"\xdb\xdb ZENSiERT \xdb\xdb", "[WASSERFALL] Du stehst vor dem Unterirdischem"};
// The second value is text of the room's entry screen. Tests below search for it to find where
// that screen starts, or count it to learn how often the room was entered, so it must match the
// sent text exactly, including the mixed capitals.
const RoomUnderTest kPark{"Park", "[STADTPARK] Du stehst im Park und siehst dich um."};
const RoomUnderTest kKammer{"ZK Abstellkammer", "[ZuNDa KLaX ABSTELLKAMMER] Du betritts die total"};
const RoomUnderTest kInselhafen{"Inselhafen", "[HAFEN] Du stehst im Hafen. Du siehst das Boot (1)"};
const RoomUnderTest kInselstrasse{"Inselmainstreet", "[INSEL MAiNSTREET] Du siehst eine menge Laeden"};

// The grass answers to GRASS and 1, the path to WEG and 2, and the rows try both forms. Only GO
// and USE on the path leave the room. SIT is taken for the grass but not for the path, so the two
// objects cannot share one list of verbs.
TEST(Waterfall, Table) {
  CheckRoom(kWasserfall, {
                             {"SHOT VOEGEL", Shows("Du knallts mal wieder Voegel ab...:)")},
                             {"GO WEG", Moves("Mainstreet")},
                             {"GO 2", Moves("Mainstreet")},
                             {"USE WEG", Moves("Mainstreet")},
                             {"USE 2", Moves("Mainstreet")},
                             {"TALK WEG", Gives(Reply::Talk, "der Weg")},
                             {"PUSH 2", Gives(Reply::Push)},
                             {"TAKE WEG", Gives(Reply::Take)},
                             {"TALK 1", Gives(Reply::Talk, "das Grass")},
                             {"PUSH GRASS", Gives(Reply::Push)},
                             {"SIT GRASS", Gives(Reply::Sit)},
                             {"SIT 1", Gives(Reply::Sit)},
                             {"GO GRASS", Gives(Reply::NoNeed)},
                             {"USE 1", Gives(Reply::Use)},
                             {"TAKE GRASS", Gives(Reply::Take)},
                             {"SIT WEG", Nothing()},
                             {"KARTE", Shows("Sector B")},
                             {"HILFE", Shows("Soo... nu die Kommandos:")},
                             {"LIST", Shows("Zwerg")},
                         });
}

// LOOK gets no answer here whether the object is given by word or by number, although the same
// grass and path do answer other verbs in the table above. MENU is unknown here too, while the
// park answers it.
TEST(Waterfall, NoLookIsAnsweredAndNeitherMenuNorStatus) {
  CheckRoom(kWasserfall, {
                             {"LOOK GRASS", Nothing()},
                             {"LOOK 1", Nothing()},
                             {"LOOK WEG", Nothing()},
                             {"LOOK 2", Nothing()},
                             {"LOOK AROUND", Nothing()},
                             {"LOOK VOEGEL", Nothing()},
                             {"MENU", Nothing()},
                             {"STATUS", Nothing()},
                         });
}

// Objects have the numbers 1 pond, 2 statues, 3 trees, 4 boy, 5 bench, 6 couple, 7 sunset and 8
// exit, so GO 9 is the first number past the end and gets nothing. GO 8 leaves for Mainstreet
// Sued, but USE 8 gives only the plain USE reply. The MENU row carries the extra keys 13 and
// return, the number the menu itself shows for EXiT.
TEST(Park, Table) {
  CheckRoom(kPark, {
                       {"GO BAUM", Gives(Reply::NoNeed)},
                       {"GO BAEUME", Gives(Reply::NoNeed)},
                       {"TAKE 3", Gives(Reply::Take)},
                       {"TALK BAEUME", Gives(Reply::Talk, "den Baeumen")},
                       {"LOOK BAUM", Gives(Reply::Look, "der Baum")},
                       {"PUSH BAUM", Nothing()},
                       {"GO SONNENUNTERGANG", Shows("Die Sonne ist vielzuweit weg, um hinzugehn....")},
                       {"GO 7", Shows("Die Sonne ist vielzuweit weg, um hinzugehn....")},
                       {"TALK 7", Gives(Reply::Talk, "der Sonnenuntergang")},
                       {"LOOK SONNENUNTERGANG", Gives(Reply::Look, "der Sonnenuntergang")},
                       {"TAKE 7", Nothing()},
                       {"GO TEICH", Gives(Reply::NoNeed)},
                       {"USE 1", Gives(Reply::Use)},
                       {"TALK TEICH", Gives(Reply::Talk, "dem Teich")},
                       {"LOOK 1", Gives(Reply::Look, "der Teich")},
                       {"TAKE TEICH", Nothing()},
                       {"PUSH TEICH", Nothing()},
                       {"TALK 2", Gives(Reply::Talk, "den Statuen")},
                       {"LOOK STATUEN", Gives(Reply::Look, "die Statuen")},
                       {"PUSH STATUEN", Gives(Reply::Push)},
                       {"TAKE STATUEN", Nothing()},
                       {"SIT BANK", Gives(Reply::Sit)},
                       {"SIT 5", Gives(Reply::Sit)},
                       {"TALK 5", Gives(Reply::Talk, "den Baenken")},
                       {"LOOK BANK", Gives(Reply::Look, "die Bank")},
                       {"PUSH BANK", Nothing()},
                       {"SIT TEICH", Nothing()},
                       {"TALK PAAR", Gives(Reply::Talk, "das Paerchen")},
                       {"LOOK PAERCHEN", Gives(Reply::Look, "das Paerchen")},
                       {"PUSH 6", Gives(Reply::Push)},
                       {"GO 6", Gives(Reply::NoNeed)},
                       {"TAKE JUNGE", Gives(Reply::Take)},
                       {"TALK 4", Gives(Reply::Talk, "der Junge")},
                       {"PUSH JUNGE", Gives(Reply::Push)},
                       {"GO AUSGANG", Moves("Mainstreet Sued")},
                       {"GO 8", Moves("Mainstreet Sued")},
                       {"USE 8", Gives(Reply::Use)},
                       {"LOOK AUSGANG", Gives(Reply::Look, "der Ausgang")},
                       {"GO 9", Nothing()},
                       {"KARTE", Shows("Sector B")},
                       {"MENU", Shows("13. EXiT"), "13\r"},
                   });
}

// Each verb has its own accepted words. USE takes the spelling BAUEME and refuses BAEUME, while GO
// does the reverse, as GO BAEUME in the table above shows. Giving both verbs one common word list
// would break these rows.
TEST(Park, UseKnowsTheTreesAsBaumAndBauemeButNotAsBaeume) {
  CheckRoom(kPark, {
                       {"USE BAUM", Gives(Reply::Use)},
                       {"USE BAUEME", Gives(Reply::Use)},
                       {"USE 3", Gives(Reply::Use)},
                       {"USE BAEUME", Nothing()},
                       {"GO BAUEME", Nothing()},
                       {"USE SONNENUNTERGANG", Nothing()},
                       {"USE 7", Nothing()},
                   });
}

TEST(Park, TheParkPictureOnlyForAnsiCallers) {
  // The same room is entered once with ANSI and once without, each time in a fresh Scenario, so
  // the output of one pass cannot be counted in the other.
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Park", "", John("Park"), ansi);
    const std::string out = s.Sent();
    const size_t text = out.find(kPark.FirstLine);
    // The position must be valid before it is used: with npos, substr would return the whole
    // output and the line count would mean nothing.
    ASSERT_NE(text, std::string::npos);
    // Whatever is sent before the room's text is measured in line breaks. A picture shows up as
    // many lines, so its content need not be compared.
    const size_t lines = Count(out.substr(0, text), "\r\n");
    // At least 16 line breaks must come before the text with ANSI and at most 3 without. The wide
    // gap leaves room for a few blank lines in either case.
    if (ansi)
      EXPECT_GE(lines, 16u);
    else
      EXPECT_LE(lines, 3u);
  }
}

// The canal lets in a player who heard the makers' talk.
players::PlayerRecord Overheard() {
  players::PlayerRecord p = John();
  // The storeroom table needs this flag because its rows GO TUER and USE 3 expect to arrive in
  // Hauptkanal.
  p.Flags[5] = 1;
  return p;
}

// Several rows check different pieces of one longer text: GO MASCHINE, LOOK MASCHINEN and LOOK 2
// each look for another line about the machines, and so also prove that the word forms and the
// number lead to the same place. STATUS is answered here, but MENU is not.
TEST(Storeroom, Table) {
  CheckRoom(kKammer,
            {
                {"LOOK BUECHER", Shows("[BUECHER] Du nimmst dir einen dicken Waelzer und guckst hinein. Du")},
                {"LOOK BUCH", Shows("DUUM * The Ultimate Vozo-Grill *")},
                {"GO 1", Gives(Reply::NoNeed)},
                {"TALK 1", Gives(Reply::Talk, "die Buecher")},
                {"USE BUECHER", Gives(Reply::Use)},
                {"GO MASCHINE", Shows("[MASCHiNEN] Die merkwuerdigen Maschinen sind gescheiterte ZK Erfindungen.")},
                {"LOOK MASCHINEN", Shows("den Sandfaerber, den Rfinder, das Tastenlose Telefon und einen Kissenvor-")},
                {"LOOK 2", Shows("waermer fuer kalte Naechte....")},
                {"TALK MASCHINEN", Gives(Reply::Talk, "die Maschine")},
                {"TAKE 2", Gives(Reply::Take)},
                {"GO TUER", Moves("Hauptkanal")},
                {"USE 3", Moves("Hauptkanal")},
                {"LOOK TUER", Gives(Reply::Look, "die Tuer")},
                {"TALK 3", Gives(Reply::Talk, "die Tuer")},
                {"PUSH 3", Gives(Reply::Push)},
                {"KARTE", Shows("KANAL")},
                {"STATUS", Shows("Item 9")},
                {"MENU", Nothing()},
                {"GO 4", Nothing()},
            },
            Overheard());
}

TEST(Storeroom, TheRumoursStandCentred) {
  Scenario s;
  PlayFrom(s, "ZK Abstellkammer", "LOOK 1\r\r");
  const std::string out = VisibleText(s.Sent());
  // Both rumours must follow the heading after one empty line, each centred on its own. The
  // expected text is built with base::CenterText, so the test does not fix the number of spaces by
  // hand.
  EXPECT_THAT(out, HasSubstr("neuesten Geruechte aufzuschreiben:\r\n\r\n" + base::CenterText("vOZO iST KLUG") +
                                 "\r\n" + base::CenterText("vOZO KLAUTE 300 BAUD MODEM") + "\r\n"));
}

// USE on the boat does the same as GO, but USE on the street gives only the plain reply and does
// not move the player. GO 1 is left to the next test, since it differs from GO BOOT and from USE
// 1.
TEST(IslandHarbour, Table) {
  CheckRoom(kInselhafen, {
                             {"GO BOOT", Shows("[DAS BOOT]", "Hafen")},
                             {"USE BOOT", Shows("[DAS BOOT]", "Hafen")},
                             {"USE 1", Shows("[DAS BOOT]", "Hafen")},
                             {"TALK BOOT", Gives(Reply::Talk, "das Boot")},
                             {"LOOK 1", Gives(Reply::Look, "das Boot")},
                             {"TAKE 1", Gives(Reply::Take)},
                             {"PUSH BOOT", Gives(Reply::Push)},
                             {"TALK INSELSTREET", Gives(Reply::Talk, "die Mainstreet")},
                             {"LOOK 2", Gives(Reply::Look, "die Mainstreet")},
                             {"TAKE INSELSTREET", Gives(Reply::Take)},
                             {"PUSH 2", Gives(Reply::Push)},
                             {"GO INSELSTREET", Moves("Inselmainstreet")},
                             {"GO 2", Moves("Inselmainstreet")},
                             {"USE INSELSTREET", Gives(Reply::Use)},
                             {"KARTE", Shows("Zim Brottel")},
                             {"STATUS", Shows("Item 9")},
                             {"TALKTO", Nothing()},
                             {"SAY HALLO", Nothing()},
                         });
}

TEST(IslandHarbour, GoBootTravelsButGoOneDoesNot) {
  {
    // The inner block ends this Scenario before CheckRoom plays the room again.
    Scenario s;
    PlayFrom(s, "Inselhafen", "GO BOOT\r");
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("[DAS BOOT] Du bist auf dem Boot das dich nach Hause bringt\r\n"
                               "Dir wird fuerchterlich Schlecht...UAARRRRGGHHHH\r\n"));
    // The keys end with GO BOOT, so the crossing is not finished and the location must not have
    // changed yet. It is read here because gSession is shared with the play that follows.
    EXPECT_EQ(gSession.Player.Location, "Inselhafen");  // still waiting on the boat
  }
  CheckRoom(kInselhafen, {{"GO 1", Nothing()}});
}

// The number is not always a synonym for the word: GO BUCHSTRASSE and GO STADTAUSGANG get the
// notice, while their signpost numbers 1 and 4 get nothing. GO 3 does work like GO HAFEN. GO 2
// opens a menu and is tested on its own below.
TEST(IslandMainStreet, Table) {
  CheckRoom(kInselstrasse, {
                               {"GO HAFEN", Moves("Inselhafen")},
                               {"GO 3", Moves("Inselhafen")},
                               {"GO BUCHSTRASSE", Gives(Reply::NotAvailable)},
                               {"GO LADEN", Gives(Reply::NotAvailable)},
                               {"GO STADTAUSGANG", Gives(Reply::NotAvailable)},
                               {"TALK ZIM BROTTEL", Gives(Reply::Talk, "das ZB HQ")},
                               {"TALK ZB", Gives(Reply::Talk, "das ZB HQ")},
                               {"TALK 2", Gives(Reply::Talk, "das ZB HQ")},
                               {"TALK MAINSTREET", Gives(Reply::Talk, "die Mainstreet Sued")},
                               {"GO 1", Nothing()},
                               {"GO 4", Nothing()},
                               {"LOOK 2", Nothing()},
                               {"KARTE", Shows("Zim Brottel")},
                           });
}

TEST(IslandMainStreet, TheSignpostStandsBelowTheTextBetweenEmptyLines) {
  Scenario s;
  // No keys are typed, so the output ends with the entry screen and its first prompt.
  PlayFrom(s, "Inselmainstreet", "");
  // The whole signpost is compared as one string, which fixes the indent of each line, the order 1
  // to 4 and the empty lines above and below.
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("einen Wegweiser:\r\n\r\n"
                                               "              BUCHSTRASSE - 20m Noerdlich       (1)\r\n"
                                               "         ZIM BROTTEL (ZB) - 10m Westlich        (2)\r\n"
                                               "              HAFEN       - Hinter dir, Trottel (3)\r\n"
                                               "             STADTAUSGANG - 30m vor dir!        (4)\r\n"
                                               "\r\nWas willste nu? "));
}

TEST(IslandMainStreet, ThePersonalMenuGoesBackOnlyWithFour) {
  // The three ways to name the place must all lead to the same menu. Each gets its own Scenario,
  // and the line is added to every failure message to tell which one broke.
  for (const char* line : {"GO ZIM BROTTEL", "GO ZB", "GO 2"}) {
    Scenario s;
    // 1 and 9 show the menu again, 2 and 3 the notice, 4 leaves.
    PlayFrom(s, "Inselmainstreet", std::string(line) + "\r1\r9\r0\r2\r\r3\r\r4\r");
    const std::string out = VisibleText(s.Sent());
    // Six menus are expected: one on entering, one each after 1, 9 and 0, and one each after the
    // notices for 2 and 3 have been passed with an empty return. The 4 shows no further menu.
    EXPECT_EQ(Count(out, "Persoenliches Menue - Rommilf\r\n\r\n1. Daten abrufen\r\n2. Flirt with Computer\r\n"
                         "3. Zezo aergern !!\r\n4. Zurueck\r\n"),
              6u)
        << line;
    // One notice comes from 2 and one from 3.
    EXPECT_EQ(RepliesIn(out, Reply::NotAvailable), 2u) << line;
    // A third showing of the room would mean that some key other than 4 had left the menu.
    EXPECT_EQ(Count(out, kInselstrasse.FirstLine), 2u) << line;  // before and after
    EXPECT_EQ(gSession.Player.Location, "Inselmainstreet") << line;
  }
}

}  // namespace

namespace {

TEST(WaterfallParkAndIsland, ANewPlayerWalksThemAllAndComesBackOnTheIsland) {
  Scenario s;
  // The empty user list makes the caller a new one, which is why the keys start with kNewPlayer.
  // Empty returns follow the commands whose text has to be passed before the next command. GO WEST
  // must come before kToTheUfo, because that route starts with GO 5 on Mainstreet West and the
  // park's exit leads to Mainstreet Sued.
  LogIn(s, {},
        kNewPlayer +
            "GO WASSERFALL\r"
            "SIT GRASS\r\r"
            "KARTE\r\r"
            "USE WEG\r"       // back on Mainstreet West
            "GO 1\rGO PARK\r"
            "SIT BANK\r\r"
            "GO 7\r\r"        // the sunset is too far
            "GO AUSGANG\r"    // Mainstreet Sued
            "GO WEST\r"
            + kToTheUfo +
            "USE PULT\r1\r\r"  // the red button: the island
            "KARTE\r\r"
            "GO 2\r"
            "GO ZB\r3\r\r4\r"
            "GO 3\r"
            "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  // ExpectRoute goes on searching from the start of the last match, so a screen visited twice
  // proves a second visit only with another step between, as "Sector B" stands between the two
  // "[WASSERFALL]" entries. A missing step ends only the helper, and the checks below still run.
  ExpectRoute(VisibleText(s.Sent()),
              {"Welcome on ZOX Land", "[MAINSTREET WEST]", "[WASSERFALL]", "Du setzt dich hin", "Sector B",
               "[WASSERFALL]", "[MAINSTREET WEST]", "[MAINSTREET SUED]", "[STADTPARK]", "Du setzt dich hin",
               "Die Sonne ist vielzuweit weg", "[MAINSTREET SUED]", "[MAINSTREET WEST]", "[BUSSTATION KUHDORF]",
               "[AMERIKA/HAUPTSTRASSE]", "[UFO]", "*PLATSCH*", "[HAFEN] Du stehst im Hafen.", "Zim Brottel",
               "[INSEL MAiNSTREET]", "Persoenliches Menue - Rommilf", "Not Available this Time",
               "[INSEL MAiNSTREET]", "[HAFEN] Du stehst im Hafen.", "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  // Exactly one saved user is required before users[0] is read.
  ASSERT_EQ(users.size(), 1u);
  // The last move before EXIT was GO 3, from the island street to the harbour.
  EXPECT_EQ(users[0].Location, "Inselhafen");

  // the next login resumes on the island, and the boat takes him home
  Scenario again;
  LogIn(again, users, "GO BOOT\r");
  // The exit code is not checked here, because the keys stop on the boat without an EXIT.
  again.Run();
  const std::string second = VisibleText(again.Sent());
  ExpectRoute(second, {"[HAFEN] Du stehst im Hafen.", "[DAS BOOT]"});
  // The welcome opens the first walk, so its absence shows that the saved player was taken up
  // again and not created anew.
  EXPECT_THAT(second, testing::Not(HasSubstr("Welcome on ZOX Land")));
}

// The canal lets in only a player who overheard the makers' talk in their
// headquarters; the bonus command at the gate gives the same flag.
TEST(Storeroom, ANewPlayerDustsTheSignInTheCanalAndFindsTheStoreroom) {
  Scenario s;
  // The opening keys are written out instead of using kNewPlayer because KWEPAL has to be typed
  // between the character's name and REIN. The first visit to the sign needs the answer J, while
  // the later GO SCHILD leads straight into the storeroom.
  LogIn(s, {},
        "JMZwerg\rKWEPAL\rREIN\r"
        "GO 4\rGO 3\rGO 2\r"  // the alley, the square, down the manhole
        "GO 3\r\rJ\r\r"       // the key glitters; the sign, dusted
        "LOOK 1\r\rGO MASCHINEN\r\r"
        "GO TUER\r"
        "GO SCHILD\r"         // dusted now: straight in
        "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  // The storeroom's text is listed twice, with the canal between, to prove both the first entry
  // and the return. The pointers from c_str stay valid because kKammer lives as long as the
  // program.
  ExpectRoute(VisibleText(s.Sent()),
              {"[MAINSTREET WEST]", "[LOWMEMSQUARE]", "[KANALiSATiON] Du bist", "[UNBESTAUBTES SCHiLD]",
               kKammer.FirstLine.c_str(), "vOZO KLAUTE 300 BAUD MODEM", "[MASCHiNEN]", "[KANALiSATiON] Du bist",
               kKammer.FirstLine.c_str(), "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "ZK Abstellkammer");

  Scenario again;
  // EXIT is the only command, so the storeroom's text can come only from resuming at the saved
  // location.
  LogIn(again, users, "EXIT\r");
  EXPECT_EQ(again.Run(), 0);
  EXPECT_THAT(VisibleText(again.Sent()), HasSubstr(kKammer.FirstLine));
}

}  // namespace

// The rooms of the town centre, table by table: each line typed in a room
// and what must follow (the move, the reply, the scene's key lines).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "nodes/node_record.h"
#include "session/state.h"
#include "world/places.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each constant pairs the location name, as the player record stores it, with the opening words
// the room sends when it is drawn. The tests start a player at the first and search the output for
// the second to prove that the room was shown again. The search is byte for byte, so spellings
// such as "[BUSSTATiON]" must stay exactly as the game prints them.
const RoomUnderTest kMainstreet{"Mainstreet", "[MAINSTREET WEST] Du stehst auf der Mainstreet West"};
const RoomUnderTest kSued{"Mainstreet Sued", "[MAINSTREET SUED] Du stehst auf der Mainstreet Sued"};
const RoomUnderTest kBus{"Busstation Main", "[BUSSTATiON] Als du an der Bushaltestelle ankommst"};
const RoomUnderTest kGasse{"Dunkle Gasse", "[DUNKLE GASSE] Du bist nicht allein in dieser Gasse"};
const RoomUnderTest kMann{"Alter Mann", "[BEIM ALTEN MANN] Beim genaueren Hinsehen"};
const RoomUnderTest kZelle{"Telefonzelle", "[TELEFONZELLE] Du betrittst die Telefonzelle."};

TEST(Mainstreet, ObjectTable) {
  // A row holds the typed line, what must follow and, where the scene asks for more, the keys
  // typed after it, as the "N" after @KILLME. Objects answer to a word or to their number, 1 to 7
  // here, so GO 8 yields nothing. Matching is exact inside the line: "GO  1" with two blanks,
  // "GO1" with none and "ZK 1" with something extra all fail. TALK 1 and LOOK SUED differ in their
  // article, "der" and "die", and both are expected as they stand.
  CheckRoom(kMainstreet, {
                             {"GO SUED", Moves("Mainstreet Sued")},
                             {"go 1", Moves("Mainstreet Sued")},
                             {"USE SUED", Gives(Reply::Use)},
                             {"TALK 1", Gives(Reply::Talk, "der Suedliche Teil")},
                             {"LOOK SUED", Gives(Reply::Look, "die Suedliche Teil")},
                             {"TAKE 1", Gives(Reply::Take)},
                             {"PUSH SUED", Gives(Reply::Push)},
                             {"GO LADEN", Moves("Abenteuershop")},
                             {"GO 2", Moves("Abenteuershop")},
                             {"TALK LADEN", Gives(Reply::Talk, "der Laden")},
                             {"LOOK 2", Gives(Reply::Look, "der Laden")},
                             {"GO FRIEDHOF", Moves("Friedhof")},
                             {"GO 3", Moves("Friedhof")},
                             {"LOOK 3", Gives(Reply::Look, "der Friedhof")},
                             {"GO GASSE", Moves("Dunkle Gasse")},
                             {"GO 4", Moves("Dunkle Gasse")},
                             {"TALK GASSE", Gives(Reply::Talk, "die Gasse")},
                             {"GO BUS", Moves("Busstation Main")},
                             {"GO 5", Moves("Busstation Main")},
                             {"LOOK 5", Gives(Reply::Look, "die Busstation")},
                             {"GO TELEFON", Moves("Telefonzelle")},
                             {"GO 6", Moves("Telefonzelle")},
                             {"TALK 6", Gives(Reply::Talk, "das Telefon")},
                             {"PUSH 6", Gives(Reply::Push)},
                             {"TALK 7", Gives(Reply::Talk, "der Teleporter")},
                             {"TAKE TELEPORTER", Gives(Reply::Take)},
                             {"LOOK 7", Shows("[TELEPORTER] Eine rostige Kabine")},
                             {"ZK", Moves("ZK Zentrale")},
                             {"GO ZK", Moves("ZK Zentrale")},
                             {"LOOK ZK", Gives(Reply::Look, "das ZK HQ")},
                             {"TALK ZK", Gives(Reply::Talk, "das ZK HQ")},
                             {"USE ZK", Gives(Reply::Use)},
                             {"GO 8", Nothing()},
                             {"GO  1", Nothing()},
                             {"GO1", Nothing()},
                             {"ZK 1", Nothing()},
                             {"GO WASSERFALL", Moves("\xdb\xdb ZENSiERT \xdb\xdb")},
                             {"@VERSION", Shows("09. Oktober 1997")},
                             {"@STATUS", Shows("BoardName -------------->")},
                             {"@SPEECH", Shows("[FREIE REDE]"), "Hoch lebe Vozo\r\r"},
                             {"@KILLME", Shows("WiLLST DU WiRKLiCH VOM ZOX!ZUB ABSCHiED NEMHNEN?????", "Mainstreet"), "N"},
                         });
}

TEST(Mainstreet, TheLineIsTrimmedAndUpperCased) {
  // Only the ends of the line are trimmed. Blanks in the middle count, which is why the table
  // above expects nothing from "GO  1".
  CheckRoom(kMainstreet, {{"   go sued   ", Moves("Mainstreet Sued")}, {"Go Gasse", Moves("Dunkle Gasse")}});
}

TEST(Mainstreet, LookSevenShowsTheTeleporterAndTheStreetAgain) {
  Scenario s;
  // The first Enter sends the line, the second is for the picture, after which the street comes
  // back.
  PlayFrom(s, "Mainstreet", "LOOK 7\r\r");
  const std::string out = VisibleText(s.Sent());
  const size_t picture = out.find("[TELEPORTER] Eine rostige Kabine");
  ASSERT_NE(picture, std::string::npos);
  // The search starts at the picture, because the street was already drawn on entry and that first
  // drawing would satisfy a search from the beginning.
  EXPECT_NE(out.find(kMainstreet.FirstLine, picture), std::string::npos);
}

TEST(Mainstreet, TheTeleporterWithoutThePermitRefusesAndLeavesTheLocation) {
  // GO and USE, each with the number and with the word, must all end in the same refusal. John()
  // is taken as he comes, while Permitted() further down adds the flag that opens the teleporter.
  for (const char* line : {"GO 7", "USE 7", "GO TELEPORTER", "USE TELEPORTER"}) {
    Scenario s;
    // This is a whole session from login to EXIT, not just a visit to the room, because the check
    // at the end reads the stored player back from the user file. REIN enters the game, and the
    // extra Enter after the line belongs to the refusal.
    LogIn(s, {John()}, "REIN\r" + std::string(line) + "\r\rEXIT\r");
    EXPECT_EQ(s.Run(), 0) << line;
    const std::string out = VisibleText(s.Sent());
    // The refusal is matched as one string across its line break, so moving the \r\n to another
    // word fails the test as well.
    const size_t refusal = out.find("[OEFFENTLICHER TELEPORTER] Du darfst die oeffentlichen Teleporter noch\r\n"
                                    "nicht benutzen...du musst erst einen Antrag in der MUD-Leitung stellen.");
    ASSERT_NE(refusal, std::string::npos) << line;
    EXPECT_NE(out.find(kMainstreet.FirstLine, refusal), std::string::npos) << line;
    EXPECT_THAT(out, HasSubstr("Thanx for Playing ZOX!ZUB")) << line;
    EXPECT_EQ(ReadUsers(s)[0].Location, "Mainstreet") << line;  // EXIT saved the street
  }
}

TEST(Mainstreet, EveryEntryResetsTheRunFlags) {
  Scenario s;
  WriteUsers(s, {John()});
  // The first GO 1 leads from Mainstreet Sued to Mainstreet, the second from there back to Sued.
  // The flags are therefore looked at after exactly one pass through the street under test.
  s.Keys("GO 1\rGO 1\r");
  s.Call([] {
    players::OpenPlayerFile();
    gSession.Player = John("Mainstreet Sued");
    // Each flag starts as the opposite of what the street must leave behind, and the expected
    // values are mixed: false, true, false. A reset that merely cleared all three would fail on
    // SignDusty.
    gSession.Run = {.ButtonPressed = true, .SignDusty = false, .StationOpen = true};
    engine::Play(world::MoveTo("Mainstreet Sued"));
  });
  EXPECT_FALSE(gSession.Run.ButtonPressed);
  EXPECT_TRUE(gSession.Run.SignDusty);
  EXPECT_FALSE(gSession.Run.StationOpen);
}

TEST(Mainstreet, SendRunsTheSenderWithItsArgumentsOrSaysItCannot) {
  {
    Scenario s;
    // A shell script stands in for the sender. It writes its arguments to args.txt in its own
    // directory, where the test can read them. echo joins them with single blanks and adds the
    // newline that ends the expected text.
    s.WriteFile("ZM.EXE", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    // Without the execute permission the script could not be started, and this half of the test
    // would run into the same case as the one without a sender.
    chmod(s.File("ZM.EXE").c_str(), 0755);
    PlayFrom(s, "Mainstreet", "@SEND\r");
    EXPECT_EQ(s.ReadFile("args.txt"), "-c1 sz " + s.File("DOCS/TELHILFE.TXT").string() + "\n");
    EXPECT_EQ(gSession.Player.Location, "Mainstreet");
  }
  {  // no sender: the notice goes to the local screen only
    Scenario s;
    PlayFrom(s, "Mainstreet", "@SEND\r");
    EXPECT_THAT(s.Sent(), Not(HasSubstr("Could not execute")));
    EXPECT_EQ(gSession.Player.Location, "Mainstreet");
  }
}

// SAYONARA shows how SAY is cut off: four characters go, the word and the place of the blank, so
// the O is lost and NARA remains. "say hallo" loses "SAY " in the same way and leaves HALLO.
TEST(Mainstreet, GlobalCommands) {
  struct Case {
    // The text up to the first \r is the command itself; what follows answers its screens, such as
    // the 13 that leaves the menu opened by MENU.
    std::string Keys;
    std::string Shown;
  } cases[] = {
      {"SAYONARA\r\r", "John smith said NARA"},  // a prefix test; the sender's node gets it too
      {"say hallo\r\r", "John smith said HALLO"},
      {"TALKTO JOHN SMITH servus\r\r", "John smith said to you SERVUS"},
      {"HILFE\r\r", "SENDMSG - Auf der Mainstreet"},
      {"STATUS\r\r", "Item 9"},
      {"LIST\r\r", "Zwerg"},
      {"MENU\r13\r", "13. EXiT"},
      {"KARTE\r\r", "Sector A"},
  };
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John()}, "REIN\r" + c.Keys);
    s.Run();
    const std::string out = VisibleText(s.Sent());
    // after the line, the answer and the street again (a message that comes
    // back to this node is shown on the street's next pass)
    const size_t echo = out.find("nu? " + c.Keys.substr(0, c.Keys.find('\r')) + "\r\n");
    // The echo is the prompt plus the command as it was typed, so "say hallo" is looked for in
    // lower case although the answer has HALLO. Both searches below start from it, which keeps the
    // street drawn on entry from counting as the street shown again.
    ASSERT_NE(echo, std::string::npos) << c.Keys;
    EXPECT_NE(out.find(c.Shown, echo), std::string::npos) << c.Keys;
    EXPECT_NE(out.find(kMainstreet.FirstLine, echo), std::string::npos) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Mainstreet") << c.Keys;
  }
}

TEST(MainstreetSued, ObjectTable) {
  // The numbers mean other places than on Mainstreet: 1 leads back west and 7 is the bank. Number
  // 4 can be looked at, but going there gives the "not available" reply. ZK is a command of the
  // western street only, so here it must do nothing.
  CheckRoom(kSued, {
                       {"GO WEST", Moves("Mainstreet")},
                       {"GO 1", Moves("Mainstreet")},
                       {"TALK WEST", Gives(Reply::Talk, "Die Mainstreet")},
                       {"GO TEMPEL", Moves("Tempel")},
                       {"GO 2", Moves("Tempel")},
                       {"LOOK 2", Gives(Reply::Look, "Der Tempel")},
                       {"GO PARK", Moves("Park")},
                       {"GO 3", Moves("Park")},
                       {"GO EIGENHEIMSTRASSE", Gives(Reply::NotAvailable)},
                       {"GO 4", Gives(Reply::NotAvailable)},
                       {"LOOK 4", Gives(Reply::Look, "die Eigenheimstrasse")},
                       {"GO RAVESTRASSE", Moves("Ravestrasse")},
                       {"GO 5", Moves("Ravestrasse")},
                       {"GO BAHNHOF", Moves("Vor dem Bahnhof")},
                       {"GO 6", Moves("Vor dem Bahnhof")},
                       {"TALK 6", Gives(Reply::Talk, "Der Bahnhof")},
                       {"GO BANK", Moves("In der Bank")},
                       {"GO 7", Moves("In der Bank")},
                       {"PUSH 7", Gives(Reply::Push)},
                       {"GO 8", Nothing()},
                       {"ZK", Nothing()},
                   });
}

TEST(Streets, ThePlainCallerSeesNoStreetPicture) {
  for (const RoomUnderTest* room : {&kMainstreet, &kSued}) {
    for (bool ansi : {true, false}) {
      Scenario s;
      // No keys are typed, so the output is a single drawing of the street for a player who
      // already stands in it.
      PlayFrom(s, room->Location, "", John(room->Location), ansi);
      const std::string out = s.Sent();
      const size_t text = out.find(room->FirstLine);
      ASSERT_NE(text, std::string::npos);
      // The height of the picture is measured by the line ends sent before the room's text. The
      // two limits, at least 15 and at most 3, lie far apart, so a small change to the header does
      // not upset the test, but a picture sent to a plain caller does.
      const size_t lines = Count(out.substr(0, text), "\r\n");
      if (ansi)
        EXPECT_GE(lines, 15u) << room->Location;  // header and the 15 lines of the picture
      else
        EXPECT_LE(lines, 3u) << room->Location;
    }
  }
}

TEST(BusstationMain, Lines) {
  // Choices 1, 2 and 4 are typed as bare numbers, while the shelter, number 3, is used with a
  // verb. GO 4 also works, but GO 1 does not, and CLIMB fits only the shelter. Where a word and
  // its number lead to the same scene, the rows often check different lines of it, so both are
  // worth keeping. The second text in Shows is the place where the player ends: only the ride on
  // credit reaches "Busstation Kuhd.", the other scenes end on Mainstreet.
  CheckRoom(kBus, {
                      {"DOLLAR", Shows("Der Fahrer kuckt dich kurz an, aber laesst dich in den Bus rein.", "Mainstreet")},
                      {"1", Shows("ihn an deiner Nase aus. Du wirst aus dem Bus geschleudert...........", "Mainstreet")},
                      {"ANSCHREIBEN", Shows("[BUSFAHRT]", "Busstation Kuhd."), "\r\r"},
                      {"2",
                       Shows("Du steigst in den Bus ein. In dem Bus sind ausser dir noch ein paar", "Busstation Kuhd."),
                       "\r\r"},
                      {"CLIMB WARTEHAEUSCHEN", Shows("[AUF DEM WARTEHAEUSCHEN]", "Mainstreet")},
                      {"CLIMB 3", Shows("bis der Zombiefahrer wieder verschwunden ist", "Mainstreet")},
                      {"GO WARTEHAEUSCHEN", Shows("[AUF DEM WARTEHAEUSCHEN]", "Mainstreet")},
                      {"GO 3", Shows("[AUF DEM WARTEHAEUSCHEN]", "Mainstreet")},
                      {"TAKE 3", Gives(Reply::Take)},
                      {"LOOK WARTEHAEUSCHEN", Gives(Reply::Look, "Das Wartehaeuschen")},
                      {"TALK 3", Gives(Reply::Talk, "Das Wartehaeuschen")},
                      {"PUSH 3", Gives(Reply::Push)},
                      {"USE WARTEHAEUSCHEN", Gives(Reply::Use)},
                      {"ABHAUEN", Shows("Du kratzt die Kurve... [KRAAAATZZZ KRATZZZ]", "Mainstreet")},
                      {"4", Shows("Als es dir zu langweilig wird haust du ab...", "Mainstreet")},
                      {"GO 4", Shows("Du kratzt die Kurve", "Mainstreet")},
                      {"GO 1", Nothing()},
                      {"CLIMB 4", Nothing()},
                  });
}

TEST(BusstationMain, TheFareDodgerScenePaysNothing) {
  players::PlayerRecord p = John();
  // An odd amount makes both a deducted fare and a reset to some standard sum visible.
  p.Money = 77;
  Scenario s;
  PlayFrom(s, "Busstation Main", "DOLLAR\r\r", p);
  EXPECT_EQ(gSession.Player.Money, 77);
}

TEST(DunkleGasse, ObjectTable) {
  // Verbs are not treated alike for all objects. USE 3 walks to the Lowmemsquare while USE 1 only
  // gets a reply, and TAKE on the Mainstreet is answered with the reply for USE. These rows fix
  // that behaviour, so tidying up the verbs in the room would break them. Going to the man changes
  // the room, whereas talking to him starts the dialogue at once.
  CheckRoom(kGasse, {
                        {"GO MANN", Moves("Alter Mann")},
                        {"GO 1", Moves("Alter Mann")},
                        {"USE 1", Gives(Reply::Use)},
                        {"LOOK MANN", Gives(Reply::Look, "Der Mann")},
                        {"TAKE 1", Gives(Reply::Take)},
                        {"TALK 1", Shows("Du gehst auf den Mann zu, um mit ihm zu reden.")},
                        {"GO MAINSTREET", Moves("Mainstreet")},
                        {"GO 2", Moves("Mainstreet")},
                        {"TALK 2", Gives(Reply::Talk, "Die Mainstreet")},
                        {"TAKE 2", Gives(Reply::Use)},
                        {"TAKE MAINSTREET", Gives(Reply::Use)},
                        {"GO LOWMEMSQUARE", Moves("Lowmemsquare")},
                        {"GO 3", Moves("Lowmemsquare")},
                        {"USE 3", Moves("Lowmemsquare")},
                        {"LOOK 3", Gives(Reply::Look, "Der Lowmemsquare")},
                        {"TALK 4", Gives(Reply::Talk, "Die Wand")},
                        {"PUSH WAND", Gives(Reply::Push)},
                        {"LOOK AROUND", Shows("[AROUND] In der Dunklen Gasse")},
                        {"TALKTO", Nothing()},
                        {"TALKTO ANNA LEE HALLO", Nothing()},
                        {"SAY HALLO", Nothing()},
                        {"GO 5", Nothing()},
                    });
}

TEST(DunkleGasse, TheWallShowsItsGraffitiInBothForms) {
  // LOOK and GO must both show the wall, by word and by number, to ANSI and plain callers alike,
  // and neither may move the player out of the alley.
  for (bool ansi : {true, false})
    for (const char* line : {"LOOK WAND", "GO 4", "LOOK 4", "GO WAND"}) {
      Scenario s;
      PlayFrom(s, "Dunkle Gasse", std::string(line) + "\r\r", John("Dunkle Gasse"), ansi);
      const std::string out = VisibleText(s.Sent());
      EXPECT_THAT(out, HasSubstr("2121")) << line << ansi;
      EXPECT_EQ(gSession.Player.Location, "Dunkle Gasse");
    }
}

TEST(DunkleGasse, TheWallRepliesAreTheFourLines) {
  std::set<std::string> seen;
  const char* kLines[] = {"Das kannst du nicht tun! Die Wand ist ein Stueck Kultur.",
                          "Was willst du schon machen ohne Spraydose?!?!",
                          "Willst du die entwa mit nem Bulldozer umfahrn oder was?!",
                          "Du und malen? Bei deinem Talent bleibt die Wand lieber so wie sie ist!"};
  Scenario s;
  std::string keys;
  // Odd rounds type the number and even rounds the word, 20 of each, and the second Enter follows
  // the reply. If the four replies are equally likely, the chance that one of them never comes in
  // 40 tries is about 4 * 0.75^40, or 1 in 25,000. Fewer rounds would make the test fail by chance
  // more often.
  for (int i = 0; i < 40; ++i) keys += i % 2 ? "USE 4\r\r" : "USE WAND\r\r";
  PlayFrom(s, "Dunkle Gasse", keys, John("Dunkle Gasse"));
  size_t total = 0;
  for (const char* l : kLines) {
    const size_t n = Count(s.Sent(), l);
    EXPECT_GT(n, 0u) << l;
    total += n;
  }
  // One reply for each use gives 40. A smaller sum means some use got a different answer, a larger
  // one that a reply was sent twice.
  EXPECT_EQ(total, 40u);
}

TEST(AlterMann, ObjectTable) {
  // The same numbers mean something else than in the alley: GO 1 starts the dialogue here instead
  // of leading to the man, and 2 is the alley itself.
  CheckRoom(kMann, {
                       {"GO 1", Shows("Du gehst auf den Mann zu, um mit ihm zu reden.")},
                       {"TALK MANN", Shows("Du gehst auf den Mann zu, um mit ihm zu reden.")},
                       {"LOOK 1", Gives(Reply::Look, "Der Mann")},
                       {"USE MANN", Gives(Reply::Use)},
                       {"GO GASSE", Moves("Dunkle Gasse")},
                       {"GO 2", Moves("Dunkle Gasse")},
                       {"TALK 2", Gives(Reply::Talk, "die Gasse")},
                       {"TALKTO", Nothing()},
                       {"SAY HALLO", Nothing()},
                   });
}

// ---- the dark-alley dialogue ----

struct Talk {
  std::string Answers;      // the numbers typed, each with Enter, and the Enters
  std::string LastWords;    // the man's last answer
  std::string Location;     // where the player ends
};

TEST(AlleyDialogue, EveryPathEndsInTheAlleyButTheSilentOne) {
  // "\r" after the opening, then per menu the number; answers that lead on
  // are followed by Enter, and so is the last answer.
  const Talk talks[] = {
      {"\r1\r\r", "Verschwinde!", "Dunkle Gasse"},
      {"\r2\r\r1\r\r", "Is mir sowieso egal, ich habe ne` Lizenz....", "Dunkle Gasse"},
      {"\r2\r\r9\r\r", "Is mir sowieso egal", "Dunkle Gasse"},  // any number for step 2
      {"\r4\r\r", "Hau schon ab!", "Dunkle Gasse"},
      {"\r3\r\r2\r\r", "Vergiss es!", "Dunkle Gasse"},
      {"\r3\r\r1\r\r2\r\r", "Haeh? Achso... Mann, verschwinde!", "Dunkle Gasse"},
      {"\r3\r\r1\r\r3\r\r", "Das werd ich auch, wir sehn uns...", "Dunkle Gasse"},
      {"\r3\r\r1\r\r1\r\r1\r\r", "Hmm, nein! Komm spaeter wieder........", "Dunkle Gasse"},
      {"\r0\r5\rx\r1\r\r", "Verschwinde!", "Dunkle Gasse"},  // out of range: the menu again
  };
  for (const char* start : {"Dunkle Gasse", "Alter Mann"}) {
    // Take "\r3\r\r1\r\r2\r\r": Enter passes the opening, 3 is chosen, Enter passes the man's
    // answer, then 1 and 2 go the same way. Refused input gets no answer to pass, so "0\r5\rx\r"
    // has one Enter for each try. A missing or surplus Enter would shift every later key to the
    // wrong screen.
    for (const Talk& t : talks) {
      Scenario s;
      // The two starts also use the two ways to name the man, by number and by word.
      PlayFrom(s, start, (std::string(start) == "Alter Mann" ? "TALK 1\r" : "TALK MANN\r") + t.Answers,
               John(start));
      const std::string out = VisibleText(s.Sent());
      EXPECT_THAT(out, HasSubstr(t.LastWords)) << start << t.Answers;
      // Even a talk begun at the old man's side must leave the player in the alley, so the
      // expected place does not depend on the start.
      EXPECT_EQ(gSession.Player.Location, t.Location) << start << t.Answers;
      EXPECT_THAT(out, HasSubstr(kGasse.FirstLine)) << start << t.Answers;
    }
  }
}

TEST(AlleyDialogue, TheLastChoiceNeedsTheMission) {
  struct Case {
    uint8_t Mission, Flag3;
    // Offered says whether the menu lists the second choice, Answered whether typing 2 gets the
    // contact anyway. In these cases only stage 1 lists it, but a set flag is enough for the
    // answer: with 0/1 and 3/1 the choice is hidden and still works. With 0/0 and 2/0 it is
    // neither shown nor answered.
    bool Offered, Answered;
  } cases[] = {{0, 0, false, false}, {1, 0, true, true}, {0, 1, false, true}, {3, 1, false, true}, {2, 0, false, false}};
  // A player beyond stage 2 keeps his stage.
  auto after = [](uint8_t before) { return before < 2 ? uint8_t{2} : before; };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Alter Mann");
    p.Mission = c.Mission;
    p.Flags[3] = c.Flag3;
    Scenario s;
    // The path is 3, 1, 1 and then 2 in the last menu. The 2 is typed in every case, whether or
    // not the menu offers it, because the hidden choice is part of what is tested.
    PlayFrom(s, "Alter Mann", "TALK MANN\r\r3\r\r1\r\r1\r\r2\r\r", p);
    const std::string out = VisibleText(s.Sent());
    const std::string what = std::to_string(c.Mission) + "/" + std::to_string(c.Flag3);
    // Comparing the result of the search with the flag checks both directions: the entry must be
    // there when offered and absent when not.
    EXPECT_EQ(out.find("2. Hab was von Leuten, die heisse Ware verschieben gehoert, irgendwo\r\nin Niberun...") !=
                  std::string::npos,
              c.Offered)
        << what;
    EXPECT_EQ(out.find("Ok, deine Kontaktperson ist Ilar, meistens findest du ihn im Niberun-") != std::string::npos,
              c.Answered)
        << what;
    if (c.Answered) {
      // Traced through the cases, stages 0 and 1 both become 2, and stage 3 stays 3.
      EXPECT_EQ(gSession.Player.Mission, after(c.Mission)) << what;
      EXPECT_THAT(out, HasSubstr("Mit diesen Worten wendet sich der Mann von dir ab.")) << what;
      EXPECT_EQ(gSession.Player.Location, "Dunkle Gasse") << what;
    } else {  // the silent end: back in the room where it began, no answer
      EXPECT_EQ(gSession.Player.Mission, c.Mission) << what;
      EXPECT_EQ(gSession.Player.Location, "Alter Mann") << what;
      // The man's room was already drawn at the start, so the search begins at the last "1.
      // Lieferungen" instead. Were that entry missing too, the start would be npos and the search
      // would find nothing, so the test fails rather than passing on the first drawing.
      const size_t last = out.rfind("2. Lieferungen") == std::string::npos ? out.rfind("1. Lieferungen") : 0;
      EXPECT_NE(out.find(kMann.FirstLine, last), std::string::npos) << what;
    }
  }
}

TEST(AlleyDialogue, MenusFollowThePortraitAndAnswersTheMansPicture) {
  Scenario s;
  PlayFrom(s, "Dunkle Gasse", "TALK MANN\r\r1\r\r", John("Dunkle Gasse"));
  const std::string out = s.Sent();
  // the man's picture (a half-block drawing) comes between the menu and his answer
  const size_t menu = out.find("1. Hey wie gehts Alter?");
  const size_t answer = out.find("Verschwinde!");
  // Both positions must be real before the text between them is cut out, since substr throws when
  // its start lies beyond the end.
  ASSERT_NE(menu, std::string::npos);
  ASSERT_NE(answer, std::string::npos);
  // Byte 0xDF is the upper half block in the DOS code page 437. Looking only between the menu and
  // the answer keeps the portrait that comes before the menu from counting.
  EXPECT_NE(out.substr(menu, answer - menu).find("\xdf"), std::string::npos);
}

// ---- the phone box ----

TEST(Telefonzelle, Lines) {
  // The spelling decides: LOOK wants APPARAT, but USE and GO want APPERAT, and USE APPARAT does
  // nothing. The number 1 works with all three verbs.
  CheckRoom(kZelle, {
                        {"GO MAINSTREET", Moves("Mainstreet")},
                        {"GO 2", Moves("Mainstreet")},
                        {"LOOK GRAFITI", Shows("Schmierereien ohne Bedeutung.")},
                        {"LOOK APPARAT", Shows("Ziemlich alt, aber trotzdem noch funktionfaehig.")},
                        {"LOOK 1", Shows("Ziemlich alt, aber trotzdem noch funktionfaehig.")},
                        {"LOOK TELEFONBUCH", Shows("Verstanden? Ein Buch, wie es im Buche steht... ")},
                        {"READ TELEFONBUCH", Shows("Dadrin kannst du nicht lesen! Die Seiten sind total vergilbt.")},
                        {"LOOK AROUND", Shows("entdeckst du nichts neues.")},
                        {"USE APPERAT", Shows("Welche Nummer willst du waehlen ? (# um aufzuhoern) ")},
                        {"GO APPERAT", Shows("Du nimmst den Hoerer ab")},
                        {"USE 1", Shows("Du nimmst den Hoerer ab")},
                        {"GO 1", Shows("Du nimmst den Hoerer ab")},
                        {"USE APPARAT", Nothing()},
                        {"GO 3", Nothing()},
                    });
}

TEST(Telefonzelle, TheTelephoneDialsUntilTheHash) {
  struct Case {
    std::string Number;
    std::string Shown;
  } cases[] = {
      {"", "Freizeichen"},
      {"110", "Polizeinotruf"},
      {"112", "Feuerwehr, wo brennts?"},
      {"01901234567", "Not Available this Time"},
      {"0190123456", ""},  // another number: a call
      {"pizza", "Du versuchst \"PIZZA\" zu waehlen."},
  };
  for (const Case& c : cases) {
    Scenario s;
    // After the number, one Enter sends it and one follows the answer; the # at the next prompt
    // then hangs up. The empty number is just Enter, which gives the dial tone.
    PlayFrom(s, "Telefonzelle", "USE 1\r" + c.Number + "\r\r#\r", John("Telefonzelle"));
    const std::string out = VisibleText(s.Sent());
    // An empty Shown matches any output. For 0190123456 the checks further down do the work: it is
    // one digit shorter than the blocked number and must not get its "not available" reply.
    EXPECT_THAT(out, HasSubstr(c.Shown)) << c.Number;
    // The prompt comes once for the number and once for the #. A third would mean that a key was
    // taken for another number.
    EXPECT_EQ(Count(out, "Welche Nummer willst du waehlen ? (# um aufzuhoern) "), 2u) << c.Number;
    const size_t hash = out.rfind("aufzuhoern) #\r\n");
    ASSERT_NE(hash, std::string::npos) << c.Number;
    // Searching from the echoed # proves that the box was drawn again after hanging up, not only
    // when the player entered.
    EXPECT_NE(out.find(kZelle.FirstLine, hash), std::string::npos) << c.Number;
    EXPECT_EQ(gSession.Player.Location, "Telefonzelle");
    if (c.Number != "01901234567") {
      EXPECT_EQ(RepliesIn(out, Reply::NotAvailable), 0u) << c.Number;
    }
  }
}

// ---- the public teleporter ----

players::PlayerRecord Permitted() {
  players::PlayerRecord p = John();
  // This flag is the permit; without it the teleporter refuses and its menu never comes up.
  p.Flags[2] = 1;
  return p;
}

TEST(Teleporter, TheMenuAndItsDestinations) {
  struct Case {
    std::string Keys;
    std::string Arrival;
    std::string Location;
  } cases[] = {
      {"1\r\r", "es dir besser geht bemerkst du das du auf dem Hafengelaende bist.", "Hafen"},
      {"2\r\r", "es dir besser geht bemerkst du das du in nem Park bist.", "Park"},
      {"3\r\r", "es dir besser geht bemerkst du das du vor dem Bahnhof bist.", "Vor dem Bahnhof"},
      {"4\r\r", "es dir besser geht bemerkst du das du im ZuNDa KLaX HQ bist.", "ZK Zentrale"},
      {"5\r\r", "es dir besser geht bemerkst du das du in Galbar bist.", "Lichtung"},
      {"6\r", "", "Mainstreet"},
      {"0\r8\r255\rx\r6\r", "", "Mainstreet"},
      {"7\r\r6\r", "[FEHLFUNKTION]", "Mainstreet"},
  };
  // A journey takes its number and one more Enter for the arrival scene, while 6 leaves at once.
  // Number 7 is not on the menu but plays the malfunction scene and returns to the menu, so it
  // needs a 6 afterwards. 0, 8, 255 and x are passed over. The stored place can differ from the
  // menu's name: Galbar arrives at "Lichtung".
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Mainstreet", "GO 7\r" + c.Keys, Permitted());
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("[OEFFENTLICHER TELEPORTER] Sooooooooooo.........wo wollen wir den hin?\r\n\r\n"
                               "           1: Hafen\r\n           2: Park\r\n           3: Bahnhof\r\n"
                               "           4: ZuNDa KLaX HQ\r\n           5: Galbar\r\n           6: Exit\r\n"))
        << c.Keys;
    EXPECT_THAT(out, HasSubstr(c.Arrival)) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, c.Location) << c.Keys;
    // The five arrival texts all begin with "es dir besser", so the first letter picks out the
    // real journeys and leaves out the exit and the malfunction. The sentence checked here ends
    // its line with "Als", and the arrival text continues it on the next.
    if (!c.Arrival.empty() && c.Arrival[0] == 'e') {
      EXPECT_THAT(out, HasSubstr("Du bekommst ein kribbliges Gefuehl im Magen und dir wird kurz schlecht. Als\r\n"))
          << c.Keys;
    }
  }
}

TEST(Teleporter, NumbersOutsideTheMenuShowItAgain) {
  Scenario s;
  // The keys run out while the menu is open again, so the player is still inside: his location is
  // then the teleporter itself, not the street he came from.
  PlayFrom(s, "Mainstreet", "GO 7\r0\r8\r7\r\r", Permitted());
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "wo wollen wir den hin?"), 4u);  // 0 and 8 again, 7 and its scene again
  EXPECT_EQ(Count(out, "[FEHLFUNKTION]"), 1u);
  EXPECT_EQ(gSession.Player.Location, "Im Teleporter");
}

TEST(Teleporter, ThePanelIsDrawnForAnsiCallersOnly) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Mainstreet", "USE 7\r", Permitted(), ansi);
    const std::string out = s.Sent();
    const size_t menu = out.find("6: Exit\r\n");
    ASSERT_NE(menu, std::string::npos);
    // ESC[26C moves the cursor 26 columns to the right, which only the drawn panel needs. The raw
    // output is searched, from the end of the menu on, and the comparison demands the sequence for
    // ANSI callers and forbids it for the others.
    EXPECT_EQ(out.find("\x1b[26C", menu) != std::string::npos, ansi);
  }
}

}  // namespace

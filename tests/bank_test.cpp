// The bank, the two shops, the book terminal behind the laptop and the
// counter picture shown before a seller's text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "world/headquarters/book_terminal.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The first text is the location name as a player record carries it, the second the opening of the
// room's description. FirstLine is searched for in the output to see that the room has shown
// itself, and it is matched as it stands, spelling included, so a new wording in the room needs
// the same wording here.
const RoomUnderTest kBank{"In der Bank", "[BANK] Die betritts die Bank und siehst dich um."};
const RoomUnderTest kLaden{"Amerika Laden", "[LADEN] Du betrittst den Laden."};
const RoomUnderTest kShop{"Abenteuershop", "[DER ABENDTEUERSHOP] Das ist hier ein Shop"};

// Each row is a typed line and the outcome it must have. The rows come in contrasts: MAGAZINE
// answers but MAGAZINEN does not, GO 2 is the door while GO 3 is nothing, and the counters react
// to GO but not to LOOK. The lower-case row shows that the case of the typed line does not matter.
TEST(Bank, Lines) {
  CheckRoom(kBank, {
                       // the twins answer to every line that begins with their word
                       {"LOOK FRAUEN", Gives(Reply::Look, "die Fraun")},
                       {"LOOK ZWILLINGE", Gives(Reply::Look, "die Fraun")},
                       {"TALK FRAU AM SCHALTER", Gives(Reply::Talk, "die Fraun")},
                       {"TAKE FRAU", Gives(Reply::Take)},
                       {"PUSH ZWILLING", Gives(Reply::Push)},
                       {"GO FRAUEN", Gives(Reply::NoNeed)},
                       {"USE ZWILLINGE", Gives(Reply::Use)},
                       // the magazines only by the whole line
                       {"LOOK MAGAZIN", Shows("Im inneren des Mags entdeckst du eine Schrift \"Reserviert fuer FLiMMoR\".")},
                       {"LOOK MAGAZINE", Shows("Ein Hardcore-S/M-Heftchen")},
                       {"LOOK MAGAZINEN", Nothing()},
                       {"TAKE MAGAZINE", Shows("Du willst doch wirklich nicht die Sadomasoheftchen mitnehmen?!?!")},
                       {"TALK MAGAZIN", Gives(Reply::Talk, "die Magazine")},
                       {"PUSH MAGAZIN", Shows("nicht in der naehe sein...\". Du legst die Hefte vorsichtig wieder zurueck.")},
                       {"GO MAGAZINE", Gives(Reply::NoNeed)},
                       {"USE MAGAZIN", Gives(Reply::Use)},
                       // the counters do nothing
                       {"GO SCHALTER", Gives(Reply::NotAvailable)},
                       {"GO SCHALTER 2", Gives(Reply::NotAvailable)},
                       {"GO 1", Gives(Reply::NotAvailable)},
                       {"GO TUER", Moves("Mainstreet Sued")},
                       {"go 2", Moves("Mainstreet Sued")},
                       {"GO 3", Nothing()},
                       {"LOOK SCHALTER", Nothing()},
                       {"KARTE", Shows("KANAL LANDKARTE")},
                   });
}

TEST(Bank, TheDescriptionHasItsTwoObjects) {
  Scenario s;
  // No keys are given, so the room shows itself once and the output ends at its first prompt.
  PlayFrom(s, "In der Bank", "", John("In der Bank"));
  const std::string out = VisibleText(s.Sent());
  const size_t first = out.find(kBank.FirstLine);
  ASSERT_NE(first, std::string::npos);
  // The prompt is looked for from the description onwards, so the cut holds the room's text alone
  // and the line count below does not take in anything printed before it.
  const size_t prompt = out.find("Was willste nu? ", first);
  const std::string text = out.substr(first, prompt - first);
  EXPECT_EQ(Count(text, "\r\n"), 10u);  // nine lines and the empty one
  EXPECT_THAT(text, HasSubstr("Schaltern (1)"));
  EXPECT_THAT(text, HasSubstr("ne Tuer (2) nach draussen"));
}

// The three objects get the same verbs to pin where they differ: GO leads to Amerika for the
// village and also for the pea soup, while the artefacts answer that there is no need. Only the
// village has a number, so 1 works like DORF and 2 finds nothing.
TEST(AmerikaLaden, Lines) {
  CheckRoom(kLaden, {
                        {"GO DORF", Moves("Amerika")},
                        {"GO 1", Moves("Amerika")},
                        {"USE 1", Gives(Reply::Use)},
                        {"TAKE DORF", Gives(Reply::Take)},
                        {"PUSH 1", Gives(Reply::Push)},
                        {"TALK DORF", Gives(Reply::Talk, "das Dorf")},
                        {"LOOK 1", Gives(Reply::Look, "das Dorf")},
                        {"GO ERBSENSUPPE", Moves("Amerika")},
                        {"USE ERBSENSUPPE", Gives(Reply::Use)},
                        {"TALK ERBSENSUPPE", Gives(Reply::Talk, "die Erbsensuppe")},
                        {"LOOK ERBSENSUPPE", Gives(Reply::Look, "die Erbsensuppe")},
                        {"LOOK ARTEFAKTE", Shows("Liebestraenke von der Venus, Hundeknochen vom Pluto und einen Xhalaxischen")},
                        {"TAKE ARTEFAKTE", Gives(Reply::Take)},
                        {"PUSH ARTEFAKTE", Gives(Reply::Push)},
                        {"GO ARTEFAKTE", Gives(Reply::NoNeed)},
                        {"USE ARTEFAKTE", Gives(Reply::Use)},
                        {"TALK ARTEFAKTE", Gives(Reply::Talk, "die Artefakte")},
                        {"LOOK 2", Nothing()},  // the artefacts have no number
                        {"GO 2", Nothing()},
                        {"KARTE", Shows("Amerika")},
                    });
}

// A name is compared by its beginning, so TAUCHERANZUG, TAUCHERANZUEGE and TAUCHERANZUGSET reach
// the same object. A number must stand whole and apart: 12 is not taken for 1, and GO1 without the
// space does nothing. The third text of the MENU row holds the keys typed after the line; 13 picks
// the menu's exit.
TEST(Abenteuershop, ObjectsByNumberOrTheStartOfTheName) {
  CheckRoom(kShop, {
                       {"TAKE TAUCHERANZUEGE", Gives(Reply::Take)},
                       {"TAKE 1", Gives(Reply::Take)},
                       {"TAKE 12", Nothing()},
                       {"GO TAUCHERANZUG", Gives(Reply::NoNeed)},
                       {"USE TAUCHERANZUGSET", Gives(Reply::Use)},
                       {"LOOK 1", Gives(Reply::Look, "die Taucheranzuege")},
                       {"TALK TAUCHERANZUEGE", Gives(Reply::Talk, "die Taucheranzuege")},
                       {"TALK KLETTERAUSRUESTUNG", Gives(Reply::Talk, "die Kletterausruestung")},
                       {"USE 2", Gives(Reply::Use)},
                       {"PUSH KLETTERAUSRUESTUNGEN", Gives(Reply::Push)},
                       {"GO 2", Gives(Reply::NoNeed)},
                       {"LOOK HOLZTUER", Gives(Reply::Look, "die Holztuer")},
                       {"TAKE 3", Gives(Reply::Take)},
                       {"GO 3", Moves("Mainstreet")},
                       {"GO HOLZTUER", Moves("Mainstreet")},
                       {"GO 4", Nothing()},
                       {"GO1", Nothing()},
                       {"MENU", Shows("13. EXiT"), "13\r"},
                       {"KARTE", Shows("Sector A")},
                   });
}

// ---- the book terminal ----

// The terminal as the laptop's cell runs it.
constexpr engine::Room kLaptop{.Location = "Am Laptop", .Run = world::BookTerminal};

// What one run leaves behind, copied out of the globals. gSession is shared by the whole process
// and the next UseTerminal overwrites it, so tests that compare two runs need their own copies.
struct Terminal {
  std::string Out;
  players::PlayerRecord Player;
  int64_t Ms = 0;  // time the virtual clock went on
};

// Plays from the laptop directly, without login or title screen. The record p is both the single
// entry of the player file and the player in memory, and the keys must lead through the prompts in
// their exact order. The control line, if there is one, has to be set before the call starts.
Terminal UseTerminal(const std::string& keys, players::PlayerRecord p = John(), const std::string& ctl = "") {
  Scenario s;
  if (!ctl.empty()) s.ControlLine(ctl);
  WriteUsers(s, {p});
  s.Keys(keys);
  int64_t start = 0;
  s.Call([&] {
    // The player file is opened here because this path skips StartSession, which otherwise does
    // it; index 0 below is the one record that WriteUsers stored.
    players::OpenPlayerFile();
    gSession.Player = p;
    gSession.RecordIndex = 0;
    // The clock is read just before the play begins, so Ms covers the terminal and what follows
    // it, not the preparation of the session.
    start = s.Clock.NowMs();
    engine::Play(engine::MoveTo(kLaptop));
  });
  return {VisibleText(s.Sent()), gSession.Player, s.Clock.NowMs() - start};
}

// The menu is compared as one piece, with its three leading line ends, so a lost blank line fails
// as well as a changed entry.
constexpr const char* kMenu = "\r\n\r\n\r\n  1. FLiMMoR`s WORLD\r\n  2. BUCH BESTELLUNG\r\n  3. EXiT\r\n";

// Input that is not a choice brings the menu again, but a wrong access number ends in the office
// at once, without a second try. The J/N question takes a single key without Enter: in n3 the n
// declines and the 3 already answers the menu.
TEST(BookTerminal, TheMenuAndItsWaysBackToTheOffice) {
  struct Case {
    std::string Keys;
    std::string Shown;
    std::string Location;  // "" while the terminal still waits
  } cases[] = {
      {"3\r", "", "FLiMMoRs Buero"},
      {"0\r9\rx\r3\r", "", "FLiMMoRs Buero"},                       // other numbers: the menu again
      {"1\r24\r", "ENTER THE RIGHT NUMBER TO AXS [2 Stellen]: ", "FLiMMoRs Buero"},  // wrong number
      {"1\rxy\r", "ENTER THE RIGHT NUMBER", "FLiMMoRs Buero"},
      {"1\r279\r", "ENTER THE RIGHT NUMBER", "FLiMMoRs Buero"},     // no byte wrap-around: 279 is not 23
      {"1\r23\rN", "Willst du in die Tiefen, dunklen Abgruende gehn? [J/N]", ""},
      {"1\r23\rn3\r", "gelegt... Willst du in die Tiefen", "FLiMMoRs Buero"},
  };
  for (const Case& c : cases) {
    const Terminal t = UseTerminal(c.Keys);
    EXPECT_THAT(t.Out, HasSubstr(kMenu)) << c.Keys;
    EXPECT_THAT(t.Out, HasSubstr(c.Shown)) << c.Keys;
    // Where the run stops inside the terminal, no location is expected and the check is skipped;
    // the shown text alone decides.
    if (!c.Location.empty()) {
      EXPECT_EQ(t.Player.Location, c.Location) << c.Keys;
    }
  }
}

// The keys choose the world, give the number 23, agree with J and leave by 3. Each search starts
// where the previous one matched, so the test proves the order of door, loading, notice and menu,
// not just that the texts occur somewhere.
TEST(BookTerminal, FlimmorsWorldLoadsAndIsNotAvailable) {
  const Terminal t = UseTerminal("1\r23\rJ\r3\r");
  const size_t open = t.Out.find("Hinter dir oeffnet sich ploetzlich die Schranktuer, und ein Gang wird frei-\r\n"
                                 "gelegt... Willst du in die Tiefen, dunklen Abgruende gehn? [J/N]");
  ASSERT_NE(open, std::string::npos);
  const size_t load = t.Out.find("ENTERiNG FLiMMoRS-World... Please Wait...\r\n\r\nCHECKiNG DAT FiLES ...OKi\r\n"
                                 "LOADiNG FLiWRLD.WAD [\xfa\xfa\xfa\xfa\xfa\xfa\xfa\xfa\xfa\xfa] LOADED\r\n",
                                 open);
  ASSERT_NE(load, std::string::npos);
  const size_t sign = t.Out.find("Not Available this Time", load);
  ASSERT_NE(sign, std::string::npos);
  EXPECT_NE(t.Out.find(kMenu, sign), std::string::npos);  // back at the menu
  EXPECT_EQ(t.Player.Location, "FLiMMoRs Buero");
  // The nominal sum is 400 + 10 * 350 = 3900 ms. The bound lies lower because pauses counted in
  // ticks can come out shorter than asked.
  EXPECT_GE(t.Ms, 3500);  // 400 ms and ten times 350, in timer ticks
}

// The setting replaces the built-in 23 instead of adding a second number, so 23 is refused once 42
// is set. The values are compared as numbers, not as text: a typed 7 matches the setting 07.
TEST(BookTerminal, TheAccessNumberIsASettingOfTheControlFile) {
  EXPECT_THAT(UseTerminal("1\r42\rJ\r", John(), "BOOKACCESS 42").Out, HasSubstr("ENTERiNG FLiMMoRS-World"));
  const Terminal old = UseTerminal("1\r23\r", John(), "BOOKACCESS 42");
  EXPECT_THAT(old.Out, Not(HasSubstr("ENTERiNG FLiMMoRS-World")));
  EXPECT_EQ(old.Player.Location, "FLiMMoRs Buero");
  EXPECT_THAT(UseTerminal("1\r7\rJ\r", John(), "BOOKACCESS 07").Out, HasSubstr("ENTERiNG FLiMMoRS-World"));
}

// The keys open the gallery, give it the unknown choice 5, go to the ID prompt, look at books 110
// and 3243 with an Enter after each, leave the prompt by 0, the gallery by 2 and the terminal by
// 3.
TEST(BookTerminal, TheGalleryAndTheSoldOutBooks) {
  const Terminal t = UseTerminal("2\r5\r1\r110\r\r3243\r\r0\r2\r3\r");
  // The frame is code page 437: double-line corners and sides around 49 characters of text, which
  // is why the horizontal bar is repeated 49 times. A change of the greeting's length needs the
  // same change of both bars.
  const std::string box = "            \xc9" + std::string(49, '\xcd') +
                          "\xbb\r\n            \xba  WELCOME! YOU ARE CONNECTED TO THE BOOKGALERiA  \xba\r\n"
                          "            \xc8" +
                          std::string(49, '\xcd') + "\xbc\r\n";
  EXPECT_THAT(t.Out, HasSubstr("\r\n" + box +
                               "\r\n     WiE GEHT DiE BUCHBESTELLUNG?\r\n         1. ID Nummer eingegen\r\n"
                               "         2. Geld ueberweisen\r\n         3. Das Buch wird ausgedruckt\r\n\r\n\r\n"
                               "        [1] Buch bestellen               [2] Exit\r\n ENTER COMMAND$:"));
  EXPECT_EQ(Count(t.Out, "WELCOME! YOU ARE CONNECTED"), 3u);  // 5 showed it again, then after the IDs
  EXPECT_THAT(t.Out, HasSubstr("\r\n\r\n                     - Das Kamasutra -\r\n\r\n"
                               "            Die Kunst der Liebe - 1900 Stellungen\r\n\r\n"
                               " 199,- C; 512 Seiten, 400 Farbfotos\r\n\r\nAUSVERKAUFT\r\n\r\n"));
  EXPECT_THAT(t.Out, HasSubstr("                   The Complete MS DOSE Saga\r\n\r\n"
                               "         Die tollkuehne Raumschiffcrew ist wieder da!\r\n\r\n"
                               "    253 Teile, Jedes Heft 5,- C, Text\r\n\r\n"
                               "AUSVERKAUFT, WEGEN UNERWARTET HOHER NACHFRAGE NEUE AUSGABE\r\n\r\n"));
  // A sold-out book leads back to the ID prompt, so it appears for 110, for 3243 and for the
  // closing 0.
  EXPECT_EQ(Count(t.Out, "Gib die ID des Buches ein: [0 to exit]"), 3u);
  EXPECT_EQ(t.Player.Location, "FLiMMoRs Buero");
}

// The flag decides whether ID 2121 has a page. The last row asks for another book with the flag
// off, to show that its page does not bring up the tax book.
TEST(BookTerminal, TheTaxBookOnlyWhileItsFlagIsSet) {
  const std::string taxPage = "99 Ganz Legale Steuertips/Tricks";
  struct Case {
    uint8_t Flag9;
    std::string Id;
    bool Shown;
  } cases[] = {
      {0, "2121", false}, {1, "2121", true}, {1, "67657", true},  // 65536 + 2121: the low 16 bits
      {1, "2122", false}, {0, "110", false},
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John();
    p.Flags[9] = c.Flag9;
    // One key string serves both outcomes. If the page opens, the 2 leaves it; if it does not, the
    // 2 is read at the ID prompt, and the 0 after it still ends that prompt, so the run does not
    // get stuck.
    const Terminal t = UseTerminal("2\r1\r" + c.Id + "\r\r2\r0\r2\r3\r", p);
    EXPECT_EQ(t.Out.find(taxPage) != std::string::npos, c.Shown) << c.Id << " " << int(c.Flag9);
    // A refused ID must lead back to the prompt instead of ending the gallery, so the prompt has
    // to occur at least twice.
    if (!c.Shown) {
      EXPECT_GE(Count(t.Out, "Gib die ID des Buches ein: [0 to exit]"), 2u) << c.Id;
    }
  }
  players::PlayerRecord p = John();
  p.Flags[9] = 1;
  // The 7 is no choice on the book's page and must leave money and flags alone; the 2 then goes
  // back to the IDs.
  const Terminal t = UseTerminal("2\r1\r2121\r7\r2\r0\r2\r3\r", p);
  EXPECT_THAT(t.Out, HasSubstr("\r\n\r\n                          99 Ganz Legale Steuertips/Tricks\r\n"
                               "                       EXTRA-AUSGABE fuer Gebiet in/um Galbar\r\n\r\n"
                               "     500 Seiten, 25,- C, 200 Fotos\r\n\r\n [1] Bestellen   [2] Exit\r\n"));
  EXPECT_EQ(Count(t.Out, "EXTRA-AUSGABE fuer Gebiet in/um Galbar"), 2u);  // 7 shows the page again
  EXPECT_EQ(t.Player.Flags[9], 1);  // looking orders nothing
  EXPECT_EQ(t.Player.Location, "FLiMMoRs Buero");
}

// The price is 25 and comes whole from one source. The account is tried first: 30 leaves 5, and
// exactly 25 is enough and leaves the cash alone. Below that, cash is offered: 10 and 25 end as 10
// and 0. With 24 and 24 nothing is paid, since the two are not added together. A negative balance
// stays as it is while cash pays.
TEST(BookTerminal, TheOrderIsPaidFromTheAccountOrInCash) {
  struct Case {
    int32_t Bank, Money;
    int32_t BankAfter, MoneyAfter;
    std::string Says;
  } cases[] = {
      {30, 0, 5, 0, "Konto Wird Gecheckt....WAiT...\r\nGELD wird Ueberwiesen....OK\r\n"
                    "Das Buch wird ihnen in Kuerze zugestellt.\r\n"},
      {25, 100, 0, 100, "GELD wird Ueberwiesen....OK"},
      {10, 25, 10, 0, "Konto Wird Gecheckt....WAiT...\r\nDu hast nicht genug Geld auf deinem Konto... BARGELD "
                      "ZAHLUNG [J/N] J\r\nCHECKE DEiNE BRiEFTASCHE..\r\nGELD wird Eingezahlt....OKi\r\n"
                      "Das Buch wird ihnen in Kuerze zugestellt.\r\n"},
      {24, 24, 24, 24, "BARGELD ZAHLUNG [J/N] J\r\nCHECKE DEiNE BRiEFTASCHE..\r\nDu hast nicht genug Geld bei dir....\r\n"},
      {-5, 30, -5, 5, "GELD wird Eingezahlt....OKi"},
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John();
    p.Flags[9] = 1;
    p.BankBalance = c.Bank;
    p.Money = c.Money;
    // The Enter after the order counts as J at the cash question, as the J in the expected texts
    // shows, so the same keys fit the orders paid from the account and those that fall back on
    // cash.
    const Terminal t = UseTerminal("2\r1\r2121\r1\r\r2\r0\r2\r3\r", p);
    const std::string what = std::to_string(c.Bank) + "/" + std::to_string(c.Money);
    EXPECT_THAT(t.Out, HasSubstr(c.Says)) << what;
    EXPECT_EQ(t.Player.BankBalance, c.BankAfter) << what;
    EXPECT_EQ(t.Player.Money, c.MoneyAfter) << what;
    // An order counts as paid when either amount has changed. Just then flag 7 is set and flag 9,
    // which opens the page, is cleared; a failed order must leave both flags as they were.
    const bool paid = c.BankAfter != c.Bank || c.MoneyAfter != c.Money;
    EXPECT_EQ(t.Player.Flags[7], paid ? 1 : 0) << what;
    EXPECT_EQ(t.Player.Flags[9], paid ? 0 : 1) << what;
    EXPECT_EQ(Count(t.Out, "EXTRA-AUSGABE fuer Gebiet"), 2u) << what;  // the page again after the order
  }
}

// The first paid order clears flag 9, yet the page stays open, so further orders go through until
// it is left. The account goes from 60 to 35 to 10, the third order takes the cash from 30 to 5,
// and the fourth finds less than 25 in both places.
TEST(BookTerminal, TheTaxBookCanBeOrderedAgainAndAgainWhileTheMoneyLasts) {
  players::PlayerRecord p = John();
  p.Flags[9] = 1;
  p.BankBalance = 60;
  p.Money = 30;
  const Terminal t = UseTerminal("2\r1\r2121\r1\r\r1\r\r1\r\r1\r\r2\r0\r2\r3\r", p);
  EXPECT_EQ(Count(t.Out, "Das Buch wird ihnen in Kuerze zugestellt."), 3u);
  EXPECT_EQ(Count(t.Out, "Du hast nicht genug Geld bei dir...."), 1u);
  EXPECT_EQ(t.Player.BankBalance, 10);
  EXPECT_EQ(t.Player.Money, 5);
  EXPECT_EQ(t.Player.Flags[7], 1);
}

// The payment changes the record in memory, 40 - 25 = 15, while the stored record keeps the old
// balance and flag 9. Until something else saves the player, the file does not know of the order.
TEST(BookTerminal, TheOrderIsNotSavedByTheTerminal) {
  players::PlayerRecord p = John();
  p.Flags[9] = 1;
  p.BankBalance = 40;
  // The scenario is kept here instead of calling UseTerminal, because ReadUsers needs it after the
  // run and a Terminal does not carry it.
  Scenario s;
  WriteUsers(s, {p});
  s.Keys("2\r1\r2121\r1\r\r2\r0\r2\r3\r");
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.Player = p;
    engine::Play(engine::MoveTo(kLaptop));
  });
  EXPECT_EQ(gSession.Player.BankBalance, 15);
  EXPECT_EQ(ReadUsers(s)[0].BankBalance, 40);
  EXPECT_EQ(ReadUsers(s)[0].Flags[9], 1);
}

// ---- the counter before a seller's text (routine 42) ----

TEST(CounterScreen, ClearsTheScreenAndDrawsTheCounterInBothForms) {
  // The same routine runs once for a caller with colours and once for a plain one; GraphicsMode 1
  // stands for the plain caller. The words of the counter must reach both.
  for (bool ansi : {true, false}) {
    Scenario s;
    s.Remote();
    s.Call([&] {
      if (!ansi) door::gDoor.Caller.GraphicsMode = 1;
      world::CallRoutine(42);
    });
    // The raw output is needed here: the test is about the escape codes themselves.
    const std::string out = s.Sent();
    EXPECT_THAT(out, HasSubstr("\x1b[2J")) << ansi;
    EXPECT_THAT(out, HasSubstr("B E D i E N U N G  -  B i T T E")) << ansi;
    EXPECT_THAT(out, HasSubstr("[KASSE]")) << ansi;
    // a plain caller gets no colour codes (the header's clear screen aside)
    const std::string body = out.substr(out.find("\r\n") + 2);
    // The comparison works both ways: a plain caller must get no code after the first line, and a
    // colour caller must get at least one.
    EXPECT_EQ(body.find("\x1b[") == std::string::npos, !ansi) << ansi;
  }
}

}  // namespace

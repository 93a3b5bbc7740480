// The temple with Qoz's potions, the rave street, the rubbish heap and the
// disco: each line typed in a room and what must follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"
#include "session/state.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

const RoomUnderTest kTempel{"Tempel", "Die Apotheke ist ein kleiner und dunkler Raum. An allen Waenden stehen Regale"};
const RoomUnderTest kRave{"Ravestrasse", "[RAVESTRASSE] Du stehst recht allein auf der Ravestrasse...von einer"};
const RoomUnderTest kMuell{"Im Muell", "Du schaust dir den Muell an und suchst nach brauchbaren Gegenstaenden."};
const RoomUnderTest kDiscoFull{"Disco", "paar Typen (1) stehen vor einer Tuer...Um dich herrum wird ziehmlich viel"};
// Shares its location with kDiscoFull. The player's Flags[8] decides which of the two texts the
// room shows, so each needs a player with the matching flag.
const RoomUnderTest kDiscoEmpty{"Disco", "ist vollkommen leer. Du kannst durch den Nebel eine Tuer (1) erkennen."};

// Compared as one block, dots and blank lines included, for both names of the sign, SCHILD and 4.
const std::string kPriceList =
    "Du liest das Schild:\r\n\r\n"
    "   Traenke               Kosten\r\n"
    "----------------        --------\r\n"
    "Leichte Wunden heilen......8 C\r\n"
    "Starke Wunden heilen......16 C\r\n"
    "Halbtod (?) heilen........20 C\r\n"
    "Was-gegen-Schlaflosigkeit..2 C\r\n"
    "Was-gegens-Einschlafen.....2 C\r\n\r\n";

TEST(Tempel, ObjectTable) {
  // A row holds the line typed, what must follow and, where a scene waits for input, the further
  // keys. TALK QOZ needs \r6\r\r: Enter after the greeting, 6 for the goodbye, Enter to send it
  // and one more to get back to the room. The rows TALK QOZ and TALK 1 take the same way, one
  // checking its first words and the other its last. Each object is tried by name and by number.
  CheckRoom(kTempel,
            {
                {"GO QOZ", Gives(Reply::NoNeed)},
                {"GO 1", Gives(Reply::NoNeed)},
                {"USE QOZ", Gives(Reply::Use)},
                {"TALK QOZ", Shows("Hi! Ich bin Qoz wie du ja schon weisst... hm .. was m\x94" "chtest du den?"),
                 "\r6\r\r"},
                {"TALK 1", Shows("Oh.. schade.. aber gut.. Auf Wiedersehn.."), "\r6\r\r"},
                {"LOOK QOZ", Shows("Qoz, ein wuerdevoller alter Mann, ist ein abenteuerlicher Wanderer, ein\r\n"
                                   "kraftvoller Kaempfer und Magister. Nun hat er sein Wissen in diese Apotheke\r\n"
                                   "gebracht, um machtvolle Traenke fuer junge Abenteurer zu brauen.\r\n\r\n")},
                {"TAKE 1", Gives(Reply::Take)},
                {"PUSH QOZ", Gives(Reply::Push)},
                {"GO TUER", Shows("Qoz schreit dich an: \"Bleib da gef\x84lligst weg!\".\r\n\r\n")},
                {"GO 2", Shows("Bleib da gef\x84lligst weg!")},
                {"USE 2", Gives(Reply::Use)},
                {"TALK TUER", Gives(Reply::Talk, "die Tuer")},
                {"LOOK 2", Shows("Eine kleine, kaum zu sehende Tuer.\r\n\r\n")},
                {"TAKE TUER", Gives(Reply::Take)},
                {"PUSH 2", Shows("Die Tuer ist zu.\r\n\r\n")},
                {"GO AUSGANGSTUER", Moves("Mainstreet Sued")},
                {"GO 3", Moves("Mainstreet Sued")},
                {"TALK 3", Gives(Reply::Talk, "die Ausgangtuer")},
                {"LOOK AUSGANGSTUER", Shows("Eine sehr alte, hoelzerne, mit verziehrungen beschnitzte Tuer halt.")},
                {"PUSH AUSGANGSTUER", Shows("Die Tuer ist zu.")},
                {"USE 3", Gives(Reply::Use)},
                {"GO SCHILD", Gives(Reply::NoNeed)},
                {"GO 4", Gives(Reply::NoNeed)},
                {"LOOK SCHILD", Shows(kPriceList)},
                {"LOOK 4", Shows(kPriceList)},
                {"TALK 4", Gives(Reply::Talk, "das Schild")},
                {"PUSH 4", Gives(Reply::Push)},
                {"GO 5", Nothing()},
                {"BUY 1", Nothing()},
                {"LOOK AROUND", Nothing()},
            },
            John("Tempel"));
}

// The potions: the number chosen, the money and hit points before, and
// what they are after (saved at once when sold).
TEST(Tempel, PotionsArePricedAndBounded) {
  // Potion 1 costs 8 and adds 15 points, potion 2 costs 16 and adds 25, potion 3 costs 20 and sets
  // 100. The buyer has to hold more than the price: with 8 the first is refused, with 9 it is sold
  // and 1 is left. The sum stops at 100, so 84 gives 99 while 85 and 86 both give 100.
  struct Case {
    int Choice;
    int32_t Money;
    // One signed byte, at most 127. The case that starts there has a plain sum of 127 + 15 = 142,
    // which no longer fits the type, and must still end at 100. Negative points are healed as
    // well: potion 3 takes -20 to 100.
    int8_t Hp;
    bool Sold;
    int32_t MoneyAfter;
    int8_t HpAfter;
  } cases[] = {
      {1, 8, 50, false, 8, 50},   {1, 9, 50, true, 1, 65},     {1, 9, 85, true, 1, 100},  {1, 9, 86, true, 1, 100},
      {1, 9, 84, true, 1, 99},    {1, 100, 127, true, 92, 100}, {2, 16, 10, false, 16, 10}, {2, 17, 10, true, 1, 35},
      {2, 17, 74, true, 1, 99},   {2, 17, 75, true, 1, 100},    {2, 17, 76, true, 1, 100}, {3, 20, 1, false, 20, 1},
      {3, 21, 1, true, 1, 100},   {3, -50, 1, false, -50, 1},   {3, 21, -20, true, 1, 100},
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Tempel");
    p.Money = c.Money;
    p.HitPoints = c.Hp;
    Scenario s;
    // The first Enter sends the line and the second passes the greeting. The one after the number
    // sends the choice, and the last three carry the scene on to the room.
    PlayFrom(s, "Tempel", "TALK QOZ\r\r" + std::to_string(c.Choice) + "\r\r\r\r", p);
    const std::string out = VisibleText(s.Sent());
    const std::string what = std::to_string(c.Choice) + "/" + std::to_string(c.Money) + "/" + std::to_string(c.Hp);
    EXPECT_EQ(gSession.Player.Money, c.MoneyAfter) << what;
    EXPECT_EQ(gSession.Player.HitPoints, c.HpAfter) << what;
    // Both messages are tested for being there and for being absent, so a sale that also printed
    // the refusal, or a case that printed neither, fails.
    EXPECT_EQ(out.find("du f\x81hlst dich Augenblicklich besser.") != std::string::npos, c.Sold) << what;
    EXPECT_EQ(out.find("Du kannst es dir nicht leisten.\r\n\r\n") != std::string::npos, !c.Sold) << what;
    if (c.Sold) {
      EXPECT_THAT(out, HasSubstr(c.Choice == 3 ? "ein paar Wassertropfen aus" : "ein paar Feuertropfen aus seinen"))
          << what;
    }
    // Read back from the player file, not from memory. A refused sale must leave the stored record
    // as it was.
    const auto saved = ReadUsers(s)[0];
    EXPECT_EQ(saved.Money, c.MoneyAfter) << what;
    EXPECT_EQ(saved.HitPoints, c.HpAfter) << what;
    EXPECT_EQ(gSession.Player.Location, "Tempel") << what;
    // Once on entering and once after the talk. A third would mean that the room was drawn again
    // in between.
    EXPECT_EQ(Count(out, kTempel.FirstLine), 2u) << what;  // back in the pharmacy
  }
}

TEST(Tempel, TheJokeComesBeforeEveryPotionButNotBeforeGoodbye) {
  const std::string joke = "Willst du nicht lieber ein Opf...aehm ein tolles selbstgebrautes Mittel von\r\nmir ausprobieren?";
  const std::string no = "Aehm.. nein Danke... besser nicht.";
  // The literal is split because a hex escape takes in every hex digit that follows, and the b of
  // the next word is one. The same holds for the c after \x94 in the object table.
  const std::string soldOut = "Tut mir leid, ist ausgegangen, und die Zutaten bekomme ich erst \x81" "bermorgen.";
  // In the last case 0, 7 and x are not valid choices, so the menu comes four times: at first and
  // after each of the three. The 6 then ends the talk without the joke.
  struct Case {
    std::string Keys;  // after TALK QOZ and the greeting
    bool Joke;
    std::string Answer;
  } cases[] = {
      {"4\r\r\r\r", true, soldOut},
      {"5\r\r\r\r", true, soldOut},
      {"6\r\r", false, "Oh.. schade.. aber gut.. Auf Wiedersehn.."},
      {"0\r7\rx\r6\r\r", false, "Oh.. schade.. aber gut.. Auf Wiedersehn.."},  // outside 1..6: the menu again
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Tempel");
    // Enough for any potion, so that no answer here can come from a lack of money.
    p.Money = 1000;
    Scenario s;
    PlayFrom(s, "Tempel", "TALK QOZ\r\r" + c.Keys, p);
    const std::string out = VisibleText(s.Sent());
    EXPECT_EQ(out.find(joke) != std::string::npos, c.Joke) << c.Keys;
    EXPECT_EQ(out.find(no) != std::string::npos, c.Joke) << c.Keys;
    const size_t answer = out.find(c.Answer);
    ASSERT_NE(answer, std::string::npos) << c.Keys;
    if (c.Joke) {
      // Being in the output is not enough: the player's refusal of the joke has to stand before
      // Qoz's answer.
      EXPECT_LT(out.find(no), answer) << c.Keys;
    }
    EXPECT_EQ(Count(out, "6. Aehm... lieber nichts...bis dann..."), c.Keys[0] == '0' ? 4u : 1u) << c.Keys;
    // Compares the whole record, so a change to the items, flags or location would show as well as
    // one to the money.
    EXPECT_EQ(gSession.Player, p) << c.Keys;  // nothing bought, nothing changed
    // The search starts at the answer, because the room's text from the first entry would
    // otherwise satisfy it.
    EXPECT_NE(out.find(kTempel.FirstLine, answer), std::string::npos) << c.Keys;
  }
}

TEST(Tempel, QozIsDrawnForAnsiCallersAndNamedForTheOthers) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Tempel", "LOOK QOZ\r\r", John("Tempel"), ansi);
    const std::string out = s.Sent();
    const size_t text = out.find("Qoz, ein wuerdevoller alter Mann");
    ASSERT_NE(text, std::string::npos);
    const size_t clear = out.rfind("\x1b[2J", text);
    ASSERT_NE(clear, std::string::npos);
    const std::string picture = out.substr(clear, text - clear);
    // 0xdb is the full block of the PC character set. ANSI callers must get it and the others must
    // not, and the name in brackets is checked the other way round.
    EXPECT_EQ(picture.find("\xdb") != std::string::npos, ansi);
    EXPECT_EQ(picture.find("[QOZ]") != std::string::npos, !ansi);
  }
}

TEST(Ravestrasse, ObjectTable) {
  // LOOK at the rubbish moves the player just as GO does, while LOOK at the disco only gives the
  // standard reply. The two talks with PUTZE answer her question with J and with n, so both letter
  // cases are covered.
  CheckRoom(kRave, {
                       {"GO DISCO", Moves("Disco")},
                       {"GO 1", Moves("Disco")},
                       {"TALK 1", Gives(Reply::Talk, "die Disco")},
                       {"LOOK DISCO", Gives(Reply::Look, "die Disco")},
                       {"GO MUELL", Moves("Im Muell")},
                       {"GO 2", Moves("Im Muell")},
                       {"LOOK MUELL", Moves("Im Muell")},
                       {"LOOK 2", Moves("Im Muell")},
                       {"TALK MUELL", Gives(Reply::Talk, "der Muell")},
                       {"TAKE 2", Gives(Reply::Take)},
                       {"GO PUTZE", Gives(Reply::NoNeed)},
                       {"GO 3", Gives(Reply::NoNeed)},
                       {"USE 3", Gives(Reply::Use)},
                       {"LOOK PUTZE", Shows("Du schaust die Putze an und fragst dich was mit ihr passiert ist.")},
                       {"TALK PUTZE", Shows("Du sprichst sie an, sie dich nicht.. tja.."), "J\r"},
                       {"TALK 3", Shows("Das ist auch besser so.."), "n\r"},
                       {"PUSH PUTZE", Gives(Reply::Push)},
                       {"GO MAINSTREET", Moves("Mainstreet Sued")},
                       {"GO 4", Moves("Mainstreet Sued")},
                       {"TALK 4", Gives(Reply::Talk, "die Mainstreet")},
                       {"GO LOWMEMSQUARE", Moves("Lowmemsquare")},
                       {"GO 5", Moves("Lowmemsquare")},
                       {"USE 5", Gives(Reply::Use)},
                       {"LOOK 5", Gives(Reply::Look, "der Lowmemsquare")},
                       {"TALKTO", Nothing()},
                       {"SAY HALLO", Nothing()},
                       {"GO 6", Nothing()},
                   },
            John("Ravestrasse"));
}

TEST(Ravestrasse, TheCleaningWomanAsksUntilJOrN) {
  Scenario s;
  // The question takes single keys. It is asked for x, again for the Enter after it and a third
  // time for j, which gives the count of 3 below.
  PlayFrom(s, "Ravestrasse", "TALK PUTZE\rx\r" "j\r", John("Ravestrasse"));
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Willst diese arme, vom Leben gebeutelte Frau wirklich ansprechen? (J/N) \r\n"), 3u);
  const size_t answer = out.find("Du sprichst sie an, sie dich nicht.. tja..");
  ASSERT_NE(answer, std::string::npos);
  EXPECT_NE(out.find(kRave.FirstLine, answer), std::string::npos);
}

TEST(Ravestrasse, TheStreetPictureIsForAnsiCallersOnly) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Ravestrasse", "", John("Ravestrasse"), ansi);
    const std::string out = s.Sent();
    const size_t text = out.find(kRave.FirstLine);
    ASSERT_NE(text, std::string::npos);
    // Only line ends ahead of the room's text are counted, so the description cannot add to them.
    // The limits of 17 and 3 lie far enough apart that a picture of 15 lines cannot pass for none.
    const size_t lines = Count(out.substr(0, text), "\r\n");
    if (ansi)
      EXPECT_GE(lines, 17u);  // header, blank line and the 15 lines of the picture
    else
      EXPECT_LE(lines, 3u);
  }
}

TEST(ImMuell, ObjectTable) {
  // Looking at the key picks it up just as TAKE does. The two rows check the first and the second
  // line of that same scene, and the extra Enters lead through it. The texts for the street are
  // matched letter for letter as the room prints them.
  CheckRoom(kMuell, {
                        {"GO SCHLUESSEL", Gives(Reply::NoNeed)},
                        {"GO 1", Gives(Reply::NoNeed)},
                        {"USE 1", Gives(Reply::Use)},
                        {"TALK SCHLUESSEL", Gives(Reply::Talk, "der Schluessel")},
                        {"LOOK SCHLUESSEL", Shows("Ein grosser, rostiger Schluessel. Du nimmst ihn auf alle Faelle"),
                         "\r\r"},
                        {"TAKE 1", Shows("erstmal mit... man weiss ja nie... :)"), "\r\r"},
                        {"PUSH 1", Gives(Reply::Push)},
                        {"GO STRASSE", Moves("Ravestrasse")},
                        {"GO 2", Moves("Ravestrasse")},
                        {"TALK 2", Gives(Reply::Talk, "die Stasse")},
                        {"LOOK STRASSE", Gives(Reply::Look, "die Stasse")},
                        {"TAKE MUELL", Nothing()},
                        {"LOOK 3", Nothing()},
                    },
            John("Im Muell"));
}

TEST(ImMuell, EveryLookGivesOneMoreKeyKeptInMemory) {
  players::PlayerRecord p = John("Im Muell");
  // An occupied slot in the middle shows that a new key goes into the first free one and
  // overwrites nothing: the three keys land in 1, 3 and 4.
  p.Items[2] = "Hotdog";
  Scenario s;
  // Of the three Enters the first sends the line and the other two pass the scene, so that the
  // next command is typed in the room.
  PlayFrom(s, "Im Muell", "LOOK SCHLUESSEL\r\r\rLOOK 1\r\r\rTAKE SCHLUESSEL\r\r\r", p);
  const auto& items = gSession.Player.Items;
  EXPECT_EQ(items[1], "Schluessel");
  EXPECT_EQ(items[2], "Hotdog");
  EXPECT_EQ(items[3], "Schluessel");
  EXPECT_EQ(items[4], "Schluessel");
  EXPECT_EQ(Count(VisibleText(s.Sent()), "OK. Du hast das nu..."), 3u);
  // The player file still holds the items from before the visit, the Hotdog alone, although the
  // session has three keys by now.
  EXPECT_EQ(ReadUsers(s)[0].Items, p.Items);  // not saved here
}

TEST(ImMuell, AFullInventoryTakesNoMoreKeys) {
  players::PlayerRecord p = John("Im Muell");
  // The slots run from 1 to 9, and all of them have to be taken for the refusal. Index 0 is left
  // as John sets it.
  for (size_t i = 1; i <= 9; ++i) p.Items[i] = "Schluessel";
  Scenario s;
  PlayFrom(s, "Im Muell", "TAKE 1\r\r\r", p);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Du kannst nicht nochmehr rumschleppen"));
  EXPECT_EQ(gSession.Player.Items, p.Items);
}

players::PlayerRecord Fled(uint8_t flag8) {
  players::PlayerRecord p = John("Disco");
  // The one field that tells the disco's two screens apart. 1 gives the empty room.
  p.Flags[8] = flag8;
  return p;
}

TEST(Disco, TwoScreensByTheFlagOfTheFlight) {
  // While the guests are there, 1 means TYPEN and the door is no object at all, so GO TUER does
  // nothing.
  CheckRoom(kDiscoFull,
            {
                {"GO TYPEN", Gives(Reply::NoNeed)},
                {"GO 1", Gives(Reply::NoNeed)},
                {"USE TYPEN", Gives(Reply::Use)},
                {"TALK 1", Gives(Reply::Talk, "die Typen")},
                {"LOOK TYPEN", Gives(Reply::Look, "die Typen")},
                {"TAKE 1", Gives(Reply::Take)},
                {"PUSH TYPEN", Gives(Reply::Push)},
                {"GO TUER", Nothing()},
                {"TALK TUER", Nothing()},
                {"GO STRASSE", Moves("Ravestrasse")},
                {"GO 2", Moves("Ravestrasse")},
                {"TALK 2", Gives(Reply::Talk, "die Strasse")},
                {"LOOK STRASSE", Gives(Reply::Look, "die Strasse")},
                {"LOOK AROUND", Shows("[VOR DER DiSCO]\r\nDu begutachtest die Muellhaufen vor der Disco. Scheinbar stammen")},
                {"GO 3", Nothing()},
            },
            Fled(0));
  // In the empty disco 1 means the door and TYPEN is unknown. The street keeps the number 2 in
  // both rooms.
  CheckRoom(kDiscoEmpty,
            {
                {"GO TUER", Gives(Reply::NotAvailable)},
                {"GO 1", Gives(Reply::NotAvailable)},
                {"USE TUER", Gives(Reply::NotAvailable)},
                {"TALK 1", Gives(Reply::Talk, "die Tuer")},
                {"LOOK TUER", Gives(Reply::Look, "die Tuer")},
                {"TAKE 1", Gives(Reply::Take)},
                {"PUSH TUER", Gives(Reply::Push)},
                {"GO TYPEN", Nothing()},
                {"TALK TYPEN", Nothing()},
                {"GO 2", Moves("Ravestrasse")},
                {"USE 2", Gives(Reply::Use)},
                {"LOOK AROUND", Shows("Reizueberflutung zu seien... Cool")},
            },
            Fled(1));
}

TEST(Disco, TheScreenHasNoOtherLines) {
  // The 2 shows that the test is for exactly 1: any other value tried here gives the full disco.
  for (uint8_t flag : {0, 1, 2}) {
    Scenario s;
    PlayFrom(s, "Disco", "", Fled(flag));
    // The expected text runs without a gap from the blank line before the description to the input
    // prompt, so one more line anywhere between them would fail.
    const std::string out = VisibleText(s.Sent());
    if (flag == 1)
      EXPECT_THAT(out, HasSubstr("\r\n\r\nDu bist in einer stickigen Disco, wo pausenlos wummernde Musik spielt. Sie\r\n"
                                 "ist vollkommen leer. Du kannst durch den Nebel eine Tuer (1) erkennen.\r\n"
                                 "Hinter dir ist die Tuer, die zur Strasse (2) fuehrt.\r\n\r\nWas willste nu? "));
    else
      EXPECT_THAT(out, HasSubstr("\r\n\r\nDu bist in einer stickigen Disco, wo pausenlos wummernde Musik spielt. Ein\r\n"
                                 "paar Typen (1) stehen vor einer Tuer...Um dich herrum wird ziehmlich viel\r\n"
                                 "geredet; du kannst aber nicht verstehen worum`s geht. Hinter dir ist die Tuer,\r\n"
                                 "die zur Strasse (2) fuehrt.\r\n\r\nWas willste nu? "));
  }
}

}  // namespace

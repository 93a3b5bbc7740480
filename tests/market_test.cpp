// The market streets: the empty street, the market street, the square with
// the ticket sale and the shuttle with its four journeys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "walk_support.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The first string is the place a walk starts from, the second the opening of the text shown
// there. That text also serves the later tests as FirstLine, to tell from the output that the
// player stands in the room.
const RoomUnderTest kLeer{"Leerstrasse", "Du bist allein auf der Leerstrasse, die wohl deshalb so heisst."};
const RoomUnderTest kMarkt{"Marktstrasse", "Du stehst mitten auf der Marktstrasse, auf der ne` Menge los ist"};
const RoomUnderTest kPlatz{"Marktplatz", "Auf dem Marktplatz relativ viel los."};

// The ticket sale waits for J or N after the seller's screen (routine 42,
// which may wait for Enter itself): the Enter typed first is no answer.
const std::string kYes = "\rJ\r\r\r";
// Same shape as the yes keys, so only the answer itself differs between a purchase and a refusal.
const std::string kNo = "\rN\r\r\r";

// Builds on John and sets the money, so a case controls exactly what the sale or the shuttle looks
// at. The item name must be spelled as in Tickets, which compares the whole string.
players::PlayerRecord WithMoney(int32_t money, bool ticket = false) {
  players::PlayerRecord p = John();
  p.Money = money;
  // The ticket lies in the fourth slot, not the first, so a journey succeeds only if the ticket is
  // found further down the inventory.
  if (ticket) p.Items[4] = "Karte";
  return p;
}

// Returns a count instead of a yes or no, so a test can tell one ticket from two, for example when
// a purchase is booked twice.
size_t Tickets(const players::PlayerRecord& p) {
  size_t n = 0;
  // Slots are counted from 1 to 9 and index 0 is left out. The comparison gives 0 or 1, which is
  // added to the sum.
  for (size_t i = 1; i <= 9; ++i) n += p.Items[i] == "Karte";
  return n;
}

// Each row is a typed line and the expected result, and names and numbers are both tried: 1 is the
// Marktstrasse, 2 the Supermarkt, 4 the Hochhaus. GO 5 lies just past the last number and must do
// nothing. The MENU row carries a third value, the keys that leave the menu again.
TEST(EmptyStreet, Table) {
  CheckRoom(kLeer, {
                       {"GO MARKTSTRASSE", Moves("Marktstrasse")},
                       {"go 1", Moves("Marktstrasse")},
                       {"USE 1", Gives(Reply::Use)},
                       {"TALK 1", Gives(Reply::Talk, "die Marktstrasse")},
                       {"LOOK MARKTSTRASSE", Gives(Reply::Look, "die Marktstrasse")},
                       {"GO SUPERMARKT", Gives(Reply::NoNeed)},
                       {"TALK 2", Gives(Reply::Talk, "der Supermarkt")},
                       {"PUSH 2", Gives(Reply::Push)},
                       {"LOOK PARKSTRASSE", Gives(Reply::Look, "die Parkstrasse")},
                       {"GO HOCHHAUS", Moves("Hochhaus")},
                       {"GO 4", Moves("Hochhaus")},
                       {"USE 4", Gives(Reply::Use)},
                       // the high-rise goes by the name of the street
                       {"TALK HOCHHAUS", Gives(Reply::Talk, "die Parkstrasse")},
                       {"LOOK 4", Gives(Reply::Look, "die Parkstrasse")},
                       {"TAKE 4", Gives(Reply::Take)},
                       {"GO 5", Nothing()},
                       {"KARTE", Shows("Sector C,D")},
                       {"MENU", Shows("13. EXiT"), "13\r"},
                   });
}

// The way to the Parkstrasse has its own test because two outcomes are accepted: the player
// arrives, or stays in the Leerstrasse with exactly one refusal.
TEST(EmptyStreet, TheParkStreetIsRoutine35) {
  // The target name is taken from the routine table, so the test keeps working if the place of
  // routine 35 is renamed there.
  const std::string street(world::RoutineRoom(35).Location);
  for (const char* line : {"GO PARKSTRASSE", "GO 3"}) {
    Scenario s;
    PlayFrom(s, "Leerstrasse", std::string(line) + "\r");
    const std::string& at = gSession.Player.Location;
    // there, or handed back by the routine's refusal
    EXPECT_TRUE(at == street || (at == "Leerstrasse" && RepliesIn(VisibleText(s.Sent()), Reply::NotAvailable) == 1))
        << line << " " << at;
  }
}

// The neighbours are 1 for the Marktplatz and 2 for the Leerstrasse, so GO 3 is the first number
// without a target.
TEST(MarketStreet, Table) {
  CheckRoom(kMarkt, {
                        {"GO MARKTPLATZ", Moves("Marktplatz")},
                        {"GO 1", Moves("Marktplatz")},
                        {"TALK 1", Gives(Reply::Talk, "Der Marktplatz")},
                        {"LOOK MARKTPLATZ", Gives(Reply::Look, "Die Marktplatz")},
                        {"GO LEERSTRASSE", Moves("Leerstrasse")},
                        {"GO 2", Moves("Leerstrasse")},
                        {"TALK LEERSTRASSE", Gives(Reply::Talk, "Die Leerstrasse")},
                        {"TAKE 2", Gives(Reply::Take)},
                        {"GO 3", Nothing()},
                        {"STATUS", Shows("Item 9")},
                    });
}

// Here 1 is the shuttle, 2 the ticket and 3 the way back. Only the ticket is for sale, hence BUY 1
// and BUY 3 do nothing. KARTE alone shows the map, while USE KARTE means the ticket. Commands that
// start the sale or a journey ask for more keys and are tested separately below.
TEST(MarketSquare, Table) {
  CheckRoom(kPlatz, {
                        {"USE KARTE", Gives(Reply::Use)},
                        {"TALK 2", Gives(Reply::Talk, "Die Karte")},
                        {"LOOK KARTE", Gives(Reply::Look, "Die Karte")},
                        {"PUSH 2", Gives(Reply::Push)},
                        {"TAKE SHUTTLESERVICE", Gives(Reply::Take)},
                        {"TALK 1", Gives(Reply::Talk, "Der Shuttleservice")},
                        {"LOOK SHUTTLESERVICE", Gives(Reply::Look, "Der Shuttleservice")},
                        {"PUSH 1", Gives(Reply::Push)},
                        {"GO MARKTSTRASSE", Moves("Marktstrasse")},
                        {"GO 3", Moves("Marktstrasse")},
                        {"TALK 3", Gives(Reply::Talk, "Der Marktstrasse")},
                        {"LOOK 3", Gives(Reply::Look, "Die Marktstrasse")},
                        {"BUY 1", Nothing()},
                        {"BUY 3", Nothing()},
                        {"GO 4", Nothing()},
                        {"KARTE", Shows("Sector C,D")},
                    });
}

// Covers both sides of the price limit: with 2 Credits the sale succeeds and leaves 0, with 1 it
// is refused and leaves 1. The row with 10 Credits ends at 8, which shows that the price is
// subtracted and the purse not simply emptied. GO opens the same sale as BUY.
TEST(MarketSquare, TheTicketSale) {
  struct Case {
    std::string Line;
    int32_t Money;
    std::string Keys;
    std::string Shown;
    int32_t MoneyAfter;
    size_t TicketsAfter;
  } cases[] = {
      {"BUY KARTE", 2, kYes, "Da hast du sie.", 0, 1},
      {"buy 2", 10, kYes, "Da hast du sie.", 8, 1},
      {"GO KARTE", 2, kYes, "Da hast du sie.", 0, 1},
      {"GO 2", 2, kYes, "Da hast du sie.", 0, 1},
      {"BUY KARTE", 1, kYes, "Du hast nicht genug Geld...", 1, 0},
      {"BUY KARTE", 0, kYes, "Du hast nicht genug Geld...", 0, 0},
      {"BUY KARTE", 2, kNo, "Dann eben nich...", 2, 0},
      {"BUY KARTE", 2, "\rn\r\r\r", "Dann eben nich...", 2, 0},  // the key is upper-cased
  };
  for (const Case& c : cases) {
    // A fresh scenario for each case keeps the money, the ticket and the output of one sale out of
    // the next.
    Scenario s;
    PlayFrom(s, "Marktplatz", c.Line + "\r" + c.Keys, WithMoney(c.Money));
    const std::string out = VisibleText(s.Sent());
    const std::string what = c.Line + " " + std::to_string(c.Money) + " " + c.Keys;
    // The question is expected in every case, even with 0 Credits: a lack of money is only
    // reported after the answer.
    EXPECT_THAT(out, HasSubstr("Die Karte kostet 2 Credits... willste se` haben oder nich? (J/N)")) << what;
    EXPECT_THAT(out, HasSubstr(c.Shown)) << what;
    EXPECT_EQ(gSession.Player.Money, c.MoneyAfter) << what;
    EXPECT_EQ(Tickets(gSession.Player), c.TicketsAfter) << what;
    // A sale is saved at once; a refusal changes nothing, stored or not.
    const players::PlayerRecord stored = ReadUsers(s)[0];
    EXPECT_EQ(stored.Money, c.MoneyAfter) << what;
    EXPECT_EQ(Tickets(stored), c.TicketsAfter) << what;
    EXPECT_EQ(gSession.Player.Location, "Marktplatz") << what;
  }
}

TEST(MarketSquare, TakeKarteShowsTheHintThenTheSale) {
  Scenario s;
  PlayFrom(s, "Marktplatz", "TAKE KARTE\r\r" + kYes, WithMoney(5));
  const std::string out = VisibleText(s.Sent());
  // The hint is matched across its line break, including the hyphen that splits the word, so a
  // changed wrap fails here.
  const size_t hint = out.find("Hmm, an sich keine schlechte Idee. Als du einen Blick auf die Knarre des Ver-\r\n"
                               "kaeufers wirfst, ueberlegst du es dir nochmal. Kauf lieber eine Karte (BUY KARTE)");
  // Stops the test when the hint is missing, since its position is the starting point of the next
  // search.
  ASSERT_NE(hint, std::string::npos);
  // Searching from the hint onwards proves the order: a price question printed before it would not
  // count.
  EXPECT_NE(out.find("Die Karte kostet 2 Credits", hint), std::string::npos);
  EXPECT_EQ(gSession.Player.Money, 3);
  EXPECT_EQ(Tickets(gSession.Player), 1u);
}

// The price is taken although no slot is free: 2 Credits become 0 and no ticket is added. Whoever
// changes the order of paying and storing the item must expect this test to fail.
TEST(MarketSquare, AFullInventoryKeepsThePrice) {
  players::PlayerRecord p = WithMoney(2);
  // Fills all nine slots with something other than a ticket, so the count is 0 before the purchase
  // too.
  for (size_t i = 1; i <= 9; ++i) p.Items[i] = "Stein";
  Scenario s;
  PlayFrom(s, "Marktplatz", "BUY KARTE\r" + kYes, p);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Du kannst nicht nochmehr rumschleppen"));
  // Read from the stored record, so the payment has been saved and not just made in the session.
  EXPECT_EQ(ReadUsers(s)[0].Money, 0);
  EXPECT_EQ(Tickets(ReadUsers(s)[0]), 0u);
}

// The player has 50 Credits, far more than the price, to show that only the ticket counts at the
// counter and that nothing is sold there.
TEST(MarketSquare, TheShuttleWithoutATicket) {
  for (const char* line : {"USE 1", "GO 1", "USE SHUTTLESERVICE", "GO SHUTTLESERVICE"}) {
    Scenario s;
    PlayFrom(s, "Marktplatz", std::string(line) + "\r\r", WithMoney(50));
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr("Du kommst auf einen riesigen Platz auf dem die verschiedensten Fahr- und\r\n"
                               "Flugzeuge stehen. Wie die Kartenverkaeuferin gesagt hat, siehst du mehrere\r\n"
                               "Schalter gleich links. Du gehst hin und stellst dich an einem der Schalter\r\n"
                               "an. Du bist an der Reihe, eine Frau nimmt dein Ticket ueberprueft es kurz\r\n"
                               "und sagt dann:\r\n\r\nDu solltest dir mal ein Ticket zulegen.\r\n"))
        << line;
    // Once on entering the square at the start and once more when the counter sends the player
    // back.
    EXPECT_EQ(Count(out, kPlatz.FirstLine), 2u) << line;
    EXPECT_EQ(gSession.Player.Location, "Marktplatz") << line;
  }
}

// The departure point and the two screens of a journey; the walk ends on
// the festival ground.
const std::string kJourney = "\r\r\r";

TEST(MarketSquare, WithATicketTheShuttleTravelsAgainAndAgain) {
  Scenario s;
  PlayFrom(s, "Marktplatz", "USE 1\r" + kJourney, WithMoney(0, true));
  const std::string out = VisibleText(s.Sent());
  // The slash after "links" belongs to the text for ticket holders; the refusal has a full stop
  // there. The match therefore also tells the two screens apart.
  EXPECT_THAT(out, HasSubstr("Schalter gleich links/ Du gehst hin und stellst dich an einem der Schalter\r\n"));
  // Ends before the name of the vehicle, which is random and differs from run to run of the game.
  EXPECT_THAT(out, HasSubstr("Du gehst zu deinem Abreisepunkt. Dort erwartet dich ein "));
  EXPECT_THAT(out, HasSubstr("Irgendwann in der Fruehe kommt ihr an. Alle steigen froehlich und gluecklich\r\n"));
  EXPECT_EQ(gSession.Player.Location, "Festplatz");
  // The ticket survives the journey, so it can be used for another one.
  EXPECT_EQ(Tickets(gSession.Player), 1u);  // looked at, not taken

}

// Tries one seed after another until every departure point has come up. The table is ordered by
// departure point, so the entry at index 0 belongs to point 1 and its vehicle must be the Bus.
TEST(MarketSquare, TheVehicleIsDrawnAtRandomAndEachJourneyEndsOnTheFestivalGround) {
  struct Trip {
    const char* Vehicle;
    const char* Story;
    const char* Arrival;
  } trips[] = {
      {"Bus", "Du steigst in  den Bus ein und  schaust dich kurz um. Neben  ganz *normalen*",
       "aus dem Bus. Und sehen einem tollem Tag entgegen."},
      {"Flugzeug", "sagt der Mann und geht zur Pilotentoilette. Der Flug beginnt.",
       "aus dem Flugzeug. Und sehen einem tollem Tag entgegen."},
      {"U-Boot", "Du steigst in das UBoot ein und schaust  dich kurz um. Neben ganz *normalen*",
       "aus dem UBoot. Und sehen einem tollem Tag entgegen."},
      {"Tandem", "\"Na gegen Morgen wuerde ich sagen\" antwortet der Radler und geht nach vorne.\r\n"
                 "Dann geht die Radtour los.\r\n",
       "vom Tandem. Und sehen einem tollem Tag entgegen."},
  };
  std::set<int> seen;
  // Ends early once all four points were seen; the limit of 40 seeds keeps the loop finite if one
  // of them never comes up.
  for (uint32_t seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
    Scenario s(seed);
    PlayFrom(s, "Marktplatz", "USE 1\r" + kJourney, WithMoney(0, true));
    const std::string out = VisibleText(s.Sent());
    int found = 0;
    for (int n = 1; n <= 4; ++n) {
      const Trip& t = trips[n - 1];
      // Ties the number to the vehicle: point 2 has to be followed by Flugzeug and the line end,
      // so a right number with a wrong vehicle is not found.
      const std::string point = "\"Bitte begeben sie sich zu Abreisepunkt " + std::to_string(n) + " !\"\r\n\r\n" +
                                "Du gehst zu deinem Abreisepunkt. Dort erwartet dich ein " + t.Vehicle + "\r\n";
      if (out.find(point) == std::string::npos) continue;
      ++found;
      seen.insert(n);
      EXPECT_THAT(out, HasSubstr(t.Story)) << seed;
      EXPECT_THAT(out, HasSubstr(t.Arrival)) << seed;
    }
    // Exactly one match: 0 means an unknown pairing of point and vehicle, 2 or more that several
    // departures were printed in one journey.
    EXPECT_EQ(found, 1) << seed;
    EXPECT_EQ(gSession.Player.Location, "Festplatz") << seed;
  }
  // Fails if some vehicle was never drawn, in which case its story and arrival texts would have
  // gone unchecked.
  EXPECT_EQ(seen.size(), 4u);
}

// Plays the whole way through the login instead of starting in a room, so the places, the sale and
// the saving are tested together. The second half depends on the record that the first one leaves
// behind.
TEST(MarketStreets, ANewPlayerBuysATicketAndTravelsWithItAfterTheNextLogin) {
  Scenario s;
  LogIn(s, {}, kNewPlayer + kToTheUfo +
         "USE PULT\r2\r\r"  // the green button: the empty street
         "GO HOCHHAUS\rLOOK 1\r\rGO 4\r"
         "GO 1\rGO MARKTPLATZ\r"
         "GO 1\r\r"          // no ticket yet
         "BUY KARTE\r" + kYes +
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  // The stations follow the typed keys; the Leerstrasse and the Marktplatz appear twice because
  // the player comes back to them from the Hochhaus and after the sale.
  ExpectRoute(VisibleText(s.Sent()),
              {"[MAINSTREET WEST]", "[UFO]", "ein gruener Strahl", kLeer.FirstLine.c_str(), "[HOCHHAUS]",
               "Hausmeister Kowalski", kLeer.FirstLine.c_str(), kMarkt.FirstLine.c_str(), kPlatz.FirstLine.c_str(),
               "Du solltest dir mal ein Ticket zulegen.", "Die Karte kostet 2 Credits", "Da hast du sie.",
               "OK. Du hast das nu...", kPlatz.FirstLine.c_str(), "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  // Must hold before the first record is read, as indexing an empty list would be undefined.
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Marktplatz");
  // One ticket at 2 Credits was bought, so the player came to the sale with 100.
  EXPECT_EQ(users[0].Money, 98);
  EXPECT_EQ(Tickets(users[0]), 1u);

  Scenario again;
  // The records of the first run are handed over as they were stored. USE 1 works as the very
  // first command because the player continues on the Marktplatz.
  LogIn(again, users, "USE 1\r" + kJourney + "EXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  ExpectRoute(second, {kPlatz.FirstLine.c_str(), "Abreisepunkt", "Irgendwann in der Fruehe kommt ihr an.",
                       "Du bist auf einem relativ vollem Platz", "Thanx for Playing ZOX!ZUB"});
  // A returning player must not get this text.
  EXPECT_THAT(second, Not(HasSubstr("Welcome on ZOX Land")));
  // The new place is stored as well, so another login would start on the festival ground, with the
  // ticket still in the inventory.
  EXPECT_EQ(ReadUsers(again)[0].Location, "Festplatz");
  EXPECT_EQ(Tickets(ReadUsers(again)[0]), 1u);
}

}  // namespace

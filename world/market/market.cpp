// The streets to the yearly festival: the empty street, the busy market
// street and the market square, where the ticket is sold and the shuttle
// takes ticket holders to the festival ground by a vehicle drawn at random.

#include <string>
#include <string_view>

#include "platform/random.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/streets/streets.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Leads the player from the empty street over the market street to the square and from there to
// the festival. The three rooms are tables whose GO cells link them in a chain, so walking needs
// no code of its own. On the square, one scene sells the ticket and another looks for it in the
// player's belongings; the item name "Karte" is what ties them together. With a ticket, the
// shuttle picks a vehicle, shows its story and returns a move to the festival ground. The rooms
// are declared first because their tables point at each other in both directions.
extern const Room kLeerstrasse, kMarktstrasse, kMarktplatz;

// Used for the check and for the payment. The question put to the player spells out the 2 credits
// itself, so it has to be changed along with this.
constexpr int32_t kTicketPrice = 2;

// ---- the empty street and the market street ----

constexpr Room kLeerstrasse{
    .Location = "Leerstrasse",
    .Picture = ShowPictureStreet,
    .Description =
        {
            "Du bist allein auf der Leerstrasse, die wohl deshalb so heisst. In der Ferne ,",
            "aus Richtung der Marktstrasse (1) ,kannst du Gebruell und andere Laute ver-",
            "nehmen. Du kannst auf der Strasse noch einen Supermarkt (2) entdecken, der",
            "aber z.Zt zu ist. Hinter dir liegt die Parkstrasse (3), von der du gekommen",
            "bist...vor dir steht ein Hochhaus (4)",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TALK", "TAKE", "PUSH", "LOOK"},
             .Objects =
                 {
                     {1, {"MARKTSTRASSE"},
                      {To(kMarktstrasse), UseReply(), TalkReply("die Marktstrasse"), TakeReply(), PushReply(),
                       LookReply("die Marktstrasse")}},
                     {2, {"SUPERMARKT"},
                      {NoNeed(), UseReply(), TalkReply("der Supermarkt"), TakeReply(), PushReply(),
                       LookReply("der Supermarkt")}},
                     {3, {"PARKSTRASSE"},
                      {Run(Routine::Parkstrasse), UseReply(), TalkReply("die Parkstrasse"), TakeReply(), PushReply(),
                       LookReply("die Parkstrasse")}},
                     // TALK and LOOK take the high-rise for the Parkstrasse.
                     {4, {"HOCHHAUS"},
                      {Run(Routine::Hochhaus), UseReply(), TalkReply("die Parkstrasse"), TakeReply(), PushReply(),
                       LookReply("die Parkstrasse")}},
                 }},
        },
};

// The middle of the chain: GO leads on to the square or back to the empty street, both given as
// rooms and not as names. The six cells of each object stand in the order of Verbs, and the digit
// in front is the number shown in the description.
constexpr Room kMarktstrasse{
    .Location = "Marktstrasse",
    .Picture = ShowPictureStreet,
    .Description =
        {
            "Du stehst mitten auf der Marktstrasse, auf der ne` Menge los ist... Leute",
            "ueber Leute stehen um den Marktplatz (1) herum, wo die alljaehrlichen MUD-",
            "Festspiele stattfinden....Hinter dir liegt die Leerstrasse (2), die immer-",
            "noch recht leer aussieht...",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TALK", "TAKE", "PUSH", "LOOK"},
             .Objects =
                 {
                     {1, {"MARKTPLATZ"},
                      {To(kMarktplatz), UseReply(), TalkReply("Der Marktplatz"), TakeReply(), PushReply(),
                       LookReply("Die Marktplatz")}},
                     {2, {"LEERSTRASSE"},
                      {To(kLeerstrasse), UseReply(), TalkReply("Die Leerstrasse"), TakeReply(), PushReply(),
                       LookReply("Die Leerstrasse")}},
                 }},
        },
};

// ---- the ticket ----

Next TicketSale(Visit&) {
  ShowHeader();
  // Neither J nor N, so the question is asked at least once.
  uint8_t key = 0;
  while (key != 'J' && key != 'N') {
    // Drawn inside the loop, so a wrong key brings up a fresh counter with the question below it
    // instead of piling up lines.
    CallRoutine(Routine::CounterScreen);
    DoorWriteLn("Die Karte kostet 2 Credits... willste se` haben oder nich? (J/N)");
    key = ReadUpperKey();
  }
  // Clears the question away before the seller's answer is shown. From here on the key is J or N
  // and nothing else.
  CallRoutine(Routine::CounterScreen);
  if (key == 'N') {
    DoorWriteLn("Dann eben nich...");
    PressEnter();
  } else if (CanPay(kTicketPrice)) {
    DoorWriteLn("Da hast du sie.");
    // Paid even when there is no room left for it.
    GiveItem("Karte");
    // Called without a Save argument, so the default applies and not the delayed saving used for
    // the job wages and the slot machine.
    Pay(kTicketPrice);
  } else {
    DoorWriteLn("Du hast nicht genug Geld...");
    PressEnter();
  }
  // Bought, declined or too poor, the player stays on the square.
  return Stay();
}

// Answers TAKE KARTE: first the warning, then the ordinary sale with the same visit, so the player
// can still say no there.
Next HintThenSale(Visit& v) {
  ShowHeader();
  DoorWriteLn("Hmm, an sich keine schlechte Idee. Als du einen Blick auf die Knarre des Ver-");
  DoorWriteLn("kaeufers wirfst, ueberlegst du es dir nochmal. Kauf lieber eine Karte (BUY KARTE)");
  // The sale opens by clearing the screen, so the hint would vanish unread without this wait.
  PressEnter();
  return TicketSale(v);
}

// ---- the shuttle and the four journeys ----

struct Vehicle {
  std::string_view Name;                  // what waits at the departure point
  // The stories differ in length: the bus has 8 lines, the submarine 10. The list only refers to
  // its lines, and copying a Vehicle would not copy them, which is why the code below passes
  // vehicles by reference.
  std::initializer_list<Literal> Story;
  std::string_view Arrival;               // how everybody gets off
};

// The position gives the departure point: bus 1, plane 2, submarine 3, tandem 4. Name completes
// "Dort erwartet dich ein" and Arrival completes "Alle steigen froehlich und gluecklich", so both
// must fit the grammar of those lines.
constexpr Vehicle kVehicles[4] = {
    {"Bus",
     {
         "Du steigst in  den Bus ein und  schaust dich kurz um. Neben  ganz *normalen*",
         "Fahrgaesten sitzt da  auch ein ziemlich  haariger Typ mit langen Eckzaehnen,",
         "der  die  ganze Zeit aus dem Fenster zum Mond hochstarrt und dabei leise vor",
         "sich hin knurrt. Du setzt dich lieber ganz nach vorne und fragst den Fahrer,",
         "wann ihr denn da seid. Der Fahrer kratzt sich  am Kopf, guckt auf seine Uhr,",
         "dann auf den Haarigen  und dann wieder auf die Uhr.  \"So gegen Morgen\", sagt",
         "er, \"wenn der da hinten bis dahin keinen Hunger kriegt...\" Dann macht er die",
         "Tuer zu und gibt Gas.",
     },
     "aus dem Bus. Und sehen einem tollem Tag entgegen."},
    {"Flugzeug",
     {
         "Du steigst in  das Flugzeug und schaust dich kurz um. Neben  ganz *normalen*",
         "Passagieren sitzt da auch ein kreidebleicher  Kerl mit schwarzem Umhang, der",
         "dich  die  ganze Zeit anlaechelt. Dabei blitzen  zwei ziemlich spitze Zaehne",
         "auf. Du setzt dich lieber ans andere Ende und fragst  einen Mann mit Muetze,",
         "wann  ihr  denn  da seid.  \"Erst  machen wir noch  eine  Zwischenlandung  in",
         "Transsilvanien,  da steigt die  Verwandtschaft von dem Herrn  da hinten  zu.",
         "Aber  so gegen  Morgen  sind  wir  da. Vor Sonnenaufgang, das  ist dem Herrn",
         "naemlich ganz wichtig\",",
         "sagt der Mann und geht zur Pilotentoilette. Der Flug beginnt.",
     },
     "aus dem Flugzeug. Und sehen einem tollem Tag entgegen."},
    {"U-Boot",
     {
         "Du steigst in das UBoot ein und schaust  dich kurz um. Neben ganz *normalen*",
         "Passagieren  sitzt da  auch ein ziemlich  schuppiger  Typ mit Flossen  statt",
         "Haenden, der staendig nach Luft schnappt und dabei ganz komisch vor sich hin",
         "blubbert. Du fragst den Kapitaen, wann ihr denn da seid. Der  guckt erst den",
         "Schuppigen an,  dann sein Periskop, und meint: \"Der da  hat beim letzten Mal",
         "aus  Versehen  den  Knopf  fuer  die  Selbstversenkung  erwischt.  Bevor wir",
         "losfahren, brauchen wir erstmal ein  neues  UBoot. Und einen neuen Kapitaen,",
         "ich bin naemlich nur der Hausmeister.\"  Zwei Stunden  spaeter ist beides da,",
         "und  der  neue Kapitaen sagt: \"So gegen  Morgen.\" Dann schliesst er die Luke",
         "und das UBoot taucht ab. Blubb.",
     },
     "aus dem UBoot. Und sehen einem tollem Tag entgegen."},
    {"Tandem",
     {
         "Du steigst auf das Tandem  und schaust dich  kurz um. Neben  ganz *normalen*",
         "Mitfahrern sitzt auf dem Gepaecktraeger auch ein ziemlich besoffener Typ mit",
         "Schwimmfuessen  und  einem gelben Schnabel, der die  ganze Zeit \"Quak\" lallt",
         "und an einer Flasche \"Entengruetze 80%\" nuckelt. Wie ihr alle auf ein Tandem",
         "passt, ist  dir ein Raetsel,  aber du fragst lieber  nicht.  Der Typ rutscht",
         "immer wieder vom Gepaecktraeger, und jedesmal muessen alle anhalten und  ihn",
         "wieder draufsetzen. Du fragst einen Radler mit Helm, wann ihr denn da seid.",
         "\"Na gegen Morgen wuerde ich sagen\" antwortet der Radler und geht nach vorne.",
         "Dann geht die Radtour los.",
     },
     "vom Tandem. Und sehen einem tollem Tag entgegen."},
};

// The counters of the shuttle; the third line differs with and without a
// ticket.
void AtTheCounters(std::string_view thirdLine) {
  // Ends on "und sagt dann:" without waiting, so the caller has to write what the woman says and
  // then call PressEnter.
  ShowHeader();
  DoorWriteLn("Du kommst auf einen riesigen Platz auf dem die verschiedensten Fahr- und");
  DoorWriteLn("Flugzeuge stehen. Wie die Kartenverkaeuferin gesagt hat, siehst du mehrere");
  DoorWriteLn(thirdLine);
  DoorWriteLn("an. Du bist an der Reihe, eine Frau nimmt dein Ticket ueberprueft es kurz");
  DoorWriteLn("und sagt dann:");
  DoorNewLine();
}

// Two screens, departure and arrival, the same for all vehicles apart from the story and the last
// line. Nothing is charged and no item is touched.
Next Journey(const Vehicle& v) {
  ShowHeader();
  DoorWriteLines(v.Story);
  DoorNewLine();
  // Keeps the story on the screen until it has been read; the arrival begins by clearing it.
  PressEnter();
  ShowHeader();
  DoorWriteLn("Irgendwann in der Fruehe kommt ihr an. Alle steigen froehlich und gluecklich");
  DoorWriteLn(v.Arrival);
  DoorNewLine();
  PressEnter();
  // Given by name because the room is private to the festival's own source. It has to match that
  // room's location exactly.
  return MoveTo("Festplatz");
}

// The ticket is looked at, never taken: it takes its holder again and again.
Next Shuttle(Visit&) {
  // The name must be the same as the one given out by the sale. This case is finished before a
  // vehicle is drawn, so without a ticket no departure point is announced.
  if (!HasItem("Karte")) {
    AtTheCounters("Schalter gleich links. Du gehst hin und stellst dich an einem der Schalter");
    DoorWriteLn("Du solltest dir mal ein Ticket zulegen.");
    DoorNewLine();
    PressEnter();
    // Stays on the square, where the ticket can be bought.
    return Stay();
  }
  // Counted from 1 because the number is read out to the player; the table is then read with n -
  // 1. If Random gives 2, n is 3, the woman names departure point 3 and kVehicles[2] is the
  // submarine.
  const int n = platform::Random(4) + 1;
  const Vehicle& v = kVehicles[n - 1];
  AtTheCounters("Schalter gleich links/ Du gehst hin und stellst dich an einem der Schalter");
  DoorWriteLn("\"Bitte begeben sie sich zu Abreisepunkt " + std::to_string(n) + " !\"");
  DoorNewLine();
  // Written without a line break, so that the vehicle's name ends the sentence.
  DoorWrite("Du gehst zu deinem Abreisepunkt. Dort erwartet dich ein ");
  DoorWriteLn(v.Name);
  PressEnter();
  // Passes the journey's move on as its own result, which is what takes the player off the square.
  return Journey(v);
}

// Three command groups, because each object has its own order of verbs, and the ticket also knows
// BUY. For the ticket, BUY and GO open the sale directly, while TAKE goes through the hint first.
// USE and GO both start the shuttle, but the market street is reached by GO alone. The numbers
// belong to the objects, so 2 may stand before 1.
constexpr Room kMarktplatz{
    .Location = "Marktplatz",
    .Description =
        {
            "Auf dem Marktplatz relativ viel los. Es gibt hier einen Shuttleservice (1),",
            "der die Leute zu dem Fest bringt. Aber vorher muss man wohl ne Karte (2)",
            "kaufen. Hinter dir ist wie immer die Marktstrasse (3), von der du gekommen",
            "bist.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"BUY", "USE", "GO", "TAKE", "TALK", "PUSH", "LOOK"},
             .Objects =
                 {
                     {2, {"KARTE"},
                      {Scene(TicketSale), UseReply(), Scene(TicketSale), Scene(HintThenSale),
                       TalkReply("Die Karte"), PushReply(), LookReply("Die Karte")}},
                 }},
            {.Verbs = {"USE", "GO", "TAKE", "TALK", "LOOK", "PUSH"},
             .Objects =
                 {
                     {1, {"SHUTTLESERVICE"},
                      {Scene(Shuttle), Scene(Shuttle), TakeReply(), TalkReply("Der Shuttleservice"),
                       LookReply("Der Shuttleservice"), PushReply()}},
                 }},
            {.Verbs = {"GO", "USE", "TALK", "TAKE", "PUSH", "LOOK"},
             .Objects =
                 {
                     {3, {"MARKTSTRASSE"},
                      {To(kMarktstrasse), UseReply(), TalkReply("Der Marktstrasse"), TakeReply(), PushReply(),
                       LookReply("Die Marktstrasse")}},
                 }},
        },
};

// A room added to these streets must be entered here as well, or MarketRooms will not include it.
// The pointers refer to the rooms above, so each room exists once.
constexpr const Room* kRooms[] = {&kLeerstrasse, &kMarktstrasse, &kMarktplatz};

}  // namespace
}  // namespace world

// Defined outside the namespace with its full name. It can still reach kRooms, which is private to
// this source, and that lets the other places use the same name for their own lists.
std::span<const engine::Room* const> world::MarketRooms() { return world::kRooms; }

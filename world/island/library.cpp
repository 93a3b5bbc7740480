// The room routine 66 "Bibelothek": the library of Zim Brottel on the
// island, misspelt over its door and stocked to match. Its one other book
// is a travel guide that tells where the hidden ways of the world are.
#include "world/island/island.h"
#include "world/scene.h"

namespace world {

namespace {

// Builds the library as one room of fixed texts, with two replies set apart as constants. The room
// is entered by running routine Bibelothek from the main street and left through its door by
// location name. It adds the verb SIT to the usual six, so its written-out rows carry a seventh
// cell. This reply is a constant because object 3 gives it twice: USE SESSEL and SIT SESSEL both
// end in the same nap.
constexpr Cell kReadInTheArmchair =
    {TextNl, {"Du laesst dich in den Sessel sinken und liest ein bisschen in einer Bibel. Nach",
              "drei Seiten schlaefst du ein. Als du aufwachst, hat dir jemand ein Lesezeichen",
              "ins Gesicht gelegt."}};

// The answer to TALK on the librarian, in the third cell of object 2. She therefore needs no name
// with an article, as TalkReply does for the shelves.
constexpr Cell kShush = {TextNl, {"Du machst den Mund auf. \"PSSSSSSSST!!!\" zischt die Bibelothekarin so laut, dass",
                                "im Regal drei Bibeln umfallen."}};

}  // namespace

// With SIT as the seventh verb, a row without something to sit on ends in Nothing() or SitReply();
// leaving that cell out would leave SIT without an answer. The travel guide has number 0 and is
// not marked in the description: the player learns of it by LOOK REGAL, whose text mentions it,
// and then asks for it by name with LOOK REISEFUEHRER. The door names its target as the string
// "Inselmainstreet" because that room's object is in the unnamed namespace of island.cpp and
// cannot be referred to from here. The string must match the Location given there.
constexpr Room kBibelothek{
    .Location = "Bibelothek",
    .Description =
        {
            "[BIBELOTHEK] Du bist hintenrum in die Bibelothek von Zim Brottel gelaufen,",
            "weil die Buchstrasse mal wieder gesperrt ist. Ueber der Tuer steht in goldenen",
            "Buchstaben BIBELOTHEK, und weil das keiner verbessert hat, stehen in den",
            "Regalen (1) fast nur Bibeln. Hinter einem Pult sitzt die Bibelothekarin (2),",
            "in der Ecke ist eine Leseecke (3). Die Tuer (4) fuehrt zurueck zur Mainstreet.",
        },
    .Map = ShowMapIsland,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Es ist so still, dass du die Holzwuermer in den Regalen kauen",
                           "hoerst. Auf jedem Tisch steht ein Schild \"RUHE!\", auf einem sogar \"RUHE!!!",
                           "(gilt auch fuer Holzwuermer)\". Durchs Fenster siehst du den Hafen und das",
                           "Meer."}}},
            }},
            {.Verbs = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH", "SIT"},
             .Objects =
                 {
                     {1, {"REGALE", "REGAL", "BIBELN"},
                      {NoNeed(), UseReply(), TalkReply("die Regale"),
                       {TextNl, {"Du gehst die Regale entlang:", "",
                                 "   \"Die Bibel\"                \"Die Bibel (Grossdruck)\"",
                                 "   \"Die Bibel (Taschenbuch)\"  \"Die Bibel fuer Vozos (mit Bildern)\"",
                                 "   \"Die Bibel - Band 2\"       \"Die Bibel - Das Spiel zum Buch\"", "",
                                 "Zwischen all den Bibeln steckt ein einziges anderes Buch: ein ziemlich",
                                 "zerlesener Reisefuehrer."}},
                       {Text, {"\"Ausleihen nur mit Leseausweis!\" Einen Leseausweis kriegt aber nur, wer",
                               "schon ein Buch ausgeliehen hat. Du gibst auf."}},
                       PushReply(), Nothing()}},
                     {0, {"REISEFUEHRER"},
                      {NoNeed(), UseReply(), TalkReply("der Reisefuehrer"),
                       {TextNl, {"\"ZOX LAND FUER FORTGESCHRITTENE - Geheimtipps fuer Reisende\"", "",
                                 " * Niberun: Der KOENIG haelt jeden Tag Audienz in der Stadtverwaltung.",
                                 "   Einfach auf der Strasse nach ihm fragen (GO KOENIG).",
                                 " * Friedhof: Hinten rechts gibt es Hot Dogs bei Vozo (6).",
                                 " * Kuhdorf: Das Ufo hat einen gelben Knopf. Der fliegt zu den Sternen.",
                                 "   Jedenfalls bis zum Weltraumhafen.",
                                 " * Lowmemsquare: Da passt sogar noch eine U-Bahn drunter.",
                                 " * Zim Brottel: Die Bibelothek (siehe Seite 1: Bibeln).", "",
                                 "Auf der letzten Seite hat jemand gekritzelt: \"FLiMMoR wohnt hinter seiner",
                                 "Fabrik. Die Fabrik ist hinterm Lager an der Seestrasse.\""}},
                       {Text, {"Die Bibelothekarin guckt dich so an, dass du den Reisefuehrer lieber im",
                               "Regal laesst."}},
                       PushReply(), Nothing()}},
                     {2, {"BIBELOTHEKARIN", "FRAU"},
                      {NoNeed(), UseReply(), kShush,
                       {Text, {"Dutt, Brille an einer Kette, Strickjacke. Auf ihrem Namensschild steht",
                               "\"Frau Psst\". Wie sie wirklich heisst, hat noch keiner laut fragen duerfen."}},
                       TakeReply(), {Text, {"Sie guckt dich nur an. Du hoerst sofort damit auf."}}, SitReply()}},
                     {3, {"LESEECKE", "SESSEL"},
                      {NoNeed(), kReadInTheArmchair, TalkReply("die Leseecke"),
                       {Text, {"Ein alter Ohrensessel mit einer Leselampe daneben. Auf dem Beistelltisch",
                               "liegt, wie koennte es anders sein, eine Bibel."}},
                       TakeReply(), PushReply(), kReadInTheArmchair}},
                     Usual(4, {"TUER", "MAINSTREET"}, To("Inselmainstreet"), "die Tuer"),
                 }},
        },
};

}  // namespace world

// The flats up the stairs of the high-rise: 64 "Qozs Wohnung" on the 7th
// floor (herbs, a cauldron, a cat) and 65 "Olks Wohnung" on the 12th (a
// mailbox with two nodes and its sysop). Both doors lead back down into
// the hall.
#include "world/highrise/highrise.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

// Describes two flats purely as data: a text, a map and groups of commands, with no function of
// their own. The numbers in the text are those of the object rows, and the six cells of a row
// answer GO, USE, TALK, LOOK, TAKE and PUSH in that order. USE KESSEL therefore takes the second
// cell, the finger in the brew, and LOOK KESSEL the fourth, the floating note. A cell put in the
// wrong place answers the wrong verb. The door of each flat runs routine Hochhaus, so the way out
// leads into the hall and not onto the stairs.
constexpr Room kQozsWohnung{
    .Location = "Qozs Wohnung",
    .Description =
        {
            "[QOZS WOHNUNG] Du stehst in Qozs Wohnung im 7. Stock. Sie ist vollgestopft",
            "mit Kraeutern, Flaschen und Krempel. Mitten im Zimmer blubbert ein Kessel (1)",
            "ueber einem Gaskocher, in einer Ecke steht ein ausgestopftes Krokodil (2). Auf",
            "dem Fensterbrett schlaeft eine fette Katze (3), und an der Wand haengt ein",
            "Regal (4) mit alten Buechern. Die Tuer (5) fuehrt zurueck ins Treppenhaus.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Von der Decke haengen Knoblauchzoepfe, getrocknete Froesche und",
                           "eine Gummiente. Auf dem Tisch stapelt sich ungespueltes Geschirr mit gruenen",
                           "Resten, von denen du nicht weisst, ob es Essen oder Traenke waren. Ueber der",
                           "Tuer haengt ein gesticktes Bild: \"Trautes Heim, Glueck allein\"."}}},
            }},
            {.Objects = {
                {1, {"KESSEL"},
                 {NoNeed(),
                  {TextNl, {"Du tauchst einen Finger rein und leckst ihn ab. Schmeckt nach Spinat mit",
                            "Zahnpasta. Dir waechst kurz ein drittes Ohr, dann ist es wieder weg. Puh."}},
                  TalkReply("der Kessel"),
                  {Text, {"Im Kessel blubbert eine gruene Bruehe. Obendrauf schwimmt ein Zettel: \"Nicht",
                          "umruehren! Wird mal was gegen Starke Wunden. Oder gegen Fussschweiss.\""}},
                  {Text, {"Der Kessel ist gluehend heiss. AUA!"}},
                  {Text, {"Den Kessel umschubsen? Qoz wuerde dich in eine Kroete verwandeln. Mindestens."}}}},
                {2, {"KROKODIL"},
                 {NoNeed(), UseReply(),
                  {Text, {"Du sagst \"Hallo\" zum Krokodil. Das Krokodil sagt nichts. Es ist ja",
                          "ausgestopft. Glaubst du jedenfalls..."}},
                  {Text, {"Ein ausgestopftes Krokodil mit Sonnenbrille. Um den Hals haengt ein Schild:",
                          "\"Mitbringsel aus dem Kanal, 1994\"."}},
                  TakeReply(),
                  {Text, {"Das Krokodil kippt um. Aus seinem Maul rollt ein alter Golfball. Du stellst",
                          "es schnell wieder hin, bevor es jemand merkt."}}}},
                {3, {"KATZE"},
                 {NoNeed(), UseReply(),
                  {Text, {"\"Miez, miez, miez...\" Die Katze macht ein Auge auf, guckt dich an wie Qoz,",
                          "wenn einer zu nah an seine kleine Tuer kommt, und schlaeft weiter."}},
                  {Text, {"Eine Katze, so fett wie ein Sofakissen. Auf ihrem Halsband steht",
                          "\"MIKROWELLE\". Qoz hat einen merkwuerdigen Humor."}},
                  {Text, {"Du willst die Katze hochheben. Sie wiegt eine Tonne und kratzt. Lass es",
                          "lieber."}},
                  {Text, {"Die Katze faucht dich an und zieht dir die Krallen quer ueber die Hand.",
                          "Autsch."}}}},
                {4, {"REGAL", "BUECHER"},
                 {NoNeed(), UseReply(), TalkReply("das Regal"),
                  {Text, {"Du liest die Titel auf den Buchruecken:", "",
                          "   \"Traenke fuer Anfaenger\"",
                          "   \"Der kleine Giftmischer - Band 1 bis 12\"",
                          "   \"Magister in 3 Tagen\"",
                          "   \"Kochen mit Froeschen\"",
                          "   \"Warum FLiMMoR nie aufraeumt\" (unveroeffentlicht)"}},
                  {Text, {"Du ziehst ein Buch raus. Es beisst dich. Du steckst es schnell zurueck."}},
                  PushReply()}},
                Usual(5, "TUER", Run(Routine::Hochhaus), "die Tuer"),
            }},
        },
};

// The declaration in highrise.h has to be seen before this definition: a constexpr object at
// namespace scope is otherwise local to its file, and the extern there lets other units refer to
// it. In the rows, several names may stand for one thing, so PIZZAKARTONS, PIZZAKARTON and PIZZA
// share object 1 and its cells. The names handed to TalkReply carry their German article, "die
// Modems" but "das Poster", so a new object needs the right one. Olk has a TALK text of his own in
// the third cell, where the things around him have the stock reply.
constexpr Room kOlksWohnung{
    .Location = "Olks Wohnung",
    .Description =
        {
            "[OLKS WOHNUNG] Du stehst in Olks Wohnung im 12. Stock. Es ist dunkel, nur",
            "ein Dutzend Monitore flimmern. Ueberall liegen Kabel, Pizzakartons (1) und",
            "leere Colaflaschen. An einem Schreibtisch voller Modems (2) sitzt Olk (3) und",
            "tippt wie wild. An der Wand haengt ein Poster (4). Die Tuer (5) fuehrt",
            "zurueck ins Treppenhaus.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Rolllaeden sind unten, seit Jahren wohl. Die Modems piepsen",
                           "und pfeifen um die Wette, und irgendwo unter den Kabeln brummt ein Ventilator,",
                           "der sein Bestes gibt. An der Tuer klebt ein Zettel: \"Mailbox Olk - 2 Nodes -",
                           "24 Stunden online. Olk auch.\""}}},
            }},
            {.Objects = {
                {1, {"PIZZAKARTONS", "PIZZAKARTON", "PIZZA"},
                 {NoNeed(), UseReply(), TalkReply("die Pizzakartons"),
                  {Text, {"Margherita, Salami, Thunfisch... der unterste Karton ist von 1994 und bewegt",
                          "sich ein bisschen."}},
                  {Text, {"Du nimmst dir ein Stueck Pizza aus dem obersten Karton. Es ist kalt, hart und",
                          "... lecker!"}},
                  PushReply()}},
                {2, {"MODEMS", "MODEM"},
                 {NoNeed(),
                  {Text, {"Du nimmst einen Hoerer vom Akustikkoppler... PIIIEEEP KRRRZZZ. Olk haut dir",
                          "auf die Finger: \"Finger weg, da is grad wer online!\""}},
                  TalkReply("die Modems"),
                  {Text, {"Zwei 14400er, ein 2400er und ein uraltes 300-Baud-Modem mit einem Zettel",
                          "dran: \"Gehoerte mal FLiMMoR. Vozo hat's geklaut. Ich hab's zurueckgeklaut.\""}},
                  TakeReply(), PushReply()}},
                {3, {"OLK"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"Olk guckt nicht mal hoch: \"Moment... Node 2 haengt...\" *tipp tipp tipp*",
                            "\"So. Was willste? Ich hab ne Mailbox mit zwei Nodes, 300 MB Files und dem",
                            "besten MUD der Welt. ZOX!ZUB heisst das. Schon mal gespielt?\" Er kichert",
                            "und tippt weiter."}},
                  {Text, {"Olk hat seit drei Tagen nicht geschlafen. Seine Augen sind viereckig, und auf",
                          "seinem T-Shirt steht \"SYSOP - Ich habe immer Recht\"."}},
                  TakeReply(), {Text, {"Du schubst Olk vom Stuhl. Er tippt im Liegen weiter."}}}},
                {4, {"POSTER"},
                 {NoNeed(), UseReply(), TalkReply("das Poster"),
                  {Text, {"Ein Poster von ZuNDa KLaX: FLiMMoR, Vozo und Qoz vor einem Computer. Drunter",
                          "steht \"WE MAKE MUDS - NOT WAR\". Jemand hat Vozo einen Schnurrbart gemalt."}},
                  TakeReply(), PushReply()}},
                Usual(5, "TUER", Run(Routine::Hochhaus), "die Tuer"),
            }},
        },
};

}  // namespace world

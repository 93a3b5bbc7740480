// FLiMMoR's works down at the harbour: the warehouse 50 "Lager" on the
// Seestrasse, the letter factory 67 "Fabrik" behind it (where the game's
// letters are pressed and the umlauts sorted out), and across the yard his
// house 71 "FLiMMoRS Haus" with the bedroom (68), the box room (69) and
// the kitchen (70).
#include "world/factory/factory.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

// ---- Lager ----

constexpr Room kLager{
    .Location = "Lager",
    .Description =
        {
            "[LAGER] Du stehst in einer riesigen, staubigen Lagerhalle an der Seestrasse.",
            "Bis unter die Decke stapeln sich Kisten (1). Ein Gabelstapler (2) steht quer",
            "im Gang, und darauf schlaeft ein Lagerarbeiter (3). In der Rueckwand ist eine",
            "Tuer (4) mit der Aufschrift \"FABRIK - Zutritt nur fuer Personal\". Durch das",
            "Rolltor (5) gehts zurueck auf die Seestrasse.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Durch die Oberlichter faellt ein bisschen Licht auf den Staub, der",
                           "hier ueberall in der Luft tanzt. Es riecht nach Druckerschwaerze und nassem",
                           "Karton. Auf einem Klemmbrett am Eingang steht: \"Inventur: 1 mal im",
                           "Jahrhundert. Naechste: bald.\""}}},
            }},
            {.Objects = {
                {1, {"KISTEN", "KISTE"},
                 {NoNeed(), UseReply(), TalkReply("die Kisten"),
                  {Text, {"Auf den Kisten steht \"A\", \"B\", \"C\" ... bis \"Z\". Dazwischen ein paar mit",
                          "\"Satzzeichen - Vorsicht, spitz!\", und ganz hinten ein Riesenstapel mit \"AE,",
                          "OE, UE - AUSSCHUSS - wird im ZOX!ZUB nicht gebraucht\"."}},
                  {Text, {"Du versuchst, eine Kiste mit der Aufschrift \"X\" anzuheben. Zu schwer. Die mit",
                          "den Punkten ist leichter, aber da rieseln dir gleich hundert Punkte in den",
                          "Kragen..."}},
                  PushReply()}},
                {2, {"GABELSTAPLER", "STAPLER"},
                 {NoNeed(),
                  {Text, {"Du kletterst auf den Gabelstapler und drehst den Schluessel. Der Motor",
                          "hustet, der Lagerarbeiter faellt runter, wacht aber nicht auf. Du steigst",
                          "lieber wieder ab."}},
                  TalkReply("der Gabelstapler"),
                  {Text, {"Ein gelber Gabelstapler mit platten Reifen. Auf der Gabel liegt ein Kissen."}},
                  TakeReply(), PushReply()}},
                {3, {"LAGERARBEITER", "ARBEITER"},
                 {NoNeed(), UseReply(),
                  {Text, {"\"Hmpf... Schicht is um sechs... lass mich...\" Der Lagerarbeiter dreht sich",
                          "um und schnarcht weiter."}},
                  {Text, {"Ein Mann im Blaumann, das Gesicht unter einer Zeitung. Auf seinem Overall",
                          "steht \"FLiMMoRs BUCHSTABENFABRIK - seit 1997\"."}},
                  TakeReply(),
                  {Text, {"Du stupst den Lagerarbeiter an. Er murmelt \"Noch fuenf Minuten, Mama\"."}}}},
                Usual(4, "TUER", To(kFabrik), "die Tuer"),
                Usual(5, "ROLLTOR", Run(Routine::Seestrasse), "das Rolltor"),
            }},
        },
};

// ---- Fabrik ----

constexpr Room kFabrik{
    .Location = "Fabrik",
    .Description =
        {
            "[FABRIK] Du stehst in FLiMMoRs Buchstabenfabrik. Es rattert, zischt und",
            "klappert. Ueber ein langes Fliessband (1) laufen frisch gepresste Buchstaben,",
            "die aus einer riesigen Presse (2) fallen. Am Ende des Bandes sortiert ein",
            "Vorarbeiter (3) die Umlaute aus. Durch ein Fenster (4) siehst du eine Villa,",
            "die Gartentuer (5) fuehrt ueber den Hof dahin. Die Tuer (6) geht ins Lager.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] An der Wand haengt ein Plakat: \"Heute schon einen Buchstaben",
                           "gespart? Jedes i ist Gold wert!\" Darunter eine Tafel mit der Tagesleistung:",
                           "\"A: 12.000 - E: 31.000 - i (klein): 99.000 - Ae, Oe, Ue: 0 (Gott sei Dank)\"."}}},
            }},
            {.Objects = {
                {1, {"FLIESSBAND", "BAND", "BUCHSTABEN"},
                 {NoNeed(), UseReply(), TalkReply("das Fliessband"),
                  {Text, {"A... B... C... ZOX... ZUB... ein E mit Bart, ein S, das verkehrt herum ist,",
                          "und jede Menge kleine i's fuer \"ZENSiERT\" und \"KLaX\". Hier werden also die",
                          "Buchstaben fuer die Texte vom ZOX!ZUB gemacht!"}},
                  {Text, {"Du klaust dir ein kleines i vom Band. Es zappelt, springt dir aus der Hand",
                          "und huepft zurueck aufs Band."}},
                  PushReply()}},
                {2, {"PRESSE"},
                 {NoNeed(),
                  {Text, {"Du drueckst auf den grossen roten Knopf. *WUMMS* Die Presse spuckt ein riesiges",
                          "Ausrufezeichen aus. Der Vorarbeiter guckt dich boese an: \"Wir haben schon",
                          "genug Ausrufezeichen!!!!!!!\""}},
                  TalkReply("die Presse"),
                  {Text, {"Eine Presse so gross wie ein Haus. Oben rein kommt Blei, unten raus kommen",
                          "Buchstaben. Auf dem Typenschild steht \"Letternpresse 2000 - Bj. 1897\"."}},
                  TakeReply(), PushReply()}},
                {3, {"VORARBEITER"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"\"Umlaute! Immer diese Umlaute! Jedesmal, wenn so ein Ae vom Band faellt,",
                            "mach ich zwei Buchstaben draus: A und E. Der Chef will das so. FLiMMoR sagt,",
                            "das Spiel kann keine Umlaute. Frag mich nicht warum.\" Er wirft ein Oe in",
                            "eine Kiste mit der Aufschrift AUSSCHUSS."}},
                  {Text, {"Ein Mann mit Schutzbrille und einer Zange, mit der er Umlaute vom Band",
                          "pflueckt. Seine Finger sind voller kleiner Puenktchen."}},
                  TakeReply(),
                  {Text, {"Du schubst den Vorarbeiter. Er laesst die Zange fallen, und drei Ue",
                          "entkommen vom Band. \"NEEEIN!\" Er rennt hinterher."}}}},
                {4, {"FENSTER", "VILLA"},
                 {NoNeed(), UseReply(), TalkReply("das Fenster"),
                  {Text, {"Hinter dem Hof steht eine Villa mit Tuermchen und einem Gartenzwerg, der",
                          "verdaechtig nach Vozo aussieht. An der Klingel steht \"FLiMMoR\"."}},
                  TakeReply(), PushReply()}},
                Usual(5, {"GARTENTUER", "HOF"}, To(kFlimmorsHaus), "die Gartentuer"),
                Usual(6, "TUER", To(kLager), "die Tuer"),
            }},
        },
};

// ---- FLiMMoRS Haus ----

constexpr Room kFlimmorsHaus{
    .Location = "FLiMMoRS Haus",
    .Description =
        {
            "[FLiMMoRS HAUS] Du stehst in der Diele von FLiMMoRs Villa. Auf der Fuss-",
            "matte (1) steht \"WILKOMEN\", an der Wand haengt ein Spiegel (2) mit einem",
            "Rahmen aus Disketten. Von hier gehts ins Schlafzimmer (3), in eine kleine",
            "Kammer (4) und in die Kueche (5). Die Haustuer (6) fuehrt zurueck zur Fabrik.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Diele ist mit Kabeln tapeziert. Am Garderobenhaken haengen ein",
                           "Teleporterausweis, ein Bademantel und eine Peitsche (\"fuer den Steinbruch\").",
                           "FLiMMoR selbst ist nicht da. Wahrscheinlich sitzt er im Buero und hat Lust",
                           "auf ein bisschen Golf."}}},
            }},
            {.Objects = {
                {1, {"FUSSMATTE", "MATTE"},
                 {NoNeed(), UseReply(), TalkReply("die Fussmatte"),
                  {Text, {"\"WILKOMEN\" - mit einem L und einem M. FLiMMoR sagt, das ist Absicht. Ist es",
                          "nicht."}},
                  {Text, {"Du hebst die Fussmatte hoch. Darunter liegt kein Schluessel, nur ein Zettel:",
                          "\"Hier liegt kein Schluessel, Vozo!\""}},
                  PushReply()}},
                {2, {"SPIEGEL"},
                 {NoNeed(), UseReply(),
                  {Text, {"\"Spieglein, Spieglein an der...\" Der Spiegel unterbricht dich: \"Nee, nicht",
                          "schon wieder. Frag meinen Kollegen oben im Turm von Niberun.\""}},
                  {Text, {"Im Spiegel siehst du dich. Hinter dir grinst ein Gartenzwerg durchs Fenster."}},
                  TakeReply(), PushReply()}},
                Usual(3, "SCHLAFZIMMER", To(kFlimmorsSchlafzimmer), "das Schlafzimmer"),
                Usual(4, "KAMMER", To(kFlimmorsKammer), "die Kammer"),
                Usual(5, "KUECHE", To(kFlimmorsKueche), "die Kueche"),
                Usual(6, "HAUSTUER", To(kFabrik), "die Haustuer"),
            }},
        },
};

// ---- the rooms of the house ----

namespace {

// Named so that the bed's row can use it for both USE and SIT; a change to the text reaches both
// commands. It sits in an unnamed namespace because only the bedroom below needs it, while the
// rooms themselves stay outside so that they can be referred to from elsewhere. The text is all
// that happens: lying down changes neither the player nor the time.
constexpr Cell kIntoBed =
    {TextNl, {"Du legst dich in FLiMMoRs Bett. Es quietscht, und unter dem Kopfkissen knistert",
              "es: lauter Zettel mit Ideen fuer ZOX!ZUB 2. Ueber dem dritten schlaefst du ein",
              "und traeumst von Hot Dogs."}};

}  // namespace

// The name has 21 characters, one more than is stored, so the stored form is "FLiMMORS
// Schlafzimme". Code that compares a stored place with this Location has to allow for the cut. The
// room lists its verbs because it adds SIT after the six usual ones: the seventh cell answers it,
// kIntoBed for the bed and SitReply for computer and wardrobe. The door uses Usual, which takes
// only the target and the noun. The house links here before this definition, so the room has to be
// declared in an included header.
constexpr Room kFlimmorsSchlafzimmer{
    .Location = "FLiMMORS Schlafzimmer",  // stored cut to 20 characters
    .Description =
        {
            "[SCHLAFZIMMER] FLiMMoRs Schlafzimmer. Ein ungemachtes Bett (1) mit ZuNDa KLaX-",
            "Bettwaesche, daneben ein Nachttisch mit einem Computer (2) drauf. Der Kleider-",
            "schrank (3) steht offen, und auf dem Boden liegt ueberall Zeug rum. Die Tuer",
            "(4) fuehrt zurueck in die Diele.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Socken, Disketten, Handbuecher und eine halbe Pizza. An der Decke",
                           "klebt ein Poster vom Sternenhimmel, bei dem jemand alle Sterne durchnummeriert",
                           "hat. Der Wecker auf dem Boden zeigt 14:00 und klingelt nicht. Er hat es",
                           "wohl aufgegeben."}}},
            }},
            {.Verbs = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH", "SIT"},
             .Objects =
                 {
                     {1, {"BETT"},
                      {NoNeed(), kIntoBed, TalkReply("das Bett"),
                       {Text, {"Das Bett hat seit Wochen kein frisches Laken gesehen. Auf dem Kissen ist",
                               "der Abdruck einer Tastatur."}},
                       TakeReply(), PushReply(), kIntoBed}},
                     {2, {"COMPUTER", "NACHTTISCH"},
                      {NoNeed(),
                       {Text, {"Du drueckst eine Taste. Auf dem Bildschirm erscheint \"Passwort:\". Du tippst",
                               "VOZO. \"FALSCH! Aber guter Versuch.\" Dann eben nicht."}},
                       TalkReply("der Computer"),
                       {Text, {"Auf dem Bildschirm laeuft ein Bildschirmschoner: \"NUR NOCH EIN BUG, DANN",
                               "SCHLAF ICH\". Er laeuft seit drei Tagen."}},
                       TakeReply(), PushReply(), SitReply()}},
                     {3, {"KLEIDERSCHRANK", "SCHRANK"},
                      {NoNeed(), UseReply(), TalkReply("der Kleiderschrank"),
                       {Text, {"Im Schrank haengen sieben gleiche schwarze T-Shirts mit der Aufschrift",
                               "\"SYSOP\" und ein Bademantel mit Teleportermuster."}},
                       {Text, {"Du willst FLiMMoRs T-Shirts klauen? Die passen dir eh nicht."}}, PushReply(),
                       SitReply()}},
                     Usual(4, "TUER", To(kFlimmorsHaus), "die Tuer"),
                 }},
        },
};

// Has no verb list, so the six cells keep the usual order GO, USE, TALK, LOOK, TAKE, PUSH. That
// decides which joke belongs to which command: the text in the fifth cell of the disks answers
// TAKE, the one in the second cell of the box answers USE. No cell here runs a scene, so the box
// can be opened and the vacuum cleaner switched on as often as the player likes, with the same
// result. The name has 15 characters and fits the 20 that are stored, so unlike the bedroom's it
// is kept whole.
constexpr Room kFlimmorsKammer{
    .Location = "FLiMMORS Kammer",
    .Description =
        {
            "[KAMMER] Eine winzige Kammer ohne Fenster. Bis unter die Decke stapeln sich",
            "Disketten (1), alte Modems (2) und ein Karton (3) mit der Aufschrift \"VOZO -",
            "NICHT OEFFNEN\". In der Ecke steht ein Staubsauger (4), der noch nie benutzt",
            "wurde. Die Tuer (5) fuehrt zurueck in die Diele.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Viel zu sehen gibt es nicht, dafuer viel zu riechen: alter Staub,",
                           "alte Socken und alte Ideen. An der Tuer haengt innen ein Zettel: \"Wer hier",
                           "aufraeumt, fliegt raus. FLiMMoR\"."}}},
            }},
            {.Objects = {
                {1, {"DISKETTEN", "DISKETTE"},
                 {NoNeed(), UseReply(), TalkReply("die Disketten"),
                  {Text, {"Tausende Disketten: \"ZOX!ZUB v0.1\", \"ZOX!ZUB v0.2 (geht nicht)\", \"ZOX!ZUB v0.3",
                          "(geht auch nicht)\", ... und \"Steuererklaerung 1993 (nie abgegeben)\"."}},
                  {Text, {"Du nimmst eine Diskette in die Hand. Der ganze Stapel rutscht nach, und du",
                          "brauchst zehn Minuten, um dich wieder auszugraben."}},
                  PushReply()}},
                {2, {"MODEMS", "MODEM"},
                 {NoNeed(), UseReply(), TalkReply("die Modems"),
                  {Text, {"Ein Haufen alter 300-Baud-Modems. Ein Zettel dran: \"Fehlt: 1 Stueck.",
                          "Verdaechtiger: VOZO.\""}},
                  TakeReply(), PushReply()}},
                {3, {"KARTON"},
                 {NoNeed(),
                  {Text, {"Du machst den Karton auf. Drin ist... noch ein Karton: \"VOZO - WIRKLICH NICHT",
                          "OEFFNEN\". Und darin noch einer. Nach dem siebten Karton gibst du auf."}},
                  TalkReply("der Karton"),
                  {Text, {"Ein Umzugskarton, mit Paketband zugeklebt. \"VOZO - NICHT OEFFNEN\" steht drauf,",
                          "dreimal unterstrichen."}},
                  TakeReply(), PushReply()}},
                {4, {"STAUBSAUGER"},
                 {NoNeed(),
                  {Text, {"Du schaltest den Staubsauger ein. Er saugt sofort drei Disketten und eine",
                          "Socke ein und geht mit einem Knall aus. Jetzt weisst du, warum er noch nie",
                          "benutzt wurde."}},
                  TalkReply("der Staubsauger"), LookReply("der Staubsauger"), TakeReply(), PushReply()}},
                Usual(5, "TUER", To(kFlimmorsHaus), "die Tuer"),
            }},
        },
};

// A last side room of the house; its door is the one way out that the table gives, and it leads
// back to the hall. The numbers 1 to 5 appear in the description and again in the rows, so an
// object that is added or dropped has to be renumbered in both. The second noun of a row is
// another word for the same thing: USE MASCHINE and USE KAFFEEMASCHINE reach the same cell. The
// replies are broken into lines by hand, one string for each line, so a longer wording has to be
// wrapped anew.
constexpr Room kFlimmorsKueche{
    .Location = "FLiMMORS Kueche",
    .Description =
        {
            "[KUECHE] FLiMMoRs Kueche. In der Spuele (1) stapelt sich das Geschirr von",
            "mindestens drei Jahren. Ein riesiger Kuehlschrank (2) brummt vor sich hin,",
            "daneben steht eine Kaffeemaschine (3) mit eingebautem Betriebssystem. Auf dem",
            "Tisch liegen Pizzaflyer (4). Die Tuer (5) fuehrt zurueck in die Diele.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Kueche ist eigentlich ganz huebsch: Fliesen mit Entenmuster,",
                           "eine Eckbank, ein Gewuerzregal. Benutzt wurde davon aber nur die Eckbank,",
                           "und die auch nur als Ablage fuer Computerzeitschriften."}}},
            }},
            {.Objects = {
                {1, {"SPUELE"},
                 {NoNeed(),
                  {Text, {"Du willst abwaschen? In FLiMMoRs Kueche? Da brauchst du einen Bagger, keinen",
                          "Schwamm."}},
                  TalkReply("die Spuele"),
                  {Text, {"Ganz unten in der Spuele hat sich ein eigenes Oekosystem gebildet. Ein",
                          "kleiner Schimmelpilz winkt dir zu."}},
                  TakeReply(), PushReply()}},
                {2, {"KUEHLSCHRANK"},
                 {NoNeed(),
                  {Text, {"Du machst den Kuehlschrank auf. Drin: 47 Dosen Cola, ein Glas Gurken und ein",
                          "Hot Dog von Vozo, der so alt ist, dass er dich gruesst. Du machst schnell",
                          "wieder zu."}},
                  TalkReply("der Kuehlschrank"),
                  {Text, {"Ein riesiger Kuehlschrank mit einem Aufkleber: \"Notvorrat - Nur fuer den",
                          "Fall, dass der Pizzadienst pleite geht\"."}},
                  TakeReply(), PushReply()}},
                {3, {"KAFFEEMASCHINE", "MASCHINE"},
                 {NoNeed(),
                  {Text, {"Du drueckst auf START. Auf dem Display: \"ZOX-DOS v1.0 bootet... Kaffee in",
                          "14 Minuten. Druecken sie eine beliebige Taste.\" Du drueckst eine Taste.",
                          "\"Allgemeiner Schutzfehler in KAFFEE.EXE\". Kein Kaffee."}},
                  TalkReply("die Kaffeemaschine"),
                  {Text, {"Eine Kaffeemaschine mit Tastatur und Bildschirm. Eine der gescheiterten",
                          "Erfindungen aus der Abstellkammer, die FLiMMoR dann doch behalten hat."}},
                  TakeReply(), PushReply()}},
                {4, {"PIZZAFLYER", "FLYER"},
                 {NoNeed(), UseReply(), TalkReply("die Pizzaflyer"),
                  {Text, {"\"PIZZA BLITZ - Wir liefern auch in den Kanal!\" Auf einem steht:",
                          "\"Stammkunde des Monats: FLiMMoR (zum 36. Mal in Folge)\"."}},
                  TakeReply(), PushReply()}},
                Usual(5, "TUER", To(kFlimmorsHaus), "die Tuer"),
            }},
        },
};

}  // namespace world

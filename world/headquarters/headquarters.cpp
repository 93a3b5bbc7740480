// The makers' headquarters: the entrance hall with the secretary, the
// toilet door and the steel door, the conference room and the offices of
// FLiMMoR (the laptop is the book terminal) and Qoz (the red button).

#include <initializer_list>
#include <string_view>

#include "base/text.h"
#include "world/cemetery/cemetery.h"
#include "world/headquarters/book_terminal.h"
#include "world/headquarters/headquarters.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Builds the headquarters as four rooms whose command tables lead to fixed texts, to other rooms
// or to the scene functions. Progress runs through flags in gSession.Player: the talk overheard at
// the toilet opens the conference room, and a book ordered at FLiMMoR's laptop, together with the
// key from the canal, opens the steel door. The hall's entry scene hands that book over and clears
// its flag, so the order of the player's ways matters: from the laptop straight to the steel door,
// not out to the street first. The rooms are declared ahead because they lead to one another.
extern const Room kZentrale, kKonferenzzimmer, kFlimmorsBuero, kQozsBuero;

// ---- the entrance hall ----

// The rooms behind the hall: crossing the hall from one of them is not
// coming in.
bool FromInside(const Visit& v) {
  // Without a mover there is no room to compare, so the visit counts as coming in from outside.
  // While the entry scene runs, Where is still the room the player is leaving.
  if (!v.Mover) return false;
  const std::string_view from = v.Mover->Where->Location;
  // The names are compared letter by letter with the Location of each room, so a renamed room has
  // to be renamed here as well. From "FLiMMoRs Buero" the result is true; from "Mainstreet" it is
  // false and a waiting book is handed over. A new room behind the hall belongs in this list.
  for (std::string_view inside :
       {"ZK Konferenzzimmer", "FLiMMoRs Buero", "QOZs Buero", "MUD Leitung Raum 01", "Pharmalabor"})
    if (from == inside) return true;
  return false;
}

// A book waits: the secretary's joke, then the book. She hands it over
// when the player comes in, not when he crosses the hall from the offices
// behind it: a book ordered at the laptop would otherwise be taken back
// on the way out of FLiMMoR's office, and the steel door, which opens
// only while a book waits, could never be opened. The record is saved
// before the book is handed over: the order at the laptop was paid in
// memory only, and a call that ends at the hand-over's key then keeps the
// payment with the book still waiting, handed over at the next visit.
Next SecretaryDelivery(Visit& v) {
  auto& p = gSession.Player;
  // Both tests leave without output, so on most ways through the hall the player sees only the
  // room itself. The flag is left at 1 when he comes from inside, which keeps the book for a later
  // entry from the street.
  if (p.Flags[Flag::BookWaiting] != 1 || FromInside(v)) return Stay();
  ShowHeader();
  DoorWriteLn("[SEKRETAERIN] Hier wurde ein Buch fuer Sie abgegeben. Leider habe ich es");
  DoorWriteLn("durch den Reisswolf gejagt.");
  DoorNewLine();
  PressEnter();
  ShowPortrait();
  DoorWriteLn("Was ???");
  DoorNewLine();
  PressEnter();
  ShowHeader();
  DoorWriteLn("[SEKRETAERIN] Schon gut, war doch bloss n Scherz.");
  DoorNewLine();
  PressEnter();
  SavePlayer();
  GiveItem("The Book");
  // Cleared after the item is given, and the save below writes item and flag together. With the
  // flag at 0 the next entry leaves at the first test, so one order brings one book. It also shuts
  // the steel door again, since SteelDoor asks for the same flag.
  gSession.Player.Flags[Flag::BookWaiting] = 0;
  SavePlayer();
  return Stay();
}

// The sign hangs on door 8 but has no number of its own in the description, so it is reached by
// LOOK WERBESCHILD among the hall's plain lines and not through the object table.
Next Werbeschild(Visit&) {
  ShowHeader();
  DoorWriteLn("[WERBESCHiLD] Du siehst dir das Werbeschild an...");
  DoorWriteLn("Darauf steht:");
  DoorNewLine();
  // Each line is centred on its own, followed by an empty one, so a line can be changed without
  // counting blanks for the others.
  for (std::string_view l : {"HEUTE WIEDER: ANMELDUNG FUER VOLL-MUD-USER", "     KOMMEN SIE REIN! DIE VORZUEGE:",
                             "   KOSTENLOSER TELEPORTERZUGANG!",
                             "HiNWEiS: PROMiNENTEN TELEFON iN QOZ`s BUERO VERLEGT"}) {
    DoorWriteLn(base::CenterText(l));
    DoorNewLine();
  }
  PressEnter();
  return Stay();
}

Next HallAround(Visit&) {
  ShowHeader();
  // The toilet scene sets this flag. Until then the hall is quiet, in keeping with
  // ConferenceEntry, which turns the player away from an empty room; afterwards the noise from the
  // conference room is added as a hint that the three have gone in there.
  if (gSession.Player.Flags[Flag::OverheardTalk] == 0) {
    DoorWriteLines({
        "[AROUND iN HQ] In der ZK-HQ Einganshalle liegt ein weicher Samtteppich, in dem",
        "deine Fuesse bis zu den Knoecheln versinken. Die Waende sind in zarten Pastell-",
        "toenen gestrichen (Marke: Kotzgruen-Rosa), in den Ecken wuchern exotische",
        "Pflanzen, die verdaechtig nach dir schnappen. An der Decke klebt ein abstraktes",
        "Gemaelde, das entweder einen Sonnenuntergang oder einen explodierten Pudding",
        "darstellt. Ganz hinten glaenzt die gepanzerte Stahltuer mit einem riesigen",
        "Vorhaengeschloss dran... da kommt so schnell keiner rein.",
    });
  } else {
    DoorWriteLines({
        " [AROUND IN HQ] In der ZK-HQ Eingangshalle liegt ein weicher Samtteppich, in",
        " dem deine Fuesse bis zu den Knoecheln versinken. Die Waende sind in zarten",
        " Pastelltoenen gestrichen (Marke: Kotzgruen-Rosa), in den Ecken wuchern",
        " exotische Pflanzen, die verdaechtig nach dir schnappen. An der Decke klebt",
        " ein abstraktes Gemaelde, das entweder einen Sonnenuntergang oder einen",
        " explodierten Pudding darstellt. Ganz hinten glaenzt die gepanzerte Stahltuer",
        " mit einem riesigen Vorhaengeschloss dran... da kommt so schnell keiner rein.",
        " Aus dem Konferenzzimmer dringen grauenhafte Geraeusche: Schreie, Gepolter,",
        " ein dumpfes *PLONK* und dann wieder Schreie. Die Sekretaerin lackiert unbe-",
        " eindruckt weiter ihre Fingernaegel. Scheinbar ist das hier ganz normaler",
        " Bueroalltag...",
    });
  }
  PressEnter();
  return Stay();
}

// GO STAHLTUER: the key of the canal and a book that waits open it.
Next SteelDoor(Visit& v) {
  // The record is only read here, so the door can be used again for as long as both flags stand.
  // An example: the player has the key, orders the book and walks from FLiMMoR's office into the
  // hall; FromInside keeps the book waiting and the door opens. If he goes out to the street and
  // comes back first, the secretary hands the book over, the flag falls to 0 and the door stays
  // locked.
  const auto& p = gSession.Player;
  ShowHeader();
  if (p.Flags[Flag::BookWaiting] == 1 && p.Flags[Flag::LabKeyFound] == 1) {
    DoorWriteLn("Du oeffnest die Stahltuer mit Hilfe des Schluessels den du in der Kanalisation");
    DoorWriteLn("gefunden hast. Quitschend geht die Tuer auf.");
    DoorNewLine();
    PressEnter();
    // Builds the same kind of cell a command table would hold and performs it at once, because the
    // way is open only under the condition above. LabDoor::FromHall is passed along to tell the
    // laboratory which door was used, and the result of the routine goes back as the result of
    // this scene.
    return Perform(Run(Routine::Pharmalabor, LabDoor::FromHall), v);
  }
  DoorWriteLn("Die massive Stahltuer ist verschlossen.");
  DoorNewLine();
  PressEnter();
  return Stay();
}

// Writes a line and waits `ms` milliseconds (none for 0).
void Voice(std::initializer_list<std::string_view> lines, int16_t ms) {
  // The lines are written together and the pause follows them, so a speech of two lines is read as
  // one. A caller that goes on to PressEnter passes 0, as the key already does the waiting.
  DoorWriteLines(lines);
  if (ms > 0) PauseMs(ms);
}

// GO TOILETTE: the talk about the lost key, once per character.
Next Toilet(Visit&) {
  // Nothing is changed before the end of the talk. If the call breaks off while the voices are
  // still speaking, the flag is still 0 and the whole scene plays again at the next GO TOILETTE.
  auto& p = gSession.Player;
  ShowHeader();
  // HallAround and ConferenceEntry ask whether this flag is 0, this scene whether it is 1. They
  // agree because the flag is set to 1 here; another value would open the conference room and
  // still let the talk play again.
  if (p.Flags[Flag::OverheardTalk] == 1) {
    DoorWriteLn("Du musst nicht aufs Klo .... du warst doch gestern erst!");
    DoorNewLine();
    PressEnter();
    return Stay();
  }
  DoorWriteLines({"Du gehst zur Toilette. Als du die Tuer oeffnen willst hoerst du",
              "ein paar Stimmen spontan entschliesst du dich zu lauschen. Du",
              "haelst dein Ohr an die Tuer und hoerst zu:"});
  PressEnter();
  DoorNewLine();
  Voice({"Erste Stimme  : DU HAST WAS ???"}, 1500);
  Voice({"Zweite Stimme : Aehmm.. aehmm.. ich hab den Schluessel verloren."}, 1500);
  Voice({"Dritte Stimme : Den zu den Entwicklungslaboren ??"}, 1500);
  // The short pause lets the threat follow almost at once. With eight pauses of 1500 ms and this
  // one of 100, the talk behind the door takes about 12.1 seconds before the key is asked for.
  Voice({"Zweite Stimme : Ja ..."}, 100);
  Voice({"Erste Stimme  : Wenn du nicht sofort sagst wo du sie verloren hast,",
         "                werde ich deinen Kopf im Klo runterspuelen !!!"},
        1500);
  Voice({"Zweite Stimme : Aehmm.. in der Kanalisation glaube ich..."}, 1500);
  Voice({"Dritte Stimme : Was zum Teufel machst du in der Kanalisation ??"}, 1500);
  Voice({"Zweite Stimme : Ich habe nur ein paar Sachen in unsere Abstellkammer",
         "                geschafft>.."},
        1500);
  Voice({"Dritte Stimme : Die ist in der Kanalisation ?"}, 1500);
  Voice({"Erste Stimme  : Ist doch egal. Los lasst uns die Schluessel suchen.",
         "                Hoffentlich hat sie noch niemand gefunden."},
        0);
  PressEnter();
  // The header starts a new screen, so the key before it is needed: the last words of the three
  // would otherwise vanish as soon as they are written.
  ShowHeader();
  DoorWriteLines({"Als du hoerst wie die drei auf die Tuer zurasen springst du schnell",
              "zur Seite. FLiMMoR, Vozo und Qoz wollen alle gleichzeitig durch die Tuer, die",
              "leider nur fuer einen breit genug ist. Es gibt einen lauten *BONK*, sie knallen",
              "mit den Koepfen zusammen und gehen alle drei zu Boden.",
              "Nach ein paar Minuten wachen sie benommen wieder auf."});
  PressEnter();
  Voice({"FLiMMoR : Was wollten wir noch mal gleich machen ??"}, 1500);
  Voice({"Qoz     : Keine Ahnung !!"}, 1500);
  Voice({"Vozo    : Ich glaub.."}, 1500);
  // Three lines in one speech, with 2500 ms instead of the usual 1500 to read them. It is also
  // where the player learns that the three go to the conference room, which the flag set below
  // makes true.
  Voice({"FLiMMoR : Was du glaubst interessiert hier niemanden...",
         "          Los wir gehen ins Konferenzzimmer... Ich hab Lust auf", "          ein bisschen Golf ... hehe"},
        2500);
  DoorNewLine();
  DoorWriteLines({"Du weisst nicht ganz was du von der Geschichte halten sollst. Aber",
              "anscheinend wuerde sich ein Besuch in der Kanalisation lohnen..."});
  // From here on the hall has its noises, the conference room lets the player in and the toilet
  // answers with its short refusal. The flag is set in memory; this scene does not save it, so it
  // reaches the record with the next save.
  p.Flags[Flag::OverheardTalk] = 1;
  DoorNewLine();
  PressEnter();
  return Stay();
}

// Shared by two cells of the secretary, so that both verbs give the same text. The string is split
// between the question marks and the bracket because two question marks and a closing bracket form
// a trigraph, which a compiler that still replaces trigraphs would turn into a square bracket; the
// two parts are joined only after that stage.
constexpr Cell kPressSecretary =
    {TextNl, {"[SEKRETAERIN] Du drueckst die Sekretaerin ein bissel an den bekannten Stellen",
              "(WAS DENKST DU NU WIEDER????" ") Sie haelt still, als sei sie es schon gewohnt."}};

// The cells of an object stand in the order GO, USE, TALK, LOOK, TAKE, PUSH. They all have the
// same type, so two that change places still compile and merely answer the wrong verb. Rooms of
// this file are reached through their variables, the others by their Location name, which has to
// match exactly. The entry scene runs before the player can give a command, so a delivery always
// comes ahead of the steel door.
constexpr Room kZentrale{
    .Location = "ZK Zentrale",
    .OnEntry = SecretaryDelivery,
    .Description =
        {
            "[ZuNDa KLaX Zentrale] Du bist in einer Eingangshalle...",
            "Zahllose Auszeichnungen (1) schmuecken den Raum.... Im hinteren Teil erkennst",
            "du eine huebsche, vollbusige Sekretaerin (2). Neben dem Tisch der Sek. sind 3",
            "Tueren. Eine Tuer fuehr in Qoz`s Buero (3), eine in FLiMMoRS Buero (4) und",
            "eine ins Konferenzzimmer (5) Etwas weiter hinten kannst du eine gepanzerte",
            "Stahltuer (6) erkennen. Links von dir ist der Zugang zur Toilette (7)... Du",
            "siehst eine weitere Tuer (8), an der ein Werbeschild haengt. Hinter dir ist",
            "die Drehtuer zur Strasse (9)...",
        },
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            Globals({KARTE, EXIT, HILFE, TALKTO, SAY, LIST, STATUS}),
            {.Objects = {
                {1, {"AUSZEICHNUNGEN"},
                 {NoNeed(), UseReply(), TalkReply("Die Auszeichnungen"),
                  {TextNl, {"[AUSZEICHNUNGEN] Du siehst dir die Auszeichnungen an, die in der ZuNDa KLaX",
                            "Zentrale haengen. Beim naeheren Ansehen erkennst du, das es alles nur",
                            "Faelschungen sind.........."}},
                  TakeReply(), PushReply()}},
                // USE and PUSH both press the secretary.
                {2, {"SEKRETAERIN"},
                 {NoNeed(), kPressSecretary, TalkReply("die Sekretaerin"),
                  {TextNl, {"Du betrachtest die huebsche, vollbusige Sekretaerin, die sich (wie sollte",
                            "es anders sein) die Fingernaegel lackiert."}},
                  TakeReply(), kPressSecretary}},
                Usual(3, "QOZS BUERO", To(kQozsBuero), "Qoz`s Buero"),
                Usual(4, "FLIMMORS BUERO", To(kFlimmorsBuero), "FLiMMoR`s Buero"),
                Usual(5, "KONFERENZZIMMER", To(kKonferenzzimmer), "Das Konferenzzimmer"),
                Usual(6, "STAHLTUER", Scene(SteelDoor), "Die Stahltuer"),
                // LOOK shows the toilet door.
                {7, {"TOILETTE"},
                 {Scene(Toilet), UseReply(), TalkReply("Die Toilettg"),
                  {TextNl, {"[TOILETTE] Eine ganz normale Klotuer. Auf einem Schildchen steht \"WC - Bitte",
                            "nicht laenger als 3 Stunden\". Darunter hat jemand mit Edding gekritzelt:",
                            "\"Hier hatte FLiMMoR seine besten Ideen\"..."}},
                  TakeReply(), PushReply()}},
                Usual(8, "TUER", To("MUD Leitung Raum 01"), "Die Tuer"),
                Usual(9, "STRASSE", To("Mainstreet"), "Die Strasse"),
            }},
            {.Lines = {
                {{"LOOK WERBESCHILD"}, Scene(Werbeschild)},
                {{"LOOK AROUND"}, Scene(HallAround)},
            }},
        },
};

// ---- the conference room ----

Next ConferenceEntry(Visit&) {
  // The room stays closed until the toilet scene has set the flag, because the people described in
  // it go there only at the end of that scene. Before that the player reads why and GiveBack
  // returns him to the hall; he never gets to the commands of the room.
  if (gSession.Player.Flags[Flag::OverheardTalk] != 0) return Stay();
  ShowHeader();
  DoorWriteLn("[KONFERENZZiMMER] Da niemand im Konferenzzimmer niemand ist, gehst");
  DoorWriteLn("du wieder ins Vorzimmer....");
  DoorNewLine();
  PressEnter();
  return GiveBack();
}

// ShowHeader, the lines, two empty lines, PressEnter.
Next Spoken(std::initializer_list<std::string_view> lines) {
  // Returns Stay so that a talk scene can pass the result straight on. The two empty lines set the
  // key prompt apart from the speech.
  ShowHeader();
  DoorWriteLines(lines);
  DoorNewLine();
  DoorNewLine();
  PressEnter();
  return Stay();
}

// Gives no hint and changes nothing, so it can be repeated at will.
Next TalkQoz(Visit&) {
  return Spoken({"[Qoz] Als du Qoz ansprichst, schmeisst er seinen Golfschlaeger in die Ecke,",
                 "faengt an sich die Haare zu raufen und schreit:\"ICH WILL MEINE RUHHAAAEEEE!\"",
                 "Nachdem er das gesagt hatte, nimmt er wieder seinen Golfschlaeger und ver-",
                 "sucht weiter erfolglos auf den Ball einzudreschen."});
}

// Vozo still remembers the keys the others have forgotten, so a player who missed the point of the
// toilet scene is reminded here what there is to look for.
Next TalkVozo(Visit&) {
  return Spoken({"[vOZO] \"Eigentlich wollten wir ja die Schluessel suchen, aber die beiden",
                 "hoeren ja nicht auf mich...\""});
}

// Clears the screen directly instead of calling ShowHeader, so the picture stands alone without
// the header above it. The key holds it until the player has seen enough.
Next LookVozo(Visit&) {
  door::DoorClrScr();
  ShowPictureRightHalf();
  PressEnter();
  return Stay();
}

// The room has no object table: a verb is answered here only where a line names it, so LOOK, for
// one, has an entry for Vozo but not for Qoz or FLiMMoR. A further reply needs a line with both
// the word and the number. GO VORZIMMER leads to the hall under a name that FromInside knows, so a
// waiting book is not handed over on that way.
constexpr Room kKonferenzzimmer{
    .Location = "ZK Konferenzzimmer",
    .OnEntry = ConferenceEntry,
    .Description =
        {
            "[KONFERENZZiMMER] Die Geraeusche aus dem Konf. Zimmer erweisen sich als",
            "Endlos-Bandaufnahme. Die wohl aus einem Horror/Action Film stammt.",
            "Alle die in diesem Zimmer sind gehen ihren Lieblingsbeschaeftigungen",
            "nach... Qoz (1) spielt Golf, FLiMMoR (2) terrorisiert Vozo mit dem",
            "Stahlgolfschlaeger und Vozo (3) weicht FLiMMoR aus.",
            "Hinter dir ist der Duschvorhang zur Freiheit aeeehh zum Vorzimmer (4)",
        },
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            {.Lines = {
                {{"TALK QOZ", "TALK 1"}, Scene(TalkQoz)},
                {{"TALK FLIMMOR", "TALK 2"},
                 {TextNl, {"[FLiMMoR] Flimmor hoert fuer kurze Zeit auf, Vozo zu terrorisiern",
                           "und versucht, mit dem Stahlgolfschlaeger nach dir zu schlagen. Du",
                           "entkommst mit knapper Not......"}}},
                {{"TALK VOZO", "TALK 3"}, Scene(TalkVozo)},
                {{"LOOK VOZO", "LOOK 3"}, Scene(LookVozo)},
                {{"LOOK AROUND"},
                 {TextNl, {"[Konferenzzimmer]",
                           "Der Raum ist relativ gross. Ein laenglicher Konferenztisch steht im Raum.",
                           "An den beigen Waenden haengen Bilder von alten Betriebsausfluegen, auf",
                           "denen immer einer fehlt (meistens Vozo). Im Kamin brennt schon lange kein",
                           "Feuer mehr, auf dem Sims stehen dafuer jede Menge Golfpokale. Unter dem",
                           "Tisch versteckt sich, wenn man genau hinguckt, eine komplette Minigolfanlage."}}},
                {{"GO VORZIMMER", "GO 4"}, To(kZentrale)},
            }},
            // EXIT here quits the game like everywhere else.
            Globals({MENU, HILFE, TALKTO, SAY, KARTE, LIST, STATUS, EXIT}),
        },
};

// ---- FLiMMoR's office ----

constexpr Cell kDollA = {TextNl, {"Du drueckst die Puppe ein bisschen ... nichts passiert ...",
                                "Dann nimmst du einen Nagel vom Tisch und stichst damit in",
                                "die Puppe... \"AAAAAAAHHHHHHH\" ... du hoerst einen gellenden",
                                "Schrei gefolgt von einem \"NICHT SCHON WIEDER !!!!!\""}};

// The first three cells of the laptop, GO, USE and TALK, all start the book terminal, while LOOK,
// TAKE and PUSH stay ordinary replies. The terminal comes back by the name "FLiMMoRs Buero" and
// FromInside compares the same name, so Location cannot be changed here alone. The doll gives one
// text for USE, TAKE and PUSH. The way out has a cell for GO only; its other five cells are left
// empty.
constexpr Room kFlimmorsBuero{
    .Location = "FLiMMoRs Buero",
    .Description =
        {
            "[FLiMMoRS BUERO]  Du  betrittst  FLiMMoR`s Buero. Der Raum ist recht gross, du",
            "erspaehst einen  Schreibtisch  und  einige  Regale,  die  mit illegalkopierten",
            "Klopapier und Voodoo Buechern gefuellt sind... ausserdem einu Voodoo-Puppe (2)",
            "die  grosse  Aehnlichkeit  mit  Vozo  hat. Auf  dem Schreibtisch liegen einige",
            "Folterwerkzeuge  wie  rostige  Messer,  Nadeln und eine 2 Meter Kettensaege...",
            "Auf  dem  Tisch  faellt  dir ein  Schwarzer Laptop (3) auf. Hinter dir ist die",
            "Kellertuer zum Vorzimmer (4).",
        },
    .Prompt = kPromptDu,
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            Globals({EXIT, LIST, STATUS, MENU, HILFE, TALKTO, SAY, KARTE}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {" [FLiMMoRs Buero]",
                         " FLiMMoRs Buero sieht aus wie eine Folterkammer. Ein paar Werkzeuge haengen",
                         " an Haken an der Wand, daneben ein Kalender, auf dem Vozos Geburtstag rot",
                         " eingekringelt ist (\"Neue Nadeln kaufen!\"). In den Regalen stapelt sich das",
                         " illegalkopierte Klopapier bis unter die Decke. Zwischen den Voodoo-Buechern",
                         " entdeckst ein einzelnes Buch das den Titel \"Voodoo - Leicht gemacht\" traegt."}}},
                {{"LOOK BUECHER", "LOOK VOODOOBUECHER"},
                 {TextNl, {"Besser nicht. FLiMMoR ist jetzt fortgeschrittener in Voodoo Zauber...er",
                           "koennte eine Puppe die dir \"aehnlich\" sieht basteln und ......"}}},
            }},
            {.Objects = {
                {1, {"TISCH"},
                 {NoNeed(), UseReply(), TalkReply("der Tisch"),
                  {TextNl, {"Du schaust dir den Schreibtisch naehur an. Auf ihm liegen Vorabversionen",
                            "von WORTKLAUBER 0.1, TABELLENSALAT 97 beta und MAULBOX 2000 (ungetestet),",
                            "ein Manuskript mit dem Titel \"FLiMMoR-DOS - Das bessere Betriebssystem\" und",
                            "vier undefinierbare Objekte, die wohl Kunst darstellen sollen..."}},
                  {TextNl, {"Der Tisch ist aus Mamor. Der ist viel zu schwer um ihn herrum zu schleppen."}},
                  {TextNl, {"Du versuchst den Tisch umherzuschieben, was dir aber nicht gelingt da der",
                            "Tisch aus sehr massiven Mamor besteht und daher sehr schwer ist."}}}},
                {2, {"PUPPE"},
                 {NoNeed(), kDollA, TalkReply("die Puppe"),
                  {TextNl, {"Du schaust dir die Puppe an, sie sieht tatsaechlich so aus",
                            "wie Vozo... Die Puppe wurde schon oefters wieder zusammen",
                            "genaeht, wahrscheinlich hat FLiMMoR alle seine Werkzeuge an",
                            "an ihr ausprobiert..."}},
                  kDollA, kDollA}},
                {3, {"LAPTOP"},
                 {Scene(BookTerminal), Scene(BookTerminal), Scene(BookTerminal), LookReply("der Laptop"),
                  TakeReply(),
                  {TextNl, {"Du versuchst den Laptop umherzuschieben, aber du kannst es nicht. Du gehst",
                            "in die Knie und siehst das der Laptop am Tisch angeklebt ist. (Enterprise?)"}}}},
                {4, {"VORZIMMER"}, {To(kZentrale)}},
            }},
        },
};

// ---- Qoz's office ----

Next RedButton(Visit&) {
  ShowHeader();
  DoorNewLine();
  // The second press and all later ones end here with FLiMMoR's short outburst, so the long scene
  // is played once for as long as the flag stands.
  if (gSession.Run.ButtonPressed) {
    DoorWriteLn("Ein Wuetender FLiMMoR kommt herein und schreit:");
    DoorWriteLn("\"ICH HASSE DAS!!!!\"");
    PressEnter();
    return Stay();
  }
  DoorWriteLines({"Du drueckst den Knopf. Ein riesiges Hologramm erscheint",
              "in der Mitte des Raumes, und eine freundliche Frauenstimme",
              "weisst dich darauf hin, das du gerade den 3. Weltkrieg ausgeloest", "hast...",
              "Mal wieder toll gemacht...."});
  DoorNewLine();
  PressEnter();
  ShowHeader();
  DoorNewLine();
  DoorWriteLines({"Auf einmal geht die Tuer auf und ein aufgeregter Flimmor stuerzt",
              "herein. Er ist von oben bis unten mit Milchschaum bekleckert: \"QOZ HAT DEN",
              "KNOPF SCHON WIEDER AN DIE KAFFEEMASCHINE ANGESCHLOSSEN! Ich stand grad davor",
              "und das Ding hat mich komplett mit Cappuccino vollgespritzt!!!\" Er wischt",
              "sich eine Schaumkrone von der Nase und funkelt dich an: Und DU, DU...",
              "drueck den Knopf nicht nochmal....."});
  PressEnter();
  // Set after the last key, when the whole scene has been seen. The flag lies in gSession.Run and
  // not in the player's record, so no SavePlayer is needed. Besides the shorter answer it ends the
  // extra way out of the room, which ButtonNotPressed guards.
  gSession.Run.ButtonPressed = true;
  return Stay();
}

// The room is a constant and cannot hold a state that changes during play, so its condition is
// given as a function that looks at the session when it is called.
bool ButtonNotPressed() { return !gSession.Run.ButtonPressed; }

// The red button reacts to PUSH, its sixth cell; TALK has a usual reply and the other four verbs
// get Nothing. The wallpaper carries the number 0 because the description gives it none, and is
// addressed by its word. GO 3 leads to the hall at all times. GO 4 does the same before the button
// is pressed and afterwards no longer matches its line.
constexpr Room kQozsBuero{
    .Location = "QOZs Buero",
    .Description =
        {
            "[QOZs BUERO]  Du  bist  allein  in einem sauber (?) aufgeraeumten Buero, Regale",
            "reichen  bist  unter  die  Decke, aber was dir vor allem auffaellt ist die ge-",
            "schmacklose  Bluemchentapete  und  ein  Roter Knopf (1).... Auf dem Buerotisch",
            "steht  ein  Telefon  (2).  Hinter  dir ist die Turbolifttuer  in  das  weitaus",
            "geschmackvollere Vorzimmer (3).....",
        },
    .Prompt = kPromptDu,
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            Globals({EXIT, KARTE, LIST, STATUS, MENU, HILFE, TALKTO, SAY}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {" [QOZS BUERO]",
                         " Du schaust dich um. Ein weiteres Mal stellst du fest wie ekelhaft die",
                         " Tapete ist. Die Regale sind vollgestopft mit Buechern und Videos: \"Golf fuer",
                         " Anfaenger\", \"Golf fuer Fortgeschrittene\", \"Golf fuer Hoffnungslose\". Der",
                         " Buerotisch hat drei Schubladen, und daneben steht der grosse rote Knopf, der",
                         " mit einem komplexen elektronischen System aus Kabeln verbunden ist. In der",
                         " Ecke vertrocknet eine Topfpflanze vor sich hin."}}},
            }},
            {.Objects = {
                {1, {"KNOPF"}, {Nothing(), Nothing(), TalkReply("der Knopf"), Nothing(), Nothing(), Scene(RedButton)}},
                {2, {"TELEFON"},
                 {NoNeed(), Run(Routine::QozTelephone), TalkReply("das Telefon"), LookReply("das Telefon"), TakeReply(),
                  PushReply()}},
                Usual(3, "VORZIMMER", To(kZentrale), "das Vorzimmer"),
                {0, {"TAPETE"},
                 {NoNeed(), UseReply(), TalkReply("die Tapete"),
                  {TextNl, {"Du betrachtest die geschmacklose Tapete. Mit einem Blick erkennst du, das die",
                            "Tapete auch ohne Geschmacksprobe ekelhaft ist. Du wendest dich schnell ab und",
                            "sehnst danach diesen Raum so schnell wie moeglich wieder zu verlassen."}},
                  TakeReply(), PushReply()}},
            }},
            // The old way out, until the button has been pressed.
            {.When = ButtonNotPressed, .Lines = {{{"GO 4"}, To(kZentrale)}}},
        },
};

// Being declared is not enough for a room to be handed out: it has to stand in this table as well.
// The pointers refer to constants with static storage, so they stay valid for the whole run.
constexpr const Room* kRooms[] = {&kZentrale, &kKonferenzzimmer, &kFlimmorsBuero, &kQozsBuero};

}  // namespace
}  // namespace world

// Defined outside the namespace under its full name. The table lies in the unnamed namespace but
// can still be reached as world::kRooms within this file, and the harbour can use the same name
// for its own table without a clash.
std::span<const engine::Room* const> world::HeadquartersRooms() { return world::kRooms; }

// The room routine 49 "Beim Koenig": the throne room in the town hall of
// Niberun, where the king stamps forms and holds audience, with his jester
// and his guards.
#include <initializer_list>
#include <string_view>

#include "platform/random.h"
#include "world/niberun/niberun.h"
#include "world/scene.h"

namespace world {

namespace {

// Puts out one speech as a closed step: header, the lines, a blank line, then the prompt. Because
// PressEnter comes last, the loop in Audience cannot go on to its next menu before the player has
// dealt with the text. The array behind the initializer list lives only until the call is over, so
// the lines have to be written here and not kept for later.
void KingSays(std::initializer_list<std::string_view> lines) {
  ShowHeader();
  DoorWriteLines(lines);
  DoorNewLine();
  PressEnter();
}

// TALK KOENIG: three questions, asked as often as the player likes.
Next Audience(Visit&) {
  // The greeting stands before the loop, so it is spoken once per audience. After an answer only
  // the questions come back, not this text.
  KingSays({"[AUDIENZ] Der Koenig schaut von seinen Formularen auf und schiebt sich die",
            "Krone aus dem Gesicht: \"Ein Untertan! Wie schoen. Was ist dein Begehr? Aber",
            "fasse dich kurz, um zwoelf ist Mittagspause.\""});
  // The loop has no condition of its own. A break below leaves just the switch, so after answers 1
  // to 3 the questions are asked again; the return in the default branch is the one way out.
  for (;;) {
    // The bounds 1 and 4 have to match the four lines of the menu. A new question needs its line,
    // a higher upper bound and a case of its own: without the case its number would land in the
    // default branch and end the audience.
    switch (PlayerChoice({"1. Ich will Ritter werden!", "2. Was macht ein Koenig eigentlich den ganzen Tag?",
                          "3. Warum heisst die Stadt Castle Niberun, wenn es gar kein Castle gibt?",
                          "4. Nix, ich geh dann mal wieder..."},
                         1, 4)) {
      case 1:
        // The lines are wrapped by hand, here even inside a word ("Stadt-" and "verwaltung"), so a
        // change of wording means wrapping the whole speech again.
        KingSays({"\"Ritter? Dafuer brauchst du einen Antrag. Den Antrag gibt es bei der Stadt-",
                  "verwaltung. Die Stadtverwaltung bin ich. Antraege bearbeite ich dienstags.",
                  "Heute ist Mittwoch.\" *STEMPEL*"});
        break;
      case 2:
        KingSays({"\"Stempeln. Unterschreiben. Stempeln. Ab und zu ein Drache. Und dann wieder",
                  "stempeln.\" Er seufzt. \"Als Kind wollte ich Lokfuehrer werden.\""});
        break;
      case 3:
        KingSays({"Der Koenig beugt sich vor und fluestert: \"Psst! Das Castle haben wir 1346",
                  "verkauft, um die Stadtverwaltung zu bauen. Aber der Name war so schoen teuer,",
                  "den haben wir behalten.\""});
        break;
      // Answer 4 has no case and arrives here, as would every value other than 1 to 3. That way no
      // unexpected number can keep the loop running.
      default:
        KingSays({"\"Gehe hin in Frieden. Und mach die Tuer zu, es zieht.\""});
        return Stay();
    }
  }
}

// Tells one of four jokes, drawn anew on each call; nothing remembers the last one, so the same
// joke may come twice in a row. The unnamed Visit is not needed, but the parameter must stay so
// that the function fits into Scene() like Audience.
Next TalkToJester(Visit&) {
  // Each joke has exactly two lines, and both are written below without a test for empty ones. A
  // joke given with a single line would therefore still print a blank second line.
  static constexpr std::string_view kJokes[4][2] = {
      {"\"Wie viele Vozos braucht man, um eine Gluehbirne reinzudrehen? Keinen! Vozo",
       "klaut sie vorher.\" Der Narr kichert und klingelt mit seinen Gloeckchen."},
      {"\"Was ist gruen und klopft an die Tuer? Ein Klopfsalat! HAHAHA!\" Der Koenig",
       "stoehnt leise. Den hat er wohl schon oefter gehoert."},
      {"\"Treffen sich zwei Zauberer im Wartezimmer der MUD-Leitung. Sagt der eine:",
       "'Ich warte seit dem letzten Patch.' Sagt der andere: 'Welchem?'\""},
      {"\"Warum hat der Koenig eine so grosse Krone? Damit man ihn in der Stadtver-",
       "waltung nicht mit einem Aktenordner verwechselt!\" ... \"AUTSCH!\""},
  };
  // The drawn number is used as an index without a check, so the argument has to equal the number
  // of rows: it relies on Random(4) staying within 0 to 3. When a joke is added, change both the
  // array size and this 4.
  const auto& joke = kJokes[platform::Random(4)];
  ShowHeader();
  DoorWriteLn("[HOFNARR] Der Hofnarr schlaegt ein Rad und baut sich vor dir auf:");
  DoorNewLine();
  DoorWriteLn(joke[0]);
  DoorWriteLn(joke[1]);
  DoorNewLine();
  PressEnter();
  return Stay();
}

// One cell for two verbs: in the row of the throne it stands in second place (USE) and in seventh
// place (SIT), so both give the same answer. It has to be defined before the room, whose constant
// initializer copies it.
constexpr Cell kSitOnThrone =
    {TextNl, {"Du willst dich auf den Thron setzen? Da sitzt schon einer! Der Koenig guckt",
              "dich empoert an, und die Wachen raeuspern sich."}};

}  // namespace

// The cells of an object follow the order of .Verbs: for KOENIG the third cell, Scene(Audience),
// belongs to TALK and the fourth to LOOK. A row may stop early; PORTRAIT and WACHEN have six cells
// for seven verbs and so none for SIT. The object numbers are those in brackets in the
// description. The extern declaration in niberun.h gives this constant external linkage, which the
// routine table needs to take its address for number 49.
constexpr Room kBeimKoenig{
    .Location = "Beim Koenig",
    .Description =
        {
            "[THRONSAAL] Du stehst im Thronsaal der Stadtverwaltung von Niberun. Auf",
            "einem Thron (1), der verdaechtig nach einem Buerostuhl aussieht, sitzt der",
            "Koenig (2) und stempelt Formulare. Neben ihm lungert der Hofnarr (3) herum.",
            "An der Wand haengt ein grosses Portrait (4) des Koenigs. Zwei Wachen (5)",
            "stehen an der Tuer (6), die zurueck auf die Strasse fuehrt.",
        },
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Der Thronsaal war wohl mal praechtig. Jetzt stehen ueberall",
                           "Aktenschraenke, auf dem roten Teppich liegen Formulare, und unter der Decke",
                           "haengt ein Kronleuchter, in dem eine einzige Gluehbirne brennt. Auf einem",
                           "Schild an der Wand steht: \"Audienzen: taeglich. Beschwerden: nie.\""}}},
            }},
            {.Verbs = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH", "SIT"},
             .Objects =
                 {
                     {1, {"THRON"},
                      {NoNeed(), kSitOnThrone, TalkReply("der Thron"),
                       {Text, {"Ein Buerostuhl mit Rollen, auf den jemand mit Goldfarbe Verzierungen ge-",
                               "malt hat. Die Rueckenlehne ist mit rotem Samt bezogen. Naja, mit Filz."}},
                       {Text, {"Den Thron? Der ist festgeschraubt. Koenige sind auch nur Menschen, und",
                               "Menschen klauen."}},
                       PushReply(), kSitOnThrone}},
                     {2, {"KOENIG"},
                      {NoNeed(), UseReply(), Scene(Audience),
                       {Text, {"Koenig Niberun der Vierzehnte: ein kleiner dicker Mann mit einer Krone, die",
                               "ihm drei Nummern zu gross ist. Sie rutscht ihm dauernd ueber die Augen."}},
                       {Text, {"Den Koenig entfuehren? Und wer soll dann die Formulare stempeln?"}},
                       {Text, {"Die Wachen senken ihre Hellebarden. Du ueberlegst es dir nochmal."}}, SitReply()}},
                     {3, {"HOFNARR", "NARR"},
                      {NoNeed(), UseReply(), Scene(TalkToJester),
                       {Text, {"Ein duerrer Kerl in einem rot-gelben Kostuem mit Gloeckchen an der Muetze.",
                               "Er grinst dich an, als haette er gerade einen Witz ueber dich gemacht."}},
                       TakeReply(),
                       {Text, {"Du schubst den Narren. Er purzelt quer durch den Saal, landet auf den",
                               "Fuessen und verbeugt sich. Der Koenig klatscht begeistert."}},
                       SitReply()}},
                     {4, {"PORTRAIT", "BILD"},
                      {NoNeed(), UseReply(), TalkReply("das Portrait"),
                       {Text, {"Das Portrait zeigt den Koenig in Siegerpose auf einem Schlachtfeld. Bei",
                               "naeherem Hinsehen ist das Schlachtfeld ein Buffet."}},
                       TakeReply(), PushReply()}},
                     {5, {"WACHEN", "WACHE"},
                      {NoNeed(), UseReply(),
                       {Text, {"Die Wachen sagen nichts. Wachen sagen nie was. Das steht so in ihrem",
                               "Vertrag."}},
                       {Text, {"Zwei Wachen in Ruestung, mit Hellebarden. Sie stehen so still, dass eine",
                               "Spinne schon ein Netz zwischen ihnen gebaut hat."}},
                       TakeReply(),
                       {Text, {"Die linke Wache kippt scheppernd um. Es war eine leere Ruestung. Peinlich",
                               "beruehrt stellst du sie wieder hin."}}}},
                     Usual(6, "TUER", To("Castle Niberun"), "die Tuer"),
                 }},
        },
};

}  // namespace world

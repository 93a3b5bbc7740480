// Routine 53 "Underground": the station under the Lowmemsquare, whose only
// line runs out to the spaceport.
#include "world/america/america.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

namespace {

// The underground station is a room with two ways on: the stairs lead back to the Lowmemsquare,
// and the train carries the player to the spaceport. The train is the scene RideToSpaceport, which
// the room table places in both the go and the use slot of object 4, so either verb starts the
// same ride. The scene tells the journey, waits for a key and returns the next room. It reads
// nothing of the player and charges nothing; the ticket machine and the timetable only answer with
// texts.
Next RideToSpaceport(Visit&) {
  ShowHeader();
  DoorWriteLines({"[U1] Du steigst ein. Die Tueren knallen zu, und die Bahn rumpelt los durch den",
                  "dunklen Tunnel. Ein Kontrolleur kommt, guckt dich an, guckt dein Gesicht an,",
                  "seufzt und geht wieder. Nach fuenf Minuten quietscht die Bahn aus dem Tunnel",
                  "ins Freie: \"Weltraumhafen Kuhdorf. Endstation. Bitte alle aussteigen.\""});
  DoorNewLine();
  // The ride's last line has to be read before the spaceport takes over, so the wait comes ahead
  // of the return.
  PressEnter();
  // The return value is what moves the player. Stay() here would tell the whole journey and leave
  // him on the platform.
  return MoveTo(kWeltraumhafen);
}

}  // namespace

// Objects 1 to 5 match the numbers in the description. The train listens to three spellings,
// U-BAHN, UBAHN and BAHN, because players type it with and without the hyphen or cut it short. The
// lines U2 and U3 exist in the timetable's text only: no entry here leads to them. The punk has
// his own texts for talk, look, take and push, in the table's fixed order of replies.
constexpr Room kUnderground{
    .Location = "Underground",
    .Description =
        {
            "[UNDERGROUND] Du stehst auf dem Bahnsteig der U-Bahn unter dem Lowmemsquare.",
            "Die Neonroehren flackern, von der Decke tropft es. An der Wand haengt ein",
            "Fahrplan (1), daneben steht ein Fahrkartenautomat (2). Auf einer Bank pennt",
            "ein Punk (3). Am Gleis wartet eine U-Bahn (4) mit offenen Tueren. Eine",
            "Treppe (5) fuehrt hoch zum Lowmemsquare.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Waende sind voller Graffiti: \"FLiMMoR WAR HIER\", \"QOZ IS",
                           "COOL\" und \"VOZO STINKT\" (dreimal unterstrichen). Irgendwo im Tunnel quietscht",
                           "eine Ratte. Oder eine Bremse. So genau willst du's gar nicht wissen."}}},
            }},
            {.Objects = {
                {1, {"FAHRPLAN", "PLAN"},
                 {NoNeed(), UseReply(), TalkReply("der Fahrplan"),
                  {Text, {"UNDERGROUND - LINIE U1", "",
                          "   Lowmemsquare ............ ab alle 15 Minuten (ungefaehr)",
                          "   Weltraumhafen Kuhdorf ... an 5 Minuten spaeter (wenns gut laeuft)", "",
                          "   Linie U2 zum Friedhof ... nur nachts, nur fuer Tote",
                          "   Linie U3 nach Galbar .... in Bau seit 1983"}},
                  TakeReply(), PushReply()}},
                {2, {"FAHRKARTENAUTOMAT", "AUTOMAT"},
                 {NoNeed(),
                  {Text, {"Du willst eine Fahrkarte ziehen, aber der Automat nimmt nur 3-Credit-",
                          "Stuecke. Die gibt es gar nicht. Dann eben schwarz fahren..."}},
                  TalkReply("der Fahrkartenautomat"),
                  {Text, {"Auf dem Automaten klebt ein Zettel: \"Defekt\". Darunter ein zweiter:",
                          "\"Immer noch defekt\". Darunter ein dritter: \"Na und?\""}},
                  TakeReply(), PushReply()}},
                {3, {"PUNK"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"Der Punk macht ein Auge auf: \"Haste ma nen Credit?\" ... \"Nee? Dann lass",
                            "mich pennen. Hier unten is der einzige Ort, wo einen die Musik von der",
                            "Ravestrasse nicht nervt.\" Er macht das Auge wieder zu."}},
                  {Text, {"Gruene Haare, Sicherheitsnadeln und ein T-Shirt mit der Aufschrift \"VOZO",
                          "IS NOT DEAD\"."}},
                  {Text, {"Willst du den Punk mitnehmen? Der riecht wie die Kanalisation an einem",
                          "heissen Tag."}},
                  {Text, {"Der Punk grunzt und dreht sich auf die andere Seite."}}}},
                {4, {"U-BAHN", "UBAHN", "BAHN"},
                 {Scene(RideToSpaceport), Scene(RideToSpaceport), TalkReply("die U-Bahn"),
                  {Text, {"Eine alte gelbe U-Bahn. Vorne dran steht \"U1 WELTRAUMHAFEN\"."}}, TakeReply(),
                  PushReply()}},
                Usual(5, "TREPPE", Run(Routine::Lowmemsquare), "die Treppe"),
            }},
        },
};

}  // namespace world

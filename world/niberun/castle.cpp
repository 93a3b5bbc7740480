// Castle Niberun, the town Galbar's land map leads to, and its great tower
// with the mirror.

#include "platform/random.h"
#include "world/niberun/niberun.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Describes two rooms as constant tables and hands them out through CastleRooms(). A table holds
// the room's text and its commands, whose answers are fixed replies, moves, routines or, for the
// mirror, scene functions that return the next move. The street leads up to the tower and the
// tower's stairs lead back, so both rooms are declared before either table is defined. The one
// piece of state written here is the session flag that remembers whether the mirror has been
// asked.
extern const Room kCastleNiberun, kGrosserTurm;

// ---- Castle Niberun ----

void NiberunPicture() { CallRoutine(Routine::MapNiberun); }

// The six answers of an object go by position: go, use, talk, look, take, push. Swapping two of
// them would answer the wrong verb. For TURM the first moves to kGrosserTurm and the fourth, for
// looking, runs TowerView. The object numbers 1 to 7 are the ones printed in the description, so
// text and table have to change together.
constexpr Room kCastleNiberun{
    .Location = "Castle Niberun",
    .Picture = NiberunPicture,
    .Description =
        {
            "[NIBERUN] Du bist in Niberun. Du stehst mitten auf der Strasse, und es herr-",
            "scht reger Verkehr. Neben dir ist der Weg zum Gasthaus (1), daneben die",
            "Stadtverwaltung (2) und der Leutturm (3) von Niberun.Auf der anderen Seite",
            "der Strasse ist der Markt (4), der Hafen (5) und ein Brunnen (6). Auf beiden",
            "Seiten der Stadt sind Ausgaenge (7).",
        },
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Objects = {
                Usual(1, "GASTHAUS", To("Gasthaus"), "das Gasthaus"),
                // LOOK names it with another article than TALK.
                {2, {"STADTVERWALTUNG"},
                 {NoNeed(), UseReply(), TalkReply("die Stadtverwaltung"), LookReply("das Stadtverwaltung"),
                  TakeReply(), PushReply()}},
                {3, {"TURM"},
                 {To(kGrosserTurm), UseReply(), TalkReply("Der Turm"), Run(Routine::TowerView), TakeReply(),
                  PushReply()}},
                Usual(4, "MARKT", NotAvailable(), "der Markt"),
                Usual(5, "HAFEN", Run(Routine::HafenNiberun), "der Hafen"),
                Usual(6, "BRUNNEN", Run(Routine::Brunnen), "der Brunnen"),
                Usual(7, "AUSGAENGE", To("In Niberun"), "die Ausgaenge"),
            }},
            // The king holds audience in the town hall, which the street only
            // shows: the well and the island's travel guide say to ask for him.
            {.Lines = {{{"GO KOENIG"}, Run(Routine::BeimKoenig)}}},
        },
};

// ---- the great tower ----

Next MirrorGo(Visit&) {
  ShowHeader();
  // One of two refusals by chance; either way the player stays in the tower.
  DoorWriteLn(platform::Random(2) == 0 ? "Was denkst du wo wir hier sind ??????"
                                       : "Wir sind hier nicht in Alice im Wunderland!");
  DoorNewLine();
  PressEnter();
  return Stay();
}

// TALK SPIEGEL: the mirror answers once per call.
Next MirrorScene(Visit&) {
  // A reference into the session's flags, so the assignment at the end of the scene changes the
  // flag itself and not a copy.
  auto& asked = gSession.SessionFlags[Switch::MirrorAsked];
  ShowHeader();
  if (asked) {
    DoorWriteLn("Der Spiegel antwortet: \"Noe, keine Lust mehr!\"");
    PressEnter();
    return Stay();
  }
  DoorWriteLines({"Du trittst vor den Spiegel und sprichst ihn an:",
                  "Spieglein, Spieglein an der Wand, welches ist das schoenste MUD", " im ganzen Land?"});
  DoorNewLine();
  DoorWriteLines(
      {"Im Spiegel erscheint eine Gestalt, die dir einen Vogel zeigt und dann", "wieder verschwindet...."});
  DoorNewLine();
  PressEnter();
  // Set only on this path, after the full scene. The next TALK SPIEGEL of the session then gets
  // the short answer above.
  asked = true;
  return Stay();
}

// The stairs have number 1 as in the description, while the mirror and the window carry 0 and are
// shown there without a number. The answers stand in the same verb order as on the street, so both
// going to and using the stairs lead down. Unlike the street, this room has no TALKTO and SAY
// among its globals.
constexpr Room kGrosserTurm{
    .Location = "Grosser Turm",
    .Description =
        {
            "[GROSSER TURM] Nachdem du die 1256 Stufen hinaufgestiegen bist, betrittst du",
            "die Turmkammer. Ein Fenster zeigt in Richtung des Meeres. Ansonsten haengt",
            "noch ein haesslicher alter Spiegel an der Wand. Hinter dir ist die Treppe",
            "(1) nach unten.",
        },
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"Du schaust dich um, aber ausser ein paar Spinnweben endeckst weiter nichts."}}},
            }},
            {.Objects = {
                {1, {"TREPPE"},
                 {To(kCastleNiberun), To(kCastleNiberun), TalkReply("die Treppe"), LookReply("die Treppe"), TakeReply(),
                  PushReply()}},
                {0, {"SPIEGEL"},
                 {Scene(MirrorGo),
                  {TextNl, {"Ich weiss zwar nicht wie du dir das vorstellst, aber wir sollten es sowieso",
                            "besser lassen."}},
                  Scene(MirrorScene), {TextNl, {"Ein haesslicher Spiegel, was erwartest du?"}},
                  {TextNl, {"Das schwere Ding nimmst du bestimmt nicht mit..."}},
                  {TextNl, {"Nicht mit mir, das bringt 7 Jahre Unglueck!"}}}},
                {0, {"FENSTER"},
                 {Nothing(), {TextNl, {"Mist, das Fenster ist zu klein. Ich haett dich zu gern springen sehen."}},
                  TalkReply("das Fenster"),
                  {.What = TextNl,
                   .Lines = {"Du schaust aus dem Fenster und betrachtest eine Weile das Meer. Ein",
                             "kleines Schiff faehrt in Richtung Niberun-Hafen, ansonsten siehst du",
                             "keine anderen Schiffe."},
                   .Also = {"LOOK MEER"}},
                  TakeReply(),
                  {TextNl, {"[CARTOON ON]", "Du schiebst das Fenster ein wenig in der Wand herrum... als es dir zu",
                            "langweilig wird, schiebst du es wieder in die alte Position.", "[CARTOON OFF]"}}}},
            }},
        },
};

// A new room of this castle has to be entered here, or CastleRooms() does not return it.
constexpr const Room* kRooms[] = {&kCastleNiberun, &kGrosserTurm};

}  // namespace
}  // namespace world

// The span only points at the static array, so it stays valid for the whole run and the caller
// owns nothing. The array sits in the unnamed namespace, whose names world:: still finds, and so
// inn.cpp can have a kRooms of its own.
std::span<const engine::Room* const> world::CastleRooms() { return world::kRooms; }

// Routine 63 "Hochhaus": the grey high-rise at the end of the empty street,
// with Qoz's and Olk's flats up its stairs.

#include "world/highrise/highrise.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

namespace {

// ---- Hochhaus ----

// Up the stairs: the flats of routines 64 and 65, or back into the hall.
Next Stairs(Visit&) {
  // Draws the list again after a key that is not on it, so the player leaves by 0, 1 or 2. The
  // floors are not keys: 7 or 12 for Qoz or Olk just brings the list back.
  for (;;) {
    ShowHeader();
    DoorWriteLn("[TREPPENHAUS] Du keuchst die Treppe hoch. An ein paar Tueren stehen Namen");
    DoorWriteLn("dran, die anderen sind mit Brettern zugenagelt. Wohin willste?");
    DoorNewLine();
    DoorWriteLn("                1. 7. Stock  - QOZ");
    DoorWriteLn("                2. 12. Stock - OLK");
    DoorWriteLn("                0. Wieder runter in die Halle");
    switch (door::DoorReadByte()) {
      // The stairs are a scene inside the room Hochhaus and not a room themselves, so going down
      // means staying where the player already is.
      case 0: return Stay();
      // The flat is picked by its routine and not by its location name. The number stays in one
      // place, the Routine enum, and the way back from the flat uses that enum as well, with
      // Run(Routine::Hochhaus).
      case 1: return MoveTo(RoutineRoom(Routine::QozsWohnung));
      case 2: return MoveTo(RoutineRoom(Routine::OlksWohnung));
      default: break;
    }
  }
}

// Kept as a constant because the lift gives the same answer to GO and to USE; the row of object 2
// names it in both of those cells.
constexpr Cell kCallTheLift =
    {Text, {"Du drueckst auf den Knopf. Irgendwo weit oben rumpelt es, dann ist Ruhe.",
            "Der Fahrstuhl kommt nicht. Er kommt nie. Er is ja auch AUSSER BETRIEB..."}};

}  // namespace

// The hall that ties the street to the flats. GO TREPPE and USE TREPPE both play Stairs, since the
// scene stands in the first two cells of object 3. From there key 1 moves to Qoz's flat, whose
// door runs this routine again. GO LEERSTRASSE leaves by location name, because that room is not
// one of the high-rise. The names in the rows are in capitals, which goes with reading the input
// as UpperCase; a new name has to be in capitals too.
constexpr Room kHochhaus{
    .Location = "Hochhaus",
    .Description =
        {
            "[HOCHHAUS] Du stehst in der Eingangshalle eines grauen Hochhauses. Es riecht",
            "nach Bohnerwachs und kaltem Zigarettenrauch. An der Wand haengen die Brief-",
            "kaesten (1), daneben ist ein Fahrstuhl (2) mit einem Zettel dran. Eine Treppe",
            "(3) fuehrt nach oben. Hinter dir geht es zurueck auf die Leerstrasse (4).",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Die Halle ist leer bis auf einen vertrockneten Gummibaum und einen",
                           "Aschenbecher, der seit Jahren nicht mehr geleert wurde. Irgendwo weit oben",
                           "dudelt ein Radio. Am schwarzen Brett haengt ein Zettel: \"Wer hat meinen",
                           "Rasenmaeher?? Ich hab zwar keinen Rasen, aber gebt ihn trotzdem zurueck!\""}}},
            }},
            {.Objects = {
                {1, {"BRIEFKAESTEN", "BRIEFKASTEN"},
                 {NoNeed(), {Text, {"Du hast nix zum Einwerfen. Und Werbung reinstecken is hier verboten."}},
                  TalkReply("die Briefkaesten"),
                  {TextNl, {"Auf den Briefkaesten stehen ein paar Namen:", "",
                            "    QOZ ....................... 7. Stock",
                            "    OLK ....................... 12. Stock",
                            "    Hausmeister Kowalski ...... Keller (klingeln zwecklos)",
                            "    VOZO ...................... bitte an die Gruft nachsenden!"}},
                  TakeReply(), PushReply()}},
                {2, {"FAHRSTUHL", "LIFT"},
                 {kCallTheLift, kCallTheLift,
                  TalkReply("der Fahrstuhl"),
                  {Text, {"Auf dem Zettel steht: \"AUSSER BETRIEB - seit 1989 - Die Hausverwaltung\"",
                          "Darunter hat wer mit Kuli gekritzelt: \"Hat den Hausmeister mal einer gesehn?\""}},
                  TakeReply(), PushReply()}},
                {3, {"TREPPE"},
                 {Scene(Stairs), Scene(Stairs), TalkReply("die Treppe"),
                  {Text, {"Eine Treppe mit gruenem Linoleum. Sie fuehrt nach oben, und zwar ziemlich",
                          "weit. Der 12. Stock ist fuer die meisten Besucher nur eine Legende."}},
                  TakeReply(), PushReply()}},
                Usual(4, "LEERSTRASSE", To("Leerstrasse"), "die Leerstrasse"),
            }},
        },
};

}  // namespace world

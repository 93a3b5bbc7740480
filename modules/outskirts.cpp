// The room routines at the edges of the world: 63 "Hochhaus" (the grey
// high-rise at the end of the empty street, with Qoz's and Olk's flats up
// its stairs) and 33 "Ufo" (the flying saucer at the end of the greenish
// path out of the American village, whose buttons fly to the island, to
// the empty street and to the spaceport).
#include <string_view>

#include "door/door.h"
#include "engine/maps.h"
#include "engine/replies.h"
#include "modules/modules.h"
#include "modules/routines.h"
#include "session/screen.h"

namespace modules {

using namespace engine;
using door::DoorNewLine;
using door::DoorWriteLn;
using session::PressEnter;
using session::ShowHeader;

namespace {

// ---- Hochhaus ----

// Up the stairs: the flats of routines 64 and 65, or back into the hall.
Next Stairs(Visit&) {
  // The menu comes back until one of the three valid answers returns from the function. There is
  // no other way out of the loop, so a new menu line needs a case that returns.
  for (;;) {
    // Drawn inside the loop, so that the whole menu is shown again after an answer that isn't on
    // it.
    ShowHeader();
    DoorWriteLn("[TREPPENHAUS] Du keuchst die Treppe hoch. An ein paar Tueren stehen Namen");
    DoorWriteLn("dran, die anderen sind mit Brettern zugenagelt. Wohin willste?");
    DoorNewLine();
    DoorWriteLn("                1. 7. Stock  - QOZ");
    DoorWriteLn("                2. 12. Stock - OLK");
    DoorWriteLn("                0. Wieder runter in die Halle");
    switch (door::DoorReadByte()) {
      // The hall is still the current room while the stairs are shown, so going back down needs no
      // move.
      case 0: return Stay();
      // A flat is a room and is entered by a move; CallRoutine is for pictures and scenes.
      // RoutineRoom requires its number to belong to a room and no check is made here, so 64 and
      // 65 must stay room routines.
      case 1: return MoveTo(RoutineRoom(64));
      case 2: return MoveTo(RoutineRoom(65));
      // This break leaves only the switch, and the loop then shows the menu again. A player who
      // types 7 for the seventh floor lands here, since the answers are the menu numbers and not
      // the floors.
      default: break;
    }
  }
}

// Used for both GO and USE on the lift, so walking to it and pressing the button end in the same
// way. The upper floors are reached only through Stairs.
const Action kCallTheLift =
    Text({"Du drueckst auf den Knopf. Irgendwo weit oben rumpelt es, dann ist Ruhe.",
          "Der Fahrstuhl kommt nicht. Er kommt nie. Er is ja auch AUSSER BETRIEB..."});

}  // namespace

// Objects gets no verb list here, unlike in the hospital and the library, and each row written out
// has six replies. TalkReply, TakeReply and PushReply show the order: go, use, talk, look, take,
// push. For TREPPE the first two are both Stairs, so GO and USE open the same menu. The floors on
// the letter boxes, 7 for QOZ and 12 for OLK, are repeated in that menu as separate text, and a
// change to one has to be made in the other.
const Room kHochhaus{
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
            Lines({
                {{"LOOK AROUND"},
                 TextNl({"[AROUND] Die Halle ist leer bis auf einen vertrockneten Gummibaum und einen",
                         "Aschenbecher, der seit Jahren nicht mehr geleert wurde. Irgendwo weit oben",
                         "dudelt ein Radio. Am schwarzen Brett haengt ein Zettel: \"Wer hat meinen",
                         "Rasenmaeher?? Ich hab zwar keinen Rasen, aber gebt ihn trotzdem zurueck!\""})},
            }),
            Objects({
                {1, {"BRIEFKAESTEN", "BRIEFKASTEN"},
                 {NoNeed(), Text({"Du hast nix zum Einwerfen. Und Werbung reinstecken is hier verboten."}),
                  TalkReply("die Briefkaesten"),
                  TextNl({"Auf den Briefkaesten stehen ein paar Namen:", "",
                          "    QOZ ....................... 7. Stock",
                          "    OLK ....................... 12. Stock",
                          "    Hausmeister Kowalski ...... Keller (klingeln zwecklos)",
                          "    VOZO ...................... bitte an die Gruft nachsenden!"}),
                  TakeReply(), PushReply()}},
                {2, {"FAHRSTUHL", "LIFT"},
                 {kCallTheLift, kCallTheLift,
                  TalkReply("der Fahrstuhl"),
                  Text({"Auf dem Zettel steht: \"AUSSER BETRIEB - seit 1989 - Die Hausverwaltung\"",
                        "Darunter hat wer mit Kuli gekritzelt: \"Hat den Hausmeister mal einer gesehn?\""}),
                  TakeReply(), PushReply()}},
                {3, {"TREPPE"},
                 {Scene(Stairs), Scene(Stairs), TalkReply("die Treppe"),
                  Text({"Eine Treppe mit gruenem Linoleum. Sie fuehrt nach oben, und zwar ziemlich",
                        "weit. Der 12. Stock ist fuer die meisten Besucher nur eine Legende."}),
                  TakeReply(), PushReply()}},
                Usual(4, "LEERSTRASSE", To("Leerstrasse"), "die Leerstrasse"),
            }),
        },
};

// ---- Ufo ----

namespace {

// A flight: the text, and the saucer drops the player at `where`.
Next Flight(std::initializer_list<std::string_view> lines, Place where) {
  // Holds the steps that the three real flights have in common, so that Console supplies only the
  // text and the destination.
  ShowHeader();
  for (std::string_view l : lines) DoorWriteLn(l);
  DoorNewLine();
  // The wait comes before the move because the new room brings its own screen, and the flight text
  // should be read first.
  PressEnter();
  // The move is only described by the value returned here. Console has to pass it on with its own
  // return; if the result were dropped, the text would be shown but the player would not leave the
  // saucer.
  return MoveTo(where);
}

// The console's four buttons: the island, the empty street, a round over
// the field, the spaceport.
Next Console(Visit&) {
  // Works like the menu on the stairs: an answer from 0 to 4 returns, and anything else shows the
  // buttons again.
  for (;;) {
    ShowHeader();
    DoorWriteLn("[STEUERPULT] Du kletterst ueber die Rampe in die Untertasse und stellst dich");
    DoorWriteLn("vor das Steuerpult. Es hat vier Knoepfe. Das Maennchen grinst erwartungsvoll.");
    DoorNewLine();
    DoorWriteLn("                1. Der rote Knopf (mit einer Palme drauf)");
    DoorWriteLn("                2. Der gruene Knopf (mit einer leeren Strasse drauf)");
    DoorWriteLn("                3. Der blaue Knopf (mit einem Fragezeichen drauf)");
    DoorWriteLn("                4. Der gelbe Knopf (mit einer Rakete drauf)");
    DoorWriteLn("                0. Lieber nix anfassen");
    switch (door::DoorReadByte()) {
      // Leaves the console without a flight, and the player is still in the room with the saucer.
      case 0: return Stay();
      case 1:
        // The destination is given by name and has to match the room's name exactly. The splash
        // into the harbour is only told in the text; no hit points or belongings are touched here.
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab, schiesst",
                       "ueber Kuhdorf hinweg und rast mit dir hinaus aufs Meer. Ueber einer kleinen",
                       "Insel geht ploetzlich eine Klappe unter deinen Fuessen auf... *PLATSCH*",
                       "Du landest im Hafenbecken und kletterst triefend die Kaimauer hoch. Von oben",
                       "hoerst du noch ein leises \"Hihi!\"."},
                      "Inselhafen");
      case 2:
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab und saust",
                       "ueber Kuhdorf, die Mainstreet und ein paar Haeuserbloecke hinweg. Ueber einer",
                       "voellig leeren Strasse bremst sie, und ein gruener Strahl setzt dich sanft",
                       "auf dem Asphalt ab. Gesehen hat das keiner. Hier is ja auch keiner."},
                      "Leerstrasse");
      // The one button that brings the player back to where he started. It can't go through
      // Flight, which always ends in a move, so its header, text and wait are written out here in
      // the same order.
      case 3:
        ShowHeader();
        DoorWriteLn("[ABFLUG] Die Untertasse hebt ab, dreht drei Runden ueber dem Maisfeld und setzt");
        DoorWriteLn("genau da wieder auf, wo sie vorher stand. Das Maennchen kichert: \"Der is fuer");
        DoorWriteLn("die Kornkreise. Huebsch geworden, was?\"");
        DoorNewLine();
        PressEnter();
        // Stay also closes the console. To press another button after the round trip, the player
        // has to give a command for the saucer or the console again.
        return Stay();
      case 4:
        // Takes the same path as the red and green buttons, with the spaceport as the destination.
        // The text stops the saucer there and leaves the rest of the way to the rocket.
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab, steigt",
                       "senkrecht in den Himmel, bis Kuhdorf nur noch ein Fliegenschiss ist... und",
                       "landet zwei Minuten spaeter hinter dem naechsten Huegel auf einem Weltraum-",
                       "hafen. Das Maennchen zuckt mit den Fuehlern: \"Weiter fliegt der nicht. Der",
                       "Rest is Sache der Rakete.\""},
                      "Weltraumhafen");
      // An answer such as 5 ends up here. The break leaves the switch but not the loop, so the
      // buttons are listed again.
      default: break;
    }
  }
}

}  // namespace

// Rows have six replies in the same order as in kHochhaus. Console is reached in five ways: GO and
// USE on the saucer, and GO, USE and PUSH on the console. PUSH counts there because pushing a
// console means pressing its buttons, while pushing the saucer only gives a text. The colours and
// pictures of the buttons appear twice, in the LOOK text of STEUERPULT and in the menu of Console,
// so a changed button has to be changed in both. The way back leads to Amerika, the village of the
// fifth object.
const Room kUfo{
    .Location = "Ufo",
    .Description =
        {
            "[UFO] Am Ende des gruenlich schimmernden Weges steht mitten in einem platt-",
            "gewalzten Maisfeld eine fliegende Untertasse (1). Durch die offene Luke siehst",
            "du ein blinkendes Steuerpult (2). Auf der Rampe sitzt ein kleines gruenes",
            "Maennchen (3) und futtert Popcorn. Die Kornkreise (4) ringsum sehen ver-",
            "daechtig frisch aus. Der Weg (5) fuehrt zurueck ins Dorf.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            Lines({
                {{"LOOK AROUND"},
                 TextNl({"[AROUND] Das Maisfeld ist bis auf die Kornkreise voellig unberuehrt. Die",
                         "Kuehe auf der Weide nebenan haben sich alle mit dem Hintern zum Ufo gestellt.",
                         "Die haben sowas wohl schon oefter gesehn."})},
            }),
            Objects({
                {1, {"UFO", "UNTERTASSE"},
                 {Scene(Console), Scene(Console), TalkReply("die Untertasse"),
                  Text({"Eine echte fliegende Untertasse: silbern, rund und mit lauter bunten Laemp-",
                        "chen am Rand. Hinten klebt ein Aufkleber: \"Mein anderes Raumschiff is ein",
                        "Mutterschiff\"."}),
                  TakeReply(),
                  Text({"Du schiebst und schiebst... die Untertasse wackelt ein bissel, und das",
                        "Maennchen guckt dich strafend an."})}},
                {2, {"STEUERPULT", "PULT"},
                 {Scene(Console), Scene(Console), TalkReply("das Steuerpult"),
                  Text({"Vier dicke Knoepfe: ein roter mit einer Palme drauf, ein gruener mit einer",
                        "leeren Strasse, ein blauer mit einem Fragezeichen und ein gelber mit einer",
                        "Rakete. Was daneben steht, kannst du nicht lesen. Is auf Ausserirdisch."}),
                  TakeReply(), Scene(Console)}},
                {3, {"MAENNCHEN", "ALIEN"},
                 {NoNeed(), UseReply(),
                  TextNl({"Das Maennchen schluckt sein Popcorn runter und piepst: \"Bring mich zu deinem",
                          "Fuehrer! ... Nee, Quatsch, das sagen wir nur so. Euren Buergermeister haben",
                          "wir uns schon ausgeliehen. Der sitzt grad bei uns daheim und erklaert unseren",
                          "Kindern das Telefon. Kein Anschluss unter dieser Nummer, hihi!\" Dann zeigt",
                          "es auf das Steuerpult: \"Knoepfe druecken is erlaubt. Auf eigene Gefahr.\""}),
                  Text({"Ein kleines gruenes Maennchen mit zwei Fuehlern auf dem Kopf und viel zu",
                        "grossen Augen. Es traegt ein T-Shirt mit der Aufschrift \"I LOVE KUHDORF\"."}),
                  Text({"Du willst das Maennchen einpacken. Das Maennchen beisst dir in den Finger.",
                        "Aua."}),
                  Text({"Das Maennchen kippt von der Rampe, rappelt sich wieder auf und funkelt dich",
                        "an: \"Das merk ich mir, Erdling!\""})}},
                {4, {"KORNKREISE", "KORNKREIS"},
                 {NoNeed(), UseReply(), TalkReply("die Kornkreise"),
                  Text({"Von hier unten siehst du nur plattgedrueckte Halme. Von oben wuerde man wohl",
                        "lesen: \"VOZO WAR HIER\"... oder so aehnlich."}),
                  TakeReply(), PushReply()}},
                Usual(5, "WEG", To("Amerika"), "der Weg"),
            }),
        },
};

}  // namespace modules

// Scenes of the external routines around the town centre: the telephone
// call (7), the public teleporter's hidden destination (20) and the bus
// ride (37).
#include <string>
#include <string_view>

#include "platform/random.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {

namespace {
// Three scenes made of text: a telephone call, a faulty teleporter trip and a bus ride. Each
// writes its screen and waits for a key, and none returns a next room, so any move is up to the
// caller. Only the call depends on input: it takes the dialled number from the session's command
// buffer and answers by fixed numbers, then by AllDigits, then by chance.
bool AllDigits(std::string_view s) {
  // The loop finds no fault in an empty string, so without this line it would pass as a number.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

void TelephoneCall() {
  // A copy, so the number stays the same whatever later calls do with the buffer.
  const std::string number = session::gSession.CommandBuffer;
  ShowHeader();
  // The order of the tests matters. An empty entry fails AllDigits and would get the answer about
  // letters; 110 and 112 pass it and would get a random one. So \"12a\" is echoed back, while 0110
  // goes on to the draw.
  if (number.empty()) {
    DoorWriteLn("Du haeltst den Hoerer ans Ohr und lauschst dem Freizeichen... tuuuuuuut...");
    DoorWriteLn("Irgendwie beruhigend. Aber waehlen muesstest du schon selber.");
  } else if (number == "110") {
    DoorWriteLn("\"Polizeinotruf, was koennen wir fuer sie tun?\"");
    DoorWriteLn("Du erzaehlst was von einem Zombie-Busfahrer und einem Mann, der in einer");
    DoorWriteLn("dunklen Gasse Gebisse verkauft. Am anderen Ende wird es still. Dann hoerst");
    DoorWriteLn("du nur noch: \"Schon wieder einer von DENEN...\" *klick*");
  } else if (number == "112") {
    DoorWriteLn("\"Feuerwehr, wo brennts?\" - Du schaust dich um... es brennt nirgends.");
    DoorWriteLn("Du schlaegst vor, sie koennten ja trotzdem mal mit Blaulicht vorbeikommen.");
    DoorWriteLn("Der Feuerwehrmann erklaert dir ausfuehrlich, wohin du dir das Blaulicht");
    DoorWriteLn("stecken kannst. *klick*");
  } else if (!AllDigits(number)) {
    DoorWriteLn("Du versuchst \"" + number + "\" zu waehlen. Das Telefon hat aber nur Tasten mit");
    DoorWriteLn("Zahlen drauf und ein # ... Buchstaben hat hier lange keiner mehr gedrueckt.");
  } else {
    // Drawn anew for each call, so dialling the same number twice can reach different people.
    switch (platform::Random(4)) {
      case 0:
        DoorWriteLn("\"Kein Anschluss unter dieser Nummer.\"");
        DoorWriteLn("\"Kein Anschluss unter dieser Nummer.\"");
        DoorWriteLn("\"Kein Anschluss unter dieser... ach, waehl doch was anderes.\"");
        break;
      case 1:
        DoorWriteLn("\"Jaaa? Hier ist Oma Kruse... Bist du das, Heinz? Heinz, du musst mal");
        DoorWriteLn("wieder anrufen! Und zieh dir was Warmes an!\" Du legst lieber leise auf.");
        break;
      case 2:
        DoorWriteLn("*PIIIIIIEEEEEEP* *KRRRRRRZZZZZ* *PIEP PIEP* ... Ein Faxgeraet. Es klingt");
        DoorWriteLn("beleidigt, als du es fragst, wie es ihm geht.");
        break;
      // Catches the remaining value, 3, and ensures that every draw gives an answer.
      default:
        DoorWriteLn("\"Hier ist der Anrufbeantworter von FLiMMoR. Ich bin gerade beschaeftigt,");
        DoorWriteLn("Vozo zu quaelen. Hinterlassen sie eine Nachricht nach dem Schrei.\"");
        DoorWriteLn("\"AAAAAAAAAAAAAAAHHHHHH!!!\" Du legst schnell auf.");
        break;
    }
  }
  PressEnter();
}

// The lost sock is part of the story only; nothing is taken from the player.
void TeleporterSecretSeven() {
  ShowHeader();
  DoorWriteLn("[FEHLFUNKTION] Du drueckst eine Taste, die es eigentlich gar nicht gibt...");
  DoorWriteLn("Der Teleporter brummt, funkt und spuckt dich in eine graue Zwischenwelt.");
  DoorWriteLn("Um dich herum schweben Socken, die irgendwann mal in Waschmaschinen ver-");
  DoorWriteLn("schwunden sind, ein paar Kugelschreiberdeckel und ein einsamer Autoschluessel.");
  DoorWriteLn("Bevor du dir was davon schnappen kannst, zieht dich der Strahl wieder zurueck");
  DoorWriteLn("in die Kabine. Irgendwie fehlt dir jetzt auch ein Socken...");
  DoorNewLine();
  PressEnter();
}

// Kuhdorf is reached in the text alone: the function changes no room and charges no fare.
void BusRide() {
  ShowHeader();
  DoorWriteLn("[BUSFAHRT] Der Bus rumpelt los. Der Fahrer nimmt jede Kurve auf zwei Raedern");
  DoorWriteLn("und summt dabei ein Lied, das verdaechtig nach Trauermarsch klingt. Ihr");
  DoorWriteLn("brettert am Friedhof vorbei, ueber einen Bahnuebergang ohne Schranke und");
  DoorWriteLn("durch ein Maisfeld, das vorher bestimmt keinen Weg hatte. Ein Fahrgast neben");
  DoorWriteLn("dir verliert dabei ein Ohr und steckt es seelenruhig wieder an.");
  DoorWriteLn("Nach einer halben Ewigkeit haelt der Bus quietschend in einem Kaff namens");
  DoorWriteLn("Kuhdorf. Der Fahrer macht dir unmissverstaendlich klar: Endstation!");
  DoorNewLine();
  PressEnter();
}

}  // namespace world

// The routines of the festival ground: the shuttle service (3).
#include <string_view>

#include "door/door.h"
#include "modules/routines.h"
#include "platform/random.h"
#include "session/screen.h"

namespace modules {

using door::DoorNewLine;
using door::DoorWriteLn;
using session::PressEnter;
using session::ShowHeader;

// The way back runs only after the festival: the teleporter is the way out.
void ShuttleService() {
  // One line per crew; the shuttle has no state of its own, so the choice is made afresh on each
  // call. The length 4 stands both here and in the Random call below, and a fifth line needs both
  // changed: raising the draw alone would read past the end of the array.
  static constexpr std::string_view kCrews[4] = {
      "Hinter ihr schnarcht der Busfahrer. Der Haarige von der Hinfahrt kaut am Lenkrad.",
      "Der Pilot steht immer noch vor der Pilotentoilette und wartet. Besetzt.",
      "Der neue Kapitaen vom UBoot sucht den Hausmeister. Der sucht den alten Kapitaen.",
      "Die Radler flicken das Tandem. Der Typ mit dem Schnabel schlaeft auf dem Sattel.",
  };
  ShowHeader();
  DoorWriteLn("[SHUTTLESERVICE] Am Rand des Festplatzes parken der Bus, das Flugzeug, das");
  DoorWriteLn("UBoot (in einer riesigen Badewanne) und das Tandem. Am Schalter sitzt die Frau,");
  DoorWriteLn("die vorhin die Tickets kontrolliert hat, und feilt sich die Naegel.");
  // The draw is used as an index without a check, so it has to lie between 0 and 3.
  DoorWriteLn(kCrews[platform::Random(4)]);
  DoorNewLine();
  DoorWriteLn("\"Rueckfahrt? Die is erst nach den Festspielen, Schaetzchen. Also naechstes");
  DoorWriteLn("Jahr. Wer's eilig hat, nimmt den Teleporter da vorne.\"");
  DoorNewLine();
  // Nothing has been stored or moved by now. The wait keeps the text on the screen until the
  // player is ready, and then the routine simply returns to its caller.
  PressEnter();
}

}  // namespace modules

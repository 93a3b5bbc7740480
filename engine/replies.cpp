// The generic replies and the not-available notice.
#include "engine/replies.h"

#include <string>

#include "base/text.h"
#include "door/door.h"
#include "engine/art.h"
#include "engine/art/not_available.ans.h"
#include "engine/room.h"
#include "platform/random.h"
#include "screen/screen.h"
#include "session/state.h"

namespace engine {

using door::DoorNewLine;
using door::DoorWrite;
using door::DoorWriteLn;
using screen::PressEnter;
using screen::ShowHeader;

// The name stands in mid-sentence here, so it is printed just as handed over; ShowLookReply also
// needs it with a capital.
void ShowTalkReply(std::string_view name) {
  ShowHeader();
  DoorWriteLn("Gut... " + std::string(name) + " fuehrt eine kurze, aber fuer dich wichtige Unterhaltung");
  DoorWriteLn("mit dir....");
  DoorNewLine();
  PressEnter();
}

void ShowLookReply(std::string_view name) {
  ShowHeader();
  std::string capital(name);
  // Only an ASCII small letter changes, by the distance of 32 between the cases: 't' (116) becomes
  // 'T' (84). An empty name, a digit or an umlaut byte stays as it is.
  if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z') capital[0] = static_cast<char>(capital[0] - 32);
  // Only the first two texts use the name: case 0 inside the sentence as given, case 1 at its
  // start with the capital. The default takes every draw without a case of its own, so raising the
  // argument of Random without adding cases only makes the last text more frequent.
  switch (platform::Random(6)) {
    case 0: DoorWriteLn("Gut... " + std::string(name) + " sieht ganz gut aus...fuer dich :)"); break;
    case 1: DoorWriteLn(capital + " eben."); break;
    case 2: DoorWriteLn("Verdammt hier gibts nichts zu sehen.."); break;
    case 3: DoorWriteLn("Huhu .. koennen wir uns jetzt wieder auf das Spiel konzentrieren."); break;
    case 4: DoorWriteLn("Ich versichere dir hier ist nichts zu sehen !"); break;
    default: DoorWriteLn("Heh, es gibt andere Dinge, die man sich angucken kann !"); break;
  }
  DoorNewLine();
  PressEnter();
}

void ShowNoNeedReply() {
  ShowHeader();
  DoorWriteLn("Du brauchst da nicht hingehn, du kannst das von hier aus sehr gut sehn !");
  DoorNewLine();
  PressEnter();
}

void ShowPushReply() {
  ShowHeader();
  // Each case ends its own last line; the blank line and the wait after the switch serve them all.
  switch (platform::Random(8)) {
    case 0:
      DoorWriteLn("Du faengst an ein bissel zu druecken, kannst aber keine Ergebnisse");
      DoorWriteLn("Verzeichnen ....");
      break;
    case 1:
      DoorWriteLn("Ich hoffe du hast `ne gute Haftpflicht-Versicherung, ich naemlich");
      DoorWriteLn("nicht ... also lassen wir das lieber! OK ?");
      break;
    case 2: DoorWriteLn("Eine Menge Leute wuerden dir das uebelnehmen..."); break;
    case 3: DoorWriteLn("Was zum Teufel ... schon wieder diese destruktiven Ideen..."); break;
    case 4: DoorWriteLn("Ja, klar..."); break;
    case 5: DoorWriteLn("Setzen wir uns und reden in Ruhe darueber..."); break;
    case 6: DoorWriteLn("Und wie?"); break;
    default: DoorWriteLn("Wie waers wenn wir uns auf das Moegliche beschraenken?"); break;
  }
  DoorNewLine();
  PressEnter();
}

void ShowUseReply() {
  ShowHeader();
  // The texts are not equally likely: draws 0 and 1 share the first one, and the default takes
  // both 6 and 7.
  switch (platform::Random(8)) {
    case 0:
    case 1:
      DoorWriteLn("Mensch, du musst schon was ganz schoen Schlimmes gemacht haben um");
      DoorWriteLn("diese Zeilen auf den Bildschirm zu holen.");
      break;
    case 2:
      DoorWriteLn("Ja hier steht auch was. Scheinbar ist unsere Fantasie genauso versaut wie");
      DoorWriteLn("deine.");
      break;
    case 3: DoorWriteLn("Oje, oje, oje... was sind wir heute wieder verkommen..."); break;
    case 4: DoorWriteLn("Was du kommst auch auf solche Gedanken ???"); break;
    case 5:
      DoorWriteLn("Wenn meine Fantasie jetzt so sehr schmutzig waere, koennte hier etwas");
      DoorWriteLn("Unanstaendiges stehen ;)))");
      break;
    default:
      DoorWriteLn("Hej... Alter nimms nich so schwer.. Vielleicht bringen wir mal ein MUD raus,");
      DoorWriteLn("wo solche Sachen auch funktionieren ;)");
      break;
  }
  DoorNewLine();
  PressEnter();
}

void ShowSitReply() {
  ShowHeader();
  DoorWriteLn("Du setzt dich hin, und faengst an, dich zu entspannen ... ahh.. tut das");
  DoorWriteLn("gut......");
  DoorNewLine();
  PressEnter();
}

void ShowTakeReply() {
  ShowHeader();
  switch (platform::Random(5)) {
    case 0:
      DoorWriteLn("Ja... natuerlich.... das passt doch garnicht in deine Hose!");
      // Together with the one after the switch this leaves two blank lines below the text.
      DoorNewLine();
      break;
    case 1: {
      // A reference, not a copy: the cut changes the line the room is still matching, so tests
      // tried after this reply see the shortened text. Five is the length of "TAKE " with its
      // blank: "TAKE STEIN" becomes "STEIN". A buffer of fewer than five characters, such as a
      // bare "TAKE", ends up empty.
      std::string& buf = session::gSession.CommandBuffer;
      buf.erase(0, buf.size() < 5 ? buf.size() : 5);
      DoorWriteLn(buf + " kannste hier nich nehmen!");
      break;
    }
    case 2: DoorWriteLn("Ja, natuerlich."); break;
    // \x84 is the a umlaut of code page 437. The escape ends there because 'g' is no hex digit; a
    // following letter from a to f would be read as part of it.
    case 3: DoorWriteLn("Noch mehr kluge Vorschl\x84ge?"); break;
    default: DoorWriteLn("Brauchst du `ne Tuete oder nimmst du es so mit?"); break;
  }
  DoorNewLine();
  PressEnter();
}

void ShowNotAvailable() {
  door::DoorClrScr();
  // Callers without ANSI get no escape codes from this branch, just the centred line with three
  // blank lines above and below.
  if (!AnsiCaller()) {
    for (int i = 0; i < 3; ++i) DoorNewLine();
    DoorWriteLn(base::CenterText("Not Available this Time - Zu dieser Zeit noch nicht moeglich..."));
    for (int i = 0; i < 3; ++i) DoorNewLine();
  } else {
    // The reset drops any colour still set from the screen before, so that it cannot tint the
    // sign.
    DoorWrite("\x1b[2J\x1b[0m");
    // A warning sign with an exclamation mark, the notice in two languages.
    door::DoorWriteText(Art(art::engine::kNotAvailable));
  }
  PressEnter();
}

}  // namespace engine

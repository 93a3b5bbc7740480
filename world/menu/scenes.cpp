// Scenes of the player menu: the end of the self-kill (13) and free speech
// (19), which "@SPEECH" on Mainstreet West runs as well.
#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/random.h"
#include "world/menu/menu.h"
#include "world/scene.h"

namespace world {

// Plays two text scenes that differ in how they treat input. The afterlife scene ends on an open
// prompt and reads nothing, so its caller has to do the read, as KillMe does. Free speech reads
// its line itself, answers it with a crowd reaction picked by chance and waits for Enter before it
// returns.
void SelfKillLastScene() {
  ShowHeader();
  DoorWriteLn("2. Das Jenseits");
  DoorNewLine();
  DoorWriteLn("Du erwachst auf einer flauschigen Wolke. Vor dir steht ein Schalter mit der");
  DoorWriteLn("Aufschrift \"JENSEITS - ANMELDUNG\". Ein gelangweilter Engel kaut Kaugummi");
  DoorWriteLn("und schiebt dir ein Formular hin, ohne von seinem Kreuzwortraetsel aufzusehen.");
  DoorWriteLn("\"Name, Todesursache, Punktestand... den Rest macht die Verwaltung.\"");
  DoorNewLine();
  DoorWriteLn("Bei \"Todesursache\" schreibst du \"Selbst schuld\" hin. Der Engel nickt.");
  DoorNewLine();
  DoorWrite("Zieh dir eine Wartenummer (hier wartet eh jeder ewig): ");
}

void FreeSpeech() {
  ShowHeader();
  DoorWriteLn("[FREIE REDE] Du kletterst auf eine alte Bierkiste mitten auf der Strasse und");
  DoorWriteLn("holst tief Luft. Ein paar Leute bleiben neugierig stehen...");
  DoorNewLine();
  DoorWrite("Was willst du dem Volk verkuenden? ");
  const std::string speech = door::DoorReadLn();
  DoorNewLine();
  // Trimmed for this test only: a line of nothing but blanks counts as silence, while a real
  // speech is quoted below just as it was typed.
  if (base::TrimSpaces(speech).empty()) {
    DoorWriteLn("Du bekommst keinen Ton heraus und kletterst verlegen wieder runter.");
  } else {
    static constexpr std::string_view kCrowd[5] = {
        "Die Menge jubelt! Jemand wirft dir eine Blume zu... oder war das ein Blumentopf?",
        "Eine alte Frau haut dir mit ihrer Handtasche auf die Finger. Das sass.",
        "Vozo winkt dir begeistert aus der Ferne zu. Das ist kein gutes Zeichen.",
        "Ein Polizist notiert sich deinen Namen. Man weiss ja nie.",
        "Niemand hoert zu. Nur eine Taube guckt dich mitleidig an.",
    };
    DoorWriteLn("Du rufst so laut du kannst: \"" + speech + "\"");
    DoorNewLine();
    // The argument must equal the number of entries in kCrowd, whose valid indexes are 0 to 4.
    DoorWriteLn(kCrowd[platform::Random(5)]);
  }
  PressEnter();
}

}  // namespace world

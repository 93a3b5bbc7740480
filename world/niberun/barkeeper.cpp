// The barkeeper of Niberun's inn: looking at him (18) and talking to him
// (62). While the rats hold his cellar he wants a book for his rat spray:
// he names it (and the book terminal may then sell it, Flag::TaxBookKnown) and
// trades the spray for it once the player brings it. On the second case
// he has heard a thing or two about where it goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random.h"
#include "world/niberun/niberun.h"
#include "world/scene.h"

namespace world {

void LookAtBarkeeper() {
  ShowHeader();
  DoorWriteLn("[BARKEEPER] Ein Schrank von einem Kerl mit Glatze, Schnauzbart und einer");
  DoorWriteLn("Schuerze, die mal weiss gewesen sein muss. Auf seinem Unterarm steht ein");
  DoorWriteLn("taetowiertes Herz mit \"MAMA\" drin. Er poliert seit Stunden dasselbe Glas");
  DoorWriteLn("mit demselben dreckigen Lappen und behaelt dabei die Kellertuer im Auge.");
  DoorNewLine();
  PressEnter();
}

namespace {

// What he has heard at the steps 5 to 12 of the mission.
constexpr std::string_view kGossip[8][3] = {
    {"\"Professor X? Der hat hier frueher immer seinen Kakao getrunken. Sein Labor",
     "hat er unter eurer Stadt, in der Kanalisation. Drum hat er auch immer so",
     "gestunken. Nach Kanal. Und nach Kakao.\""},
    {"\"Zahlenkolonnen auf Bluemchentapete? Zeig mal... Nee, da werd ich nich",
     "schlau draus. Bring das lieber dem, der dich geschickt hat.\"", ""},
    {"\"Die Hoehle? Steht auf der Landkarte draussen vor der Stadt, die Nummer 4.",
     "Da haust seit ein paar Wochen son Baer drin. Komischer Baer. Brummt wie n",
     "Trafo.\""},
    {"\"Der Baer hat dich rausgejagt? Hehe. Frag doch mal deinen Auftraggeber,",
     "der weiss doch sonst auch immer alles besser.\"", ""},
    {"\"Ein Hologramm? Dann geh doch einfach durch! Was soll dir son Lichtbaer",
     "schon tun? Dich anleuchten?\"", ""},
    {"\"Ein Hebel mit SCHILD LABOR dran? Na umlegen natuerlich! Hebel umlegen is",
     "immer gut... ausser bei meinem Zapfhahn.\"", ""},
    {"\"Das Schild is aus? Dann nix wie ab ins Labor unter der Stadt, bevor die",
     "Kerle wiederkommen, die den Professor geschrumpft haben!\"", ""},
    {"\"Der Professor is wieder gross? Dann bring die Formeln schnell zu deinem",
     "Auftraggeber, bevor sie dir einer klaut. Hier klaut naemlich jeder. Ausser",
     "mir natuerlich.\""},
};

void Gossip(uint8_t mission) {
  const auto& g = kGossip[mission - Step::SecondCase];
  ShowHeader();
  DoorWriteLn("[BARKEEPER] Der Barkeeper beugt sich ueber den Tresen und fluestert:");
  for (std::string_view l : g)
    if (!l.empty()) DoorWriteLn(l);
  DoorNewLine();
  PressEnter();
}

}  // namespace

void TalkToBarkeeper() {
  auto& p = gSession.Player;
  if (p.Mission >= Step::SecondCase && p.Mission <= Step::ProfessorBig) {
    Gossip(p.Mission);
    return;
  }
  if (p.Mission >= Step::RatsDead) {
    static constexpr std::string_view kChat[3] = {
        "\"Seit die Ratten weg sind, trau ich mich wieder in meinen Keller. Danke,",
        "\"Bier is alle. Wein is alle. Schnaps is... naja, den trink ich selber.",
        "\"Du schon wieder? Wenn du nix bestellst, kannst du auch gleich wieder",
    };
    static constexpr std::string_view kChatEnd[3] = {
        "Kumpel! Das Bier geht aufs Haus... naja, das halbe.\"",
        "Willste n Glas Wasser? Kostet aber trotzdem.\"",
        "abzischen!\"",
    };
    const int n = platform::Random(3);
    ShowHeader();
    DoorWriteLn("[BARKEEPER] " + std::string(kChat[n]));
    DoorWriteLn(kChatEnd[n]);
    DoorNewLine();
    PressEnter();
    return;
  }
  if (engine::HasItem("The Book")) {
    world::BookTrade();
    SavePlayer();  // the cleared flag with the exchange it belongs to
    return;
  }
  if (engine::HasItem("Anti-RKKR-Spray")) {
    ShowHeader();
    DoorWriteLn("[BARKEEPER] \"Du hast ja schon so ne Dose Rattenspray. Na dann los, ab in");
    DoorWriteLn("den Keller mit dir... und mach die Tuer hinter dir wieder zu!\"");
    DoorNewLine();
    PressEnter();
    return;
  }
  ShowHeader();
  DoorWriteLn("[BARKEEPER] Der Barkeeper beugt sich ueber den Tresen und fluestert: \"Wenn");
  DoorWriteLn("du da runter willst... vergiss es. Im Keller hausen Riesen-Killer-Keller-");
  DoorWriteLn("Ratten, so gross wie Kaelber. Ich hab ja n Anti-RKKR-Spray, aber das geb");
  DoorWriteLn("ich nicht umsonst her. Ich hab Aerger mit dem Finanzamt von Galbar, weisste.");
  DoorWriteLn("Besorg mir die \"99 Ganz Legale Steuertips/Tricks\", die EXTRA-AUSGABE fuer");
  DoorWriteLn("Galbar. Gibts nur im Buchcomputer vom ZuNDa KLaX HQ... frag nach der 2121.");
  if (p.Flags[Flag::BookWaiting] != 0)
    DoorWriteLn("Was, bestellt haste schon? Dann hol's dir im ZK ab und bring's her!\"");
  else
    DoorWriteLn("Bring mir das Buch, und das Spray gehoert dir.\"");
  DoorNewLine();
  p.Flags[Flag::TaxBookKnown] = 1;
  SavePlayer();
  PressEnter();
}

}  // namespace world

// The main sewer under the town: the key of the research laboratories,
// the dusty sign before the makers' storeroom, the flickering portal and
// the fountain niche with its refreshment.

#include <string>

#include "platform/random.h"
#include "world/canal/canal.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

extern const Room kHauptkanal, kPortal, kNische;

// ---- the main sewer ----

// Open to a player who overheard the makers' talk or reached stage 5.
Next EnterSewer(Visit&) {
  const auto& p = gSession.Player;
  if (p.Flags[Flag::OverheardTalk] == 1 || p.Mission >= Step::SecondCase) return Stay();
  ShowHeader();
  DoorWriteLn("[KANALiSATiON] Was willst du in der Kanalisation ??? Vergiss es.");
  PressEnter();
  return GiveBack();
}

// After the first line typed here by a player who overheard the talk: the
// key glitters. The line is carried out afterwards.
Next FindKey(Visit&) {
  auto& p = gSession.Player;
  if (p.Flags[Flag::OverheardTalk] != 1 || p.Flags[Flag::LabKeyFound] != 0) return Stay();
  ShowHeader();
  DoorWriteLn("Hej .. du siehst was glitzerndes... es ist der Schluessel zu den ZK Forschungs");
  DoorWriteLn("laboren... nehmen wir ihn doch erstmal mit :)");
  PressEnter();
  p.Flags[Flag::LabKeyFound] = 1;
  p.Flags[Flag::BookWaiting] = 1;
  SavePlayer();
  return Stay();
}

// GO SCHILD: dusted once, the sign leads straight on until the next visit
// to Mainstreet West makes it dusty again.
Next Sign(Visit&) {
  if (gSession.Run.SignDusty) {
    uint8_t key = 0;
    while (key != 'J' && key != 'N') {
      ShowHeader();
      DoorWriteLn("[SCHiLD] Du siehst ein verstaubtes Schild... willst du das Schild");
      DoorWrite("abstauben? (J/N)");
      key = ReadUpperKey();
    }
    if (key == 'N') return Stay();
    ShowHeader();
    DoorWriteLn("[UNBESTAUBTES SCHiLD] Nachdem du das Schild abgestaubt hast, steht");
    DoorWriteLn("darauf \"ZuNDa KLaX Abstellkammer - Achtung - Vozo ist hier nicht\"");
    DoorWriteLn("zu finden - der hat ne` eigende Gruft\" Du gehst in die Abstellkammer");
    DoorNewLine();
    PressEnter();
    gSession.Run.SignDusty = false;
  }
  return MoveTo("ZK Abstellkammer");
}

constexpr Room kHauptkanal{
    .Location = "Hauptkanal",
    .OnEntry = EnterSewer,
    .Description =
        {
            "[KANALiSATiON] Du bist relativ alleine in der Kanalisation, abgesehn",
            "von den Ratten. Du kannst eine Nische (1) mit einem Brunnen in der Dunkel-",
            "heit sehen, in einem Seitengang siehst du ein Flimmerndes Portal (2) und",
            "ein Verstaubtes Schild (3). Als du etwas weitergehst, siehst du einen",
            "Eingang zu einem Labor (4). Ueber dir ist der Kanaldeckel zum Lowmemsquare (5)",
            "Am anderem Ende des Kanals kannst du noch einen Kanaldeckel (6) sehn, der zum",
            "Parkplatz fuehrt.",
        },
    .Map = ShowMapCanal,
    .BeforeMatch = FindKey,
    .Commands =
        {
            Globals({MENU, LIST, STATUS, KARTE, EXIT, HILFE, TALKTO, SAY}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {"Es ist ein feuchter, modriger Ort der nicht sehr einladend ist...es kann aber",
                         "sein, dass es genau das ist was einige Leute wollen, dass du nicht herunter",
                         "kommst...."}}},
            }},
            {.Objects = {
                Usual(1, "NISCHE", To(kNische), "die Nische"),
                Usual(2, "PORTAL", To(kPortal), "das Portal"),
                Usual(3, "SCHILD", Scene(Sign), "das Schild"),
                Usual(4, "LABOR", To("Labor"), "das Labor"),
                Usual(5, "LOWMEMSQUARE", Run(Routine::Lowmemsquare), "der Lowmemsquare"),
                Usual(6, "DECKEL", To("Parkplatz"), "der Deckel"),
            }},
        },
};

// ---- the Portal of Enlightenment ----

// The question is the last line: no prompt follows it.
void PortalScreen(Visit&) {
  door::DoorClrScr();
  ShowHeader();
  DoorWriteLn("[PORTAL] Du siehst ein flimmerndes Portal (1), das sich beim naeheren Hin-");
  DoorWriteLn("shen als ein Spiegel entpuppt. Es ist das Portal of Enlightenment! Du");
  DoorWrite("hast es gefunden... willst du hindurchgehen oder abhauen (2) ? (J/N)");
  DoorNewLine();
}

Next ThroughThePortal(Visit&) {
  ShowHeader();
  DoorWriteLn("[iM PORTAL] Neben dir stehen leicht bis garnicht bekleidete Maedchen.");
  DoorWriteLn("Ein knallroter Sexualkundelehrer stottert was von Schmetterlingen und");
  DoorWriteLn("Bienen und malt mit zitternder Hand Blumen an die Tafel... Bevor er zum");
  DoorWriteLn("spannenden Teil kommt, verschwimmt das Bild, und statt der Maedchen");
  DoorWriteLn("siehst du nur noch eine feuchte, kalte Hoehle, die vor dir erscheint....");
  DoorNewLine();
  PressEnter();
  ShowNotAvailable();
  return Stay();
}

constexpr Room kPortal{
    .Location = "Portal of E.",
    .Screen = PortalScreen,
    .Prompt = "",
    .Map = ShowMapCanal,
    .Commands =
        {
            {.Lines = {
                {{"J", "GO 1", "GO PORTAL"}, Scene(ThroughThePortal)},
                {{"N", "GO 2", "ABHAUEN"}, To(kHauptkanal)},
                {{"TALK PORTAL", "TALK 1"}, TalkReply("das Portal")},
            }},
            Globals({KARTE, HILFE, TALKTO, SAY, EXIT, LIST, MENU, STATUS}),
        },
};

// ---- the fountain of Antirecovery ----

// One draw of 0..20. Only the 20 refreshes: ten hit points, at most 100
// (more than 100 stay as they are), the old and the new value shown, and
// back to the sewer. Every other draw leaves the hit points as they are.
Next Refreshment(Visit&) {
  ShowHeader();
  DoorWriteLn("[ERFRiSCHUNG AM BRUNNEN] Du steckst deinen Kopf in den Brunnen.");
  DoorWriteLn("Als du im Wasser die Augen aufmachst schwimmt eine Mutierte Riesen-");
  DoorWriteLn("Ratte (mit Gruenen Augen & blauen Krallen) vorbei.");
  DoorNewLine();
  PressEnter();
  if (platform::Random(21) != 20) return Stay();
  auto& p = gSession.Player;
  const int before = p.HitPoints;
  if (before < 100) Heal(10);
  DoorWriteLn("Deine alten HP`s: " + std::to_string(before));
  DoorWriteLn("Deine neuen HP`s: " + std::to_string(p.HitPoints));
  PressEnter();
  return MoveTo(kHauptkanal);
}

constexpr Room kNische{
    .Location = "Nische",
    .Description =
        {
            "[DER BRUNNEN VON ANTiRECOVERY] Du kommst zu einem Brunnen der",
            "sich mitten in der Kanalisation befindet. Auf einem Schild steht",
            "ANTiRECOVERY. Du denkst dir das das ein ziemlich Bloeder Name",
            "fuer einen Brunnen ist. Du kannst dich am Brunnen erfrischen (1)",
            "oder zurueck zum Gang (2) gehen..",
        },
    .Map = ShowMapCanal,
    .Commands =
        {
            {.Lines = {
                {{"ERFRISCH", "GO ERFRISCH", "GO 1"}, Scene(Refreshment)},
                {{"GO GANG", "GO 2"}, To(kHauptkanal)},
                {{"TALK GANG"}, TalkReply("der Gang")},
                {{"TALK ERFRISCH"}, TalkReply("der Brunnen")},
            }},
            Globals({KARTE, HILFE, TALKTO, SAY, MENU, EXIT, LIST, STATUS}),
        },
};

constexpr const Room* kRooms[] = {&kHauptkanal, &kPortal, &kNische};

}  // namespace
}  // namespace world

std::span<const engine::Room* const> world::CanalRooms() { return world::kRooms; }

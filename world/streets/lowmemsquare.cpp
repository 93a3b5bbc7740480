// Routine 45 "Lowmemsquare": between the dark alley, the rave street and
// the canal, above the underground.
#include <string_view>

#include "platform/random.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

namespace {

// ---- Lowmemsquare ----

Next TalkToFence(Visit&) {
  // Views of string literals fixed at compile time, so nothing is built per visit. The size 4 is
  // repeated in the call to Random below; a fifth offer needs both changed.
  static constexpr std::string_view kOffers[4] = {
      "\"Psst! Willste ne Uhr? Echt Gold... jedenfalls fast. Nur 500 Creditz!\"",
      "\"Hey du! Original ZuNDa KLaX Autogrammkarten, garantiert selbst gefaelscht!\"",
      "\"Gebrauchte Gebisse, kaum benutzt! Frisch vom... aehm... Grosshandel!\"",
      "\"Ein Teleporterschein gefaellig? Sieht fast aus wie ein echter. Fast.\"",
  };
  ShowHeader();
  DoorWriteLn("[HEHLER] Der Hehler schaut sich nach allen Seiten um und klappt seinen");
  DoorWriteLn("Mantel auf. Innen haengt alles, was anderswo verloren gegangen ist.");
  DoorNewLine();
  // Draws one offer afresh at each talk, so the same one can come up twice running. The index has
  // to stay within 0 to 3.
  DoorWriteLn(kOffers[platform::Random(4)]);
  DoorNewLine();
  // Follows whichever offer was drawn, so no sale can come about: the 500 Creditz are only talk,
  // and neither money nor items are touched.
  DoorWriteLn("Bevor du antworten kannst, biegt ein Polizist um die Ecke. Der Hehler pfeift");
  DoorWriteLn("ploetzlich ganz unschuldig ein Liedchen und guckt in die Luft.");
  DoorNewLine();
  PressEnter();
  return Stay();
}

}  // namespace

// This object block names no .Verbs, unlike those of the hospital and the station. Its cells read
// as GO, USE, TALK, LOOK, TAKE, PUSH, as the manhole cover shows: the first two lead to the
// Hauptkanal, the fifth says it is too heavy to take. Usual() takes the number, the word or words,
// the cell that leads there and the name used in replies. Parkstrasse and Underground are numbered
// routines and go through Run; Ravestrasse, Dunkle Gasse and Hauptkanal are found by location
// name, so the spelling must match.
constexpr Room kLowmemsquare{
    .Location = "Lowmemsquare",
    .Description =
        {
            "[LOWMEMSQUARE] Du stehst auf dem Lowmemsquare, einem Platz, der so eng ist,",
            "dass kaum was drauf passt. In einer Ecke hat ein Hehler (1) seinen Mantel",
            "voller Ware aufgeklappt, mitten auf dem Platz liegt ein Kanaldeckel (2). Von",
            "hier gehts in die Parkstrasse (3), zur Ravestrasse (4) und zurueck in die",
            "dunkle Gasse (5). Irgendwie hat man sogar noch einen Abgang zur U-Bahn (6)",
            "dazwischengequetscht.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Der Lowmemsquare hat seinen Namen nicht umsonst: Hier ist nur",
                           "Platz fuer das Allernoetigste. Die Haeuser ringsum sind so dicht gebaut,",
                           "dass die Nachbarn sich durchs Fenster die Zahnbuerste leihen koennen.",
                           "Aus dem Kanaldeckel steigt ein Geruch auf, den du lieber nicht naeher",
                           "untersuchen willst."}}},
            }},
            {.Objects = {
                        {1, {"HEHLER"},
                         {NoNeed(), UseReply(), Scene(TalkToFence),
                          {TextNl, {"Ein duerrer Kerl in einem viel zu grossen Mantel. Seine Augen sind",
                                    "ueberall, nur nicht bei dir. Die Taschen seines Mantels klimpern."}},
                          TakeReply(),
                          {TextNl, {"Du schubst den Hehler an. Er und sein Mantel scheppern zu Boden, und",
                                    "er flucht dir Dinge hinterher, die man hier nicht schreiben kann."}}}},
                        {2, {"KANALDECKEL", "DECKEL"},
                         {To("Hauptkanal"), To("Hauptkanal"), TalkReply("der Kanaldeckel"),
                          {TextNl, {"Ein schwerer, rostiger Kanaldeckel. Darunter rauscht es. Und es riecht...",
                                    "naja. Nach Kanal eben."}},
                          {TextNl, {"Der Deckel wiegt mindestens einen Zentner. Den laesst du lieber liegen."}},
                          PushReply()}},
                        Usual(3, "PARKSTRASSE", Run(Routine::Parkstrasse), "die Parkstrasse"),
                        Usual(4, "RAVESTRASSE", To("Ravestrasse"), "die Ravestrasse"),
                        Usual(5, "GASSE", To("Dunkle Gasse"), "die Gasse"),
                        Usual(6, {"U-BAHN", "UBAHN", "ABGANG", "UNDERGROUND"}, Run(Routine::Underground), "die U-Bahn"),
                    }},
        },
};

}  // namespace world

// The room routines 45 "Lowmemsquare" (between the dark alley, the rave
// street and the canal, above the underground) and 46 "Busstation Kuhd." (where the bus from
// Mainstreet stops, at the village in America).
#include <string_view>

#include "door/door.h"
#include "engine/maps.h"
#include "modules/modules.h"
#include "modules/routines.h"
#include "platform/random.h"
#include "session/screen.h"

namespace modules {

using namespace engine;
using door::DoorNewLine;
using door::DoorWriteLn;
using session::PressEnter;
using session::ShowHeader;

namespace {

// ---- Lowmemsquare ----

Next TalkToFence(Visit&) {
  // Random(4) indexes this table directly, with no range check, so its argument and the number of
  // entries have to change together. The escaped quotes are part of the text: each offer is
  // printed as the fence's spoken words.
  static constexpr std::string_view kOffers[4] = {
      "\"Psst! Willste ne Uhr? Echt Gold... jedenfalls fast. Nur 500 Creditz!\"",
      "\"Hey du! Original ZuNDa KLaX Autogrammkarten, garantiert selbst gefaelscht!\"",
      "\"Gebrauchte Gebisse, kaum benutzt! Frisch vom... aehm... Grosshandel!\"",
      "\"Ein Teleporterschein gefaellig? Sieht fast aus wie ein echter. Fast.\"",
  };
  // The scene is output only. The Visit parameter is unnamed because nothing is read from it, and
  // no money or item changes hands even though an offer names a price. The policeman cuts in
  // before the player can answer, which is why no input follows the offer.
  ShowHeader();
  DoorWriteLn("[HEHLER] Der Hehler schaut sich nach allen Seiten um und klappt seinen");
  DoorWriteLn("Mantel auf. Innen haengt alles, was anderswo verloren gegangen ist.");
  DoorNewLine();
  // The offer is drawn afresh on each call, so talking to the fence twice can give two different
  // lines or the same one again.
  DoorWriteLn(kOffers[platform::Random(4)]);
  DoorNewLine();
  DoorWriteLn("Bevor du antworten kannst, biegt ein Polizist um die Ecke. Der Hehler pfeift");
  DoorWriteLn("ploetzlich ganz unschuldig ein Liedchen und guckt in die Luft.");
  DoorNewLine();
  // Waiting here keeps the text readable. Without the pause the function would return at once and
  // the next screen output would follow straight on.
  PressEnter();
  // The result tells the caller what happens to the player next. This scene leaves him on the
  // square, whereas BusBack below returns MoveTo() with a destination.
  return Stay();
}

}  // namespace

// The numbers in brackets in the description have to agree with the object numbers further down,
// since the player sees the former and the latter carry the replies. In an object written out in
// full, the place in the list of six decides the action: use, talk, look, take and push are the
// second to sixth. The fence therefore has his scene in third place. The manhole has
// To("Hauptkanal") in both the first and second place, so using it leads down as well. Routine(35)
// is paired with Routine(45) in the Parkstrasse; renumbering either room means changing both.
const Room kLowmemsquare{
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
            Lines({
                {{"LOOK AROUND"},
                 TextNl({"[AROUND] Der Lowmemsquare hat seinen Namen nicht umsonst: Hier ist nur",
                         "Platz fuer das Allernoetigste. Die Haeuser ringsum sind so dicht gebaut,",
                         "dass die Nachbarn sich durchs Fenster die Zahnbuerste leihen koennen.",
                         "Aus dem Kanaldeckel steigt ein Geruch auf, den du lieber nicht naeher",
                         "untersuchen willst."})},
            }),
            Objects({
                        {1, {"HEHLER"},
                         {NoNeed(), UseReply(), Scene(TalkToFence),
                          TextNl({"Ein duerrer Kerl in einem viel zu grossen Mantel. Seine Augen sind",
                                  "ueberall, nur nicht bei dir. Die Taschen seines Mantels klimpern."}),
                          TakeReply(),
                          TextNl({"Du schubst den Hehler an. Er und sein Mantel scheppern zu Boden, und",
                                  "er flucht dir Dinge hinterher, die man hier nicht schreiben kann."})}},
                        {2, {"KANALDECKEL", "DECKEL"},
                         {To("Hauptkanal"), To("Hauptkanal"), TalkReply("der Kanaldeckel"),
                          TextNl({"Ein schwerer, rostiger Kanaldeckel. Darunter rauscht es. Und es riecht...",
                                  "naja. Nach Kanal eben."}),
                          TextNl({"Der Deckel wiegt mindestens einen Zentner. Den laesst du lieber liegen."}),
                          PushReply()}},
                        Usual(3, "PARKSTRASSE", Routine(35), "die Parkstrasse"),
                        Usual(4, "RAVESTRASSE", To("Ravestrasse"), "die Ravestrasse"),
                        Usual(5, "GASSE", To("Dunkle Gasse"), "die Gasse"),
                        Usual(6, {"U-BAHN", "UBAHN", "ABGANG", "UNDERGROUND"}, Routine(53), "die U-Bahn"),
                    }),
        },
};

// ---- Busstation Kuhd. ----

namespace {

// The return leg of the ride told by BusRide(). The landmarks come in reverse order, cornfield,
// level crossing, cemetery, so a change to one text should be matched in the other. The beer mat
// exists only in the story: no fare is taken here.
Next BusBack(Visit&) {
  ShowHeader();
  DoorWriteLn("[BUSFAHRT] Du steigst wieder in den Bus. Der Fahrer grinst, schreibt einen");
  DoorWriteLn("weiteren Strich auf deinen Bierdeckel und gibt Vollgas. Ein Maisfeld, ein");
  DoorWriteLn("Bahnuebergang und einen Friedhof spaeter haelt er an der Mainstreet.");
  DoorNewLine();
  // The ride has to be read before the move, because the function gives up control with the return
  // below.
  PressEnter();
  // The destination is given by its location name, not by a routine number. It is a plain string,
  // so a spelling mistake would not be caught when compiling.
  return MoveTo("Busstation Main");
}

}  // namespace

// Leaving works in two ways: the village goes through Usual() with a destination, while the bus
// has Scene(BusBack) in both its first and second place, so that boarding and using it play the
// same ride and end in the same move. Talking to the bus names the driver, looking at it names the
// bus, hence the two different phrases. The cow has its own texts for talk, look, take and push
// and falls back on the stock replies only for the first two places. The map differs from that of
// the Lowmemsquare because this stop belongs to the village.
const Room kBusstationKuhd{
    .Location = "Busstation Kuhd.",
    .Description =
        {
            "[BUSSTATION KUHDORF] Der Bus hat dich an einer verwitterten Haltestelle mitten",
            "im Nirgendwo abgesetzt. Am Pfosten haengt ein windschiefes Schild (1), auf",
            "der Weide gegenueber glotzt dich eine Kuh (2) an. Ein staubiger Feldweg fuehrt",
            "ins Dorf (3). Der Bus (4) wartet noch mit laufendem Motor.",
        },
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            Lines({
                {{"LOOK AROUND"},
                 TextNl({"[AROUND] Felder, so weit das Auge reicht. Irgendwo kraeht ein Hahn, obwohl",
                         "es schon Nachmittag ist. Die Zeit scheint hier etwas langsamer zu laufen -",
                         "vermutlich wegen der Kuehe."})},
            }),
            Objects({
                        {1, {"SCHILD"},
                         {NoNeed(), UseReply(), TalkReply("das Schild"),
                          TextNl({"KUHDORF SUED - Busstation", "Naechster Bus: irgendwann",
                                  "Uebernaechster Bus: nie"}),
                          TextNl({"Das Schild ist festgerostet. Wer weiss, wofuer das gut ist."}), PushReply()}},
                        {2, {"KUH"},
                         {NoNeed(), UseReply(),
                          TextNl({"Die Kuh schaut dich lange an und sagt dann: \"MUH.\"",
                                  "Du bist dir nicht sicher, ob das eine Beleidigung war."}),
                          TextNl({"Eine schwarz-weiss gefleckte Kuh. Sie kaut und kaut und kaut und denkt",
                                  "dabei offensichtlich ueber etwas sehr Wichtiges nach."}),
                          TextNl({"Die Kuh passt nicht in deine Hosentasche. Und sie will auch nicht."}),
                          TextNl({"Du versuchst die Kuh umzuschubsen. Die Kuh versucht dasselbe mit dir.",
                                  "Die Kuh gewinnt."})}},
                        Usual(3, "DORF", To("Amerika"), "das Dorf"),
                        {4, {"BUS"},
                         {Scene(BusBack), Scene(BusBack), TalkReply("der Busfahrer"), LookReply("der Bus"),
                          TakeReply(), PushReply()}},
                    }),
        },
};

}  // namespace modules

// Routine 46 "Busstation Kuhd.": where the bus from Mainstreet stops, at the
// village in America.

#include "world/america/america.h"
#include "world/scene.h"

namespace world {

// ---- Busstation Kuhd. ----

namespace {

// Serves both GO BUS and USE BUS, since the table below puts it in the first two cells of object
// 4. It tests no flag, fare or time, so the ride back is open whenever the bus is used. The Visit
// stays unnamed because nothing here reads it.
Next BusBack(Visit&) {
  ShowHeader();
  DoorWriteLn("[BUSFAHRT] Du steigst wieder in den Bus. Der Fahrer grinst, schreibt einen");
  DoorWriteLn("weiteren Strich auf deinen Bierdeckel und gibt Vollgas. Ein Maisfeld, ein");
  DoorWriteLn("Bahnuebergang und einen Friedhof spaeter haelt er an der Mainstreet.");
  DoorNewLine();
  // The pause has to come before the return: MoveTo sends the player on, and without the wait the
  // ride text would be followed at once by the next place.
  PressEnter();
  return MoveTo("Busstation Main");
}

}  // namespace

// Must stay outside the unnamed namespace: america.h declares it extern, and that earlier
// declaration gives this const object the external linkage other files need. With no .Verbs list,
// an object's six cells answer GO, USE, TALK, LOOK, TAKE and PUSH in that order. For KUH the third
// cell is therefore the "MUH" answer to TALK and the sixth the shoving match for PUSH; swapping
// two cells would put a reply under the wrong verb.
constexpr Room kBusstationKuhd{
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
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Felder, so weit das Auge reicht. Irgendwo kraeht ein Hahn, obwohl",
                           "es schon Nachmittag ist. Die Zeit scheint hier etwas langsamer zu laufen -",
                           "vermutlich wegen der Kuehe."}}},
            }},
            {.Objects = {
                        {1, {"SCHILD"},
                         {NoNeed(), UseReply(), TalkReply("das Schild"),
                          {TextNl, {"KUHDORF SUED - Busstation", "Naechster Bus: irgendwann",
                                    "Uebernaechster Bus: nie"}},
                          {TextNl, {"Das Schild ist festgerostet. Wer weiss, wofuer das gut ist."}}, PushReply()}},
                        {2, {"KUH"},
                         {NoNeed(), UseReply(),
                          {TextNl, {"Die Kuh schaut dich lange an und sagt dann: \"MUH.\"",
                                    "Du bist dir nicht sicher, ob das eine Beleidigung war."}},
                          {TextNl, {"Eine schwarz-weiss gefleckte Kuh. Sie kaut und kaut und kaut und denkt",
                                    "dabei offensichtlich ueber etwas sehr Wichtiges nach."}},
                          {TextNl, {"Die Kuh passt nicht in deine Hosentasche. Und sie will auch nicht."}},
                          {TextNl, {"Du versuchst die Kuh umzuschubsen. Die Kuh versucht dasselbe mit dir.",
                                    "Die Kuh gewinnt."}}}},
                        Usual(3, "DORF", To("Amerika"), "das Dorf"),
                        {4, {"BUS"},
                         {Scene(BusBack), Scene(BusBack), TalkReply("der Busfahrer"), LookReply("der Bus"),
                          TakeReply(), PushReply()}},
                    }},
        },
};

}  // namespace world

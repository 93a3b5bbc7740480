// The room routines 35 "Parkstrasse" (between the Lowmemsquare, the job
// office, the empty street and the way down to the sea, with the old
// hospital) and 36 "Seestrasse" (from the Parkstrasse down to the harbour,
// past the big car park and FLiMMoR's warehouse).
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

// Two neighbouring street rooms written as constant tables, without code of their own. A
// description marks things with numbers, and the object entry with the same number holds the words
// for it and its replies. An entry written out in full has six replies in the order go, use, talk,
// look, take, push, so a text in the wrong slot answers the wrong verb. Usual is the short form
// for a place one can go to. The two streets lead to each other by routine number through Run,
// while To finds places such as the harbour by their name.
constexpr Room kParkstrasse{
    .Location = "Parkstrasse",
    .Description =
        {
            "[PARKSTRASSE] Die Parkstrasse macht ihrem Namen alle Ehre: Stossstange an",
            "Stossstange stehen hier die Autos (1), sogar auf dem Buergersteig. Eine",
            "einsame Parkuhr (2) tickt vor sich hin. Nach Norden gehts zum Lowmemsquare",
            "(3), an der Ecke ist das Auftragsbuero (4), nach Osten zieht sich die",
            "Leerstrasse (5) und nach Sueden fuehrt die Seestrasse (6) runter zum Hafen.",
            "Zwischen zwei Falschparkern klemmt ein altes Lazarett (7) mit rotem Kreuz.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Ueberall Autos. Manche stehen hier schon so lange, dass auf",
                           "ihren Daechern Gras waechst. An einer Laterne klebt ein Zettel: \"Suche",
                           "starke Leute fuer gut bezahlte Arbeit - Auftragsbuero, gleich um die Ecke\".",
                           "Darunter hat jemand mit Edding geschrieben: \"Glaubt denen kein Wort!!\""}}},
            }},
            {.Objects = {
                {1, {"AUTOS", "AUTO"},
                 {NoNeed(), UseReply(), TalkReply("die Autos"),
                  {TextNl, {"Rostlauben, Angeberschlitten und ein Trabbi mit Heckspoiler. Hinter",
                            "einer Windschutzscheibe liegen siebzehn Strafzettel uebereinander."}},
                  {TextNl, {"Die sind alle abgeschlossen. Und du hast auch gar keinen Fuehrerschein."}},
                  PushReply()}},
                {2, {"PARKUHR", "UHR"},
                 {NoNeed(),
                  {TextNl, {"Du wirfst einen Knopf in die Parkuhr. Sie rattert, klingelt und zeigt",
                            "dann in grossen roten Buchstaben: ABGELAUFEN. War ja klar."}},
                  {TextNl, {"Die Parkuhr tickt. Sonst sagt sie nix. Wahrscheinlich ist sie beleidigt."}},
                  {TextNl, {"Eine alte Parkuhr. \"Hoechstparkdauer 1 Std.\" steht drauf, und darunter",
                            "hat jemand \"HAHAHA\" gekritzelt."}},
                  {TextNl, {"Die ist einbetoniert. Fuer die Ewigkeit."}}, PushReply()}},
                Usual(3, "LOWMEMSQUARE", Run(Routine::Lowmemsquare), "der Lowmemsquare"),
                Usual(4, {"AUFTRAGSBUERO", "BUERO"}, To("Auftrags Buero"), "das Auftragsbuero"),
                Usual(5, "LEERSTRASSE", To("Leerstrasse"), "die Leerstrasse"),
                Usual(6, "SEESTRASSE", Run(Routine::Seestrasse), "die Seestrasse"),
                Usual(7, "LAZARETT", Run(Routine::Lazarett), "das Lazarett"),
            }},
        },
};

// The numbers in the description do not run in reading order: the warehouse (5) is mentioned
// before the Parkstrasse (4). What ties text and object together is the number, so renumbering one
// means changing the other. The Parkstrasse is split by a hyphen at the line end, but the word in
// its entry is whole. The gull is the one entry written out: going there and using it get stock
// replies, and talk, look, take and push have texts of their own, in that order. The warehouse
// answers to two words, LAGERHALLE and LAGER, which share one action.
constexpr Room kSeestrasse{
    .Location = "Seestrasse",
    .Description =
        {
            "[SEESTRASSE] Die Seestrasse fuehrt am Wasser entlang runter zum Hafen (1).",
            "Es riecht nach Fisch, Teer und altem Seemannsgarn. Eine fette Moewe (2) hockt",
            "auf einem Poller und glotzt dich an, als haettest du ihr Broetchen geklaut.",
            "Rechts geht eine Einfahrt zu einem grossen Parkplatz (3) ab, gleich daneben",
            "steht eine Lagerhalle (5) mit offenem Rolltor. Hinter dir ist die Park-",
            "strasse (4).",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Links das Meer, rechts ein paar Lagerhallen mit blinden Fenstern.",
                           "Auf dem Kopfsteinpflaster liegen Fischgraeten, Kronkorken und ein einzelner",
                           "Gummistiefel. Vom Hafen her hoerst du Wellen gegen die Kaimauer klatschen."}}},
            }},
            {.Objects = {
                Usual(1, "HAFEN", To("Hafen"), "der Hafen"),
                {2, {"MOEWE"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"\"Na, du Fischbroetchendieb?\" - Die Moewe legt den Kopf schief und",
                            "antwortet: \"KRAEAEAEH!\" Du beschliesst, das als Nein zu werten."}},
                  {TextNl, {"Eine Moewe, so fett wie ein Suppenhuhn. Sie hat nur noch ein Auge, und",
                            "das schaut dich an, als waerst du ihr naechstes Mittagessen."}},
                  {TextNl, {"Du greifst nach der Moewe. Die Moewe greift nach deinem Finger. Die",
                            "Moewe gewinnt."}},
                  {TextNl, {"Du schubst die Moewe vom Poller. Sie flattert auf, dreht eine Runde",
                            "ueber deinem Kopf und... laesst dir ein kleines Geschenk da. Na toll."}}}},
                Usual(3, "PARKPLATZ", To("Parkplatz"), "der Parkplatz"),
                Usual(4, "PARKSTRASSE", Run(Routine::Parkstrasse), "die Parkstrasse"),
                Usual(5, {"LAGERHALLE", "LAGER"}, Run(Routine::Lager), "die Lagerhalle"),
            }},
        },
};

}  // namespace world

// The American village: its main street, the abandoned petrol station and
// the mayor's house full of books about UFOs. The bus stop and the greenish
// path lead out to the room routines 46 and 33; the shop is "Amerika Laden".

#include "world/america/america.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// The rooms point at each other in a circle (village to petrol station and back), so their names
// must be known before the first definition. A const object can be declared without its value only
// with extern; the unnamed namespace still keeps the three local to this file.
extern const Room kAmerika, kTankstelle, kKrondelsHaus;

// The cells of each object stand in the order of Verbs: for the bus, GO and USE both run
// BusstationKuhd, and LOOK takes the third cell. A new verb therefore needs its cell at the same
// position in each row; only cells at the end can be left off. The numbers 1 to 5 must agree with
// those in the description. The shop is named by text because its room is not declared here, and
// that name has to be listed in world/places.h.
constexpr Room kAmerika{
    .Location = "Amerika",
    .Description =
        {
            "[AMERIKA/HAUPTSTRASSE]  Du siehst eine Handvoll Haeuser, eine Tankstelle (1),",
            "das Buergermeisterhaus (2), einen Laden (3), die Bushaltestelle (4) und ein",
            "gruenlich schimmernder Weg (5) der vom Dorf wegfuehrt.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, LIST, STATUS, EXIT, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "LOOK", "TAKE", "TALK", "PUSH"},
             .Objects =
                 {
                     {1, {"TANKSTELLE"},
                      {To(kTankstelle), UseReply(), LookReply("die Tankstelle"), TakeReply(),
                       TalkReply("die Tankstelle"), PushReply()}},
                     // The house does not answer PUSH.
                     {2, {"HAUS"},
                      {To(kKrondelsHaus), UseReply(), LookReply("das Haus"), TakeReply(), TalkReply("das Haus")}},
                     {3, {"LADEN"},
                      {To("Amerika Laden"), UseReply(), LookReply("der Laden"), TakeReply(), TalkReply("der Laden"),
                       PushReply()}},
                     {4, {"BUS"},
                      {Run(Routine::BusstationKuhd), Run(Routine::BusstationKuhd), LookReply("der Bus"), TakeReply(),
                       TalkReply("der Bus"), PushReply()}},
                     {5, {"WEG"},
                      {Run(Routine::Ufo), UseReply(), LookReply("der Weg"), TakeReply(), TalkReply("der Weg"),
                       PushReply()}},
                 }},
        },
};

// The verbs stand in another order than in kAmerika, and the cells follow it: TALK comes first and
// the move back to the village last. Copying a row from the other room without reordering it would
// give the verbs each other's answers.
constexpr Room kTankstelle{
    .Location = "Tankstelle",
    .Description =
        {
            "Du kommst an eine verlassende Tankstelle, in der nur ein paar Hunde herum",
            "streunen.... Hinter dir is das Dorf (1)",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, LIST, STATUS, EXIT, KARTE, MENU}),
            {.Verbs = {"TALK", "LOOK", "PUSH", "TAKE", "USE", "GO"},
             .Objects =
                 {
                     // GO is tested after all the others.
                     {1, {"DORF"},
                      {TalkReply("das Dorf"), LookReply("das Dorf"), PushReply(), TakeReply(), UseReply(),
                       To(kAmerika)}},
                 }},
        },
};

// Uses whole command lines instead of a grid of verbs and objects, so just the listed pairs have
// an answer here: "LOOK 2" shows the sign, while "TAKE 2" has no line. Each line gives the word
// and the number form, and the numbers must match the description.
constexpr Room kKrondelsHaus{
    .Location = "Krondels Haus",
    .Description =
        {
            "[HAUS DES BUERGERMEISTERS] Du bist in einem Vorzimmer, das vollgestopft",
            "mit Computern und irgendwelchen HiTech Messgeraeten. Ausserdem entdeckst",
            "du jede Menge Buecher (1) ueber Ufo-Phaenomene. Ein Schild (2) haengt an ",
            "der Tuer zum Arbeitszimmer. Hinter dir ist der Ausgang (3)",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, MENU, EXIT, KARTE, LIST, STATUS}),
            {.Lines = {
                {{"GO AUSGANG", "GO 3"}, To(kAmerika)},
                {{"LOOK SCHILD", "LOOK 2"},
                 {Text, {"[SCHILD] Du siehst dir das Schild an. Darauf steht:", "",
                         "        KEIN ANSCHLUSS UNTER DIESER NUMMER", "",
                         "Das soll wohl bedeuten das der Buergermeister zur Zeit nicht", "da ist..."}}},
                {{"LOOK BUECHER", "LOOK 1"},
                 {Text, {"[BUECHER] Die Buecher handeln von irgendwelchen UFO Phaenomenen..."}}},
            }},
        },
};

// A new room must be added here too: the moves test looks up each move's target by its Location
// and expects to get the same object back.
constexpr const Room* kRooms[] = {&kAmerika, &kTankstelle, &kKrondelsHaus};

}  // namespace
}  // namespace world

// The span points into the constant array above, which lives as long as the program, so callers
// may keep it.
std::span<const engine::Room* const> world::AmericaRooms() { return world::kRooms; }

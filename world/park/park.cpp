// Two quiet places: the underground waterfall off Mainstreet West and the
// town park.

#include "world/park/park.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Makes both rooms known ahead of their definitions, so that code in between may name them.
// Without extern a const object would need its initializer right here. The unnamed namespace still
// keeps both names inside this unit; other code gets at the rooms through ParkRooms().
extern const Room kWasserfall, kPark;

// ---- the waterfall ----

constexpr Room kWasserfall{
    .Location = "\xdb\xdb ZENSiERT \xdb\xdb",
    .Description =
        {
            "[WASSERFALL] Du stehst vor dem Unterirdischem Wasserfall. Das Grass (1) ist",
            "schoen weich, und es ist ein guter Platz zum Schlafen oder Meditiern... Der",
            "Wasserfall verlaeuft weiter ins Dickicht, und verschwindet dann in einigen",
            "Nebel... Die Voegel zwitschern....hinter dir geht ein Weg (2) zurueck zur",
            "Mainstreet",
        },
    .Map = ShowMapSectorB,
    // No LOOK at all, and neither MENU nor STATUS.
    .Commands =
        {
            {.Lines = {
                {{"SHOT VOEGEL"}, {Text, {"Du knallts mal wieder Voegel ab...:)"}}},
            }},
            {.Verbs = {"GO", "TALK", "PUSH", "USE", "TAKE", "SIT"},
             .Objects =
                 {
                     // USE leaves like GO.
                     {2, {"WEG"}, {To("Mainstreet"), TalkReply("der Weg"), PushReply(), To("Mainstreet"), TakeReply()}},
                     {1, {"GRASS"},
                      {NoNeed(), TalkReply("das Grass"), PushReply(), UseReply(), TakeReply(), SitReply()}},
                 }},
            Globals({EXIT, HILFE, TALKTO, SAY, LIST, KARTE}),
        },
};

// ---- the town park ----

Next SunTooFar(Visit&) {
  // The answer to GO on the sunset, where it fills the first cell of object 7. The player stays in
  // the park: the function writes its line below a fresh header, waits, and returns Stay().
  ShowHeader();
  DoorWriteLn("Die Sonne ist vielzuweit weg, um hinzugehn....");
  PressEnter();
  return Stay();
}

// The verbs stand in another order than in the throne room: here TAKE comes before TALK and LOOK.
// Rows copied from one room to the other would give the wrong answers. A row may end early, as
// that of the trees does after LOOK, but no place in between can be left out: the bench needs a
// cell for PUSH, here Nothing(), so that SitReply() falls under SIT. The rows are not sorted by
// number; the number in each one links it to the description.
constexpr Room kPark{
    .Location = "Park",
    .Picture = ShowPicturePark,
    .Description =
        {
            "[STADTPARK] Du stehst im Park und siehst dich um. Ein kleiner Teich (1)",
            "ist das Zentrum des Parks, ein Weg mit Parkbaeken fuehrt um den",
            "Teich herum. Du siehst auch einige Statuen (2) der Gruender der Stadt.",
            "Der Rest des Parks scheint aus Bauemen (3) aller Art zu bestehen. Du",
            "endeckst einen Jungen (4), der gerade damit beschaeftigt ist eine der",
            "Statuen mit einem Stift zu bemalen. Auf einer der Baenke (5) sitzt ein",
            "Paerchen (6) und schaut den Sonnenuntergang (7) an (der zuuufaellig gerade ",
            "stattfindet). Hinter dir ist der Ausgang (8) des Parks.",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({EXIT, HILFE, TALKTO, SAY, LIST, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH", "SIT"},
             .Objects =
                 {
                     // USE knows the trees under another spelling (BAUEME), not as BAEUME.
                     {3, {"BAUM", "BAEUME"},
                      {NoNeed(), {.What = Cell::UseReply, .Only = {"USE BAUM", "USE BAUEME", "USE 3"}}, TakeReply(),
                       TalkReply("den Baeumen"), LookReply("der Baum")}},
                     {7, {"SONNENUNTERGANG"},
                      {Scene(SunTooFar), Nothing(), Nothing(), TalkReply("der Sonnenuntergang"),
                       LookReply("der Sonnenuntergang")}},
                     {1, {"TEICH"}, {NoNeed(), UseReply(), Nothing(), TalkReply("dem Teich"), LookReply("der Teich")}},
                     {2, {"STATUEN"},
                      {NoNeed(), UseReply(), Nothing(), TalkReply("den Statuen"), LookReply("die Statuen"),
                       PushReply()}},
                     {5, {"BANK"},
                      {NoNeed(), UseReply(), Nothing(), TalkReply("den Baenken"), LookReply("die Bank"), Nothing(),
                       SitReply()}},
                     {6, {"PAAR", "PAERCHEN"},
                      {NoNeed(), UseReply(), Nothing(), TalkReply("das Paerchen"), LookReply("das Paerchen"),
                       PushReply()}},
                     {4, {"JUNGE"},
                      {NoNeed(), UseReply(), TakeReply(), TalkReply("der Junge"), LookReply("der Junge"),
                       PushReply()}},
                     {8, {"AUSGANG"},
                      {To("Mainstreet Sued"), UseReply(), TakeReply(), TalkReply("der Ausgang"),
                       LookReply("der Ausgang"), PushReply()}},
                 }},
        },
};

// A room of this unit is found from outside only if its address stands here. The pointers stay
// valid for the whole run, since both rooms are constants with static storage.
constexpr const Room* kRooms[] = {&kWasserfall, &kPark};

}  // namespace
}  // namespace world

// Hands out a view of kRooms without copying; the length, 2, comes from the array type, so a
// further entry needs no change here. The definition stands outside the namespace with a qualified
// name, so it compiles only while it matches the declaration in world/regions.h.
std::span<const engine::Room* const> world::ParkRooms() { return world::kRooms; }

// The shop of the American village: extraterrestrial artefacts and pea
// soup, which only answer.

#include "world/america/america.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Declared inside the unnamed namespace, so the name stays private to this file. The room's two
// object tables list their verbs in different orders, and the cells follow the list of their own
// table: TAKE is the third cell for DORF and ERBSENSUPPE but the second for ARTEFAKTE. Reordering
// a .Verbs list means reordering that table's cells too.
extern const Room kAmerikaLaden;

// ---- Amerika Laden ----

constexpr Room kAmerikaLaden{
    .Location = "Amerika Laden",
    .Description =
        {
            "[LADEN] Du betrittst den Laden. Er ist voller extraterristischer Artefakte",
            "Eingedoste Erbsensuppe und einem Verkaeufer, der aussieht, als ob er sein",
            "Leben damit verbracht hat, Erbsensuppe zu loeffeln...Hinter gehts zum DORF (1)",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TAKE", "PUSH", "TALK", "LOOK"},
             .Objects =
                 {
                     {1, {"DORF"},
                      {To("Amerika"), UseReply(), TakeReply(), PushReply(), TalkReply("das Dorf"),
                       LookReply("das Dorf")}},
                     // The soup leads out as well; it has no number.
                     {0, {"ERBSENSUPPE"},
                      {To("Amerika"), UseReply(), TakeReply(), PushReply(), TalkReply("die Erbsensuppe"),
                       LookReply("die Erbsensuppe")}},
                 }},
            {.Verbs = {"LOOK", "TAKE", "PUSH", "GO", "USE", "TALK"},
             .Objects =
                 {
                     {0, {"ARTEFAKTE"},
                      {{Text, {"[ARTEFAKTE] Du siehst dir die Artefakte an... darunter: Kunst vom Mars",
                               "Liebestraenke von der Venus, Hundeknochen vom Pluto und einen Xhalaxischen",
                               "HiTech-Bleistiftanspitzer."}},
                       TakeReply(), PushReply(), NoNeed(), UseReply(), TalkReply("die Artefakte")}},
                 }},
        },
};

// The shop has no extern declaration in america.h, so its address in this list is what makes it
// reachable from outside.
constexpr const Room* kRooms[] = {&kAmerikaLaden};

}  // namespace
}  // namespace world

// The span owns nothing: it points at the static array, so it stays valid after the call. Its
// length, here 1, is taken from the array and grows when a room is added there.
std::span<const engine::Room* const> world::AmericaShopRooms() { return world::kRooms; }

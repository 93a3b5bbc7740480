// The bank and the adventure shop: places that talk about money and sell
// nothing. Their counters and goods only answer.

#include "world/canal/canal.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Describes two rooms as constant tables, and one function hands them out. A room holds its name,
// its text, its map and the answers to its commands; these answers come from shared replies such
// as TakeReply(), with texts of their own only for the magazines in the bank. Both rooms read the
// input in upper case, so the command words in the tables must stay in capitals. The ways out are
// given by name: the bank leads to "Mainstreet Sued", the shop to "Mainstreet", and each name must
// match the Location of the room meant.
extern const Room kBank, kAbenteuershop;

// ---- In der Bank ----

constexpr Room kBank{
    .Location = "In der Bank",
    .Description =
        {
            "[BANK] Die betritts die Bank und siehst dich um. Die Eingangshalle ist mit",
            "Pflanzen und sauteuren Bildern vollgestopft. In einer Ecke stehen ein paar",
            "Samtsessel, davor liegen auf kleinen Tischchen Magazine rum. Ein roter",
            "Teppich fuehrt zu zehn Schaltern, von denen allerdings acht geschlossen sind.",
            "Auf einer Leiter steht ein Hausmeister und wechselt eine Gluehbirne... so wie",
            "der aussieht, macht er das schon seit Tagen. An den zwei offenen Schaltern (1)",
            "sitzen zwei Frauen, die aussehen wie Zwillinge. Sie grinsen dich beide im",
            "selben Moment an... irgendwie unheimlich. Ansonsten gibts hier nur noch",
            "ne Tuer (2) nach draussen.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapCanal,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, MENU, LIST, STATUS, KARTE}),
            {.Lines = {
                // The twins answer to every line that begins with their word.
                {{StartsWith("TAKE FRAU"), StartsWith("TAKE ZWILLING")}, TakeReply()},
                {{StartsWith("PUSH FRAU"), StartsWith("PUSH ZWILLING")}, PushReply()},
                {{StartsWith("GO FRAU"), StartsWith("GO ZWILLING")}, NoNeed()},
                {{StartsWith("USE FRAU"), StartsWith("USE ZWILLING")}, UseReply()},
                {{StartsWith("TALK FRAU"), StartsWith("TALK ZWILLING")}, TalkReply("die Fraun")},
                {{StartsWith("LOOK FRAU"), StartsWith("LOOK ZWILLING")}, LookReply("die Fraun")},
                {{"LOOK MAGAZINE", "LOOK MAGAZIN"},
                 {Text, {"Es ist ein Magazin wie du noch nie gesehn hast. Ein Hardcore-S/M-Heftchen",
                         "Im inneren des Mags entdeckst du eine Schrift \"Reserviert fuer FLiMMoR\". Damit",
                         "duerfte alles geklaert sein."}}},
                {{"TAKE MAGAZINE", "TAKE MAGAZIN"},
                 {Text, {"Du willst doch wirklich nicht die Sadomasoheftchen mitnehmen?!?!"}}},
                {{"TALK MAGAZINE", "TALK MAGAZIN"}, TalkReply("die Magazine")},
                {{"PUSH MAGAZINE", "PUSH MAGAZIN"},
                 {Text, {"Du wirfst die Magazine runter auf den Boden. Der Mann auf der Leiter raunt",
                         "dir zu \"Du solltest Lieber die Hefte wieder aufheben... die sind fuer FLiMMoR",
                         "... und wenn der sieht das du die Runtergeworfen hast.... naja... da will ich",
                         "nicht in der naehe sein...\". Du legst die Hefte vorsichtig wieder zurueck."}}},
                {{"GO MAGAZINE", "GO MAGAZIN"}, NoNeed()},
                {{"USE MAGAZINE", "USE MAGAZIN"}, UseReply()},
                // The counters do nothing (GO SCHALTER 2 as well).
                {{StartsWith("GO SCHALTER"), "GO 1"}, NotAvailable()},
                {{"GO TUER", "GO 2"}, To("Mainstreet Sued")},
            }},
        },
};

// ---- Abenteuershop ----

constexpr Room kAbenteuershop{
    .Location = "Abenteuershop",
    .Description =
        {
            "[DER ABENDTEUERSHOP] Das ist hier ein Shop, der nur Abenteuersachen verkauft",
            "...also sowas wie Taucheranzuege (1), Kletterausruestung (2), und andere",
            "sachen die man beim Abenteuer gebrauchen kann....hinter dir ist eine Holz-",
            "tuer (3) als Ausgang",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE}),
            // The number is matched whole, the name as the start of the line.
            // The diving suits by their stem, so that the plural the shelf
            // shows (TAKE TAUCHERANZUEGE) is object 1 like TAUCHERANZUG;
            // TAKE 12 is nothing.
            {.Verbs = {"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH"},
             .Objects =
                 {
                     {1, {StartsWith("TAUCHERANZU")},
                      {NoNeed(), UseReply(), TakeReply(), TalkReply("die Taucheranzuege"),
                       LookReply("die Taucheranzuege"), PushReply()}},
                     {2, {StartsWith("KLETTERAUSRUESTUNG")},
                      {NoNeed(), UseReply(), TakeReply(), TalkReply("die Kletterausruestung"),
                       LookReply("die Kletterausruestung"), PushReply()}},
                     {3, {StartsWith("HOLZTUER")},
                      {To("Mainstreet"), UseReply(), TakeReply(), TalkReply("die Holztuer"),
                       LookReply("die Holztuer"), PushReply()}},
                 }},
            Globals({MENU}),
        },
};

// A room must stand in this list to be handed out. Other places use the Location as its name, as
// Mainstreet Sued does with To("In der Bank") for GO 7, so renaming a room means changing those
// places too. In the shop the six cells of an object follow the room's own Verbs list: GO 3 takes
// the first cell and leads to "Mainstreet", TAKE 3 takes the third and gets TakeReply(). The town
// centre's objects have TAKE after LOOK, so a row can't be moved between the files as it stands.
constexpr const Room* kRooms[] = {&kBank, &kAbenteuershop};

}  // namespace
}  // namespace world

// The span is a view, not a copy: it points at kRooms, which lives as long as the program, and
// takes its length of two from the array. A qualified name outside its namespace compiles only if
// a header has declared the function before, so a changed signature fails here and not at link
// time. The unnamed namespace keeps kRooms local, which lets town_centre.cpp have a list of the
// same name.
std::span<const engine::Room* const> world::ShopRooms() { return world::kRooms; }

// The names of the places of the game, known at compile time.
//
// A move by name (`To("Friedhof")`, `MoveTo("Hafen")`) takes a Place, and
// a Place can only be made of a name listed here: a misspelt target does
// not compile. Every name listed here has a room (the move check test
// walks them), so a move by name always arrives.
#pragma once
#include <iterator>
#include <string_view>

namespace engine {

// A row of the location table: the room of that name, or external
// routine Routine when it is not 0.
struct LocationRow {
  std::string_view Name;
  int Routine = 0;
  std::string_view Room = {};  // the room's own location, when it differs
};

// The table that turns a stored location into a room: searched in this
// order, the first exact match wins.
inline constexpr LocationRow kLocations[] = {
    {"Friedhof"},
    {"Indys Gruft"},
    {"Einbaukueche"},
    {"Im Klo"},
    {"HotDog Stand"},
    {"Graeber"},
    {"Hauptkanal"},
    {"Portal of E."},
    {"Nische"},
    {"Mainstreet Sued"},
    {"Busstation Main"},
    {"Dunkle Gasse"},
    {"Alter Mann"},
    {"Im Muell"},
    {"Ravestrasse"},
    {"Tempel"},
    {"Disco"},
    {"ZK Zentrale"},
    {"ZK Konferenzzimmer"},
    {"FLiMMoRs Buero"},
    {"QOZs Buero"},
    {"Lowmemsquare", 45},
    {"Parkstrasse", 35},
    {"Seestrasse", 36},
    {"Busstation Kuhd.", 46},
    {"Amerika"},
    {"Krondels Haus"},
    {"Amerika Laden"},
    {"Auftrags Buero"},
    {"Telefonzelle"},
    {"Parkplatz"},
    {"Auf der Draisine"},
    {"Am Schalter"},
    {"Vor dem Bahnhof"},
    {"Bahnhof"},
    {"Hafen"},
    {"\xdb\xdb ZENSiERT \xdb\xdb"},
    {"Park"},
    {"ZK Abstellkammer"},
    {"Inselhafen"},
    {"Inselmainstreet"},
    {"MUD Leitung Raum 01"},
    {"Lichtung"},
    {"Abenteuershop"},
    {"In Galbar", 0, "In Niberun"},
    {"Preview"},
    {"Labor"},
    {"Gasthaus"},
    {"Keller"},
    {"Grosser Turm"},
    {"Teleporter 1", 0, "Im Teleporter"},
    {"Castle Niberun"},
    {"Friedhofskirche"},
    {"In der Bank"},
    {"Leerstrasse"},
    {"Marktstrasse"},
    {"Marktplatz"},
    {"Festplatz"},
    {"Brunnen", 6},
    {"Lazarett", 14},
    {"Wasserwerksstand", 30},
    {"Tankstelle"},
    {"Weltraumhafen", 2},
    {"Underground", 53},
    {"Ufo", 33},
    {"Ausreisebuero", 51},
    {"Beim Koenig", 49},
    {"Lager", 50},
    {"Fabrik", 67},
    {"Bibelothek", 66},
    {"FLiMMORS Schlafzimmer", 68},
    {"FLiMMORS Kammer", 69},
    {"FLiMMORS Kueche", 70},
    {"FLiMMoRS Haus", 71},
    {"Hochhaus", 63},
    {"Qozs Wohnung", 64},
    {"Olks Wohnung", 65},
    {"Minikino"},
};
static_assert(std::size(kLocations) == 78);

// Rooms a move may name that have no row of their own: the street the
// game starts in, and room routines that store a name of their own.
inline constexpr std::string_view kOtherPlaces[] = {
    "Mainstreet",         // Mainstreet West: new characters, REIN, every restart
    "Hoehle",             // routine 11
    "Rasthaus",           // routine 12
    "Hafen von Niberun",  // routine 29
    "Pharmalabor",        // routine 61
};

constexpr bool KnownPlace(std::string_view name) {
  for (const LocationRow& row : kLocations)
    if (name == row.Name || name == row.Room) return !name.empty();
  for (std::string_view other : kOtherPlaces)
    if (name == other) return true;
  return false;
}

namespace detail {
// Not constexpr: a Place made of an unknown name fails to compile here.
void ThisIsNotAPlaceOfTheGame();
}  // namespace detail

// The name of a room, checked when the program is compiled.
struct Place {
  std::string_view Name;
  consteval Place(const char* name) : Name(name) {  // NOLINT: tables write plain names
    if (!KnownPlace(Name)) detail::ThisIsNotAPlaceOfTheGame();
  }
};

}  // namespace engine

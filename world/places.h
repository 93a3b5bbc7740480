// The names of the places of the game, known at compile time.
//
// A move by name (`To("Friedhof")`, `MoveTo("Hafen")`) takes a Place, and
// a Place can only be made of a name listed here: a misspelt target does
// not compile. Every name listed here has a room (the move check test
// walks them), so a move by name always arrives.
#pragma once
#include <iterator>
#include <string_view>

#include "engine/room.h"
#include "engine/world.h"
#include "world/routines.h"

namespace world {

// The table that turns a stored location into a room: searched in this
// order, the first exact match wins.
inline constexpr engine::LocationRow kLocations[] = {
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
    {"Lowmemsquare", Routine::Lowmemsquare},
    {"Parkstrasse", Routine::Parkstrasse},
    {"Seestrasse", Routine::Seestrasse},
    {"Busstation Kuhd.", Routine::BusstationKuhd},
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
    {"In Galbar", {}, "In Niberun"},
    {"Preview"},
    {"Labor"},
    {"Gasthaus"},
    {"Keller"},
    {"Grosser Turm"},
    {"Teleporter 1", {}, "Im Teleporter"},
    {"Castle Niberun"},
    {"Friedhofskirche"},
    {"In der Bank"},
    {"Leerstrasse"},
    {"Marktstrasse"},
    {"Marktplatz"},
    {"Festplatz"},
    {"Brunnen", Routine::Brunnen},
    {"Lazarett", Routine::Lazarett},
    {"Wasserwerksstand", Routine::Wasserwerksstand},
    {"Tankstelle"},
    {"Weltraumhafen", Routine::Weltraumhafen},
    {"Underground", Routine::Underground},
    {"Ufo", Routine::Ufo},
    {"Ausreisebuero", Routine::Ausreisebuero},
    {"Beim Koenig", Routine::BeimKoenig},
    {"Lager", Routine::Lager},
    {"Fabrik", Routine::Fabrik},
    {"Bibelothek", Routine::Bibelothek},
    {"FLiMMORS Schlafzimmer", Routine::FlimmorsSchlafzimmer},
    {"FLiMMORS Kammer", Routine::FlimmorsKammer},
    {"FLiMMORS Kueche", Routine::FlimmorsKueche},
    {"FLiMMoRS Haus", Routine::FlimmorsHaus},
    {"Hochhaus", Routine::Hochhaus},
    {"Qozs Wohnung", Routine::QozsWohnung},
    {"Olks Wohnung", Routine::OlksWohnung},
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
  for (const engine::LocationRow& row : kLocations)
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
  engine::Literal Name;
  template <size_t N>
  consteval Place(const char (&name)[N]) : Name(name) {  // NOLINT: tables write plain names
    if (!KnownPlace(Name)) detail::ThisIsNotAPlaceOfTheGame();
  }
};

// The cell that moves to a place by its name (arg handed to its visit).
constexpr engine::Cell To(Place location, int arg = 0) {
  return {.What = engine::Cell::Move, .Name = location.Name, .Arg = static_cast<int16_t>(arg)};
}
// A scene's move to a place by its name.
constexpr engine::Next MoveTo(Place location, int arg = 0) {
  return {.What = engine::Next::Kind::Move, .Target = location.Name, .Arg = arg};
}
// A room of the same unit by its constant: To(kGruft), MoveTo(kGruft).
using engine::MoveTo;
using engine::To;

}  // namespace world

/*
 * Normalises a typed name and finds the first reason to reject it. CheckCallerName tests the raw
 * bytes and length first, then the result of CallerName, so the last two faults concern the name
 * as it would be played.
 */
#include "players/names.h"

#include "base/text.h"
#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "nodes/node_record.h"

namespace players {

std::string CallerName(std::string_view typed) {
  std::string first, last;
  door::SplitName(door::UpCase(base::TrimSpaces(typed)), first, last);
  // A single word gets no trailing blank.
  return last.empty() ? first : first + " " + last;
}

NameFault CheckCallerName(std::string_view typed, size_t max) {
  bool control = false, high = false;
  for (const char c : typed) {
    // Where char is signed, a byte above 127 would otherwise be negative and count as a control
    // byte.
    const uint8_t b = static_cast<uint8_t>(c);
    control = control || b < 32 || b == 127;
    high = high || b > 127;
  }
  // Decided after the whole scan, so a control byte wins even behind an umlaut.
  if (control) return NameFault::Control;
  if (high) return NameFault::NotAscii;
  // Outer blanks are free, but extra blanks between words count.
  if (base::TrimSpaces(typed).size() > max) return NameFault::TooLong;
  const std::string name = CallerName(typed);
  if (name.empty()) return NameFault::Empty;
  // NODEINFO.MUD names a player as NameCase of his name: this one would
  // read as a free node, hidden from WHOiSON and SAY.
  if (base::NameCase(name) == nodes::kLoggedOut) return NameFault::FreeNodeMark;
  return NameFault::None;
}

std::string NameFaultText(NameFault fault, size_t max) {
  switch (fault) {
    case NameFault::None:
      break;
    case NameFault::Control:
      return "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht.";
    case NameFault::NotAscii:
      return "Bitte ohne Umlaute: ae, oe, ue und ss.";
    case NameFault::TooLong:
      return "Der Name ist zu lang: hoechstens " + std::to_string(max) + " Zeichen.";
    case NameFault::Empty:
      return "Ohne Namen geht es nicht.";
    case NameFault::FreeNodeMark:
      return "So heisst bei uns nur ein leerer Node.";
  }
  return "";
}

}  // namespace players

// Reading the room tables: the tests of a section in the order the loop
// tries them, and which of them takes a line. "VERB WORD" and "VERB n" are
// compared where they stand in the table, never written out.
#include <charconv>

#include "engine/room.h"

namespace engine {

namespace {

constexpr Pattern kHilfe[] = {"HILFE"};
constexpr Pattern kTalkTo[] = {"TALKTO", StartsWith("TALKTO ")};
constexpr Pattern kSay[] = {StartsWith("SAY")};
constexpr Pattern kExit[] = {"EXIT"};
constexpr Pattern kList[] = {"LIST"};
constexpr Pattern kStatus[] = {"STATUS"};
constexpr Pattern kKarte[] = {"KARTE"};
constexpr Pattern kMenu[] = {"MENU"};

bool AnyTakes(std::span<const Pattern> patterns, std::string_view line) {
  for (const Pattern& p : patterns)
    if (p.Matches(line)) return true;
  return false;
}
bool AnyTakes(std::initializer_list<Pattern> patterns, std::string_view line) {
  return AnyTakes(std::span(patterns.begin(), patterns.size()), line);
}

// "VERB WORD" (or a line beginning so).
bool VerbWith(std::string_view line, std::string_view verb, std::string_view word, bool prefix) {
  const size_t size = verb.size() + 1 + word.size();
  if (prefix ? line.size() < size : line.size() != size) return false;
  return line.starts_with(verb) && line[verb.size()] == ' ' && line.substr(verb.size() + 1, word.size()) == word;
}

// Column c of an object row takes the line: the verb with a word or the
// number (unless the cell lists its own lines), or a line of the cell's.
bool CellTakes(const Section& s, const Row& r, size_t c, const Cell& cell, std::string_view line) {
  if (cell.What == Cell::Nothing && cell.Only.size() == 0 && cell.Also.size() == 0) return false;  // no test
  if (cell.Only.size() == 0) {
    const std::string_view verb = VerbOf(s, c);
    // Nothing to compare unless the line begins with the verb and a blank.
    if (line.size() > verb.size() && line.starts_with(verb) && line[verb.size()] == ' ') {
      for (const Pattern& w : r.Words)
        if (VerbWith(line, verb, w.Text, w.Prefix)) return true;
      if (r.Number > 0) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, r.Number).ptr;
        if (VerbWith(line, verb, std::string_view(digits, static_cast<size_t>(end - digits)), false)) return true;
      }
    }
  }
  return AnyTakes(cell.Only, line) || AnyTakes(cell.Also, line);
}

}  // namespace

std::span<const Pattern> GlobalPatterns(Global g) {
  switch (g) {
    case HILFE: return kHilfe;
    case TALKTO: return kTalkTo;
    case SAY: return kSay;
    case EXIT: return kExit;
    case LIST: return kList;
    case STATUS: return kStatus;
    case KARTE: return kKarte;
    case MENU: return kMenu;
  }
  return {};
}

size_t TestCount(const Section& s) {
  if (s.Globals.Count) return s.Globals.Count;
  if (s.Lines.size()) return s.Lines.size();
  size_t n = 0;
  for (const Row& r : s.Objects) n += Columns(r);
  return n;
}

Cell CellOf(const Section& s, size_t i) {
  if (s.Globals.Count) return {.What = Cell::Global, .Number = static_cast<uint8_t>(s.Globals.At[i])};
  if (s.Lines.size()) return s.Lines.begin()[i].Do;
  for (const Row& r : s.Objects) {
    if (i < Columns(r)) return CellAt(r, i);
    i -= Columns(r);
  }
  return {};
}

size_t NextTest(const Section& s, size_t from, std::string_view line) {
  size_t i = 0;
  if (s.Globals.Count) {
    for (i = from; i < s.Globals.Count; ++i)
      if (AnyTakes(GlobalPatterns(s.Globals.At[i]), line)) return i;
    return i;
  }
  if (s.Lines.size()) {
    for (i = from; i < s.Lines.size(); ++i)
      if (AnyTakes(s.Lines.begin()[i].Lines, line)) return i;
    return i;
  }
  for (const Row& r : s.Objects) {
    const size_t columns = Columns(r);
    if (i + columns <= from) {
      i += columns;
      continue;
    }
    for (size_t c = 0; c < columns; ++c, ++i)
      if (i >= from && CellTakes(s, r, c, CellAt(r, c), line)) return i;
  }
  return i;
}

}  // namespace engine

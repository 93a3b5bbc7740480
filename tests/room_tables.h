// The room tables as tests read them: the tests of a section in the order
// the loop tries them, with the lines each accepts written out ("GO 1",
// "GO SUED", "ZK"), read through the accessors the loop uses (Columns,
// CellAt, VerbOf, GlobalPatterns).
#pragma once
#include <string>
#include <vector>

#include "engine/room.h"

namespace testing_zox {

// A line a test accepts: the whole line, or (Prefix) its beginning.
struct TableLine {
  std::string Text;
  bool Prefix = false;
  bool operator==(const TableLine&) const = default;
  bool Takes(std::string_view line) const { return Prefix ? line.starts_with(Text) : line == Text; }
};

struct TableTest {
  std::vector<TableLine> Lines{};
  engine::Cell Do;
  // The first of its lines, or what stands there for a cell that accepts
  // nothing.
  std::string First() const { return Lines.empty() ? std::string("(nothing)") : Lines.front().Text; }
  bool Takes(std::string_view line) const {
    for (const TableLine& l : Lines)
      if (l.Takes(line)) return true;
    return false;
  }
};

inline void AddLines(std::vector<TableLine>& to, std::initializer_list<engine::Pattern> patterns) {
  for (const engine::Pattern& p : patterns) to.push_back({std::string(p.Text), p.Prefix});
}

// Every test of the section, numbered as engine::TestCount and CellOf
// number them (an object cell that accepts nothing has no lines).
inline std::vector<TableTest> TestsOf(const engine::Section& s) {
  std::vector<TableTest> tests;
  for (engine::Global g : s.Globals) {
    TableTest t{.Do = {.What = engine::Cell::Global, .Number = static_cast<uint8_t>(g)}};
    for (const engine::Pattern& p : engine::GlobalPatterns(g)) t.Lines.push_back({std::string(p.Text), p.Prefix});
    tests.push_back(t);
  }
  for (const engine::LineRow& row : s.Lines) {
    TableTest t{.Do = row.Do};
    AddLines(t.Lines, row.Lines);
    tests.push_back(t);
  }
  for (const engine::Row& row : s.Objects) {
    for (size_t c = 0; c < engine::Columns(row); ++c) {
      TableTest t{.Do = engine::CellAt(row, c)};
      const bool test = t.Do.What != engine::Cell::Nothing || t.Do.Only.size() || t.Do.Also.size();
      if (test && t.Do.Only.size() == 0) {
        const std::string verb(engine::VerbOf(s, c));
        for (const engine::Pattern& w : row.Words) t.Lines.push_back({verb + " " + std::string(w.Text), w.Prefix});
        if (row.Number > 0) t.Lines.push_back({verb + " " + std::to_string(row.Number)});
      }
      if (test) {
        AddLines(t.Lines, t.Do.Only);
        AddLines(t.Lines, t.Do.Also);
      }
      tests.push_back(t);
    }
  }
  return tests;
}

// Every test of every section of the room, in order.
inline std::vector<TableTest> TestsOf(const engine::Room& room) {
  std::vector<TableTest> tests;
  for (const engine::Section& s : room.Commands)
    for (TableTest& t : TestsOf(s)) tests.push_back(std::move(t));
  return tests;
}

// The description's line i.
inline std::string_view DescriptionLine(const engine::Room& room, size_t i) { return room.Description.begin()[i]; }

}  // namespace testing_zox

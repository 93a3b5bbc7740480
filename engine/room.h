// Rooms as data, and the room loop that plays them.
//
// A room is a table: its location name, its screen, its prompt and an
// ordered list of command sections (global commands, lines with their
// effect, object tables of words x verbs). Every cell of a table is an
// Action: a move, a generic reply, a text, an external routine or a scene
// (a plain function). The loop shows the screen, reads one line and tries
// every test of the room in order, each on the live command buffer.
//
// Moves do not nest: a scene or cell returns Next, and the dispatcher's
// loop (Play) starts the target. The room that made a move is kept only
// while the target may still give control back (see docs/ROOMS.md).
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "door/door.h"
#include "engine/places.h"

namespace engine {

struct Room;
struct Visit;

// What the loop does after an action.
struct Next {
  enum class Kind : uint8_t {
    Stay,      // go on with the remaining tests, then show the room again
    Move,      // enter another room (Target or TargetRoom)
    GiveBack,  // refuse entry, or end the turn of a one-command room
  };
  Kind What = Kind::Stay;
  std::string Target;                  // location name of the target
  const Room* TargetRoom = nullptr;    // or the room itself
  int Arg = 0;                         // handed to the target's visit
};

Next Stay();
// A move by name (checked when compiled, see engine/places.h), or to a
// room of this unit by its constant (checked by the compiler as well).
Next MoveTo(Place location, int arg = 0);
Next MoveTo(const Room& room, int arg = 0);
Next GiveBack();

using SceneFn = Next (*)(Visit&);
using DrawFn = void (*)();
using VisitFn = void (*)(Visit&);
using CondFn = bool (*)();

// The strings of a room table are literals: the tables keep views of them
// (see TestTable), never copies.

// One command string: the whole line, or (Prefix) its beginning.
struct Pattern {
  std::string Text;
  bool Prefix = false;
  Pattern(const char* s) : Text(s), Literal(s) {}  // NOLINT: tables list plain strings
  Pattern(std::string_view s, bool prefix = false) : Text(s), Prefix(prefix), Literal(s) {}
  std::string_view Literal;  // the table's own characters
};
// A line that begins with `s`.
Pattern StartsWith(std::string_view s);

// The commands accepted in most rooms.
enum class Global : uint8_t { HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU };
using enum Global;

// A cell of a room table.
struct Action {
  enum class Kind : uint8_t {
    Nothing,
    Move,
    TalkReply,
    LookReply,
    NoNeed,
    PushReply,
    UseReply,
    SitReply,
    TakeReply,
    NotAvailable,
    Text,    // ShowHeader, the lines, PressEnter
    TextNl,  // ShowHeader, the lines, DoorNewLine, PressEnter
    Scene,
    Call,
    Routine,
    Global,
  };
  Kind What = Kind::Nothing;
  std::string Name;              // the reply's object name, or the move's target
  const Room* Target = nullptr;  // the move's target by its constant
  int Number = 0;                // routine number
  int Arg = 0;                   // handed to the target of a move or a room routine
  engine::Global Command = engine::Global::HILFE;
  SceneFn Fn = nullptr;
  DrawFn Plain = nullptr;
  std::vector<std::string> Lines;
  // In an object table: the strings this cell accepts instead of (Replace)
  // or besides its verb with the object's words and number.
  std::vector<Pattern> Patterns;
  bool Replace = false;
  // The literals Name and Lines were made of.
  std::string_view NameLiteral;
  std::vector<std::string_view> LineLiterals;
};

// Cells, named as the room tables name them.
Action To(Place location, int arg = 0);
Action To(const Room& room, int arg = 0);
Action TalkReply(std::string_view name);
Action LookReply(std::string_view name);
Action NoNeed();
Action PushReply();
Action UseReply();
Action SitReply();
Action TakeReply();
Action NotAvailable();
Action Text(std::initializer_list<std::string_view> lines);
Action TextNl(std::initializer_list<std::string_view> lines);
Action Scene(SceneFn fn);
// Runs fn; the room goes on.
Action Call(DrawFn fn);
// External routine n: a room routine is entered as by a move (it may give
// control back; arg is handed to its visit), any other routine runs and
// the room goes on. The world names its routines: world::Run.
Action RunRoutine(int n, int arg = 0);
Action Nothing();
// The cell accepts only these lines.
Action Only(std::initializer_list<Pattern> lines, Action a);
// The cell accepts these lines besides its own.
Action Also(std::initializer_list<Pattern> lines, Action a);

// One test: any of its patterns matching runs the action.
struct Test {
  std::vector<Pattern> Patterns;
  Action Do;
};

namespace detail {
// A pattern as kept: a view of its literal.
struct KeptPattern {
  const char* Text = nullptr;
  uint16_t Size = 0;
  bool Prefix = false;
  std::string_view View() const { return {Text, Size}; }
  bool Matches(std::string_view line) const { return Prefix ? line.starts_with(View()) : line == View(); }
};
// A cell as kept: the action's kind and the one thing it needs. The
// lines an object cell accepts (Only, Also) are kept beside it, by its row
// or test.
struct Cell {
  Action::Kind What = Action::Kind::Nothing;
  bool Replace = false;
  uint16_t Size = 0;  // of Str, the number of Lines, the routine number or the global command
  int32_t Arg = 0;
  union {
    const char* Str;           // reply name, move target by name
    const char* const* Lines;  // the text's lines (each ends with a NUL)
    const Room* Target;
    SceneFn Fn;
    DrawFn Plain;
  };
  constexpr Cell() : Str(nullptr) {}
  std::string_view Name() const { return {Str, Size}; }
  int Number() const { return static_cast<int16_t>(Size); }
  engine::Global Command() const { return static_cast<engine::Global>(Size); }
};
// Patterns kept in the store.
struct KeptPatterns {
  const KeptPattern* At = nullptr;
  uint16_t Count = 0;
  const KeptPattern* begin() const { return At; }
  const KeptPattern* end() const { return At + Count; }
};
struct KeptTest {
  KeptPatterns Patterns;
  KeptPatterns CellPatterns;  // of Only and Also
  Cell Do;
};
// The cell of a kind that needs nothing beyond its kind (a generic reply).
const Cell& PlainCell(Action::Kind k);
// A move by name, not by a room's constant (a move without either goes by
// its empty name, which no room answers to).
bool MovesByName(const Cell& c);
struct KeptRow {
  static constexpr uint8_t kStored = 0xF;
  int32_t Number;
  uint8_t WordCount, CellCount;
  // Nibble c for cell c (of the first 16): the kind of a plain cell, kept
  // nowhere, or kStored for a cell in Cells.
  uint64_t Plain;
  const KeptPattern* Words;
  const Cell* Cells;  // the cells that are not plain, in order
  const KeptPatterns* CellPatterns;  // one per cell, of Only and Also; nullptr: none in the row
  KeptPatterns PatternsOf(size_t cell) const { return CellPatterns ? CellPatterns[cell] : KeptPatterns{}; }
  const Cell& CellAt(size_t cell) const {
    if (cell >= 16) return Cells[cell - PlainBefore(16)];
    const auto kind = static_cast<uint8_t>(Plain >> (4 * cell) & 0xF);
    if (kind != kStored) return PlainCell(static_cast<Action::Kind>(kind));
    return Cells[cell - PlainBefore(cell)];
  }
  // Plain cells before cell n (n <= 16).
  size_t PlainBefore(size_t n) const {
    size_t plain = 0;
    for (size_t c = 0; c < n && c < CellCount; ++c) plain += (Plain >> (4 * c) & 0xF) != kStored;
    return plain;
  }
};
}  // namespace detail

// The tests of a section, kept in the program's table store as views of
// the tables' literals; an object table keeps its rows, and its tests
// ("VERB WORD", "VERB n") are matched without being written out. Reading
// the tests as Test values (tests of the tables do) makes them once.
class TestTable {
 public:
  TestTable() = default;
  TestTable(const TestTable& o)
      : Tests_(o.Tests_), Rows_(o.Rows_), Verbs_(o.Verbs_), Count_(o.Count_), Size_(o.Size_), Globals_(o.Globals_),
        Starts_(o.Starts_) {}
  TestTable& operator=(const TestTable& o) {
    if (this != &o) {
      Tests_ = o.Tests_, Rows_ = o.Rows_, Verbs_ = o.Verbs_, Count_ = o.Count_, Size_ = o.Size_;
      Globals_ = o.Globals_;
      Starts_ = o.Starts_;
      Made_ = nullptr;
      Seek_ = {};
    }
    return *this;
  }

  size_t size() const { return Size_; }
  bool empty() const { return Size_ == 0; }
  const Test& operator[](size_t i) const { return Made()[i]; }
  std::vector<Test>::const_iterator begin() const { return Made().begin(); }
  std::vector<Test>::const_iterator end() const { return Made().end(); }

  // Test i: does it take `line`, and its cell.
  bool Matches(size_t i, std::string_view line) const;
  // False when no test can take `line` (it starts with a byte none of
  // them begins with): the tests need not be asked one by one.
  bool MayTake(std::string_view line) const {
    if (Starts_.Any) return true;
    if (line.empty()) return Starts_.Empty;
    const auto b = static_cast<uint8_t>(line[0]);
    return (Starts_.Bytes[b / 64] >> (b % 64)) & 1;
  }
  const detail::Cell& CellOf(size_t i) const;

  static TestTable OfTests(std::span<const detail::KeptTest> tests);
  static TestTable OfGlobals(std::span<const Global> commands);
  static TestTable OfRows(std::span<const std::string_view> verbs, std::span<const detail::KeptRow> rows);

 private:
  const std::vector<Test>& Made() const;
  // Row and column of test i of an object table.
  std::pair<const detail::KeptRow*, size_t> At(size_t i) const;

  const detail::KeptTest* Tests_ = nullptr;  // lines and global commands
  const detail::KeptRow* Rows_ = nullptr;    // or the rows of an object table
  const std::string_view* Verbs_ = nullptr;  // and its verb columns
  uint32_t Count_ = 0;                       // tests or rows
  uint32_t Size_ = 0;                        // tests
  std::array<Global, 8> Globals_{};          // or the global commands, in order
  // The first bytes of the lines the tests take.
  struct Starts {
    std::array<uint64_t, 4> Bytes{};
    bool Empty = false;  // a test takes the empty line
    bool Any = false;    // a test takes every line
    void Add(std::string_view text, bool prefix);
  };
  void FindStarts();
  Starts Starts_{};
  mutable const std::vector<Test>* Made_ = nullptr;  // owned by the table store
  // Where At found the last test of an object table: the room loop asks
  // for them in order, so the next one is found from there.
  struct Seek {
    uint32_t Test = 0, Row = 0, Col = 0;
  };
  mutable Seek Seek_{};
};

// A run of tests; When, if set, switches the whole section on or off
// (tested before every line).
struct Section {
  CondFn When = nullptr;
  TestTable Tests;
};

// A room's prompt: a view of its literal, or of a copy in the table store
// when a table hands over a string of its own.
class PromptText {
 public:
  constexpr PromptText(std::string_view literal) : Text_(literal) {}  // NOLINT: tables give literals
  constexpr PromptText(const char* literal) : Text_(literal) {}       // NOLINT
  PromptText(const std::string& text);                                // NOLINT: kept as a copy
  constexpr operator std::string_view() const { return Text_; }      // NOLINT

 private:
  std::string_view Text_;
};

// The sections of a room, kept in the table store.
class SectionList {
 public:
  SectionList() = default;
  SectionList(std::initializer_list<Section> sections);  // NOLINT: tables list their sections
  const Section* begin() const { return Sections_; }
  const Section* end() const { return Sections_ + Size_; }
  size_t size() const { return Size_; }
  bool empty() const { return Size_ == 0; }
  const Section& operator[](size_t i) const { return Sections_[i]; }

 private:
  const Section* Sections_ = nullptr;
  size_t Size_ = 0;
};

// The lines of a room's description, kept as their literals (each ends
// with a NUL).
class TextLines {
 public:
  struct Iterator {
    const char* const* At;
    std::string_view operator*() const { return *At; }
    Iterator& operator++() {
      ++At;
      return *this;
    }
    bool operator==(const Iterator&) const = default;
  };
  TextLines() = default;
  TextLines(std::initializer_list<std::string_view> lines);  // NOLINT: tables list plain strings
  Iterator begin() const { return {Lines_}; }
  Iterator end() const { return {Lines_ + Size_}; }
  size_t size() const { return Size_; }
  bool empty() const { return Size_ == 0; }
  std::string_view operator[](size_t i) const { return Lines_[i]; }

 private:
  const char* const* Lines_ = nullptr;
  size_t Size_ = 0;
};

struct LineRow {
  std::vector<Pattern> Lines;
  Action Do;
};

// A row of an object table: its number (0 for objects known only by
// word), its words and one cell per verb column.
struct ObjectRow {
  int Number = 0;
  std::vector<Pattern> Words;
  std::vector<Action> Cells;
};

// The usual object row: GO does `go`; USE, TAKE and PUSH give their
// generic replies; TALK and LOOK give theirs with `name`. Rows that differ
// in any cell are written out.
ObjectRow Usual(int number, Pattern word, Action go, std::string_view name);
ObjectRow Usual(int number, std::initializer_list<Pattern> words, Action go, std::string_view name);

// Global commands, tested in the order given.
Section Globals(std::initializer_list<Global> commands);
// Lines and their effects, tested in the order given.
Section Lines(std::initializer_list<LineRow> rows);
// An object table: for each row in order, for each verb column in order,
// "VERB WORD" for every word and "VERB n" for the number.
Section Objects(std::initializer_list<std::string_view> verbs, std::initializer_list<ObjectRow> rows);
// An object table with the usual columns GO, USE, TALK, LOOK, TAKE, PUSH.
Section Objects(std::initializer_list<ObjectRow> rows);
// The section only while `when` holds.
Section When(CondFn when, Section s);

// How a room upper-cases its line: ReadCommand (with the umlauts written
// out), or the ASCII letters alone.
enum class Input : uint8_t { Normalised, UpperCase };

inline constexpr std::string_view kPrompt = "Was willste nu? ";
inline constexpr std::string_view kPromptDu = "Was willst du nu? ";

struct Room {
  std::string Location;
  // Before the location is stored: returns Stay to enter, GiveBack to
  // refuse (the refusal is its own text), or a move.
  SceneFn OnEntry = nullptr;
  // The screen: ShowHeader, Picture (ANSI callers only), Description,
  // DoorNewLine (unless NewLineAfter is false). Screen replaces all of it.
  DrawFn Picture = nullptr;
  TextLines Description{};
  bool NewLineAfter = true;
  VisitFn Screen = nullptr;
  PromptText Prompt = kPrompt;
  Input Read = Input::Normalised;
  // What KARTE shows.
  DrawFn Map = nullptr;
  // Runs after the line is read, before it is matched.
  SceneFn BeforeMatch = nullptr;
  SectionList Commands{};
  // The room handles one line per turn and then gives control back.
  bool OneCommand = false;
  // The room keeps the room that moved here: a GiveBack from its scenes
  // returns there, as a refusal does (a routine that returns to its caller).
  bool Returns = false;
  // A room that is a menu of its own: replaces screen, prompt and tests.
  // Runs again from its start when a move it made comes back.
  SceneFn Run = nullptr;
};

// One stay in a room, from entry to the move that leaves it.
struct Visit {
  const Room* Where = nullptr;
  int Arg = 0;
  // State of this visit, for the room's scenes (cleared on entry).
  std::array<int32_t, 4> State{};

  // Kept by the loop.
  bool Entered = false;
  bool Resuming = false;  // a move made in the middle of the tests came back
  size_t ResumeSection = 0, ResumeTest = 0;
  std::unique_ptr<Visit> Mover;  // the room to give control back to

  explicit Visit(const Room* where, int arg = 0);
  ~Visit();
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
};

// Plays rooms from `first` for the rest of the session (ends in Halt).
// A refusal or give-back with no room behind it: GiveBack at the first
// entry goes to the town gate, later the room is entered anew.
[[noreturn]] void Play(Next first);

// The room with this location name (resident rooms and room routines);
// nullptr when unknown.
const Room* FindRoom(std::string_view location);
// Makes a room known by its location name (rooms built outside the tables,
// tests). Not during static initialisation: the registry reads the rooms
// of every unit when it is first used.
void RegisterRoom(const Room& room);

// ---- what rooms and scenes use ----

// Location := name, cut to 20 characters.
void StoreLocation(std::string_view name);
// DoorReadLn, TrimSpaces, upper-cased as `how` says, into the command
// buffer (at most 255 characters).
void ReadCommand(Input how = Input::Normalised);
// DoorReadKey, its ASCII letter upper-cased (the J/N questions).
uint8_t ReadUpperKey();
// The caller takes ANSI (graphics mode 3 or more).
using door::AnsiCaller;
// Performs a cell as the room loop would.
Next Perform(const Action& a, Visit& v);
Next Perform(const detail::Cell& c, Visit& v);
// The room's standard screen (header, picture, description).
void ShowRoomScreen(Visit& v);

// Counters for tests: visits alive now and at most, and the loop's frame.
struct LoopStats {
  int LiveVisits = 0;
  int MaxLiveVisits = 0;
  const void* LoopFrame = nullptr;
  long Moves = 0;
};
extern LoopStats gLoopStats;

}  // namespace engine

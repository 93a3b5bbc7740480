// Rooms as data, and the room loop that plays them.
//
// A room is a table: its location name, its screen, its prompt and an
// ordered list of command sections (global commands, lines with their
// effect, object tables of words x verbs). Every cell of a table is a
// move, a generic reply, a text, an external routine or a scene (a plain
// function). The loop shows the screen, reads one line and tries every
// test of the room in order, each on the live command buffer.
//
// The tables are constants the compiler lays out (`constexpr Room`): they
// hold string literals, function pointers and pointers to other rooms, and
// lie in the program's read-only memory, which every node shares. Nothing
// of them is built when the program starts. Lists are written in braces
// where the table names them, so they live as long as the table: a
// function may make a cell or a row, but never keep a list (docs/ROOMS.md).
//
// Moves do not nest: a scene or cell returns Next, and the dispatcher's
// loop (Play) starts the target. The room that made a move is kept only
// while the target may still give control back (see docs/ROOMS.md).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "door/door.h"

namespace engine {

struct Room;
struct Visit;

// What the loop does after an action.
struct Next {
  enum class Kind : uint8_t {
    Stay,      // go on with the remaining tests, then show the room again
    Move,      // enter another room (TargetRoom, or the room named Target)
    GiveBack,  // refuse entry, or end the turn of a one-command room
  };
  Kind What = Kind::Stay;
  std::string_view Target;           // location name of the target: a literal or a room's own
  const Room* TargetRoom = nullptr;  // or the room itself
  int Arg = 0;                       // handed to the target's visit
};

Next Stay();
// A move to a room of this unit by its constant (checked by the compiler).
// Moves by name are the world's (world/places.h: checked when compiled).
Next MoveTo(const Room& room, int arg = 0);
Next GiveBack();

using SceneFn = Next (*)(Visit&);
using DrawFn = void (*)();
using VisitFn = void (*)(Visit&);
using CondFn = bool (*)();

// A string literal of a table: only a literal makes one (its size is the
// array's, its characters stay for the whole run).
struct Literal {
  const char* Text = "";
  uint16_t Size = 0;
  constexpr Literal() = default;
  template <size_t N>
  consteval Literal(const char (&s)[N])  // NOLINT: tables write literals
      : Text(s), Size(static_cast<uint16_t>(N - 1)) {}
  constexpr std::string_view View() const { return {Text, Size}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT
};

// One command string: the whole line, or (Prefix) its beginning.
struct Pattern {
  Literal Text;
  bool Prefix = false;
  constexpr Pattern() = default;
  template <size_t N>
  consteval Pattern(const char (&s)[N]) : Text(s) {}  // NOLINT: tables write literals
  consteval Pattern(Literal s, bool prefix) : Text(s), Prefix(prefix) {}
  constexpr bool Matches(std::string_view line) const {
    return Prefix ? line.starts_with(Text.View()) : line == Text.View();
  }
};
// A line that begins with `s`.
consteval Pattern StartsWith(Literal s) { return {s, true}; }

// The commands accepted in most rooms.
enum class Global : uint8_t { HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU };
using enum Global;

// A cell of a room table. Its lists are written in braces where the cell
// is written: {Text, {"...", "..."}}, {.What = Cell::UseReply, .Only = {...}}.
struct Cell {
  enum Kind : uint8_t {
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
  Kind What = Nothing;
  std::initializer_list<Literal> Lines{};  // Text, TextNl
  Literal Name{};                          // the reply's object name, or the move's target by name
  const Room* Target = nullptr;            // the move's target by its constant
  SceneFn Fn = nullptr;                    // Scene
  DrawFn Plain = nullptr;                  // Call
  uint8_t Number = 0;                      // Routine: its number; Global: the command
  int16_t Arg = 0;                         // handed to the target of a move or a room routine
  // In an object table: the lines this cell accepts instead of its verb
  // with the object's words and number (Only), or besides them (Also).
  std::initializer_list<Pattern> Only{};
  std::initializer_list<Pattern> Also{};
};
// The two kinds a table writes itself, with their lines: {Text, {...}}.
inline constexpr Cell::Kind Text = Cell::Text, TextNl = Cell::TextNl;

// Cells, named as the room tables name them.
constexpr Cell To(const Room& room, int arg = 0) {
  return {.What = Cell::Move, .Target = &room, .Arg = static_cast<int16_t>(arg)};  // its name is read when moving
}
constexpr Cell TalkReply(Literal name) { return {.What = Cell::TalkReply, .Name = name}; }
constexpr Cell LookReply(Literal name) { return {.What = Cell::LookReply, .Name = name}; }
constexpr Cell NoNeed() { return {.What = Cell::NoNeed}; }
constexpr Cell PushReply() { return {.What = Cell::PushReply}; }
constexpr Cell UseReply() { return {.What = Cell::UseReply}; }
constexpr Cell SitReply() { return {.What = Cell::SitReply}; }
constexpr Cell TakeReply() { return {.What = Cell::TakeReply}; }
constexpr Cell NotAvailable() { return {.What = Cell::NotAvailable}; }
constexpr Cell Scene(SceneFn fn) { return {.What = Cell::Scene, .Fn = fn}; }
// Runs fn; the room goes on.
constexpr Cell Call(DrawFn fn) { return {.What = Cell::Call, .Plain = fn}; }
// External routine n: a room routine is entered as by a move (it may give
// control back; arg is handed to its visit), any other routine runs and
// the room goes on. The world names its routines: world::Run.
constexpr Cell RunRoutine(int n, int arg = 0) {
  return {.What = Cell::Routine, .Number = static_cast<uint8_t>(n), .Arg = static_cast<int16_t>(arg)};
}
constexpr Cell Nothing() { return {}; }

// The words of an object row, copied into it: one, or several spellings
// in braces ({"PLUMSKLO", "KLO"}).
struct Words {
  std::array<Pattern, 4> At{};
  uint8_t Count = 0;
  template <size_t N>
  consteval Words(const char (&w)[N]) : At{Pattern(w)}, Count(1) {}  // NOLINT: tables write literals
  consteval Words(Pattern w) : At{w}, Count(1) {}                     // NOLINT: StartsWith("...")
  consteval Words(std::initializer_list<Pattern> words) : Count(static_cast<uint8_t>(words.size())) {  // NOLINT
    if (words.size() > At.size()) throw "an object row has at most four words";
    size_t i = 0;
    for (const Pattern& w : words) At[i++] = w;
  }
  constexpr const Pattern* begin() const { return At.data(); }
  constexpr const Pattern* end() const { return At.data() + Count; }
};

// A row of an object table: its number (0 for objects known only by
// word), its words and one cell per verb column (a row may stop early:
// the missing cells accept nothing).
struct Row {
  int16_t Number = 0;
  engine::Words Words;
  std::initializer_list<Cell> Cells{};
  // A usual row (Usual) keeps only its GO cell and its name.
  bool IsUsual = false;
  Cell Go{};
  Literal Name{};
};

// The usual object row: GO does `go`; USE, TAKE and PUSH give their generic
// replies; TALK and LOOK give theirs with `name`. Rows that differ in any
// cell are written out.
constexpr Row Usual(int number, engine::Words words, Cell go, Literal name) {
  return {.Number = static_cast<int16_t>(number), .Words = words, .IsUsual = true, .Go = go, .Name = name};
}

// The lines of a section of lines, and their effect.
struct LineRow {
  std::initializer_list<Pattern> Lines;
  Cell Do;
};

// The global commands of a section, in the order they are tested.
struct GlobalSet {
  std::array<Global, 8> At{};
  uint8_t Count = 0;
  constexpr GlobalSet() = default;
  consteval GlobalSet(std::initializer_list<Global> commands)  // NOLINT: Globals({EXIT, HILFE})
      : Count(static_cast<uint8_t>(commands.size())) {
    if (commands.size() > At.size()) throw "eight global commands at most";
    size_t i = 0;
    for (Global g : commands) At[i++] = g;
  }
  constexpr const Global* begin() const { return At.data(); }
  constexpr const Global* end() const { return At.data() + Count; }
};

// A run of tests: global commands, lines with their effects, or an object
// table (its Verbs, by default GO, USE, TALK, LOOK, TAKE, PUSH; for each
// row in order, for each verb column in order, "VERB WORD" for every word
// and "VERB n" for the number). When, if set, switches the whole section
// on or off (tested before every line).
struct Section {
  CondFn When = nullptr;
  GlobalSet Globals{};
  std::initializer_list<LineRow> Lines{};
  std::initializer_list<Literal> Verbs{};
  std::initializer_list<Row> Objects{};
};

// Global commands, tested in the order given: Globals({EXIT, HILFE}).
constexpr Section Globals(GlobalSet commands) { return {.Globals = commands}; }

inline constexpr Literal kUsualVerbs[] = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH"};

// What the loop and the tests read of a table: the number of columns of a
// row, its cell in column c (a usual row's are made of Go and Name), the
// verb of column c, the lines of a global command.
constexpr size_t Columns(const Row& r) { return r.IsUsual ? std::size(kUsualVerbs) : r.Cells.size(); }
constexpr Cell CellAt(const Row& r, size_t column) {
  if (!r.IsUsual) return r.Cells.begin()[column];
  switch (column) {
    case 0: return r.Go;
    case 1: return UseReply();
    case 2: return TalkReply(r.Name);
    case 3: return LookReply(r.Name);
    case 4: return TakeReply();
    default: return PushReply();
  }
}
constexpr std::string_view VerbOf(const Section& s, size_t column) {
  return s.Verbs.size() ? s.Verbs.begin()[column] : kUsualVerbs[column];
}
// The bare word; TALKTO also with the recipient and text behind it, SAY
// with anything behind it.
std::span<const Pattern> GlobalPatterns(Global g);

// The tests of a section, numbered as the loop tries them: each global
// command, each row of lines, each column of each row of an object table
// (also the cells that accept nothing).
size_t TestCount(const Section& s);
// The cell of test i.
Cell CellOf(const Section& s, size_t i);
// The first test from `from` on that takes `line`; TestCount(s) if none.
size_t NextTest(const Section& s, size_t from, std::string_view line);

// How a room upper-cases its line: ReadCommand (with the umlauts written
// out), or the ASCII letters alone.
enum class Input : uint8_t { Normalised, UpperCase };

inline constexpr std::string_view kPrompt = "Was willste nu? ";
inline constexpr std::string_view kPromptDu = "Was willst du nu? ";

struct Room {
  std::string_view Location;
  // Before the location is stored: returns Stay to enter, GiveBack to
  // refuse (the refusal is its own text), or a move.
  SceneFn OnEntry = nullptr;
  // The screen: ShowHeader, Picture (ANSI callers only), Description,
  // DoorNewLine (unless NewLineAfter is false). Screen replaces all of it.
  DrawFn Picture = nullptr;
  std::initializer_list<Literal> Description{};
  bool NewLineAfter = true;
  VisitFn Screen = nullptr;
  std::string_view Prompt = kPrompt;
  Input Read = Input::Normalised;
  // What KARTE shows.
  DrawFn Map = nullptr;
  // Runs after the line is read, before it is matched.
  SceneFn BeforeMatch = nullptr;
  std::initializer_list<Section> Commands{};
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

// The room with this location name (the rooms of every unit of the world,
// then the room routines; the first of a name); nullptr when unknown.
const Room* FindRoom(std::string_view location);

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
Next Perform(const Cell& c, Visit& v);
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

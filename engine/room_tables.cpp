// The table builders and the table store: the cells, sections and texts of
// the room tables, made once at start-up and kept as views of the tables'
// literals.
#include <algorithm>
#include <charconv>
#include <cassert>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/mman.h>

#include "engine/room.h"

namespace engine {

// ---- building tables ----

Pattern StartsWith(std::string_view s) { return Pattern(s, true); }

namespace {
Action Make(Action::Kind k, std::string_view name = {}) {
  Action a;
  a.What = k;
  a.Name = std::string(name);
  a.NameLiteral = name;
  return a;
}
Action MakeText(Action::Kind k, std::initializer_list<std::string_view> lines) {
  Action a = Make(k);
  for (std::string_view l : lines) a.Lines.emplace_back(l);
  a.LineLiterals.assign(lines.begin(), lines.end());
  return a;
}
}  // namespace

Action To(Place location, int arg) {
  Action a = Make(Action::Kind::Move, location.Name);
  a.Arg = arg;
  return a;
}
Action To(const Room& room, int arg) {
  Action a = Make(Action::Kind::Move);
  a.Target = &room;  // its name is read when the move is made
  a.Arg = arg;
  return a;
}
Action TalkReply(std::string_view name) { return Make(Action::Kind::TalkReply, name); }
Action LookReply(std::string_view name) { return Make(Action::Kind::LookReply, name); }
Action NoNeed() { return Make(Action::Kind::NoNeed); }
Action PushReply() { return Make(Action::Kind::PushReply); }
Action UseReply() { return Make(Action::Kind::UseReply); }
Action SitReply() { return Make(Action::Kind::SitReply); }
Action TakeReply() { return Make(Action::Kind::TakeReply); }
Action NotAvailable() { return Make(Action::Kind::NotAvailable); }
Action Text(std::initializer_list<std::string_view> lines) { return MakeText(Action::Kind::Text, lines); }
Action TextNl(std::initializer_list<std::string_view> lines) { return MakeText(Action::Kind::TextNl, lines); }
Action Scene(SceneFn fn) {
  Action a = Make(Action::Kind::Scene);
  a.Fn = fn;
  return a;
}
Action Call(DrawFn fn) {
  Action a = Make(Action::Kind::Call);
  a.Plain = fn;
  return a;
}
Action RunRoutine(int n, int arg) {
  Action a = Make(Action::Kind::Routine);
  a.Number = n;
  a.Arg = arg;
  return a;
}
Action Nothing() { return {}; }
Action Only(std::initializer_list<Pattern> lines, Action a) {
  a.Patterns.assign(lines.begin(), lines.end());
  a.Replace = true;
  return a;
}
Action Also(std::initializer_list<Pattern> lines, Action a) {
  a.Patterns.insert(a.Patterns.end(), lines.begin(), lines.end());
  return a;
}

ObjectRow Usual(int number, Pattern word, Action go, std::string_view name) {
  return Usual(number, {std::move(word)}, std::move(go), name);
}

ObjectRow Usual(int number, std::initializer_list<Pattern> words, Action go, std::string_view name) {
  return {number, words, {std::move(go), UseReply(), TalkReply(name), LookReply(name), TakeReply(), PushReply()}};
}

// ---- the table store ----
//
// What the tables keep, made once at start-up and never freed: cells,
// views of the literals and the arrays holding them, packed into blocks.

namespace {
using detail::Cell;
using detail::KeptPattern;
using detail::KeptRow;
using detail::KeptPatterns;
using detail::KeptTest;

// Blocks mapped apart from the heap: the builders' temporaries freed
// around the tables leave no holes in it.
constexpr size_t kStoreBlock = 128 * 1024;

std::byte* StoreBytes(size_t bytes, size_t align) {
  static std::byte* next = nullptr;
  static size_t left = 0;
  size_t pad = reinterpret_cast<uintptr_t>(next) % align;
  if (pad) pad = align - pad;
  if (!next || left < pad + bytes) {
    const size_t size = (bytes + kStoreBlock - 1) / kStoreBlock * kStoreBlock;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    next = static_cast<std::byte*>(block);  // kept for the whole run
    left = size;
    pad = 0;
  }
  std::byte* at = next + pad;
  next += pad + bytes;
  left -= pad + bytes;
  return at;
}

// The Test values made of kept sections, for the whole run.
std::vector<std::unique_ptr<std::vector<Test>>>& MadeTests() {
  static std::vector<std::unique_ptr<std::vector<Test>>> made;
  return made;
}

template <class T>
T* StoreArray(size_t n) {
  return n == 0 ? nullptr : reinterpret_cast<T*>(StoreBytes(n * sizeof(T), alignof(T)));
}

// Copies of `items` in the store (never destroyed: kept for the whole run).
template <class T, class Range>
const T* Keep(const Range& items) {
  T* kept = StoreArray<T>(items.size());
  size_t i = 0;
  for (const auto& item : items) new (kept + i++) T(item);
  return kept;
}

// The lines as the store keeps them: a literal's own characters, or a
// copy ending with a NUL for a view that is not a whole literal.
template <class Range>
const char* const* KeepLines(const Range& lines) {
  std::vector<const char*> kept;
  for (std::string_view l : lines) {
    assert(l.find('\0') == std::string_view::npos);  // table texts hold no NUL
    if (l.data()[l.size()] == '\0') {
      kept.push_back(l.data());
      continue;
    }
    char* copy = StoreArray<char>(l.size() + 1);
    std::copy(l.begin(), l.end(), copy);
    copy[l.size()] = '\0';
    kept.push_back(copy);
  }
  return Keep<const char*>(kept);
}

KeptPattern KeepPattern(const Pattern& p) {
  return KeptPattern{p.Literal.data(), static_cast<uint16_t>(p.Literal.size()), p.Prefix};
}

template <class Range>
KeptPatterns KeepPatterns(const Range& patterns) {
  std::vector<KeptPattern> kept;
  for (const Pattern& p : patterns) kept.push_back(KeepPattern(p));
  return {Keep<KeptPattern>(kept), static_cast<uint16_t>(kept.size())};
}

// A cell viewing the action's strings: the literals it was made of
// (kept), or its own (for the time of one call).
Cell CellOf(const Action& a, std::string_view name, const char* const* lines, size_t lineCount) {
  using K = Action::Kind;
  Cell c;
  c.What = a.What;
  c.Replace = a.Replace;
  c.Arg = a.Arg;
  switch (a.What) {
    case K::Move:
      if (a.Target) {
        c.Target = a.Target;
        break;
      }
      [[fallthrough]];
    case K::TalkReply:
    case K::LookReply:
      c.Str = name.data();
      c.Size = static_cast<uint16_t>(name.size());
      break;
    case K::Text:
    case K::TextNl:
      c.Lines = lines;
      c.Size = static_cast<uint16_t>(lineCount);
      break;
    case K::Scene: c.Fn = a.Fn; break;
    case K::Call: c.Plain = a.Plain; break;
    case K::Routine: c.Size = static_cast<uint16_t>(a.Number); break;
    case K::Global: c.Size = static_cast<uint16_t>(a.Command); break;
    default: break;
  }
  return c;
}

Cell KeepCell(const Action& a) {
  return CellOf(a, a.NameLiteral, KeepLines(a.LineLiterals), a.LineLiterals.size());
}

using detail::MovesByName;

// The action a kept cell was made of.
Action MakeAction(const Cell& c, KeptPatterns patterns) {
  using K = Action::Kind;
  Action a;
  a.What = c.What;
  a.Replace = c.Replace;
  a.Arg = c.Arg;
  switch (c.What) {
    case K::Move:
      if (!MovesByName(c)) {
        a.Target = c.Target;
        break;
      }
      [[fallthrough]];
    case K::TalkReply:
    case K::LookReply:
      a.NameLiteral = c.Name();
      a.Name = std::string(a.NameLiteral);
      break;
    case K::Text:
    case K::TextNl:
      a.LineLiterals.assign(c.Lines, c.Lines + c.Size);
      for (std::string_view l : a.LineLiterals) a.Lines.emplace_back(l);
      break;
    case K::Scene: a.Fn = c.Fn; break;
    case K::Call: a.Plain = c.Plain; break;
    case K::Routine: a.Number = c.Number(); break;
    case K::Global: a.Command = c.Command(); break;
    default: break;
  }
  for (const KeptPattern& p : patterns) a.Patterns.emplace_back(p.View(), p.Prefix);
  return a;
}

// A cell of a kind that needs nothing more, as PlainCell has it.
bool IsPlain(const Cell& c) {
  using K = Action::Kind;
  switch (c.What) {
    case K::Nothing:
    case K::NoNeed:
    case K::PushReply:
    case K::UseReply:
    case K::SitReply:
    case K::TakeReply:
    case K::NotAvailable: return !c.Replace && c.Arg == 0 && c.Size == 0 && !c.Str;
    default: return false;
  }
}

// An object cell that accepts nothing is no test.
bool IsTest(const KeptRow& r, size_t c) {
  return r.CellAt(c).What != Action::Kind::Nothing || r.PatternsOf(c).Count > 0;
}

// "VERB WORD" (or a line beginning so), without writing it out.
bool VerbWith(std::string_view line, std::string_view verb, std::string_view word, bool prefix) {
  const size_t size = verb.size() + 1 + word.size();
  if (prefix ? line.size() < size : line.size() != size) return false;
  return line.starts_with(verb) && line[verb.size()] == ' ' && line.substr(verb.size() + 1, word.size()) == word;
}

// The lines of each global command: the bare word; TALKTO also with the
// recipient and text behind it, SAY with anything behind it.
constexpr KeptPattern kHilfe[] = {{"HILFE", 5, false}};
constexpr KeptPattern kTalkTo[] = {{"TALKTO", 6, false}, {"TALKTO ", 7, true}};
constexpr KeptPattern kSay[] = {{"SAY", 3, true}};
constexpr KeptPattern kExit[] = {{"EXIT", 4, false}};
constexpr KeptPattern kList[] = {{"LIST", 4, false}};
constexpr KeptPattern kStatus[] = {{"STATUS", 6, false}};
constexpr KeptPattern kKarte[] = {{"KARTE", 5, false}};
constexpr KeptPattern kMenu[] = {{"MENU", 4, false}};
// Each global command's cell.
Cell GlobalCell(Global g) {
  Cell c;
  c.What = Action::Kind::Global;
  c.Size = static_cast<uint16_t>(g);
  return c;
}
constexpr std::string_view kUsualVerbs[] = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH"};

const Cell kGlobalCells[] = {GlobalCell(HILFE), GlobalCell(TALKTO), GlobalCell(SAY),    GlobalCell(EXIT),
                             GlobalCell(LIST),  GlobalCell(STATUS), GlobalCell(KARTE), GlobalCell(MENU)};

// The plain cells, by kind.
constexpr auto kPlainCells = [] {
  std::array<Cell, 16> cells{};
  for (size_t k = 0; k < cells.size(); ++k) cells[k].What = static_cast<Action::Kind>(k);
  return cells;
}();

std::span<const KeptPattern> GlobalPatterns(Global g) {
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
}  // namespace

namespace detail {
const Cell& PlainCell(Action::Kind k) { return kPlainCells[static_cast<size_t>(k)]; }
bool MovesByName(const Cell& c) { return c.What == Action::Kind::Move && (c.Size > 0 || !c.Str); }
}  // namespace detail

void TestTable::Starts::Add(std::string_view text, bool prefix) {
  if (text.empty()) {
    (prefix ? Any : Empty) = true;
    return;
  }
  const auto b = static_cast<uint8_t>(text[0]);
  Bytes[b / 64] |= uint64_t{1} << (b % 64);
}

void TestTable::FindStarts() {
  Starts_ = Starts{};
  for (size_t i = 0; i < Count_; ++i) {
    if (Tests_) {
      for (const KeptPattern& p : Tests_[i].Patterns) Starts_.Add(p.View(), p.Prefix);
    } else if (!Rows_) {
      for (const KeptPattern& p : GlobalPatterns(Globals_[i])) Starts_.Add(p.View(), p.Prefix);
    } else {
      const KeptRow& r = Rows_[i];
      for (size_t c = 0; c < r.CellCount; ++c) {
        if (!IsTest(r, c)) continue;
        // "VERB ..." begins with the verb's first byte (a blank after an empty verb)
        if (!r.CellAt(c).Replace) Starts_.Add(Verbs_[c].empty() ? std::string_view(" ") : Verbs_[c], true);
        for (const KeptPattern& p : r.PatternsOf(c)) Starts_.Add(p.View(), p.Prefix);
      }
    }
  }
}

TestTable TestTable::OfTests(std::span<const KeptTest> tests) {
  TestTable t;
  t.Tests_ = Keep<KeptTest>(tests);
  t.Count_ = t.Size_ = static_cast<uint32_t>(tests.size());
  t.FindStarts();
  return t;
}

TestTable TestTable::OfGlobals(std::span<const Global> commands) {
  TestTable t;
  assert(commands.size() <= t.Globals_.size());
  std::copy(commands.begin(), commands.end(), t.Globals_.begin());
  t.Count_ = t.Size_ = static_cast<uint32_t>(commands.size());
  t.FindStarts();
  return t;
}

TestTable TestTable::OfRows(std::span<const std::string_view> verbs, std::span<const KeptRow> rows) {
  TestTable t;
  t.Verbs_ = std::ranges::equal(verbs, kUsualVerbs) ? kUsualVerbs : Keep<std::string_view>(verbs);
  t.Rows_ = Keep<KeptRow>(rows);
  t.Count_ = static_cast<uint32_t>(rows.size());
  for (const KeptRow& r : rows)
    for (size_t c = 0; c < r.CellCount; ++c) t.Size_ += IsTest(r, c);
  t.FindStarts();
  return t;
}

std::pair<const KeptRow*, size_t> TestTable::At(size_t i) const {
  Seek at = i >= Seek_.Test ? Seek_ : Seek{};
  for (; at.Row < Count_; ++at.Row, at.Col = 0) {
    const KeptRow& r = Rows_[at.Row];
    for (; at.Col < r.CellCount; ++at.Col) {
      if (!IsTest(r, at.Col)) continue;
      if (at.Test++ == i) {
        Seek_ = Seek{at.Test - 1, at.Row, at.Col};
        return {&r, at.Col};
      }
    }
  }
  return {nullptr, 0};
}

const Cell& TestTable::CellOf(size_t i) const {
  if (Tests_) return Tests_[i].Do;
  if (!Rows_) return kGlobalCells[static_cast<size_t>(Globals_[i])];
  const auto [row, col] = At(i);
  return row->CellAt(col);
}

bool TestTable::Matches(size_t i, std::string_view line) const {
  if (Tests_) {
    for (const KeptPattern& p : Tests_[i].Patterns)
      if (p.Matches(line)) return true;
    return false;
  }
  if (!Rows_) {
    for (const KeptPattern& p : GlobalPatterns(Globals_[i]))
      if (p.Matches(line)) return true;
    return false;
  }
  const auto [row, col] = At(i);
  const Cell& cell = row->CellAt(col);
  if (!cell.Replace) {
    const std::string_view verb = Verbs_[col];
    for (size_t w = 0; w < row->WordCount; ++w)
      if (VerbWith(line, verb, row->Words[w].View(), row->Words[w].Prefix)) return true;
    if (row->Number > 0) {
      char digits[12];
      const auto end = std::to_chars(digits, digits + sizeof digits, row->Number).ptr;
      if (VerbWith(line, verb, std::string_view(digits, static_cast<size_t>(end - digits)), false)) return true;
    }
  }
  for (const KeptPattern& p : row->PatternsOf(col))
    if (p.Matches(line)) return true;
  return false;
}

const std::vector<Test>& TestTable::Made() const {
  if (Made_) return *Made_;
  std::vector<Test>& tests = *MadeTests().emplace_back(std::make_unique<std::vector<Test>>());
  Made_ = &tests;
  if (Tests_) {
    for (size_t i = 0; i < Count_; ++i) {
      const KeptTest& k = Tests_[i];
      Test t;
      for (const KeptPattern& p : k.Patterns) t.Patterns.emplace_back(p.View(), p.Prefix);
      t.Do = MakeAction(k.Do, k.CellPatterns);
      tests.push_back(std::move(t));
    }
    return tests;
  }
  if (!Rows_) {
    for (size_t i = 0; i < Count_; ++i) {
      Test t;
      for (const KeptPattern& p : GlobalPatterns(Globals_[i])) t.Patterns.emplace_back(p.View(), p.Prefix);
      t.Do = MakeAction(kGlobalCells[static_cast<size_t>(Globals_[i])], {});
      tests.push_back(std::move(t));
    }
    return tests;
  }
  for (const KeptRow* r = Rows_; r != Rows_ + Count_; ++r) {
    for (size_t c = 0; c < r->CellCount; ++c) {
      const Cell& cell = r->CellAt(c);
      if (!IsTest(*r, c)) continue;
      Test t;
      t.Do = MakeAction(cell, {});
      if (!cell.Replace) {
        const std::string verb(Verbs_[c]);
        for (size_t w = 0; w < r->WordCount; ++w)
          t.Patterns.emplace_back(verb + " " + std::string(r->Words[w].View()), r->Words[w].Prefix);
        if (r->Number > 0) t.Patterns.emplace_back(verb + " " + std::to_string(r->Number));
      }
      for (const KeptPattern& p : r->PatternsOf(c)) t.Patterns.emplace_back(p.View(), p.Prefix);
      tests.push_back(std::move(t));
    }
  }
  return tests;
}

TextLines::TextLines(std::initializer_list<std::string_view> lines) : Lines_(KeepLines(lines)), Size_(lines.size()) {}

PromptText::PromptText(const std::string& text) : Text_(Keep<char>(text), text.size()) {}

SectionList::SectionList(std::initializer_list<Section> sections)
    : Sections_(Keep<Section>(sections)), Size_(sections.size()) {}

Section Globals(std::initializer_list<Global> commands) {
  Section s;
  s.Tests = TestTable::OfGlobals(std::span(commands.begin(), commands.size()));
  return s;
}

Section Lines(std::initializer_list<LineRow> rows) {
  std::vector<KeptTest> tests;
  for (const LineRow& r : rows)
    tests.push_back({KeepPatterns(r.Lines), KeepPatterns(r.Do.Patterns), KeepCell(r.Do)});
  Section s;
  s.Tests = TestTable::OfTests(tests);
  return s;
}

Section Objects(std::initializer_list<std::string_view> verbs, std::initializer_list<ObjectRow> rows) {
  std::vector<KeptRow> kept;
  for (const ObjectRow& row : rows) {
    assert(row.Cells.size() <= verbs.size());
    std::vector<Cell> cells;
    std::vector<KeptPatterns> patterns;
    bool anyPatterns = false;
    uint64_t plain = ~uint64_t{0};  // every nibble kStored
    for (size_t c = 0; c < row.Cells.size(); ++c) {
      const Action& a = row.Cells[c];
      const Cell cell = KeepCell(a);
      if (c < 16 && IsPlain(cell) && a.Patterns.empty())
        plain &= ~(static_cast<uint64_t>(KeptRow::kStored ^ static_cast<uint8_t>(cell.What)) << (4 * c));
      else
        cells.push_back(cell);
      patterns.push_back(KeepPatterns(a.Patterns));
      anyPatterns = anyPatterns || !a.Patterns.empty();
    }
    kept.push_back({row.Number, static_cast<uint8_t>(row.Words.size()), static_cast<uint8_t>(row.Cells.size()),
                    plain, KeepPatterns(row.Words).At, Keep<Cell>(cells),
                    anyPatterns ? Keep<KeptPatterns>(patterns) : nullptr});
  }
  Section s;
  s.Tests = TestTable::OfRows(std::span(verbs.begin(), verbs.size()), kept);
  return s;
}

Section Objects(std::initializer_list<ObjectRow> rows) {
  return Objects({kUsualVerbs[0], kUsualVerbs[1], kUsualVerbs[2], kUsualVerbs[3], kUsualVerbs[4], kUsualVerbs[5]},
                 rows);
}

Section When(CondFn when, Section s) {
  s.When = when;
  return s;
}
Next Perform(const Action& a, Visit& v) {
  std::vector<const char*> lines;
  for (const std::string& l : a.Lines) lines.push_back(l.c_str());
  return Perform(CellOf(a, a.Name, lines.data(), lines.size()), v);
}

}  // namespace engine

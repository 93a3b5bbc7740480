// The room loop: screens, the command line, the tests of a room, and the
// trampoline that moves between rooms without nesting.
#include <cassert>

#include "base/text.h"
#include "door/door.h"
#include "engine/help.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "engine/dispatch.h"
#include "engine/pictures.h"
#include "modules/modules.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "players/player_record.h"
#include "session/ends.h"
#include "session/player_menu.h"
#include "session/screen.h"
#include "session/state.h"

namespace engine {

using door::DoorNewLine;
using door::DoorWriteLn;
using session::gSession;

RunFlags gRun;
LoopStats gLoopStats;

// ---- building tables ----

Next Stay() { return {}; }

Next MoveTo(Place location, int arg) {
  Next n;
  n.What = Next::Kind::Move;
  n.Target = std::string(location.Name);
  n.Arg = arg;
  return n;
}

Next MoveTo(const Room& room, int arg) {
  Next n;
  n.What = Next::Kind::Move;
  n.Target = room.Location;
  n.TargetRoom = &room;
  n.Arg = arg;
  return n;
}

Next GiveBack() {
  Next n;
  n.What = Next::Kind::GiveBack;
  return n;
}

Pattern StartsWith(std::string_view s) { return Pattern(s, true); }

namespace {
Action Make(Action::Kind k, std::string_view name = {}) {
  Action a;
  a.What = k;
  a.Name = std::string(name);
  return a;
}
Action MakeText(Action::Kind k, std::initializer_list<std::string_view> lines) {
  Action a = Make(k);
  for (std::string_view l : lines) a.Lines.emplace_back(l);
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
Action Routine(int n, int arg) {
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

Section Globals(std::initializer_list<Global> commands) {
  Section s;
  for (Global g : commands) {
    Test t;
    t.Do.What = Action::Kind::Global;
    t.Do.Command = g;
    switch (g) {
      case HILFE: t.Patterns = {"HILFE"}; break;
      // The bare word, or the word with the recipient and text behind it.
      case TALKTO: t.Patterns = {"TALKTO", StartsWith("TALKTO ")}; break;
      case SAY: t.Patterns = {StartsWith("SAY")}; break;
      case EXIT: t.Patterns = {"EXIT"}; break;
      case LIST: t.Patterns = {"LIST"}; break;
      case STATUS: t.Patterns = {"STATUS"}; break;
      case KARTE: t.Patterns = {"KARTE"}; break;
      case MENU: t.Patterns = {"MENU"}; break;
    }
    s.Tests.push_back(std::move(t));
  }
  return s;
}

Section Lines(std::initializer_list<LineRow> rows) {
  Section s;
  for (const LineRow& r : rows) s.Tests.push_back({r.Lines, r.Do});
  return s;
}

Section Objects(std::initializer_list<std::string_view> verbs, std::initializer_list<ObjectRow> rows) {
  const std::vector<std::string_view> cols(verbs);
  Section s;
  for (const ObjectRow& row : rows) {
    assert(row.Cells.size() <= cols.size());
    for (size_t c = 0; c < row.Cells.size(); ++c) {
      const Action& cell = row.Cells[c];
      if (cell.What == Action::Kind::Nothing && cell.Patterns.empty()) continue;
      Test t;
      t.Do = cell;
      if (!cell.Replace) {
        const std::string verb(cols[c]);
        for (const Pattern& w : row.Words) t.Patterns.emplace_back(verb + " " + w.Text, w.Prefix);
        if (row.Number > 0) t.Patterns.emplace_back(verb + " " + std::to_string(row.Number));
      }
      t.Patterns.insert(t.Patterns.end(), cell.Patterns.begin(), cell.Patterns.end());
      t.Do.Patterns.clear();
      s.Tests.push_back(std::move(t));
    }
  }
  return s;
}

Section Objects(std::initializer_list<ObjectRow> rows) {
  return Objects({"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH"}, rows);
}

Section When(CondFn when, Section s) {
  s.When = when;
  return s;
}

// ---- the loop ----

Visit::Visit(const Room* where, int arg) : Where(where), Arg(arg) {
  ++gLoopStats.LiveVisits;
  if (gLoopStats.LiveVisits > gLoopStats.MaxLiveVisits) gLoopStats.MaxLiveVisits = gLoopStats.LiveVisits;
}

Visit::~Visit() { --gLoopStats.LiveVisits; }

void StoreLocation(std::string_view name) { gSession.Player.Location = std::string(name.substr(0, 20)); }

void ReadCommand(Input how) {
  std::string line = base::TrimSpaces(door::DoorReadLn());
  line = how == Input::Normalised ? base::NormalizeCommand(line) : door::UpCase(line);
  if (line.size() > 255) line.resize(255);
  gSession.CommandBuffer = std::move(line);
}

uint8_t ReadUpperKey() {
  const uint8_t key = door::DoorReadKey();
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 32) : key;
}

bool AnsiCaller() { return door::gDoor.Caller.GraphicsMode >= 3; }

void ShowRoomScreen(Visit& v) {
  const Room& r = *v.Where;
  if (r.Screen) {
    r.Screen(v);
    return;
  }
  session::ShowHeader();
  if (r.Picture && AnsiCaller()) r.Picture();
  for (const std::string& line : r.Description) DoorWriteLn(line);
  if (r.NewLineAfter) DoorNewLine();
}

void ShowPortrait() {
  if (gSession.Player.Flags[1] == 1)
    modules::CallRoutine(32);
  else
    ShowPictureMalePortrait();
}

uint8_t PlayerChoice(std::initializer_list<std::string_view> lines, uint8_t lo, uint8_t hi) {
  for (;;) {
    ShowPortrait();
    for (std::string_view l : lines) DoorWriteLn(l);
    const uint8_t n = door::DoorReadByte();
    if (n >= lo && n <= hi) return n;
  }
}

namespace {

Next RunGlobal(Global g, Visit& v) {
  std::string& buf = gSession.CommandBuffer;
  switch (g) {
    case HILFE: RoomHelp(); break;
    case TALKTO: nodes::TalkTo(buf); break;
    case SAY: nodes::SayToAll(buf.size() > 4 ? buf.substr(4) : std::string()); break;
    case EXIT: session::QuitGame();
    case LIST: players::UserList(); break;
    case STATUS: players::StatusScreen(); break;
    case KARTE:
      if (v.Where->Map) v.Where->Map();
      break;
    case MENU: return session::PlayerMenu();
  }
  return Stay();
}

// A move to a name the tables hold (checked when they were compiled).
Next MoveToName(const std::string& location, int arg) {
  Next n;
  n.What = Next::Kind::Move;
  n.Target = location;
  n.Arg = arg;
  return n;
}

bool Matches(const Test& t, const std::string& line) {
  for (const Pattern& p : t.Patterns)
    if (p.Prefix ? line.starts_with(p.Text) : line == p.Text) return true;
  return false;
}

}  // namespace

Next Perform(const Action& a, Visit& v) {
  using K = Action::Kind;
  switch (a.What) {
    case K::Nothing: break;
    case K::Move: return a.Target ? MoveTo(*a.Target, a.Arg) : MoveToName(a.Name, a.Arg);
    case K::TalkReply: ShowTalkReply(a.Name); break;
    case K::LookReply: ShowLookReply(a.Name); break;
    case K::NoNeed: ShowNoNeedReply(); break;
    case K::PushReply: ShowPushReply(); break;
    case K::UseReply: ShowUseReply(); break;
    case K::SitReply: ShowSitReply(); break;
    case K::TakeReply: ShowTakeReply(); break;
    case K::NotAvailable: ShowNotAvailable(); break;
    case K::Text:
    case K::TextNl:
      session::ShowHeader();
      for (const std::string& l : a.Lines) DoorWriteLn(l);
      if (a.What == K::TextNl) DoorNewLine();
      session::PressEnter();
      break;
    case K::Scene: return a.Fn(v);
    case K::Call: a.Plain(); break;
    case K::Routine:
      if (modules::IsRoomRoutine(a.Number)) return MoveTo(modules::RoutineRoom(a.Number), a.Arg);
      modules::CallRoutine(a.Number);
      break;
    case K::Global: return RunGlobal(a.Command, v);
  }
  return Stay();
}

namespace {

// One turn of a room: until a move or a give-back. A visit that comes back
// from a move made in the middle of its tests goes on with the test after
// it, on the command buffer as it is now.
Next RunLoop(Visit& v) {
  gLoopStats.LoopFrame = __builtin_frame_address(0);
  const Room& r = *v.Where;
  if (r.Run) {
    v.Resuming = false;
    return r.Run(v);
  }
  for (;;) {
    size_t sec = 0, test = 0;
    if (v.Resuming) {
      v.Resuming = false;
      sec = v.ResumeSection;
      test = v.ResumeTest;
    } else {
      ShowRoomScreen(v);
      nodes::CheckNewMessages();
      door::DoorWrite(r.Prompt);
      ReadCommand(r.Read);
      if (r.BeforeMatch) {
        Next n = r.BeforeMatch(v);
        if (n.What != Next::Kind::Stay) {
          v.Resuming = true;
          v.ResumeSection = v.ResumeTest = 0;
          return n;
        }
      }
    }
    for (; sec < r.Commands.size(); ++sec, test = 0) {
      const Section& s = r.Commands[sec];
      if (s.When && !s.When()) continue;
      for (; test < s.Tests.size(); ++test) {
        if (!Matches(s.Tests[test], gSession.CommandBuffer)) continue;
        Next n = Perform(s.Tests[test].Do, v);
        if (n.What != Next::Kind::Stay) {
          v.Resuming = true;
          v.ResumeSection = sec;
          v.ResumeTest = test + 1;
          return n;
        }
      }
    }
    if (r.OneCommand) return GiveBack();
  }
}

const Room& Resolve(const Next& n) {
  if (n.TargetRoom) return *n.TargetRoom;
  if (const Room* r = FindRoom(n.Target)) return *r;
  // A target that no room answers to: the street the game starts in.
  // In DEBUG mode the sysop is told, long enough to read it before the
  // street's screen replaces it; the caller sees nothing of it.
  if (platform::DebugMode()) {
    door::LocalWriteLn("DEBUG: kein Raum \"" + n.Target + "\" - zurueck zur Mainstreet West");
    session::PauseMs(2000);
  }
  return *FindRoom("Mainstreet");
}

}  // namespace

void Play(Next first) {
  auto cur = std::make_unique<Visit>(&Resolve(first), first.Arg);
  for (;;) {
    Next n;
    bool refused = false;
    if (!cur->Entered) {
      n = cur->Where->OnEntry ? cur->Where->OnEntry(*cur) : Stay();
      if (n.What == Next::Kind::GiveBack) {
        refused = true;
      } else {
        StoreLocation(cur->Where->Location);
        cur->Entered = true;
        // A room that cannot give control back any more needs no one behind it.
        if (!cur->Where->OneCommand && !cur->Where->Returns) cur->Mover.reset();
        if (n.What == Next::Kind::Stay) n = RunLoop(*cur);
      }
    } else {
      n = RunLoop(*cur);
    }

    if (n.What == Next::Kind::Move) {
      ++gLoopStats.Moves;
      auto next = std::make_unique<Visit>(&Resolve(n), n.Arg);
      // A one-command room has done its turn with this move: a give-back
      // of the target goes straight to the room behind it. With nobody
      // behind it (entered from the dispatcher) the give-back comes to the
      // room itself, which the dispatcher then enters anew.
      if (cur->Where->OneCommand && cur->Mover)
        next->Mover = std::move(cur->Mover);
      else
        next->Mover = std::move(cur);
      cur = std::move(next);
    } else if (n.What == Next::Kind::GiveBack) {
      if (cur->Mover) {
        std::unique_ptr<Visit> back = std::move(cur->Mover);
        cur = std::move(back);
        StoreLocation(cur->Where->Location);
      } else if (refused) {
        // Entered from the dispatcher and refused: the town gate.
        cur = std::make_unique<Visit>(&Resolve(TownGate()));
      } else {
        cur = std::make_unique<Visit>(cur->Where, cur->Arg);
      }
    }
  }
}

}  // namespace engine

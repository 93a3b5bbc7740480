// The room loop: screens, the command line, the tests of a room, and the
// trampoline that moves between rooms without nesting.
#include <memory>
#include <string>

#include "base/text.h"
#include "door/door.h"
#include "engine/globals.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "engine/world.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "screen/screen.h"
#include "session/state.h"

namespace engine {

using door::DoorNewLine;
using door::DoorWriteLn;
using session::gSession;

LoopStats gLoopStats;

// ---- moves ----

Next Stay() { return {}; }

// Resolve prefers TargetRoom and then needs no lookup. Only the address is kept, so the room must
// outlive the move.
Next MoveTo(const Room& room, int arg) {
  Next n;
  n.What = Next::Kind::Move;
  n.Target = room.Location;
  n.TargetRoom = &room;
  n.Arg = arg;
  return n;
}

// Play reads this as a refusal when it comes from OnEntry, and otherwise as the end of the room's
// stay or turn.
Next GiveBack() {
  Next n;
  n.What = Next::Kind::GiveBack;
  return n;
}

// ---- the loop ----

Visit::Visit(const Room* where, int arg) : Where(where), Arg(arg) {
  ++gLoopStats.LiveVisits;
  if (gLoopStats.LiveVisits > gLoopStats.MaxLiveVisits) gLoopStats.MaxLiveVisits = gLoopStats.LiveVisits;
}

// Mover is destroyed after this body, so dropping a visit also drops the chain of visits behind
// it.
Visit::~Visit() { --gLoopStats.LiveVisits; }

void StoreLocation(std::string_view name) { gSession.Player.Location = std::string(name.substr(0, 20)); }

void ReadCommand(Input how) {
  std::string line = base::TrimSpaces(door::DoorReadLn());
  line = how == Input::Normalised ? base::NormalizeCommand(line) : door::UpCase(line);
  // Cut after the conversion, because writing out umlauts can make the line longer than it was
  // when read.
  if (line.size() > 255) line.resize(255);
  gSession.CommandBuffer = std::move(line);
}

uint8_t ReadUpperKey() {
  const uint8_t key = door::DoorReadKey();
  // 'j' (106) becomes 'J' (74); digits, control keys and bytes above 'z' come back unchanged.
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 32) : key;
}

void ShowRoomScreen(Visit& v) {
  const Room& r = *v.Where;
  if (r.Screen) {
    r.Screen(v);
    return;
  }
  screen::ShowHeader();
  if (r.Picture && AnsiCaller()) r.Picture();
  door::DoorWriteLines(r.Description);
  if (r.NewLineAfter) DoorNewLine();
}

Next Perform(const Cell& c, Visit& v) {
  switch (c.What) {
    case Cell::Nothing: break;
    case Cell::Move:
      // A move by name (a move with neither goes by its empty name, which
      // no room answers to).
      if (!c.Target) return {.What = Next::Kind::Move, .Target = c.Name, .Arg = c.Arg};
      return MoveTo(*c.Target, c.Arg);
    case Cell::TalkReply: ShowTalkReply(c.Name); break;
    case Cell::LookReply: ShowLookReply(c.Name); break;
    case Cell::NoNeed: ShowNoNeedReply(); break;
    case Cell::PushReply: ShowPushReply(); break;
    case Cell::UseReply: ShowUseReply(); break;
    case Cell::SitReply: ShowSitReply(); break;
    case Cell::TakeReply: ShowTakeReply(); break;
    case Cell::NotAvailable: ShowNotAvailable(); break;
    case Cell::Text:
    case Cell::TextNl:
      screen::ShowHeader();
      for (std::string_view l : c.Lines) DoorWriteLn(l);
      if (c.What == Cell::TextNl) DoorNewLine();
      screen::PressEnter();
      break;
    case Cell::Scene: return c.Fn(v);
    case Cell::Call: c.Plain(); break;
    case Cell::Routine:
      if (const Room* room = kWorld.RoutineRoom(c.Number)) return MoveTo(*room, c.Arg);
      kWorld.CallRoutine(c.Number);
      break;
    case Cell::Global: return RunGlobal(static_cast<Global>(c.Number), v);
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
      {
        // The screen, a message that came and the prompt leave as one run,
        // which the line takes in one pass, not one for each piece (any
        // wait on the way sends what stands).
        const door::OneRun run;
        ShowRoomScreen(v);
        nodes::CheckNewMessages(gSession.Player.Location);
        door::DoorWrite(r.Prompt);
      }
      if (door::gDoor.Config.Notify) {
        // What comes while the player waits with nothing typed is shown
        // at once, and the prompt stands again below it.
        door::IdleNoticeScope notice([&r] {
          if (nodes::ShowWhatCame(gSession.Player.Location)) door::DoorWrite(r.Prompt);
        });
        ReadCommand(r.Read);
      } else {
        ReadCommand(r.Read);
      }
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
      const Section& s = r.Commands.begin()[sec];
      if (s.When && !s.When()) continue;
      // The buffer is read anew for each test: a reply may cut it.
      const size_t count = TestCount(s);
      for (; (test = NextTest(s, test, gSession.CommandBuffer)) < count; ++test) {
        Next n = Perform(CellOf(s, test), v);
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
    door::LocalWriteLn("DEBUG: kein Raum \"" + std::string(n.Target) + "\" - zurueck zur Mainstreet West");
    screen::PauseMs(2000);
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
        nodes::EnterRoom(gSession.Player.Location);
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
        nodes::EnterRoom(gSession.Player.Location);
      } else if (refused) {
        // Entered from the dispatcher and refused: the town gate.
        cur = std::make_unique<Visit>(&Resolve(kWorld.Gate()));
      } else {
        cur = std::make_unique<Visit>(cur->Where, cur->Arg);
      }
    }
  }
}

}  // namespace engine

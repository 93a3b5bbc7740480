// ShowHeader, PressEnter and its animations, RandomRetort, PauseMs, the
// system information and the version screen.
#include "session/screen.h"

#include <cmath>
#include <string>

#include "base/ascii.h"
#include "base/text.h"
#include "door/door.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/random.h"
#include "session/screen_data.h"

namespace session {
namespace {
using door::gDoor;

constexpr std::string_view kHeaderPlain = "ZOX!ZUB v2.6";

// Colour codes of the seven letters of the program name, per variant.
constexpr std::string_view kHeaderColours[5][7] = {
    {"1;37", "1;33", "1;31", "0;31", "1;31", "1;33", "1;37"},
    {"1;37", "1;35", "0;35", "0;35", "0;35", "1;35", "1;37"},
    {"1;37", "1;32", "0;32", "0;32", "0;32", "1;32", "1;37"},
    {"1;37", "1;31", "0;31", "0;31", "0;31", "1;31", "1;37"},
    {"1;36", "1;34", "0;34", "0;34", "0;34", "1;34", "1;36"},
};

// Whole kilobytes, rounded down: 1023 bytes give 0, 2048 give 2. A negative size is shown as 0.
std::string Kb(int64_t bytes) { return base::IntToStr(static_cast<int32_t>(bytes < 0 ? 0 : bytes / 1024)); }

// v must be 0 to 4, it is not checked. The name's letters and the columns of kHeaderColours go
// together one to one; variant 0 starts with ESC[1;37mZ. The closing ESC[0m keeps the last colour
// from running into the text that follows.
std::string HeaderVariant(int v) {
  constexpr std::string_view name = "ZOX!ZUB";
  std::string s;
  for (size_t i = 0; i < name.size(); ++i) {
    s += "\x1b[";
    s += kHeaderColours[v][i];
    s += 'm';
    s += name[i];
  }
  s += " \x1b[1;37mv\x1b[0;37m2\x1b[1;30m.6\x1b[0m";
  return s;
}
}  // namespace

// The variant is drawn before the ANSI check, so a plain caller uses up a random number too.
void ShowHeader() {
  const int variant = platform::Random(5);
  door::DoorClrScr();
  if (gDoor.Caller.AnsiCaller)
    door::DoorWriteLn(HeaderVariant(variant));
  else
    door::DoorWriteLn(base::CenterText(kHeaderPlain));
  door::DoorSetColor(7, 0);
  door::DoorNewLine();
}

void AnimatedPrompt() { RunAnimation(static_cast<size_t>(platform::Random(5))); }

// Plays the frames on one screen line until Enter or Escape; other keys are read and dropped. The
// animation must have at least one frame, since the first is fetched unchecked.
void RunAnimation(size_t animation) {
  const auto frames = kAnimations[animation];
  size_t frame = 1;
  uint8_t key = 0;
  auto& con = *platform::ThePc().Screen;
  while (key != base::kEnter && key != base::kEscape) {
    // Counted from 1: with three frames the order is 1, 2, 3, 1.
    if (frame > frames.size()) frame = 1;
    door::DoorWrite(frames[frame - 1]);
    door::DoorNewLine();
    platform::Delay(60);
    // The newline left the cursor a row below the frame, so one row up is the frame's line,
    // cleared for the next one. The position comes from the local console, which must therefore
    // stay in step with the caller's screen.
    door::DoorGotoXY(static_cast<uint8_t>(con.WhereX()), static_cast<uint8_t>(con.WhereY() - 1));
    door::DoorClrEol();
    ++frame;
    door::CheckWhileWaiting();  // a caller who walked away is no reason to stay
    // Asked first, as reading without a waiting key would hold up the animation.
    if (door::DoorKeyPressed()) key = door::DoorReadKey();
  }
}

// Plain text also stands in for a prompt that has no ANSI form. A whole line is read and thrown
// away, so here only Enter goes on, unlike in the animations.
void ShowStaticPrompt(size_t index) {
  const StaticPrompt& p = kStaticPrompts[index];
  if (!gDoor.Caller.AnsiCaller || p.Ansi.empty())
    door::DoorWrite(base::CenterText(p.Plain));
  else
    door::DoorWriteLn(p.Ansi);
  door::DoorReadLn();
}

// An even chance between a fixed prompt and an animation. The 14 must not exceed the number of
// entries in kStaticPrompts, as the index is not checked.
void PressEnter() {
  if (platform::Random(2) == 0) {
    door::DoorNewLine();
    ShowStaticPrompt(static_cast<size_t>(platform::Random(14)));
  } else {
    door::DoorNewLine();
    AnimatedPrompt();
  }
}

void RandomRetort() {
  static constexpr std::string_view kRetorts[4] = {"Was is los ?!?", "Was willst du ?!?", "Haeh?!?",
                                                   "Wassi?"};
  ShowHeader();
  door::DoorWriteLn(kRetorts[platform::Random(4)]);
  PressEnter();
}

void PauseMs(int16_t ms) {
  if (ms <= 0) return;
  // About 18.2 ticks make a second: 500 ms give 9.1, rounded to 9 ticks. Up to 27 ms round to 0,
  // and the first check below returns at once.
  const uint32_t ticks = static_cast<uint32_t>(std::lround(ms * 0.018206));
  const uint32_t start = platform::BiosTicks();
  const int64_t startMs = platform::SystemClock().NowMs();
  for (;;) {
    // Counting elapsed ticks rather than comparing with a target keeps the
    // wait right when the counter wraps at midnight.
    const uint32_t now = platform::BiosTicks();
    // The added day keeps the unsigned difference from going below zero: started 5 ticks before
    // midnight and now at tick 4, this gives 9.
    const uint32_t elapsed = (now + platform::kTicksPerDay - start) % platform::kTicksPerDay;
    if (elapsed >= ticks) return;
    // Sleep until the tick that completes the wait.
    const int64_t dayMs = startMs - startMs % platform::kMsPerDay;
    // The target tick turned back into clock time, in 64 bits because the product exceeds 32. The
    // division rounds down, so 1 ms is added to land past the tick, not just before it.
    const int64_t targetMs =
        dayMs + (int64_t(start) + ticks) * platform::kMsPerDay / platform::kTicksPerDay + 1;
    const int64_t left = targetMs - platform::SystemClock().NowMs();
    // At least 1 ms, so that a target already passed does not make the loop spin while the counter
    // catches up.
    platform::Delay(static_cast<int>(left > 1 ? left : 1));
  }
}

void SystemInfoScreen() {
  using door::DoorNewLine;
  using door::DoorWriteLn;
  using platform::GetEnv;
  door::DoorClrScr();
  DoorWriteLn("BoardName -------------->" + gDoor.Config.BbsName);
  DoorWriteLn("Memory Available ------->" + std::to_string(platform::FreeMemory()));
  DoorWriteLn(Kb(platform::DiskFree()) + " kb free");
  DoorWriteLn(Kb(platform::DiskSize()) + " kb capacity");
  DoorWriteLn("Comandline - (zb. DW ..) :" + GetEnv("CMD"));
  DoorNewLine();
  DoorWriteLn("Umgebungsvariable - Mailboxmode");
  DoorWriteLn("Welche Einstellung RA ? ---/----------->" + GetEnv("RA"));
  DoorWriteLn("Welche Einstellung PcB ? -------------->" + GetEnv("PCB"));
  DoorWriteLn("Welche Einstellung Search Ligth BBS ? ->" + GetEnv("SLBBS"));
  DoorWriteLn("Welche Einstellung ProBoard ? --------->" + GetEnv("PROBOARD"));
  DoorNewLine();
  DoorWriteLn("SysopName ----------------------------->" + gDoor.Config.SysopName);
  DoorWriteLn("CoSysopName --------------------------->" + gDoor.Config.CoSysopName);
  DoorWriteLn("Auf welchem ComPort bin ich ? --------->" + base::IntToStr(gDoor.Config.ComPort));
  PressEnter();
}

// The version is spelled out here, in kHeaderPlain, in HeaderVariant and in the welcome text of
// Registration; a new number has to go into each.
void ShowVersion() {
  using door::DoorNewLine;
  using door::DoorWriteLn;
  ShowHeader();
  DoorWriteLn("ZOX!ZUB v2.6");
  DoorWriteLn("  09. Oktober 1997");
  DoorNewLine();
  PressEnter();
}

}  // namespace session

// ShowHeader, PressEnter and its animations, RandomRetort, PauseMs, the
// system information and the version screen.
#include "screen/screen.h"

#include <cmath>
#include <string>

#include "base/ascii.h"
#include "base/text.h"
#include "door/door.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/random.h"
#include "screen/screen_data.h"

namespace screen {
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

std::string Kb(int64_t bytes) { return base::IntToStr(static_cast<int32_t>(bytes < 0 ? 0 : bytes / 1024)); }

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

void ShowHeader() {
  const int variant = platform::Random(5);
  const door::OneRun run;  // the header's bytes in one piece
  door::DoorClrScr();
  if (door::AnsiCaller())
    door::DoorWriteLn(HeaderVariant(variant));
  else
    door::DoorWriteLn(base::CenterText(kHeaderPlain));
  door::DoorSetColor(7, 0);
  door::DoorNewLine();
}

void AnimatedPrompt() { RunAnimation(static_cast<size_t>(platform::Random(5))); }

namespace {
constexpr int kFrameMs = 60;
constexpr std::string_view kRowUp = "\x1b[A";

bool StopsAnimation(uint8_t key) { return key == base::kEnter || key == base::kEscape; }

// The delay after a frame. A key that was waiting before it is read after
// it; the first key that arrives during it is read at once, and Enter or
// Escape end the delay there. True when a key was read.
bool FrameDelay(uint8_t& key) {
  if (door::DoorKeyPressed()) {
    platform::Delay(kFrameMs);
    return false;
  }
  auto& clock = platform::SystemClock();
  const int64_t end = clock.NowMs() + kFrameMs;
  for (int64_t left = kFrameMs; left > 0; left = end - clock.NowMs()) {
    if (door::DoorKeyPressed()) {
      key = door::DoorReadKey();
      if (!StopsAnimation(key)) {
        const int64_t rest = end - clock.NowMs();
        if (rest > 0) platform::Delay(static_cast<int>(rest));
      }
      return true;
    }
    platform::WaitForInput(static_cast<int>(left));
  }
  return false;
}
}  // namespace

void RunAnimation(size_t animation) {
  const auto frames = kAnimations[animation];
  size_t frame = 1;
  uint8_t key = 0;
  // The frames have a row of their own from its first column (none reaches
  // the last one, so none wraps): a cursor in mid-line, or one a terminal
  // may still hold in the last column, starts on the next row.
  const auto& con = *platform::ThePc().Screen;
  if (con.WhereX() != 1 || con.JustWrapped()) door::DoorNewLine();
  while (!StopsAnimation(key)) {
    if (frame > frames.size()) frame = 1;
    door::DoorWrite(frames[frame - 1]);
    door::DoorNewLine();
    const bool read = FrameDelay(key);
    // Back to the frame's row by a relative move: the caller's screen may
    // have more rows than the local one, or have scrolled where it did not.
    door::DoorWrite(kRowUp);
    door::DoorClrEol();
    ++frame;
    if (read && StopsAnimation(key)) break;
    door::CheckWhileWaiting();  // a caller who walked away is no reason to stay
    if (!read && door::DoorKeyPressed()) key = door::DoorReadKey();
  }
}

void ShowStaticPrompt(size_t index) {
  const StaticPrompt& p = kStaticPrompts[index];
  if (!door::AnsiCaller() || p.Ansi.empty())
    door::DoorWrite(base::CenterText(p.Plain));
  else
    door::DoorWriteLn(p.Ansi);
  door::DoorReadLn();
}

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
  const uint32_t ticks = static_cast<uint32_t>(std::lround(ms * 0.018206));
  const uint32_t start = platform::BiosTicks();
  const int64_t startMs = platform::SystemClock().NowMs();
  for (;;) {
    // Counting elapsed ticks rather than comparing with a target keeps the
    // wait right when the counter wraps at midnight.
    const uint32_t now = platform::BiosTicks();
    const uint32_t elapsed = (now + platform::kTicksPerDay - start) % platform::kTicksPerDay;
    if (elapsed >= ticks) return;
    // Sleep until the tick that completes the wait.
    const int64_t dayMs = startMs - startMs % platform::kMsPerDay;
    const int64_t targetMs =
        dayMs + (int64_t(start) + ticks) * platform::kMsPerDay / platform::kTicksPerDay + 1;
    const int64_t left = targetMs - platform::SystemClock().NowMs();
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

void ShowVersion() {
  using door::DoorNewLine;
  using door::DoorWriteLn;
  ShowHeader();
  DoorWriteLn("ZOX!ZUB v2.6");
  DoorWriteLn("  09. Oktober 1997");
  DoorNewLine();
  PressEnter();
}

}  // namespace screen

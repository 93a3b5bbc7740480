/*
 * Runs the sysop's side of a call: the status row with caller, title and remaining time, and the
 * function keys for chat, text file, shell, time and ending the session. The two sides meet in
 * gDoor.Sysop: a key changes the time adjustment or asks for a redraw, and the next StatusUpdate
 * shows it, or ends the program once the time is used up. StatusDueMs tells a waiting loop how
 * long it may sleep before StatusUpdate has work. Drawing on the status row belongs between
 * EnterStatusRow and LeaveStatusRow, which keep the game's window, colours and cursor position.
 */
#include "base/ascii.h"
#include "door/sysop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "door/door.h"
#include "door/multitask.h"
#include "platform/clock.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/shell.h"
#include "platform/video.h"

namespace door {
namespace {
constexpr std::string_view kTitle = "ZuNDa KLaX`s ZOX!ZUB";
constexpr std::string_view kKeyHelp =
    " 1: Bar  2: Chat 3: Textfile 4: Dosshell 7: Time \x18 8: Time \x19 10: Kick";
constexpr int kStatusRow = 25;

platform::Console& Screen() { return *platform::ThePc().Screen; }

// The local screen's state while row 25 is drawn.
struct SavedLocal {
  int WinX1, WinY1, WinX2, WinY2;
  int X, Y;  // absolute
  uint8_t Attr, Fore, Back;
};

SavedLocal EnterStatusRow() {
  auto& con = Screen();
  SavedLocal s{con.WindMinX(), con.WindMinY(), con.WindMaxX(), con.WindMaxY(),
               con.AbsCursorX(), con.AbsCursorY(), con.TextAttr(), gDoor.LocalFore,
               gDoor.LocalBack};
  CursorOff();
  con.Window(1, 1, platform::kScreenCols, platform::kScreenRows);
  LocalSetFore(15);
  LocalSetBack(3);
  return s;
}

void LeaveStatusRow(const SavedLocal& s) {
  auto& con = Screen();
  gDoor.LocalFore = s.Fore;
  gDoor.LocalBack = s.Back;
  con.SetTextAttr(s.Attr);
  // The window must be back before the cursor moves, since GotoXY counts from the window's corner:
  // absolute column 10 in a window starting at column 5 is its column 6.
  con.Window(s.WinX1, s.WinY1, s.WinX2, s.WinY2);
  con.GotoXY(s.X - s.WinX1 + 1, s.Y - s.WinY1 + 1);
  if (!gDoor.LocalScreenOff) CursorOn();
}

// Writes text on row 25 from column col. Nothing reaches column 80 (the
// console would wrap and scroll the whole screen), a text too long for its
// place moves left, and the console's control characters show as blanks.
void PutStatus(int col, std::string_view text) {
  constexpr int kLastCol = platform::kScreenCols - 1;
  if (text.size() > static_cast<size_t>(kLastCol)) text = text.substr(0, kLastCol);
  const int len = static_cast<int>(text.size());
  // "1234:05" placed at column 74 would end in column 80, so it starts at 73 instead.
  if (col + len - 1 > kLastCol) col = kLastCol - len + 1;
  if (col < 1) col = 1;
  auto& con = Screen();
  con.GotoXY(col, kStatusRow);
  for (char c : text) {
    const uint8_t b = static_cast<uint8_t>(c);
    con.WriteChar(b == base::kBell || b == base::kBackspace || b == base::kLineFeed || b == base::kEnter ? ' ' : b);
  }
}

// Returns 0 for monochrome and 1 for colour without an EGA BIOS, 2 for monochrome and 3 for colour
// with one. An older BIOS does not know the call and leaves BL at 0x10, which separates the two
// groups; bits 4 and 5 of the equipment word, both set for monochrome, then decide.
uint8_t DetectVideoAdapter() {
  platform::Regs r;
  r.AX = 0x1200;
  r.BX = 0x0010;
  platform::VideoInt10(r);
  if (r.BL() != 0x10) return (r.BX >> 8) != 0 ? 2 : 3;
  return ((platform::EquipmentInt11() >> 4) & 3) == 3 ? 0 : 1;
}

uint16_t CharacterHeight() {
  // A negative value means not detected yet; the reference stores the answer, so detection is not
  // repeated on later calls.
  int8_t& adapter = gDoor.Sysop.VideoAdapter;
  if (adapter < 0) adapter = static_cast<int8_t>(DetectVideoAdapter());
  if (adapter == 0) return 14;
  if (adapter == 1) return 8;
  platform::Regs r;
  r.AX = 0x1130;
  r.BX = 0x0000;
  platform::VideoInt10(r);
  return r.CX;
}

[[noreturn]] void TimeIsUp() {
  // LeaveStatusRow keeps the cursor hidden while LocalScreenOff is set, so it is switched on here
  // before the program ends.
  CursorOn();
  if (gDoor.Sysop.TimeOutMessage) DoorWriteLn("*** Time limit exceeded ***)");
  DoorWriteLn("");
  platform::Halt(0);
}

void ShowKeyHelp() {
  SysopState& st = gDoor.Sysop;
  const SavedLocal saved = EnterStatusRow();
  auto& con = Screen();
  con.GotoXY(1, kStatusRow);
  con.ClrEol();
  PutStatus(1, kKeyHelp);
  // Real seconds values run from 1 to 60, so 999 matches none and the next StatusUpdate writes the
  // time again over the help text.
  st.LastSecondsShown = 999;
  if (st.HelpShown) {
    // The second press draws the help once more, but the redraw asked for here lets the next
    // StatusUpdate bring the normal row back.
    RequestFullStatusLine();
    st.HelpShown = false;
  } else {
    st.HelpShown = true;
  }
  LeaveStatusRow(saved);
}

// A line typed on the local keyboard with local echo; ends with Enter or
// when the keyboard has nothing more to give.
std::string ReadLocalLine() {
  auto& keys = *platform::ThePc().Keys;
  std::string line;
  for (;;) {
    if (!keys.KeyPressed()) {
      if (keys.Closed()) return line;
      platform::WaitForInput(kSliceMs);
      continue;
    }
    const uint8_t k = keys.ReadKey();
    if (k == base::kEnter) break;
    if (k == 0) {
      keys.ReadKey();  // an extended key means nothing here
      continue;
    }
    if (k == base::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        LocalWrite("\b \b");
      }
      continue;
    }
    if (line.size() < 255) line.push_back(static_cast<char>(k));
    LocalWrite(std::string_view(reinterpret_cast<const char*>(&k), 1));
  }
  LocalWriteLn("");
  return line;
}

bool IsReadableFile(const std::string& hostPath) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A directory can be opened for reading too, hence the type check. Asking the open descriptor,
  // not the name, makes both answers concern the same file.
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return ok;
}

void AskForTextFile() {
  LocalWriteLn("");
  LocalWrite("Textfile name + Path: ");
  const std::string name = ReadLocalLine();
  if (!name.empty() && IsReadableFile(platform::HostPath(name))) {
    DoorShowTextFile(name);
    return;
  }
  LocalWriteLn("Dieses File gibt es nicht");
  platform::Delay(1500);
}

void DosShell() {
  if (!platform::RunShell(platform::ShellProgram()))
    LocalWriteLn("Could not execute COMMAND.COM");
}

void AdjustTime(int minutes) {
  int16_t& adj = gDoor.Sysop.TimeAdjustment;
  // The sum is an int and is limited before narrowing: 32765 + 5 becomes 32767, where a wrap to a
  // negative value would end the call.
  adj = static_cast<int16_t>(std::clamp(adj + minutes, -32768, 32767));
}

[[noreturn]] void Kick() {
  DoorWriteLn("");
  DoorWriteLn("");
  DoorSetColor(15, 0);
  DoorWrite("The SYSOP has terminated the game and is returning you to the BBS!");
  GiveUpSlice(0);
  platform::Delay(500);
  GiveUpSlice(0);
  platform::Halt(0);
}

// Marks the chat active while it runs, also when the session ends in it.
struct ChatMark {
  ChatMark() { gDoor.Sysop.ChatActive = true; }
  ~ChatMark() { gDoor.Sysop.ChatActive = false; }
  ChatMark(const ChatMark&) = delete;
  ChatMark& operator=(const ChatMark&) = delete;
};
}  // namespace

namespace {
// Seconds since the start of the call at nowMs, over midnight too.
int32_t ElapsedSecondsAt(int64_t nowMs) {
  const CallerInfo& c = gDoor.Caller;
  const int64_t start = int64_t(c.StartHour) * 3600 + c.StartMinute * 60 + c.StartSecond;
  const int64_t now = nowMs / 1000;
  constexpr int64_t kDay = 24 * 3600;
  // Adding a day covers midnight: a start at 23:50:00 (85800) and now 00:10:00 (600) give -85200 +
  // 86400 = 1200 seconds. The outer remainder brings a difference within one day back below 86400.
  return static_cast<int32_t>(((now - start) % kDay + kDay) % kDay);
}
}  // namespace

int32_t ElapsedSeconds() { return ElapsedSecondsAt(platform::SystemClock().NowMs()); }

int32_t MinutesLeftNow() {
  return gDoor.Caller.MinutesLeft - ElapsedSeconds() / 60 + gDoor.Sysop.TimeAdjustment;
}

void StatusUpdate() {
  SysopState& st = gDoor.Sysop;
  const SavedLocal saved = EnterStatusRow();
  if (st.StatusRedrawDue) {
    auto& con = Screen();
    con.GotoXY(1, kStatusRow);
    con.ClrEol();
    PutStatus(1, gDoor.Caller.FirstName + " " + gDoor.Caller.LastName);
    const std::string title =
        std::string(kTitle) + " - Node " + std::to_string(gDoor.Config.NodeNumber);
    PutStatus(40 - static_cast<int>(title.size()) / 2, title);
    st.StatusRedrawDue = false;
    st.LastSecondsShown = 999;
  }
  const int32_t elapsed = ElapsedSeconds();
  if (MinutesLeftNow() < st.TimeLimitThreshold) {
    LeaveStatusRow(saved);  // the last lines go where the game's text is
    TimeIsUp();
  }
  // The minute already begun is shown as seconds, hence the - 1: with 30 minutes allowed and 125
  // seconds gone, 30 - 1 - 2 = 27 and 60 - 5 = 55 show as 27:55.
  const int32_t minutes =
      gDoor.Caller.MinutesLeft - 1 + st.TimeAdjustment - elapsed / 60;
  const uint16_t seconds = static_cast<uint16_t>(60 - elapsed % 60);
  if (seconds != st.LastSecondsShown) {
    std::string text = std::to_string(minutes) + ":";
    if (seconds < 10) text += "0";
    text += std::to_string(seconds);
    Screen().GotoXY(74, kStatusRow);
    Screen().ClrEol();
    PutStatus(74, text);
    st.LastSecondsShown = seconds;
  }
  LeaveStatusRow(saved);
}

int64_t StatusDueMs(int64_t maxMs) {
  const SysopState& st = gDoor.Sysop;
  // Read once, because elapsed and intoSecond must describe the same moment; a second passing
  // between two readings would put the wait off by up to a second.
  const int64_t nowMs = platform::SystemClock().NowMs();
  const int32_t elapsed = ElapsedSecondsAt(nowMs);
  // The clock reads whole seconds: elapsed grows at each whole second.
  const int64_t intoSecond = nowMs % 1000;
  auto untilElapsed = [&](int64_t seconds) {
    // At 250 ms into second 10, second 12 is 2000 - 250 = 1750 ms away.
    return seconds <= elapsed ? int64_t{0} : (seconds - elapsed) * 1000 - intoSecond;
  };
  // MinutesLeftNow falls below the threshold once elapsed / 60 passes this.
  const int64_t lastMinute = int64_t{gDoor.Caller.MinutesLeft} + st.TimeAdjustment - st.TimeLimitThreshold;
  // With 30 minutes, no adjustment and a threshold of 1, lastMinute is 29 and the limit falls at
  // 1800 seconds, when MinutesLeftNow gives 0. A negative lastMinute means it has passed already.
  int64_t due = lastMinute < 0 ? 0 : untilElapsed((lastMinute + 1) * 60);
  if (platform::ThePc().ScreenWatched) {
    // If the row is current, the next change comes with the next whole second; a pending redraw or
    // an outdated number is due at once.
    const bool shown = !st.StatusRedrawDue && st.LastSecondsShown == 60 - elapsed % 60;
    due = std::min(due, shown ? 1000 - intoSecond : int64_t{0});
  }
  return std::min(due, maxMs);
}

void RequestFullStatusLine() { gDoor.Sysop.StatusRedrawDue = true; }

void ResetTimeLimit() {
  gDoor.Sysop.TimeLimitThreshold = 1;
  gDoor.Sysop.TimeAdjustment = 0;
  gDoor.Sysop.TimeOutMessage = false;
}

void CursorOff() {
  platform::Regs r;
  r.AX = 0x0100;
  // Bit 5 of the cursor's start line, the high byte, hides it.
  r.CX = 0x2000;
  platform::VideoInt10(r);
}

void CursorOn() {
  const uint16_t points = CharacterHeight();
  platform::Regs r;
  r.AX = 0x0100;
  // The cursor fills the last two scan lines of the cell: a height of 16 gives 0x0E0F, a height of
  // 8 gives 0x0607.
  r.CX = static_cast<uint16_t>((points - 2) << 8 | (points - 1));
  platform::VideoInt10(r);
}

// True is returned only after a chat has run; a second chat asked for from within one is refused
// with false, and F10 does not return.
bool SysopFunctionKey(int n) {
  // Keys fed from a pipe may come from anyone, the caller too: the
  // function keys belong to the sysop at the terminal.
  if (dynamic_cast<const platform::PipeKeyboard*>(platform::ThePc().Keys)) return false;
  switch (n) {
    case 1:
      ShowKeyHelp();
      return false;
    case 2: {
      if (gDoor.Sysop.ChatActive) return false;
      ChatMark mark;
      SysopChat();
      return true;
    }
    case 3:
      AskForTextFile();
      return false;
    case 4:
      DosShell();
      return false;
    case 7:
      AdjustTime(5);
      return false;
    case 8:
      AdjustTime(-5);
      return false;
    case 10:
      Kick();
    default:
      return false;  // F5, F6, F9
  }
}

}  // namespace door

// Terminal input from the caller and the local keyboard.
#include <algorithm>
#include <cctype>

#include "base/ascii.h"
#include "door/door.h"
#include "door/multitask.h"
#include "door/serial/com.h"
#include "door/sysop.h"
#include "platform/clock.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/signals.h"

namespace door {

// Merges the caller's line and the local keyboard into one stream of keys and builds lines and
// numbers from it. WaitForKey polls both sides, DoorReadKey puts replayed keys ahead of it,
// DoorReadLn collects a line, and the number readers convert that line. Keys and commands not yet
// used stay in gDoor between calls. A lost line, or a local keyboard at its end, leaves the waits
// through CarrierLost and ends the program.
std::string UpCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

uint8_t LocalKey() {
  auto& keys = *platform::ThePc().Keys;
  uint8_t k = keys.ReadKey();
  if (k != 0) return k;
  if (!keys.KeyPressed()) return 0;
  uint8_t scanCode = keys.ReadKey();
  if (scanCode >= 59 && scanCode <= 68) {
    const bool chatted = SysopFunctionKey(scanCode - 58);
    gDoor.LastKeyAfterChat = chatted;
    return chatted ? kAfterChat : 0;
  }
  return 0;
}

namespace {
// The slice of pass PollCount. A keyboard or line that cannot wake the
// door is looked at every slice, which waits one tick as on the PC. One
// that can lets the slice sleep until something is due: the status line's
// next second or the time limit, and a serial line's DCD; when that is
// now, the slice only makes the multitasker's call.
void KeyWaitSlice(bool wakes) {
  if (!wakes) {
    GiveUpSlice();
    return;
  }
  int64_t wait = kLongestSleepMs;
  if (gDoor.Config.StatusOn) wait = StatusDueMs(wait);
  if (const platform::Line* wire = platform::ThePc().Wire; wire && wire->CarrierWatchMs() >= 0)
    wait = std::min<int64_t>(wait, wire->CarrierWatchMs());
  if (wait == 0)
    SliceCall();
  else
    GiveUpSlice(static_cast<int>(wait));
}

// Passes until the next slice (or the status line's pass) that would ask
// only devices which answer from what they found since the last wait:
// they are counted, not made.
void SkipQuietPasses() {
  uint16_t& n = gDoor.PollCount;
  const bool statusPass = gDoor.Config.StatusOn && (n == 0 || n > 999);
  if (statusPass || n % 100 == 99 || n >= 65500) return;
  n = static_cast<uint16_t>(n - n % 100 + 99);
}

// The caller first: what the game wrote leaves before the local screen
// draws it (at the status line's pass or the wait's Present).
void SendToCaller() {
  SendGathered();
  if (platform::Line* wire = platform::ThePc().Wire) wire->Flush();
}
}  // namespace

uint8_t WaitForKey(bool bell) {
  SendToCaller();
  gDoor.PollCount = 0;
  gDoor.LastKeyRemote = false;
  gDoor.LastKeyAfterChat = false;
  uint8_t key = 0;
  auto& keys = *platform::ThePc().Keys;
  while (key == 0) {
    const uint64_t epoch = platform::InputEpoch();
    bool quiet = true;  // nothing arrived in this pass
    if (platform::HangupSignalled()) CarrierLost();  // the terminal or line hung up
    if (!gDoor.LocalMode) {
      if (!ComCarrier()) CarrierLost();
      if (ComCharReady()) {
        quiet = false;
        key = ComReadChar();
        gDoor.LastKeyRemote = true;
      }
    }
    if (keys.KeyPressed()) {
      quiet = false;
      key = LocalKey();
    } else if (gDoor.LocalMode && keys.Closed()) {
      CarrierLost();  // no caller and no keyboard: nobody can answer
    }
    // A key that has come goes first: whoever is typing is not interrupted.
    if (key == 0 && bell && platform::DoorbellRang()) return 0;
    const bool wakes = platform::InputWakesWaits();
    if (gDoor.PollCount % 100 == 99) KeyWaitSlice(wakes);
    ++gDoor.PollCount;
    if (gDoor.Config.StatusOn) {
      if (gDoor.PollCount == 1) StatusUpdate();
      if (gDoor.PollCount > 1000) gDoor.PollCount = 0;
    }
    if (quiet && wakes && epoch == platform::InputEpoch()) SkipQuietPasses();
  }
  return key;
}

void CheckWhileWaiting() {
  if (platform::HangupSignalled()) CarrierLost();
  if (!gDoor.LocalMode && !ComCarrier()) CarrierLost();
  auto& keys = *platform::ThePc().Keys;
  // Keys still waiting are tested first, so input typed ahead is used up before a closed keyboard
  // ends the session.
  if (gDoor.LocalMode && !keys.KeyPressed() && keys.Closed()) CarrierLost();
  if (gDoor.Config.StatusOn) StatusUpdate();
}

namespace {
// Where the local cursor stood before a key.
struct CursorAt {
  int X = 1, Y = 1;
};

CursorAt LocalCursor() {
  const auto& con = *platform::ThePc().Screen;
  return {con.WhereX(), con.WhereY()};
}

// DoorReadKey; with `bell`, 0 when the doorbell rang before a key came.
// With `before`, also where the local cursor stood before the key: looked
// at once the caller has what was written (the local screen draws it
// then), or at once for a key already there.
uint8_t ReadKey(bool bell, CursorAt* before = nullptr) {
  gDoor.LineCounter = 1;
  for (;;) {
    uint8_t key;
    if (!gDoor.PendingKeys.empty()) {
      if (before) *before = LocalCursor();
      key = static_cast<uint8_t>(gDoor.PendingKeys.front());
      gDoor.PendingKeys.erase(0, 1);
      gDoor.LastKeyAfterChat = false;
    } else {
      if (before) {
        SendToCaller();
        *before = LocalCursor();
      }
      key = WaitForKey(bell);
      if (key == 0) return 0;
      if (key == 14) {
        gDoor.PendingKeys = gDoor.ReplayKeys;
        key = 1;
      }
    }
    if (key != 1) return key;
  }
}

// What the doorbell brought, shown at a line with nothing typed; the notice
// is not offered again inside itself (its message box reads a line too).
void ShowIdleNotice() {
  platform::AnswerDoorbell();
  std::function<void()> notice = std::move(gDoor.IdleNotice);
  gDoor.IdleNotice = nullptr;
  notice();
  gDoor.IdleNotice = std::move(notice);
}
}  // namespace

uint8_t DoorReadKey() { return ReadKey(false); }

namespace {
// Splits off the first stacked command and echoes it.
std::string TakeStacked() {
  std::string& st = gDoor.StackedCommands;
  size_t semi = st.find(';');
  std::string line;
  if (semi == std::string::npos) {
    line = st;
    st.clear();
  } else {
    line = st.substr(0, semi);
    st.erase(0, semi + 1);
  }
  return line;
}

// Backspace at the start of a row the line ran onto: the character to
// erase stands in the last column of the row above. The caller's cursor
// goes there by relative moves (his screen may have scrolled otherwise than
// the local one), the local cursor the same way.
void EraseAtEndOfRowAbove() {
  if (!gDoor.LocalMode) SendRemote("\x1b[A\x1b[79C\x1b[K");
  auto& con = *platform::ThePc().Screen;
  con.GotoXY(con.WindMaxX() - con.WindMinX() + 1, con.WhereY() - 1);
  con.ClrEol();
}

// A sysop chat ended while the caller typed his line, which stays as it
// was. The chat cleared its rows: above them the echo still stands and the
// cursor goes back behind it (x, y: where it stood before the chat); in
// them the line typed so far is written again where the chat left off.
void ResumeAfterChat(const std::string& line, int x, int y) {
  if (y < kChatTopRow)
    DoorGotoXY(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  else
    DoorWriteTyped(line);
}
}  // namespace

std::string DoorReadLn() {
  gDoor.LineCounter = 1;
  std::string line;
  if (!gDoor.StackedCommands.empty()) {
    line = TakeStacked();
    DoorWrite(line);
  } else {
    for (;;) {
      const auto& con = *platform::ThePc().Screen;
      const bool bell = line.empty() && gDoor.IdleNotice;
      CursorAt at;
      const uint8_t key = ReadKey(bell, &at);
      const int x = at.X, y = at.Y;
      if (key == 0 && bell) {
        ShowIdleNotice();
        continue;
      }
      if (key == kAfterChat && gDoor.LastKeyAfterChat) {
        ResumeAfterChat(line, x, y);
        continue;
      }
      if (key == base::kEnter) break;
      if (key == base::kBackspace || key == base::kDel) {  // DEL: the Backspace of many terminals
        if (!line.empty()) {
          line.pop_back();
          if (x == 1 && y > 1)
            EraseAtEndOfRowAbove();
          else
            DoorWrite("\b \b");
        }
        continue;
      }
      const char c = static_cast<char>(key);
      if (line.size() < 255) line.push_back(c);
      DoorWriteTyped(std::string_view(&c, 1));
      // The line ran past the last column. A terminal that holds the wrap
      // until the next character takes it now, one that wrapped already
      // stays: both stand at the start of the next row, as the local one.
      if (con.JustWrapped()) DoorWrite(" \b");
    }
    if (gDoor.StackingOn && line.find(';') != std::string::npos) {
      gDoor.StackedCommands = line;
      line = TakeStacked();
    }
  }
  DoorWriteLn("");
  return line;
}

int32_t DoorStrToLong(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= s.size()) return 0;
  uint64_t v = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i) {
    int d;
    const char c = s[i];
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return 0;
    // 64 bits leave room for one digit too many, so the range test sees the true value. Hex is
    // limited by digits instead: "$FFFFFFFF" passes and becomes -1.
    v = v * (hex ? 16u : 10u) + static_cast<uint64_t>(d);
    // out of range is not a number
    if (hex ? ++digits > 8 : v > (neg ? 2147483648ull : 2147483647ull)) return 0;
  }
  const uint32_t u = static_cast<uint32_t>(v);
  // Negated unsigned, because -2147483648 has no positive counterpart in 32 signed bits.
  return static_cast<int32_t>(neg ? 0u - u : u);
}

// Values out of range wrap: 300 gives 44.
uint8_t DoorReadByte() { return static_cast<uint8_t>(DoorStrToLong(DoorReadLn())); }
uint16_t DoorReadWord() { return static_cast<uint16_t>(DoorStrToLong(DoorReadLn())); }
int32_t DoorReadLong() { return DoorStrToLong(DoorReadLn()); }

// True does not promise that DoorReadKey returns at once: an arrow key counts here, but LocalKey
// drops it.
bool DoorKeyPressed() {
  return (!gDoor.LocalMode && ComCharReady()) || platform::ThePc().Keys->KeyPressed() ||
         !gDoor.PendingKeys.empty();
}

bool DoorKeyWithin(uint16_t n) {
  // Tests n + 1 times with n delays between, so 0 means one test without waiting. The 32-bit
  // counter lets the loop end at n = 65535.
  for (uint32_t i = 0; i <= n; ++i) {
    if (DoorKeyPressed()) return true;
    if (i < n) platform::Delay(1);
  }
  return false;
}

void CarrierLost() {
  // Written to the local screen only, since the caller can no longer be reached.
  LocalWriteLn("");
  LocalWrite("Carrier Dropped, returning to BBS.");
  platform::Halt(0);
}

}  // namespace door

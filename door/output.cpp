// Terminal output on both screens, the colour sequences and the local
// ANSI interpreter.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <exception>
#include <vector>

#include "base/ascii.h"
#include "base/colours.h"
#include "base/text.h"
#include "door/door.h"
#include "door/serial/com.h"
#include "platform/pc.h"

namespace door {

DoorState gDoor;

void ResetDoorState() {
  ComReleaseLine();
  platform::SetBeforeWait(nullptr);
  gDoor = DoorState{};
}

namespace {
platform::Console& Screen() { return *platform::ThePc().Screen; }

using base::kAnsiColour;

// The ANSI numbers of a PC colour (its low three bits), and the PC
// colours of an ANSI colour, normal and bright.
int AnsiFore(uint8_t pc) { return 30 + kAnsiColour[pc % 8]; }
int AnsiBack(uint8_t pc) { return 40 + kAnsiColour[pc % 8]; }
uint8_t NormalPc(int ansi) { return kAnsiColour[ansi]; }
uint8_t BrightPc(int ansi) { return static_cast<uint8_t>(8 + kAnsiColour[ansi]); }

std::string Num(int n) { return std::to_string(n); }

// Stands in for writing text while the local screen is off: the cursor moves as many columns as
// the text has bytes.
void LocalMoveRight(size_t n) {
  auto& con = Screen();
  con.GotoXY(con.WhereX() + static_cast<int>(n), con.WhereY());
}

// The local colour setters on a console at hand.
void SetLocalFore(platform::Console& con, uint8_t fore) {
  if (gDoor.ColorDisplay) con.TextColor(fore);
  gDoor.LocalFore = fore;
}
void SetLocalBack(platform::Console& con, uint8_t back) {
  if (gDoor.ColorDisplay) con.TextBackground(back);
  gDoor.LocalBack = back;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Calls fn with each number of an escape sequence, one or two digits each.
template <typename Fn>
void ForEachNumber(std::string_view buf, Fn fn) {
  size_t i = 0;
  while (i < buf.size()) {
    if (IsDigit(buf[i])) {
      int n = buf[i] - '0';
      ++i;
      if (i < buf.size() && IsDigit(buf[i])) {
        n = n * 10 + (buf[i] - '0');
        ++i;
      }
      fn(n);
    } else {
      ++i;
    }
  }
}

// The first and second parameter of a cursor sequence, -1 when missing.
void CursorParams(std::string_view buf, int& first, int& second) {
  first = second = -1;
  size_t i = 1;  // after "["
  auto readNum = [&](int& out) {
    if (i < buf.size() && IsDigit(buf[i])) {
      out = buf[i++] - '0';
      if (i < buf.size() && IsDigit(buf[i])) out = out * 10 + (buf[i++] - '0');
    }
  };
  readNum(first);
  while (i < buf.size() && buf[i] != ';') ++i;
  if (i < buf.size()) {
    ++i;
    readNum(second);
  }
}

// One number of a colour sequence ("m", or "J" which shares its numbers).
void ColourNumber(AnsiState& a, platform::Console& con, int n) {
  // The colours first: most numbers are colours.
  if (n >= 30 && n <= 37) {
    int i = n - 30;
    a.AnsiFore = static_cast<uint8_t>(i);
    a.ForeGiven = a.Applied = true;
    uint8_t c = a.Bold ? BrightPc(i) : NormalPc(i);
    if (a.Blink) c += 32;
    SetLocalFore(con, c);
  } else if (n >= 40 && n <= 47) {
    SetLocalBack(con, NormalPc(n - 40));
    a.BackGiven = a.Applied = true;
  } else if (n == 0) {
    a.Bold = a.Blink = false;
    a.ResetSeen = a.Applied = true;
  } else if (n == 1) {
    a.Bold = true;
  } else if (n == 2) {
    con.ClrScr();
    a.Applied = true;
  } else if (n == 5) {
    a.Blink = true;
    a.Applied = true;
  }
}

// What a colour sequence does after its numbers.
void EndColours(AnsiState& a, platform::Console& con) {
  if (a.ResetSeen) {
    if (!a.ForeGiven && !a.BackGiven) {
      SetLocalFore(con, 7);
      SetLocalBack(con, 0);
      a.AnsiFore = 7;
    }
    if (a.BackGiven && !a.ForeGiven) {
      SetLocalFore(con, 7);
      a.AnsiFore = 7;
    }
    const int g = a.AnsiFore;
    if (a.Bold && !a.ForeGiven) SetLocalFore(con, BrightPc(g));
    if (a.Blink && !a.ForeGiven) SetLocalFore(con, NormalPc(g) + 32);
    if (a.Bold && a.Blink && !a.ForeGiven) SetLocalFore(con, BrightPc(g) + 32);
    if (a.ForeGiven && !a.BackGiven) SetLocalBack(con, 0);
  }
  const int g = a.AnsiFore;
  if (!a.Applied) SetLocalFore(con, BrightPc(g));
  if (!a.ForeGiven) {
    if (a.Bold && a.Blink)
      SetLocalFore(con, BrightPc(g) + 32);
    else if (a.Bold)
      SetLocalFore(con, BrightPc(g));
    else if (a.Blink)
      SetLocalFore(con, NormalPc(g) + 32);
  }
  a.ResetSeen = a.Applied = a.ForeGiven = a.BackGiven = false;
}

void ExecuteColours(AnsiState& a, platform::Console& con, std::string_view buf) {
  ForEachNumber(buf, [&a, &con](int n) { ColourNumber(a, con, n); });
  EndColours(a, con);
}

// Carries out a sequence: "[", its parameters and its final character (or
// the first 255 bytes of a longer one, which then has no effect).
void ExecuteSequence(AnsiState& a, platform::Console& con, std::string_view buf) {
  const char fin = buf.back();
  int n1, n2;
  switch (fin) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'f':
      CursorParams(buf, n1, n2);
      break;
    default:
      n1 = n2 = -1;
      break;
  }
  const int n = n1 < 0 ? 1 : n1;
  switch (fin) {
    case 'A':
      if (con.WhereY() - n >= 1) con.GotoXY(con.WhereX(), con.WhereY() - n);
      break;
    case 'B':
      if (con.WhereY() + n <= 25) con.GotoXY(con.WhereX(), con.WhereY() + n);
      break;
    case 'C':
      if (con.WhereX() + n <= 80) con.GotoXY(con.WhereX() + n, con.WhereY());
      break;
    case 'D':
      if (con.WhereX() - n >= 1) con.GotoXY(con.WhereX() - n, con.WhereY());
      break;
    case 'H':
    case 'f':
      con.GotoXY(n2 < 0 ? 1 : n2, n1 < 0 ? 1 : n1);
      break;
    case 'K':
    case 'k':
      con.ClrEol();
      break;
    case 's':
      a.SavedX = con.WhereX();
      a.SavedY = con.WhereY();
      break;
    case 'u':
      con.GotoXY(a.SavedX, a.SavedY);
      break;
    case 'm':
    case 'J':
      ExecuteColours(a, con, buf);
      break;
    case 14:
      con.Write(buf.substr(0, buf.size() - 1));
      con.Write("\r\n");
      break;
    default:
      break;
  }
}

// What ends a sequence: its final characters, and a line end, which
// cuts it off (1 and 2 in this table).
constexpr std::array<uint8_t, 256> kSequenceStops = [] {
  std::array<uint8_t, 256> t{};
  for (char c : std::string_view("ABCDHJKfkmsu\x0e")) t[static_cast<uint8_t>(c)] = 1;
  t[base::kEnter] = 2;
  return t;
}();

size_t SequenceEnd(std::string_view s, size_t i) {
  while (i < s.size() && !kSequenceStops[static_cast<uint8_t>(s[i])]) ++i;
  return i;
}

// Outside a sequence, the bytes that are not simply drawn: the
// interpreter's own (form feed, tab, ESC) and the console's (CR, LF,
// backspace, bell).
constexpr uint32_t kTextSpecials = (1u << base::kFormFeed) | (1u << base::kTab) | (1u << base::kEscape) |
                                   (1u << base::kEnter) | (1u << base::kLineFeed) |
                                   (1u << base::kBackspace) | (1u << base::kBell);
bool IsTextSpecial(uint8_t c) { return c < 32 && ((kTextSpecials >> c) & 1u); }

void Tab(platform::Console& con) {
  con.WriteChar(' ');
  while (con.WhereX() % 8 != 0) {
    int before = con.WhereX();
    con.WriteChar(' ');
    if (con.WhereX() == before) break;
  }
}

// After an ESC at s[i - 1]: a whole sequence of at most 255 bytes in s is
// carried out at once, a colour sequence from the numbers read on the way
// to its final character (as ForEachNumber reads them); anything else
// goes byte by byte through the sequence buffer. Returns where the text
// goes on.
size_t StartSequence(AnsiState& a, platform::Console& con, std::string_view s, size_t i) {
  if (i < s.size() && s[i] == '[') {
    constexpr size_t kMostNumbers = 16;
    uint8_t numbers[kMostNumbers];
    size_t count = 0;
    int digit = -1;  // the first digit of a number, or none
    const auto take = [&](int n) {
      if (count < kMostNumbers) numbers[count] = static_cast<uint8_t>(n);
      ++count;
    };
    size_t end = i + 1;
    for (; end < s.size(); ++end) {
      const char c = s[end];
      if (IsDigit(c)) {
        if (digit < 0) {
          digit = c - '0';
        } else {
          take(digit * 10 + (c - '0'));
          digit = -1;
        }
        continue;
      }
      if (digit >= 0) {
        take(digit);
        digit = -1;
      }
      if (kSequenceStops[static_cast<uint8_t>(c)]) break;
    }
    if (end < s.size() && s[end] != base::kEnter && end - i < 255) {
      const char fin = s[end];
      if ((fin == 'm' || fin == 'J') && count <= kMostNumbers) {
        for (size_t k = 0; k < count; ++k) ColourNumber(a, con, numbers[k]);
        EndColours(a, con);
      } else {
        ExecuteSequence(a, con, s.substr(i, end - i + 1));
      }
      return end + 1;
    }
  }
  a.InEscape = a.JustGotEsc = true;
  return i;
}

// Inside a sequence begun in an earlier write, or one too long or cut by
// a line end: its bytes gather in the buffer (at most 255 of them) up to
// the final character. Returns where the text goes on.
size_t ContinueSequence(AnsiState& a, platform::Console& con, std::string_view s, size_t i) {
  if (a.JustGotEsc) {
    a.JustGotEsc = false;
    if (s[i] != '[') {
      // no sequence: the ESC is drawn, the byte after it dropped
      a.Bold = a.Blink = false;
      a.InEscape = false;
      a.Buffer.clear();
      con.WriteChar(base::kEscape);
      return i + 1;
    }
  }
  const size_t end = SequenceEnd(s, i);
  const size_t piece = end - i + (end < s.size() ? 1 : 0);
  a.Buffer.append(s.substr(i, std::min(piece, 255 - a.Buffer.size())));
  if (end == s.size()) return end;  // goes on in the next write
  a.InEscape = false;
  // an unfinished sequence ends at a line end without effect
  if (s[end] != base::kEnter) ExecuteSequence(a, con, a.Buffer);
  a.Buffer.clear();
  return end + 1;
}

int Range(uint8_t colour) { return colour / 8; }

// How a colour sequence begins that takes the foreground from the range of
// the colour set to the range of a new one (0 normal, 1 bright, 2
// blinking, 3 both): the attributes to add, after a reset ("0;") where one
// must go. A reset clears the background as well, which the sequence then
// sets again unless it is black.
struct SgrStart {
  std::string_view Prefix;
  bool Reset = false;
};
SgrStart SgrPrefix(int newRange, int oldRange) {
  if (newRange == oldRange) return {};
  switch (newRange) {
    case 0:
      return {"0;", true};
    case 1:
      return oldRange == 0 ? SgrStart{"1;"} : SgrStart{"0;1;", true};
    case 2:
      return oldRange == 0 ? SgrStart{"5;"} : SgrStart{"0;5;", true};
    default:
      return {oldRange == 0 ? "1;5;" : oldRange == 1 ? "5;" : "1;"};
  }
}
}  // namespace

namespace {
// The door's own changes of the local screen, held with the bytes deferred
// for the interpreter and drawn after them (which set colours too), once
// the caller has his bytes. A held colour is a byte: the colour in bits
// 0-5, bit 6 for the background, bit 7 when the console takes it (the
// screen showed colours when it was set).
constexpr uint8_t kHeldBack = 0x40, kHeldShown = 0x80, kHeldMost = 0x3F;

void HeldColours(platform::Console& con, std::string_view s) {
  for (const char ch : s) {
    const auto b = static_cast<uint8_t>(ch);
    const auto colour = static_cast<uint8_t>(b & kHeldMost);
    if (b & kHeldBack) {
      if (b & kHeldShown) con.TextBackground(colour);
      gDoor.LocalBack = colour;
    } else {
      if (b & kHeldShown) con.TextColor(colour);
      gDoor.LocalFore = colour;
    }
  }
}

// A held clear screen: each byte one.
void HeldClears(platform::Console& con, std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) con.ClrScr();
}

// Sets a local colour after what was deferred: at once what the door
// remembers, on the console when it draws.
void HoldColour(uint8_t colour, bool back) {
  if (colour > kHeldMost) {
    auto& con = Screen();
    con.Settle();
    if (back)
      SetLocalBack(con, colour);
    else
      SetLocalFore(con, colour);
    return;
  }
  (back ? gDoor.LocalBack : gDoor.LocalFore) = colour;
  const char held = static_cast<char>(colour | (back ? kHeldBack : 0) | (gDoor.ColorDisplay ? kHeldShown : 0));
  Screen().Defer(std::string_view(&held, 1), HeldColours);
}
}  // namespace

void LocalSetFore(uint8_t fore) { HoldColour(fore, false); }

void LocalSetBack(uint8_t back) { HoldColour(back, true); }

void LocalWrite(std::string_view s) { Screen().Write(s); }

void LocalWriteLn(std::string_view s) {
  Screen().Write(s);
  Screen().Write("\r\n");
}

namespace {
// The local ANSI interpreter on con.
void Interpret(platform::Console& con, std::string_view s) {
  AnsiState& a = gDoor.Ansi;
  size_t i = 0;
  while (i < s.size()) {
    if (a.InEscape) {
      i = ContinueSequence(a, con, s, i);
      continue;
    }
    // Text up to the next byte that is not simply drawn, in one piece.
    size_t end = i;
    while (end < s.size() && !IsTextSpecial(static_cast<uint8_t>(s[end]))) ++end;
    if (end > i) {
      con.WritePlain(s.substr(i, end - i));
      i = end;
      if (i == s.size()) break;
    }
    const uint8_t c = static_cast<uint8_t>(s[i++]);
    if (c == base::kEscape)
      i = StartSequence(a, con, s, i);
    else if (c == base::kFormFeed)
      con.ClrScr();
    else if (c == base::kTab)
      Tab(con);
    else
      con.WriteChar(c);  // the console's own
  }
}

// The local side of DoorWrite: drawn through the interpreter once the
// screen is looked at again, after the caller got his bytes.
void LocalAnsiDefer(std::string_view s) { Screen().Defer(s, Interpret); }

// Follows the bytes sent: text opens the caller's line, a line feed or a
// cleared screen closes it; escape sequences are neither.
void TrackRemoteLine(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  uint8_t esc = gDoor.RemoteEscape;
  bool open = gDoor.RemoteLineOpen;
  // A final byte (or a letter) with a printable byte after it leaves text on
  // the line whatever came before: only the bytes after the last such pair
  // need following.
  size_t i = s.size();
  for (; i >= 2; --i) {
    const uint8_t a = p[i - 2], b = p[i - 1];
    if (a >= 0x40 && a <= 0x7e && a != '[' && b >= ' ' && b != base::kDel) {
      esc = 0;
      open = true;
      break;
    }
  }
  if (i < 2) i = 0;
  for (; i < s.size(); ++i) {
    const uint8_t c = p[i];
    if (esc == 1) {
      esc = c == '[' ? 2 : 0;
    } else if (esc == 2) {
      if (c >= 0x40 && c <= 0x7e) {
        esc = 0;
        if (c == 'J') open = false;
      }
    } else if (c >= ' ') {
      if (c != base::kDel) open = true;
    } else if (c == base::kEscape) {
      esc = 1;
    } else if (c == base::kLineFeed || c == base::kFormFeed) {
      open = false;
    }
  }
  gDoor.RemoteEscape = esc;
  gDoor.RemoteLineOpen = open;
}

// s to the caller, the carrier checked.
void Pass(std::string_view s) {
  ComSendString(s);
  TrackRemoteLine(s);
}
}  // namespace

void LocalAnsiWrite(std::string_view s) {
  auto& con = Screen();
  con.Settle();
  Interpret(con, s);
}

void SendRemote(std::string_view s) {
  if (gDoor.RunsOpen > 0) {
    if (gDoor.RunBytes.empty() && !ComCarrier()) CarrierLost();
    gDoor.RunBytes.append(s);
    return;
  }
  if (!ComCarrier()) CarrierLost();
  Pass(s);
}

void SendGathered() {
  if (gDoor.RunBytes.empty()) return;
  Pass(gDoor.RunBytes);
  base::EmptyBuffer(gDoor.RunBytes);
}

OneRun::~OneRun() {
  if (--gDoor.RunsOpen > 0) return;
  if (std::uncaught_exceptions() > 0)
    gDoor.RunBytes.clear();  // the door ends: its line is closed already
  else
    SendGathered();
}

void EndRemoteLine() {
  if (gDoor.LocalMode || !gDoor.RemoteLineOpen || !ComCarrier()) return;
  for (const char c : std::string_view("\r\n")) ComSendChar(static_cast<uint8_t>(c));
  gDoor.RemoteLineOpen = false;
}

void DoorWrite(std::string_view s) {
  if (!gDoor.LocalMode) SendRemote(s);
  if (gDoor.LocalScreenOff)
    LocalMoveRight(s.size());
  else if (gDoor.LocalAnsi)
    LocalAnsiDefer(s);
  else
    Screen().Write(s);
}

void DoorWriteTyped(std::string_view s) {
  if (!gDoor.LocalAnsi || gDoor.LocalScreenOff || s.find_first_of("\x1b\x0c") == std::string_view::npos) {
    DoorWrite(s);
    return;
  }
  if (!gDoor.LocalMode) SendRemote(s);
  Screen().Write(s);  // drawn as characters: not obeyed
}

void DoorWriteLn(std::string_view s) {
  if (!gDoor.LocalMode) {
    // s and the line end as one run, built without the heap for lines of
    // the usual length
    char buf[512];
    if (s.size() + 2 <= sizeof buf) {
      std::memcpy(buf, s.data(), s.size());
      buf[s.size()] = '\r';
      buf[s.size() + 1] = '\n';
      SendRemote(std::string_view(buf, s.size() + 2));
    } else {
      std::string line(s);
      line += "\r\n";
      SendRemote(line);
    }
  }
  DoorWriteLnLocal(s);
}

void DoorWriteLnLocal(std::string_view s) {
  if (gDoor.LocalScreenOff) {
    LocalMoveRight(s.size());
    Screen().Write("\r\n");
    return;
  }
  if (gDoor.LocalAnsi) {
    LocalAnsiDefer(s);
    LocalAnsiDefer("\r\n");
  } else {
    Screen().Write(s);
    Screen().Write("\r\n");
  }
  ++gDoor.LineCounter;
  if (gDoor.LineCounter == gDoor.ScreenRows - 1) {
    gDoor.LineCounter = 1;
    if (gDoor.PagingOn) DoorMore();
  }
}

bool DoorLinesInOneRun() { return !gDoor.PagingOn; }

bool DoorLinesLocalInOnePiece() { return gDoor.LocalAnsi && !gDoor.LocalScreenOff; }

void DoorLinesLocalRun(std::string_view run, size_t count) {
  // The interpreter reads a run as it reads its pieces one after another.
  LocalAnsiDefer(run);
  for (size_t i = 0; i < count; ++i)
    if (++gDoor.LineCounter == gDoor.ScreenRows - 1) gDoor.LineCounter = 1;  // no paging here
}

void DoorNewLine() { DoorWriteLn(""); }

void DoorClrScr() {
  if (!gDoor.LocalMode) SendRemote("\x1b[2J");
  gDoor.LineCounter = 1;
  if (!gDoor.LocalScreenOff) {
    Screen().Defer("\x0c", HeldClears);  // drawn after the caller got his bytes
    return;
  }
  auto& con = Screen();
  LocalSetFore(gDoor.Config.StatFore);
  LocalSetBack(gDoor.Config.StatBack);
  con.ClrScr();
  const std::string_view title = "ZuNDa KLaX`s ZOX!ZUB";
  con.GotoXY(static_cast<int>((80 - title.size()) / 2), 10);
  con.Write(title);
  con.GotoXY(26, 12);
  con.Write("Local screen mode turned off.");
  con.GotoXY(1, 1);
}

void DoorClrEol() {
  if (!gDoor.LocalMode) SendRemote("\x1b[K");
  Screen().ClrEol();
}

void DoorGotoXY(uint8_t x, uint8_t y) {
  Screen().GotoXY(x, y);
  // Paging counts on from the new row.
  gDoor.LineCounter = y;
  if (!gDoor.LocalMode) SendRemote("\x1b[" + Num(y) + ";" + Num(x) + "f");
}

void DoorSetFore(uint8_t f) {
  if (f > 31 || f == gDoor.CurrentFore) return;
  if (!gDoor.LocalScreenOff) LocalSetFore(f);
  if (!gDoor.LocalMode) {
    if (f == 7 && gDoor.CurrentBack == 0) {
      SendRemote("\x1b[0m");
    } else {
      const SgrStart start = SgrPrefix(Range(f), Range(gDoor.CurrentFore));
      std::string seq = "\x1b[" + std::string(start.Prefix) + Num(AnsiFore(f));
      if (start.Reset && gDoor.CurrentBack != 0) {
        seq += ';';
        seq += Num(AnsiBack(gDoor.CurrentBack));
      }
      SendRemote(seq + "m");
    }
  }
  gDoor.CurrentFore = f;
}

void DoorSetBack(uint8_t b) {
  if (b > 7 || b == gDoor.CurrentBack) return;
  if (!gDoor.LocalScreenOff) LocalSetBack(b);
  gDoor.CurrentBack = b;
  if (!gDoor.LocalMode) {
    if (gDoor.CurrentFore == 7 && b == 0)
      SendRemote("\x1b[0m");
    else
      SendRemote("\x1b[" + Num(AnsiBack(b)) + "m");
  }
}

void DoorSetColor(uint8_t f, uint8_t b) {
  if (f > 31 || b > 7) return;
  const bool foreDiffers = f != gDoor.CurrentFore, backDiffers = b != gDoor.CurrentBack;
  if (!foreDiffers && !backDiffers) return;
  if (foreDiffers != backDiffers) {
    if (foreDiffers)
      DoorSetFore(f);
    else
      DoorSetBack(b);
    return;
  }
  if (!gDoor.LocalScreenOff) {
    LocalSetFore(f);
    LocalSetBack(b);
  }
  if (!gDoor.LocalMode) {
    if (f == 7 && b == 0) {
      SendRemote("\x1b[0m");
    } else {
      const SgrStart start = SgrPrefix(Range(f), Range(gDoor.CurrentFore));
      std::string seq = "\x1b[" + std::string(start.Prefix) + Num(AnsiFore(f));
      if (!(start.Reset && b == 0)) {
        seq += ';';
        seq += Num(AnsiBack(b));
      }
      SendRemote(seq + "m");
    }
  }
  gDoor.CurrentFore = f;
  gDoor.CurrentBack = b;
}

// Uses DoorWrite, which leaves LineCounter alone, so the prompt cannot trigger another one. The
// six backspaces match the six characters of the prompt.
void DoorMore() {
  DoorWrite("<More>");
  DoorReadKey();
  DoorWrite("\b\b\b\b\b\b");
  if (!gDoor.LocalScreenOff) LocalWrite("      \b\b\b\b\b\b");
}

void DoorWriteAt(uint8_t x, uint8_t y, std::string_view s) {
  DoorGotoXY(x, y);
  DoorWrite(s);
}

void DoorClearLines(uint8_t x, uint8_t y1, uint8_t y2) {
  // y is an int because a uint8_t would wrap to 0 after 255, and with y2 at 255 the loop would not
  // end. If y1 is above y2, nothing is cleared.
  for (int y = y1; y <= y2; ++y) {
    DoorGotoXY(x, static_cast<uint8_t>(y));
    DoorClrEol();
  }
}

void DoorWriteLines(std::initializer_list<std::string_view> lines) {
  DoorWriteLines<std::initializer_list<std::string_view>>(lines);
}

namespace {

// The lines of a text that end in CR LF, each without it: what
// DoorWriteLines writes.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : Text_(text) {}
  struct Iterator {
    std::string_view Rest;  // from this line to the end of the last
    std::string_view operator*() const { return Rest.substr(0, Rest.find("\r\n")); }
    Iterator& operator++() {
      Rest.remove_prefix(Rest.find("\r\n") + 2);
      return *this;
    }
    bool operator==(const Iterator& o) const { return Rest.data() == o.Rest.data(); }
  };
  Iterator begin() const { return {Text_}; }
  Iterator end() const { return {Text_.substr(Text_.size())}; }

 private:
  std::string_view Text_;
};

}  // namespace

void DoorWriteText(std::string_view text) {
  const size_t last = text.rfind("\r\n");
  const size_t lines = last == std::string_view::npos ? 0 : last + 2;
  if (lines > 0 && DoorLinesInOneRun() && DoorLinesLocalInOnePiece()) {
    // What DoorWriteLines would gather is the text itself.
    const std::string_view run = text.substr(0, lines);
    size_t count = 0;
    for (size_t at = run.find("\r\n"); at != std::string_view::npos; at = run.find("\r\n", at + 2)) ++count;
    if (!gDoor.LocalMode) SendRemote(run);
    DoorLinesLocalRun(run, count);
  } else if (lines > 0) {
    DoorWriteLines(TextLines(text.substr(0, lines)));
  }
  if (lines < text.size()) DoorWrite(text.substr(lines));
}

}  // namespace door

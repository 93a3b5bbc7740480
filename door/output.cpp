// Terminal output on both screens, the colour sequences and the local
// ANSI interpreter.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/ascii.h"
#include "door/door.h"
#include "door/serial/com.h"
#include "platform/pc.h"

namespace door {

DoorState gDoor;

void ResetDoorState() { gDoor = DoorState{}; }

namespace {
platform::Console& Screen() { return *platform::ThePc().Screen; }

constexpr uint8_t kAnsiFore[8] = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr uint8_t kAnsiBack[8] = {40, 44, 42, 46, 41, 45, 43, 47};
constexpr uint8_t kNormalPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t kBrightPc[8] = {8, 12, 10, 14, 9, 13, 11, 15};

std::string Num(int n) { return std::to_string(n); }

void LocalMoveRight(size_t n) {
  auto& con = Screen();
  con.GotoXY(con.WhereX() + static_cast<int>(n), con.WhereY());
}

// Calls fn with each number of an escape sequence, one or two digits each.
template <typename Fn>
void ForEachNumber(const std::string& buf, Fn fn) {
  size_t i = 0;
  while (i < buf.size()) {
    if (buf[i] >= '0' && buf[i] <= '9') {
      int n = buf[i] - '0';
      ++i;
      if (i < buf.size() && buf[i] >= '0' && buf[i] <= '9') {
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
void CursorParams(const std::string& buf, int& first, int& second) {
  first = second = -1;
  size_t i = 1;  // after "["
  auto readNum = [&](int& out) {
    if (i < buf.size() && buf[i] >= '0' && buf[i] <= '9') {
      out = buf[i++] - '0';
      if (i < buf.size() && buf[i] >= '0' && buf[i] <= '9') out = out * 10 + (buf[i++] - '0');
    }
  };
  readNum(first);
  while (i < buf.size() && buf[i] != ';') ++i;
  if (i < buf.size()) {
    ++i;
    readNum(second);
  }
}

void ExecuteColours(AnsiState& a, const std::string& buf) {
  ForEachNumber(buf, [&a](int n) {
    if (n == 0) {
      a.Bold = a.Blink = false;
      a.ResetSeen = a.Applied = true;
    } else if (n == 1) {
      a.Bold = true;
    } else if (n == 2) {
      Screen().ClrScr();
      a.Applied = true;
    } else if (n == 5) {
      a.Blink = true;
      a.Applied = true;
    } else if (n >= 30 && n <= 37) {
      int i = n - 30;
      a.AnsiFore = static_cast<uint8_t>(i);
      a.ForeGiven = a.Applied = true;
      uint8_t c = a.Bold ? kBrightPc[i] : kNormalPc[i];
      if (a.Blink) c += 32;
      LocalSetFore(c);
    } else if (n >= 40 && n <= 47) {
      LocalSetBack(kNormalPc[n - 40]);
      a.BackGiven = a.Applied = true;
    }
  });
  const int f = a.AnsiFore;
  if (a.ResetSeen) {
    if (!a.ForeGiven && !a.BackGiven) {
      LocalSetFore(7);
      LocalSetBack(0);
      a.AnsiFore = 7;
    }
    if (a.BackGiven && !a.ForeGiven) {
      LocalSetFore(7);
      a.AnsiFore = 7;
    }
    const int g = a.AnsiFore;
    if (a.Bold && !a.ForeGiven) LocalSetFore(kBrightPc[g]);
    if (a.Blink && !a.ForeGiven) LocalSetFore(kNormalPc[g] + 32);
    if (a.Bold && a.Blink && !a.ForeGiven) LocalSetFore(kBrightPc[g] + 32);
    if (a.ForeGiven && !a.BackGiven) LocalSetBack(0);
  }
  (void)f;
  const int g = a.AnsiFore;
  if (!a.Applied) LocalSetFore(kBrightPc[g]);
  if (!a.ForeGiven) {
    if (a.Bold && a.Blink)
      LocalSetFore(kBrightPc[g] + 32);
    else if (a.Bold)
      LocalSetFore(kBrightPc[g]);
    else if (a.Blink)
      LocalSetFore(kNormalPc[g] + 32);
  }
  a.ResetSeen = a.Applied = a.ForeGiven = a.BackGiven = false;
}

void ExecuteSequence(AnsiState& a, const std::string& buf) {
  auto& con = Screen();
  const char fin = buf.back();
  int n1, n2;
  CursorParams(buf, n1, n2);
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
      ExecuteColours(a, buf);
      break;
    case 14:
      con.Write(std::string_view(buf).substr(0, buf.size() - 1));
      con.Write("\r\n");
      break;
    default:
      break;
  }
}

bool IsFinal(char c) {
  switch (c) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'J': case 'K':
    case 'f': case 'k': case 'm': case 's': case 'u': case 14:
      return true;
    default:
      return false;
  }
}

int Range(uint8_t colour) { return colour / 8; }
}  // namespace

void LocalSetFore(uint8_t fore) {
  if (gDoor.ColorDisplay) Screen().TextColor(fore);
  gDoor.LocalFore = fore;
}

void LocalSetBack(uint8_t back) {
  if (gDoor.ColorDisplay) Screen().TextBackground(back);
  gDoor.LocalBack = back;
}

void LocalWrite(std::string_view s) { Screen().Write(s); }

void LocalWriteLn(std::string_view s) {
  Screen().Write(s);
  Screen().Write("\r\n");
}

void LocalAnsiWrite(std::string_view s) {
  AnsiState& a = gDoor.Ansi;
  auto& con = Screen();
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    const uint8_t c = static_cast<uint8_t>(ch);
    if (!a.InEscape) {
      if (c == base::kFormFeed) {
        con.ClrScr();
      } else if (c == base::kTab) {
        con.WriteChar(' ');
        while (con.WhereX() % 8 != 0) {
          int before = con.WhereX();
          con.WriteChar(' ');
          if (con.WhereX() == before) break;
        }
      } else if (c == base::kEscape) {
        a.InEscape = a.JustGotEsc = true;
      } else {
        // Plain text up to the next byte of our own, in one piece.
        size_t end = i + 1;
        while (end < s.size() && s[end] != base::kFormFeed && s[end] != base::kTab && s[end] != base::kEscape) ++end;
        con.Write(s.substr(i, end - i));
        i = end - 1;
      }
      continue;
    }
    if (a.JustGotEsc && ch != '[') {
      a.Bold = a.Blink = false;
      a.InEscape = false;
      a.Buffer.clear();
      con.WriteChar(base::kEscape);
      a.JustGotEsc = false;
      continue;
    }
    a.JustGotEsc = false;
    // The sequence's bytes up to its final character (or a line end), in
    // one piece; the buffer keeps at most 255 of them.
    size_t end = i;
    while (end < s.size() && s[end] != base::kEnter && !IsFinal(s[end])) ++end;
    const size_t piece = end - i + (end < s.size() ? 1 : 0);
    a.Buffer.append(s.substr(i, std::min(piece, 255 - a.Buffer.size())));
    if (end == s.size()) break;  // goes on in the next write
    i = end;
    if (s[end] == base::kEnter) {
      // an unfinished sequence ends at a line end without effect
      a.InEscape = false;
      a.Buffer.clear();
      continue;
    }
    a.InEscape = false;
    ExecuteSequence(a, a.Buffer);
    a.Buffer.clear();
  }
}

namespace {
// Follows the bytes sent: text opens the caller's line, a line feed or a
// cleared screen closes it; escape sequences are neither.
void TrackRemoteLine(uint8_t c) {
  uint8_t& esc = gDoor.RemoteEscape;
  if (esc == 1) {
    esc = c == '[' ? 2 : 0;
  } else if (esc == 2) {
    if (c >= 0x40 && c <= 0x7e) {
      esc = 0;
      if (c == 'J') gDoor.RemoteLineOpen = false;
    }
  } else if (c == base::kEscape) {
    esc = 1;
  } else if (c == base::kLineFeed || c == base::kFormFeed) {
    gDoor.RemoteLineOpen = false;
  } else if (c >= ' ' && c != base::kDel) {
    gDoor.RemoteLineOpen = true;
  }
}
}  // namespace

void SendRemote(std::string_view s) {
  if (!ComCarrier()) CarrierLost();
  ComSendString(s);
  for (char c : s) TrackRemoteLine(static_cast<uint8_t>(c));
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
    LocalAnsiWrite(s);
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
    std::string line(s);
    line += "\r\n";
    SendRemote(line);
  }
  if (gDoor.LocalScreenOff) {
    LocalMoveRight(s.size());
    Screen().Write("\r\n");
    return;
  }
  if (gDoor.LocalAnsi) {
    LocalAnsiWrite(s);
    LocalAnsiWrite("\r\n");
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

void DoorNewLine() { DoorWriteLn(""); }

void DoorClrScr() {
  if (!gDoor.LocalMode) SendRemote("\x1b[2J");
  auto& con = Screen();
  if (gDoor.LocalScreenOff) {
    LocalSetFore(gDoor.Config.StatFore);
    LocalSetBack(gDoor.Config.StatBack);
  }
  con.ClrScr();
  if (gDoor.LocalScreenOff) {
    const std::string_view title = "ZuNDa KLaX`s ZOX!ZUB";
    con.GotoXY(static_cast<int>((80 - title.size()) / 2), 10);
    con.Write(title);
    con.GotoXY(26, 12);
    con.Write("Local screen mode turned off.");
    con.GotoXY(1, 1);
  }
  gDoor.LineCounter = 1;
}

void DoorClrEol() {
  if (!gDoor.LocalMode) SendRemote("\x1b[K");
  Screen().ClrEol();
}

void DoorGotoXY(uint8_t x, uint8_t y) {
  Screen().GotoXY(x, y);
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
      const std::string code = Num(kAnsiFore[f % 8]);
      const std::string bg = gDoor.CurrentBack != 0 ? ";" + Num(kAnsiBack[gDoor.CurrentBack]) : "";
      const int rf = Range(f), ro = Range(gDoor.CurrentFore);
      std::string p;
      if (rf == ro) {
        p = code;
      } else if (rf == 0) {
        p = "0;" + code + bg;
      } else if (rf == 1) {
        p = ro == 0 ? "1;" + code : "0;1;" + code + bg;
      } else if (rf == 2) {
        p = ro == 0 ? "5;" + code : "0;5;" + code + bg;
      } else {
        p = ro == 0 ? "1;5;" + code : ro == 1 ? "5;" + code : "1;" + code;
      }
      SendRemote("\x1b[" + p + "m");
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
      SendRemote("\x1b[" + Num(kAnsiBack[b]) + "m");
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
      const int rf = Range(f), ro = Range(gDoor.CurrentFore);
      std::string prefix;
      bool reset = false;
      if (rf == ro) {
        prefix = "";
      } else if (rf == 0) {
        prefix = "0;";
        reset = true;
      } else if (rf == 1) {
        reset = ro != 0;
        prefix = ro == 0 ? "1;" : "0;1;";
      } else if (rf == 2) {
        reset = ro != 0;
        prefix = ro == 0 ? "5;" : "0;5;";
      } else {
        prefix = ro == 0 ? "1;5;" : ro == 1 ? "5;" : "1;";
      }
      std::string seq = "\x1b[" + prefix + Num(kAnsiFore[f % 8]);
      if (!(reset && b == 0)) seq += ";" + Num(kAnsiBack[b]);
      SendRemote(seq + "m");
    }
  }
  gDoor.CurrentFore = f;
  gDoor.CurrentBack = b;
}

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
  for (int y = y1; y <= y2; ++y) {
    DoorGotoXY(x, static_cast<uint8_t>(y));
    DoorClrEol();
  }
}

void DoorWriteLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) DoorWriteLn(line);
}

void DoorWriteText(std::string_view text) {
  for (;;) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) break;
    DoorWriteLn(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  if (!text.empty()) DoorWrite(text);
}

}  // namespace door

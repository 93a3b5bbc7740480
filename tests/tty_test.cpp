// The host terminal: code page 437 glyphs, key decoding, screen drawing
// and raw mode with its restore.
#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <random>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/signals.h"
#include "platform/tty.h"
#include "support_wait.h"

using namespace std::string_literals;

namespace platform {
namespace {

// Takes ints so that zero bytes can be given: Bytes({0, 72}) is two bytes long, where a plain
// "\0H" literal would turn into an empty string.
std::string Bytes(std::initializer_list<int> bs) {
  std::string s;
  for (int b : bs) s += static_cast<char>(b);
  return s;
}

// ---------------------------------------------------------------- cp437

TEST(Cp437, GermanLettersBothWays) {
  const struct {
    uint8_t Pc;
    const char* Utf8;
  } cases[] = {
      {0x84, "\xc3\xa4"}, {0x94, "\xc3\xb6"}, {0x81, "\xc3\xbc"}, {0x8E, "\xc3\x84"},
      {0x99, "\xc3\x96"}, {0x9A, "\xc3\x9c"}, {0xE1, "\xc3\x9f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(c.Pc), c.Utf8) << int(c.Pc);
    EXPECT_EQ(Utf8ToCp437(c.Utf8), std::string(1, static_cast<char>(c.Pc))) << int(c.Pc);
  }
  // The literals are split because a hex escape swallows every hex digit after it: "\xe1e" would
  // be read as one escape, not as the byte E1 and the letter e.
  EXPECT_EQ(Cp437ToUtf8("Gr\x81\xe1" "e"), "Gr\xc3\xbc\xc3\x9f" "e");
  EXPECT_EQ(Utf8ToCp437("M\xc3\xbcnchen \xc3\x84rger"), "M\x81nchen \x8e" "rger");
}

TEST(Cp437, LineShadeAndBlockGlyphs) {
  const struct {
    uint8_t Pc;
    char32_t Cp;
  } cases[] = {
      {176, 0x2591}, {177, 0x2592}, {178, 0x2593}, {179, 0x2502}, {180, 0x2524}, {181, 0x2561},
      {182, 0x2562}, {183, 0x2556}, {184, 0x2555}, {185, 0x2563}, {186, 0x2551}, {187, 0x2557},
      {188, 0x255D}, {189, 0x255C}, {190, 0x255B}, {191, 0x2510}, {192, 0x2514}, {193, 0x2534},
      {194, 0x252C}, {195, 0x251C}, {196, 0x2500}, {197, 0x253C}, {198, 0x255E}, {199, 0x255F},
      {200, 0x255A}, {201, 0x2554}, {202, 0x2569}, {203, 0x2566}, {204, 0x2560}, {205, 0x2550},
      {206, 0x256C}, {207, 0x2567}, {208, 0x2568}, {209, 0x2564}, {210, 0x2565}, {211, 0x2559},
      {212, 0x2558}, {213, 0x2552}, {214, 0x2553}, {215, 0x256B}, {216, 0x256A}, {217, 0x2518},
      {218, 0x250C}, {219, 0x2588}, {220, 0x2584}, {221, 0x258C}, {222, 0x2590}, {223, 0x2580},
      {254, 0x25A0}, {250, 0x00B7}, {1, 0x263A}, {24, 0x2191}, {127, 0x2302},
  };
  for (const auto& c : cases) {
    // Encodes the code point by hand as three UTF-8 bytes, so that the table can hold plain
    // numbers. 0x2591 gives E2 (top four bits 2), 96 (middle six bits 0x16) and 91 (low six bits
    // 0x11).
    std::string want{static_cast<char>(0xE0 | (c.Cp >> 12)),
                     static_cast<char>(0x80 | ((c.Cp >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c.Cp & 0x3F))};
    // Below 0x800 the three-byte form would be overlong, so two bytes are built instead: 0x00B7
    // gives C2 B7.
    if (c.Cp < 0x800)
      want = {static_cast<char>(0xC0 | (c.Cp >> 6)), static_cast<char>(0x80 | (c.Cp & 0x3F))};
    EXPECT_EQ(Cp437ToUtf8(c.Pc), want) << int(c.Pc);
  }
}

TEST(Cp437, EveryGlyphIsDrawableAndComesBack) {
  // Byte 0 is drawn as a space and so cannot come back as itself, which is why the round trip
  // below starts at 1.
  EXPECT_EQ(Cp437ToUtf8(uint8_t{0}), " ");
  for (int c = 1; c < 256; ++c) {
    std::string_view g = Cp437ToUtf8(static_cast<uint8_t>(c));
    ASSERT_FALSE(g.empty());
    for (size_t i = 0; i < g.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(g[i]);
      // A terminal obeys a control byte instead of drawing it, so a glyph holding one would upset
      // the screen.
      EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "control byte in glyph of " << c;
      // C2 80 to C2 9F encode U+0080 to U+009F, which are controls too. A glyph led by C2
      // therefore has to go on with A0 or more, as C2 B7 does for byte 250.
      if (b == 0xC2 && i + 1 < g.size()) {
        EXPECT_GE(static_cast<uint8_t>(g[i + 1]), 0xA0) << "C1 control for " << c;
      }
    }
    EXPECT_EQ(Utf8ToCp437(g), std::string(1, static_cast<char>(c))) << c;
  }
}

// The number of question marks is the rule here. A well-formed character without a place in the
// code page gives one, however many bytes it has, while a malformed sequence gives one for each of
// its bytes: the four bytes of U+1F600 become one '?', the two bytes C0 AF become two.
TEST(Cp437, MalformedAndForeignInput) {
  const struct {
    std::string In, Out;
  } cases[] = {
      {"\xe2\x82\xac", "?"},              // euro sign: not in the code page
      {"\xf0\x9f\x98\x80!", "?!"},        // outside the BMP
      {"\xff", "?"},                      // never valid
      {"\x80" "A", "?A"},                 // stray continuation
      {"a\xc3", "a?"},                    // cut off at the end
      {"\xe2\x94" "A", "??A"},            // cut off by ASCII, which survives
      {"\xe2\xc3\xa4", "?\x84"},          // cut off by a new character
      {"\xc0\xaf", "??"},                 // overlong
      {"\xe0\x80\xaf", "???"},            // overlong, three bytes
      {"\xed\xa0\x80", "???"},            // surrogate
      {"\xf4\x90\x80\x80", "????"},       // above U+10FFFF
      {"\xce\xb2\xce\xbc", "\xe1\xe6"},   // Greek beta and mu: the PC's glyphs
      {"\r\n\t\x1b", "\r\n\t\x1b"},       // ASCII controls pass
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.In), c.Out) << c.In;
}

TEST(Cp437, DecoderGivesEveryByteItsDue) {
  Utf8Decoder d;
  // The decoder is captured by reference, so a character begun in one call can be finished in the
  // next. A single byte fed in may give none, one or several bytes back.
  auto feed = [&](std::string_view s) {
    std::string out;
    for (char c : s)
      for (uint8_t b : d.Feed(static_cast<uint8_t>(c))) out += static_cast<char>(b);
    return out;
  };
  EXPECT_EQ(feed("\xc3"), "");
  EXPECT_TRUE(d.Pending());
  EXPECT_EQ(feed("\xb6"), "\x94");
  EXPECT_FALSE(d.Pending());
  // Three bytes of a four-byte character are a valid beginning, so nothing comes out until the
  // next byte decides.
  EXPECT_EQ(feed("\xf0\x9f\x98"), "");
  EXPECT_EQ(feed("\x1b"), "???\x1b");  // three '?' and the byte that cut in
  EXPECT_EQ(feed("\xe2\x95"), "");
  // Finish gives up on the two held bytes, one '?' for each, and leaves no state behind that could
  // spoil the next character.
  auto rest = d.Finish();
  EXPECT_EQ(rest.Count, 2);
  EXPECT_EQ(feed("\xe2\x95\x94"), "\xc9");  // a fresh start after Finish
}

// ---------------------------------------------------------------- keys

TEST(KeyDecoder, SequencesToPcCodes) {
  // In is fed in one go. Keys is what a PC program would read: one byte for an ordinary key, or a
  // 0 followed by a second byte for an extended one, so cursor up is 0, 72.
  const struct {
    std::string In;
    // Set when the input ends in the middle of something and the wait for more is to run out; the
    // loop then calls Timeout after Feed.
    bool Timeout;
    std::string Keys;
  } cases[] = {
      {"aZ 9~", false, "aZ 9~"},
      {"\r", false, "\r"},
      {"\n", false, "\r"},
      {"\x7f\b", false, "\b\b"},
      {"\t", false, "\t"},
      {"\x03\x01\x1a", false, "\x03\x01\x1a"},  // Ctrl-C, Ctrl-A, Ctrl-Z are keys
      {"\0"s, false, "\0\x03"s},                // Ctrl-@ as the PC's extended key
      {"\x1b", true, "\x1b"},                   // lone Escape after the wait
      {"\x1b", false, ""},                      // ... but not before it
      {"\x1bL", false, "\x1bL"},                // Escape, then a letter
      {"\x1b\x1b[A", false, Bytes({27, 0, 72})},
      {"\x1bOP", false, Bytes({0, 59})},   // F1, three ways
      {"\x1b[11~", false, Bytes({0, 59})},
      {"\x1b[[A", false, Bytes({0, 59})},
      {"\x1bOQ\x1bOR\x1bOS", false, Bytes({0, 60, 0, 61, 0, 62})},
      {"\x1b[12~\x1b[13~\x1b[14~\x1b[15~", false, Bytes({0, 60, 0, 61, 0, 62, 0, 63})},
      {"\x1b[[B\x1b[[C\x1b[[D\x1b[[E", false, Bytes({0, 60, 0, 61, 0, 62, 0, 63})},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", false, Bytes({0, 64, 0, 65, 0, 66, 0, 67, 0, 68})},
      {"\x1b[23~\x1b[24~", false, Bytes({0, 133, 0, 134})},
      {"\x1b[A\x1b[B\x1b[D\x1b[C", false, Bytes({0, 72, 0, 80, 0, 75, 0, 77})},
      {"\x1bOA\x1bOB\x1bOD\x1bOC", false, Bytes({0, 72, 0, 80, 0, 75, 0, 77})},
      {"\x1b[H\x1b[1~\x1bOH\x1b[7~", false, Bytes({0, 71, 0, 71, 0, 71, 0, 71})},
      {"\x1b[F\x1b[4~\x1bOF\x1b[8~", false, Bytes({0, 79, 0, 79, 0, 79, 0, 79})},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", false, Bytes({0, 82, 0, 83, 0, 73, 0, 81})},
      {"\x1b[16~x", false, "x"},            // unknown: dropped whole
      {"\x1b[1;5Ax", false, "x"},
      {"\x1b[200~x", false, "x"},
      {"\x1bOZx", false, "x"},
      {"\x1b[[Zx", false, "x"},
      {"\x1b[" + std::string(40, '1') + "~x", false, "x"},  // overlong parameters
      {"\x1b[", true, ""},                 // unfinished: dropped after the wait
      {"\x1b[1\r", false, "\r"},           // a control byte cuts the sequence off
      {"\x1b[1\x1b[B", false, Bytes({0, 80})},
      {"\xc3\xa4\xc3\x9f\xc3\x9c", false, "\x84\xe1\x9a"},  // typed umlauts
      {"\xe2\x82\xac", false, "?"},
      {"\xe2\x99\xaa\xe2\x86\x90\xe2\x8c\x82", false, "???"},  // glyphs of 13, 27, 127: no keys
      {"\xc3", true, "?"},                 // unfinished character after the wait
      {"\xc3\x1b[A", false, Bytes({'?', 0, 72})},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.Feed(c.In);
    if (c.Timeout) {
      EXPECT_TRUE(d.Waiting()) << c.In;
      d.Timeout();
    }
    std::string got(d.Keys.begin(), d.Keys.end());
    EXPECT_EQ(got, c.Keys) << "input " << testing::PrintToString(c.In);
    // Only a lone ESC that has not timed out may leave the decoder waiting. After every other row
    // it must be at rest, or the next key typed would be taken for the tail of an old sequence.
    EXPECT_EQ(d.Waiting(), c.In == "\x1b" && !c.Timeout) << testing::PrintToString(c.In);
  }
}

// ---------------------------------------------------------------- renderer

struct Pipe {
  // The read end does not block, so that Take can stop at an empty pipe. The pipe is enlarged to 1
  // MiB because the test draws and reads in the same thread: nobody empties it while a frame is
  // being written.
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    Read = fds[0];
    Write = fds[1];
    fcntl(Read, F_SETFL, O_NONBLOCK);
    fcntl(Write, F_SETPIPE_SZ, 1 << 20);
  }
  ~Pipe() {
    close(Read);
    close(Write);
  }
  // Returns everything written since the last call, or an empty string if nothing was. The loop
  // ends when read gives -1 on the empty pipe, or 0 once the write end is closed.
  std::string Take() {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(Read, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
    return s;
  }
  int Read, Write;
};

// A small terminal: just what the renderer may send, everything else is
// recorded as an error.
struct FakeTerminal {
  // Ch is a code page byte, already decoded from UTF-8; the colours are the numbers of the SGR
  // codes. The initial 0 is no such number, so a cell never cleared or drawn shows up as a
  // difference.
  struct Glyph {
    uint8_t Ch = ' ';
    int Fore = 0, Back = 0;
    bool Blink = false;
  };
  Glyph Cells[kScreenRows][kScreenCols];
  // Counted from 1, as in the cursor sequence; Put takes 1 off to index Cells.
  int Col = 1, Row = 1;
  // Both start switched on, so the renderer has to send the codes that turn them off.
  bool CursorOn = true, AutoWrap = true;
  int Fore = 37, Back = 40;
  bool Blink = false;
  std::vector<std::string> Errors;
  Utf8Decoder Utf8;

  // Splits the stream into escape sequences, control bytes and text. A sequence has to be complete
  // within one call, or it is recorded as unfinished; a UTF-8 character may be spread over two
  // calls, since the decoder is a member.
  void Feed(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(s[i]);
      if (b == 0x1b) {
        size_t j = i + 1;
        if (j >= s.size() || s[j] != '[') {
          Errors.push_back("bare ESC");
          continue;
        }
        // Skips the parameter bytes, 0x20 to 0x3F, up to the final letter. For ESC [5;10H,
        // Sequence gets "5;10" and 'H', and the scan goes on after the H.
        size_t k = j + 1;
        while (k < s.size() && static_cast<uint8_t>(s[k]) >= 0x20 && static_cast<uint8_t>(s[k]) <= 0x3F) ++k;
        if (k >= s.size()) {
          Errors.push_back("unfinished sequence");
          return;
        }
        Sequence(std::string(s.substr(j + 1, k - j - 1)), s[k]);
        i = k;
      } else if (b < 0x20 || b == 0x7F) {
        Errors.push_back("control byte " + std::to_string(b));
      } else {
        for (uint8_t c : Utf8.Feed(b)) Put(c);
      }
    }
  }
  void Sequence(const std::string& p, char final) {
    // Without parameters the cursor goes to 1,1; otherwise both numbers must be there. Clearing,
    // in the next branch, fills the cells with the current colours, so the colours have to be
    // reset before the screen is cleared.
    if (final == 'H') {
      int r = 1, c = 1;
      if (!p.empty() && sscanf(p.c_str(), "%d;%d", &r, &c) != 2) Errors.push_back("CUP " + p);
      Row = r;
      Col = c;
    } else if (final == 'J' && p == "2") {
      for (auto& row : Cells)
        for (auto& g : row) g = Glyph{' ', Fore, Back, Blink};
    } else if (final == 'm') {
      size_t pos = 0;
      // The bound includes p.size() so that the last number is handled too. For "0;93;44" pos runs
      // 0, 2, 5 and then 8, which is past the length of 7.
      while (pos <= p.size()) {
        size_t e = p.find(';', pos);
        if (e == std::string::npos) e = p.size();
        int n = std::stoi(p.substr(pos, e - pos));
        // The codes apply from left to right, so a 0 in front wipes the old colours and the
        // blinking before the new ones are set.
        if (n == 0) Fore = 37, Back = 40, Blink = false;
        else if (n == 5) Blink = true;
        else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) Fore = n;
        else if (n >= 40 && n <= 47) Back = n;
        else Errors.push_back("SGR " + p);
        pos = e + 1;
      }
    } else if ((final == 'h' || final == 'l') && (p == "?25" || p == "?7")) {
      (p == "?25" ? CursorOn : AutoWrap) = final == 'h';
    } else {
      Errors.push_back("sequence " + p + final);
    }
  }
  void Put(uint8_t c) {
    // The cursor sequence accepts any position, so the range is checked here, before it is used as
    // an index.
    if (Row < 1 || Row > kScreenRows || Col < 1 || Col > kScreenCols) {
      Errors.push_back("drawn outside the screen");
      return;
    }
    Cells[Row - 1][Col - 1] = Glyph{c, Fore, Back, Blink};
    // In the last column the cursor stays where it is if wrapping is off. With wrapping on, a real
    // terminal would carry on in the next row and could scroll the picture, hence the error.
    if (Col < kScreenCols)
      ++Col;
    else if (AutoWrap)
      Errors.push_back("wrapped");
  }
  // Empty when the terminal shows what `cells` holds.
  std::string Differences(const ScreenCells& cells) const {
    // Indexed by the PC colour number. The PC counts blue as 1 and red as 4, the terminal the
    // other way round, so 1 maps to 34 and 4 to 31; the bright colours 8 to 15 use 90 to 97.
    static const int fore[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    static const int back[8] = {40, 44, 42, 46, 41, 45, 43, 47};
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenCols; ++c) {
        const Cell& m = cells[r][c];
        const Glyph& g = Cells[r][c];
        // A cell holding 0 is drawn as a space, so the two have to compare equal.
        uint8_t ch = m.Ch == 0 ? ' ' : m.Ch;
        // The low four bits of the attribute are the foreground, the next three the background and
        // the top bit blinking. 0x1E is therefore 93 on 44 without blinking, and 0x8C is blinking
        // 91 on 40.
        if (g.Ch != ch || g.Fore != fore[m.Attr & 15] || g.Back != back[(m.Attr >> 4) & 7] ||
            g.Blink != ((m.Attr & 0x80) != 0))
          return "cell " + std::to_string(c + 1) + "," + std::to_string(r + 1);
      }
    return "";
  }
};

ScreenCells BlankCells() {
  ScreenCells cells;
  for (auto& row : cells) row.fill(Cell{});
  return cells;
}

TEST(TtyRenderer, DrawsOnlyWhatChanged) {
  Pipe p;
  TtyRenderer r(p.Write);
  ScreenCells cells = BlankCells();
  r.Present(cells, 1, 1, true);
  std::string first = p.Take();
  // rfind with position 0 looks only at the start, so this tests for a prefix. The order counts:
  // colours are reset before the clear, which would otherwise fill the screen with whatever colour
  // was set.
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[?7l\x1b[H\x1b[2J", 0), 0u);
  FakeTerminal t;
  t.Feed(first);
  EXPECT_EQ(t.Differences(cells), "");

  // The model counts from 0 and the terminal from 1, so [4][9] becomes row 5, column 10. After the
  // X the cursor has to be sent back to the 1,1 that was asked for.
  cells[4][9] = Cell{'X', 0x1E};
  r.Present(cells, 1, 1, true);
  EXPECT_EQ(p.Take(), "\x1b[5;10H\x1b[0;93;44mX\x1b[1;1H");

  r.Present(cells, 1, 1, true);
  EXPECT_EQ(p.Take(), "");

  // same colour and the cursor ends where the text ends: no codes needed
  cells[4][10] = Cell{'Y', 0x1E};
  r.Present(cells, 12, 5, true);
  EXPECT_EQ(p.Take(), "\x1b[5;11HY");

  cells[0][79] = Cell{0xDB, 0x8C};  // blinking light red block in the last column
  r.Present(cells, 12, 5, false);
  EXPECT_EQ(p.Take(), "\x1b[1;80H\x1b[0;5;91;40m\xe2\x96\x88\x1b[5;12H\x1b[?25l");

  r.Present(cells, 12, 5, true);
  EXPECT_EQ(p.Take(), "\x1b[?25h");

  r.Invalidate();
  r.Present(cells, 12, 5, true);
  std::string again = p.Take();
  EXPECT_EQ(again.rfind("\x1b[0m\x1b[?7l\x1b[H\x1b[2J", 0), 0u);
  // A terminal with no memory of the earlier frames proves that the new frame is complete in
  // itself.
  FakeTerminal t2;
  t2.Feed(again);
  EXPECT_EQ(t2.Differences(cells), "");
  EXPECT_TRUE(t2.Errors.empty());

  r.Bell();
  EXPECT_EQ(p.Take(), "\a");
}

// The console tells the renderer only the rows written since its last
// look: whatever changes the screen (writing, wrapping, scrolling a
// window, clearing) still reaches the terminal.
TEST(TtyRenderer, EveryChangeOfTheConsoleReachesTheTerminal) {
  Pipe p;
  TtyRenderer r(p.Write);
  Console con;
  con.AttachRenderer(&r);
  FakeTerminal t;
  // The text written at column 75 has 11 letters: six fit up to column 80 and five go on to the
  // next row. The line feeds in the window of rows 10 to 12 start on its last row and so scroll
  // it. The empty last step checks that presenting without a change does no harm.
  const std::function<void()> steps[] = {
      [&] { con.Write("Erste Zeile\r\nZweite"); },
      [&] { con.GotoXY(75, 3), con.Write("umgebrochen"); },
      [&] { con.Window(1, 10, 80, 12), con.GotoXY(1, 3), con.Write("A\r\nB\r\nC\r\n"); },
      [&] { con.GotoXY(3, 1), con.ClrEol(); },
      [&] { con.TextBackground(1), con.ClrScr(); },
      [&] { con.Window(1, 1, 80, 25), con.GotoXY(74, 25), con.WriteChar('9'); },
      [&] {},
  };
  // The same terminal is used through all the steps, so a row that one step failed to report would
  // still be wrong when compared.
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    con.Present();
    t.Feed(p.Take());
    EXPECT_EQ(t.Differences(con.Cells()), "") << "step " << i;
  }
  EXPECT_TRUE(t.Errors.empty());
  con.AttachRenderer(nullptr);
  r.Restore();
  p.Take();
}

// After the sysop's terminal was resized, the next frame is a whole one
// (what was drawn may be gone); without a resize nothing is sent again.
TEST(TtyRenderer, AResizedTerminalGetsAWholeFrame) {
  InstallSignalHandlers();
  Pipe p;
  TtyRenderer r(p.Write);
  ScreenCells cells = BlankCells();
  cells[0][0] = Cell{'Z', 0x07};
  TakeTerminalResized();
  r.Present(cells, 1, 1, true);
  p.Take();
  r.Present(cells, 1, 1, true);
  EXPECT_EQ(p.Take(), "");
  // raise returns only after the handler has run, so the resize is already recorded when Present
  // is called.
  raise(SIGWINCH);
  r.Present(cells, 1, 1, true);
  EXPECT_EQ(p.Take().rfind("\x1b[0m\x1b[?7l\x1b[H\x1b[2J", 0), 0u);
  r.Restore();
  p.Take();
}

TEST(TtyRenderer, ColoursOfEveryAttribute) {
  Pipe p;
  TtyRenderer r(p.Write);
  ScreenCells cells = BlankCells();
  r.Present(cells, 1, 1, true);
  p.Take();
  const int fore[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int back[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  // The attribute differs from the one before in each round, so colour codes must be sent each
  // time. For 0x9E the expected sequence is 0;5;93;44: reset, blink, foreground 14, background 1.
  for (int a = 0; a < 256; ++a) {
    cells[2][2] = Cell{static_cast<uint8_t>('A' + a % 2), static_cast<uint8_t>(a)};
    r.Present(cells, 1, 1, true);
    std::string want = "\x1b[0;"s + (a & 0x80 ? "5;" : "") + std::to_string(fore[a & 15]) + ";" +
                       std::to_string(back[(a >> 4) & 7]) + "m";
    std::string got = p.Take();
    EXPECT_NE(got.find(want), std::string::npos) << a << " " << got;
  }
}

// Random screens drawn one after another must leave the terminal showing
// the model every time, whatever bytes the cells hold.
TEST(TtyRenderer, TerminalFollowsTheModel) {
  Pipe p;
  TtyRenderer r(p.Write);
  FakeTerminal t;
  ScreenCells cells = BlankCells();
  // A fixed seed gives the same screens in each run, so a failing round can be repeated.
  std::mt19937 rng(437);
  for (int round = 0; round < 60; ++round) {
    // Every tenth round makes 2000 changes and rewrites much of the screen; the others change 0 to
    // 39 cells, which tests the jumps between scattered cells.
    int changes = round % 10 == 0 ? 2000 : static_cast<int>(rng() % 40);
    for (int i = 0; i < changes; ++i)
      cells[rng() % kScreenRows][rng() % kScreenCols] =
          Cell{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    int col = 1 + static_cast<int>(rng() % kScreenCols), row = 1 + static_cast<int>(rng() % kScreenRows);
    bool on = rng() % 4 != 0;
    if (round == 30) r.Invalidate();
    r.Present(cells, col, row, on);
    t.Feed(p.Take());
    ASSERT_EQ(t.Differences(cells), "") << "round " << round;
    // The cursor must be in the requested place even in rounds where it is hidden.
    ASSERT_EQ(t.Col, col);
    ASSERT_EQ(t.Row, row);
    ASSERT_EQ(t.CursorOn, on);
    ASSERT_TRUE(t.Errors.empty()) << t.Errors.front();
  }
  EXPECT_FALSE(t.AutoWrap);
}

// ---------------------------------------------------------------- raw mode

struct Pty {
  // Original is read before anything can switch to raw mode, so it is the yardstick for every
  // later restore.
  Pty() {
    EXPECT_EQ(openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(tcgetattr(Slave, &Original), 0);
  }
  ~Pty() {
    close(Master);
    close(Slave);
  }
  // Writing to the master side is what typing looks like to a program reading from the slave.
  void Type(std::string_view s) const { EXPECT_EQ(write(Master, s.data(), s.size()), ssize_t(s.size())); }
  int Master = -1, Slave = -1;
  termios Original{};
};

void ExpectSameTermios(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(0, memcmp(a.c_cc, b.c_cc, sizeof a.c_cc));
  EXPECT_EQ(cfgetispeed(&a), cfgetispeed(&b));
  EXPECT_EQ(cfgetospeed(&a), cfgetospeed(&b));
}

termios Current(int fd) {
  termios t{};
  EXPECT_EQ(tcgetattr(fd, &t), 0);
  return t;
}

TEST(TtyRaw, EnterAndRestore) {
  // The saved settings belong to the process, not to a keyboard object, so anything left by an
  // earlier test is cleared first.
  TtyRestore();
  Pty pty;
  {
    TtyKeyboard kb(pty.Slave);
    ASSERT_TRUE(kb.Raw());
    EXPECT_EQ(kb.PollFd(), pty.Slave);
    termios raw = Current(pty.Slave);
    // With these off, bytes arrive singly and unechoed, and Ctrl-C is a byte instead of a signal.
    // ICRNL has to be off as well so that Enter arrives as \r, and IXON so that Ctrl-S and Ctrl-Q
    // are not swallowed.
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(raw.c_oflag & OPOST);
    EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON));
    // With VMIN and VTIME both 0, a read returns at once even if nothing has been typed.
    EXPECT_EQ(raw.c_cc[VMIN], 0);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    // If the second entry saved the settings again, it would save raw ones and the restore below
    // would bring back raw mode.
    EXPECT_TRUE(TtyEnterRaw(pty.Slave));  // a second entry keeps the first settings
    TtyRestore();
    ExpectSameTermios(Current(pty.Slave), pty.Original);
    TtyRestore();
    ExpectSameTermios(Current(pty.Slave), pty.Original);
  }
  ExpectSameTermios(Current(pty.Slave), pty.Original);
}

TEST(TtyRaw, HaltRestoresTheTerminalAndTheScreen) {
  TtyRestore();
  // Halt runs the registered exit procedures, so those of other tests must not be among them.
  ResetExitProcs();
  Pty pty;
  Pipe p;
  TtyRenderer r(p.Write);
  TtyKeyboard kb(pty.Slave);
  ASSERT_TRUE(kb.Raw());
  r.Present(BlankCells(), 1, 1, false);
  p.Take();
  try {
    Halt(3);
  } catch (const HaltRequest& h) {
    EXPECT_EQ(h.Code, 3);
  }
  ExpectSameTermios(Current(pty.Slave), pty.Original);
  // Undoes what the frame set: colours, hidden cursor and wrapping. The cursor then goes to the
  // last row and a new line follows, so that later output starts below the picture.
  EXPECT_EQ(p.Take(), "\x1b[0m\x1b[?25h\x1b[?7h\x1b[25;1H\r\n");
  TtyRestore();
  EXPECT_EQ(p.Take(), "");  // nothing twice
  ResetExitProcs();
}

TEST(TtyRaw, SecondTerminateSignalRestoresAtOnce) {
  Pty pty;
  // The second signal ends the process, so it has to hit a child and not the test program.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ResetSignals();
    InstallSignalHandlers();
    TtyKeyboard kb(pty.Slave);
    // Each ending has its own code: 1 if raw mode failed, 2 if the second signal did not end the
    // child, and 143 (128 + 15) for the expected way out. _exit also skips the destructors, which
    // might restore the terminal themselves.
    if (!kb.Raw()) _exit(1);
    raise(SIGTERM);  // recorded, waiting for the orderly ending
    raise(SIGTERM);  // the ending is stuck: restore and leave
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  // The settings belong to the terminal and not to a process, so the parent sees through its own
  // descriptor how the child left them.
  ExpectSameTermios(Current(pty.Slave), pty.Original);
}

// KeyPressed has to decide when to stop, because a 0 from ReadKey can mean no key or the first
// half of an extended one. Both halves are collected as separate bytes.
std::string ReadKeys(TtyKeyboard& kb) {
  std::string s;
  platform::NewInputEpoch();  // as the door's wait would
  while (kb.KeyPressed()) s += static_cast<char>(kb.ReadKey());
  return s;
}

TEST(TtyKeyboard, KeysFromATerminal) {
  using testing_zox::Arrived;
  using testing_zox::Queued;
  TtyRestore();
  Pty pty;
  TtyKeyboard kb(pty.Slave);
  ASSERT_TRUE(kb.Raw());

  // Nothing typed: no wait, however long an escape may wait.
  kb.EscapeWaitMs = 5000;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(kb.KeyPressed());
  EXPECT_EQ(kb.ReadKey(), 0);
  // The limit of one second lies well below the escape wait of five, so the test fails if the wait
  // is entered with nothing typed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  kb.EscapeWaitMs = kEscapeWaitMs;

  pty.Type("\x1bOPx\xc3\xb6\r\x03");
  // Waits for all 8 bytes: three for F1, one for x, two for the umlaut, then Enter and Ctrl-C.
  // They make six bytes of keys, as F1 becomes two and the umlaut one.
  ASSERT_TRUE(Arrived(pty.Slave, 8));
  EXPECT_EQ(ReadKeys(kb), Bytes({0, 59, 'x', 0x94, 13, 3}));

  // A lone ESC is the Escape key once the escape wait is over.
  pty.Type("\x1b");
  ASSERT_TRUE(Arrived(pty.Slave, 1));
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadKeys(kb), "\x1b");
  auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound allows 5 ms of leeway for the clocks.
  EXPECT_GE(waited, std::chrono::milliseconds(kEscapeWaitMs - 5));
  EXPECT_LT(waited, testing_zox::kPatience);

  // The rest of a sequence typed while the keyboard waits still belongs
  // to it: it is typed once the ESC has been read.
  kb.EscapeWaitMs = int(testing_zox::kPatience.count());
  pty.Type("\x1b");
  ASSERT_TRUE(Arrived(pty.Slave, 1));
  // The thread holds back "[A" until the queue is empty, which shows that the keyboard has taken
  // the ESC. Typed earlier, the whole sequence could be read in one piece and the wait would go
  // untested.
  std::thread later([&] {
    testing_zox::WaitUntil([&] { return Queued(pty.Slave) == 0; });
    pty.Type("[A");
  });
  std::string keys = ReadKeys(kb);
  later.join();
  keys += ReadKeys(kb);
  EXPECT_EQ(keys, Bytes({0, 72}));
  TtyRestore();
}

TEST(TtyKeyboard, PipeInputAndItsEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TtyKeyboard kb(fds[0]);
    EXPECT_FALSE(kb.Raw());
    ASSERT_EQ(write(fds[1], "ab\x1b[B", 5), 5);
    // Once the write end is closed, the reader gets the five bytes and then the end of input.
    close(fds[1]);
    EXPECT_TRUE(kb.KeyPressed());
    EXPECT_FALSE(kb.Closed());  // keys still to read
    EXPECT_EQ(ReadKeys(kb), Bytes({'a', 'b', 0, 80}));
    EXPECT_FALSE(kb.KeyPressed());
    // poll ignores a negative descriptor, whereas a pipe at its end would report itself ready each
    // time and keep a waiting loop spinning.
    EXPECT_EQ(kb.PollFd(), -1);  // nothing more will come: not worth a poll
    EXPECT_TRUE(kb.Closed());    // so a local session can end
  }
  close(fds[0]);
}

// After a program had the terminal (the sysop's shell), the exit restores
// the settings found at the start, not what the program left behind.
TEST(TtyRaw, ExitRestoresTheStartSettingsAlsoAfterAShell) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios start{};
  ASSERT_EQ(tcgetattr(slave, &start), 0);
  // If echo were off from the start, the last checks could not tell the two sets of settings
  // apart.
  ASSERT_TRUE(start.c_lflag & ECHO);
  ASSERT_TRUE(TtyEnterRaw(slave));
  TtyRestore();  // the shell gets the terminal ...
  termios shellLeft = start;
  shellLeft.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  tcsetattr(slave, TCSANOW, &shellLeft);  // ... and leaves it raw
  // Must go raw without taking the present settings as those to restore: they lack ECHO and
  // ICANON, and the checks at the end would fail.
  ASSERT_TRUE(TtyReenterRaw(slave));
  TtyRestore();  // the door's exit
  termios end{};
  ASSERT_EQ(tcgetattr(slave, &end), 0);
  EXPECT_TRUE(end.c_lflag & ECHO);
  EXPECT_TRUE(end.c_lflag & ICANON);
  close(slave);
  close(master);
}

// An abort (or a crash) puts the terminal back before the default action.
TEST(Signals, AnAbortRestoresTheTerminalFirst) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Static because the lambda handed to SetEmergencyRestore captures nothing and can reach only
  // static or global variables. It is set before the fork so that the child has the descriptor
  // too.
  static int marker = -1;
  marker = fds[1];
  const pid_t pid = fork();
  if (pid == 0) {
    InstallSignalHandlers();
    SetEmergencyRestore([] { (void)!write(marker, "R", 1); });
    abort();
  }
  // While the parent held a write end open, the read below would block forever if the child wrote
  // nothing; now it would return 0.
  close(fds[1]);
  int st = 0;
  waitpid(pid, &st, 0);
  char c = 0;
  EXPECT_EQ(read(fds[0], &c, 1), 1);
  EXPECT_EQ(c, 'R');
  // The restore must not swallow the signal: the child still has to die from SIGABRT, so that
  // whoever started it sees the crash.
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGABRT);
  close(fds[0]);
}

}  // namespace
}  // namespace platform

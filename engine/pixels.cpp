// The half-block pixel renderer.
#include "engine/pixels.h"

#include <algorithm>

#include "door/door.h"

namespace engine {

namespace {

// A character outside '0'..'9' and 'a'..'f' is black, upper-case letters too: 'c' gives 12, 'C'
// gives 0.
int Colour(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int At(std::string_view row, size_t col) { return col < row.size() ? Colour(row[col]) : 0; }

// The PC keeps blue in bit 0 and red in bit 2, ANSI the other way round: PC red, 4, becomes 1.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The leading 0 ends an earlier bold but also drops the colours, so both are sent each time:
// Sgr(12, 1) gives ESC[1;31;44m.
std::string Sgr(int fore, int back) {
  return std::string("\x1b[") + (fore >= 8 ? "1;" : "0;") + std::to_string(30 + kAnsi[fore & 7]) + ";" +
         std::to_string(40 + kAnsi[back & 7]) + "m";
}

}  // namespace

std::vector<std::string> PixelLines(std::initializer_list<std::string_view> rows, int indent) {
  const std::vector<std::string_view> r(rows);
  std::vector<std::string> out;
  for (size_t y = 0; y < r.size(); y += 2) {
    const std::string_view top = r[y];
    const std::string_view bottom = y + 1 < r.size() ? r[y + 1] : std::string_view{};
    // Ends after the last pixel that is not black in either row; the black to its right is not
    // sent.
    size_t width = 0;
    for (size_t x = 0; x < std::max(top.size(), bottom.size()); ++x)
      if (At(top, x) != 0 || At(bottom, x) != 0) width = x + 1;
    std::string line = indent > 0 ? "\x1b[" + std::to_string(indent) + "C" : "";
    // -1 means no colour sent yet on this line, so its first glyph always gets an escape.
    int fore = -1, back = -1;
    for (size_t x = 0; x < width; ++x) {
      const int t = At(top, x), b = At(bottom, x);
      char glyph;
      int f = fore < 0 ? 7 : fore, k;
      // Backgrounds have only the eight dark colours, so a bright pixel needs the foreground. A
      // blank hides the foreground and a full block the background; the hidden colour keeps its
      // current value, which saves escapes.
      if (t == b) {
        if (t < 8) {
          glyph = ' ';
          k = t;
        } else {
          glyph = '\xdb';
          f = t;
          k = back < 0 ? 0 : back;
        }
      } else if (b < 8) {
        glyph = '\xdf';
        f = t;
        k = b;
      } else if (t < 8) {
        glyph = '\xdc';
        f = b;
        k = t;
      } else {  // two bright colours: the lower one darkened
        glyph = '\xdf';
        f = t;
        k = b & 7;
      }
      if (f != fore || k != back) {
        line += Sgr(f, k);
        fore = f;
        back = k;
      }
      line += glyph;
    }
    out.push_back(line + "\x1b[0m");
  }
  return out;
}

void DrawPixels(std::initializer_list<std::string_view> rows, int indent) {
  for (const std::string& line : PixelLines(rows, indent)) door::DoorWriteLn(line);
}

}  // namespace engine

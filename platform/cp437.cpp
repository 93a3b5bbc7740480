#include "platform/cp437.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The PC's glyph for every byte, as Unicode code points.
constexpr char32_t kGlyphs[256] = {
    // 0x00: blank, then the picture glyphs of the control bytes
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20..0x7E: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,  // 0x7F: house
    // 0x80: accented letters
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0: shades, then single and double lines
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0: lines, then blocks
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Other code points commonly used for the same glyphs.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {0x00F8, 0xED},  // o with stroke, drawn alike
    {0x03B2, 0xE1},  // beta, the glyph of sharp s
    {0x03BC, 0xE6},  // mu
    {0x03D5, 0xED},  // phi symbol
    {0x2126, 0xEA},  // ohm sign
    {0x2205, 0xED},  // empty set
    {0x2208, 0xEE},  // element of
    {0x2211, 0xE4},  // n-ary sum
};

struct Utf8Glyph {
  char Bytes[4] = {};
  uint8_t Len = 0;
};

// Splits the code point into six-bit groups behind a lead byte. U+00E9 gives C3 A9, and U+2588
// gives E2 96 88. Code points above U+FFFF would not fit the last branch.
constexpr Utf8Glyph Encode(char32_t cp) {
  Utf8Glyph g;
  if (cp < 0x80) {
    g.Bytes[0] = static_cast<char>(cp);
    g.Len = 1;
  } else if (cp < 0x800) {
    g.Bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    g.Bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    g.Len = 2;
  } else {  // every glyph lies in the basic multilingual plane
    g.Bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    g.Bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    g.Bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    g.Len = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> MakeUtf8Table() {
  std::array<Utf8Glyph, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = Encode(kGlyphs[i]);
  return t;
}
constexpr std::array<Utf8Glyph, 256> kUtf8 = MakeUtf8Table();

struct Reverse {
  char32_t Cp;
  uint8_t Byte;
};
// Has to equal the number of entries MakeReverse appends, here 168: too small and it writes past
// the array, too large and zero entries are sorted in. Byte 0 and 0x20..0x7E are left out because
// CodePointToCp437 answers ASCII before it searches.
constexpr size_t kReverseCount = 1 + 31 + 128 + std::size(kAliases);  // 0x7F, 1..31, 0x80..0xFF

constexpr std::array<Reverse, kReverseCount> MakeReverse() {
  std::array<Reverse, kReverseCount> r{};
  size_t n = 0;
  for (int i = 1; i < 32; ++i) r[n++] = {kGlyphs[i], static_cast<uint8_t>(i)};
  r[n++] = {kGlyphs[0x7F], 0x7F};
  for (int i = 0x80; i < 256; ++i) r[n++] = {kGlyphs[i], static_cast<uint8_t>(i)};
  for (auto [cp, b] : kAliases) r[n++] = {cp, b};
  std::sort(r.begin(), r.end(), [](const Reverse& a, const Reverse& b) { return a.Cp < b.Cp; });
  return r;
}

// By code point, for the search.
constexpr std::array<Reverse, kReverseCount> kReverse = MakeReverse();

}  // namespace

// The view points into the static table, so it stays valid for the whole run; its length is 1 to 3
// bytes.
std::string_view Cp437ToUtf8(uint8_t c) {
  const Utf8Glyph& g = kUtf8[c];
  return std::string_view(g.Bytes, g.Len);
}

std::string Cp437ToUtf8(std::string_view s) {
  std::string out;
  // Only an estimate: ten full blocks need 30 bytes, and the string then grows by itself.
  out.reserve(s.size() * 2);
  for (char c : s) out += Cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

std::optional<uint8_t> CodePointToCp437(char32_t cp) {
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  const auto& t = kReverse;
  auto it = std::lower_bound(t.begin(), t.end(), cp,
                             [](const Reverse& r, char32_t v) { return r.Cp < v; });
  if (it != t.end() && it->Cp == cp) return it->Byte;
  return std::nullopt;
}

// Have_ is at most 3 here, since Feed clears it when a character is complete, so these marks and
// the result of the next byte fit the four places in Out.
void Utf8Decoder::Abandon(Out& o) {
  for (uint8_t i = 0; i < Have_; ++i) Push(o, '?');
  Have_ = 0;
}

// Each lead byte sets the length and the range allowed for the second byte; later bytes add six
// bits each. For E2 96 88, Cp_ goes 0x2, 0x96, 0x2588, and the third call returns 0xDB.
Utf8Decoder::Out Utf8Decoder::Feed(uint8_t b) {
  Out o;
  if (Have_ > 0) {
    if (b >= Lo_ && b <= Hi_) {
      Cp_ = (Cp_ << 6) | (b & 0x3F);
      // Only the second byte can have a narrower range; those after it may be anything from 80 to
      // BF.
      Lo_ = 0x80;
      Hi_ = 0xBF;
      if (++Have_ == Need_) {
        Have_ = 0;
        Push(o, CodePointToCp437(Cp_).value_or('?'));
      }
      return o;
    }
    // After C3, a 41 yields '?' and then 'A', so a broken character does not swallow the one
    // behind it.
    Abandon(o);  // b is looked at afresh below
  }
  if (b < 0x80) {
    Push(o, b);
  } else if (b >= 0xC2 && b <= 0xDF) {
    // Leads C0 and C1 could only spell code points below 0x80 in two bytes, so the range starts at
    // C2.
    Cp_ = b & 0x1F;
    Need_ = 2;
    Have_ = 1;
    Lo_ = 0x80;
    Hi_ = 0xBF;
  } else if (b >= 0xE0 && b <= 0xEF) {
    Cp_ = b & 0x0F;
    Need_ = 3;
    Have_ = 1;
    Lo_ = b == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
    Hi_ = b == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    // Nothing above U+FFFF is in the table, but the sequence is still followed to its end so that
    // it gives one '?' and not four.
    Cp_ = b & 0x07;
    Need_ = 4;
    Have_ = 1;
    Lo_ = b == 0xF0 ? 0x90 : 0x80;
    Hi_ = b == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
  } else {
    Push(o, '?');  // stray continuation byte, C0, C1, F5..FF
  }
  return o;
}

Utf8Decoder::Out Utf8Decoder::Finish() {
  Out o;
  Abandon(o);
  return o;
}

std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  // Enough for any input, as no byte adds more than one byte to the output.
  out.reserve(s.size());
  Utf8Decoder d;
  for (char c : s)
    for (uint8_t b : d.Feed(static_cast<uint8_t>(c))) out += static_cast<char>(b);
  for (uint8_t b : d.Finish()) out += static_cast<char>(b);
  return out;
}

}  // namespace platform

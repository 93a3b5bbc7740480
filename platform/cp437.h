// Code page 437 and UTF-8: the PC's screen glyphs on a Unicode terminal,
// and terminal input back to the PC's characters.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph the PC shows for byte c, as UTF-8. 1..31 and 127 are the
// PC's picture glyphs, 0 is a blank. Never a control character.
std::string_view Cp437ToUtf8(uint8_t c);
// Every byte through the glyph table above.
std::string Cp437ToUtf8(std::string_view s);

// The code page 437 byte of a Unicode code point. U+0000..U+007F are
// themselves; the picture glyphs give 1..31 and 127. nullopt when the
// code page has no such character.
std::optional<uint8_t> CodePointToCp437(char32_t cp);

// Converts UTF-8 text. A character the code page lacks becomes '?', and
// so does every byte that is not part of a well-formed UTF-8 character.
std::string Utf8ToCp437(std::string_view s);

// Byte-by-byte UTF-8 to code page 437, for input arriving in pieces.
struct Utf8Decoder {
  // What one fed byte gives: usually nothing (inside a character) or one
  // byte, but a byte that cuts a pending character short gives a '?' for
  // each byte of that character before its own result.
  struct Out {
    std::array<uint8_t, 4> Bytes{};
    uint8_t Count = 0;
    const uint8_t* begin() const { return Bytes.data(); }
    const uint8_t* end() const { return Bytes.data() + Count; }
    bool empty() const { return Count == 0; }
  };

  Out Feed(uint8_t b);
  // Ends the input: the bytes of an unfinished character become '?'.
  Out Finish();
  bool Pending() const { return Have_ > 0; }

 private:
  void Push(Out& o, uint8_t c) { o.Bytes[o.Count++] = c; }
  void Abandon(Out& o);

  char32_t Cp_ = 0;
  uint8_t Have_ = 0;  // bytes of the current character seen
  uint8_t Need_ = 0;  // bytes it has in all
  uint8_t Lo_ = 0x80, Hi_ = 0xBF;  // range of the next continuation byte
};

}  // namespace platform

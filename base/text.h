// Text helpers of the whole game: plain functions on strings of code page
// 437 bytes. This header includes nothing of the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// s without the blanks (only ' ') at its ends.
std::string TrimSpaces(std::string_view s);
// s behind 40 - len/2 blanks (none when that is not positive), cut to 255.
std::string CenterText(std::string_view s);
// s with blanks behind it up to `width`; longer text stays whole.
std::string PadRight(std::string_view s, size_t width);
std::string IntToStr(int32_t n);

// John smith from JOHN SMITH: ASCII capitals after the first character
// become small letters.
std::string NameCase(std::string_view s);
// Command lines: a..z to capitals, the capital umlauts to two letters,
// cut to 255.
std::string NormalizeCommand(std::string_view s);
// Text typed by one player and shown to another, without control bytes
// (0..31 and 127).
std::string StripControls(std::string_view s);

// The lines of a DOS text file, a byte at a time: CR LF, LF or a lone CR
// ends a line, Ctrl-Z ends the text, a line is cut to `maxLine`
// characters. A line begun that no line end closes counts at the end.
class DosLineSplitter {
 public:
  explicit DosLineSplitter(size_t maxLine = 255) : Max_(maxLine) {}
  // Takes the next byte; true when it ended a line (take it with Take()).
  // From Ctrl-Z on, bytes are ignored.
  bool Feed(char c);
  // The text has ended (Ctrl-Z came): nothing more counts.
  bool Ended() const { return Ended_; }
  // At the end of the text: true when a line is left open (take it).
  bool Finish() const { return Open_; }
  // The line ended (or left open), handed over.
  std::string Take();

 private:
  size_t Max_;
  std::string Line_;
  bool Open_ = false;     // a line has begun that no line end closed yet
  bool AfterCr_ = false;  // the last byte was a CR: an LF now ends nothing
  bool Ended_ = false;
};

// Every line of a DOS text, as DosLineSplitter cuts them.
std::vector<std::string> DosLines(std::string_view bytes, size_t maxLine = 255);

// Empties an output buffer. Room for a line or two stays; the room of a
// whole screen goes back to the heap, so that a door idling at its prompt
// holds none of it.
inline void EmptyBuffer(std::string& s) {
  constexpr size_t kKept = 1024;
  if (s.capacity() > kKept)
    std::string().swap(s);
  else
    s.clear();
}

}  // namespace base

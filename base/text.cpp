#include "base/text.h"

#include <utility>

#include "base/ascii.h"

namespace base {

std::string TrimSpaces(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string CenterText(std::string_view s) {
  // Signed, because long text makes this negative: 11 characters give 40 - 5 = 35 blanks, 100 give
  // -10 and so none.
  int pad = 40 - static_cast<int>(s.size() / 2);
  std::string r = pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + std::string(s) : std::string(s);
  if (r.size() > 255) r.resize(255);
  return r;
}

std::string PadRight(std::string_view s, size_t width) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

std::string IntToStr(int32_t n) { return std::to_string(n); }

std::string NameCase(std::string_view s) {
  std::string r(s);
  for (size_t i = 1; i < r.size(); ++i)
    if (r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] - 'A' + 'a');
  return r;
}

std::string NormalizeCommand(std::string_view s) {
  std::string r;
  // Each umlaut grows by one byte; the spare 8 usually saves a second allocation.
  r.reserve(s.size() + 8);
  for (char c : s) {
    switch (static_cast<uint8_t>(c)) {
      case 0x9a:
        r += "UE";
        break;
      case 0x8e:
        r += "AE";
        break;
      case 0x99:
        r += "OE";
        break;
      default:
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  if (r.size() > 255) r.resize(255);
  return r;
}

std::string StripControls(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    // Where char is signed, bytes from 128 up are negative and would fail the test against 32;
    // unsigned keeps umlauts and block graphics.
    const uint8_t b = static_cast<uint8_t>(c);
    if (b >= 32 && b != 127) r.push_back(c);
  }
  return r;
}

bool DosLineSplitter::Feed(char c) {
  if (Ended_) return false;
  const bool afterCr = AfterCr_;
  AfterCr_ = c == '\r';
  if (c == kCtrlZ) {
    Ended_ = true;
    return false;
  }
  if (c == '\n' && afterCr) return false;  // the second byte of CR LF
  if (c == '\r' || c == '\n') {
    Open_ = false;
    return true;
  }
  if (Line_.size() < Max_) Line_.push_back(c);
  Open_ = true;
  return false;
}

std::string DosLineSplitter::Take() {
  Open_ = false;
  return std::exchange(Line_, {});
}

std::vector<std::string> DosLines(std::string_view bytes, size_t maxLine) {
  std::vector<std::string> lines;
  DosLineSplitter split(maxLine);
  for (char c : bytes) {
    if (split.Feed(c)) lines.push_back(split.Take());
    if (split.Ended()) break;
  }
  if (split.Finish()) lines.push_back(split.Take());
  return lines;
}

}  // namespace base

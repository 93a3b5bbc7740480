// Bytes as the expected files of the tests hold them, so that a diff
// reads well: "\e" for escape, "\\" for a backslash, "\r\n" followed by a
// line break, other control bytes and bytes above 126 as "\xNN".
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_zox {

inline std::string Escape(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "\\r\\n\n";
      ++i;
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == 27) {
      out += "\\e";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c > 126) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace testing_zox

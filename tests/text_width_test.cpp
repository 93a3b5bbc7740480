// Every line of text in the program's sources fits the caller's 80
// columns: each string literal (adjacent ones joined, as the compiler
// joins them) is drawn as a terminal would draw it, escape sequences and
// cursor moves included, and no character may land beyond column 80.
// A few texts of the original are one character wider; they stay as the
// original wrote them and are listed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "harness/caller_screen.h"

namespace fs = std::filesystem;

namespace {

// Quoted texts of the original, kept byte for byte although 81 wide.
const std::set<std::string> kOriginalWideTexts = {
    "\xfe GO bla / GO 1..n : Geht zum ZOX!ZUB Ort namens `bla` (falls so einer existiert)",
    "kaeufers wirfst, ueberlegst du es dir nochmal. Kauf lieber eine Karte (BUY KARTE)",
};

// The folders whose texts reach a screen, and the front end's greeting.
const char* const kTextSources[] = {"door", "screen", "session", "players", "nodes", "engine", "world",
                                    "server/greeting.cpp"};

struct Literal {
  size_t Line;
  std::string Text;  // the bytes the program holds
};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Decodes the body of a string literal that starts at src[i] (after the
// opening quote); i ends after the closing quote.
std::string Decode(const std::string& src, size_t& i) {
  std::string out;
  while (i < src.size() && src[i] != '"') {
    if (src[i] != '\\') {
      out += src[i++];
      continue;
    }
    const char e = src[i + 1];
    i += 2;
    if (e == 'x') {
      int v = 0;
      while (i < src.size() && IsHex(src[i])) v = v * 16 + std::stoi(std::string(1, src[i++]), nullptr, 16);
      out += static_cast<char>(v);
    } else if (e >= '0' && e <= '7') {
      int v = e - '0';
      for (int k = 0; k < 2 && i < src.size() && src[i] >= '0' && src[i] <= '7'; ++k) v = v * 8 + (src[i++] - '0');
      out += static_cast<char>(v);
    } else {
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'a': out += '\a'; break;
        case 'e': out += '\x1b'; break;
        default: out += e; break;  // \" \\ \' \?
      }
    }
  }
  ++i;
  return out;
}

// The string literals of a C++ source, adjacent ones joined.
std::vector<Literal> Literals(const std::string& src) {
  std::vector<Literal> out;
  size_t line = 1;
  bool joinable = false;  // only blanks since the last literal
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (c == '\n') ++line;
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (src.compare(i, 2, "/*") == 0) {
      const size_t end = src.find("*/", i);
      line += size_t(std::count(src.begin() + long(i), src.begin() + long(end), '\n'));
      i = end + 2;
      continue;
    }
    if (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
      for (++i; src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
      joinable = false;
      continue;
    }
    if (c == 'R' && src.compare(i, 2, "R\"") == 0) {
      const size_t open = src.find('(', i);
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t end = src.find(close, open);
      line += size_t(std::count(src.begin() + long(i), src.begin() + long(end), '\n'));
      i = end + close.size();
      joinable = false;
      continue;
    }
    if (c == '"') {
      ++i;
      const size_t at = line;
      std::string text = Decode(src, i);
      if (joinable)
        out.back().Text += text;
      else
        out.push_back({at, std::move(text)});
      joinable = true;
      continue;
    }
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') joinable = false;
    ++i;
  }
  return out;
}

// The lines of `text` as a terminal draws them: for each line, the last
// column a character lands in (CUF stops at the right margin).
std::vector<std::pair<std::string, int>> DrawnLines(const std::string& text) {
  std::vector<std::pair<std::string, int>> lines;
  std::string shown;
  int col = 1, widest = 0, saved = 1;
  auto end = [&] {
    if (widest > 0) lines.push_back({shown, widest});
    shown.clear();
    widest = 0;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      size_t j = i + 2;
      while (j < text.size() && !(text[j] >= 0x40 && text[j] <= 0x7e)) ++j;
      if (j == text.size()) break;
      const std::string params = text.substr(i + 2, j - i - 2);
      const int n = testing_zox::CsiParam(params, 0, 1);
      switch (text[j]) {
        case 'C': col = std::min(80, col + n); break;
        case 'D': col = std::max(1, col - n); break;
        case 'H':
        case 'f': col = testing_zox::CsiParam(params, 1, 1); break;
        case 'J': col = 1; break;
        case 's': saved = col; break;
        case 'u': col = saved; break;
        default: break;
      }
      i = j;
    } else if (c == '\r') {
      col = 1;  // the same row, written over
    } else if (c == '\n') {
      col = 1;
      end();
    } else if (c == '\b') {
      col = std::max(1, col - 1);
    } else if (c == '\t') {
      col = (col - 1) / 8 * 8 + 9;
    } else if (c >= 32 || c == 0x1b) {
      shown += static_cast<char>(c);
      widest = std::max(widest, col);
      ++col;
    }
  }
  end();
  return lines;
}

TEST(TextWidth, EveryLineOfOurTextsFitsEightyColumns) {
  const fs::path root = ZOX_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const char* source : kTextSources) {
    const fs::path p = root / source;
    if (fs::is_regular_file(p)) files.push_back(p);
    if (!fs::is_directory(p)) continue;
    for (const auto& e : fs::recursive_directory_iterator(p))
      if (e.path().extension() == ".cpp" || e.path().extension() == ".h") files.push_back(e.path());
  }
  std::set<std::string> originalsSeen;
  size_t lines = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string src((std::istreambuf_iterator<char>(in)), {});
    for (const Literal& lit : Literals(src)) {
      for (const auto& [shown, width] : DrawnLines(lit.Text)) {
        ++lines;
        if (width <= 80) continue;
        if (kOriginalWideTexts.contains(shown)) {
          originalsSeen.insert(shown);
          continue;
        }
        ADD_FAILURE() << fs::relative(file, root).string() << ":" << lit.Line << ": " << width
                      << " columns: " << shown;
      }
    }
  }
  EXPECT_GT(lines, 5000u);  // the scan found the texts
  EXPECT_EQ(originalsSeen, kOriginalWideTexts);  // the list names only texts still there
}

// The drawing the scan relies on.
TEST(TextWidth, LinesAreMeasuredAsATerminalDrawsThem) {
  using Lines = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(DrawnLines("abc\r\nde"), (Lines{{"abc", 3}, {"de", 2}}));
  EXPECT_EQ(DrawnLines("\x1b[21C\x1b[1mpress\x1b[0m"), (Lines{{"press", 26}}));
  EXPECT_EQ(DrawnLines("\x1b[70C" + std::string(20, 'x')), (Lines{{std::string(20, 'x'), 90}}));
  EXPECT_EQ(DrawnLines("\x1b[99Cx"), (Lines{{"x", 80}}));  // the move stops at the margin
  EXPECT_EQ(DrawnLines("\x1b[255D\x1b[21Cab\b\bcd"), (Lines{{"abcd", 23}}));
  EXPECT_EQ(DrawnLines("\x1b[10;75fabcdefg"), (Lines{{"abcdefg", 81}}));
  EXPECT_EQ(DrawnLines("\t\tx"), (Lines{{"x", 17}}));
  EXPECT_TRUE(DrawnLines("\x1b[0m\r\n").empty());
}

TEST(TextWidth, LiteralsAreReadAsTheCompilerJoinsThem) {
  const std::string src =
      "// \"not this\"\nauto a = \"ab\" \"c\\x41\" /* \"nor this\" */;\nchar q = '\"'; int n = 1'000;\n"
      "auto b = R\"(raw \"x\")\"; auto c = \"\\\"d\\\\\";\n";
  const auto lits = Literals(src);
  ASSERT_EQ(lits.size(), 2u);
  EXPECT_EQ(lits[0].Text, "abcA");
  EXPECT_EQ(lits[0].Line, 2u);
  EXPECT_EQ(lits[1].Text, "\"d\\");
  EXPECT_EQ(lits[1].Line, 4u);
}

}  // namespace

// Game texts are code page 437 bytes written as \xNN escapes: a raw byte
// above 127 in a source file would be UTF-8 on the caller's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TEST(SourceText, ProgramSourcesAreSevenBitAscii) {
  const fs::path root = ZOX_SOURCE_DIR;
  size_t files = 0;
  for (const char* dir : {"platform", "door", "screen", "session", "players", "nodes", "engine", "world", "tools"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      ++files;
      size_t line = 1;
      for (char c : text) {
        if (c == '\n') ++line;
        if (static_cast<unsigned char>(c) > 127) {
          ADD_FAILURE() << e.path() << ":" << line << " has a byte above 127";
          break;
        }
      }
    }
  }
  EXPECT_GT(files, 20u);
}

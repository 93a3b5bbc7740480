// Rules the program's sources keep, checked on the sources themselves.
//
// Game texts are code page 437 bytes written as \xNN escapes: a raw byte
// above 127 in a source file would be UTF-8 on the caller's line.
//
// The story's state and the routines go by name: a story flag is
// Flags[Flag::...] (a switch of the call SessionFlags[Switch::...]), a
// mission step Step::..., a routine Routine::...; a bare number in their
// place is a fault the compiler cannot see.
//
// The folders stand on floors (docs/ARCHITECTURE.md): a file includes
// headers of its own floor and the floors below it, and the ties that climb
// on purpose are listed here with their reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every .cpp and .h below the source root's folder `dir`.
std::vector<fs::path> SourcesIn(const char* dir) {
  std::vector<fs::path> files;
  const fs::path root = fs::path(ZOX_SOURCE_DIR) / dir;
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto ext = e.path().extension();
    if (ext == ".cpp" || ext == ".h") files.push_back(e.path());
  }
  return files;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The source with its comments and the insides of its string and
// character literals blanked; line ends stay, so lines count as in the
// file.
std::string CodeOnly(std::string_view src) {
  std::string out(src);
  size_t i = 0;
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < src.size()) {
    const char c = src[i];
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      const size_t end = src.find('\n', i);
      const size_t to = end == std::string_view::npos ? src.size() : end;
      blank(i, to);
      i = to;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      const size_t end = src.find("*/", i + 2);
      const size_t to = end == std::string_view::npos ? src.size() : end + 2;
      blank(i, to);
      i = to;
    } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1]))))) {
      size_t k = i + 1;
      while (k < src.size() && src[k] != c && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
      blank(i + 1, k);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

size_t LineOf(const std::string& text, size_t at) {
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The identifier that ends just before `at` (blanks skipped), or "".
std::string WordBefore(const std::string& text, size_t at) {
  size_t end = at;
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 && (std::isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_')) --begin;
  return text.substr(begin, end - begin);
}

bool IsTypeName(const std::string& word) {
  static const std::regex type(R"(u?int\d+_t|size_t|int|unsigned|short|long|char|auto)");
  return std::regex_match(word, type);
}

struct Finding {
  size_t Line;
  std::string What;
};

// Where a number stands in the place of a flag, a switch, a mission step
// or a routine.
std::vector<Finding> BareStoryNumbers(std::string_view source) {
  const std::string code = CodeOnly(source);
  std::vector<Finding> found;
  // Line by line (the rules never span lines), and only the lines that
  // name what a rule looks for: std::regex is slow.
  std::vector<std::pair<size_t, std::string>> lines;
  for (size_t at = 0, line = 1; at < code.size(); ++line) {
    const size_t end = std::min(code.find('\n', at), code.size());
    std::string text = code.substr(at, end - at);
    if (text.find("Flags") != std::string::npos || text.find("ission") != std::string::npos ||
        text.find("Routine") != std::string::npos || text.find("Run") != std::string::npos)
      lines.emplace_back(line, std::move(text));
    at = end + 1;
  }
  auto each = [&](const std::regex& rule, const char* what, auto keep) {
    for (const auto& [line, text] : lines)
      for (auto it = std::sregex_iterator(text.begin(), text.end(), rule); it != std::sregex_iterator(); ++it)
        if (keep(text, *it)) found.push_back({line, what});
  };
  const auto always = [](const std::string&, const std::smatch&) { return true; };
  each(std::regex(R"(\bFlags\s*\[\s*\d)"), "a story flag by number (Flag::)", always);
  each(std::regex(R"(\bSessionFlags\s*\[\s*\d)"), "a switch by number (Switch::)", always);
  // Mission compared, set or counted from a number; a member declared
  // with its initial value (uint8_t Mission = 0) is no use of a step.
  each(std::regex(R"(\b[Mm]ission\s*(==|!=|<=|>=|<|>|=|-|\+)\s*\d)"), "a mission step by number (Step::)",
       [](const std::string& text, const std::smatch& m) {
         return !IsTypeName(WordBefore(text, static_cast<size_t>(m.position())));
       });
  each(std::regex(R"(\b\d+\s*(==|!=|<=|>=|<|>)\s*(\w+\s*(\.|->)\s*)*[Mm]ission\b)"),
       "a mission step by number (Step::)", always);
  each(std::regex(R"(\b(CallRoutine|RoutineRoom|IsRoomRoutine|Run|RunRoutine)\s*\(\s*\d)"),
       "a routine by number (Routine::)", always);
  // The cases of a switch on the mission step: its condition, then its
  // braces.
  const std::regex numberCase(R"(\bcase\s+\d+\s*:)");
  for (size_t at = code.find("switch"); at != std::string::npos; at = code.find("switch", at + 1)) {
    size_t k = code.find('(', at);
    if (k == std::string::npos) break;
    size_t depth = 0, end = k;
    for (; end < code.size(); ++end) {
      if (code[end] == '(') ++depth;
      if (code[end] == ')' && --depth == 0) break;
    }
    const std::string condition = code.substr(k, end - k);
    const size_t open = code.find('{', end);
    if (condition.find("ission") == std::string::npos || open == std::string::npos) continue;
    size_t close = open;
    for (depth = 0; close < code.size(); ++close) {
      if (code[close] == '{') ++depth;
      if (code[close] == '}' && --depth == 0) break;
    }
    const std::string body = code.substr(open, close - open);
    for (auto c = std::sregex_iterator(body.begin(), body.end(), numberCase); c != std::sregex_iterator(); ++c)
      found.push_back({LineOf(code, open + static_cast<size_t>(c->position())), "a mission step by number (Step::)"});
  }
  return found;
}

}  // namespace

TEST(SourceText, ProgramSourcesAreSevenBitAscii) {
  size_t files = 0;
  for (const char* dir : {"platform", "door", "screen", "session", "players", "nodes", "engine", "world", "tools"}) {
    for (const fs::path& path : SourcesIn(dir)) {
      const std::string text = ReadWhole(path);
      ++files;
      size_t line = 1;
      for (char c : text) {
        if (c == '\n') ++line;
        if (static_cast<unsigned char>(c) > 127) {
          ADD_FAILURE() << path << ":" << line << " has a byte above 127";
          break;
        }
      }
    }
  }
  EXPECT_GT(files, 20u);
}

TEST(StoryNames, TheScannerFindsEveryBareNumberAndNothingElse) {
  struct Case {
    const char* Source;
    size_t Found;  // findings
  } cases[] = {
      {"if (p.Flags[5] == 1) {}", 1},
      {"p.Flags [ 7 ] = 0;", 1},
      {"gSession.SessionFlags[3] = true;", 1},
      {"if (p.Flags[Flag::OverheardTalk] == 1) {}", 0},
      {"for (size_t i = 2; i <= 20; ++i) rec.Flags[i] = 0;", 0},
      {"if (gSession.Player.Mission >= 5) {}", 1},
      {"p.Mission = 12;", 1},
      {"if (p.Mission != 11 && p.Mission < Step::Solved) {}", 1},
      {"if (10 <= p.Mission) {}", 1},
      {"const auto& g = kGossip[mission - 5];", 1},
      {"uint8_t Mission = 0;  // a member", 0},
      {"constexpr size_t Mission = 317;", 0},
      {"p.Mission = Step::RatsDead;", 0},
      {"switch (gSession.Player.Mission) {\n  case 0: return A();\n  case Step::Paid: {\n    break;\n  }\n  case 8: "
       "break;\n}",
       2},
      {"switch (n) {\n  case 1: break;\n}", 0},
      {"CallRoutine(27);", 1},
      {"Usual(5, \"HAFEN\", Run(29), \"der Hafen\"),", 1},
      {"return MoveTo(RoutineRoom(61), 2);", 1},
      {"Run(Routine::Hoehle, LabDoor::FromHall); CallRoutine(answer == 4 ? Routine::A : Routine::B);", 0},
      // Comments and texts may say what they like.
      {"// Flags[8] is set by the rats; routine CallRoutine(40) after p.Mission = 12", 0},
      {"/* Mission == 5 */ DoorWriteLn(\"Flags[2] Mission = 3 Run(7)\");", 0},
      {"DoorWriteLn(\"a \\\" Flags[1]\"); char q = '\"'; int x = 1'000;", 0},
  };
  for (const Case& c : cases) {
    const auto found = BareStoryNumbers(c.Source);
    EXPECT_EQ(found.size(), c.Found) << c.Source;
  }
  const auto lines = BareStoryNumbers("void A() {\n  // Flags[1]\n  x = p.Flags[4];\n}\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Line, 3u);
}

TEST(StoryNames, NoRoomOrEngineNamesTheStoryByNumber) {
  size_t files = 0;
  for (const char* dir : {"world", "engine", "screen", "session", "players", "nodes"}) {
    for (const fs::path& path : SourcesIn(dir)) {
      ++files;
      for (const Finding& f : BareStoryNumbers(ReadWhole(path)))
        ADD_FAILURE() << fs::relative(path, ZOX_SOURCE_DIR).string() << ":" << f.Line << ": " << f.What;
    }
  }
  EXPECT_GT(files, 100u);
}

namespace {

// The floors, lowest first. A file's floor is that of the first folder of
// its path.
struct Floor {
  std::string_view Folder;
  int Level;
};
constexpr Floor kFloors[] = {
    {"base", 0},    {"platform", 1}, {"door", 2},   {"screen", 3}, {"players", 4},
    {"nodes", 4},   {"session", 5},  {"engine", 6}, {"world", 7},
};
// Programs beside the door, standing on the nodes floor: they include the
// floors up to it, and nothing includes them but themselves.
constexpr Floor kBeside[] = {{"server", 4}, {"tools", 4}};
// Folders the program never includes.
constexpr std::string_view kOutside[] = {"tests", "bench", "fuzz"};

// The includes that climb on purpose.
struct Tie {
  std::string_view File;
  std::string_view Header;
  std::string_view Why;
};
constexpr Tie kTies[] = {
    {"session/main.cpp", "engine/dispatch.h",
     "the program's entry point stands on every floor: it opens the door, starts the session, then the dispatcher"},
};

const Floor* FloorOf(std::string_view folder) {
  for (const Floor& f : kFloors)
    if (f.Folder == folder) return &f;
  for (const Floor& f : kBeside)
    if (f.Folder == folder) return &f;
  return nullptr;
}

bool IsBeside(std::string_view folder) {
  return std::any_of(std::begin(kBeside), std::end(kBeside), [&](const Floor& f) { return f.Folder == folder; });
}

std::string_view FirstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// The includes of `source` (the file `file`, relative to the source root)
// that climb above its floor or reach a folder beside it; `used` collects
// the ties of kTies that it makes.
std::vector<Finding> ClimbingIncludes(std::string_view file, std::string_view source,
                                      std::vector<std::string>* used = nullptr) {
  std::vector<Finding> found;
  const std::string folder(FirstFolder(file));
  const Floor* own = FloorOf(folder);
  if (!own) return found;
  const std::string code = CodeOnly(source);
  static const std::regex directive(R"re(^\s*#\s*include\s*")re");
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]*)")re");
  for (size_t at = 0, line = 1; at < source.size(); ++line) {
    const size_t end = std::min(source.find('\n', at), source.size());
    // CodeOnly keeps the places of the bytes: a line that is code there
    // begins with its directive, and its header's name is read from the
    // source.
    const std::string text(source.substr(at, end - at));
    const std::string blanked = code.substr(at, end - at);
    at = end + 1;
    if (text.find("include") == std::string::npos) continue;  // std::regex is slow
    std::smatch m;
    if (!std::regex_search(blanked, directive) || !std::regex_search(text, m, include)) continue;
    const std::string header = m[1];
    const std::string to(FirstFolder(header));
    if (header.find('/') == std::string::npos || to == folder) continue;
    const bool tie = std::any_of(std::begin(kTies), std::end(kTies),
                                 [&](const Tie& t) { return t.File == file && t.Header == header; });
    if (tie) {
      if (used) used->push_back(header);
      continue;
    }
    const Floor* target = FloorOf(to);
    if (std::find(std::begin(kOutside), std::end(kOutside), to) != std::end(kOutside) || IsBeside(to)) {
      found.push_back({line, std::string(file) + ":" + std::to_string(line) + " includes " + header +
                                 " (" + to + "/ is no floor of the program)"});
    } else if (target && target->Level > own->Level) {
      found.push_back({line, std::string(file) + ":" + std::to_string(line) + " includes " + header + " (floor " +
                                 std::to_string(target->Level) + ", " + to + "/, above floor " +
                                 std::to_string(own->Level) + ", " + folder + "/)"});
    }
  }
  return found;
}

// Where a room, cell, row or section is defined without constexpr: such a
// table may be built when the program starts, in memory of each node's own.
std::vector<Finding> TablesNotConstant(std::string_view source) {
  const std::string code = CodeOnly(source);
  static const std::regex table(
      R"((^|\n)[ \t]*(static[ \t]+)?const[ \t]+(engine::)?(Room|Cell|Row|Section)[ \t]+k\w*)");
  std::vector<Finding> found;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), table); it != std::sregex_iterator(); ++it)
    found.push_back({LineOf(code, static_cast<size_t>(it->position()) + it->str(1).size()), "a table not constexpr"});
  return found;
}

}  // namespace

TEST(Floors, TheScannerFindsEveryIncludeThatClimbs) {
  struct Case {
    const char* File;
    const char* Source;
    size_t Found;
  } cases[] = {
      {"nodes/presence.cpp", "#include \"session/state.h\"\n", 1},
      {"players/player_file.cpp", "#include \"session/state.h\"", 1},
      {"base/text.cpp", "#include \"platform/args.h\"\n", 1},
      {"door/serial/com.cpp", "#include \"screen/screen.h\"\n", 1},  // a subfolder stands on its folder's floor
      {"engine/dispatch.cpp", "#include \"world/routines.h\"\n", 1},
      {"session/login.cpp", "#include \"engine/dispatch.h\"\n", 1},  // the tie is main's alone
      {"nodes/messages.cpp", "  #  include \"session/ends.h\"  // spaced\n", 1},
      {"door/output.cpp", "#include \"server/front.h\"\n#include \"tests/harness/scenario.h\"\n", 2},
      {"server/front.cpp", "#include \"session/state.h\"\n#include \"screen/screen.h\"\n", 1},
      // Down, sideways, its own folder, the listed tie, not a folder of ours.
      {"world/menu/player_menu.cpp", "#include \"engine/room.h\"\n#include \"base/text.h\"\n", 0},
      {"players/maintenance.cpp", "#include \"nodes/node_record.h\"\n", 0},
      {"nodes/x.cpp", "#include \"players/login_guard.h\"\n", 0},
      {"engine/room_loop.cpp", "#include \"engine/room.h\"\n#include <string>\n#include \"room.h\"\n", 0},
      {"session/main.cpp", "#include \"engine/dispatch.h\"\n", 0},
      {"server/front.cpp", "#include \"nodes/node_record.h\"\n#include \"server/greeting.h\"\n", 0},
      {"tools/setup/main.cpp", "#include \"tools/setup/setup.h\"\n#include \"players/names.h\"\n", 0},
      {"tests/login_test.cpp", "#include \"session/state.h\"\n#include \"engine/dispatch.h\"\n", 0},
      // Comments and texts may say what they like.
      {"nodes/x.cpp", "// #include \"session/state.h\"\n/* #include \"engine/room.h\"\n*/\n", 0},
      {"nodes/x.cpp", "const char* k = \"#include \\\"world/scene.h\\\"\";\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClimbingIncludes(c.File, c.Source).size(), c.Found) << c.File << ": " << c.Source;
  const auto lines = ClimbingIncludes("players/x.cpp", "#include \"base/text.h\"\n\n#include \"engine/room.h\"\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Line, 3u);
  EXPECT_EQ(lines[0].What, "players/x.cpp:3 includes engine/room.h (floor 6, engine/, above floor 4, players/)");
}

TEST(Floors, NoIncludeClimbsAFloorButTheListedTies) {
  size_t files = 0;
  std::vector<std::string> used;
  std::vector<std::string_view> folders;
  for (const Floor& f : kFloors) folders.push_back(f.Folder);
  for (const Floor& f : kBeside) folders.push_back(f.Folder);
  for (std::string_view folder : folders) {
    for (const fs::path& path : SourcesIn(std::string(folder).c_str())) {
      ++files;
      const std::string file = fs::relative(path, ZOX_SOURCE_DIR).generic_string();
      for (const Finding& f : ClimbingIncludes(file, ReadWhole(path), &used)) ADD_FAILURE() << f.What;
    }
  }
  EXPECT_GT(files, 200u);
  // The list stays exact: a tie no longer made goes from it (and from the
  // floors in docs/ARCHITECTURE.md).
  for (const Tie& t : kTies)
    EXPECT_NE(std::find(used.begin(), used.end(), t.Header), used.end())
        << t.File << " no longer includes " << t.Header << " (" << t.Why << ")";
}

// Every folder the game's library is made of stands on a floor, so that a
// new one is checked too.
TEST(Floors, EveryFolderOfTheGameStandsOnAFloor) {
  const std::string cmake = ReadWhole(fs::path(ZOX_SOURCE_DIR) / "CMakeLists.txt");
  const size_t glob = cmake.find("file(GLOB_RECURSE ZOX_SOURCES");
  ASSERT_NE(glob, std::string::npos);
  const std::string list = cmake.substr(glob, cmake.find(')', glob) - glob);
  static const std::regex folder(R"(\b([a-z_]+)/\*\.cpp)");
  size_t seen = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), folder); it != std::sregex_iterator(); ++it, ++seen) {
    const std::string name = (*it)[1];
    EXPECT_TRUE(std::any_of(std::begin(kFloors), std::end(kFloors), [&](const Floor& f) { return f.Folder == name; }))
        << name << "/ makes the game but stands on no floor";
  }
  EXPECT_EQ(seen, std::size(kFloors));
}

TEST(ConstantTables, TheScannerFindsATableThatIsNotConstexpr) {
  struct Case {
    const char* Source;
    size_t Found;
  } cases[] = {
      {"const Room kFriedhof{\n    .Location = \"Friedhof\",\n};", 1},
      {"  const engine::Cell kDrink = {TextNl, {\"...\"}};", 1},
      {"static const Section kSection = Globals({EXIT});", 1},
      {"constexpr Room kFriedhof{.Location = \"Friedhof\"};", 0},
      {"extern const Room kFriedhof, kGruft;", 0},
      {"constexpr const Room* kRooms[] = {&kFriedhof};", 0},
      {"const Room& room = *v.Where;", 0},
      {"// const Room kOld{};\nDoorWriteLn(\"const Room kText\");", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TablesNotConstant(c.Source).size(), c.Found) << c.Source;
}

TEST(ConstantTables, EveryTableOfTheWorldAndTheEngineIsConstexpr) {
  size_t files = 0;
  for (const char* dir : {"world", "engine"}) {
    for (const fs::path& path : SourcesIn(dir)) {
      ++files;
      for (const Finding& f : TablesNotConstant(ReadWhole(path)))
        ADD_FAILURE() << fs::relative(path, ZOX_SOURCE_DIR).string() << ":" << f.Line << ": " << f.What;
    }
  }
  EXPECT_GT(files, 50u);
}

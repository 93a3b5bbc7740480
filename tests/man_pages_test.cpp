// Each installed program's manual page names the options its --help names,
// and no others: an option added to a program needs its entry in the page.
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Names = std::set<std::string>;

bool IsOption(const std::string& w) {
  if (w.size() >= 3 && w.compare(0, 2, "--") == 0) return std::isalnum(static_cast<unsigned char>(w[2]));
  if (w.size() >= 2 && w[0] == '-') return std::isalnum(static_cast<unsigned char>(w[1]));
  return w.size() >= 2 && w[0] == '/' && std::isupper(static_cast<unsigned char>(w[1]));
}

// "--format=FORMAT" is --format, "-f," is -f, "/N<node>" is /N.
std::string OptionName(const std::string& w) {
  if (w.compare(0, 2, "--") == 0) {
    size_t end = 2;
    while (end < w.size() && (std::isalnum(static_cast<unsigned char>(w[end])) || w[end] == '-')) ++end;
    return w.substr(0, end);
  }
  return w.substr(0, 2);
}

// The names an option entry gives: "-f, --format FORMAT" gives -f and
// --format, "/F, /H" both switches, "DEBUG  debug output" the word itself.
// The first word that is no option ends the names (a value, the text).
std::vector<std::string> EntryNames(const std::string& entry) {
  std::istringstream in(entry);
  std::vector<std::string> names;
  for (std::string w; in >> w;) {
    if (IsOption(w)) {
      names.push_back(OptionName(w));
    } else {
      if (names.empty()) names.push_back(w.back() == ',' ? w.substr(0, w.size() - 1) : w);
      break;
    }
  }
  return names;
}

// Text of a line of roff: escapes resolved, font changes dropped.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'f') {  // \fB, \f(CW, \f[BI]
      if (i + 1 < s.size() && s[i + 1] == '(')
        i += 3;
      else if (i + 1 < s.size() && s[i + 1] == '[')
        i = s.find(']', i);
      else
        ++i;
      if (i == std::string::npos) break;
    } else if (c == '(') {  // a special character: \(em
      out += ' ';
      i += 2;
    } else if (c == 'e' || c == '\\') {
      out += '\\';
    } else if (c != '&' && c != 'c') {  // \- \  \. and the like: the character
      out += c;
    }
  }
  return out;
}

// A request line's text: .B and .I join their arguments with blanks, the
// alternating ones (.BI, .RB, ...) without; quotes group an argument.
std::string LineText(const std::string& line) {
  if (line.empty() || (line[0] != '.' && line[0] != '\'')) return Unescape(line);
  size_t at = line.find(' ');
  const std::string macro = line.substr(1, at == std::string::npos ? std::string::npos : at - 1);
  std::vector<std::string> args;
  while (at != std::string::npos && at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) break;
    std::string arg;
    if (line[at] == '"') {
      for (++at; at < line.size(); ++at) {
        if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"') {
          arg += '"';
          ++at;
        } else if (line[at] == '"') {
          ++at;
          break;
        } else {
          arg += line[at];
        }
      }
    } else {
      const size_t end = line.find(' ', at);
      arg = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end;
    }
    args.push_back(arg);
  }
  const bool alternating = macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                           std::string("BIR").find(macro[1]) != std::string::npos;
  std::string text;
  for (const std::string& a : args) text += (text.empty() || alternating ? "" : " ") + a;
  return Unescape(text);
}

// The options a page lists: the tags of the entries (.TP) of its OPTIONS.
Names PageOptions(const std::string& page) {
  std::istringstream in(page);
  Names names;
  std::string section;
  bool tagNext = false;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 3, ".\\\"") == 0) continue;  // a comment
    if (line.compare(0, 4, ".SH ") == 0) {
      section = LineText(line);
      tagNext = false;
    } else if (line == ".TP") {
      tagNext = section == "OPTIONS";
    } else if (tagNext) {
      for (const std::string& n : EntryNames(LineText(line))) names.insert(n);
      tagNext = false;
    }
  }
  return names;
}

// The options a --help lists: its entries are the lines indented by two
// blanks (their continuations are indented further).
Names HelpOptions(const std::string& help) {
  std::istringstream in(help);
  Names names;
  for (std::string line; std::getline(in, line);)
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
      for (const std::string& n : EntryNames(line)) names.insert(n);
  return names;
}

Names Minus(const Names& a, const Names& b) {
  Names d;
  for (const std::string& n : a)
    if (!b.count(n)) d.insert(n);
  return d;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What `program --help` writes to standard output and error, and its exit
// status.
std::string RunHelp(const std::string& program, int& status) {
  const std::string cmd = std::string(ZOX_BIN_DIR) + "/" + program + " --help 2>&1 </dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int st = pclose(p);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

TEST(ManPages, OptionEntriesReadAsTheirNames) {
  // A table of the entry forms the helps and the pages use.
  EXPECT_THAT(EntryNames("  -f, --format FORMAT  ansi: code page 437"), ElementsAre("-f", "--format"));
  EXPECT_THAT(EntryNames("  --listen ADDR:PORT         where to listen"), ElementsAre("--listen"));
  EXPECT_THAT(EntryNames("  --free-stale-nodes   mark free"), ElementsAre("--free-stale-nodes"));
  EXPECT_THAT(EntryNames("  /N<node>    node number"), ElementsAre("/N"));
  EXPECT_THAT(EntryNames("  /F, /H      maintenance run"), ElementsAre("/F", "/H"));
  EXPECT_THAT(EntryNames("  DEBUG       debug output"), ElementsAre("DEBUG"));
  EXPECT_THAT(EntryNames("--top=N"), ElementsAre("--top"));

  // Page tags as roff writes them.
  EXPECT_EQ(LineText(".BI \\-\\-listen \" addr\" : port"), "--listen addr:port");
  EXPECT_EQ(LineText(".BR \\-f \", \" \\-\\-format \" \\fIformat\\fR\""), "-f, --format format");
  EXPECT_EQ(LineText(".BI /N node"), "/Nnode");
  EXPECT_EQ(LineText("\\fB\\-\\-inetd\\fR"), "--inetd");
  const std::string page =
      ".SH SYNOPSIS\n.TP\n.B \\-\\-not\\-an\\-entry\n.SH OPTIONS\n.TP\n.BI \\-\\-web \" addr\"\nText \\-\\-x.\n"
      ".\\\" a comment\n.TP\n.BR \\-h \", \" \\-\\-help\nShow.\n.SH FILES\n.TP\n.B /etc\n";
  EXPECT_EQ(PageOptions(page), (Names{"--web", "-h", "--help"}));
  EXPECT_EQ(HelpOptions("usage: x [--web A] DIR\n  --web A   serve\n            --cont too\n  -h, --help\n"),
            (Names{"--web", "-h", "--help"}));
}

TEST(ManPages, EachProgramsPageNamesTheOptionsOfItsHelp) {
  std::istringstream pages(ZOX_MAN_PAGES);
  int seen = 0;
  for (std::string page; pages >> page; ++seen) {
    SCOPED_TRACE(page);
    const std::string program = page.substr(0, page.rfind('.'));
    const std::string section = page.substr(page.rfind('.') + 1);
    const std::string roff = ReadFile(std::string(ZOX_SOURCE_DIR) + "/docs/man/" + page);
    ASSERT_FALSE(roff.empty());

    // The header names the program (in capitals) and the section.
    std::string title;
    for (char c : program) title += c == '-' ? std::string("\\-") : std::string(1, char(std::toupper(c)));
    EXPECT_EQ(roff.compare(0, 4 + title.size() + 3, ".TH " + title + " " + section + " "), 0) << roff.substr(0, 40);

    int status = -1;
    const std::string help = RunHelp(program, status);
    EXPECT_EQ(status, 0) << help;
    const Names inHelp = HelpOptions(help);
    const Names inPage = PageOptions(roff);
    EXPECT_THAT(inHelp, Contains("--help")) << help;
    EXPECT_THAT(Minus(inHelp, inPage), IsEmpty()) << "in --help, missing from the page's OPTIONS";
    EXPECT_THAT(Minus(inPage, inHelp), IsEmpty()) << "in the page's OPTIONS, unknown to --help:\n" << help;
  }
  EXPECT_GE(seen, 5);
}

}  // namespace

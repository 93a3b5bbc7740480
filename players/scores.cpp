// Score bulletins: USERS.MUD read beside the nodes, ranked, and drawn as
// an ANSI screen, plain ASCII or an HTML page.
#include "players/scores.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "base/fields.h"
#include "base/text.h"
#include "platform/cp437.h"
#include "platform/datafile.h"
#include "players/player_record.h"

namespace players {

// ---- reading ----

namespace {
constexpr uint32_t kBlockRecords = 64;
// A save or a registration holds one record's lock for one write: such a
// lock is tried again this often, a millisecond apart, before the block
// is read without it.
constexpr int kShortLockTries = 1000;
// Reads of an unlocked block until two agree.
constexpr int kStableReadTries = 8;

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

std::string Reason(int err) { return std::strerror(err); }

// Up to n bytes at `at` (fewer only at the end of the file); -1 with errno
// on a read error.
ssize_t ReadAt(int fd, uint8_t* buf, size_t n, int64_t at) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(fd, buf + got, n - got, static_cast<off_t>(at + int64_t(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += size_t(r);
  }
  return ssize_t(got);
}

// Takes a shared lock on [at, at + len). False when it is not to be had
// soon: the file system has no locks, or a lock other than one record's
// write is in the way (the purge holds the whole file while it copies it).
bool LockBlock(int fd, int64_t at, int64_t len) {
  for (int i = 0; i < kShortLockTries; ++i) {
    if (platform::LockRange(fd, F_RDLCK, at, len, false)) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    struct flock held {};
    held.l_type = F_RDLCK;
    held.l_whence = SEEK_SET;
    held.l_start = static_cast<off_t>(at);
    held.l_len = static_cast<off_t>(len);
    if (fcntl(fd, F_OFD_GETLK, &held) != 0) return false;
    if (held.l_type == F_UNLCK) continue;  // gone meanwhile
    if (held.l_len <= 0 || held.l_len > off_t(kRecordSize)) return false;
    Nap();
  }
  return false;
}

// One block of records as whole as the doors write them: under the lock,
// or without it read until two reads agree. -1 with errno on a read error.
ssize_t ReadBlock(int fd, uint8_t* buf, size_t n, int64_t at) {
  if (LockBlock(fd, at, int64_t(n))) {
    const ssize_t got = ReadAt(fd, buf, n, at);
    const int err = errno;
    platform::Unlock(fd, at, int64_t(n));
    errno = err;
    return got;
  }
  std::vector<uint8_t> again(n);
  ssize_t got = ReadAt(fd, buf, n, at);
  for (int i = 1; got >= 0 && i < kStableReadTries; ++i) {
    const ssize_t got2 = ReadAt(fd, again.data(), n, at);
    if (got2 < 0) return got2;
    if (got2 == got && std::memcmp(buf, again.data(), size_t(got)) == 0) break;
    std::memcpy(buf, again.data(), size_t(got2));
    got = got2;
    Nap();
  }
  return got;
}

// DIR/USERS.MUD, its name matched without regard to case as the door's
// paths are; the spelling of the door's own name when there is none.
std::string UsersFileIn(const std::string& dir) {
  const std::string exact = dir + "/USERS.MUD";
  struct stat st {};
  if (stat(exact.c_str(), &st) == 0) return exact;
  if (DIR* d = opendir(dir.c_str())) {
    std::string found;
    while (const dirent* e = readdir(d))
      if (strcasecmp(e->d_name, "USERS.MUD") == 0) {
        found = dir + "/" + e->d_name;
        break;
      }
    closedir(d);
    if (!found.empty()) return found;
  }
  return exact;
}

bool Counts(const uint8_t* r) {
  if (r[offs::Flags + 4] != 0) return false;  // killed: the purge drops it
  // A name is there when something besides blanks and control bytes is.
  for (const char c : base::FieldText(r + offs::Name, 60))
    if (static_cast<uint8_t>(c) > ' ' && static_cast<uint8_t>(c) != 127) return true;
  return false;
}

int32_t Get32(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// What the order looks at, read in place.
struct Key {
  int32_t Experience;
  int64_t Money;
  std::string_view Name;
  uint32_t Index;
};

Key KeyOf(const uint8_t* r, uint32_t index) {
  return {Get32(r + offs::Experience), int64_t(Get32(r + offs::Money)) + int64_t(Get32(r + offs::BankBalance)),
          base::FieldText(r + offs::Name, 60), index};
}

Key KeyOf(const ScoreEntry& e) { return {e.Experience, e.Money, e.Name, e.Index}; }

bool Better(const Key& a, const Key& b) {
  if (a.Experience != b.Experience) return a.Experience > b.Experience;
  if (a.Money != b.Money) return a.Money > b.Money;
  if (a.Name != b.Name) return a.Name < b.Name;
  return a.Index < b.Index;
}

bool BetterEntry(const ScoreEntry& a, const ScoreEntry& b) { return Better(KeyOf(a), KeyOf(b)); }

ScoreEntry EntryOf(const uint8_t* r, const Key& key) {
  ScoreEntry e;
  e.Index = key.Index;
  e.Name = key.Name;
  e.Calling = base::FieldText(r + offs::Calling, 20);
  e.Location = base::FieldText(r + offs::Location, 20);
  e.Female = r[offs::Flags + 1] != 0;
  e.Experience = key.Experience;
  e.Money = key.Money;
  e.Mission = r[offs::Mission];
  return e;
}

// The best `top` entries seen so far (all with top 0); with a limit, a
// heap whose front is the worst kept, so a record that would not make it
// costs no copy of its texts.
struct Best {
  size_t Top;
  std::vector<ScoreEntry> Kept;
  uint32_t Seen = 0;

  void Offer(const uint8_t* r, uint32_t index) {
    ++Seen;
    const Key key = KeyOf(r, index);
    if (Top == 0) {
      Kept.push_back(EntryOf(r, key));
    } else if (Kept.size() < Top) {
      Kept.push_back(EntryOf(r, key));
      std::push_heap(Kept.begin(), Kept.end(), BetterEntry);
    } else if (Better(key, KeyOf(Kept.front()))) {
      std::pop_heap(Kept.begin(), Kept.end(), BetterEntry);
      Kept.back() = EntryOf(r, key);
      std::push_heap(Kept.begin(), Kept.end(), BetterEntry);
    }
  }
};
}  // namespace

Ranking ReadRanking(const std::string& dir, size_t top) {
  Ranking out;
  struct stat st {};
  if (dir.empty()) {
    out.Error = "no directory given";
    return out;
  }
  if (stat(dir.c_str(), &st) != 0) {
    out.Error = dir + ": " + Reason(errno);
    return out;
  }
  if (!S_ISDIR(st.st_mode)) {
    out.Error = dir + " is not a directory";
    return out;
  }
  const std::string path = UsersFileIn(dir);
  // Read-only: this program never writes the player file. O_NONBLOCK
  // keeps a FIFO in its place from stopping the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    out.Error = errno == ENOENT ? "no USERS.MUD in " + dir + " (the door creates it when it first starts)"
                                : path + ": " + Reason(errno);
    return out;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.Error = path + " is not a regular file";
    close(fd);
    return out;
  }

  Best best{top, {}};
  std::vector<uint8_t> block(size_t(kBlockRecords) * kRecordSize);
  for (uint32_t first = 0; first < kMaxRecords; first += kBlockRecords) {
    const uint32_t want = std::min(kBlockRecords, kMaxRecords - first);
    const int64_t at = int64_t(first) * int64_t(kRecordSize);
    const ssize_t got = ReadBlock(fd, block.data(), size_t(want) * kRecordSize, at);
    if (got < 0) {
      out.Error = "cannot read " + path + ": " + Reason(errno);
      close(fd);
      return out;
    }
    const uint32_t whole = uint32_t(size_t(got) / kRecordSize);
    for (uint32_t i = 0; i < whole; ++i) {
      const uint8_t* r = block.data() + size_t(i) * kRecordSize;
      if (Counts(r)) best.Offer(r, first + i);
    }
    if (const size_t piece = size_t(got) % kRecordSize; piece != 0)
      out.Warnings.push_back(path + " ends in " + std::to_string(piece) +
                             " bytes of a damaged record; they were skipped");
    if (whole < want) break;
    if (first + want == kMaxRecords) {
      uint8_t more = 0;
      if (ReadAt(fd, &more, 1, int64_t(kMaxRecords) * int64_t(kRecordSize)) > 0)
        out.Warnings.push_back(path + " holds more than 65536 records; the rest was not read");
    }
  }
  close(fd);

  out.Characters = best.Seen;
  out.Entries = std::move(best.Kept);
  std::sort(out.Entries.begin(), out.Entries.end(), BetterEntry);
  for (size_t i = 0; i < out.Entries.size(); ++i) out.Entries[i].Rank = uint32_t(i + 1);
  return out;
}

// ---- words ----

std::string MissionWords(uint8_t mission) {
  // One phrase a step, at most 22 characters (the bulletin's column).
  static constexpr std::array<std::string_view, 14> kSteps = {
      "Noch kein Auftrag",       // 0
      "Sucht die Schmuggler",    // 1
      "Kennt das Codewort",      // 2
      "Ratten plattgemacht",     // 3
      "Erster Fall kassiert",    // 4
      "Sucht Professor X",       // 5
      "Skizzen abgekritzelt",    // 6
      "Sucht die Hoehle",        // 7
      "Vom Baeren verscheucht",  // 8
      "Baer is nur Hologramm",   // 9
      "Kammer hinterm Baeren",   // 10
      "Schild is aus!",          // 11
      "Prof. X wieder gross",    // 12
      "Alle Faelle geloest!",    // 13
  };
  return std::string(mission < kSteps.size() ? kSteps[mission] : "Streng geheim!");
}

// ---- the texts of the three formats ----

namespace {
constexpr std::string_view kTitle = "DiE BESTENLiSTE";
constexpr std::string_view kNobody = "Hier is noch keiner... sei du der Erste!";

// ASCII for the code page's upper half: letters without their accents
// (umlauts as two letters), lines and blocks as their nearest sign.
constexpr std::array<std::string_view, 128> kAsciiStandIn = {
    // 0x80
    "C", "ue", "e", "a", "ae", "a", "a", "c", "e", "e", "e", "i", "i", "i", "Ae", "A",
    // 0x90
    "E", "ae", "AE", "o", "oe", "o", "u", "u", "y", "Oe", "Ue", "c", "L", "Y", "Pt", "f",
    // 0xA0
    "a", "i", "o", "u", "n", "N", "a", "o", "?", "-", "-", "1/2", "1/4", "!", "<<", ">>",
    // 0xB0: shades, then lines
    "#", "#", "#", "|", "+", "+", "+", "+", "+", "+", "|", "+", "+", "+", "+", "+",
    // 0xC0
    "+", "+", "+", "+", "-", "+", "+", "+", "+", "+", "+", "+", "+", "=", "+", "+",
    // 0xD0: lines, then blocks
    "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "#", "#", "#", "#", "#",
    // 0xE0: Greek and mathematics
    "a", "ss", "G", "pi", "S", "s", "u", "t", "F", "Th", "O", "d", "oo", "f", "e", "n",
    // 0xF0
    "=", "+-", ">=", "<=", "(", ")", "/", "~", "o", ".", ".", "v", "n", "2", "*", " ",
};

// Other players' texts as each format shows them: control bytes (ESC
// among them) dropped, as on every screen of the game.
std::string Cp437Text(std::string_view raw) { return base::StripControls(raw); }

bool IsCapital(uint8_t b) { return (b >= 'A' && b <= 'Z') || b == 0x8e || b == 0x99 || b == 0x9a; }
bool IsLetter(uint8_t b) { return IsCapital(b) || (b >= 'a' && b <= 'z') || b == 0x84 || b == 0x94 || b == 0x81; }

// A capital umlaut in a word of capitals gives two capitals (MUELLER),
// elsewhere a capital and a small letter (Mueller).
std::string AsciiText(std::string_view raw) {
  const std::string s = base::StripControls(raw);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      out += s[i];
      continue;
    }
    std::string standIn(kAsciiStandIn[b - 0x80]);
    if (standIn.size() == 2 && IsCapital(b)) {
      const uint8_t next = i + 1 < s.size() ? static_cast<uint8_t>(s[i + 1]) : 0;
      const uint8_t prev = i > 0 ? static_cast<uint8_t>(s[i - 1]) : 0;
      if (IsLetter(next) ? IsCapital(next) : IsCapital(prev)) standIn[1] = char(standIn[1] - 'a' + 'A');
    }
    out += standIn;
  }
  return out;
}

std::string HtmlText(std::string_view raw) {
  std::string out;
  for (const char c : base::StripControls(raw)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += platform::Cp437ToUtf8(static_cast<uint8_t>(c));
    }
  }
  return out;
}

std::string Shown(const std::string& text) { return text.empty() ? std::string("-") : text; }

std::string Identity(const ScoreEntry& e, std::string (*text)(std::string_view)) {
  std::string calling = base::TrimSpaces(text(e.Calling));
  return calling.empty() ? std::string() : (e.Female ? ", die " : ", der ") + calling;
}

std::string Count(const Ranking& r) {
  const std::string all = std::to_string(r.Characters);
  if (r.Entries.size() < r.Characters) return "Top " + std::to_string(r.Entries.size()) + " von " + all + " Charakteren";
  return all + (r.Characters == 1 ? " Charakter" : " Charaktere");
}
}  // namespace

// ---- the screen: ANSI and ASCII ----

namespace {
constexpr size_t kWidth = 79;  // a full 80th column would wrap on many terminals
constexpr size_t kInner = kWidth - 2;

// Colours as SGR parameters, the game's palette.
namespace sgr {
constexpr std::string_view Frame = "0;34", Plain = "0;37", Bright = "1;37", Dim = "1;30", Gold = "1;33",
                           Brown = "0;33", Green = "0;32", Lime = "1;32", Cyan = "0;36";
// The program name as the title line of the game draws it.
constexpr std::string_view Logo[7] = {"1;37", "1;33", "1;31", "0;31", "1;31", "1;33", "1;37"};
}  // namespace sgr

// Text in the output's characters (one column a byte) and its colour.
struct Piece {
  std::string_view Colour;
  std::string Text;
};
using Row = std::vector<Piece>;

struct Charset {
  std::string (*Text)(std::string_view raw);
  char TopLeft, TopRight, BottomLeft, BottomRight, Across, Down;
  std::string_view Bullet;  // between the words of a frame line
  std::string_view Marker;  // before the place
};
constexpr Charset kCp437 = {Cp437Text, '\xc9', '\xbb', '\xc8', '\xbc', '\xcd', '\xba', "\xfe", "\xaf "};
constexpr Charset kAscii = {AsciiText, '+', '+', '+', '+', '=', '|', "*", "> "};

size_t Columns(const Row& row) {
  size_t n = 0;
  for (const Piece& p : row) n += p.Text.size();
  return n;
}

// The pieces cut to `width` columns and filled with blanks up to it.
Row Fit(Row row, size_t width) {
  Row out;
  size_t used = 0;
  for (Piece& p : row) {
    if (used == width) break;
    if (p.Text.size() > width - used) p.Text.resize(width - used);
    used += p.Text.size();
    out.push_back(std::move(p));
  }
  if (used < width) out.push_back({sgr::Plain, std::string(width - used, ' ')});
  return out;
}

std::string RightAligned(std::string s, size_t width) {
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// A frame line with `title` in its middle.
Row Border(const Charset& cs, char left, char right, Row title) {
  const size_t used = Columns(title);
  const size_t fill = used < kInner ? kInner - used : 0;
  Row row{{sgr::Frame, std::string(1, left) + std::string(fill / 2, cs.Across)}};
  for (Piece& p : Fit(std::move(title), std::min(used, kInner))) row.push_back(std::move(p));
  row.push_back({sgr::Frame, std::string(fill - fill / 2, cs.Across) + right});
  return row;
}

// A line inside the frame, a blank at least before its right side.
Row Inside(const Charset& cs, Row content) {
  Row row{{sgr::Frame, std::string(1, cs.Down)}};
  content = Fit(std::move(content), kInner - 1);
  content.push_back({sgr::Plain, " "});
  for (Piece& p : content) row.push_back(std::move(p));
  row.push_back({sgr::Frame, std::string(1, cs.Down)});
  return row;
}

std::vector<Row> Screen(const Ranking& r, const Charset& cs) {
  std::vector<Row> rows;
  Row title{{sgr::Plain, " "}};
  constexpr std::string_view name = "ZOX!ZUB";
  for (size_t i = 0; i < name.size(); ++i) title.push_back({sgr::Logo[i], std::string(1, name[i])});
  title.insert(title.end(), {{sgr::Bright, " v"},
                             {sgr::Plain, "2"},
                             {sgr::Dim, ".6 "},
                             {sgr::Frame, std::string(cs.Bullet)},
                             {sgr::Gold, " " + std::string(kTitle) + " "}});
  rows.push_back(Border(cs, cs.TopLeft, cs.TopRight, std::move(title)));

  if (r.Entries.empty()) {
    const size_t pad = (kInner - kNobody.size()) / 2;
    rows.push_back(Inside(cs, {{sgr::Plain, std::string(pad, ' ')}, {sgr::Bright, std::string(kNobody)}}));
  }
  for (const ScoreEntry& e : r.Entries) {
    rows.push_back(Inside(cs, {{sgr::Plain, " "},
                               {e.Rank <= 3 ? sgr::Gold : sgr::Brown, RightAligned(std::to_string(e.Rank), 3) + "."},
                               {sgr::Plain, " "},
                               {sgr::Bright, cs.Text(e.Name)},
                               {sgr::Plain, Identity(e, cs.Text)}}));
    rows.push_back(Inside(cs, {{sgr::Plain, std::string(6, ' ')},
                               {sgr::Green, base::PadRight(MissionWords(e.Mission), 22)},
                               {sgr::Plain, " "},
                               {sgr::Dim, std::string(cs.Marker)},
                               {sgr::Cyan, base::PadRight(Shown(cs.Text(e.Location)), 20)},
                               {sgr::Plain, " "},
                               {sgr::Gold, RightAligned(std::to_string(e.Experience), 8)},
                               {sgr::Dim, " EP"},
                               {sgr::Plain, " "},
                               {sgr::Lime, RightAligned(std::to_string(e.Money), 10)},
                               {sgr::Dim, " C"}}));
  }

  const std::string bullet = " " + std::string(cs.Bullet) + " ";
  rows.push_back(Border(cs, cs.BottomLeft, cs.BottomRight,
                        {{sgr::Dim, " EP = Erfahrungspunkte" + bullet + "C = Bargeld + Bank" + bullet},
                         {sgr::Plain, Count(r) + " "}}));
  return rows;
}
}  // namespace

std::string RenderAnsi(const Ranking& ranking) {
  std::string out = "\x1b[0m\x1b[2J\x1b[H";
  for (const Row& row : Screen(ranking, kCp437)) {
    std::string_view colour;
    for (const Piece& p : row) {
      if (p.Colour != colour) {
        out += "\x1b[";
        out += p.Colour;
        out += 'm';
        colour = p.Colour;
      }
      out += p.Text;
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

std::string RenderAscii(const Ranking& ranking) {
  std::string out;
  for (const Row& row : Screen(ranking, kAscii)) {
    for (const Piece& p : row) out += p.Text;
    out += "\r\n";
  }
  return out;
}

// ---- the web page ----

namespace {
constexpr std::string_view kHtmlHead = R"(<!doctype html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>ZOX!ZUB - Die Bestenliste</title>
<link rel="icon" href="data:,">
<style>
@font-face {
  font-family: "IBM VGA 9x16";
  src: url("Px_IBM_VGA9.ttf") format("truetype");
}
html, body {
  margin: 0;
  background: #000;
  color: #aaa;
  font-family: "IBM VGA 9x16", monospace;
  font-size: 16px;
  line-height: 16px;
}
body {
  display: flex;
  flex-direction: column;
  align-items: center;
}
main {
  margin: 32px 8px 16px;
  padding: 8px 2ch 16px;
  border: 4px double #0000aa;
  max-width: calc(100% - 16px);
  overflow-x: auto;
  box-sizing: border-box;
}
h1 {
  margin: 8px 0 16px;
  font: inherit;
  text-align: center;
  color: #ffff55;
}
table {
  border-collapse: collapse;
}
th {
  font-weight: normal;
  color: #55ffff;
  text-align: left;
  padding: 0 1ch 8px;
}
td {
  padding: 0 1ch;
  vertical-align: top;
  white-space: nowrap;
}
.nr, .xp, .money {
  text-align: right;
}
.nr { color: #aa5500; }
.best .nr { color: #ffff55; }
.name { color: #fff; }
.mission { color: #00aa00; }
.place { color: #00aaaa; }
.xp { color: #ffff55; }
.money { color: #55ff55; }
.nobody {
  color: #fff;
  text-align: center;
  padding: 8px 1ch;
}
p {
  margin: 16px 1ch 0;
  color: #555;
}
footer {
  margin-bottom: 16px;
  color: #555;
}
footer a {
  color: #555;
}
.l1, .l7, .v { color: #fff; }
.l2, .l6 { color: #ffff55; }
.l3, .l5 { color: #ff5555; }
.l4 { color: #aa0000; }
.v2 { color: #aaa; }
.v6 { color: #555; }
</style>
</head>
<body>
<main>
<h1><span class="l1">Z</span><span class="l2">O</span><span class="l3">X</span><span class="l4">!</span><span class="l5">Z</span><span class="l6">U</span><span class="l7">B</span> <span class="v">v</span><span class="v2">2</span><span class="v6">.6</span> &#x25a0; DiE BESTENLiSTE</h1>
<table>
<thead>
<tr><th class="nr">Nr.</th><th>Name</th><th>Rasse/Berufung</th><th class="xp">Erfahrung</th><th class="money">Credits</th><th>Mission</th><th>Zuletzt gesehen</th></tr>
</thead>
<tbody>
)";

constexpr std::string_view kHtmlTail = R"(</main>
<footer>ZOX!ZUB &middot; <a href="./">Jetzt spielen</a></footer>
</body>
</html>
)";

std::string Cell(std::string_view cls, const std::string& text) {
  return "<td class=\"" + std::string(cls) + "\">" + text + "</td>";
}
}  // namespace

std::string RenderHtml(const Ranking& ranking) {
  std::string out(kHtmlHead);
  if (ranking.Entries.empty())
    out += "<tr><td class=\"nobody\" colspan=\"7\">" + std::string(kNobody) + "</td></tr>\n";
  for (const ScoreEntry& e : ranking.Entries) {
    const std::string calling = base::TrimSpaces(HtmlText(e.Calling));
    out += e.Rank <= 3 ? "<tr class=\"best\">" : "<tr>";
    out += Cell("nr", std::to_string(e.Rank) + ".");
    out += Cell("name", HtmlText(e.Name));
    out += Cell("calling", calling.empty() ? "-" : (e.Female ? "die " : "der ") + calling);
    out += Cell("xp", std::to_string(e.Experience));
    out += Cell("money", std::to_string(e.Money));
    out += Cell("mission", MissionWords(e.Mission));
    out += Cell("place", Shown(HtmlText(e.Location)));
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  out += "<p>Erfahrung: die Erfahrungspunkte. Credits: Bargeld und Bankkonto zusammen.\n"
         "Zuletzt gesehen: wo der Charakter zuletzt gespeichert wurde;\n"
         "ein Datum hat der Spielstand nicht. " +
         Count(ranking) + ".</p>\n";
  out += kHtmlTail;
  return out;
}

}  // namespace players

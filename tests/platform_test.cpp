#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dospath.h"
#include "platform/line.h"
#include "platform/random.h"

namespace fs = std::filesystem;

namespace {

TEST(Console, ControlCharactersWrapAndScrollInsideTheWindow) {
  platform::Console con;
  con.Window(1, 1, 80, 24);
  con.Write("ab\bX");
  // After "ab" the cursor is in column 3; the backspace takes it to 2, where X replaces the b.
  EXPECT_EQ(con.RowText(1).substr(0, 2), "aX");  // backspace moves, does not erase
  con.Write("\rY\a");
  EXPECT_EQ(con.RowText(1).substr(0, 2), "YX");
  EXPECT_EQ(con.Bells(), 1);
  con.Write("\n");
  EXPECT_EQ(con.WhereX(), 2);  // a line feed keeps the column
  EXPECT_EQ(con.WhereY(), 2);
  con.GotoXY(80, 3);
  con.Write("Z");  // the last column wraps to the next row
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 4);

  // A line feed on the window's last row scrolls rows 1-24, not row 25.
  con.Window(1, 1, 80, 25);
  // Row 25 can be written only while the window includes it, so the window is widened for the
  // status text and then narrowed again before the scroll.
  con.GotoXY(1, 25);
  con.Write("status");
  con.Window(1, 1, 80, 24);
  con.GotoXY(1, 24);
  con.Write("bottom\n");
  EXPECT_EQ(con.RowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(con.RowText(25).substr(0, 6), "status");
  EXPECT_EQ(con.RowText(1).substr(0, 2), "  ");  // "YX" scrolled away
  // Z was written in row 3, column 80. The scroll moved it up to row 2, and the string index 79 is
  // column 80.
  EXPECT_EQ(con.RowText(2)[79], 'Z');
}

TEST(Console, ColoursClearsAndWindowCoordinates) {
  platform::Console con;
  con.TextColor(14);
  con.TextBackground(1);
  EXPECT_EQ(con.TextAttr(), 0x1E);
  con.TextColor(14 + 16);  // above 15: blink
  // Blink is the top bit: 0x80 + background 1 * 0x10 + colour 14 (0x0E) = 0x9E. Setting colour 3
  // next drops the bit again and keeps the background, giving 0x13.
  EXPECT_EQ(con.TextAttr(), 0x9E);
  con.TextColor(3);
  EXPECT_EQ(con.TextAttr(), 0x13);
  con.Window(10, 5, 20, 8);
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.AbsCursorX(), 10);
  con.ClrScr();
  // Clearing fills the window with the current attribute. Column 9 lies just left of the window
  // and keeps the default 0x07.
  EXPECT_EQ(con.At(10, 5).Attr, 0x13);
  EXPECT_EQ(con.At(9, 5).Attr, 0x07);
  con.GotoXY(12, 1);  // outside the window: ignored
  EXPECT_EQ(con.WhereX(), 1);
  con.GotoXY(3, 2);
  con.Write("x");
  // Window coordinates count from 1, so (3, 2) in a window starting at (10, 5) is column 10 + 2 =
  // 12, row 5 + 1 = 6 on the screen.
  EXPECT_EQ(con.At(12, 6).Ch, 'x');
  con.GotoXY(1, 2);
  con.ClrEol();
  EXPECT_EQ(con.At(12, 6).Ch, ' ');
}

// What the door defers is drawn, in order and in one piece, the moment the
// screen is read or changed; a piece that would pass the limit is drawn
// at once. The interpreter here is a stand-in that writes what it gets.
int gInterpreted = 0;
void CountingInterpreter(platform::Console& con, std::string_view s) {
  ++gInterpreted;
  con.Write(s);
}

struct LastFrame : platform::ConsoleRenderer {
  void Present(const platform::ScreenCells& cells, int, int, bool) override { Row1 = cells[0][0].Ch; }
  void Bell() override {}
  uint8_t Row1 = 0;
};

TEST(Console, DeferredBytesAreDrawnBeforeTheScreenIsReadOrChanged) {
  gInterpreted = 0;
  platform::Console con;
  con.Defer("ab", CountingInterpreter);
  con.Defer("c", CountingInterpreter);
  EXPECT_EQ(gInterpreted, 0);
  EXPECT_EQ(con.WhereX(), 4);
  EXPECT_EQ(gInterpreted, 1);  // both pieces at once
  con.Defer("d", CountingInterpreter);
  con.Write("e");  // after what waited
  con.Defer("f", CountingInterpreter);
  con.GotoXY(1, 2);
  con.Defer("g", CountingInterpreter);
  con.TextColor(4);  // the colour comes after "g" too
  con.Defer("h", CountingInterpreter);
  EXPECT_EQ(con.RowText(1).substr(0, 6), "abcdef");
  EXPECT_EQ(con.RowText(2).substr(0, 2), "gh");
  EXPECT_EQ(con.At(1, 2).Attr, 0x07);
  EXPECT_EQ(con.At(2, 2).Attr, 0x04);

  const int before = gInterpreted;
  con.Defer("i", CountingInterpreter);
  con.Defer(std::string(platform::Console::kDeferLimit, 'x'), CountingInterpreter);
  EXPECT_EQ(gInterpreted, before + 2);  // drawn without a look: "i", then the long piece

  LastFrame frame;
  con.AttachRenderer(&frame);
  con.ClrScr();
  con.Defer("k", CountingInterpreter);
  con.Present();
  EXPECT_EQ(frame.Row1, 'k');
  con.AttachRenderer(nullptr);
}

TEST(DosPath, NamesAreMappedCaseInsensitivelyAndNewFilesKeepTheirSpelling) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const fs::path root = fs::temp_directory_path() / ("zoxzub-dospath-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Node1");
  std::ofstream(root / "Node1" / "door.sys") << "x";
  std::ofstream(root / "USERS.MUD") << "x";
  const std::string r = root.string();
  struct Case {
    std::string Dos, Host;
  } cases[] = {
      {r + "/\\USERS.MUD", r + "/USERS.MUD"},
      {r + "/\\users.mud", r + "/USERS.MUD"},
      {r + "\\\\NODE1\\DOOR.SYS", r + "/Node1/door.sys"},
      {r + "/NODE1/\\DOOR.SYS", r + "/Node1/door.sys"},
      {r + "/\\NODEINFO.MUD", r + "/NODEINFO.MUD"},   // missing: as spelt
      {r + "/\\TEMP\\TDAt.DAT", r + "/TEMP/TDAt.DAT"},
      {r + "/node1/NEW.TXT", r + "/Node1/NEW.TXT"},
      {"\\", "/"},
  };
  // Parts that exist take the spelling found on disk, and the rest stays as typed:
  // "/node1/NEW.TXT" becomes "/Node1/NEW.TXT". Doubled and mixed separators collapse into one
  // slash.
  for (const auto& c : cases) EXPECT_EQ(platform::HostPath(c.Dos), c.Host) << c.Dos;
  fs::remove_all(root);
}

TEST(BiosClock, TicksCountFromMidnightAndWrap) {
  platform::VirtualClock clock(0);
  platform::SetSystemClock(&clock);
  EXPECT_EQ(platform::BiosTicks(), 0u);
  clock.Set(1000);
  EXPECT_EQ(platform::BiosTicks(), 18u);  // 18.2 ticks a second
  clock.Set(3600 * 1000);
  // One hour tells the exact rate from the rounded one: 3600 * 18.2 would give only 65520.
  EXPECT_EQ(platform::BiosTicks(), 65543u);
  clock.Set(platform::kMsPerDay - 1);
  EXPECT_EQ(platform::BiosTicks(), platform::kTicksPerDay - 1);
  clock.Set(platform::kMsPerDay + 1000);  // the next day starts again at 0
  EXPECT_EQ(platform::BiosTicks(), 18u);
  const platform::TimeOfDay t = platform::GetTime();
  EXPECT_EQ(t.Hour, 0);
  EXPECT_EQ(t.Second, 1);
  // The system clock points at a local object, so it must be reset before `clock` goes out of
  // scope.
  platform::SetSystemClock(nullptr);
}

TEST(Random, TheSameSeedGivesTheSameChoices) {
  platform::SeedRandom(42);
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(platform::Random(14));
  // Seeding again restarts the sequence, so the second 20 draws must repeat the first 20 in order.
  platform::SeedRandom(42);
  for (int i = 0; i < 20; ++i) b.push_back(platform::Random(14));
  EXPECT_EQ(a, b);
  EXPECT_EQ(platform::Random(0), 0);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 14);
}

TEST(StdioLine, CarriesBytesBothWaysAndEndOfInputIsLostCarrier) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  // The line reads from one pipe and writes to the other; the test keeps the opposite ends and
  // plays the caller.
  platform::StdioLine line(in[0], out[1]);
  EXPECT_TRUE(line.Carrier());
  EXPECT_FALSE(line.ByteReady());
  ASSERT_EQ(write(in[1], "hi", 2), 2);
  EXPECT_FALSE(line.ByteReady());  // nothing new before the door waits again
  platform::NewInputEpoch();
  EXPECT_TRUE(line.ByteReady());
  EXPECT_EQ(line.ReadByte(), 'h');
  line.WriteByte('\xdb');
  line.WriteByte('!');
  // The flush has to come before the read below, which would block on an empty pipe. The byte 0xdb
  // checks that values above 127 pass unchanged.
  line.Flush();
  char buf[4] = {};
  ASSERT_EQ(read(out[0], buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "\xdb!");
  // Closing the write end does not discard the "i" still in the pipe. End of input shows only once
  // that byte has been read, and the carrier drops then.
  close(in[1]);
  platform::NewInputEpoch();
  EXPECT_TRUE(line.Carrier());  // the byte still waiting keeps the call up
  EXPECT_EQ(line.ReadByte(), 'i');
  EXPECT_FALSE(line.Carrier());
  close(in[0]);
  close(out[0]);
  close(out[1]);
}

}  // namespace

// The drop-file readers, each on a file written as its BBS writes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "door/config.h"
#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "harness/scenario.h"

using door::DoorState;
using door::gDoor;
using testing::HasSubstr;
using testing::StartsWith;
using testing_zox::Scenario;

namespace {

// Joins lines with the given line end.
std::string Text(std::initializer_list<const char*> lines, const char* eol = "\r\n") {
  // The last line gets a line end too. Each line is a C string and stops at its first NUL, so
  // cases with embedded NULs build their std::string with an explicit length instead.
  std::string s;
  for (const char* l : lines) s += std::string(l) + eol;
  return s;
}

// The state a reader starts from: COM port, speed and node of the control
// file, a remote caller not yet named.
DoorState Before() {
  // A reader must leave these values standing where its format has no such field: the PCB12 cases
  // want port 9 back, and a DOOR32 file without a node line keeps node 5.
  DoorState d;
  d.Config.ComPort = 9;
  d.Config.NodeNumber = 5;
  d.Config.LockBaud = 2400;
  d.LocalMode = false;
  return d;
}

// What a reader should have stored, gathered from three places: the caller record, the
// configuration (port) and the state itself (local mode). Minutes go no higher than 32767, the top
// of a signed 16-bit number.
struct Caller {
  std::string First, Last;
  int Port;
  int32_t Baud;
  bool Local;
  int Graphics;
  int Minutes;
};

// Uses EXPECT and not ASSERT, so one bad field does not hide the others; the text in what tells
// which table row failed.
void ExpectCaller(const DoorState& d, const Caller& c, const std::string& what) {
  EXPECT_EQ(d.Caller.FirstName, c.First) << what;
  EXPECT_EQ(d.Caller.LastName, c.Last) << what;
  EXPECT_EQ(d.Config.ComPort, c.Port) << what;
  EXPECT_EQ(d.Caller.Baud, c.Baud) << what;
  EXPECT_EQ(d.LocalMode, c.Local) << what;
  EXPECT_EQ(d.Caller.GraphicsMode, c.Graphics) << what;
  EXPECT_EQ(d.Caller.MinutesLeft, c.Minutes) << what;
}

TEST(SplitName, FirstWordAndTheRestJoined) {
  std::string f = "old", l = "old";
  // The first blank ends the first name, and the blanks after it are removed, not kept as
  // separators. Both outputs start as "old" to show that they are overwritten even when the result
  // is empty.
  door::SplitName("JOHN QUINCY  DOE ", f, l);
  EXPECT_EQ(f, "JOHN");
  EXPECT_EQ(l, "QUINCYDOE");
  door::SplitName("CHER", f, l);
  EXPECT_EQ(f, "CHER");
  EXPECT_EQ(l, "");
  door::SplitName(" LEADING", f, l);
  EXPECT_EQ(f, "");
  EXPECT_EQ(l, "LEADING");
}

// ---- PCBOARD.SYS ----

struct Block {
  // A 128-byte record filled with blanks. Put overwrites in place and returns the block, so calls
  // can be chained. The length stays 128 only while at plus the length of s does not pass the end;
  // beyond it the string would grow.
  std::string B = std::string(128, ' ');
  Block& Put(size_t at, std::string_view s) {
    B.replace(at, s.size(), s);
    return *this;
  }
};

// Microsoft binary format single of v (the reverse of the reader's rule).
std::string Mbf(double v) {
  // Zero needs its own path: frexp gives exponent 0 for it, which would be stored as 128, and that
  // is the encoding of 0.5.
  if (v == 0) return std::string(4, '\0');
  int e;
  const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
  // Scales the fraction to a 24-bit integer. For 10, frexp gives 0.625 and e = 4, so mant is
  // 0xA00000 and the bytes become 0, 0, 0x20, 0x84. The whole seconds used in these tests fit into
  // 24 bits and are stored exactly.
  const uint32_t mant = static_cast<uint32_t>(std::lround(std::ldexp(m, 24)));
  std::string r(4, '\0');
  r[0] = static_cast<char>(mant & 0xFF);
  r[1] = static_cast<char>((mant >> 8) & 0xFF);
  // The top mantissa bit is 1 for any nonzero value, so it need not be stored and its place holds
  // the sign.
  r[2] = static_cast<char>(((mant >> 16) & 0x7F) | (v < 0 ? 0x80 : 0));
  r[3] = static_cast<char>(e + 128);
  return r;
}

TEST(Mbf, KnownValues) {
  const uint8_t one[4] = {0, 0, 0, 0x81}, minusOne[4] = {0, 0, 0x80, 0x81}, ten[4] = {0, 0, 0x20, 0x84},
                zero[4] = {0xFF, 0xFF, 0xFF, 0}, half[4] = {0, 0, 0, 0x80};
  // The exponent byte alone decides about zero: the zero array has all mantissa bits set and still
  // has to read as 0.
  EXPECT_EQ(door::MbfToDouble(one), 1.0);
  EXPECT_EQ(door::MbfToDouble(minusOne), -1.0);
  EXPECT_EQ(door::MbfToDouble(ten), 10.0);
  EXPECT_EQ(door::MbfToDouble(zero), 0.0);
  EXPECT_EQ(door::MbfToDouble(half), 0.5);
  const std::string s = Mbf(43200.0);
  // Ties the Mbf helper to the reader, because the PCB12 cases below build their times with it.
  EXPECT_EQ(door::MbfToDouble(reinterpret_cast<const uint8_t*>(s.data())), 43200.0);
}

// Builds an old-layout record: two-character speed at 10, name at 14, graphics digit at 57, then
// three times in seconds: a for the logon, b for the time allowed and c for now. The reader works
// out a + b - c.
std::string Pcb12(const char* speed, const char* name, char graphics, double a, double b, double c) {
  Block blk;
  blk.Put(10, speed).Put(14, name).Put(57, std::string(1, graphics));
  blk.Put(72, Mbf(a)).Put(76, Mbf(b)).Put(80, Mbf(c));
  return blk.B;
}

TEST(Pcb12, FieldsOfTheOldLayout) {
  // Minutes are (a + b - c) / 60, rounded and kept within 0..255: 36000 + 3600 - 37800 is 1800 s
  // or 30 minutes, and 20000 s would be 333 but stops at 255. The speed is a short code, such as
  // 19 for 19200; an unknown one gives 300, and a leading L also makes the caller local.
  struct Case {
    std::string File;
    Caller Want;
  } cases[] = {
      // logged on at 10:00 with 3600 s allowed, now 10:30: 30 minutes left
      {Pcb12("24", "JOHN QUINCY DOE", '1', 36000, 3600, 37800), {"JOHN", "QUINCYDOE", 9, 2400, false, 3, 30}},
      {Pcb12("12", "ann", '0', 0, 90, 0), {"ANN", "", 9, 1200, false, 1, 2}},  // 1.5 rounds up
      {Pcb12("19", "X", '1', 0, 20000, 0), {"X", "", 9, 19200, false, 3, 255}},
      {Pcb12("48", "X", '1', 0, 60, 6000), {"X", "", 9, 4800, false, 3, 0}},  // negative: none left
      {Pcb12("96", "X", '1', 0, 0, 0), {"X", "", 9, 9600, false, 3, 0}},
      {Pcb12("1x", "X", '1', 0, 0, 0), {"X", "", 9, 300, false, 3, 0}},
      {Pcb12("L ", "X", '1', 0, 0, 0), {"X", "", 9, 300, true, 3, 0}},
  };
  for (const auto& c : cases) {
    DoorState d = Before();
    door::ParsePcb12(c.File, d);
    // Offset 10 takes in the speed code and the start of the name, enough to recognise the row in
    // a failure message.
    ExpectCaller(d, c.Want, c.File.substr(10, 20));
  }
  std::string nulName = Pcb12("24", "", '1', 0, 0, 0);
  // 7 + 18 bytes replace exactly 25, so the fields behind the name stay at their offsets. NULs in
  // the name separate words as blanks do: AL, then B and C joined to BC.
  nulName.replace(14, 25, std::string("AL\0B\0\0C", 7) + std::string(18, '\0'));
  DoorState d = Before();
  door::ParsePcb12(nulName, d);
  EXPECT_EQ(d.Caller.FirstName, "AL");
  EXPECT_EQ(d.Caller.LastName, "BC");
}

std::string Pcb15(char graphics, const char* speed, const char* local, const char* first, std::string full,
                  int minutes, char port, uint8_t flags) {
  // The full name at 84 may have up to 25 characters, since the minutes begin at 109. It is a
  // std::string so that it can carry NUL padding.
  Block blk;
  blk.Put(11, std::string(1, graphics)).Put(13, speed).Put(18, local).Put(25, first).Put(84, full);
  // The minutes are a 16-bit word, low byte first: 300 is 0x012C and is stored as 0x2C, 0x01. A
  // count of -5 becomes 0xFFFB.
  blk.B[109] = static_cast<char>(minutes & 0xFF);
  blk.B[110] = static_cast<char>(minutes >> 8);
  blk.B[125] = port;
  blk.B[127] = static_cast<char>(flags);
  return blk.B;
}

TEST(Pcb1415, FieldsOfTheNewLayout) {
  // The flag byte counts only for PCB15: the same record with flags 2 gives graphics mode 5 there
  // and 3 otherwise. Port 0, or the word Local, makes the caller local. The last name is what
  // follows the first blank of the full name, with inner blanks kept, so "John Q Doe" gives "Q
  // DOE" where SplitName would join the words.
  struct Case {
    std::string File;
    bool Pcb15;
    Caller Want;
  } cases[] = {
      {Pcb15('Y', "38400", "     ", "John", "John Q Doe", 300, '2', 0), false, {"JOHN", "Q DOE", 2, 38400, false, 3, 300}},
      {Pcb15('Y', "2400 ", "     ", "John", "John Doe", 45, '1', 2), true, {"JOHN", "DOE", 1, 2400, false, 5, 45}},
      {Pcb15('Y', "2400 ", "     ", "John", "John Doe", 45, '1', 2), false, {"JOHN", "DOE", 1, 2400, false, 3, 45}},
      {Pcb15('N', "2400 ", "Local", "Sy", "Sy Sop", 60, '1', 0), false, {"SY", "SOP", 0, 0, true, 1, 60}},
      {Pcb15('7', "9600 ", "     ", "A", "A B", 1, '0', 0), false, {"A", "B", 0, 9600, true, 1, 1}},
      // the minutes are an unsigned word: 0xFFFB is much time, not -5
      {Pcb15('X', "fast ", "     ", "A", "A B", -5, '3', 0), false, {"A", "B", 0, 0, true, 1, 32767}},
      // a full name without a blank is the last name as a whole
      {Pcb15('Y', "2400 ", "     ", "Cher", std::string("Cher", 4) + std::string(21, '\0'), 10, '1', 0), false,
       {"CHER", "CHER", 1, 2400, false, 3, 10}},
      // one word, blank-padded: the last name keeps one blank
      {Pcb15('Y', "2400 ", "     ", "Cher", "Cher", 10, '1', 0), false, {"CHER", " ", 1, 2400, false, 3, 10}},
  };
  for (const auto& c : cases) {
    DoorState d = Before();
    door::ParsePcb1415(c.File, c.Pcb15, d);
    ExpectCaller(d, c.Want, c.File.substr(84, 12));
  }
}

TEST(Pcb1415, ShortOrForeignFilesNeverReadPastTheirEnd) {
  DoorState d = Before();
  const std::string full = Pcb15('Y', "2400 ", "     ", "John", "John Doe", 45, '1', 0);
  // The 30 bytes end right behind the first name. Fields past the end count as absent: no port,
  // hence local, no minutes, and a last name of one blank. The speed and the graphics letter lie
  // before the cut and are still read.
  door::ParsePcb1415(full.substr(0, 30), false, d);  // first name cut after "John "
  ExpectCaller(d, {"JOHN", " ", 0, 2400, true, 3, 0}, "short");
  door::ParsePcb1415(std::string(1, 'x'), true, d);
  EXPECT_EQ(d.Caller.FirstName, " ");
  EXPECT_TRUE(d.LocalMode);
  door::ParsePcb12(std::string(10, ' ') + "L", d);  // the file ends in the speed field
  EXPECT_TRUE(d.LocalMode);
  EXPECT_EQ(d.Caller.FirstName, "");
  std::string high = full;
  // Only ASCII letters are raised to upper case. The byte 0x81 passes through unchanged, while the
  // letters around it become capitals.
  high.replace(25, 4, "J\x81rg");
  door::ParsePcb1415(high, false, d);
  EXPECT_EQ(d.Caller.FirstName, "J\x81RG");
}

// ---- DORINFO<n>.DEF ----

TEST(Dorinfo, SuffixOfTheNode) {
  // Nodes 0..9 use their digit and 10..35 a letter, so 12 is A + 2 = C. From 36 on the letters are
  // used up and the suffix is the decimal number again.
  const std::pair<int, const char*> cases[] = {{0, "0"}, {1, "1"}, {7, "7"}, {9, "9"}, {10, "A"},
                                               {12, "C"}, {35, "Z"}, {36, "36"}, {40, "40"}, {255, "255"}};
  for (const auto& [node, suffix] : cases) EXPECT_EQ(door::DorinfoSuffix(static_cast<uint8_t>(node)), suffix);
}

TEST(Dorinfo, LinesOfTheFile) {
  struct Case {
    std::string File;
    bool Extra;
    Caller Want;
  } cases[] = {
      {Text({"ZOX Land", "FLiMMoR", "SYSOP", "COM2", "2400 BAUD,N,8,1", " 0", "John", "Doe", "Berlin", " 1",
             "100", " 45 "}),
       false, {"JOHN", "DOE", 2, 2400, false, 2, 45}},
      {Text({"ZOX Land", "FLiMMoR", "SYSOP", "COM2", "2400 BAUD,N,8,1", " 0", "John", "Doe", "Berlin", " 1",
             "100", " 45 "}, "\n"),
       true, {"JOHN", "DOE", 2, 2400, false, 3, 45}},
      {Text({"B", "S", "S", "COM0", "2400 BAUD,N,8,1", "", "a", "b", "", "2", "", "10"}), false,
       {"A", "B", 0, 2400, true, 3, 10}},
      {Text({"B", "S", "S", "COM1", "0 BAUD,N,8,1", "", "a", "b", "", "0", "", "10"}), false,
       {"A", "B", 1, 0, true, 1, 10}},
      {Text({"B", "S", "S", "COM3", " 38400 baud,n,8,1", "", "a", "b", "", "0", "", "10"}), false,
       {"A", "B", 3, 38400, false, 1, 10}},
      {Text({"B", "S", "S", "COMX", "LOCAL BAUD", "", "a", "b"}), false, {"A", "B", 0, 0, true, 1, 0}},
      {Text({"B", "S", "S", "COM1", "19200"}), false, {"", "", 1, 0, true, 1, 0}},  // no BAUD, lines missing
      {"", false, {"", "", 0, 0, true, 1, 0}},
  };
  for (const auto& c : cases) {
    DoorState d = Before();
    door::ParseDorinfo(c.File, c.Extra, d);
    ExpectCaller(d, c.Want, c.File.substr(0, 40));
  }
}

// ---- the line formats ----

TEST(InfoBbs, Lines) {
  const std::string file = Text({"John Doe Smith", "38400", "2", "x", "false", "x", "45", "TRUE", "x"});
  DoorState d = Before();
  door::ParseInfoBbs(file, d);
  ExpectCaller(d, {"John", "DoeSmith", 2, 38400, false, 3, 45}, "crlf");
  DoorState e = Before();
  door::ParseInfoBbs(Text({"Anna", "0", "0", "", "true", "", "5", "true"}, "\n"), e);
  ExpectCaller(e, {"Anna", "", 0, 0, true, 1, 5}, "lf");
  DoorState f = Before();
  // The length 39 is given because the literal has a NUL inside. Of the first 25 characters, Anna,
  // the NUL, Maria and the blank take 11, which leaves 14 letters for the last word.
  door::ParseInfoBbs(std::string("Anna\0Maria Abcdefghijklmnopqrstuvwxyz\r\n", 39), f);
  EXPECT_EQ(f.Caller.FirstName, "Anna");  // a NUL separates like a blank
  EXPECT_EQ(f.Caller.LastName, "MariaAbcdefghijklmn");  // 25 characters of the line
}

std::string Chain(const char* alias, const char* ansi, const char* remote, const char* seconds, const char* sysop,
                  const char* eol = "\r\n") {
  return Text({"1", alias, "Real Name", "", "21", "M", "0", "01/01/97", "80", "25", "255", "0", "1", ansi, remote,
               seconds, "C:\\WWIV\\DATA", "C:\\WWIV\\GFILES", "", "14400", "2", "The Board", sysop},
              eol);
}

TEST(ChainTxt, Lines) {
  DoorState d = Before();
  door::ParseChainTxt(Chain("THE DARK KNIGHT", "1", "1", "   3600.00", "Klaus Meier"), d);
  ExpectCaller(d, {"THE", "DARKKNIGHT", 2, 14400, false, 3, 60}, "crlf");
  EXPECT_EQ(d.Config.BbsName, "The Board");
  EXPECT_EQ(d.Config.SysopName, "Klaus");
  EXPECT_EQ(d.Config.CoSysopName, "Meier");
  // Seconds become whole minutes, rounded down: 90.50 gives 1 and 59.99 gives 0. An exponent is
  // not understood: 1e3 would be 16 minutes if it were read as 1000.
  struct Case {
    const char* Seconds;
    int Minutes;
  } seconds[] = {{"3600.00", 60}, {"90.50", 1}, {"59.99", 0}, {"36000.00", 600}, {"7", 0}, {"", 0}, {"1e3", 0}};
  for (const auto& c : seconds) {
    DoorState e = Before();
    door::ParseChainTxt(Chain("X", "0", "0", c.Seconds, "Solo", "\n"), e);
    EXPECT_EQ(e.Caller.MinutesLeft, c.Minutes) << c.Seconds;
    EXPECT_EQ(e.Caller.GraphicsMode, 1);
    EXPECT_TRUE(e.LocalMode);
    EXPECT_EQ(e.Config.SysopName, "Solo");
    EXPECT_EQ(e.Config.CoSysopName, "");
  }
}

std::string DoorSys(const char* port, const char* speed, const char* name, const char* minutes, const char* gr,
                    const char* eol = "\r\n") {
  return Text({port, speed, "8", "1", speed, "Y", "Y", "Y", "Y", name, "Berlin", "", "", "", "100", "1",
               "01/01/97", "2700", minutes, gr, "23", "Y", "", "", "", "", "", "", "", "0", "0", "0", "0"},
              eol);
}

TEST(DoorSysFile, Lines) {
  // The graphics code must match exactly: GR gives 3 and RIP 5, but "gr" and "GR " fall back to 1.
  // The colon after the port is optional. Local mode depends on the port alone: the file that ends
  // after COM1: has speed 0 and is still remote.
  struct Case {
    std::string File;
    Caller Want;
  } cases[] = {
      {DoorSys("COM2:", "38400", "john doe smith", "45", "GR"), {"JOHN", "DOESMITH", 2, 38400, false, 3, 45}},
      {DoorSys("COM2:", "38400", "john doe", "45", "GR", "\n"), {"JOHN", "DOE", 2, 38400, false, 3, 45}},
      {DoorSys("COM0:", "0", "sysop", "60", "gr"), {"SYSOP", "", 0, 0, true, 1, 60}},
      {DoorSys("COM1:", "2400", "a b", "1", "RIP"), {"A", "B", 1, 2400, false, 5, 1}},
      {DoorSys("COM10:", "2400", "a b", "1", "NG"), {"A", "B", 10, 2400, false, 1, 1}},
      {DoorSys("COM4", "2400", "j\x81rgen m\x81ller", "1", "GR"), {"J\x81RGEN", "M\x81LLER", 4, 2400, false, 3, 1}},
      {DoorSys("CO", "2400 ", "a b", "x", "GR "), {"A", "B", 0, 0, true, 1, 0}},
      {Text({"COM1:"}), {"", "", 1, 0, false, 1, 0}},
  };
  for (const auto& c : cases) {
    DoorState d = Before();
    door::ParseDoorSys(c.File, d);
    ExpectCaller(d, c.Want, c.File.substr(0, 30));
  }
}

TEST(SfDoors, Lines) {
  DoorState d = Before();
  door::ParseSfDoors(Text({"7", "john doe", "secret", "John", "14400", "1", "42", "100", "x", "true"}), d);
  ExpectCaller(d, {"JOHN", "DOE", 1, 14400, false, 3, 42}, "remote");
  DoorState e = Before();
  door::ParseSfDoors(Text({"7", "sysop", "", "", "0", "2", "42", "", "", "FALSE"}, "\n"), e);
  ExpectCaller(e, {"SYSOP", "", 2, 0, false, 1, 42}, "the port decides");
  DoorState f = Before();
  door::ParseSfDoors(Text({"7", "sysop", "", "", "38400", "0", "42"}, "\n"), f);
  ExpectCaller(f, {"SYSOP", "", 0, 38400, true, 1, 42}, "port 0");
}

std::string Jumper(const char* port, const char* speed, const char* a, const char* b) {
  return Text({"ZOX Land", "Sysop", "x", "x", "John", "Doe Junior", "x", "33", port, speed, "", "", "", "", a, b});
}

TEST(JumperDat, LinesAndGraphicsFlags) {
  // TRUE twice gives mode 3, and TRUE with FALSE gives 2. The flags are case-sensitive: a second
  // flag of "true" matches neither word and the result is 1, not 2. Here a zero speed makes the
  // caller local just as a zero port does.
  struct Case {
    std::string File;
    Caller Want;
  } cases[] = {
      {Jumper("2", "9600", "TRUE", "TRUE"), {"John", "Doe Junior", 2, 9600, false, 3, 33}},
      {Jumper("2", "9600", "TRUE", "FALSE"), {"John", "Doe Junior", 2, 9600, false, 2, 33}},
      {Jumper("2", "9600", "FALSE", "FALSE"), {"John", "Doe Junior", 2, 9600, false, 1, 33}},
      {Jumper("2", "9600", "TRUE", "true"), {"John", "Doe Junior", 2, 9600, false, 1, 33}},
      {Jumper("0", "9600", "", ""), {"John", "Doe Junior", 0, 9600, true, 1, 33}},
      {Jumper("1", "0", "", ""), {"John", "Doe Junior", 1, 0, true, 1, 33}},
  };
  for (const auto& c : cases) {
    DoorState d = Before();
    door::ParseJumper(c.File, d);
    // The records begin alike, so the label starts at byte 40, shortly before the lines in which
    // they differ.
    ExpectCaller(d, c.Want, c.File.substr(40));
  }
}

TEST(TriBbsSys, LinesAndTheLockedSpeed) {
  DoorState d = Before();
  door::ParseTriBbs(Text({"1", "john doe", "x", "x", "x", "Y", "50", "x", "x", "x", "300", "2", "2400", "19200"}), d);
  ExpectCaller(d, {"JOHN", "DOE", 2, 19200, false, 3, 50}, "tribbs");
  // The last line, the locked speed, replaces both the caller's speed of 2400 and the configured
  // lock speed.
  EXPECT_EQ(d.Config.LockBaud, 19200);
  // The node is kept in one byte: 300 - 256 = 44.
  EXPECT_EQ(d.Config.NodeNumber, 44);
  // Each file has one zero, in turn as port, speed and locked speed, and each of these alone is
  // enough for local mode.
  for (const auto& lines : {Text({"1", "a", "", "", "", "N", "5", "", "", "", "1", "0", "2400", "2400"}, "\n"),
                            Text({"1", "a", "", "", "", "N", "5", "", "", "", "1", "1", "0", "2400"}, "\n"),
                            Text({"1", "a", "", "", "", "N", "5", "", "", "", "1", "1", "2400", "0"}, "\n")}) {
    DoorState e = Before();
    door::ParseTriBbs(lines, e);
    EXPECT_TRUE(e.LocalMode);
    EXPECT_EQ(e.Caller.GraphicsMode, 1);
  }
}

TEST(Door32Sys, CommTypeHandleAndEmulation) {
  DoorState d = Before();
  door::ParseDoor32(Text({"2", "7", "38400", "Mystic 1.12", "17", "john doe", "jd", "100", "45", "1", "3"}), d);
  ExpectCaller(d, {"JOHN", "DOE", 9, 38400, false, 3, 45}, "telnet");
  EXPECT_EQ(d.Caller.CommType, 2);
  EXPECT_EQ(d.Caller.CommHandle, 7);
  EXPECT_EQ(d.Config.NodeNumber, 3);
  // Pairs of the emulation number in the file and the graphics mode wanted. Numbers 1, 2 and 4
  // share mode 3, and an unknown one such as 9 falls back to 1, the same as 0.
  const std::pair<const char*, int> emulations[] = {{"0", 1}, {"1", 3}, {"2", 3}, {"3", 5}, {"4", 3}, {"9", 1}};
  for (const auto& [emu, graphics] : emulations) {
    DoorState e = Before();
    door::ParseDoor32(Text({"0", "0", "0", "", "", "Sysop", "", "", "60", emu}, "\n"), e);
    EXPECT_EQ(e.Caller.GraphicsMode, graphics) << emu;
    EXPECT_TRUE(e.LocalMode);
    EXPECT_EQ(e.Config.NodeNumber, 5);  // no node line: the node stays
  }
}

// Every text format states the minutes as a number of its own; none may
// wrap at 16 bits into a session that ends at once.
TEST(DropFileMinutes, LargeOrNegativeCountsKeepToTheSixteenBitRange) {
  using Parse = std::function<void(const std::string& minutes, DoorState&)>;
  // Each entry wraps one format's smallest useful file around the minutes text, so a single list
  // of counts can be run through all of them.
  const std::pair<const char*, Parse> formats[] = {
      {"DOOR32.SYS", [](const std::string& m, DoorState& d) {
         door::ParseDoor32(Text({"2", "7", "38400", "", "", "a b", "", "", m.c_str(), "1", "1"}), d);
       }},
      {"DOOR.SYS", [](const std::string& m, DoorState& d) {
         door::ParseDoorSys(DoorSys("COM1:", "2400", "a b", m.c_str(), "GR"), d);
       }},
      {"SFDOORS.DAT", [](const std::string& m, DoorState& d) {
         door::ParseSfDoors(Text({"7", "a b", "", "", "2400", "1", m.c_str()}), d);
       }},
      {"INFO.BBS", [](const std::string& m, DoorState& d) {
         door::ParseInfoBbs(Text({"a b", "2400", "1", "", "false", "", m.c_str()}), d);
       }},
      {"JUMPER.DAT", [](const std::string& m, DoorState& d) {
         door::ParseJumper(Text({"", "", "", "", "a", "b", "", m.c_str(), "1", "2400"}), d);
       }},
      {"TRIBBS.SYS", [](const std::string& m, DoorState& d) {
         door::ParseTriBbs(Text({"1", "a b", "", "", "", "Y", m.c_str(), "", "", "", "1", "1", "2400", "2400"}), d);
       }},
      {"DORINFO1.DEF", [](const std::string& m, DoorState& d) {
         door::ParseDorinfo(Text({"B", "S", "S", "COM1", "2400 BAUD,N,8,1", "", "a", "b", "", "1", "", m.c_str()}),
                            false, d);
       }},
      {"CHAIN.TXT", [](const std::string& m, DoorState& d) {
         // This format counts seconds, so the minutes are multiplied by 60 first; 1000000 minutes
         // become 60000000, which still fits into a long.
         door::ParseChainTxt(Chain("A", "1", "1", (std::to_string(std::stol(m) * 60) + ".00").c_str(), "S"), d);
       }},
  };
  // Cut down to 16 bits, 32768 would turn into -32768, 65535 into -1 and 65536 into 0, and each
  // would leave the caller without time. They have to stop at 32767, and negative counts at 0.
  const std::pair<const char*, int> counts[] = {
      {"45", 45}, {"32767", 32767}, {"32768", 32767}, {"65535", 32767}, {"65536", 32767},
      {"1000000", 32767}, {"0", 0}, {"-1", 0}, {"-40000", 0}};
  for (const auto& [name, parse] : formats) {
    for (const auto& [text, minutes] : counts) {
      DoorState d = Before();
      parse(text, d);
      EXPECT_EQ(d.Caller.MinutesLeft, minutes) << name << " " << text;
    }
  }
  // PCBOARD.SYS 14/15: a binary word, read unsigned.
  const std::pair<int, int> words[] = {{45, 45}, {0x7FFF, 32767}, {0x8000, 32767}, {0xFFFF, 32767}, {0, 0}};
  for (const auto& [word, minutes] : words) {
    DoorState d = Before();
    door::ParsePcb1415(Pcb15('Y', "2400 ", "     ", "A", "A B", word, '1', 0), false, d);
    EXPECT_EQ(d.Caller.MinutesLeft, minutes) << word;
  }
}

// ---- the readers at work ----

TEST(DropFileReaders, MissingFilesStopWithTheirMessages) {
  // Notice is null for the types that print nothing before they try to open their file; the error
  // then stands in row 1, otherwise in row 2.
  struct Case {
    const char* Type;
    const char* Notice;
    const char* Message;
  } cases[] = {
      {"PCB12", nullptr, "Can't read system file PCBOARD.SYS"},
      {"PCB14", nullptr, "... Unable to open pcboard.sys file..."},
      {"PCB15", nullptr, "... Unable to open pcboard.sys file..."},
      {"RBBS", nullptr, "Can't open DORINFO5.DEF"},
      {"QUICK", nullptr, "Can't open DORINFO5.DEF"},
      {"DORINFO1", nullptr, "Can't open DORINFO1.DEF"},
      {"PHOENIX", "Opening file \"info.bbs\"", "Error in opening \"info.bbs\""},
      {"WWIV", "Opening file \"Chain.txt\"", "Error in opening \"Chain.txt\""},
      {"DOORSYS", "Opening \"DOOR.SYS\".", "Cannot load DOOR.SYS"},
      {"SPITFIRE", "Opening \"SFDOORS.DAT\".", "Cannot load SFDOORS.DAT"},
      {"2AM", "Opening JUMPER.DAT", "Cannot open JUMPER.DAT"},
      {"TRIBBS", "Opening TRIBBS.SYS", "Cannot open TRIBBS.SYS"},
      {"DOOR32", "Opening \"DOOR32.SYS\".", "Cannot load DOOR32.SYS"},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.Remote();
    s.DefaultCaller = false;
    s.ControlLine(std::string("BBSTYPE ") + c.Type);
    // Node 5 shows in the name of the file looked for: RBBS and QUICK ask for DORINFO5.DEF, while
    // DORINFO1 ignores the node.
    s.Args({"/N5", "/P" + s.Dir.string() + "/nowhere"});
    // Init returns 0 when the start has ended here and -1 when the session may go on, as the tests
    // below check.
    EXPECT_EQ(s.Init(), 0) << c.Type;
    int row = 1;
    if (c.Notice) {
      EXPECT_THAT(s.Row(row++), StartsWith(c.Notice)) << c.Type;
    }
    EXPECT_THAT(s.Row(row), StartsWith(std::string("ERROR: ") + c.Message)) << c.Type;
    EXPECT_EQ(s.Screen.Bells(), 4) << c.Type;
    // The error is for the local screen only; the caller gets nothing although a remote line is
    // wired.
    EXPECT_EQ(s.Sent(), "") << c.Type;
  }
}

TEST(DropFileReaders, EachTypeFindsItsFileInAnyCase) {
  struct Case {
    const char* Type;
    std::vector<std::string> Args;
    const char* File;
    std::string Bytes;
    const char* First;
  } cases[] = {
      {"PCB12", {}, "pcboard.sys", Pcb12("24", "ANN LEE", '1', 0, 600, 0), "ANN"},
      {"PCB15", {}, "PCBOARD.SYS", Pcb15('Y', "2400 ", "     ", "Ann", "Ann Lee", 10, '1', 0), "ANN"},
      {"RBBS", {"/N12"}, "dorinfoc.def", Text({"", "", "", "COM1", "2400 BAUD", "", "Ann", "Lee", "", "1", "", "9"}), "ANN"},
      {"DORINFO1", {"/N7"}, "DORINFO1.DEF", Text({"", "", "", "COM1", "2400 BAUD", "", "Ann", "Lee"}), "ANN"},
      {"RBBS", {"/N40"}, "DORINFO40.DEF", Text({"", "", "", "COM1", "2400 BAUD", "", "Ann", "Lee"}), "ANN"},
      {"PHOENIX", {}, "INFO.BBS", Text({"ann lee", "2400", "1", "", "FALSE", "", "9", "TRUE"}), "ANN"},
      {"WWIV", {}, "CHAIN.TXT", Chain("ann lee", "1", "1", "600.00", "Sy Sop"), "ANN"},
      {"DOORSYS", {}, "door.sys", DoorSys("COM1:", "2400", "ann lee", "9", "GR", "\n"), "ANN"},
      {"SPITFIRE", {}, "sfdoors.dat", Text({"1", "ann lee", "", "", "2400", "1", "9", "", "", "TRUE"}), "ANN"},
      {"2AM", {}, "jumper.dat", Jumper("1", "2400", "TRUE", "TRUE"), "JOHN"},
      {"TRIBBS", {}, "tribbs.sys", Text({"1", "ann lee", "", "", "", "Y", "9", "", "", "", "2", "1", "2400", "2400"}), "ANN"},
      {"DOOR32", {}, "door32.sys", Text({"2", "5", "2400", "", "", "ann lee", "", "", "9", "1", "2"}), "ANN"},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.Remote();
    s.DefaultCaller = false;
    s.Line.DropWhenEmpty = false;
    // The file goes into "Node" while the argument below says "node", so the directory has to be
    // found in any case as well as the file.
    s.WriteFile(std::string("Node/") + c.File, c.Bytes);
    s.ControlLine(std::string("BBSTYPE ") + c.Type);
    std::vector<std::string> args = c.Args;
    args.push_back("/P" + s.Dir.string() + "/node");
    s.Args(args);
    EXPECT_EQ(s.Init(), -1) << c.Type << " " << c.File;
    // INFO.BBS and JUMPER.DAT keep the case of the name when parsed on their own, yet after Init
    // it is in capitals, so start-up raises it once the reader is done.
    EXPECT_EQ(gDoor.Caller.FirstName, c.First) << c.Type;
    EXPECT_FALSE(gDoor.LocalMode) << c.Type;
    EXPECT_TRUE(gDoor.PortOpen) << c.Type;
  }
}

TEST(DropFileReaders, QuickAndDorinfo1TakeTheExtraGraphicsStep) {
  // One file for all three types, with graphics number 1: RBBS makes it 2 and the others 3. No /N
  // is given, so the suffix 1 comes from the default node.
  for (const auto& [type, graphics] : {std::pair{"RBBS", 2}, {"QUICK", 3}, {"DORINFO1", 3}}) {
    Scenario s;
    s.DefaultCaller = false;
    s.WriteFile("DORINFO1.DEF", Text({"", "", "", "COM0", "0 BAUD", "", "Ann", "Lee", "", "1", "", "9"}));
    s.ControlLine(std::string("BBSTYPE ") + type);
    s.Args({"/P" + s.Dir.string()});
    EXPECT_EQ(s.Init(), -1) << type;
    EXPECT_EQ(gDoor.Caller.GraphicsMode, graphics) << type;
    EXPECT_TRUE(gDoor.LocalMode);
  }
}

TEST(DropFileReaders, TriBbsLockedSpeedWinsOverTheControlFile) {
  Scenario s;
  s.Remote();
  s.DefaultCaller = false;
  s.Line.DropWhenEmpty = false;
  s.WriteFile("TRIBBS.SYS", Text({"1", "ann lee", "", "", "", "Y", "9", "", "", "", "4", "1", "2400", "19200"}));
  s.ControlLine("BBSTYPE TRIBBS");
  s.ControlLine("LOCKBAUD 38400");
  s.Args({"/P" + s.Dir.string(), "/N2"});
  EXPECT_EQ(s.Init(), -1);
  // The drop file has the last word over both other sources: its locked speed replaces LOCKBAUD
  // from the control file, and its node 4 replaces the /N2 argument.
  EXPECT_EQ(gDoor.Config.LockBaud, 19200);
  EXPECT_EQ(gDoor.Caller.Baud, 19200);
  EXPECT_EQ(gDoor.Config.NodeNumber, 4);
}

TEST(DropFileReaders, ChainTxtBoardNamesReachTheConfiguration) {
  Scenario s;
  s.DefaultCaller = false;
  s.WriteFile("CHAIN.TXT", Chain("ann", "1", "0", "600.00", "Klaus Meier"));
  s.ControlLine("BBSTYPE WWIV");
  // Must be replaced by the sysop name of CHAIN.TXT, split at its blank into sysop and co-sysop.
  s.ControlLine("SYSOPHANDLE Someone Else");
  s.Args({"/P" + s.Dir.string()});
  EXPECT_EQ(s.Init(), -1);
  EXPECT_EQ(gDoor.Config.SysopName, "Klaus");
  EXPECT_EQ(gDoor.Config.CoSysopName, "Meier");
  EXPECT_EQ(gDoor.Config.BbsName, "The Board");
  EXPECT_EQ(gDoor.Caller.MinutesLeft, 10);
}

// The real program started by a BBS on a DOOR.SYS in a node directory.
TEST(DropFileSession, CallerFromDoorSysPlaysAndAMissingFileEndsTheStart) {
  {
    Scenario s;
    s.DefaultCaller = false;
    s.WriteFile("nodes/node2/door.sys", DoorSys("COM2:", "38400", "ann lee", "45", "GR", "\n"));
    s.ControlLine("BBSTYPE DOORSYS");
    // A dash and a small letter work like /P, and a slash at the end of the path does no harm.
    s.Args({"-p" + s.Dir.string() + "/nodes/node2/"});
    s.Keys("E");
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(gDoor.Caller.FirstName, "ANN");
    EXPECT_EQ(gDoor.Caller.LastName, "LEE");
    EXPECT_FALSE(gDoor.LocalMode);
    EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB"));
  }
  {
    Scenario s;
    s.DefaultCaller = false;
    s.ControlLine("BBSTYPE DOORSYS");
    s.Args({"/P" + s.Dir.string() + "/nodes/node2"});
    s.Keys("E");
    // Run returns 0 here just as after a played session, so only the texts can tell the two apart:
    // the error on the local screen, and nothing sent.
    EXPECT_EQ(s.Run(), 0);
    EXPECT_THAT(s.ScreenText(), HasSubstr("ERROR: Cannot load DOOR.SYS"));
    EXPECT_EQ(s.Sent(), "");
  }
}

}  // namespace

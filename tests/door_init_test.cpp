// The control file, the command line and DoorInit.
#include <gmock/gmock.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "door/config.h"
#include "door/door.h"
#include "door/sysop.h"
#include "door/serial/line_config.h"
#include "harness/scenario.h"
#include "support_wait.h"

using door::DoorState;
using door::gDoor;
using testing::HasSubstr;
using testing::StartsWith;
using testing_zox::Scenario;

namespace {

DoorState Fresh() {
  DoorState d;
  d.Config = door::DoorConfig{};
  return d;
}

// A semicolon in the first or second column makes the line a comment, whatever stands before it,
// so "x;y" is skipped; from the third column on it is part of the keyword, as in ";NOT".
TEST(ControlLine, CommentsWordsAndTheRestOfTheLine) {
  // Keyword, Word2 and Word3 come back in capitals, but just the ASCII letters change: the byte
  // \xe4 stays. Rest keeps the case and the inner blanks and loses the blanks at its end.
  struct Case {
    const char* Line;
    bool Taken;
    const char* Keyword;
    const char* Word2;
    const char* Word3;
    const char* Rest;
  } cases[] = {
      {"", false, "", "", "", ""},
      {";comment", false, "", "", "", ""},
      {" ;comment", false, "", "", "", ""},
      {"  ;not a comment", true, ";NOT", "A", "COMMENT", "a comment"},
      {"x;y", false, "", "", "", ""},
      {"    ", false, "", "", "", ""},
      {"bbstype local", true, "BBSTYPE", "LOCAL", "", "local"},
      {"SYSOPHANDLE John  Doe   ", true, "SYSOPHANDLE", "JOHN", "DOE", "John  Doe"},
      {"  PORT2   2f8 3 extra", true, "PORT2", "2F8", "3", "2f8 3 extra"},
      {"MONO", true, "MONO", "", "", ""},
      {"BBSTYPE\tDOORSYS", true, "BBSTYPE\tDOORSYS", "", "", ""},  // blanks only separate
      {"BBSNAME \xe4rger", true, "BBSNAME", "\xe4RGER", "", "\xe4rger"},
  };
  for (const auto& c : cases) {
    door::CtlLine l;
    ASSERT_EQ(door::SplitCtlLine(c.Line, l), c.Taken) << c.Line;
    if (!c.Taken) continue;
    EXPECT_EQ(l.Keyword, c.Keyword) << c.Line;
    EXPECT_EQ(l.Word2, c.Word2) << c.Line;
    EXPECT_EQ(l.Word3, c.Word3) << c.Line;
    EXPECT_EQ(l.Rest, c.Rest) << c.Line;
  }
  door::CtlLine l;
  // The two words and Rest are each cut to 80 characters, so Rest ends before the second word
  // begins. FullRest keeps the 100 + 1 + 90 = 191 characters.
  ASSERT_TRUE(door::SplitCtlLine("BBSNAME " + std::string(100, 'a') + " " + std::string(90, 'B'), l));
  EXPECT_EQ(l.Word2, std::string(80, 'A'));
  EXPECT_EQ(l.Word3, std::string(80, 'B'));
  EXPECT_EQ(l.Rest, std::string(80, 'a'));
  EXPECT_EQ(l.FullRest, std::string(100, 'a') + " " + std::string(90, 'B'));
}

// The classic keywords see at most 80 characters of the rest; the line
// keywords get it whole, so a long device path stays intact.
TEST(ControlFile, LineKeywordsGetTheWholeRestOfTheLine) {
  // The device paths live in state shared by the whole process, not in d, so the test clears them
  // before it starts and again at its end.
  door::ResetLineConfig();
  const std::string path =
      "/dev/serial/by-id/usb-Silicon_Labs_CP2102N_USB_to_UART_Bridge_Controller_0123456789abcdef-if00-port0";
  ASSERT_GT(path.size(), 80u);
  DoorState d = Fresh();
  ASSERT_TRUE(door::ApplyControlText("COMDEVICE 1   " + path + "  \r\nPAUSECODE " + std::string(100, 'p') + "\r\n", d));
  EXPECT_EQ(door::ComDevice(1), path);
  EXPECT_EQ(d.Config.PauseCode, std::string(80, 'p'));
  door::ResetLineConfig();
}

TEST(ControlFile, OnlyCommentsKeepEveryDefault) {
  DoorState d = Fresh();
  ASSERT_TRUE(door::ApplyControlText("; nothing\r\n\r\n ;still nothing\r\n   \r\n", d));
  EXPECT_EQ(d.Config.DropFileType, door::kLocalLogon);
  EXPECT_EQ(d.Config.SysopName, "FLiMMoR");
  EXPECT_EQ(d.Config.CoSysopName, "Qoz");
  EXPECT_EQ(d.Config.BbsName, "ZOX Land");
  EXPECT_EQ(d.Config.PauseCode, "@PAUSE@");
  EXPECT_TRUE(d.Config.StatusOn);
  EXPECT_EQ(d.Config.MaxTime, 999);
  EXPECT_EQ(d.Config.Ports[1].Base, 0x2F8);
  EXPECT_TRUE(d.ColorDisplay);
}

TEST(ControlFile, TheSampleIsValidCrLfAndKeepsTheDefaults) {
  std::ifstream in(ZOX_SOURCE_DIR "/install/ZOX!ZUB.CTL", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
  }
  for (const std::string& line : base::DosLines(text)) {
    door::CtlLine l;
    if (!door::SplitCtlLine(line, l)) continue;
    // ApplyControlText accepts a text with an unknown keyword in it, so a misspelt one in the
    // sample would not show there. Applying each line alone and asking for Applied is stricter; a
    // fresh probe keeps the lines from affecting each other.
    DoorState probe = Fresh();
    EXPECT_EQ(door::ApplyCtlLine(l, probe), door::CtlStatus::Applied) << line;
  }
  DoorState d = Fresh();
  ASSERT_TRUE(door::ApplyControlText(text, d));
  // A keyword that the sample sets must repeat the built-in value, so a changed default in
  // DoorConfig needs the same change in the sample.
  const door::DoorConfig c = d.Config, def{};
  EXPECT_EQ(c.SysopName, def.SysopName);
  EXPECT_EQ(c.CoSysopName, def.CoSysopName);
  EXPECT_EQ(c.BbsName, def.BbsName);
  EXPECT_EQ(c.DropFileType, door::kLocalLogon);
  EXPECT_EQ(c.StatusOn, def.StatusOn);
  EXPECT_EQ(c.MaxTime, def.MaxTime);
  EXPECT_EQ(c.StatFore, def.StatFore);
  EXPECT_EQ(c.StatBack, def.StatBack);
  EXPECT_EQ(c.ComPort, def.ComPort);
  EXPECT_FALSE(c.Fossil || c.Digi || c.Color1);
  EXPECT_TRUE(d.ColorDisplay);
}

TEST(ControlFile, KeywordsAndTheirArguments) {
  // CR LF and LF lines read alike; words in any case.
  for (const char* eol : {"\r\n", "\n"}) {
    // The same lines are joined once with CR LF and once with LF, and both texts must give the
    // same configuration. UNKNOWN is passed over without stopping the reading.
    std::string text;
    for (const char* line :
         {"sysophandle  John  Doe   ", "COSYSOPHANDLE Mary", "BBSNAME The  Board ", "PAUSECODE <p>",
          "BBSTYPE doorsys", "status off", "FOSSIL", "DIGI", "LOCKBAUD 38400", "PORT2 2F8 3",
          "PORT4 $100 300", "STATFORE 270", "STATBACK 4", "MAXTIME 70000", "MONO", "COLOR1",
          "COMPORT 258", "UNKNOWN keyword", "  ;PORT1 1 1"}) {
      text += line;
      text += eol;
    }
    DoorState d = Fresh();
    ASSERT_TRUE(door::ApplyControlText(text, d));
    const door::DoorConfig& c = d.Config;
    EXPECT_EQ(c.SysopName, "John  Doe");
    EXPECT_EQ(c.CoSysopName, "Mary");
    EXPECT_EQ(c.BbsName, "The  Board");
    EXPECT_EQ(c.PauseCode, "<p>");
    EXPECT_EQ(c.DropFileType, door::kDoorSys);
    EXPECT_FALSE(c.StatusOn);
    EXPECT_TRUE(c.Fossil);
    EXPECT_FALSE(c.XFossil);
    EXPECT_TRUE(c.Digi);
    EXPECT_EQ(c.LockBaud, 38400);
    // The port base is read as hexadecimal without a prefix and the IRQ as decimal: "2F8 3" gives
    // 0x2F8 and 3.
    EXPECT_EQ(c.Ports[1].Base, 0x2F8);
    EXPECT_EQ(c.Ports[1].Irq, 3);
    EXPECT_EQ(c.Ports[3].Base, 0);  // "$100" is no hexadecimal number
    EXPECT_EQ(c.Ports[3].Irq, 44);  // low 8 bits of 300
    // The semicolon of "  ;PORT1 1 1" stands in the third column, so the keyword is ";PORT1" and
    // port 1 keeps its default base.
    EXPECT_EQ(c.Ports[0].Base, 0x3F8);
    // The low 8 bits are kept: 270 - 256 = 14. COMPORT 258 becomes 2 in the same way.
    EXPECT_EQ(c.StatFore, 14);
    EXPECT_EQ(c.StatBack, 4);
    // The low 16 bits are kept, so 70000 wraps to 4464; in the next test -1 becomes 65535.
    EXPECT_EQ(c.MaxTime, 70000 - 65536);
    EXPECT_FALSE(d.ColorDisplay);
    EXPECT_TRUE(c.Color1);
    EXPECT_EQ(c.ComPort, 2);
  }
}

TEST(ControlFile, NumbersNamesAndFlagsAtTheirEdges) {
  DoorState d = Fresh();
  ASSERT_TRUE(door::ApplyControlText(
      "XFOSSIL\nLOCKBAUD 9600x\nSTATFORE $0E\nMAXTIME -1\nSYSOPHANDLE " + std::string(40, 's') +
          "\nBBSNAME " + std::string(100, 'b') + "\nMONO\nCOLOR\nSYSOPHANDLE\n",
      d));
  EXPECT_TRUE(d.Config.Fossil);
  EXPECT_TRUE(d.Config.XFossil);
  // A number with a stray character counts as 0 here and does not stop the reading, unlike a bad
  // STATUS or BBSTYPE.
  EXPECT_EQ(d.Config.LockBaud, 0);
  EXPECT_EQ(d.Config.StatFore, 14);
  EXPECT_EQ(d.Config.MaxTime, 65535);
  EXPECT_EQ(d.Config.SysopName, "");  // the later line, without a rest
  // The board's name holds 71 characters and the sysop's 31; anything longer is cut without an
  // error.
  EXPECT_EQ(d.Config.BbsName, std::string(71, 'b'));
  EXPECT_TRUE(d.ColorDisplay);
  DoorState e = Fresh();
  ASSERT_TRUE(door::ApplyControlText("SYSOPHANDLE " + std::string(40, 's'), e));
  EXPECT_EQ(e.Config.SysopName, std::string(31, 's'));
}

TEST(ControlFile, EveryBbsTypeAndTheBadParameters) {
  // The codes stand as plain numbers, not as the door:: constants, so that renumbering a constant
  // makes the test fail.
  const std::pair<const char*, int> types[] = {
      {"LOCAL", 1},  {"QUICK", 3},    {"PCB12", 4},     {"WWIV", 5},     {"PCB15", 6},
      {"RBBS", 7},   {"PHOENIX", 8},  {"DORINFO1", 9},  {"PCB14", 10},   {"DOORSYS", 11},
      {"SPITFIRE", 12}, {"2AM", 13},  {"TRIBBS", 14},   {"DOOR32", 15}};
  for (const auto& [name, code] : types) {
    DoorState d = Fresh();
    ASSERT_TRUE(door::ApplyControlText(std::string("BBSTYPE ") + name, d)) << name;
    EXPECT_EQ(d.Config.DropFileType, code) << name;
  }
  for (const char* bad : {"STATUS maybe", "STATUS", "BBSTYPE", "BBSTYPE PCB16", "BBSTYPE LOCAL X"}) {
    DoorState d = Fresh();
    const bool ok = door::ApplyControlText(std::string("SYSOPHANDLE a\n") + bad + "\nBBSNAME b\n", d);
    if (std::string(bad) == "BBSTYPE LOCAL X") {
      EXPECT_TRUE(ok);  // a third word means nothing to BBSTYPE
      continue;
    }
    EXPECT_FALSE(ok) << bad;
    EXPECT_EQ(d.Config.BbsName, "ZOX Land") << bad;  // reading stopped at the bad line
  }
}

TEST(ControlFile, PremiumNumberIsElevenDigits) {
  DoorState d = Fresh();
  EXPECT_EQ(d.Config.PremiumNumber, "01901234567");
  ASSERT_TRUE(door::ApplyControlText("PREMIUMNUMBER 09005551234\n", d));
  EXPECT_EQ(d.Config.PremiumNumber, "09005551234");
  // Ten digits, ten digits with a letter and no value at all are refused, and the default number
  // stays: a refused value must not reach the configuration.
  for (const char* bad : {"PREMIUMNUMBER 0900555123", "PREMIUMNUMBER 0900555123x", "PREMIUMNUMBER"}) {
    DoorState e = Fresh();
    EXPECT_FALSE(door::ApplyControlText(bad, e)) << bad;
    EXPECT_EQ(e.Config.PremiumNumber, "01901234567");
  }
}

TEST(ControlFile, BookAccessIsTwoDigits) {
  DoorState d = Fresh();
  EXPECT_EQ(d.Config.BookAccess, 23);
  // The leading zero is required and the value is read as decimal: "07" gives 7, while a lone "7"
  // is refused.
  ASSERT_TRUE(door::ApplyControlText("BOOKACCESS 07\n", d));
  EXPECT_EQ(d.Config.BookAccess, 7);
  for (const char* bad : {"BOOKACCESS 7", "BOOKACCESS 123", "BOOKACCESS 4x", "BOOKACCESS"}) {
    DoorState e = Fresh();
    EXPECT_FALSE(door::ApplyControlText(bad, e)) << bad;
    EXPECT_EQ(e.Config.BookAccess, 23) << bad;
  }
}

TEST(CommandLine, SwitchesLeftToRight) {
  // Forced is the return value: -1 without a forced type, 0 after /F and 1 after /L, where the
  // later of the two wins. /N300 gives node 300 - 256 = 44, /Mabc keeps two letters of the suffix,
  // and /P adds a backslash unless the path ends in one, even after a slash.
  struct Case {
    std::vector<std::string> Params;
    int Forced;
    int32_t Baud;
    int Port, Node;
    const char* Suffix;
    const char* Dir;
    bool ScreenOff, Network;
  } cases[] = {
      {{}, -1, 0, 0, 1, "", "", false, false},
      {{"/B19200", "-c2", "/n7", "/M7", "/Pc:\\bbs", "/v", "-W"}, -1, 19200, 2, 7, "7", "C:\\BBS\\", true, true},
      {{"/C1", "/C3", "/N300", "/Mabc", "/P/tmp/node1/"}, -1, 0, 3, 44, "AB", "/TMP/NODE1/\\", false, false},
      {{"/Pc:\\bbs\\", "/P"}, -1, 0, 0, 1, "", "", false, false},  // a bare /P: current directory
      {{"/Pc:\\bbs\\"}, -1, 0, 0, 1, "", "C:\\BBS\\", false, false},
      {{"/L"}, 1, 0, 0, 1, "", "", false, false},
      {{"/L", "-f"}, 0, 0, 0, 1, "", "", false, false},
      {{"/H", "/l"}, 1, 0, 0, 1, "", "", false, false},
      {{"/", "-", "B9600", "DEBUG", "3", "/X", "/Bfast", "/Q1"}, -1, 0, 0, 1, "", "", false, false},
  };
  for (const auto& c : cases) {
    DoorState d = Fresh();
    const std::string what = c.Params.empty() ? "(none)" : c.Params[0];
    EXPECT_EQ(door::ApplyCommandLine(c.Params, d), c.Forced) << what;
    EXPECT_EQ(d.Config.LockBaud, c.Baud) << what;
    EXPECT_EQ(d.Config.ComPort, c.Port) << what;
    EXPECT_EQ(d.Config.NodeNumber, c.Node) << what;
    EXPECT_EQ(d.Config.CtlSuffix, c.Suffix) << what;
    EXPECT_EQ(d.Config.DropDir, c.Dir) << what;
    EXPECT_EQ(d.LocalScreenOff, c.ScreenOff) << what;
    EXPECT_EQ(d.Config.Network, c.Network) << what;
  }
}

// The suffix is cut to two characters, "XYZ" to "XY", and goes before the last dot of the file
// name. A dot in a directory does not count, so "/opt/zox.d/ZOXCTL" has no extension and the
// suffix goes at its end.
TEST(ControlFileName, SuffixGoesAfterTheFileName) {
  EXPECT_EQ(door::ControlFileName("C:\\DOOR\\ZOX!ZUB.CTL", "7"), "C:\\DOOR\\ZOX!ZUB7.CTL");
  EXPECT_EQ(door::ControlFileName("/opt/zox/\\ZOX!ZUB.CTL", "12"), "/opt/zox/\\ZOX!ZUB12.CTL");
  EXPECT_EQ(door::ControlFileName("/opt/zox.d/ZOXCTL", "A"), "/opt/zox.d/ZOXCTLA");
  EXPECT_EQ(door::ControlFileName("ZOX!ZUB.CTL", ""), "ZOX!ZUB.CTL");
  EXPECT_EQ(door::ControlFileName("a.b.CTL", "XYZ"), "a.bXY.CTL");
}

// A directory with control files, for LoadConfiguration.
struct CtlDir {
  CtlDir() {
    // The name depends on the process id alone, so a test may hold one CtlDir at a time; its
    // destructor removes the folder for the next.
    Dir = std::filesystem::temp_directory_path() / ("zoxzub-ctl-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  ~CtlDir() { std::filesystem::remove_all(Dir); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Dir / name, std::ios::binary) << text;
  }
  // The backslash after the slash is the form that ControlFileName is given above. The door must
  // resolve the pair to a plain slash, as the expected error text below shows.
  std::string Path() const { return Dir.string() + "/\\ZOX!ZUB.CTL"; }
  std::filesystem::path Dir;
};

TEST(LoadConfiguration, PrecedenceOfCommandLineControlFileAndForcedTypes) {
  CtlDir dir;
  // The file is written in small letters while Path() asks for capitals, so finding it depends on
  // a lookup that ignores case.
  dir.Write("zox!zub.ctl", "COMPORT 2\r\nLOCKBAUD 57600\r\nBBSTYPE DOORSYS\r\n");
  dir.Write("ZOX!ZUB7.CTL", "BBSTYPE TRIBBS\r\n");
  // The order behind these numbers: switches first, then the control file over them, then the type
  // forced by /F or /L. With /m7 just ZOX!ZUB7.CTL is read, which names no port or baud rate, so
  // /C3 stays and the baud rate is 0 instead of 57600.
  struct Case {
    std::vector<std::string> Params;
    int Type, Port;
    int32_t Baud;
  } cases[] = {
      {{"/C3", "/B1200"}, door::kDoorSys, 2, 57600},  // the control file wins over /C and /B
      {{"/F"}, door::kMaintenance, 2, 57600},          // /F wins over BBSTYPE
      {{"/L"}, door::kLocalLogon, 2, 57600},
      {{"/m7", "/C3"}, door::kTriBbs, 3, 0},           // ZOX!ZUB7.CTL
  };
  for (const auto& c : cases) {
    DoorState d = Fresh();
    std::string error;
    ASSERT_TRUE(door::LoadConfiguration(dir.Path(), c.Params, d, error)) << error;
    EXPECT_EQ(d.Config.DropFileType, c.Type) << c.Params[0];
    EXPECT_EQ(d.Config.ComPort, c.Port) << c.Params[0];
    EXPECT_EQ(d.Config.LockBaud, c.Baud) << c.Params[0];
  }
}

TEST(LoadConfiguration, MissingFileFallsBackToKvorboCtlInTheCurrentDirectory) {
  CtlDir dir;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.Dir);
  DoorState d = Fresh();
  std::string error;
  // Neither file exists yet. The message names the first file tried, with the suffix from /M7, and
  // not the fallback.
  EXPECT_FALSE(door::LoadConfiguration(dir.Path(), {"/M7"}, d, error));
  EXPECT_EQ(error, "Configuration File , " + dir.Dir.string() + "/ZOX!ZUB7.CTL, is nich da!");
  dir.Write("KVORBO.CTL", "BBSNAME Fallback\r\n");
  EXPECT_TRUE(door::LoadConfiguration(dir.Path(), {"/M7"}, d, error));
  EXPECT_EQ(d.Config.BbsName, "Fallback");
  std::filesystem::create_directories(dir.Dir / "ZOX!ZUB7.CTL");  // a directory is no file
  EXPECT_TRUE(door::LoadConfiguration(dir.Path(), {"/M7"}, d, error));
  EXPECT_EQ(d.Config.BbsName, "Fallback");
  // Goes back before the destructor of dir deletes the folder, or later tests would run in a
  // directory that is gone. The checks above are EXPECT, not ASSERT, so a failed one does not skip
  // this line.
  std::filesystem::current_path(old);
}

// A FIFO (or device) where a drop file or the control file should be is
// refused at once instead of waiting for a writer that never comes.
TEST(ReadDosFile, AFifoIsNoFileAndDoesNotBlock) {
  CtlDir dir;
  const std::string fifo = (dir.Dir / "DOOR.SYS").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> done{false};
  bool taken = true;
  // The read runs in a thread of its own, so that a blocked open shows as a timeout in WaitUntil.
  // taken is a plain bool and is therefore read after the join.
  std::thread t([&] {
    std::string bytes;
    taken = door::ReadDosFile(dir.Dir.string() + "/\\door.sys", bytes);
    done = true;
  });
  EXPECT_TRUE(testing_zox::WaitUntil([&] { return done.load(); })) << "ReadDosFile still waits on the FIFO";
  if (!done) {
    const int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open return
    t.join();
    close(w);
  } else {
    t.join();
  }
  EXPECT_FALSE(taken);
  std::string bytes;
  // The same kind of path, in small letters against a name in capitals, must find a plain file;
  // otherwise the refusal above could come from a name that was not found.
  dir.Write("REAL.SYS", "x\r\n");
  EXPECT_TRUE(door::ReadDosFile(dir.Dir.string() + "/\\real.sys", bytes));
  EXPECT_EQ(bytes, "x\r\n");
}

TEST(LineAt, CountsFromOneAndIsEmptyBeyondTheFile) {
  using V = std::vector<std::string>;
  // Both 0 and a number past the end give an empty string, so a caller need not check the length
  // of a short file first.
  EXPECT_EQ(door::LineAt(V{"a", "b"}, 1), "a");
  EXPECT_EQ(door::LineAt(V{"a"}, 2), "");
  EXPECT_EQ(door::LineAt(V{"a"}, 0), "");
}

TEST(ConfigError, TwoBellsMessageTwoBellsPauseAndExitZero) {
  for (const char* line : {"STATUS maybe", "BBSTYPE nonsense"}) {
    Scenario s;
    s.Remote();
    s.DefaultCaller = false;
    s.ControlLine(line);
    const int64_t t0 = s.Clock.NowMs();
    EXPECT_EQ(s.Init(), 0) << line;
    EXPECT_EQ(s.Row(1), "ERROR: Falscher Parameter" + std::string(55, ' '));
    EXPECT_EQ(s.Screen.Bells(), 4);
    EXPECT_GE(s.Clock.NowMs() - t0, 2000);
    EXPECT_EQ(s.Sent(), "");  // local screen only
  }
}

TEST(ConfigError, MissingControlFileNamesTheFirstNameTried) {
  Scenario s;
  s.DefaultCaller = false;
  std::filesystem::remove(s.File("ZOX!ZUB.CTL"));
  // /M3 makes ZOX!ZUB3.CTL the first name. The test also needs a current directory without
  // KVORBO.CTL, which would be taken as the fallback.
  s.Args({"/M3"});
  EXPECT_EQ(s.Init(), 0);
  EXPECT_THAT(s.ScreenText(), HasSubstr("ERROR: Configuration File , " + s.Dir.string() + "/ZOX!ZUB3.CTL, is nich da!"));
}

TEST(DoorInit, LocalLogonWithEnterGivesTheSysop) {
  Scenario s;
  s.DefaultCaller = false;
  s.LocalKeys("\r");
  s.ControlLine("SYSOPHANDLE Otto  Normal");
  // In these tests Init gives -1 when the door may go on and otherwise the exit code, which is 0
  // even after an error.
  EXPECT_EQ(s.Init(), -1);
  EXPECT_EQ(s.Row(1), std::string(80, ' '));
  EXPECT_EQ(s.Row(2).substr(0, 33), "\xda" + std::string(31, '\xc4') + "\xbf");
  EXPECT_EQ(s.Row(3).substr(0, 33), "\xb3          Local Logon          \xb3");
  EXPECT_EQ(s.Row(4).substr(0, 33), "\xc0" + std::string(31, '\xc4') + "\xd9");
  EXPECT_THAT(s.Row(6), StartsWith("Bittae gib deinen Namen ein (oda drueck Enter fuer Otto  Normal):"));
  EXPECT_THAT(s.Row(7), StartsWith("> "));
  // Enter takes the sysop's name whole, in capitals and with both blanks, as the first name; it is
  // not split the way a typed name is.
  EXPECT_EQ(gDoor.Caller.FirstName, "OTTO  NORMAL");
  EXPECT_EQ(gDoor.Caller.LastName, "");
  EXPECT_TRUE(gDoor.LocalMode);
  EXPECT_EQ(gDoor.Caller.GraphicsMode, 3);
  EXPECT_TRUE(door::AnsiCaller());
  EXPECT_EQ(gDoor.Caller.MinutesLeft, 120);
  EXPECT_EQ(s.Sent(), "");
  // The status line was drawn while the name was typed: the next one
  // carries the name.
  door::StatusUpdate();
  EXPECT_THAT(s.Row(25), StartsWith("OTTO  NORMAL"));
}

TEST(DoorInit, LocalLogonNamesAndTheNodeFromTheFirstParameter) {
  // A bare number counts as the node in the first place only: "3" before /L gives node 3, after it
  // the node stays 1, and 300 gives 44. A typed line splits at its first blank and the rest loses
  // its blanks, so "q  public" becomes QPUBLIC; a last name typed at its own prompt keeps them.
  struct Case {
    std::vector<std::string> Args;
    const char* Keys;
    const char* First;
    const char* Last;
    int Node;
    bool AskedLast;
  } cases[] = {
      {{"/L"}, "john doe\r", "JOHN", "DOE", 1, false},
      {{"3", "/L"}, "john\rvan der berg\r", "JOHN", "VAN DER BERG", 3, true},
      {{"/L", "3"}, "jx\bohn  q  public\r", "JOHN", "QPUBLIC", 1, false},
      {{"300"}, "\r", "FLIMMOR", "", 44, false},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.DefaultCaller = false;
    s.Args(c.Args);
    s.LocalKeys(c.Keys);
    EXPECT_EQ(s.Init(), -1) << c.Keys;
    EXPECT_EQ(gDoor.Caller.FirstName, c.First) << c.Keys;
    EXPECT_EQ(gDoor.Caller.LastName, c.Last) << c.Keys;
    EXPECT_EQ(gDoor.Config.NodeNumber, c.Node) << c.Keys;
    // The second prompt must appear exactly when a name without a blank was typed; an empty line
    // takes the sysop's name and asks nothing more.
    EXPECT_EQ(s.ScreenText().find("Please enter your last name:") != std::string::npos, c.AskedLast)
        << c.Keys;
  }
}

TEST(DoorInit, LocalLogonWithoutAKeyboardEnds) {
  Scenario s;
  s.DefaultCaller = false;
  EXPECT_EQ(s.Init(), 0);
  EXPECT_THAT(s.ScreenText(), HasSubstr("Carrier Dropped"));
}

TEST(DoorInit, MaintenanceSwitchWinsOverTheDropFile) {
  Scenario s;
  s.DefaultCaller = false;
  // The test writes no DOOR.SYS, so the start can succeed only if /F takes effect before a drop
  // file is needed.
  s.ControlLine("BBSTYPE DOORSYS");
  s.Args({"/F"});
  EXPECT_EQ(s.Init(), -1);
  EXPECT_EQ(gDoor.Caller.FirstName + " " + gDoor.Caller.LastName, "SYSTEM MAINTENANCE");
  EXPECT_TRUE(gDoor.LocalMode);
}

TEST(DoorInit, RemoteCallerGetsStatusColoursTimeCutAndStartTime) {
  Scenario s;
  s.Remote();
  s.DefaultCaller = false;
  s.Line.DropWhenEmpty = false;
  // 13 hours, 14 minutes and 15.5 seconds in milliseconds; the half second must be dropped and not
  // rounded up to 16.
  s.Clock.Set((13 * 3600 + 14 * 60 + 15) * 1000LL + 500);
  s.WriteFile("DOOR.SYS", "COM2:\n2400\n\n\n14400\n\n\n\n\n" + std::string(40, 'a') + " " +
                              std::string(40, 'b') + "\n\n\n\n\n\n\n\n\n2000\nGR\n");
  s.ControlLine("BBSTYPE DOORSYS");
  s.ControlLine("STATFORE 14");
  s.Args({"/P" + s.Dir.string()});
  EXPECT_EQ(s.Init(), -1);
  EXPECT_FALSE(gDoor.LocalMode);
  EXPECT_TRUE(gDoor.PortOpen);
  EXPECT_EQ(gDoor.Config.ComPort, 2);
  EXPECT_EQ(gDoor.Caller.Baud, 14400);
  // 2000 minutes are cut to the default MaxTime of 999.
  EXPECT_EQ(gDoor.Caller.MinutesLeft, 999);
  EXPECT_EQ(gDoor.Caller.FirstName, std::string(30, 'A'));
  EXPECT_EQ(gDoor.Caller.LastName, std::string(30, 'B'));
  EXPECT_EQ(gDoor.Caller.StartHour, 13);
  EXPECT_EQ(gDoor.Caller.StartMinute, 14);
  EXPECT_EQ(gDoor.Caller.StartSecond, 15);
  EXPECT_TRUE(gDoor.StackingOn);
  // the caller's first colours: STATFORE, then STATBACK; the multitasker
  // report then leaves light grey on black as the colour after start-up
  EXPECT_EQ(s.Sent(), "\x1b[1;33m\x1b[44m\x1b[0;32m\x1b[0m");
  EXPECT_EQ(gDoor.CurrentFore, 7);
  EXPECT_EQ(gDoor.CurrentBack, 0);
  EXPECT_THAT(s.Row(1), StartsWith("Opening \"DOOR.SYS\"."));
}

TEST(DoorInit, MaxTimeCutsAndPlainCallersKeepTheirColours) {
  Scenario s;
  s.Remote();
  s.DefaultCaller = false;
  s.Line.DropWhenEmpty = false;
  s.WriteFile("DOOR.SYS", "COM1:\n\n\n\n2400\n\n\n\n\nJoe\n\n\n\n\n\n\n\n\n90\nNG\n");
  s.ControlLine("BBSTYPE DOORSYS");
  s.ControlLine("MAXTIME 30");
  s.Args({"/P" + s.Dir.string()});
  EXPECT_EQ(s.Init(), -1);
  EXPECT_EQ(gDoor.Caller.MinutesLeft, 30);
  EXPECT_EQ(gDoor.Caller.GraphicsMode, 1);
  EXPECT_FALSE(door::AnsiCaller());
  // NG leaves the caller without ANSI, so the colour sequences that the caller above received must
  // not be sent.
  EXPECT_EQ(s.Sent(), "");
}

// A line that does not open ends the door with exit code 0 after the
// driver's own lines (FOSSIL, DIGI) and the reason on the error display.
TEST(DoorInit, ALineThatDoesNotOpenEndsAfterItsMessageAndTheReason) {
  // /dev/null gives an open descriptor that is not a socket, so the DOOR32 cases fail because of
  // its kind and not because the number is closed.
  const int notASocket = open("/dev/null", O_RDWR);
  ASSERT_GE(notASocket, 0);
  // Keyword is added as a whole control line; "; internal driver" is therefore a comment that
  // leaves the default driver in place. Lines holds what the driver prints before the reason and
  // is empty when it prints nothing.
  struct Case {
    const char* Keyword;
    bool Door32;  // DOOR32.SYS of comm type 2, else DOOR.SYS on COM1
    std::vector<std::string> Lines;
    std::string Reason;  // after "ERROR: "; /dev/... lies in the scenario's directory
  } cases[] = {
      {"FOSSIL", false,
       {"Der Fossil Treiber konnte nicht richtig Inited werden..Aendere das", "um in die Internen Comm Routinen."},
       "/dev/ttyS0: No such file or directory"},
      {"DIGI", false, {"DigiDriver konnte nich initialisiert werden!"}, "/dev/ttyS0: No such file or directory"},
      {"; internal driver", false, {}, "/dev/ttyS0: No such file or directory"},
      {"COMDEVICE 1 /nonexistent/ttyZ9", false, {}, "/nonexistent/ttyZ9: No such file or directory"},
      {"; internal driver", true, {}, "Handle " + std::to_string(notASocket) + " ist kein Socket"},
      {"FOSSIL", true,
       {"Der Fossil Treiber konnte nicht richtig Inited werden..Aendere das", "um in die Internen Comm Routinen."},
       "Handle " + std::to_string(notASocket) + " ist kein Socket"},
  };
  for (const auto& c : cases) {
    Scenario s;  // a remote caller in the drop file, but no line wired
    s.DefaultCaller = false;
    if (c.Door32) {
      s.WriteFile("DOOR32.SYS", "2\r\n" + std::to_string(notASocket) + "\r\n38400\r\n\r\n\r\nJoe\r\n");
      s.ControlLine("BBSTYPE DOOR32");
    } else {
      s.WriteFile("DOOR.SYS", "COM1:\n\n\n\n2400\n\n\n\n\nJoe\n");
      s.ControlLine("BBSTYPE DOORSYS");
    }
    s.ControlLine(c.Keyword);
    s.Args({"/P" + s.Dir.string()});
    const int64_t t0 = s.Clock.NowMs();
    EXPECT_EQ(s.Init(), 0) << c.Keyword;
    EXPECT_GE(s.Clock.NowMs() - t0, 3000) << c.Keyword;
    EXPECT_FALSE(gDoor.PortOpen);
    // row 1 the notice, row 2 empty, then the driver's lines and the reason
    EXPECT_EQ(s.Row(2), std::string(80, ' ')) << c.Keyword;
    for (size_t i = 0; i < c.Lines.size(); ++i)
      EXPECT_THAT(s.Row(static_cast<int>(3 + i)), StartsWith(c.Lines[i])) << c.Keyword;
    // A reason that starts with /dev/ gets the scenario's directory in front; the path from
    // COMDEVICE and the Handle texts are compared as they stand.
    const std::string reason = c.Reason.starts_with("/dev/") ? s.Dir.string() + c.Reason : c.Reason;
    EXPECT_THAT(s.ScreenText(), HasSubstr("\nERROR: " + reason)) << c.Keyword;
    // The reason follows the driver's lines directly: row 5 after FOSSIL's two lines, row 3 when
    // there are none.
    EXPECT_THAT(s.Row(static_cast<int>(3 + c.Lines.size())), StartsWith("ERROR: ")) << c.Keyword;
    EXPECT_EQ(s.Screen.Bells(), 4) << c.Keyword;
    EXPECT_EQ(s.Sent(), "");
  }
  // Closed after the loop, because the DOOR32 cases need the descriptor to stay open under the
  // number written in the drop file.
  close(notASocket);
}

}  // namespace

// The front end's pieces without sockets: the name editor's answers, the
// door's control file and drop file, and the node hold.
#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/datafile.h"
#include "door/config.h"
#include "door/serial/line_config.h"
#include "server/front.h"
#include "server/greeting.h"

namespace {
namespace fs = std::filesystem;
using server::NameEditor;
using server::NameProblem;

// Types bytes into a fresh editor; the problem with the answer after Enter.
std::string Answer(std::string_view typed, bool lastName = false, std::string* line = nullptr) {
  NameEditor ed;
  std::string echo;
  // The loop ends at the byte that gives Done, so anything typed after Enter never reaches the
  // editor.
  for (char c : typed)
    if (ed.Key(static_cast<uint8_t>(c), echo) == NameEditor::Result::Done) break;
  if (line) *line = ed.Line();
  // The check takes the editor and not just its line, because refused bytes leave no trace in the
  // text: "M\xc3\xbcller" becomes the harmless looking "Mller", yet must still be turned down.
  return NameProblem(ed, lastName);
}

TEST(FrontEndName, AnswersToWhatWasTyped) {
  const struct {
    std::string typed;
    // A last name is excused from two rules: it may be empty, and it may be "Ausgelogged.", which
    // as a first name is refused in either case.
    bool lastName;
    // The line is what remains after editing and trimming; an empty problem means the name is
    // accepted. At 31 letters the line stops at 30, and the lost letter still counts as a problem.
    std::string line, problem;
  } cases[] = {
      {"Karl Klammer\r", false, "Karl Klammer", ""},
      {"  Karl  \r", false, "Karl", ""},
      {"Kx\b\x7fKarl\r", false, "Karl", ""},               // Backspace and DEL
      {"Unsinn\x15Karl\r", false, "Karl", ""},             // Ctrl-U
      {"\b\bKarl\r", false, "Karl", ""},                   // nothing to take back
      {"\r", false, "", "Ohne Namen geht es nicht."},
      {"    \r", false, "", "Ohne Namen geht es nicht."},
      {"\r", true, "", ""},                                // a last name may stay empty
      {"Karl\tK\r", false, "KarlK", "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht."},
      {"\x1b[D\r", false, "[D", "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht."},
      {"M\xc3\xbcller\r", false, "Mller", "Bitte ohne Umlaute: ae, oe, ue und ss."},
      {std::string(30, 'a') + "\r", false, std::string(30, 'a'), ""},
      {std::string(31, 'a') + "\r", false, std::string(30, 'a'), "Der Name ist zu lang: hoechstens 30 Zeichen."},
      // the free node's name would hide its player from WHOiSON and SAY
      {"ausgelogged.\r", false, "ausgelogged.", "So heisst bei uns nur ein leerer Node."},
      {"Ausgelogged. Karl\r", false, "Ausgelogged. Karl", ""},
      {"Ausgelogged.\r", true, "Ausgelogged.", ""},  // as a last name
  };
  for (const auto& c : cases) {
    std::string line;
    EXPECT_EQ(Answer(c.typed, c.lastName, &line), c.problem) << c.typed;
    EXPECT_EQ(line, c.line) << c.typed;
  }
}

TEST(FrontEndName, EchoShowsWhatTheLineHolds) {
  NameEditor ed;
  std::string echo;
  // The literal is split before D because D is a hex digit and would be read as part of the \x15
  // escape. Backspace takes back the b, Ctrl-U then takes back c and A, one "\b \b" for each.
  for (char c : std::string("Ab\bc\x01\x15" "D"))
    ed.Key(static_cast<uint8_t>(c), echo);
  EXPECT_EQ(echo, "Ab\b \bc\b \b\b \bD");  // a control character shows nothing
  // The line holds just "D" here, so a limit of 2 leaves room for E and none for F.
  ed.Max = 2;
  ed.Key('E', echo);
  ed.Key('F', echo);
  EXPECT_EQ(echo.substr(echo.size() - 2), "E\a");  // past the limit: the bell
  EXPECT_EQ(ed.Key('\r', echo), NameEditor::Result::Done);
}

TEST(FrontEndDoorFiles, TheDoorReadsItsDropFileAsWritten) {
  std::string first, last;
  // The first word becomes the first name; the other words are joined without their blanks, and
  // all is put in capitals.
  server::SplitCallerName(" karl von klammer ", first, last);
  EXPECT_EQ(first, "KARL");
  EXPECT_EQ(last, "VONKLAMMER");  // the door's own split of a name
  door::DoorState state;
  door::ParseDoor32(server::Door32Text(3, first, last, 17, 999), state);
  EXPECT_EQ(state.Caller.CommType, 2);
  EXPECT_EQ(state.Caller.CommHandle, 3);
  EXPECT_EQ(state.Caller.FirstName, "KARL");
  EXPECT_EQ(state.Caller.LastName, "VONKLAMMER");
  EXPECT_EQ(state.Caller.GraphicsMode, 3);
  EXPECT_EQ(state.Caller.MinutesLeft, 999);
  EXPECT_EQ(state.Config.NodeNumber, 17);
  EXPECT_FALSE(state.LocalMode);
  // The same state is parsed into again, so the empty last name must overwrite the VONKLAMMER left
  // from the first drop file.
  door::ParseDoor32(server::Door32Text(3, "OTTO", "", 2, 999), state);
  EXPECT_EQ(state.Caller.FirstName, "OTTO");
  EXPECT_EQ(state.Caller.LastName, "");
}

TEST(FrontEndDoorFiles, ControlFileKeepsTheSysopsLinesButTheLine) {
  // The text mixes cases, an indented keyword, a bare \n and a last line without an end. The
  // result has to find the keywords all the same and end MAXTIME 60 with \r\n before its own lines
  // follow.
  const std::string sysop =
      "; BBSTYPE in a comment stays\r\n"
      "SYSOPHANDLE Karl  Klammer \r\n"
      "bbstype doorsys\r\n"
      "  LINE SERIAL\r\n"
      "TELNET OFF\r\n"
      "CHARSET utf8\r\n"
      "BBSNAME Erste\r\n"
      "BBSNAME Zweite Box\n"
      "MAXTIME 60";
  const std::string out = server::FrontEndControlFile(sysop);
  // BBSNAME follows SYSOPHANDLE directly: the four lines between them are taken out, not blanked,
  // and the double blank in the handle survives.
  EXPECT_THAT(out, ::testing::HasSubstr(
                       "; BBSTYPE in a comment stays\r\nSYSOPHANDLE Karl  Klammer \r\nBBSNAME Erste\r\n"));
  // The character set is the one the front end chose for the caller.
  EXPECT_THAT(out,
              ::testing::HasSubstr("MAXTIME 60\r\nBBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET ON\r\nCHARSET AUTO\r\n"));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("utf8")));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("doorsys")));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("SERIAL")));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("TELNET OFF")));
  EXPECT_EQ(server::ControlValue(sysop, "BBSNAME", false), "Zweite Box");  // the last one wins
  // The last argument asks for the value in capitals: utf8 comes back as UTF8, while false above
  // keeps "Zweite Box" as written.
  EXPECT_EQ(server::ControlValue(sysop, "CHARSET", true), "UTF8");
  EXPECT_EQ(server::ControlValue(sysop, "PAUSECODE", false), "");
}

// The doors of the web page's and SSH callers speak no telnet; every door
// takes the character set the front end chose for its caller.
TEST(FrontEndDoorFiles, PlainStreamsDoorsSpeakNoTelnetEachDoorTheCharsetChosenForItsCaller) {
  const std::string sysop = "SYSOPHANDLE Karl\r\nCHARSET CP437\r\nTELNET OFF\r\nBBSTYPE LOCAL\r\n";
  const std::string stream = server::FrontEndControlFile(sysop, true);
  EXPECT_THAT(stream, ::testing::HasSubstr("SYSOPHANDLE Karl\r\n"));
  EXPECT_THAT(stream, ::testing::Not(::testing::HasSubstr("CP437")));
  // As the door reads them, told the choice (or not, as a board's door).
  const struct {
    std::string file;
    // With nullptr the variable is unset, and CHARSET AUTO then ends at CP437.
    const char* chosen;
    bool telnet;
    door::LineCharset charset;
  } cases[] = {
      {stream, "UTF8", false, door::LineCharset::Utf8},
      {stream, "CP437", false, door::LineCharset::Cp437},
      {server::FrontEndControlFile(sysop), "UTF8", true, door::LineCharset::Utf8},
      {server::FrontEndControlFile(sysop), nullptr, true, door::LineCharset::Cp437},
  };
  for (const auto& c : cases) {
    // The line settings are global to the process; without the reset a case could pass on what the
    // one before it left.
    door::ResetLineConfig();
    if (c.chosen)
      setenv(door::kCharsetEnv, c.chosen, 1);
    else
      unsetenv(door::kCharsetEnv);
    door::DoorState state;
    ASSERT_TRUE(door::ApplyControlText(c.file, state)) << c.file;
    EXPECT_EQ(door::gDoor.LineSettings.Kind, door::LineKind::Auto);
    EXPECT_EQ(door::gDoor.LineSettings.Telnet, c.telnet) << c.file;
    EXPECT_EQ(door::gDoor.LineSettings.Charset, c.charset) << c.file << (c.chosen ? c.chosen : "");
  }
  // Later tests in this process must not inherit the last case's environment or settings.
  unsetenv(door::kCharsetEnv);
  door::ResetLineConfig();
}

TEST(FrontEndDoorFiles, TheGreetingsBoxNamesHowTheCallerCame) {
  server::Installation inst;
  // The text is centred in 31 columns: "Telnet Logon" has 12 letters, so 19 blanks remain, and the
  // odd one goes to the left.
  EXPECT_THAT(server::Greeting(inst), ::testing::HasSubstr("\xb3          Telnet Logon         \xb3"));
  inst.Logon = "Web Logon";
  EXPECT_THAT(server::Greeting(inst), ::testing::HasSubstr("\xda" + std::string(31, '\xc4') +
                                                          "\xbf\r\n\xb3           Web Logon           \xb3\r\n"));
}

// A node file of free records for nodes 0..last.
struct NodeFile {
  explicit NodeFile(uint32_t last) {
    // The process id keeps parallel test runs apart. Within one process the path is the same each
    // time, so only one NodeFile may live at once.
    Path = (fs::temp_directory_path() / ("zoxzub-take-" + std::to_string(getpid()) + ".mud")).string();
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    const nodes::NodeBytes free = nodes::EncodeNode(nodes::FreeNode());
    for (uint32_t i = 0; i <= last; ++i) out.write(reinterpret_cast<const char*>(free.data()), free.size());
  }
  ~NodeFile() { fs::remove(Path); }
  std::string Path;
};

TEST(FrontEndNodes, AHeldNodeIsSkippedUntilItsHolderCloses) {
  NodeFile f(3);
  EXPECT_EQ(server::LastNodeOf(f.Path), 3);
  std::string err;
  int a = -1, b = -1, c = -1, d = -1;
  // The result is the node's number, 0 when all are busy and -1 on an error; the descriptor that
  // holds the node comes back in the third argument.
  EXPECT_EQ(server::TakeNode(f.Path, 3, a, err), 1);
  EXPECT_EQ(server::TakeNode(f.Path, 3, b, err), 2);
  EXPECT_EQ(server::TakeNode(f.Path, 2, c, err), 0);  // --max-nodes 2: all busy
  EXPECT_EQ(c, -1);
  // The hold lasts as long as its descriptor is open, so closing it is enough to free the node;
  // the next call gets 1 again, ahead of the untouched 3.
  close(a);  // the door of node 1 ended
  EXPECT_EQ(server::TakeNode(f.Path, 3, c, err), 1);
  EXPECT_EQ(server::TakeNode(f.Path, 3, d, err), 3);
  for (int fd : {b, c, d}) close(fd);
  EXPECT_EQ(server::TakeNode("/nonexistent/NODEINFO.MUD", 3, a, err), -1);
  EXPECT_THAT(err, ::testing::HasSubstr("/nonexistent/NODEINFO.MUD"));
}

TEST(FrontEndNodes, ARecordInUseCountsAsFreeOnlyWhenItsDoorHasEnded) {
  NodeFile f(2);
  const int fd = open(f.Path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // Both records say somebody is playing, so the records alone would leave no node to take.
  for (uint32_t n : {1u, 2u}) {
    const nodes::NodeBytes b = nodes::EncodeNode({"Somebody", "", "Mainstreet"});
    ASSERT_EQ(pwrite(fd, b.data(), b.size(), nodes::NodeOffset(n)), ssize_t(b.size()));
  }
  const int plays = nodes::OpenNodeLock(nodes::NodeLockDir(f.Path), 1, true);  // node 1 plays
  ASSERT_GE(plays, 0);
  // Only node 1 gets the presence lock that a running door holds. Holder and taker are the same
  // process here, so the lock has to belong to the open file: a classic POSIX record lock would
  // not stop its own process.
  ASSERT_TRUE(platform::LockRange(plays, F_WRLCK, nodes::kPresenceByte, 1, false));
  std::string err;
  int held = -1;
  EXPECT_EQ(server::TakeNode(f.Path, 2, held, err), 2);
  close(held);
  // This descriptor carries node 1's lock and must stay open until TakeNode has looked.
  close(plays);
  close(fd);
}

}  // namespace

// @SEND: the telephone help file to the caller by the external Zmodem
// sender ZM.EXE of the program directory, run through the command
// interpreter on the caller's line.
#include <string>
#include <vector>

#include "base/text.h"
#include "door/door.h"
#include "platform/args.h"
#include "platform/dos.h"
#include "platform/dospath.h"
#include "platform/line.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "session/session.h"

namespace session {
namespace {
// One word for the shell: in single quotes, a quote as '\''.
std::string ShellWord(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q.push_back(c);
  }
  return q + "'";
}
}  // namespace

std::string SendHelpFileArguments() {
  return "/C " + platform::HomeDir() + "ZM.EXE -c" + base::IntToStr(door::gDoor.Config.ComPort) + " sz " + platform::HomeDir() +
         "\\DOCS\\TELHILFE.TXT";
}

void SendHelpFile() {
  // The interpreter's command: the argument line after "/C", its two file
  // names as host paths and quoted, so a directory name cannot turn into
  // shell syntax.
  const std::string command = ShellWord(platform::HostPath(platform::HomeDir() + "ZM.EXE")) + " -c" +
                              base::IntToStr(door::gDoor.Config.ComPort) + " sz " +
                              ShellWord(platform::HostPath(platform::HomeDir() + "\\DOCS\\TELHILFE.TXT"));
  const std::string comspec = platform::GetEnv("COMSPEC");
  const std::vector<std::string> argv{comspec.empty() ? "/bin/sh" : platform::HostPath(comspec), "-c",
                                      command};
  platform::Line* line = door::gDoor.LocalMode ? nullptr : platform::ThePc().Wire;
  platform::ThePc().Screen->Present();
  platform::SwapVectors();
  int status = 0;
  const bool started =
      line ? line->RunProgram(argv, status) : platform::RunOnDescriptors(argv, -1, -1, status);
  platform::SwapVectors();
  if (!started) door::LocalWriteLn("Could not execute COMMAND.COM");
}

}  // namespace session

// Door start-up and exit.
#include "door/door_init.h"

#include <vector>

#include "door/config.h"
#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "door/multitask.h"
#include "door/serial/com.h"
#include "door/serial/line_config.h"
#include "door/sysop.h"
#include "platform/args.h"
#include "base/text.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/halt.h"
#include "platform/pc.h"

namespace door {

// Takes the door from program start to a ready session, and closes it again at the end. DoorInit
// resets gDoor, loads the configuration and reads the drop file, which settles LocalMode and the
// COM port; only then can it open the line. It returns for a local session or an open port, and
// otherwise shows the reason and halts. DoorExit is registered as an exit procedure early on and
// goes by PortOpen, so it leaves the line alone when none was opened.
void DoorExit() {
  if (!gDoor.LocalMode && gDoor.PortOpen) {
    // The order matters: the last line end must be sent before the drain, and the drain must come
    // before the close, or bytes still waiting could be lost. With XFossil the port is drained but
    // not closed.
    EndRemoteLine();
    ComDrain();
    if (!gDoor.Config.XFossil) ComClose(gDoor.Config.ComPort);
    gDoor.PortOpen = false;
  }
  CursorOn();
  platform::ThePc().Screen->Present();
}

void DoorInit(const std::string& controlFile) {
  auto& con = *platform::ThePc().Screen;
  platform::SetBeforeWait(SendGathered);  // what a OneRun gathered goes out before any wait
  gDoor.Ansi = AnsiState{};
  gDoor.Config.Fossil = false;
  gDoor.Config.Digi = false;
  gDoor.LocalAnsi = false;
  gDoor.PagingOn = false;
  gDoor.ScreenRows = 25;
  gDoor.PollCount = 0;
  gDoor.StackedCommands.clear();
  gDoor.Config.ComPort = 0;
  gDoor.Config.NodeNumber = 1;
  gDoor.Config.StatFore = 7;
  gDoor.Config.StatBack = 1;
  gDoor.Caller = CallerInfo{};
  gDoor.PortOpen = false;
  // The full window lets ClrScr clear row 25 too; the smaller one then keeps scrolling text off
  // that row.
  con.Window(1, 1, 80, 25);
  con.ClrScr();
  con.Window(1, 1, 80, 24);
  // Registered before the configuration is read; PortOpen is still false here, so an early exit
  // only restores the cursor and the screen.
  platform::AddExitProc(DoorExit);
  RequestFullStatusLine();

  // Defaults (with the built-in port table), command line, control file.
  std::vector<std::string> params;
  for (int i = 1; i <= platform::ParamCount(); ++i) params.push_back(platform::ParamStr(i));
  std::string error;
  if (!LoadConfiguration(controlFile, params, gDoor, error)) ConfigError(error);

  con.ClrScr();
  con.Window(1, 1, 80, 24);
  LocalSetFore(7);
  LocalSetBack(0);
  gDoor.CurrentFore = 7;
  gDoor.CurrentBack = 0;

  // Taken before ReadDropFile, which can wait at the local logon until a name is typed.
  const platform::TimeOfDay now = platform::GetTime();
  CallerInfo& caller = gDoor.Caller;
  caller.StartHour = now.Hour;
  caller.StartMinute = now.Minute;
  caller.StartSecond = now.Second;
  ReadDropFile();
  caller.FirstName = UpCase(caller.FirstName);
  caller.LastName = UpCase(caller.LastName);
  // The front end names the caller's address; a board names none.
  caller.Peer = Cut(base::StripControls(platform::GetEnv(std::string(kPeerVariable))), 64);
  // A drop file's 1440 minutes become 999 with the default MaxTime. The cast cannot overflow,
  // since MaxTime is below an int16_t value here.
  if (caller.MinutesLeft > gDoor.Config.MaxTime)
    caller.MinutesLeft = static_cast<int16_t>(gDoor.Config.MaxTime);

  // SelectComDriver hands the port table of gDoor.Config.Ports to the
  // internal driver.
  if (!gDoor.LocalMode) {
    ComSelect(SelectComDriver());
    if (ComOpen(gDoor.Config.ComPort)) {
      // A locked speed wins over the caller's: LockBaud 38400 with Baud 2400 sets 38400. When
      // ComOpen fails, PortOpen stays false and the error path below runs.
      ComSetBaud(gDoor.Config.LockBaud != 0 ? gDoor.Config.LockBaud : caller.Baud);
      gDoor.PortOpen = true;
    }
  }
  if (gDoor.LocalMode || gDoor.PortOpen) {
    DetectMultitasker();
    gDoor.CurrentFore = 7;
    gDoor.CurrentBack = 0;
    // Exactly 3, not AnsiCaller: mode 5 of a RIP caller keeps 7 on 0.
    if (caller.GraphicsMode == 3) {
      DoorSetFore(gDoor.Config.StatFore);
      DoorSetBack(gDoor.Config.StatBack);
    }
    gDoor.LineCounter = 1;
    ResetTimeLimit();
    gDoor.PendingKeys.clear();
    gDoor.ReplayKeys.clear();
    // The size check is needed because resize would pad a shorter name with zero bytes.
    if (caller.FirstName.size() > 30) caller.FirstName.resize(30);
    if (caller.LastName.size() > 30) caller.LastName.resize(30);
    gDoor.StackingOn = true;
    ShowMultitaskerReport();
    return;
  }
  // Reached only when a remote call's port did not open. The delay leaves the message on screen
  // for three seconds before the program ends.
  LocalWriteLn("");
  if (gDoor.Config.Fossil) {
    LocalWriteLn("Der Fossil Treiber konnte nicht richtig Inited werden..Aendere das");
    LocalWriteLn("um in die Internen Comm Routinen.");
  } else if (gDoor.Config.Digi) {
    LocalWriteLn("DigiDriver konnte nich initialisiert werden!");
  }
  // A line that did not open says why, whatever the driver.
  if (!LineError().empty()) ShowError(LineError());
  platform::Delay(3000);
  platform::Halt(0);
}

}  // namespace door

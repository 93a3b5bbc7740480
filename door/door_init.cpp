// Door start-up and exit.
#include "door/door_init.h"

#include "door/door.h"
#include "door/multitask.h"
#include "door/serial/com.h"
#include "door/sysop.h"
#include "platform/clock.h"
#include "platform/halt.h"
#include "platform/pc.h"

namespace door {

void DoorExit() {
  if (!gDoor.LocalMode && gDoor.PortOpen) {
    ComDrain();
    if (!gDoor.Config.XFossil) ComClose(gDoor.Config.ComPort);
    gDoor.PortOpen = false;
  }
  CursorOn();
  platform::ThePc().Screen->Present();
}

// Start-up for a local logon on the PC's own console, or a call on the
// PC's line when one is wired (stdio, tests). Drop files come later.
void DoorInit(const std::string& controlFile) {
  (void)controlFile;
  auto& con = *platform::ThePc().Screen;
  gDoor.Ansi = AnsiState{};
  gDoor.LocalAnsi = false;
  gDoor.PagingOn = false;
  gDoor.ScreenRows = 25;
  gDoor.PollCount = 0;
  gDoor.StackedCommands.clear();
  gDoor.Config.ComPort = 0;
  gDoor.Config.NodeNumber = 1;
  gDoor.Config.StatFore = 7;
  gDoor.Config.StatBack = 1;
  con.Window(1, 1, 80, 25);
  con.ClrScr();
  con.Window(1, 1, 80, 24);
  platform::AddExitProc(DoorExit);
  RequestFullStatusLine();

  con.ClrScr();
  con.Window(1, 1, 80, 24);
  LocalSetFore(7);
  LocalSetBack(0);

  const platform::TimeOfDay now = platform::GetTime();
  CallerInfo& caller = gDoor.Caller;
  caller.StartHour = now.Hour;
  caller.StartMinute = now.Minute;
  caller.StartSecond = now.Second;
  // Local logon: the sysop plays.
  caller.FirstName = UpCase(gDoor.Config.SysopName);
  caller.LastName = "";
  caller.GraphicsMode = 3;
  caller.MinutesLeft = 120;
  gDoor.LocalMode = platform::ThePc().Wire == nullptr;
  caller.AnsiCaller = caller.GraphicsMode >= 3;
  if (caller.MinutesLeft > gDoor.Config.MaxTime)
    caller.MinutesLeft = static_cast<int16_t>(gDoor.Config.MaxTime);

  if (!gDoor.LocalMode) {
    ComSelect(SelectComDriver());
    if (ComOpen(gDoor.Config.ComPort)) {
      ComSetBaud(gDoor.Config.LockBaud != 0 ? gDoor.Config.LockBaud : caller.Baud);
      gDoor.PortOpen = true;
    }
  }
  if (gDoor.LocalMode || gDoor.PortOpen) {
    DetectMultitasker();
    gDoor.CurrentFore = 7;
    gDoor.CurrentBack = 0;
    if (caller.GraphicsMode == 3) {
      DoorSetFore(gDoor.Config.StatFore);
      DoorSetBack(gDoor.Config.StatBack);
    }
    gDoor.LineCounter = 1;
    ResetTimeLimit();
    gDoor.PendingKeys.clear();
    gDoor.ReplayKeys.clear();
    if (caller.FirstName.size() > 30) caller.FirstName.resize(30);
    if (caller.LastName.size() > 30) caller.LastName.resize(30);
    gDoor.StackingOn = true;
    ShowMultitaskerReport();
    return;
  }
  LocalWriteLn("");
  platform::Delay(3000);
  platform::Halt(0);
}

}  // namespace door

// Start-up in order and the title loop.
#include "session/session.h"

#include "base/ascii.h"
#include "base/text.h"
#include "door/door.h"
#include "door/door_init.h"
#include "platform/args.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "session/ends.h"
#include "screen/screen.h"
#include "session/login.h"
#include "session/state.h"
#include "session/title.h"

namespace session {

SessionState gSession;

using door::DoorClrScr;
using door::DoorNewLine;
using door::DoorSetColor;
using door::DoorWrite;
using door::DoorWriteLn;
using door::gDoor;
using screen::PauseMs;

// Puts the session and two local display switches back to their starting values and shows the
// banner on the local screen. The rest of gDoor, including the caller's name from the door set-up,
// stays as it is, because RunSession still needs it.
void SessionReset() {
  gSession = SessionState{};
  gDoor.LocalScreenOff = false;
  gDoor.LocalAnsi = true;
  auto& con = *platform::ThePc().Screen;
  con.ClrScr();
  door::LocalWriteLn(kBanner1);
  door::LocalWriteLn(kBanner2);
  door::LocalWriteLn("");
  // Holds the banner for a second before RunSession goes on towards the title.
  PauseMs(1000);
}

// Clears with a raw escape sequence and resets the colours, then sends the 21 lines. Each gets a
// line end, the last one too, so the picture needs a screen of at least 22 rows to avoid
// scrolling.
void TitleScreen() {
  DoorWrite("\x1b[2J\x1b[0m");
  for (std::string_view line : kTitlePicture) DoorWriteLn(line);
}

void OpenDoor() { door::DoorInit(platform::HomeDir() + "\\ZOX!ZUB.CTL"); }

void StartSession() {
  SessionReset();
  // The purge is the sysop's, run by an event without a caller: a caller
  // on the line who happens to carry the name plays like anybody else.
  if (gDoor.Caller.FirstName + " " + gDoor.Caller.LastName == "SYSTEM MAINTENANCE" && gDoor.LocalMode)
    players::MaintenancePurge();
  players::OpenPlayerFile();
  for (;;) {
    TitleScreen();
    door::DoorGotoXY(0, 0);
    const uint8_t key = static_cast<uint8_t>(door::UpCase(std::string(1, static_cast<char>(door::DoorReadKey())))[0]);
    if (key == 'E' || key == base::kEscape) {
      DoorSetColor(7, 0);
      QuitWithoutSave();
    }
    if (key == 'L') break;
  }
  DoorSetColor(7, 0);
  DoorClrScr();
  DoorWriteLn("ZuNDa & KLaX present ZOX!ZUB  (c) 1997");
  DoorNewLine();
  gSession.PlayerName = base::TrimSpaces(gDoor.Caller.FirstName + " " + gDoor.Caller.LastName);
  Login();
}

}  // namespace session

// Start-up in order, the title loop, and the ends of a session.
#include "session/session.h"

#include "door/door.h"
#include "door/door_init.h"
#include "modules/modules.h"
#include "nodes/node_record.h"
#include "platform/dos.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "session/login.h"
#include "session/screen.h"
#include "session/screen_data.h"

namespace session {

SessionState gSession;
std::function<void()> gAfterDoorInit;

using door::DoorClrScr;
using door::DoorNewLine;
using door::DoorSetColor;
using door::DoorWrite;
using door::DoorWriteLn;
using door::gDoor;

namespace {
constexpr std::string_view kBanner1 = "ZOX!ZUB v2.6 - The Ultimate Multi-User Adventure";
constexpr std::string_view kBanner2 = "(c) 1996-1997 by ZuNDa & KLaX";

// Steps 2 to 7 of the farewell: before the player record is saved.
void FarewellFirstHalf() {
  ShowHeader();
  DoorWriteLn(kBanner1);
  DoorWriteLn(kBanner2);
  DoorNewLine();
  DoorSetColor(11, 0);
  DoorWriteLn("Thanx for Playing ZOX!ZUB");
  DoorNewLine();
  DoorSetColor(12, 0);
  door::LocalWrite("Bye!");
  PauseMs(500);
  DoorClrScr();
  for (int i = 0; i < 6; ++i) DoorNewLine();
  DoorWriteLn(
      "\x1b[24C\x1b[1;32mK\x1b[0;32momm\x1b[1m m\x1b[0;32mal\x1b[1m b\x1b[0;32mald\x1b[1m "
      "w\x1b[0;32mieda\x1b[1m !\x1b[0m");
  DoorSetColor(7, 0);
  for (int i = 0; i < 9; ++i) DoorNewLine();
  DoorWriteLn("NO CARRIER");
  PauseMs(1000);
  DoorWriteLn("<Reingelegt>");
  PauseMs(900);
}

// Steps 9 and 10: the closing bar, then the end of the process.
[[noreturn]] void FarewellSecondHalf() {
  DoorSetColor(7, 0);
  DoorClrScr();
  DoorSetColor(1, 0);
  DoorWriteLn(std::string(79, '\xdb'));
  DoorWrite(std::string(65, '\xdf') + " ");
  DoorSetColor(7, 0);
  DoorWrite("ZOX!ZUB");
  DoorSetColor(1, 0);
  DoorWriteLn(" \xdf\xdf\xdf\xdf\xdf");
  platform::Halt(0);
}

std::string Kb(int64_t bytes) { return IntToStr(static_cast<int32_t>(bytes < 0 ? 0 : bytes / 1024)); }
}  // namespace

void SessionReset() {
  gSession = SessionState{};
  gDoor.LocalScreenOff = false;
  gDoor.LocalAnsi = true;
  auto& con = *platform::ThePc().Screen;
  con.ClrScr();
  door::LocalWriteLn(kBanner1);
  door::LocalWriteLn(kBanner2);
  door::LocalWriteLn("");
  PauseMs(1000);
}

void TitleScreen() {
  DoorWrite("\x1b[2J\x1b[0m");
  for (std::string_view line : kTitlePicture) DoorWriteLn(line);
}

void QuitGame() {
  nodes::NodeLogout();
  // Saved before the farewell: a caller who hangs up during it (it plays
  // for two seconds and fakes a hang-up) keeps his game.
  players::SavePlayer();
  FarewellFirstHalf();
  FarewellSecondHalf();
}

void QuitWithoutSave() {
  FarewellFirstHalf();
  FarewellSecondHalf();
}

void FatalError(int code) {
  door::LocalWrite("\xfe FATAL ERROR ");
  switch (code) {
    case 1:
      door::LocalWrite("Kann nicht ZOX!ZUB.CFG Lesen/Schreiben");
      break;
    case 2:
      door::LocalWrite("Kann nicht USERS.MUD Lesen/Schreiben");
      break;
    case 3:
      door::LocalWrite("Kann NODEINFO.MUD nicht oeffnen. Setup Ausfuehren.");
      break;
    default:
      break;
  }
  platform::Halt(0);
}

void SystemInfoScreen() {
  using platform::GetEnv;
  DoorClrScr();
  DoorWriteLn("BoardName -------------->" + gDoor.Config.BbsName);
  DoorWriteLn("Memory Available ------->" + std::to_string(platform::FreeMemory()));
  DoorWriteLn(Kb(platform::DiskFree()) + " kb free");
  DoorWriteLn(Kb(platform::DiskSize()) + " kb capacity");
  DoorWriteLn("Comandline - (zb. DW ..) :" + GetEnv("CMD"));
  DoorNewLine();
  DoorWriteLn("Umgebungsvariable - Mailboxmode");
  DoorWriteLn("Welche Einstellung RA ? ---/----------->" + GetEnv("RA"));
  DoorWriteLn("Welche Einstellung PcB ? -------------->" + GetEnv("PCB"));
  DoorWriteLn("Welche Einstellung Search Ligth BBS ? ->" + GetEnv("SLBBS"));
  DoorWriteLn("Welche Einstellung ProBoard ? --------->" + GetEnv("PROBOARD"));
  DoorNewLine();
  DoorWriteLn("SysopName ----------------------------->" + gDoor.Config.SysopName);
  DoorWriteLn("CoSysopName --------------------------->" + gDoor.Config.CoSysopName);
  DoorWriteLn("Auf welchem ComPort bin ich ? --------->" + IntToStr(gDoor.Config.ComPort));
  PressEnter();
}

void ShowVersion() {
  ShowHeader();
  DoorWriteLn("ZOX!ZUB v2.6");
  DoorWriteLn("  09. Oktober 1997");
  DoorNewLine();
  PressEnter();
}

void RunSession() {
  door::DoorInit(HomeDir() + "\\ZOX!ZUB.CTL");
  if (gAfterDoorInit) gAfterDoorInit();
  if (int rc = modules::LoadModules("ZOX!ZUB.OVR"); rc != 0) {
    door::LocalWrite("Overlay error: " + IntToStr(rc));
    platform::Halt(1);
  }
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
    if (key == 'E' || key == 27) {
      DoorSetColor(7, 0);
      QuitWithoutSave();
    }
    if (key == 'L') break;
  }
  DoorSetColor(7, 0);
  DoorClrScr();
  DoorWriteLn("ZuNDa & KLaX present ZOX!ZUB  (c) 1997");
  DoorNewLine();
  gSession.PlayerName = TrimSpaces(gDoor.Caller.FirstName + " " + gDoor.Caller.LastName);
  Login();
  platform::Halt(0);
}

}  // namespace session

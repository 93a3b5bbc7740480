// The door layer: everything between the game and the caller. Output goes
// to the caller's line and is mirrored on the local screen; input comes
// from whichever side types first.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/text.h"
#include "door/multitask.h"
#include "door/serial/serial_state.h"

namespace door {

// The login guard's limits per caller address (our own keywords; older
// copies ignore them). 0 turns a limit off.
struct GuardConfig {
  uint16_t LockoutFails = 6;     // LOCKOUTFAILS: failed logins that lock an address out
  uint16_t LockoutMinutes = 15;  // LOCKOUTMINUTES: the span they count in, and the lockout
  uint16_t NewPerHour = 3;       // NEWPERHOUR: new characters per address and hour
};

// Door configuration, filled by DoorInit and read by the game.
struct DoorConfig {
  std::string SysopName = "FLiMMoR";
  std::string CoSysopName = "Qoz";
  std::string BbsName = "ZOX Land";
  std::string PauseCode = "@PAUSE@";
  std::string PremiumNumber = "01901234567";  // eleven digits, PREMIUMNUMBER
  uint8_t BookAccess = 23;  // two digits, BOOKACCESS: the book terminal's first entry
  uint8_t DropFileType = 1;  // 0 maintenance, 1 local logon, 3.. drop files
  bool StatusOn = true;
  // NOTIFY: a message or a player coming into the room reaches a player
  // who waits at a room prompt with nothing typed.
  bool Notify = true;
  bool Fossil = false;
  bool XFossil = false;
  bool Digi = false;
  int32_t LockBaud = 0;
  std::array<PortEntry, 4> Ports{{{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}}};
  uint8_t StatFore = 7;
  uint8_t StatBack = 1;
  uint16_t MaxTime = 999;
  bool Color1 = false;  // extra graphics step for DORINFO files
  uint8_t ComPort = 0;
  uint8_t NodeNumber = 1;
  std::string DropDir;    // drop-file directory, "" = current
  std::string CtlSuffix;  // /M
  bool Network = false;   // /W
  GuardConfig Guard;
};

// The environment variable in which the front end hands its door the
// caller's address.
constexpr std::string_view kPeerVariable = "ZOXZUB_PEER";

// The caller as the drop file describes him.
struct CallerInfo {
  std::string FirstName;
  std::string LastName;
  int32_t Baud = 0;
  uint8_t GraphicsMode = 0;  // 3 or more: the caller takes ANSI colour (AnsiCaller)
  int16_t MinutesLeft = 0;
  int StartHour = 0, StartMinute = 0, StartSecond = 0;
  // From DOOR32.SYS: comm type (0 local, 1 serial, 2 telnet) and the
  // inherited handle; -1 when the drop file has none.
  int CommType = -1;
  int CommHandle = -1;
  // The caller's address as the front end names it ("127.0.0.1:51122",
  // from ZOXZUB_PEER); "" for a caller the board brought.
  std::string Peer;
};

// State of the local ANSI interpreter.
struct AnsiState {
  bool InEscape = false;
  bool JustGotEsc = false;
  std::string Buffer;
  bool Bold = false;
  bool Blink = false;
  int SavedX = 1, SavedY = 1;
  uint8_t AnsiFore = 0;
  bool ResetSeen = false, Applied = false, ForeGiven = false, BackGiven = false;
};

// The sysop console: status line, time limit, chat.
struct SysopState {
  bool StatusRedrawDue = true;  // the next StatusUpdate draws the whole line
  bool HelpShown = false;       // the key help replaced the status line
  bool ChatActive = false;
  uint16_t LastSecondsShown = 999;  // 999 forces a redraw
  int16_t TimeAdjustment = 0;       // minutes given (+) or taken (-) by the sysop
  uint8_t TimeLimitThreshold = 1;   // the game ends below this many minutes
  bool TimeOutMessage = false;      // write "*** Time limit exceeded ***)" at the end
  int8_t VideoAdapter = -1;         // 0 mono, 1 CGA, 2 EGA mono, 3 EGA/VGA; -1 unknown
};

// Door state: one instance for the whole run.
struct DoorState {
  DoorConfig Config;
  CallerInfo Caller;
  // output
  bool LocalMode = true;
  bool LocalScreenOff = false;
  bool LocalAnsi = false;
  bool ColorDisplay = true;
  uint8_t CurrentFore = 7;
  uint8_t CurrentBack = 0;
  uint8_t LocalFore = 7;
  uint8_t LocalBack = 0;
  int16_t LineCounter = 1;
  uint8_t ScreenRows = 25;
  bool PagingOn = false;
  AnsiState Ansi;
  // What the caller's screen shows since the last line end sent to him:
  // text (so the door's exit ends his line), and where an escape sequence
  // being sent stands.
  bool RemoteLineOpen = false;
  uint8_t RemoteEscape = 0;  // 0 none, 1 after ESC, 2 inside ESC [
  // input
  std::string PendingKeys;
  std::string ReplayKeys;
  std::string StackedCommands;
  bool StackingOn = true;
  bool LastKeyRemote = false;
  bool LastKeyAfterChat = false;  // the key just read is the 3 a sysop chat leaves
  uint16_t PollCount = 0;
  // Called by DoorReadLn when the node's doorbell rang while nothing is
  // typed: shows what came and writes the prompt again (IdleNoticeScope).
  std::function<void()> IdleNotice;
  // line
  bool PortOpen = false;
  std::string LinesRun;  // the caller's bytes of DoorWriteLines (a line's room kept)
  std::string RunBytes;  // the caller's bytes gathered while a OneRun lives (a line's room kept)
  uint8_t RunsOpen = 0;  // OneRuns alive
  // The line keywords (LINE, COMDEVICE, CHARSET, TELNET, CARRIER): kept
  // apart from Config, which LoadConfiguration starts afresh; these start
  // afresh with ResetLineConfig.
  LineConfig LineSettings;
  OpenedLine Line;       // the line the door opened itself (ConnectLine)
  SerialState Serial;    // the selected serial driver and its port
  UartDriverState Uart;  // the internal UART driver's ports and rings
  // sysop console
  SysopState Sysop;
  MultitaskerInfo Multitasker;  // who runs the door, as DetectMultitasker found
};

extern DoorState gDoor;

// The parts of DoorWriteLines: the local side of DoorWriteLn (its drawing
// and count), and whether the lines may go as one run.
void DoorWriteLnLocal(std::string_view s);
bool DoorLinesInOneRun();
// The local side of count lines whose bytes with their line ends are
// `run`: drawn in one piece where the interpreter draws them.
void DoorLinesLocalRun(std::string_view run, size_t count);
bool DoorLinesLocalInOnePiece();
template <typename Lines>
void DoorLinesLocal(const Lines& lines, std::string_view run, size_t count) {
  if (DoorLinesLocalInOnePiece()) {
    DoorLinesLocalRun(run, count);
    return;
  }
  for (std::string_view line : lines) DoorWriteLnLocal(line);
}

// Back to the state before DoorInit (tests starting a new session): the
// line and the serial hardware the door opened are dropped, the PC
// unwired from them.
void ResetDoorState();

// ---- output ----
void DoorWrite(std::string_view s);
void DoorWriteLn(std::string_view s);
// DoorWriteLn of each line, the caller's bytes of them all handed over
// as one run after one carrier check (a picture, a room's text): the same
// bytes on both screens, counted as DoorWriteLn counts them. Line by line
// while paging is on, whose pause can come between two lines.
template <typename Lines>
void DoorWriteLines(const Lines& lines);
void DoorNewLine();
void DoorClrScr();
void DoorClrEol();
void DoorGotoXY(uint8_t x, uint8_t y);
void DoorSetColor(uint8_t fore, uint8_t back);
void DoorSetFore(uint8_t fore);
void DoorSetBack(uint8_t back);
void DoorMore();
void DoorWriteAt(uint8_t x, uint8_t y, std::string_view s);
void DoorClearLines(uint8_t x, uint8_t y1, uint8_t y2);
void SendRemote(std::string_view s);
// While one lives, what the door sends gathers and goes to the caller as
// one run, after one carrier check (at its first bytes), when the last one
// ends or the door waits (for a key, or a Delay), whichever comes first.
struct OneRun {
  OneRun() { ++gDoor.RunsOpen; }
  ~OneRun();
  OneRun(const OneRun&) = delete;
  OneRun& operator=(const OneRun&) = delete;
};
// Hands what gathered in a OneRun to the caller.
void SendGathered();
// Ends the caller's line when text stands on it since the last line end
// (so that whatever his terminal prints after the call starts on a line of
// its own). The door's exit calls it; it asks nothing of a line without
// carrier.
void EndRemoteLine();
// The echo of what the caller typed: as DoorWrite, but an ESC or form feed
// he typed is drawn on the local screen, never obeyed there (a typed
// sequence must not recolour, move or clear the sysop's screen).
void DoorWriteTyped(std::string_view s);
void LocalAnsiWrite(std::string_view s);
// The local colour setters (through ColorDisplay).
void LocalSetFore(uint8_t fore);
void LocalSetBack(uint8_t back);
// Writes straight to the local console (notices, errors, status line).
void LocalWrite(std::string_view s);
void LocalWriteLn(std::string_view s);

// The caller takes ANSI (graphics mode 3 or more).
inline bool AnsiCaller() { return gDoor.Caller.GraphicsMode >= 3; }
// DoorWriteLines of the lines a caller lists in braces.
void DoorWriteLines(std::initializer_list<std::string_view> lines);
// Writes text as it is sent (a picture's bytes): the lines that end in CR
// LF with DoorWriteLines (counted and paged as lines, one run), a last
// piece without one (a prompt) with DoorWrite.
void DoorWriteText(std::string_view text);

// Shows a text file to caller and sysop, twenty lines a page; text in
// braces is not shown. Does nothing when the file cannot be opened.
void DoorShowTextFile(const std::string& path);

// ---- input ----
// The key the reader gets when a sysop chat ended (LastKeyAfterChat tells
// it from a 3 the caller typed).
constexpr uint8_t kAfterChat = 3;
// With `bell`, returns 0 when the node's doorbell has rung.
uint8_t WaitForKey(bool bell = false);
// What every pass of a key wait checks, for loops that wait in their own
// way (the animated prompt): a hang-up, a lost carrier, a local keyboard
// at its end, and the status line with the time limit.
void CheckWhileWaiting();
uint8_t LocalKey();
uint8_t DoorReadKey();
std::string DoorReadLn();
// Sets DoorState::IdleNotice for the lines read while it lives.
struct IdleNoticeScope {
  explicit IdleNoticeScope(std::function<void()> notice) { gDoor.IdleNotice = std::move(notice); }
  ~IdleNoticeScope() { gDoor.IdleNotice = nullptr; }
  IdleNoticeScope(const IdleNoticeScope&) = delete;
  IdleNoticeScope& operator=(const IdleNoticeScope&) = delete;
};
uint8_t DoorReadByte();
uint16_t DoorReadWord();
int32_t DoorReadLong();
bool DoorKeyPressed();
bool DoorKeyWithin(uint16_t n);
[[noreturn]] void CarrierLost();

// Text to number the door's way: blanks skipped, optional sign, "$" for hex;
// anything else (a trailing blank too) makes the value 0.
int32_t DoorStrToLong(std::string_view s);

// Upper-cases ASCII letters.
std::string UpCase(std::string_view s);

template <typename Lines>
void DoorWriteLines(const Lines& lines) {
  if (!DoorLinesInOneRun()) {
    for (std::string_view line : lines) DoorWriteLn(line);
    return;
  }
  std::string& run = gDoor.LinesRun;
  run.clear();
  size_t count = 0;
  for (std::string_view line : lines) {
    run += line;
    run += "\r\n";
    ++count;
  }
  if (count == 0) return;
  if (!gDoor.LocalMode) SendRemote(run);
  DoorLinesLocal(lines, run, count);
  base::EmptyBuffer(run);
}

}  // namespace door

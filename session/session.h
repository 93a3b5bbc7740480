// Session control: the session state, the order of start-up and the two
// ways a session ends, and the small helpers every part of the game uses.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "players/player_record.h"

namespace session {

// Session state: process-wide, reset at the start of every session.
struct SessionState {
  std::string PlayerName;
  std::string TypedPassword;
  std::string CommandBuffer;
  int32_t RecordIndex = 0;
  players::PlayerRecord Player;  // the in-memory record of the player
  std::array<bool, 21> SessionFlags{};  // [1..20]
  uint8_t DonationState = 0;
};

extern SessionState gSession;

constexpr std::string_view kVersion = "v2.6";

// ---- helpers ----
std::string HomeDir();
std::string TrimSpaces(std::string_view s);
std::string CenterText(std::string_view s);
std::string PadRight(std::string_view s, size_t width);
std::string IntToStr(int32_t n);
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
bool ShareInstalled();
bool DebugMode();

// ---- session operations ----
void SessionReset();
void TitleScreen();
[[noreturn]] void QuitGame();
[[noreturn]] void QuitWithoutSave();
[[noreturn]] void FatalError(int code);
void SystemInfoScreen();
void ShowVersion();
// @SEND: the help file DOCS\TELHILFE.TXT to the caller by ZM.EXE.
void SendHelpFile();
// The argument line SendHelpFile gives the command interpreter.
std::string SendHelpFileArguments();

// The whole run from process start to its end; returns the exit code.
int Main(const std::vector<std::string>& args);
// Start-up after the devices are wired (DoorInit to the end); does not
// return normally: every session ends through Halt.
[[noreturn]] void RunSession();
// Run by RunSession right after DoorInit when set (tests name the caller).
extern std::function<void()> gAfterDoorInit;

}  // namespace session

// Giving the processor away while the door waits, in the way the
// multitasker running the door understands.
#pragma once
#include <cstdint>

namespace door {

// How long one slice of the key wait waits for input at most, in
// milliseconds, when the keyboard or the line cannot wake the door and so
// are looked at every tick: a tick while the sysop can watch the status
// line count down; longer when nobody can, where only the time limit
// needs the passes (tested every ten slices).
constexpr int kSliceMs = 55;
constexpr int kUnwatchedSliceMs = 500;
// GiveUpSlice's wait of one slice as above.
constexpr int kOneSlice = -1;
// The longest a key wait sleeps when nothing is due.
constexpr int kLongestSleepMs = 3'600'000;

// Multitasker kinds.
enum : uint8_t {
  kNoMultitasker = 0,
  kDesqview = 1,
  kWindows3 = 2,  // Windows 3.x in enhanced mode
  kOs2 = 3,
  kWindowsNt = 4,
  kDosNetwork = 5,  // DOS 5 or later, with the /W switch
  kDos5 = 6,        // DOS 5 or later
};

struct MultitaskerInfo {
  uint8_t Kind = kNoMultitasker;  // as detected: DOS 5+ is 5 here
  bool DesqviewApi = false;       // the DESQview interface answered
  uint8_t DosMajor = 0, DosMinor = 0;
  uint8_t Os2Generation = 0;      // 1 for OS/2 1.x, 2 for 2.x
};

// Finds out which multitasker runs the door and whether the DESQview
// interface answers. Asks only questions, so it may run more than once.
void DetectMultitasker();
const MultitaskerInfo& Multitasker();
// The kind in effect: DOS 5+ counts as with network (5) only under /W.
uint8_t MultitaskerKind();
// The multitasker line, and for the FOSSIL and DigiBoard drivers the
// driver's identification, on the local screen at start-up.
void ShowMultitaskerReport();

// Gives up the rest of the time slice the multitasker's way, then spends
// it in a wait on the line and the keyboard: waitMs at most (kOneSlice:
// the slice's length); waitMs 0 waits for nothing but shows pending
// output.
void GiveUpSlice(int waitMs = kOneSlice);
// The multitasker's call alone: nothing waits, nothing is shown.
void SliceCall();

}  // namespace door

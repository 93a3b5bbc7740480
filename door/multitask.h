// Giving the processor away while the door waits, in the way the
// multitasker running the door understands.
#pragma once
#include <cstdint>

namespace door {

// How long one slice of the key wait waits for input at most, in
// milliseconds: a tick while the sysop can watch the status line count
// down; longer when nobody can, where only the time limit needs the
// passes (tested every ten slices).
constexpr int kSliceMs = 55;
constexpr int kUnwatchedSliceMs = 500;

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

// Gives up the rest of the time slice the multitasker's way. Waiting for
// a key, the rest of the slice is spent in a poll on the line and the
// keyboard (waitMs at most, -1: the slice's length); elsewhere (waitMs 0) only the environment's
// call is made and pending output is shown.
void GiveUpSlice(int waitMs = -1);

}  // namespace door

// Giving the processor away while the door waits.
#pragma once

namespace door {

// How long one slice waits for input at most, in milliseconds.
constexpr int kSliceMs = 55;

// Finds out which multitasker runs the door, for the slice calls.
void DetectMultitasker();
// The multitasker line on the local screen at start-up.
void ShowMultitaskerReport();

// Blocks until input arrives or a slice has passed.
void GiveUpSlice();

}  // namespace door

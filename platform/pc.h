// The PC the door runs on: its local screen, its keyboard and the line to
// the caller. main() wires real devices, tests wire models.
#pragma once
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/line.h"
#include "platform/poll_gate.h"

namespace platform {

struct Pc {
  Console* Screen = nullptr;
  Keyboard* Keys = nullptr;
  Line* Wire = nullptr;  // nullptr: no line (local logon only)
  // Somebody can watch the local screen (it is drawn on a terminal).
  bool ScreenWatched = true;
};

// The devices in use. Screen and Keys are never null once wired.
Pc& ThePc();
void WirePc(Console* screen, Keyboard* keys, Line* wire);
// A keyboard without keys, for a door whose local keyboard is gone or is
// the caller's.
Keyboard& NoKeyboard();

// The keyboard and the line wake a wait by themselves (every key, byte and
// hang-up shows on their descriptors), so a wait may last until something
// is due; otherwise they must be looked at every tick.
bool InputWakesWaits();

// Gives the processor away until the line or the keyboard has input,
// timeoutMs passes or a signal arrives. Sends queued line output, then
// shows the local screen, first. On the virtual clock it returns at once when
// input is waiting and otherwise advances the clock by timeoutMs.
void WaitForInput(int timeoutMs);

// Sleeps ms milliseconds on the system clock, showing the screen first.
void Delay(int ms);

// Work the door does at the start of every wait and Delay, before the
// line's queued output is sent: the bytes it gathered for the caller go
// out first. nullptr: none.
void SetBeforeWait(void (*work)());

// The node's doorbell: a descriptor that other nodes ring when they have
// left something for this one (nodes/ owns it; -1: none). A wait returns
// when it rings, and DoorbellRang stays true until AnswerDoorbell. After
// an answer the bell rests for 0.9 seconds: what rings meanwhile is heard
// when they are over.
void SetDoorbell(int fd);
bool DoorbellRang();
// Marks the bell rung from inside (something is known to wait).
void RingDoorbell();
void AnswerDoorbell();
// Work for one of the door's next waits (or Delays) once afterMs have
// passed: it runs once, after the screen and the line's output have gone;
// a wait meanwhile lasts no longer than until it is due. One function at a
// time; setting it again replaces it and keeps the time it is due.
void AtNextWait(void (*work)(), int afterMs = 0);

}  // namespace platform

// Screen furniture: the header line, the "press enter" prompts, pauses
// and the two information screens.
#pragma once
#include <cstddef>
#include <cstdint>

namespace screen {

void ShowHeader();
void PressEnter();
void AnimatedPrompt();
// One static prompt (0..13) and its input line; one animation (0..4) until
// Enter or Escape.
void ShowStaticPrompt(size_t index);
void RunAnimation(size_t animation);
void RandomRetort();
void PauseMs(int16_t ms);
// @STATUS: the board, memory, disk and environment; then PressEnter.
void SystemInfoScreen();
// @VERSION: the version and its date; then PressEnter.
void ShowVersion();

}  // namespace screen

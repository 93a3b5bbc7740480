// The generic replies of the rooms: object commands that do nothing in
// particular. Each clears the screen with ShowHeader and ends with
// PressEnter; the name is the object's name as the room hands it over.
#pragma once
#include <string_view>

namespace engine {

void ShowTalkReply(std::string_view name);
void ShowLookReply(std::string_view name);
void ShowNoNeedReply();
void ShowPushReply();
void ShowUseReply();
void ShowSitReply();
// One of its five texts cuts the first five characters off the command
// buffer and shows the rest.
void ShowTakeReply();
// "Not Available this Time": a sign for ANSI callers, a centred line for
// the others; then PressEnter.
void ShowNotAvailable();

}  // namespace engine

// The harbour: what other places use of it.
#pragma once
#include <initializer_list>
#include <string_view>

namespace world {

// The agent with hat and coat before his lines in the agent mission;
// clears the screen (17 lines; ANSI callers only).
void AgentPortrait();
// What the agent says: AgentPortrait, the lines, PressEnter.
void AgentSays(std::initializer_list<std::string_view> lines);

void ProfessorXWrongAnswer();  // 9: answers 1 to 3 about Professor X; mission step 5, saved
void ProfessorXNoIdea();       // 10: answer 4; mission step 5, saved
void ManInTheShadow();         // 31: the contact man at mission step 6

}  // namespace world

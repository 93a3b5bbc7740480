// How the sysop connects the door's line to a real byte stream: control
// file keywords of our own (older copies of the door ignore them).
#pragma once
#include <string>

namespace door {

// Applies one control-file line whose keyword the classic table does not
// know. Words are upper-cased, rest is the rest of the line as written.
// Returns true when the keyword was one of the line keywords.
bool ApplyLineKeyword(const std::string& keyword, const std::string& word2,
                      const std::string& word3, const std::string& rest);

}  // namespace door

// The command lines of the programs beside the door (the door itself
// keeps its DOS switches): what getopt_long found wrong, in words, and the
// numbers option values give. This header includes nothing of the game.
#pragma once
#include <getopt.h>

#include <string>
#include <string_view>

namespace base {

// A whole decimal number (an optional minus sign and digits, nothing
// else) from lo to hi into `out`; false, and `out` untouched, otherwise.
bool ParseNumber(std::string_view text, long lo, long hi, long& out);

// What getopt_long's answer `c` says of argv, for the long options
// `longs`: '?' "unknown option --x" (or "--help takes no value"), ':'
// "--top needs a value". For opterr 0 and short options that begin with
// ':'.
std::string OptionMistake(int c, char** argv, const option* longs);

}  // namespace base

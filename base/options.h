// The command lines of the programs beside the door (the door itself
// keeps its DOS switches): options read with getopt_long, their mistakes
// named one way, and the numbers their values give. This header includes
// nothing of the game.
#pragma once
#include <getopt.h>

#include <functional>
#include <string>
#include <string_view>

namespace base {

// The exit code of a bad command line.
constexpr int kUsageExit = 2;

// Reads the options of argv with getopt_long: the long ones `longs`, the
// short ones `shorts` (getopt's letters, "f:h"). Each is handed to
// take(c, value), which says what is wrong with it ("" when nothing); 'h'
// calls help instead. Returns -1 when the program goes on with its
// operands (argv from optind), 0 after the help, kUsageExit after a
// mistake, which UsageError has named.
int ReadOptions(int argc, char** argv, const char* program, const option* longs, const char* shorts,
                void (*help)(), const std::function<std::string(int c, const char* value)>& take);

// "PROGRAM: what" and where to read more, on standard error; returns
// kUsageExit.
int UsageError(const char* program, const std::string& what);

// A whole decimal number (an optional minus sign and digits, nothing
// else) from lo to hi into `out`; false, and `out` untouched, otherwise.
bool ParseNumber(std::string_view text, long lo, long hi, long& out);

}  // namespace base

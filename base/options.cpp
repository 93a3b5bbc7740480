#include "base/options.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace base {

namespace {

// What getopt_long's answer `c` says of argv ('?' an unknown option or a
// value where none goes, ':' a missing value).
std::string OptionMistake(int c, char** argv, const option* longs) {
  // getopt has stepped past a long option it names; within a group of
  // short ones ("-xv") it may not have yet, and names the letter.
  const std::string given = optind > 0 ? argv[optind - 1] : "";
  if (given.compare(0, 2, "--") == 0) {
    const std::string typed = given.substr(2, given.find('=') - 2);  // perhaps abbreviated
    if (optopt == 0) return "unknown option --" + typed;
    for (const option* o = longs; o->name; ++o)
      if (o->val == optopt && std::strncmp(o->name, typed.c_str(), typed.size()) == 0)
        return "--" + std::string(o->name) + (c == ':' ? " needs a value" : " takes no value");
  }
  const std::string letter = std::string("-") + char(optopt);
  return c == ':' ? letter + " needs a value" : "unknown option " + letter;
}

}  // namespace

int ReadOptions(int argc, char** argv, const char* program, const option* longs, const char* shorts,
                void (*help)(), const std::function<std::string(int c, const char* value)>& take) {
  const std::string letters = std::string(":") + shorts;  // a missing value answers ':'
  opterr = 0;  // the mistakes are named below
  for (int c; (c = getopt_long(argc, argv, letters.c_str(), longs, nullptr)) != -1;) {
    if (c == 'h') {
      help();
      return 0;
    }
    const std::string wrong = c == '?' || c == ':' ? OptionMistake(c, argv, longs) : take(c, optarg);
    if (!wrong.empty()) return UsageError(program, wrong);
  }
  return -1;
}

int UsageError(const char* program, const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, what.c_str(), program);
  return kUsageExit;
}

bool ParseNumber(std::string_view text, long lo, long hi, long& out) {
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [at, err] = std::from_chars(text.data(), end, v);
  if (err != std::errc{} || at != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace base

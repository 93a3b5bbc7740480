#include "base/options.h"

#include <charconv>
#include <cstring>

namespace base {

bool ParseNumber(std::string_view text, long lo, long hi, long& out) {
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [at, err] = std::from_chars(text.data(), end, v);
  if (err != std::errc{} || at != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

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

}  // namespace base

// The counter shown before a seller's or clerk's text (42), in the job
// office, the market and the spaceport.
#include <string>
#include <string_view>
#include <vector>

#include "world/job_office/job_office.h"
#include "world/scene.h"

namespace world {

namespace {

// The counter with its bell and the sign above it, in colour; callers
// without ANSI get the same lines without the colour codes.
std::vector<std::string> CounterLines() {
  const std::string line(1, '\xc4'), bar = "\xb1";
  auto times = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  return {
      "\x1b[20C\x1b[0;1;33m\xda" + times(line, 35) + "\xbf\x1b[0m",
      "\x1b[20C\x1b[0;1;33m\xb3\x1b[0;1;37;41m  B E D i E N U N G  -  B i T T E  \x1b[0;1;33m\xb3\x1b[0m",
      "\x1b[20C\x1b[0;1;33m\xc0" + times(line, 17) + "\xc2" + times(line, 17) + "\xd9\x1b[0m",
      "\x1b[38C\x1b[0;33m\xb3\x1b[0m",
      "\x1b[35C\x1b[0;1;30m\xdc\xdb\xdb\xdb\xdb\xdb\xdc\x1b[0m",
      "\x1b[34C\x1b[0;1;33m(\x1b[0;37m o   o \x1b[1;33m)\x1b[0m",
      "\x1b[35C\x1b[0;1;33m\xb3\x1b[0;37m  \xc4  \x1b[1;33m\xb3\x1b[0m",
      "\x1b[16C\x1b[0;36m" + times(line, 18) + "\x1b[1;34m\xdc\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdc\x1b[0;36m" +
          times(line, 17) + "\x1b[0m",
      "\x1b[16C\x1b[0;33;43m" + times(bar, 3) + "\x1b[1;37;43m \xdc\xdb\xdc \x1b[0;33;43m" + times(bar, 25) +
          "\x1b[1;32;40m[KASSE]\x1b[0;33;43m" + times(bar, 4) + "\x1b[0m",
      "\x1b[16C\x1b[0;33;43m" + times(bar, 3) + "\x1b[0;30;43mKLiNGEL\x1b[33m" + times(bar, 34) + "\x1b[0m",
      "\x1b[16C\x1b[0;33m" + times("\xdf", 44) + "\x1b[0m",
  };
}

// The line as a plain terminal shows it: colour codes dropped, the
// cursor moves written as blanks.
std::string Plain(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\x1b') {
      out += line[i];
      continue;
    }
    size_t end = i + 2;
    int n = 0;
    while (end < line.size() && ((line[end] >= '0' && line[end] <= '9') || line[end] == ';')) {
      n = line[end] == ';' ? 0 : n * 10 + (line[end] - '0');
      ++end;
    }
    if (end < line.size() && line[end] == 'C') out.append(static_cast<size_t>(n), ' ');
    i = end;
  }
  return out;
}

}  // namespace

void CounterScreen() {
  screen::ShowHeader();
  for (const std::string& line : CounterLines()) DoorWriteLn(engine::AnsiCaller() ? line : Plain(line));
  door::DoorNewLine();
}

}  // namespace world

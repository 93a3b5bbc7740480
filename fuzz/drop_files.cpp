// Every drop-file reader on any bytes, read by the door's start-up from
// the drop-file directory as a BBS would leave it.
//
// Input: one byte choosing the format, then the drop file's bytes.
#include <string>

#include "door/door.h"
#include "door/dropfiles/dropfiles.h"
#include "fuzz_support.h"

namespace {

struct Format {
  const char* BbsType;
  const char* File;  // as the door looks for it (matched without case)
};
constexpr Format kFormats[] = {
    {"QUICK", "DORINFO1.DEF"}, {"RBBS", "DORINFO1.DEF"},  {"DORINFO1", "DORINFO1.DEF"},
    {"PCB12", "PCBOARD.SYS"},  {"PCB14", "PCBOARD.SYS"},  {"PCB15", "PCBOARD.SYS"},
    {"WWIV", "CHAIN.TXT"},     {"PHOENIX", "INFO.BBS"},   {"DOORSYS", "DOOR.SYS"},
    {"SPITFIRE", "SFDOORS.DAT"}, {"2AM", "JUMPER.DAT"},  {"TRIBBS", "TRIBBS.SYS"},
    {"DOOR32", "DOOR32.SYS"},
};
constexpr size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

bool HasSmallLetter(const std::string& s) { return s.find_first_of("abcdefghijklmnopqrstuvwxyz") != s.npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const Format& f = kFormats[fuzz::TakeByte(in) % kFormatCount];
  testing_zox::Scenario& s = fuzz::Session();
  s.WriteFile("ZOX!ZUB.CTL", std::string("BBSTYPE ") + f.BbsType + "\r\n");
  s.WriteFile(std::string("DROP/") + f.File, in);
  s.Line = platform::TestLine{};
  const int code = s.Init();
  // The readers end start-up only through the error display (exit code 0).
  FUZZ_CHECK(code == -1 || code == 0, std::to_string(code));
  if (code == 0) return 0;
  const door::CallerInfo& c = door::gDoor.Caller;
  FUZZ_CHECK(c.FirstName.size() <= 30 && c.LastName.size() <= 30, c.FirstName + " " + c.LastName);
  FUZZ_CHECK(!HasSmallLetter(c.FirstName) && !HasSmallLetter(c.LastName), c.FirstName + " " + c.LastName);
  FUZZ_CHECK(c.MinutesLeft >= 0 && c.MinutesLeft <= door::gDoor.Config.MaxTime, std::to_string(c.MinutesLeft));
  return 0;
}

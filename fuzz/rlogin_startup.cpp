// What a board sends on the RLOGIN port, any bytes: the start-up read as
// it comes in pieces, and the name and terminal it gives. A name is one
// the greeting would take (printable ASCII, upper case, at most 30
// characters with the board's prefix), or a refusal; a piece more never
// changes what the start-up was.
//
// Input: one byte choosing the boards (bit 0: boards with tags) and where
// the bytes are cut into two pieces, then the bytes.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "server/front.h"
#include "server/rlogin.h"

namespace {

bool NameCharacters(const std::string& s) {
  for (const char c : s)
    if (c <= ' ' || c >= 127 || (c >= 'a' && c <= 'z')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t choice = fuzz::TakeByte(in);
  static const std::vector<server::RloginBoard> kNone, kBoards = {{"dp", "DP."}, {"Nord", "NORDLICHT-"}, {"x", ""}};
  const std::vector<server::RloginBoard>& boards = (choice & 1) ? kBoards : kNone;

  server::RloginStartup whole;
  size_t used = 0;
  const server::StartupRead r = server::ReadRloginStartup(in, whole, used);
  // Read in two pieces, the first as it came alone: More, or the same end.
  const size_t cut = in.empty() ? 0 : (choice >> 1) % (in.size() + 1);
  server::RloginStartup part;
  size_t partUsed = 0;
  const server::StartupRead first = server::ReadRloginStartup(in.substr(0, cut), part, partUsed);
  if (first == server::StartupRead::Done) {
    FUZZ_CHECK(r == server::StartupRead::Done && partUsed == used, "a piece more changed the start-up");
  } else if (first == server::StartupRead::Bad) {
    FUZZ_CHECK(r == server::StartupRead::Bad, "a piece more mended a bad start-up");
  }
  if (r != server::StartupRead::Done) return 0;
  FUZZ_CHECK(used <= in.size() && used <= server::kMaxStartup, std::to_string(used));

  const std::string term = server::RloginTerminal(whole.Terminal);
  FUZZ_CHECK(term.size() <= 40 && NameCharacters(term), term);

  const server::RloginName n = server::NameForRlogin(whole, boards);
  if (!n.Problem.empty()) {
    FUZZ_CHECK(n.First.empty() && n.Last.empty() && !n.Why.empty(), n.Why);
    return 0;
  }
  FUZZ_CHECK(!n.First.empty() && NameCharacters(n.First) && (n.Last.empty() || NameCharacters(n.Last)),
             n.First + " " + n.Last);
  FUZZ_CHECK(n.First.size() + (n.Last.empty() ? 0 : n.Last.size() + 1) <= server::kMaxName, n.First + " " + n.Last);
  return 0;
}

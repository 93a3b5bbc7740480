// NODEINFO.MUD with any bytes in it: the record codec, node login, the
// message box, who is online, SAY and TALKTO over whatever other nodes
// (or older copies of the door) left there.
//
// Input: one byte choosing the reader, then the file's bytes.
#include <string>

#include "fuzz_support.h"
#include "nodes/node_record.h"
#include "players/player_record.h"
#include "session/state.h"
#include "base/text.h"

namespace {

void CheckRecord(const uint8_t* bytes) {
  const nodes::NodeRecord rec = nodes::DecodeNode(bytes);
  FUZZ_CHECK(rec.NodeName.size() <= 255 && rec.NodeMessage.size() <= 255 && rec.NodeLocation.size() <= 20,
             rec.NodeName);
  const nodes::NodeBytes again = nodes::EncodeNode(rec);
  FUZZ_CHECK(nodes::DecodeNode(again.data()) == rec, rec.NodeName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t reader = fuzz::TakeByte(in);
  for (size_t at = 0; at + nodes::kNodeRecordSize <= in.size(); at += nodes::kNodeRecordSize)
    CheckRecord(reinterpret_cast<const uint8_t*>(in.data() + at));

  testing_zox::Scenario& s = fuzz::Session();
  s.WriteFile("NODEINFO.MUD", in);
  // The name of a record for TALKTO, so that it finds somebody at times.
  std::string talk = "TALKTO";
  const size_t pick = nodes::kNodeRecordSize * (reader >> 2);
  if (pick + nodes::kNodeRecordSize <= in.size())
    talk += " " + base::NormalizeCommand(nodes::DecodeNode(reinterpret_cast<const uint8_t*>(in.data() + pick)).NodeName) + " HALLO";
  const int code = fuzz::RunWithKeys(std::string(64, '\r'), [&] {
    fuzz::LoginTestPlayer();
    const std::string& here = session::gSession.Player.Location;
    FUZZ_CHECK(nodes::NodeLogin(session::gSession.PlayerName, here) == nodes::NodeLoginResult::Entered, "node login");
    switch (reader % 4) {
      case 0: nodes::CheckNewMessages(here); break;
      case 1: nodes::WhoIsOn(); break;
      case 2: nodes::SayToAll("HALLO"); break;
      default: nodes::TalkTo(talk); break;
    }
    nodes::CheckNewMessages(here);
    nodes::NodeLogout();
  });
  nodes::CloseNodeFile();
  FUZZ_CHECK(code == -1 || code == 0, std::to_string(code));
  // Names and messages other nodes left never reach the caller as control
  // bytes beyond the door's own.
  for (char c : s.Sent()) {
    const uint8_t b = static_cast<uint8_t>(c);
    FUZZ_CHECK(b >= 32 || b == 27 || b == '\r' || b == '\n' || b == '\b' || b == 7, std::to_string(b));
  }
  return 0;
}

// USERS.MUD with any bytes in it: the record codec, the login's search,
// the user list, the status screen and the maintenance purge.
//
// Input: one byte choosing the reader, then the file's bytes.
#include <fstream>
#include <string>

#include "base/fields.h"
#include "fuzz_support.h"
#include "players/player_record.h"
#include "session/state.h"

namespace {

void CheckRecord(const uint8_t* bytes) {
  const players::PlayerRecord rec = players::DecodeRecord(bytes);
  FUZZ_CHECK(rec.Name.size() <= 60 && rec.Calling.size() <= 20 && rec.Password.size() <= 10 &&
                 rec.Location.size() <= 20,
             rec.Name);
  for (size_t k = 1; k <= 9; ++k) FUZZ_CHECK(rec.Items[k].size() <= 20, rec.Items[k]);
  // What is read is written back as it was read.
  const players::RecordBytes again = players::EncodeRecord(rec);
  FUZZ_CHECK(players::DecodeRecord(again.data()) == rec, rec.Name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t reader = fuzz::TakeByte(in);
  for (size_t at = 0; at + players::kRecordSize <= in.size(); at += players::kRecordSize)
    CheckRecord(reinterpret_cast<const uint8_t*>(in.data() + at));

  testing_zox::Scenario& s = fuzz::Session();
  s.WriteFile("USERS.MUD", in);
  std::remove(s.File("NUSERS.MUD").c_str());
  const uint32_t whole = static_cast<uint32_t>(in.size() / players::kRecordSize);
  const std::string name = whole ? std::string(base::FieldText(
                                       reinterpret_cast<const uint8_t*>(in.data()) + players::offs::Name, 60))
                                 : "FLIMMOR";
  const int code = fuzz::RunWithKeys(std::string(64, '\r'), [&] {
    players::OpenPlayerFile();
    FUZZ_CHECK(players::PlayerCount() == whole, std::to_string(players::PlayerCount()));
    switch (reader % 4) {
      case 0: {
        players::PlayerRecord found;
        const int64_t at = players::FindPlayer(name, "x", &found);
        FUZZ_CHECK(at < int64_t(whole), std::to_string(at));
        uint32_t index = 0;
        players::PlayerScan scan;
        uint32_t seen = 0;
        while (players::NextRecord(scan, index)) FUZZ_CHECK(index == seen++, std::to_string(index));
        FUZZ_CHECK(seen == whole, std::to_string(seen));
        break;
      }
      case 1:
        players::UserList();
        break;
      case 2:
        if (whole == 0) break;
        session::gSession.RecordIndex = static_cast<int32_t>(whole - 1);
        players::StatusScreen(session::gSession.Player, session::gSession.RecordIndex);
        break;
      default:
        players::MaintenancePurge();
    }
  });
  players::ClosePlayerFile();
  FUZZ_CHECK(code == -1 || code == 0, std::to_string(code));
  // Nothing a player typed reaches the caller as a control byte, except
  // the door's own escape sequences and line ends.
  if (reader % 4 == 1) {
    const std::string& sent = s.Sent();
    for (char c : sent) {
      const uint8_t b = static_cast<uint8_t>(c);
      FUZZ_CHECK(b >= 32 || b == 27 || b == '\r' || b == '\n' || b == '\b' || b == 7, std::to_string(b));
    }
  }
  if (reader % 4 == 3 && code == 0) {
    // The purge keeps exactly the whole records not marked killed.
    std::ifstream f(s.File("USERS.MUD"), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string expect;
    for (size_t at = 0; at + players::kRecordSize <= in.size(); at += players::kRecordSize)
      if (in[at + players::offs::Flags + 4] == 0) expect.append(in.substr(at, players::kRecordSize));
    FUZZ_CHECK(after == expect, std::to_string(after.size()));
  }
  return 0;
}

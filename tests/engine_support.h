// Playing the game in tests: a stored character logs in and types lines.
#pragma once
#include <string>
#include <vector>

#include "door/door.h"
#include "harness/scenario.h"
#include "players/player_record.h"
#include "players_support.h"

namespace testing_zox {

// JOHN SMITH with the password "pw", as registration makes him.
inline players::PlayerRecord John(const std::string& location = "Mainstreet") {
  players::PlayerRecord r = Character("JOHN SMITH", "pw");
  r.Location = location;
  return r;
}

// The caller JOHN SMITH (ANSI, or a plain terminal) whose stored records
// are `users`; he presses L at the title, types his password and then
// `keys`. Returns the scenario ready to Run.
inline void LogIn(Scenario& s, const std::vector<players::PlayerRecord>& users, const std::string& keys,
                  bool ansi = true) {
  WriteUsers(s, users);
  if (!ansi) {
    s.DefaultCaller = false;
    s.WriteFile("DROP/DOOR.SYS",
                "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nFLiMMoR\r\n"
                "Berlin\r\n030 000000\r\n030 000000\r\nSECRET\r\n100\r\n1\r\n01/01/97\r\n"
                "7200\r\n120\r\nNG\r\n");
    s.ControlLine("BBSTYPE DOORSYS");
    s.Args({"/P" + (s.Dir / "DROP").string()});
  }
  s.Caller("JOHN", "SMITH");
  s.Keys("Lpw\r" + keys);
}

inline size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

}  // namespace testing_zox

#include <stdexcept>

#include "engine/dispatch.h"
#include "engine/room.h"
#include "session/state.h"

namespace testing_zox {

// Plays from the room `location` (or, for a room of a test's own, which
// no name finds, from `room`) with `player` as the in-memory record
// (stored as record 0), the caller typing `keys`; without a dispatcher.
// Returns the exit code (the session ends when the keys run out).
inline int PlayFrom(Scenario& s, const std::string& location, const engine::Room* room, const std::string& keys,
                    players::PlayerRecord player, bool ansi) {
  WriteUsers(s, {player});
  s.Keys(keys);
  return s.Call([&] {
    if (!ansi) {
      door::gDoor.Caller.GraphicsMode = 1;
    }
    players::OpenPlayerFile();
    session::gSession.PlayerName = "JOHN SMITH";
    session::gSession.Player = player;
    session::gSession.RecordIndex = 0;
    // A stored location cut to 20 characters finds its room as the
    // dispatcher finds it.
    if (!room) room = engine::FindRoom(location);
    if (!room) room = engine::DispatchRoom(location);
    if (!room) throw std::invalid_argument("no room " + location);
    engine::Play(engine::MoveTo(*room));
  });
}
inline int PlayFrom(Scenario& s, const std::string& location, const std::string& keys,
                    players::PlayerRecord player = John(), bool ansi = true) {
  return PlayFrom(s, location, nullptr, keys, std::move(player), ansi);
}
inline int PlayFrom(Scenario& s, const engine::Room& room, const std::string& keys,
                    players::PlayerRecord player = John(), bool ansi = true) {
  return PlayFrom(s, std::string(room.Location), &room, keys, std::move(player), ansi);
}

}  // namespace testing_zox

namespace testing_zox {

enum class Reply { Talk, Look, NoNeed, Push, Use, Sit, Take, NotAvailable };

// The first line of every text the generic reply can give.
inline std::vector<std::string> ReplyLines(Reply r, const std::string& name = "") {
  std::string capital = name;
  if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z') capital[0] = char(capital[0] - 32);
  switch (r) {
    case Reply::Talk: return {"Gut... " + name + " fuehrt eine kurze, aber fuer dich wichtige Unterhaltung\r\nmit dir...."};
    case Reply::Look:
      return {"Gut... " + name + " sieht ganz gut aus...fuer dich :)", capital + " eben.",
              "Verdammt hier gibts nichts zu sehen..", "Huhu .. koennen wir uns jetzt wieder auf das Spiel konzentrieren.",
              "Ich versichere dir hier ist nichts zu sehen !", "Heh, es gibt andere Dinge, die man sich angucken kann !"};
    case Reply::NoNeed: return {"Du brauchst da nicht hingehn, du kannst das von hier aus sehr gut sehn !"};
    case Reply::Push:
      return {"Du faengst an ein bissel zu druecken", "Ich hoffe du hast `ne gute Haftpflicht-Versicherung",
              "Eine Menge Leute wuerden dir das uebelnehmen...",
              "Was zum Teufel ... schon wieder diese destruktiven Ideen...", "Ja, klar...",
              "Setzen wir uns und reden in Ruhe darueber...", "Und wie?",
              "Wie waers wenn wir uns auf das Moegliche beschraenken?"};
    case Reply::Use:
      return {"Mensch, du musst schon was ganz schoen Schlimmes gemacht haben um",
              "Ja hier steht auch was. Scheinbar ist unsere Fantasie genauso versaut wie",
              "Oje, oje, oje... was sind wir heute wieder verkommen...", "Was du kommst auch auf solche Gedanken ???",
              "Wenn meine Fantasie jetzt so sehr schmutzig waere, koennte hier etwas",
              "Hej... Alter nimms nich so schwer.. Vielleicht bringen wir mal ein MUD raus,"};
    case Reply::Sit: return {"Du setzt dich hin, und faengst an, dich zu entspannen"};
    case Reply::Take:
      return {"Ja... natuerlich.... das passt doch garnicht in deine Hose!", " kannste hier nich nehmen!",
              "Ja, natuerlich.", "Noch mehr kluge Vorschl\x84ge?", "Brauchst du `ne Tuete oder nimmst du es so mit?"};
    case Reply::NotAvailable: return {"Not Available this Time"};
  }
  return {};
}

// How many of the reply's texts `out` holds.
inline size_t RepliesIn(const std::string& out, Reply r, const std::string& name = "") {
  size_t n = 0;
  for (const std::string& t : ReplyLines(r, name)) n += Count(out, t);
  return n;
}

}  // namespace testing_zox

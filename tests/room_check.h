// Table-driven room tests: a line typed in a room and what must follow
// (a move, a generic reply, a text shown, or nothing at all).
//
//   CheckRoom({"Dunkle Gasse", "[DUNKLE GASSE] Du bist nicht allein"}, {
//       {"GO 1", Moves("Alter Mann")},
//       {"TAKE 2", Gives(Reply::Use)},
//       {"LOOK AROUND", Shows("[AROUND] In der Dunklen Gasse")},
//       {"TALKTO", Nothing()},
//   });
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "session/state.h"

namespace testing_zox {

enum class Kind { Moves, Replies, Shows, Nothing };

struct Expect {
  Kind What;
  Reply R = Reply::Talk;
  std::string Text;      // the target, the reply's name or the text shown
  std::string Location;  // where the player is afterwards ("" = the room)
};

inline Expect Moves(std::string to) { return {Kind::Moves, Reply::Talk, std::move(to), ""}; }
inline Expect Gives(Reply r, std::string name = "") { return {Kind::Replies, r, std::move(name), ""}; }
inline Expect Shows(std::string text, std::string location = "") {
  return {Kind::Shows, Reply::Talk, std::move(text), std::move(location)};
}
inline Expect Nothing() { return {Kind::Nothing, Reply::Talk, "", ""}; }

struct Case {
  std::string Line;
  Expect E;
  std::string Keys = "\r";  // typed after the line (answers to PressEnter)
};

struct RoomUnderTest {
  std::string Location;
  std::string FirstLine;  // the first line of its description
};

inline const std::vector<Reply> kAllReplies = {Reply::Talk, Reply::Look, Reply::NoNeed, Reply::Push,
                                        Reply::Use,  Reply::Sit,  Reply::Take,   Reply::NotAvailable};

inline size_t AnyReply(const std::string& out) {
  size_t n = Count(out, " fuehrt eine kurze, aber fuer dich wichtige Unterhaltung");
  for (Reply r : kAllReplies)
    if (r != Reply::Talk && r != Reply::Look) n += RepliesIn(out, r);
  n += Count(out, " sieht ganz gut aus...fuer dich :)") + Count(out, " eben.\r\n");
  for (const char* l : {"Verdammt hier gibts nichts zu sehen..", "Huhu .. koennen wir uns jetzt wieder",
                        "Ich versichere dir hier ist nichts zu sehen !", "Heh, es gibt andere Dinge"})
    n += Count(out, l);
  return n;
}

inline void CheckRoom(const RoomUnderTest& room, const std::vector<Case>& cases, players::PlayerRecord player = John(),
               bool ansi = true) {
  player.Location = room.Location;
  for (const Case& c : cases) {
    Scenario s;
    // A move ends the session at the target's first wait.
    PlayFrom(s, room.Location, c.Line + "\r" + (c.E.What == Kind::Moves ? "" : c.Keys), player, ansi);
    const std::string out = VisibleText(s.Sent());
    const std::string& at = session::gSession.Player.Location;
    const std::string what = room.Location + " / " + c.Line;
    switch (c.E.What) {
      case Kind::Moves:
        EXPECT_EQ(at, c.E.Text) << what;
        EXPECT_EQ(AnyReply(out), 0u) << what;
        break;
      case Kind::Replies:
        EXPECT_EQ(RepliesIn(out, c.E.R, c.E.Text), 1u) << what << "\n" << out;
        EXPECT_EQ(AnyReply(out), 1u) << what;
        EXPECT_EQ(at, room.Location) << what;
        break;
      case Kind::Shows:
        EXPECT_THAT(out, testing::HasSubstr(c.E.Text)) << what;
        EXPECT_EQ(at, c.E.Location.empty() ? room.Location : c.E.Location) << what;
        break;
      case Kind::Nothing:
        EXPECT_EQ(AnyReply(out), 0u) << what;
        EXPECT_EQ(Count(out, room.FirstLine), 3u) << what;  // entry, after the line, after Enter
        EXPECT_EQ(at, room.Location) << what;
        break;
    }
  }
}

}  // namespace testing_zox

// Three callers in one room: one of them SAYs something, and each sees the
// message box and its press-Enter prompt on a caller's screen of 25 rows
// (one more than the local window), and nothing of the prompt remains
// beside the lines that follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/caller_screen.h"
#include "nodes_support.h"

using testing_zox::CallerScreen;
using testing_zox::NodeAgent;
using testing_zox::SharedBoard;

namespace {

std::vector<std::string> Written(const CallerScreen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= screen.Rows(); ++r)
    if (!screen.Row(r).empty()) rows.push_back(screen.Row(r));
  return rows;
}

// A room screen as the room loop draws it before it looks for messages.
std::string RoomScreen() {
  std::string s = "\x1b[2JZOX!ZUB v2.6\r\n\r\n";
  for (int i = 1; i <= 14; ++i) s += "[MAINSTREET WEST] line " + std::to_string(i) + " of the room\r\n";
  return s;
}

TEST(NodeMessageBox, ThePressEnterPromptLeavesNothingBehind) {
  SharedBoard board;
  NodeAgent anna(board, 1, "ANNA ALPHA");
  NodeAgent bert(board, 2, "BERT BETA");
  NodeAgent carl(board, 3, "CARL GAMMA");
  NodeAgent* const all[] = {&anna, &bert, &carl};
  for (NodeAgent* a : all) a->Do("login");
  const std::string names[] = {"Anna alpha", "Bert beta", "Carl gamma"};

  int animated = 0;
  for (int round = 0; round < 4; ++round) {
    anna.Do("say HALLO LEUTE, WER IST DA?");
    for (int n = 0; n < 3; ++n) {
      const std::string box = all[n]->Do("check");
      const std::string what = names[n] + ", round " + std::to_string(round);
      const size_t prompt = box.find("\x1b[24;1f\r\n");
      ASSERT_NE(prompt, std::string::npos) << what;
      for (const bool holds : {true, false}) {
        CallerScreen screen(25, holds);
        screen.Feed(RoomScreen());
        screen.Feed(std::string_view(box).substr(0, prompt + 9));
        const std::vector<std::string> before = Written(screen);
        EXPECT_THAT(before, testing::Contains(testing::HasSubstr("Anna alpha said HALLO LEUTE, WER IST DA?")));
        // the frames end with the clearing of their row
        const size_t last = box.rfind("\x1b[K");
        if (last != std::string::npos && last > prompt) {
          animated += holds;
          screen.Feed(std::string_view(box).substr(prompt + 9, last + 3 - prompt - 9));
          // as before, the top row perhaps scrolled away by the frames' line ends
          std::vector<std::string> expected = before;
          if (Written(screen).size() < before.size()) expected.erase(expected.begin());
          EXPECT_EQ(Written(screen), expected) << what;
          screen.Feed(std::string_view(box).substr(last + 3));
        } else {
          screen.Feed(std::string_view(box).substr(prompt + 9));
        }
        screen.Feed("Was willste nu? ");
        // the others in the room, each on a line of its own, then the prompt
        const int row = screen.Line();
        EXPECT_EQ(screen.Row(row), "Was willste nu?") << what;
        std::vector<std::string> others;
        for (int o = 0; o < 3; ++o)
          if (o != n) others.push_back(names[o] + " ist auch hier.");
        EXPECT_EQ(screen.Row(row - 1), others[1]) << what;
        EXPECT_EQ(screen.Row(row - 2), others[0]) << what;
      }
    }
  }
  EXPECT_GT(animated, 0);  // the seeds chose the animated prompt at times
}

}  // namespace

// Several door processes on one installation, each on its own node.
#include <fcntl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "base/text.h"
#include "nodes/node_record.h"
#include "nodes_support.h"
#include "platform/args.h"
#include "support_wait.h"

using nodes::NodeRecord;
using testing::HasSubstr;
using testing::Not;
using testing_zox::ForkDoor;
using testing_zox::NodeAgent;
using testing_zox::ReadNodes;
using testing_zox::SharedBoard;
using testing_zox::VisibleText;
using testing_zox::WaitDoor;

namespace {

const NodeRecord kFree = nodes::FreeNode();

// The lines of a who-is-online list.
std::vector<std::string> WhoLines(const std::string& sent) {
  std::vector<std::string> lines;
  const std::string v = VisibleText(sent);
  for (size_t at = 0, end; (end = v.find("\xb3\r\n", at)) != std::string::npos; at = end + 3) {
    const size_t start = v.rfind('\n', end);
    lines.push_back(base::TrimSpaces(v.substr(start + 1, end - start - 1)));
  }
  return lines;
}

std::string Shown(const std::string& sent) {
  const size_t at = sent.find("\x1b[22;3f");
  if (at == std::string::npos) return "";
  const size_t end = sent.find("\x1b[", at + 7);
  return sent.substr(at + 7, end - at - 7);
}

TEST(NodeNetwork, TwoCallersSeeEachOtherAndExchangeMessages) {
  SharedBoard board;
  NodeAgent john(board, 1, "JOHN SMITH", "Friedhof");
  NodeAgent anna(board, 4, "ANNA LEE", "Friedhof");
  NodeAgent kurt(board, 6, "KURT", "Bank");
  for (NodeAgent* a : {&john, &anna, &kurt}) a->Do("login");

  EXPECT_EQ(WhoLines(john.Do("who")), (std::vector<std::string>{"1     John smith", "4     Anna lee", "6     Kurt"}));

  // SAY: every node in use, the sender's too, and no free one
  const auto before = ReadNodes(board.NodeFile());
  john.Do("say HALLO");
  const auto afterSay = ReadNodes(board.NodeFile());
  for (size_t i = 0; i < afterSay.size(); ++i) {
    if (i == 1 || i == 4 || i == 6)
      EXPECT_EQ(afterSay[i].NodeMessage, "John smith said HALLO") << i;
    else
      EXPECT_EQ(afterSay[i], before[i]) << i;
  }
  const std::string annaSaw = anna.Do("check");
  EXPECT_EQ(Shown(annaSaw), "John smith said HALLO");
  // the other player in her room is named, she herself is not
  EXPECT_THAT(annaSaw, HasSubstr("John smith ist auch hier."));
  EXPECT_THAT(annaSaw, Not(HasSubstr("Anna lee ist auch hier")));
  EXPECT_THAT(annaSaw, Not(HasSubstr("Kurt ist auch hier")));
  EXPECT_EQ(Shown(john.Do("check")), "John smith said HALLO");
  EXPECT_EQ(Shown(kurt.Do("check")), "John smith said HALLO");
  EXPECT_EQ(anna.Do("check"), "");  // shown once

  // TALKTO reaches the named player only
  anna.Do("keys \r");  // for the line that says it went out
  EXPECT_THAT(VisibleText(anna.Do("talkto TALKTO JOHN SMITH SERVUS JOHN")),
              HasSubstr("Zack! Deine Nachricht flattert zu John smith rueber.\r\n"));
  EXPECT_EQ(Shown(kurt.Do("check")), "");
  EXPECT_EQ(Shown(john.Do("check")), "Anna lee said to you SERVUS JOHN");

  // a node message to a free node waits for its next player
  john.Do("keys 7\rHallo sieben\r");
  john.Do("send");
  EXPECT_EQ(ReadNodes(board.NodeFile())[7], (NodeRecord{"Ausgelogged.", "Hallo sieben", ""}));
  {
    NodeAgent eva(board, 7, "EVA", "Mainstreet");
    eva.Do("login");
    EXPECT_EQ(Shown(eva.Do("check")), "Hallo sieben");
    eva.Do("logout");
  }

  // two messages before the receiver looks: the second is shown
  john.Do("keys 4\rerste\r");
  john.Do("send");
  kurt.Do("keys 4\rzweite\r");
  kurt.Do("send");
  EXPECT_EQ(Shown(anna.Do("check")), "zweite");
  EXPECT_EQ(anna.Do("check"), "");

  // a hang-up leaves the record in use, marked as ended; the next caller on
  // that node takes it over
  EXPECT_EQ(kurt.Hangup(), 0);
  EXPECT_EQ(ReadNodes(board.NodeFile())[6].NodeName, "Kurt");
  EXPECT_EQ(WhoLines(anna.Do("who")),
            (std::vector<std::string>{"1     John smith", "4     Anna lee", "6     Kurt (getrennt)"}));
  NodeAgent otto(board, 6, "OTTO", "Bank");
  otto.Do("login");
  EXPECT_EQ(WhoLines(anna.Do("who")), (std::vector<std::string>{"1     John smith", "4     Anna lee", "6     Otto"}));

  anna.Do("logout");
  EXPECT_EQ(ReadNodes(board.NodeFile())[4], (NodeRecord{"Ausgelogged.", "", "Friedhof"}));
  EXPECT_EQ(WhoLines(john.Do("who")), (std::vector<std::string>{"1     John smith", "6     Otto"}));
}

// Two doors started on one node number: the second one does not enter the
// game (the dispatcher then ends it), and the first player's record and
// presence stay his.
TEST(NodeNetwork, ASecondDoorOnABusyNodeEndsBeforeTheGame) {
  SharedBoard board;
  NodeAgent anna(board, 2, "ANNA LEE");
  NodeAgent carl(board, 3, "CARL");
  anna.Do("login");
  carl.Do("login");
  {
    NodeAgent bert(board, 2, "BERT");
    EXPECT_EQ(bert.Do("login"), "<taken>");
    EXPECT_EQ(bert.Do("say HALLO"), "") << "its node file is closed: nothing is said";
    EXPECT_EQ(bert.Hangup(), 0);
  }
  EXPECT_EQ(ReadNodes(board.NodeFile())[2].NodeName, "Anna lee");
  carl.Do("say HALLO");
  EXPECT_THAT(VisibleText(anna.Do("check")), HasSubstr("HALLO"));
  std::vector<uint32_t> freed;
  std::string err;
  ASSERT_TRUE(nodes::FreeStaleNodes(board.NodeFile().string(), freed, err)) << err;
  EXPECT_TRUE(freed.empty());
}

TEST(NodeNetwork, FreeingStaleNodesKeepsRunningDoors) {
  SharedBoard board;
  NodeAgent john(board, 1, "JOHN SMITH");
  NodeAgent kurt(board, 2, "KURT");
  john.Do("login");
  kurt.Do("login");
  EXPECT_EQ(kurt.Hangup(), 0);
  std::vector<uint32_t> freed;
  std::string err;
  ASSERT_TRUE(nodes::FreeStaleNodes(board.NodeFile().string(), freed, err)) << err;
  EXPECT_EQ(freed, std::vector<uint32_t>{2});
  const auto recs = ReadNodes(board.NodeFile());
  EXPECT_EQ(recs[1].NodeName, "John smith");
  EXPECT_EQ(recs[2], kFree);
}

// Senders write into the receivers' records while the receivers show and
// clear them, and the receivers' own writes (location) churn the same
// records. Every sender write is logged inside the record lock together
// with what it found there, so the log gives each record's history in
// order: a record found empty means the message before was cleared, which
// is only right when its receiver showed it.
TEST(NodeNetwork, ConcurrentSendsAndClearsLoseNothingAndTearNothing) {
  constexpr int kReceivers = 4, kSenders = 4, kEach = 150;
  SharedBoard board;
  const std::string logPath = (board.Dir() / "sends.log").string();
  const std::string home = (board.Dir() / "zoxzub").string();

  // A message says who wrote it and carries a body that tells a torn read.
  auto message = [](int s, int k) {
    const std::string id = "S" + std::to_string(s) + "." + std::to_string(k) + ":";
    return id + std::string(200 - id.size(), char('a' + (s * 7 + k) % 26));
  };
  auto whole = [&](const std::string& m) {
    const std::regex re("S(\\d+)\\.(\\d+):.*");
    std::smatch mt;
    return std::regex_match(m, mt, re) && m == message(std::stoi(mt[1]), std::stoi(mt[2]));
  };

  std::vector<pid_t> receivers;
  for (int r = 0; r < kReceivers; ++r) {
    const uint8_t node = uint8_t(10 + r);
    receivers.push_back(ForkDoor(board, node, "R" + std::to_string(r), "Raum A", [&, r, node](testing_zox::Scenario& s) {
      testing_zox::LogInNode();
      std::string shown;
      const std::string out = (board.Dir() / ("shown." + std::to_string(r))).string();
      // until the senders are done, then once more for what is left
      for (bool last = false;;) {
        const bool done = std::filesystem::exists(board.Dir() / "senders.done");
        s.Line.Feed("\r");
        nodes::CheckNewMessages((rand() & 1) ? "Raum A" : "Der lange Raum B");
        s.Line.Input.clear();
        const std::string sent = s.TakeSent();
        const std::string m = Shown(sent);
        if (!m.empty()) shown += m + "\n";
        if (!nodes::ReadNode(node) || nodes::CurrentNode().NodeName != "R" + std::to_string(r)) _exit(3);
        if (last) break;
        last = done;
      }
      std::ofstream(out) << shown;
      _exit(0);
    }));
  }
  // every receiver is in before the senders start
  for (int r = 0; r < kReceivers; ++r)
    ASSERT_TRUE(testing_zox::WaitUntil(
        [&] { return ReadNodes(board.NodeFile())[size_t(10 + r)].NodeName != "Ausgelogged."; }));

  std::vector<pid_t> senders;
  for (int sdr = 0; sdr < kSenders; ++sdr) {
    senders.push_back(ForkDoor(board, uint8_t(20 + sdr), "S" + std::to_string(sdr), "Raum C",
                               [&, sdr](testing_zox::Scenario&) {
      testing_zox::LogInNode();
      const int log = open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
      for (int k = 0; k < kEach; ++k) {
        const uint32_t to = uint32_t(10 + (k + sdr) % kReceivers);
        const std::string m = message(sdr, k);
        nodes::UpdateNode(to, [&](NodeRecord& rec) {
          const std::string line = std::to_string(to) + "|" + rec.NodeMessage + "|" + m + "\n";
          if (write(log, line.data(), line.size()) != ssize_t(line.size())) _exit(4);
          usleep(50);  // between the read and the write
          rec.NodeMessage = m;
          return true;
        });
        // reads of records being written are never torn
        for (uint32_t i = 10; i < 10 + kReceivers; ++i) {
          if (!nodes::ReadNode(i)) _exit(5);
          if (!nodes::CurrentNode().NodeMessage.empty() && !whole(nodes::CurrentNode().NodeMessage)) _exit(6);
        }
        // Halfway, until the receiver has cleared this record: so a clear
        // falls between two sends however the machine schedules them.
        if (k == kEach / 2 &&
            !testing_zox::WaitUntil([&] { return nodes::ReadNode(to) && nodes::CurrentNode().NodeMessage.empty(); }))
          _exit(7);
        usleep(500);  // paced, so that the receivers clear in between
      }
      close(log);
      _exit(0);
    }));
  }
  for (pid_t p : senders) EXPECT_EQ(WaitDoor(p), 0);
  std::ofstream(board.Dir() / "senders.done") << "";
  for (pid_t p : receivers) EXPECT_EQ(WaitDoor(p), 0);

  // each record's history in lock order
  std::map<uint32_t, std::vector<std::pair<std::string, std::string>>> history;
  std::ifstream log(logPath);
  size_t writes = 0;
  for (std::string line; std::getline(log, line); ++writes) {
    const size_t a = line.find('|'), b = line.find('|', a + 1);
    history[uint32_t(std::stoul(line.substr(0, a)))].push_back({line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  EXPECT_EQ(writes, size_t(kSenders * kEach));

  const auto finalRecs = ReadNodes(board.NodeFile());
  size_t clearsSeen = 0;
  for (int r = 0; r < kReceivers; ++r) {
    const uint32_t node = uint32_t(10 + r);
    std::set<std::string> shown;
    std::ifstream in(board.Dir() / ("shown." + std::to_string(r)));
    for (std::string m; std::getline(in, m);) {
      EXPECT_TRUE(whole(m)) << "torn message shown: " << m.substr(0, 20);
      shown.insert(m);
    }
    const auto& h = history[node];
    std::string last;
    for (const auto& [found, wrote] : h) {
      if (found.empty()) {
        if (!last.empty()) {
          ++clearsSeen;
          EXPECT_TRUE(shown.count(last)) << "cleared without being shown: " << last.substr(0, 12);
        }
      } else {
        EXPECT_EQ(found, last) << "record " << node << " changed outside the lock";
      }
      last = wrote;
    }
    // the last message was shown at the end, and the record is empty
    EXPECT_TRUE(shown.count(last)) << last.substr(0, 12);
    EXPECT_EQ(finalRecs[node].NodeMessage, "");
    EXPECT_EQ(finalRecs[node].NodeName, "R" + std::to_string(r));
  }
  EXPECT_GT(clearsSeen, 0u);  // the receivers did clear while senders wrote
}

}  // namespace

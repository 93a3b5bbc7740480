// Runs a program in a pseudo-terminal and talks to it like a user would.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace testing_zox {

class PtyProcess {
 public:
  // Starts argv[0] with the arguments in a new pseudo-terminal of 80 x 25.
  explicit PtyProcess(const std::vector<std::string>& argv, const std::string& cwd = "");
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Reads output until `text` has appeared (true) or the time is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit);
  // Reads until the program has written anything (true) or the time is up.
  bool WaitForOutput(std::chrono::milliseconds limit);
  void Send(const std::string& bytes);
  // Gives the terminal a new size (the program gets SIGWINCH).
  void Resize(int rows, int cols);
  // Waits for the process to end; returns its exit code, or -1 on timeout
  // (the process is then killed), or 128 + signal.
  int Wait(std::chrono::milliseconds limit);
  // Reads whatever arrives for the given time.
  void Drain(std::chrono::milliseconds limit);
  const std::string& Output() const { return Output_; }
  int Pid() const { return Pid_; }
  // The terminal's line discipline is cooked (canonical input, echo), as
  // a program that restored it leaves it.
  bool Cooked() const;

 private:
  bool ReadSome(int timeoutMs);
  int Master_ = -1;
  int Pid_ = -1;
  int Status_ = -1;
  std::string Output_;
};

}  // namespace testing_zox

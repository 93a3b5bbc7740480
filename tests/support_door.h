// The real program with the caller on its standard input and output
// (LINE STDIO), an installation made by the setup tool, and the data
// files' records as the tests check them.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_zox {

// A fresh installation made by zoxzub-setup in `dir` (removed at the end
// when the object made it).
struct DoorInstallation {
  explicit DoorInstallation(const std::filesystem::path& dir);
  ~DoorInstallation();
  DoorInstallation(const DoorInstallation&) = delete;
  DoorInstallation& operator=(const DoorInstallation&) = delete;
  // Appends lines (CR LF) to the control file.
  void Control(const std::vector<std::string>& lines) const;
  // A DOOR.SYS in dir/<sub> for a plain caller of that name; returns /P<dir>.
  std::string DropFor(const std::string& sub, const std::string& name) const;
  std::string Program() const { return (Dir / "zoxzub").string(); }
  std::filesystem::path Dir;
  bool Ok = false;
};

// A door process whose standard input and output are pipes; standard
// error goes to /dev/null.
class PipeDoor {
 public:
  PipeDoor(const std::vector<std::string>& argv, const std::string& cwd);
  ~PipeDoor();
  PipeDoor(const PipeDoor&) = delete;
  PipeDoor& operator=(const PipeDoor&) = delete;

  bool Started() const { return Pid_ > 0; }
  pid_t Pid() const { return Pid_; }
  void Send(const std::string& bytes);
  // Reads what has arrived, waiting at most timeoutMs; false at the end.
  bool Poll(int timeoutMs);
  void CloseInput();
  // Waits for the end; the exit code, 128 + signal, or -1 on timeout
  // (then the process is killed).
  int Wait(std::chrono::milliseconds limit);
  void Kill();  // SIGKILL and reap
  const std::string& Output() const { return Output_; }
  // The door has ended (reaped here if it has, without waiting).
  bool Ended();

 private:
  pid_t Pid_ = -1;
  int In_ = -1, Out_ = -1;
  int Status_ = -1;
  std::string Output_;
};

std::string ReadWhole(const std::filesystem::path& p);
void WriteWhole(const std::filesystem::path& p, const std::string& bytes);

}  // namespace testing_zox

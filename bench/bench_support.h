// Small pieces the benchmarks and figure tools share.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace bench_support {

// Processor time of a process in seconds, to the nanosecond: the clock
// ticks of /proc/PID/stat would round an idle door's few milliseconds
// down to nothing.
inline double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns / 1e9;
}

// A connected loopback TCP pair with Nagle off on the caller's end (and on
// the door's end when asked).
inline void TcpPair(int& doorEnd, int& callerEnd, bool noDelayDoorEnd) {
  const int lsn = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(lsn, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(lsn, 1);
  socklen_t len = sizeof a;
  getsockname(lsn, reinterpret_cast<sockaddr*>(&a), &len);
  callerEnd = socket(AF_INET, SOCK_STREAM, 0);
  connect(callerEnd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  doorEnd = accept(lsn, nullptr, nullptr);
  close(lsn);
  const int one = 1;
  if (noDelayDoorEnd) setsockopt(doorEnd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(callerEnd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace bench_support

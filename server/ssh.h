// SSH callers of zoxzub-telnetd. One process serves every SSH connection
// (libssh): the handshake, then a bridge between the caller's channel and
// one end of a local socket pair. The other end goes to the front end as
// the caller's line, a plain byte stream on which he is greeted and gets
// his door as a telnet caller does.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/greeting.h"

namespace server {

// The installation's host key, made at the first start: SSH/ in the
// installation, owner-only, the public half beside it as .pub.
constexpr const char* kSshKeyDir = "SSH";
constexpr const char* kSshKeyFile = "ssh_host_ed25519_key";
// Text from a client for the log: bytes other than printable ASCII as '?'.
std::string Printable(std::string_view s);

// The installation's host key file, made when there is none: a new
// Ed25519 key written for the owner alone. Its path and SHA-256
// fingerprint; false with the reason in err.
bool PrepareHostKey(const std::string& installDir, std::string& path, std::string& fingerprint,
                    std::string& err);

struct SshOptions {
  int Listen = -1;   // the listening socket (taken over)
  int Callers = -1;  // where callers go to the front end (SOCK_SEQPACKET, taken over)
  std::string HostKey;  // the host key file
  int GreetingTimeoutS = 60;
  // Connections in their handshake (until they ask for a shell) at once,
  // and of one address (IPv6: of one /64); one more is closed at once.
  // The front end gives the greeting's limits.
  size_t Handshakes = 32;
  size_t HandshakesPerAddress = 4;
};

// Starts the process of the SSH connections; its pid, or -1 (errno set).
// It stops listening once Callers closes at the front end's side, and
// ends when its last connection has.
pid_t StartSsh(const SshOptions& opt);

// A caller handed over by the SSH process: his line, his address, the
// user name and terminal type he came with.
struct SshCaller {
  int Fd = -1;
  std::string Peer, User, Term;
};

// Takes the callers waiting on fd (from StartSsh's Callers, non-blocking).
// False once the SSH process is gone.
bool ReceiveSshCallers(int fd, std::vector<SshCaller>& out);

// The installation as SSH callers see it: a plain byte stream, titled
// "SSH Logon", whose terminal type (TERM) chooses the character set as a
// telnet caller's does, a type that says neither taking UTF-8 (a client
// of today). The caller's user name goes to Caller::Offered.
Installation ForSsh(const Installation& inst);

}  // namespace server

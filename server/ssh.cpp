#include "server/ssh.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <list>
#include <map>

namespace server {

// ---- what clients say ----

std::string Printable(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch < 32 || ch > 126) ch = '?';
  return out;
}

// ---- the host key ----

namespace {
struct KeyFree {
  void operator()(ssh_key k) const { ssh_key_free(k); }
};
using Key = std::unique_ptr<std::remove_pointer_t<ssh_key>, KeyFree>;

// Writes text to a new file at path for the owner alone (mode), whole or
// not at all: false when path exists already (errno EEXIST) or on an error.
bool WriteNew(const std::string& path, const std::string& text, mode_t mode) {
  const std::string tmp = path + "." + std::to_string(getpid());
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0;
  for (size_t off = 0; ok && off < text.size();) {
    const ssize_t w = write(fd, text.data() + off, text.size() - off);
    if (w > 0)
      off += size_t(w);
    else if (!(w < 0 && errno == EINTR))
      ok = false;
  }
  ok = fsync(fd) == 0 && ok;
  close(fd);
  // link, not rename: two front ends starting at once keep the first key.
  ok = ok && link(tmp.c_str(), path.c_str()) == 0;
  const int e = errno;
  unlink(tmp.c_str());
  errno = e;
  return ok;
}

std::string Fingerprint(ssh_key key) {
  unsigned char* hash = nullptr;
  size_t len = 0;
  if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &len) != 0) return "?";
  char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, len);
  ssh_clean_pubkey_hash(&hash);
  std::string out = text ? text : "?";
  ssh_string_free_char(text);
  return out;
}

// A new Ed25519 key at path, its public half at path.pub. False with
// errno EEXIST when another front end made one meanwhile.
bool MakeHostKey(const std::string& path, std::string& err) {
  ssh_key raw = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &raw) != SSH_OK) {
    err = "cannot make a host key";
    return false;
  }
  Key key(raw);
  char* priv = nullptr;
  char* pub = nullptr;
  if (ssh_pki_export_privkey_base64(key.get(), nullptr, nullptr, nullptr, &priv) != SSH_OK ||
      ssh_pki_export_pubkey_base64(key.get(), &pub) != SSH_OK) {
    ssh_string_free_char(priv);
    err = "cannot write the host key";
    return false;
  }
  std::string privText = priv;
  if (privText.empty() || privText.back() != '\n') privText += "\n";
  const std::string pubText = std::string("ssh-ed25519 ") + pub + " zoxzub-telnetd\n";
  ssh_string_free_char(priv);
  ssh_string_free_char(pub);
  if (!WriteNew(path, privText, 0600)) {
    if (errno != EEXIST) err = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string pubPath = path + ".pub";
  unlink(pubPath.c_str());
  if (!WriteNew(pubPath, pubText, 0644) && errno != EEXIST) {
    err = pubPath + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
}  // namespace

bool PrepareHostKey(const std::string& installDir, std::string& path, std::string& fingerprint,
                    std::string& err) {
  ssh_init();
  const std::string dir = installDir + "/" + kSshKeyDir;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    err = dir + ": " + std::strerror(errno);
    return false;
  }
  path = dir + "/" + kSshKeyFile;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      err = path + ": " + std::strerror(errno);
      return false;
    }
    if (!MakeHostKey(path, err) && !err.empty()) return false;
    if (stat(path.c_str(), &st) != 0) {
      err = path + ": " + std::strerror(errno);
      return false;
    }
  }
  // As sshd: a private key others may read is no secret any more.
  if ((st.st_mode & 077) != 0 || st.st_uid != geteuid()) {
    err = path + " may be read by others than its owner (chmod 600 it, or remove it for a new one)";
    return false;
  }
  ssh_key raw = nullptr;
  if (ssh_pki_import_privkey_file(path.c_str(), nullptr, nullptr, nullptr, &raw) != SSH_OK) {
    err = path + ": not a private key libssh can read";
    return false;
  }
  Key key(raw);
  fingerprint = Fingerprint(key.get());
  return true;
}

// ---- the process of the SSH connections ----

namespace {
// What one side may have waiting before the other side is no longer read.
constexpr size_t kHighWater = 64 * 1024;
constexpr size_t kPiece = 16 * 1024;
// The steps a client takes on its own: from connecting to its version,
// and from the end of the key exchange to asking for its shell. Between
// them its user may be asked whether he trusts the host key: the key
// exchange has the greeting's silence limit.
constexpr int64_t kQuickMs = 10000;
// How long the door's last words may wait for a client that takes
// nothing, and then how long the client may take to close.
constexpr int64_t kDrainMs = 60000;
constexpr int64_t kCloseMs = 5000;
// A vanished client (no FIN, no reset) is noticed by the kernel: probes
// after 30 s of silence, given up after 75 s, or when sent data has not
// been taken for 75 s.
constexpr int kKeepIdleS = 30, kKeepIntervalS = 15, kKeepCount = 3;
constexpr unsigned kUserTimeoutMs = 75000;
// Connections taken from the listener in one pass.
constexpr int kAcceptsPerPass = 64;
// The longest user name, terminal type and libssh error passed on.
constexpr size_t kMaxUser = 64, kMaxTerm = 40, kMaxError = 160;

// What the client said of himself, cut to max bytes.
std::string Cut(const char* s, size_t max) { return s ? std::string(s, strnlen(s, max)) : std::string(); }

enum class Stage {
  Banner,   // connected: until the client's version
  Kex,      // the key exchange (the user may be asked about the host key)
  Setup,    // authentication, the channel, the terminal: until the shell
  Bridged,  // the caller's line and his channel joined
  Closing,  // the last words sent: until the client closes
};

struct Conn {
  ssh_session S = nullptr;
  ssh_event Ev = nullptr;
  ssh_channel Ch = nullptr;
  ssh_server_callbacks_struct ServerCb{};
  ssh_channel_callbacks_struct ChannelCb{};
  std::string Peer, Address, User, Term;
  Stage At = Stage::Banner;
  int64_t DueMs = 0;
  bool Shell = false;          // the client asked for his shell
  bool Command = false;        // or for a command, which is refused
  bool ClientEof = false;      // nothing more comes from the client
  bool ChannelClosed = false;  // the client closed the channel
  bool Held = false;           // the client's data waits in libssh for room
  int Line = -1;               // our end of the caller's line
  bool LineEof = false, LineShut = false;
  std::string ToLine, ToChannel;
  bool Gone = false;
};

// ---- libssh's callbacks: they note, the loop acts ----

int OnAuthNone(ssh_session, const char* user, void* ud) {
  static_cast<Conn*>(ud)->User = Cut(user, kMaxUser);
  return SSH_AUTH_SUCCESS;
}

// Messages no callback took: keyboard-interactive is let in without a
// question; everything else (forwarding, agents, X11) gets libssh's no.
int OnMessage(ssh_session, ssh_message msg, void* ud) {
  if (ssh_message_type(msg) == SSH_REQUEST_AUTH && ssh_message_subtype(msg) == SSH_AUTH_METHOD_INTERACTIVE) {
    static_cast<Conn*>(ud)->User = Cut(ssh_message_auth_user(msg), kMaxUser);
    ssh_message_auth_reply_success(msg, 0);
    return 0;
  }
  return 1;
}

int OnPty(ssh_session, ssh_channel, const char* term, int, int, int, int, void* ud) {
  static_cast<Conn*>(ud)->Term = Printable(Cut(term, kMaxTerm));
  return 0;
}

int OnShell(ssh_session, ssh_channel, void* ud) {
  Conn& c = *static_cast<Conn*>(ud);
  if (c.Shell) return 1;
  c.Shell = true;
  return 0;
}

// Commands and subsystems (sftp): only the game is served.
int OnExec(ssh_session, ssh_channel, const char*, void* ud) {
  static_cast<Conn*>(ud)->Command = true;
  return 1;
}
int OnSubsystem(ssh_session, ssh_channel, const char*, void* ud) {
  static_cast<Conn*>(ud)->Command = true;
  return 1;
}
int OnWindowChange(ssh_session, ssh_channel, int, int, int, int, void*) { return 0; }

int OnData(ssh_session, ssh_channel, void* data, uint32_t len, int, void* ud) {
  Conn& c = *static_cast<Conn*>(ud);
  if (c.Line < 0 || c.LineEof) return int(len);  // no line (yet or any more): dropped
  const size_t room = c.ToLine.size() < kHighWater ? kHighWater - c.ToLine.size() : 0;
  const size_t take = std::min<size_t>(len, room);
  c.ToLine.append(static_cast<const char*>(data), take);
  c.Held = take < len;
  return int(take);
}

void OnEof(ssh_session, ssh_channel, void* ud) { static_cast<Conn*>(ud)->ClientEof = true; }
void OnClose(ssh_session, ssh_channel, void* ud) { static_cast<Conn*>(ud)->ChannelClosed = true; }

ssh_channel OnChannelOpen(ssh_session s, void* ud) {
  Conn& c = *static_cast<Conn*>(ud);
  if (c.Ch) return nullptr;  // one session channel per connection
  c.Ch = ssh_channel_new(s);
  if (!c.Ch) return nullptr;
  ssh_callbacks_init(&c.ChannelCb);
  c.ChannelCb.userdata = &c;
  c.ChannelCb.channel_pty_request_function = OnPty;
  c.ChannelCb.channel_shell_request_function = OnShell;
  c.ChannelCb.channel_exec_request_function = OnExec;
  c.ChannelCb.channel_subsystem_request_function = OnSubsystem;
  c.ChannelCb.channel_pty_window_change_function = OnWindowChange;
  c.ChannelCb.channel_data_function = OnData;
  c.ChannelCb.channel_eof_function = OnEof;
  c.ChannelCb.channel_close_function = OnClose;
  ssh_set_channel_callbacks(c.Ch, &c.ChannelCb);
  return c.Ch;
}

// ---- the loop ----

struct SshServer {
  const SshOptions& Opt;
  ssh_bind Bind = nullptr;
  int Listen = -1, Ctl = -1;
  std::list<std::unique_ptr<Conn>> Conns;

  int64_t QuickMs() const { return std::min<int64_t>(kQuickMs, Opt.GreetingTimeoutS * 1000LL); }
  void Accept();
  void Pump(Conn& c);
  void Step(Conn& c);
  bool HandOver(Conn& c);
  void Drop(Conn& c);
  void StopListening();
};

void SetKeepalive(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepIdleS, sizeof kKeepIdleS);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepIntervalS, sizeof kKeepIntervalS);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kKeepCount, sizeof kKeepCount);
  setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUserTimeoutMs, sizeof kUserTimeoutMs);
}

void SshServer::Accept() {
  for (int k = 0; k < kAcceptsPerPass; ++k) {
    const int fd = accept4(Listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    const std::string peer = PeerOf(fd), address = AddressKey(peer);
    size_t all = 0, ofAddress = 0;
    for (const auto& c : Conns)
      if (c->At < Stage::Bridged) {
        ++all;
        if (c->Address == address) ++ofAddress;
      }
    if (all >= Opt.Handshakes || ofAddress >= Opt.HandshakesPerAddress) {
      Log(peer, all >= Opt.Handshakes ? "refused: too many ssh handshakes"
                                      : "refused: too many ssh handshakes from this address");
      close(fd);
      continue;
    }
    SetKeepalive(fd);
    auto c = std::make_unique<Conn>();
    c->Peer = peer;
    c->Address = address;
    c->DueMs = NowMs() + QuickMs();
    c->S = ssh_new();
    if (!c->S || ssh_bind_accept_fd(Bind, c->S, fd) != SSH_OK) {
      Log(peer, std::string("error: ssh: ") + (c->S ? ssh_get_error(Bind) : "out of memory"));
      if (c->S) ssh_free(c->S);
      if (fcntl(fd, F_GETFD) >= 0) close(fd);
      continue;
    }
    ssh_set_blocking(c->S, 0);
    ssh_callbacks_init(&c->ServerCb);
    c->ServerCb.userdata = c.get();
    c->ServerCb.auth_none_function = OnAuthNone;
    c->ServerCb.channel_open_request_session_function = OnChannelOpen;
    ssh_set_server_callbacks(c->S, &c->ServerCb);
    ssh_set_message_callback(c->S, OnMessage, c.get());
    ssh_set_auth_methods(c->S, SSH_AUTH_METHOD_INTERACTIVE);
    Log(peer, "connected over ssh");
    const int rc = ssh_handle_key_exchange(c->S);  // sends our version
    c->Ev = ssh_event_new();
    if (rc == SSH_ERROR || !c->Ev || ssh_event_add_session(c->Ev, c->S) != SSH_OK) {
      Log(peer, "closed: ssh handshake failed: " + Printable(Cut(ssh_get_error(c->S), kMaxError)));
      c->Gone = true;
    }
    Conns.push_back(std::move(c));
  }
}

// Lets libssh read and write what the connection's socket allows.
void SshServer::Pump(Conn& c) {
  if (c.At <= Stage::Kex) {
    const int rc = ssh_handle_key_exchange(c.S);
    if (rc == SSH_OK) {
      c.At = Stage::Setup;
      c.DueMs = NowMs() + QuickMs();
    } else if (rc == SSH_ERROR) {
      Log(c.Peer, "closed: ssh handshake failed: " + Printable(Cut(ssh_get_error(c.S), kMaxError)));
      c.Gone = true;
      return;
    }
  }
  if (c.At >= Stage::Setup) ssh_event_dopoll(c.Ev, 0);
}

bool SshServer::HandOver(Conn& c) {
  if (Ctl < 0) return false;
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  std::string info = c.Peer;
  info.push_back('\0');
  info += c.User;
  info.push_back('\0');
  info += c.Term;
  const bool sent = SendLine(Ctl, sv[1], info);
  close(sv[1]);
  if (!sent) {
    close(sv[0]);
    return false;
  }
  fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
  c.Line = sv[0];
  return true;
}

// One connection after its events: what comes next, and its limits.
void SshServer::Step(Conn& c) {
  if (c.Gone) return;
  const int64_t now = NowMs();
  if (!ssh_is_connected(c.S) || (ssh_get_status(c.S) & (SSH_CLOSED | SSH_CLOSED_ERROR))) {
    if (c.At < Stage::Bridged)
      Log(c.Peer, c.Command ? "refused: an ssh command (only the game is served)" : "hung up at the ssh handshake");
    c.Gone = true;
    return;
  }
  if (c.At == Stage::Banner && ssh_get_clientbanner(c.S)) {
    c.At = Stage::Kex;
    c.DueMs = now + Opt.GreetingTimeoutS * 1000LL;
  }
  if (c.At == Stage::Setup && c.Shell && c.Ch) {
    if (!HandOver(c)) {
      c.Gone = true;
      return;
    }
    c.At = Stage::Bridged;
    c.DueMs = 0;
  }
  if (c.At < Stage::Bridged && now >= c.DueMs) {
    Log(c.Peer, "timed out at the ssh handshake");
    c.Gone = true;
    return;
  }
  if (c.At == Stage::Bridged) {
    // The caller's typing, when the line has room again.
    if (c.Held && c.ToLine.size() < kHighWater / 2 && !c.LineEof) {
      char buf[kHighWater / 2];
      const int n = ssh_channel_read_nonblocking(c.Ch, buf, uint32_t(std::min(sizeof buf, kHighWater - c.ToLine.size())), 0);
      if (n > 0) c.ToLine.append(buf, size_t(n));
      c.Held = n > 0 && ssh_channel_poll(c.Ch, 0) > 0;
    }
    while (!c.ToLine.empty() && !c.LineEof) {
      const ssize_t n = send(c.Line, c.ToLine.data(), c.ToLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        c.ToLine.erase(0, size_t(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        if (n < 0 && errno != EAGAIN) c.LineEof = true;  // the door or greeting has gone
        break;
      }
    }
    if (c.ClientEof && c.ToLine.empty() && !c.Held && !c.LineShut && !c.LineEof) {
      shutdown(c.Line, SHUT_WR);  // the caller's side of his line has ended
      c.LineShut = true;
    }
    // What the line says, as far as the channel's window goes.
    if (!c.ToChannel.empty()) {
      const int n = ssh_channel_write(c.Ch, c.ToChannel.data(), uint32_t(c.ToChannel.size()));
      if (n == SSH_ERROR) {
        c.Gone = true;
        return;
      }
      if (n > 0) c.ToChannel.erase(0, size_t(n));
    }
    if (c.LineEof && c.DueMs == 0) c.DueMs = now + kDrainMs;
    if (c.LineEof && !c.ToChannel.empty() && now >= c.DueMs) {
      c.Gone = true;  // the client takes nothing more
      return;
    }
    if (c.ChannelClosed) {
      c.Gone = true;  // the caller hung up: his line closes with this
      return;
    }
    if (c.LineEof && c.ToChannel.empty()) {
      // The door (or the greeting) has ended: the client is told, and
      // closes.
      ssh_channel_request_send_exit_status(c.Ch, 0);
      ssh_channel_send_eof(c.Ch);
      ssh_channel_close(c.Ch);
      close(c.Line);
      c.Line = -1;
      c.At = Stage::Closing;
      c.DueMs = now + kCloseMs;
    }
  }
  if (c.At == Stage::Closing && (c.ChannelClosed || now >= c.DueMs)) c.Gone = true;
}

// Reads the line into the channel: only what the window takes and when
// libssh has sent what it had.
void ReadLine(Conn& c) {
  const uint32_t window = ssh_channel_window_size(c.Ch);
  char buf[kPiece];
  const ssize_t n = recv(c.Line, buf, std::min<size_t>(sizeof buf, window), MSG_DONTWAIT);
  if (n > 0)
    c.ToChannel.append(buf, size_t(n));
  else if (n == 0 || (errno != EAGAIN && errno != EINTR))
    c.LineEof = true;
}

bool WantsLine(const Conn& c) {
  return c.At == Stage::Bridged && !c.LineEof && c.ToChannel.empty() && ssh_channel_window_size(c.Ch) > 0 &&
         !(ssh_get_poll_flags(c.S) & SSH_WRITE_PENDING);
}

void SshServer::Drop(Conn& c) {
  if (c.Line >= 0) close(c.Line);
  c.Line = -1;
  if (c.Ev) {
    ssh_event_remove_session(c.Ev, c.S);
    ssh_event_free(c.Ev);
  }
  ssh_disconnect(c.S);
  ssh_free(c.S);
}

void SshServer::StopListening() {
  if (Listen >= 0) close(Listen);
  if (Ctl >= 0) close(Ctl);
  Listen = Ctl = -1;
  for (auto& c : Conns)
    if (c->At < Stage::Bridged) c->Gone = true;
}

[[noreturn]] void RunSsh(const SshOptions& opt) {
  SshServer srv{opt, nullptr, -1, -1, {}};
  srv.Listen = opt.Listen;
  srv.Ctl = opt.Callers;
  ssh_init();
  srv.Bind = ssh_bind_new();
  ssh_key raw = nullptr;
  if (!srv.Bind || ssh_pki_import_privkey_file(opt.HostKey.c_str(), nullptr, nullptr, nullptr, &raw) != SSH_OK ||
      ssh_bind_options_set(srv.Bind, SSH_BIND_OPTIONS_IMPORT_KEY, raw) != SSH_OK) {
    Log("", "error: ssh: cannot load the host key " + opt.HostKey);
    _exit(1);
  }
  while (srv.Listen >= 0 || !srv.Conns.empty()) {
    std::vector<pollfd> fds;
    if (srv.Ctl >= 0) fds.push_back(pollfd{srv.Ctl, POLLIN, 0});
    const size_t ctlAt = srv.Ctl >= 0 ? 0 : size_t(-1);
    const size_t listenAt = fds.size();
    if (srv.Listen >= 0) fds.push_back(pollfd{srv.Listen, POLLIN, 0});
    const size_t connsAt = fds.size();
    int64_t wake = NowMs() + 60000;
    for (const auto& c : srv.Conns) {
      const short out = (ssh_get_poll_flags(c->S) & SSH_WRITE_PENDING) ? POLLOUT : 0;
      fds.push_back(pollfd{ssh_get_fd(c->S), short(POLLIN | out), 0});
      short line = 0;
      if (WantsLine(*c)) line |= POLLIN;
      if (c->Line >= 0 && !c->ToLine.empty()) line |= POLLOUT;
      fds.push_back(pollfd{line ? c->Line : -1, line, 0});
      if (c->At != Stage::Bridged || c->LineEof) wake = std::min(wake, c->DueMs);
    }
    const int timeout = int(std::max<int64_t>(0, wake - NowMs()));
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) _exit(1);
    if (ctlAt == 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char b;
      const ssize_t n = recv(srv.Ctl, &b, 1, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) srv.StopListening();
    }
    if (srv.Listen >= 0 && listenAt < connsAt && (fds[listenAt].revents & POLLIN)) srv.Accept();
    size_t i = connsAt;
    for (auto& c : srv.Conns) {
      if (i + 1 >= fds.size()) break;  // accepted in this pass
      const short sockEv = fds[i].revents, lineEv = fds[i + 1].revents;
      i += 2;
      if (c->Gone) continue;
      if (sockEv) srv.Pump(*c);
      if (!c->Gone && (lineEv & (POLLIN | POLLHUP | POLLERR)) && WantsLine(*c)) ReadLine(*c);
    }
    for (auto it = srv.Conns.begin(); it != srv.Conns.end();) {
      srv.Step(**it);
      if ((*it)->Gone) {
        srv.Drop(**it);
        it = srv.Conns.erase(it);
      } else {
        ++it;
      }
    }
  }
  ssh_bind_free(srv.Bind);
  _exit(0);
}
}  // namespace

pid_t StartSsh(const SshOptions& opt) {
  const pid_t pid = fork();
  if (pid != 0) {
    close(opt.Listen);
    close(opt.Callers);
    return pid;
  }
  setsid();  // a Ctrl-C at the server's terminal is not its
  for (int sig : {SIGTERM, SIGINT, SIGCHLD}) signal(sig, SIG_DFL);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  CloseAllBut({opt.Listen, opt.Callers});
  RunSsh(opt);
}

// ---- at the front end ----

bool ReceiveSshCallers(int fd, std::vector<SshCaller>& out) {
  for (;;) {
    std::string info;
    const int line = ReceiveLine(fd, info);
    if (line == -2) return false;
    if (line < 0) return true;
    SshCaller c;
    c.Fd = line;
    const size_t a = info.find('\0'), b = a == std::string::npos ? a : info.find('\0', a + 1);
    c.Peer = info.substr(0, a);
    if (b != std::string::npos) {
      c.User = info.substr(a + 1, b - a - 1);
      c.Term = info.substr(b + 1);
    }
    out.push_back(std::move(c));
  }
}

Installation ForSsh(const Installation& inst) {
  Installation ssh = inst;
  ssh.Telnet = false;
  ssh.Logon = "SSH Logon";
  ssh.ControlSuffix = std::string(kStreamControlSuffix);
  ssh.UnknownTerminal = door::LineCharset::Utf8;
  return ssh;
}

}  // namespace server

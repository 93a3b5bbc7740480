#!/usr/bin/env python3
"""What SSH callers cost: N of Debian's ssh clients (each in a pseudo-
terminal of its own, as a caller runs it, each from an address of its
own in 127.0.0.0/8) log in to zoxzub-telnetd's SSH port on loopback at once, take the name offered, reach the door's title
and sit there. The script reports the time from starting a client to the
greeting and to the title, the time from a key at the title to the
door's answer through SSH, and for the one process that serves every SSH
connection its resident memory and proportional set size (PSS) before
and with the N connections, and its wake-ups (voluntary context
switches) and processor time while all N sit idle.

    bench/ssh_sessions.py [--bin build/bin] [--callers 50] [--idle 10]

--bin names the directory with zoxzub, zoxzub-setup and zoxzub-telnetd.
"""
import argparse
import os
import pty
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from idle_nodes import name_for

ASK = b"Bittae gib deinen Namen ein:\r\n>"
TITLE = b"Weilchen!"
PASSWORD = b"ein ---> "


def proc_status(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def pss_kb(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def ssh_process(server_pid):
    """The front end's child that serves the SSH connections."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmd = f.read()
        except OSError:
            continue
        if ppid == server_pid and b"zoxzub-telnetd" in cmd:
            return int(entry)
    return None


class Client:
    def __init__(self, port, user, source):
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm"
            os.execv("/usr/bin/ssh", ["ssh", "-tt", "-F", "/dev/null", "-o", "StrictHostKeyChecking=no",
                                      "-o", "UserKnownHostsFile=/dev/null", "-o", "LogLevel=ERROR",
                                      "-o", "BatchMode=yes", "-b", source, "-p", str(port), "-l", user,
                                      "127.0.0.1"])
        self.seen = b""
        self.greeted = self.titled = self.answered = None
        self.key_at = None

    def take(self, data):
        self.seen += data
        now = time.monotonic()
        if self.greeted is None and ASK in self.seen:
            self.greeted = now - self.start
            os.write(self.fd, b"\r")
        if self.titled is None and TITLE in self.seen:
            self.titled = now - self.start
            self.seen = b""
        if self.key_at is not None and self.answered is None and PASSWORD in self.seen:
            self.answered = now - self.key_at
        if len(self.seen) > 65536:
            self.seen = self.seen[-4096:]


def pump(clients, until, deadline):
    by_fd = {c.fd: c for c in clients}
    done = until if until.__code__.co_argcount == 0 else (lambda: all(until(c) for c in clients))
    while not done() and time.monotonic() < deadline:
        ready, _, _ = select.select(list(by_fd), [], [], 0.5)
        for fd in ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            if data:
                by_fd[fd].take(data)


def figures(values, unit=1000.0):
    values = sorted(v * unit for v in values)
    return f"median {statistics.median(values):.1f}, slowest {values[-1]:.1f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin"))
    ap.add_argument("--callers", type=int, default=50)
    ap.add_argument("--idle", type=float, default=10)
    args = ap.parse_args()
    bindir = os.path.abspath(args.bin)
    work = tempfile.mkdtemp(prefix="zoxzub-ssh-bench-")
    inst = os.path.join(work, "inst")
    subprocess.run([os.path.join(bindir, "zoxzub-setup"), "--nodes", "255", inst], check=True,
                   stdout=subprocess.DEVNULL)
    log = open(os.path.join(work, "telnetd.log"), "w")
    server = subprocess.Popen([os.path.join(inst, "zoxzub-telnetd"), "--listen", "127.0.0.1:0", "--ssh",
                               "127.0.0.1:0", inst], stdout=subprocess.PIPE, stderr=log)
    server.stdout.readline()
    port = int(server.stdout.readline().decode().rsplit(":", 1)[1])
    clients = []
    try:
        time.sleep(0.5)
        sshd = ssh_process(server.pid)
        before_rss, before_pss = proc_status(sshd, "VmRSS"), pss_kb(sshd)
        for n in range(args.callers):
            # At most 16 in their handshake at once: the server takes 32.
            pump(clients, lambda: sum(d.greeted is None for d in clients) < 16, time.monotonic() + 30)
            clients.append(Client(port, name_for(n), f"127.0.{1 + n // 200}.{1 + n % 200}"))
        pump(clients, lambda c: c.titled is not None, time.monotonic() + 120)
        done = [c for c in clients if c.titled is not None]
        print(f"{len(done)} of {len(clients)} callers at the title")
        print(f"client start to greeting, ms: {figures([c.greeted for c in done])}")
        print(f"client start to the door's title, ms: {figures([c.titled for c in done])}")
        time.sleep(1)
        rss, pss = proc_status(sshd, "VmRSS"), pss_kb(sshd)
        print(f"the SSH process: {before_rss} kB resident, {before_pss} kB PSS without callers; "
              f"{rss} kB, {pss} kB with {len(done)}: "
              f"{(pss - before_pss) / max(1, len(done)):.0f} kB PSS per connection")
        switches = proc_status(sshd, "voluntary_ctxt_switches")
        ticks = cpu_ticks(sshd)
        pump(clients, lambda: False, time.monotonic() + args.idle)
        switches = proc_status(sshd, "voluntary_ctxt_switches") - switches
        ticks = cpu_ticks(sshd) - ticks
        hz = os.sysconf("SC_CLK_TCK")
        print(f"idle {args.idle:.0f} s: the SSH process woke {switches} times, "
              f"{ticks * 1000 / hz:.0f} ms of processor time")
        for c in done:
            c.key_at = time.monotonic()
            os.write(c.fd, b"L")
            pump([c], lambda c: c.answered is not None, time.monotonic() + 10)
        answered = [c.answered for c in done if c.answered is not None]
        print(f"key at the title to the door's answer, ms ({len(answered)} keys, one at a time): "
              f"{figures(answered, 1000.0)}")
    finally:
        for c in clients:
            try:
                os.kill(c.pid, signal.SIGKILL)
                os.waitpid(c.pid, 0)
            except OSError:
                pass
        server.send_signal(signal.SIGTERM)
        server.wait()
        time.sleep(2)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

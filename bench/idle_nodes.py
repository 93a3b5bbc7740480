#!/usr/bin/env python3
"""What idle nodes cost: N doors at a room prompt, each with a caller on a
socket (DOOR32.SYS) and either a sysop terminal (a pseudo-terminal) or
none, beside N classic terminal adventures (/usr/games/adventure of
Debian's bsdgames) at their first prompt. After they have settled, all
idle for a while; per session the script reports wake-ups a second
(voluntary context switches), processor time, peak resident memory
(VmHWM) and proportional set size (PSS), and the processor time of all N
together. As the floor of a door with a terminal it runs N copies of
bench/wake_floor.c (built here with cc, linked statically as the door is):
a program that does nothing but wake each second and write a clock to its
terminal.

    bench/idle_nodes.py [--bin build-rel/bin] [--nodes 1,255] [--idle 10]

--bin names the directory with zoxzub and zoxzub-setup (a release build:
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release). The script installs
bsdgames when the adventure is missing (as root, through apt-get).
"""
import argparse
import os
import pty
import select
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ADVENTURE = "/usr/games/adventure"
PROMPT = b"Was willste nu? "


def name_for(n):
    """A caller name of letters only: Bench Aa, Bench Ab, ..."""
    letters = ""
    n += 26
    while n:
        n, r = divmod(n, 26)
        letters = chr(ord("a") + r) + letters
    return "Bench " + letters.capitalize()


class Session:
    """One process, the descriptors the script holds for it, and the steps
    that bring it to its prompt: (text awaited, bytes then typed)."""

    def __init__(self, pid, fds, steps, wire=None):
        self.pid = pid
        self.fds = fds          # read and thrown away, so no output ever blocks
        self.wire = wire        # the descriptor the session's prompts come on
        self.steps = list(steps)
        self.seen = b""
        self.ready = not self.steps

    def take(self, fd, data):
        if fd != self.wire or self.ready:
            return
        self.seen += data
        while self.steps and self.steps[0][0] in self.seen:
            awaited, typed = self.steps.pop(0)
            self.seen = self.seen[self.seen.index(awaited) + len(awaited):]
            if typed:
                os.write(self.wire, typed)
        self.ready = not self.steps


def spawn_on_line(argv, with_tty, cwd=None):
    """Starts argv with a caller's socket as descriptor 3 and a pseudo-terminal
    (or /dev/null) as its terminal: its pid, the descriptors the script reads
    and the caller's end of the socket, the last of them."""
    door_end, caller_end = socket.socketpair()
    door_fd = door_end.fileno()

    def child():
        os.dup2(door_fd, 3)
        os.set_inheritable(3, True)
        if cwd:
            os.chdir(cwd)
        os.execv(argv[0], argv)

    if with_tty:
        pid, master = pty.fork()
        if pid == 0:
            child()
        fds = [master]
    else:
        pid = os.fork()
        if pid == 0:
            null = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(null, fd)
            child()
        fds = []
    door_end.close()
    wire = caller_end.detach()
    return pid, fds + [wire], wire


def start_door(install, node, with_tty):
    nodedir = os.path.join(install, "node%d" % node)
    os.makedirs(nodedir, exist_ok=True)
    with open(os.path.join(nodedir, "DOOR32.SYS"), "w", newline="") as f:
        f.write("2\r\n3\r\n38400\r\nBench\r\n%d\r\n%s\r\n%s\r\n10\r\n60\r\n1\r\n%d\r\n"
                % (node, name_for(node), name_for(node), node))
    prog = os.path.join(install, "zoxzub")
    pid, fds, wire = spawn_on_line([prog, "/P" + nodedir], with_tty, install)
    steps = [(b"Weilchen", b"l"), (b"PW (fuer dieses Spiel)", b"\r"), (b"Neuer User", b"j"),
             (b"(W)eiblich", b"m"), (b", der ", b"Baecker\r"), (b"Hilfetext.", b"rein\r"),
             (PROMPT, None)]
    return Session(pid, fds, steps, wire)


def start_adventure():
    pid, master = pty.fork()
    if pid == 0:
        os.execv(ADVENTURE, [ADVENTURE])
    return Session(pid, [master], [(b"instructions?", None)], master)


def pump(sessions, seconds, until_ready=False):
    """Reads whatever the sessions write, for `seconds` (or until all are at
    their prompts)."""
    owner = {fd: s for s in sessions for fd in s.fds}
    end = time.monotonic() + seconds
    while owner:
        left = end - time.monotonic()
        if left <= 0 or (until_ready and all(s.ready for s in sessions)):
            break
        readable, _, _ = select.select(list(owner), [], [], left)
        for fd in readable:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            if not data:
                del owner[fd]
                continue
            owner[fd].take(fd, data)
    return all(s.ready for s in sessions)


def sample(pid):
    status = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.split()
    with open("/proc/%d/schedstat" % pid) as f:
        cpu_ns = int(f.read().split()[0])
    pss = 0
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Pss:"):
                pss = int(line.split()[1])
    return {"wakes": int(status["voluntary_ctxt_switches"][0]), "cpu": cpu_ns / 1e9,
            "hwm": int(status["VmHWM"][0]), "pss": pss}


def measure(label, sessions, idle):
    pump(sessions, 2)  # settle: the prompt's last output, the first status line
    before = [sample(s.pid) for s in sessions]
    t0 = time.monotonic()
    pump(sessions, idle)
    wall = time.monotonic() - t0
    after = [sample(s.pid) for s in sessions]
    wakes = [(a["wakes"] - b["wakes"]) / wall for a, b in zip(after, before)]
    cpu = [(a["cpu"] - b["cpu"]) / wall * 100 for a, b in zip(after, before)]
    hwm = [a["hwm"] / 1024 for a in after]
    pss = [a["pss"] / 1024 for a in after]
    return {"label": label, "n": len(sessions), "wakes": statistics.mean(wakes), "wakes_max": max(wakes),
            "cpu": statistics.mean(cpu), "cpu_all": sum(cpu), "hwm": statistics.median(hwm), "hwm_max": max(hwm),
            "pss": statistics.mean(pss), "pss_all": sum(pss)}


def stop(sessions):
    for s in sessions:
        for fd in s.fds:
            try:
                os.close(fd)
            except OSError:
                pass
    deadline = time.monotonic() + 20
    for s in sessions:
        while time.monotonic() < deadline:
            pid, _ = os.waitpid(s.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.01)
        else:
            os.kill(s.pid, signal.SIGKILL)
            os.waitpid(s.pid, 0)


def run_doors(bindir, n, with_tty, idle):
    install = tempfile.mkdtemp(prefix="zoxzub-idle-")
    try:
        subprocess.run([os.path.join(bindir, "zoxzub-setup"), install], stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(install, "ZOX!ZUB.CTL"), "a", newline="") as f:
            f.write("BBSTYPE DOOR32\r\n")
        sessions = []
        for node in range(1, n + 1):
            sessions.append(start_door(install, node, with_tty))
        if not pump(sessions, 60 + n, until_ready=True):
            late = sum(not s.ready for s in sessions)
            raise SystemExit("%d of %d doors did not reach the room prompt" % (late, n))
        result = measure("door, %s" % ("sysop terminal" if with_tty else "no terminal"), sessions, idle)
        stop(sessions)
        return result
    finally:
        shutil.rmtree(install, ignore_errors=True)


def run_adventures(n, idle):
    sessions = [start_adventure() for _ in range(n)]
    if not pump(sessions, 30, until_ready=True):
        raise SystemExit("the adventures did not reach their prompt")
    result = measure("adventure", sessions, idle)
    for s in sessions:
        os.kill(s.pid, signal.SIGKILL)
    stop(sessions)
    return result


def run_floors(here, n, idle):
    work = tempfile.mkdtemp(prefix="zoxzub-floor-")
    try:
        prog = os.path.join(work, "wake_floor")
        subprocess.run(["cc", "-O2", "-static", "-o", prog, os.path.join(here, "wake_floor.c")], check=True)
        sessions = []
        for _ in range(n):
            pid, fds, _wire = spawn_on_line([prog], True)
            sessions.append(Session(pid, fds, []))
        result = measure("wake each second (floor)", sessions, idle)
        stop(sessions)
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def ensure_adventure():
    if os.path.exists(ADVENTURE):
        return
    if os.geteuid() != 0:
        raise SystemExit("install bsdgames (for %s) first" % ADVENTURE)
    subprocess.run(["apt-get", "install", "-y", "-qq", "bsdgames"], stdin=subprocess.DEVNULL,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(here, "..", "build-rel", "bin"))
    ap.add_argument("--nodes", default="1,255")
    ap.add_argument("--idle", type=float, default=10)
    args = ap.parse_args()
    ensure_adventure()
    rows = []
    for n in (int(x) for x in args.nodes.split(",")):
        rows.append(run_doors(args.bin, n, True, args.idle))
        rows.append(run_doors(args.bin, n, False, args.idle))
        rows.append(run_adventures(n, args.idle))
        rows.append(run_floors(here, n, args.idle))
    print("%-28s %4s %9s %9s %9s %11s %9s %9s %9s" % ("sessions", "N", "wakes/s", "(max)", "CPU %", "CPU % all N",
                                                       "VmHWM MiB", "PSS MiB", "PSS all N"))
    for r in rows:
        print("%-28s %4d %9.2f %9.2f %9.4f %11.3f %9.2f %9.3f %9.1f" % (
            r["label"], r["n"], r["wakes"], r["wakes_max"], r["cpu"], r["cpu_all"], r["hwm"], r["pss"], r["pss_all"]))
    print("wakes/s: voluntary context switches a second per session; CPU %: of one core, per session "
          "and for all N; VmHWM: median peak resident memory; PSS: mean per session and their sum")


if __name__ == "__main__":
    main()

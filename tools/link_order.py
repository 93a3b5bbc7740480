#!/usr/bin/env python3
"""Writes tools/link_order.txt: the functions and data an idle node runs
and reads, in the order it first touches them, for the linker to lay out
side by side (the door's build hands the list to lld as its symbol
ordering file).

    tools/link_order.py [--bin build-rel/bin] [--out tools/link_order.txt]

A node maps the program's pages from the file, and the kernel maps a whole
neighbourhood of pages around each one the node touches: code that runs
scattered among code that never runs costs every node the pages between.
The script plays what bench/idle_nodes.py measures (a caller on a socket
who registers and walks in to the room prompt among others who are there
or come in, once without a terminal and once with a sysop terminal) under valgrind's lackey, which traces every
instruction and every load and store, and names each address by the
symbols of zoxzub.debug; then once more each in gdb, with a breakpoint on
every function not named yet, for what runs only outside valgrind. Run it again after changes to the start-up, the
login or the room loop; a name the list holds that the program no longer
has is passed over by the linker, a new function is only laid out where the
link puts it (the figures show whether it matters).
"""
import argparse
import bisect
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bench"))
import idle_nodes  # noqa: E402


def play(bindir, with_tty, tool):
    """Plays one idle node under `tool` (the command before the door's)
    among others (two at the room prompt before it, two that come in
    after it) until it idles at the room prompt; then kills it."""
    install = tempfile.mkdtemp(prefix="zoxzub-order-")
    others = []
    try:
        subprocess.run([os.path.join(bindir, "zoxzub-setup"), install], stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(install, "ZOX!ZUB.CTL"), "a", newline="") as f:
            f.write("BBSTYPE DOOR32\r\n")
        others = [idle_nodes.start_door(install, node, False) for node in (1, 2)]
        if not idle_nodes.pump(others, 60, until_ready=True):
            raise SystemExit("the other doors did not reach the room prompt")
        node = 3
        nodedir = os.path.join(install, "node%d" % node)
        os.makedirs(nodedir)
        name = idle_nodes.name_for(node)
        with open(os.path.join(nodedir, "DOOR32.SYS"), "w", newline="") as f:
            f.write("2\r\n3\r\n38400\r\nBench\r\n%d\r\n%s\r\n%s\r\n10\r\n60\r\n1\r\n%d\r\n" % (node, name, name, node))
        argv = tool + [os.path.join(install, "zoxzub"), "/P" + nodedir]
        argv[0] = shutil.which(argv[0]) or argv[0]
        pid, fds, wire = idle_nodes.spawn_on_line(argv, with_tty, install)
        steps = [(b"Weilchen", b"l"), (b"PW (fuer dieses Spiel)", b"\r"), (b"Neuer User", b"j"),
                 (b"(W)eiblich", b"m"), (b", der ", b"Baecker\r"), (b"Hilfetext.", b"rein\r"),
                 (idle_nodes.PROMPT, None)]
        session = idle_nodes.Session(pid, fds, steps, wire)
        if not idle_nodes.pump([session] + others, 300, until_ready=True):
            raise SystemExit("the door did not reach the room prompt under " + tool[0])
        later = [idle_nodes.start_door(install, node, False) for node in (4, 5)]
        others += later
        if not idle_nodes.pump([session] + others, 300, until_ready=True):
            raise SystemExit("the later doors did not reach the room prompt")
        idle_nodes.pump([session] + others, 3)  # the idle wait: status line, a sleep or two
        # Killed at its prompt (the door first, then the tool): how it ends
        # is no part of an idle node.
        for child in children(pid):
            os.kill(child, 9)
        os.kill(pid, 9)
        idle_nodes.stop([session] + others)
        others = []
    finally:
        if others:
            idle_nodes.stop(others)
        shutil.rmtree(install, ignore_errors=True)


def children(pid):
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/children" % (pid, task)) as f:
            found += [int(c) for c in f.read().split()]
    return found


def trace(bindir, with_tty, log):
    """The trace of every instruction, load and store of one idle node."""
    play(bindir, with_tty, ["valgrind", "--tool=lackey", "--trace-mem=yes", "--log-file=" + log])


def natively(bindir, with_tty, syms, order, seen, work):
    """Appends to `order` the functions an idle node runs on the machine
    itself but not under valgrind (the C library sets up the kernel's vDSO
    only outside it): a breakpoint on each function not yet listed, each
    taken once, in a debugger."""
    script = os.path.join(work, "breaks.gdb")
    hits = os.path.join(work, "hits.txt")
    with open(script, "w") as f:
        f.write("set pagination off\nset confirm off\n")
        f.write("set logging file %s\nset logging overwrite on\nset logging redirect on\n" % hits)
        f.write("set logging enabled on\n")
        done = {addr for addr, name, _ in syms if name in seen}  # listed under one of its names
        for addr, name, is_code in syms:
            if not is_code or addr in done:
                continue
            done.add(addr)
            f.write("break *0x%x\ncommands\nsilent\nprintf \"HIT %s\\n\"\ndelete $bpnum\ncontinue\nend\n"
                    % (addr, name))
        f.write("run\n")
    play(bindir, with_tty, ["gdb", "-nx", "-batch", "-x", script, "--args"])
    with open(hits) as f:
        for line in f:
            if line.startswith("HIT "):
                name = line.split()[1]
                if name not in seen:
                    seen.add(name)
                    order.append(name)


def symbols(debug):
    """(address, name) of every function and object, sorted."""
    out = subprocess.run(["nm", "-n", "--defined-only", debug], capture_output=True, text=True, check=True).stdout
    syms = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwWdDrRbBvV" and not parts[2].startswith("."):
            syms.append((int(parts[0], 16), parts[2], parts[1] in "tTwW"))
    return syms


def touched(log, syms, order, seen):
    """Appends to `order` the names of the symbols the trace touches, first
    touch first."""
    starts = [a for a, _, _ in syms]
    lo, hi = starts[0], starts[-1] + 0x100000
    last = None
    with open(log, errors="replace") as f:
        for line in f:
            if len(line) < 4 or line[0] == "=":
                continue
            kind = line[:2].strip()
            if kind not in ("I", "L", "S", "M"):
                continue
            addr = int(line[3:].split(",")[0], 16)
            if not lo <= addr < hi:
                continue
            i = bisect.bisect_right(starts, addr) - 1
            if i < 0 or i == last:
                continue
            last = i
            name = syms[i][1]
            if name not in seen:
                seen.add(name)
                order.append(name)


# The C library's string functions come in one variant for each kind of
# processor, chosen when the program starts: under valgrind another than
# on the machine itself. All variants of a family the node uses go with it.
VARIANT = re.compile(r"^(__\w+?)_(sse2|ssse3|sse4_1|sse4_2|avx|avx2|evex|avx512|erms|unaligned)")


def with_variants(order, syms):
    families = {m.group(1) for m in map(VARIANT.match, order) if m}
    out, seen = [], set()
    for name in order:
        out.append(name)
        seen.add(name)
        m = VARIANT.match(name)
        if m and m.group(1) in families:
            for _, other, _ in syms:
                if other not in seen and other.startswith(m.group(1) + "_") and VARIANT.match(other):
                    out.append(other)
                    seen.add(other)
            families.discard(m.group(1))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(HERE, "..", "build-rel", "bin"))
    ap.add_argument("--out", default=os.path.join(HERE, "link_order.txt"))
    args = ap.parse_args()
    syms = symbols(os.path.join(args.bin, "zoxzub.debug"))
    order, seen = [], set()
    work = tempfile.mkdtemp(prefix="zoxzub-order-trace-")
    try:
        for with_tty in (False, True):
            log = os.path.join(work, "trace.log")
            trace(args.bin, with_tty, log)
            touched(log, syms, order, seen)
            os.remove(log)
        order = with_variants(order, syms)
        seen = set(order)
        for with_tty in (False, True):
            natively(args.bin, with_tty, syms, order, seen, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    with open(args.out, "w") as f:
        f.write("\n".join(order) + "\n")
    print("%d symbols in %s" % (len(order), args.out))


if __name__ == "__main__":
    main()

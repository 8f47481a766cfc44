#!/usr/bin/env python3
"""Measures TIVA against vim and nano through a pseudo-terminal of 80 x 25.

For each program: start-up until the first screen is drawn, key-to-screen latency and the bytes
written for a cursor move and a page down (plus, for TIVA, a line drawn in Lines mode and a help
page), CPU used while idle, and peak memory. Latency is the time from writing the key to the last
byte of the program's answer (the answer is over once the terminal has been quiet for QUIET_S).
"""
import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET_S = 0.12
CLK_TCK = os.sysconf("SC_CLK_TCK")


class Pty:
    def __init__(self, argv, env, cwd=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            if cwd:
                os.chdir(cwd)  # whatever the program leaves behind (a rescue file) stays there
            os.execvpe(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.started = time.monotonic()

    def answer(self, timeout=5.0):
        """Reads until the terminal has been quiet for QUIET_S; returns (last byte time, bytes)."""
        last, total = None, 0
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            wait = QUIET_S if last is not None else deadline - time.monotonic()
            ready, _, _ = select.select([self.fd], [], [], max(wait, 0))
            if not ready:
                if last is not None:
                    break
                continue
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                break
            if not data:
                break
            last = time.monotonic()
            total += len(data)
        return last, total

    def answer_quick(self, quiet_s=0.01, timeout=2.0):
        """Reads one answer, over once the terminal has been quiet for quiet_s."""
        got = False
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet_s if got else timeout)
            if not ready:
                if got:
                    return
                continue
            try:
                if not os.read(self.fd, 65536):
                    return
            except OSError:
                return
            got = True

    def key(self, data):
        sent = time.monotonic()
        os.write(self.fd, data)
        last, total = self.answer()
        return (last - sent if last else None), total

    def cpu_seconds(self):
        # The scheduler's own count, in nanoseconds: the clock ticks of /proc/PID/stat are too
        # coarse for a key.
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except OSError:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / CLK_TCK

    def peak_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


def env():
    e = dict(os.environ)
    e.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", COLUMNS="80", LINES="25")
    return e


RIGHT, LEFT = b"\x1b[C", b"\x1b[D"
PGDN, PGUP = b"\x1b[6~", b"\x1b[5~"
F1, F2, F3, ESC, ENTER = b"\x1bOP", b"\x1bOQ", b"\x1bOR", b"\x1b", b"\r"


def programs(tiva, sample):
    """name -> (argv, keys to reach the state where cursor and page keys act)."""
    return {
        "TIVA": ([tiva], [b" "]),
        "vim": (["vim", "-u", "NONE", "-i", "NONE", "-N", "-n", sample], []),
        "nano": (["nano", "--ignorercfiles", sample], []),
    }


def launch(launcher, argv, work):
    """One start-up, timed by the launcher from fork to screen: (seconds, processor seconds)."""
    run = subprocess.run([launcher, "1", "--", *argv], env=env(), cwd=work, capture_output=True,
                         text=True, check=True)
    fields = run.stdout.split()
    return float(fields[0]) / 1000, float(fields[4]) / 1000


KEY_FLOOR = ["sh", "-c", "stty raw -echo; exec cat"]


def key_cpu(argv, prelude, keys, work):
    """Processor time a program spends on a key, in microseconds: cursor keys sent one by one,
    each after the program's answer to the last went quiet, over the time the scheduler counted
    the program on a processor (user and system)."""
    p = Pty(argv, env(), work)
    p.answer(timeout=10)
    for k in prelude:
        p.key(k)
    before = p.cpu_seconds()
    for i in range(keys):
        os.write(p.fd, RIGHT if i % 2 == 0 else LEFT)
        p.answer_quick()
    spent = p.cpu_seconds() - before
    p.close()
    return spent / keys * 1e6


def startup_samples(argv, reps, work):
    """Start-up times in seconds through this script's own pseudo-terminal, which adds its fork
    and exec to each; used when the launcher is not built."""
    samples = []
    for _ in range(max(3, reps // 4)):
        p = Pty(argv, env(), work)
        last, _ = p.answer(timeout=10)
        samples.append(last - p.started if last else float("nan"))
        p.close()
    return samples


def measure(name, argv, prelude, reps, idle_s, tiva, startups):
    work = tempfile.mkdtemp(prefix="tiva-bench-")
    out = {}
    out["start-up"] = (startups or startup_samples(argv, reps, work), None)

    p = Pty(argv, env(), work)
    p.answer(timeout=10)
    for k in prelude:
        p.key(k)
    if tiva:
        p.key(F3)  # Lines mode: the cursor keys move the cursor there
    times, sizes = [], []
    for i in range(reps):
        t, n = p.key(RIGHT if i % 2 == 0 else LEFT)
        if t is not None:
            times.append(t)
            sizes.append(n)
    out["cursor move"] = (times, sizes)
    if tiva:
        times, sizes = [], []
        for i in range(reps):
            p.key(ENTER)  # start point
            p.key(RIGHT)
            t, n = p.key(ENTER)  # end point: the line is drawn
            if t is not None:
                times.append(t)
                sizes.append(n)
        out["line drawn"] = (times, sizes)
        p.key(ESC)
    times, sizes = [], []
    for i in range(reps):
        t, n = p.key(PGDN if i % 2 == 0 else PGUP)
        if t is not None:
            times.append(t)
            sizes.append(n)
    out["page down/up"] = (times, sizes)
    if tiva:
        times, sizes = [], []
        for _ in range(reps):
            t, n = p.key(F1)
            p.key(ESC)
            if t is not None:
                times.append(t)
                sizes.append(n)
        out["help page"] = (times, sizes)

    before = p.cpu_seconds()
    time.sleep(idle_s)
    out["idle CPU %"] = ([100.0 * (p.cpu_seconds() - before) / idle_s], None)
    if tiva:
        p.key(F2)  # Shapes mode: the preview follows the mouse
        before = p.cpu_seconds()
        time.sleep(idle_s)
        out["idle CPU % (Shapes)"] = ([100.0 * (p.cpu_seconds() - before) / idle_s], None)
    out["peak memory KiB"] = ([p.peak_kib()], None)
    p.close()
    shutil.rmtree(work, ignore_errors=True)
    return out


def median(xs):
    xs = [x for x in xs if x is not None]
    return statistics.median(xs) if xs else None


def spread(xs):
    xs = sorted(x for x in xs if x is not None)
    if len(xs) < 4:
        return ""
    q = statistics.quantiles(xs, n=10)
    return f" ({q[0]*1000:.1f}-{q[-1]*1000:.1f})"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tiva", default=os.path.join(os.path.dirname(__file__), "..", "build", "tiva"))
    ap.add_argument("--reps", type=int, default=40)
    ap.add_argument("--idle", type=float, default=5.0)
    ap.add_argument("--startup", help="the tiva_startup launcher (bench/startup.cpp)")
    ap.add_argument("--key-cpu", type=int, default=3000,
                    help="cursor keys for the processor time a key takes (0: not measured)")
    args = ap.parse_args()
    launcher = os.path.abspath(args.startup) if args.startup else None

    sample = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    for i in range(1, 501):
        sample.write(f"line {i:4d} " + "-" * 60 + "\n")
    sample.close()

    progs = programs(os.path.abspath(args.tiva), sample.name)
    # The launcher's start-ups take turns, so that a change in the machine's load hits all alike.
    # The floor is what any program pays before its own first instruction: fork, exec, the
    # pseudo-terminal (printf writing one byte).
    startups = {name: [] for name in [*progs, "floor"]}
    startup_cpu = {name: [] for name in [*progs, "floor"]}
    if launcher:
        work = tempfile.mkdtemp(prefix="tiva-bench-")
        for _ in range(args.reps):
            for name, (argv, _) in [*progs.items(), ("floor", (["/usr/bin/printf", "x"], []))]:
                wall, cpu = launch(launcher, argv, work)
                startups[name].append(wall)
                startup_cpu[name].append(cpu)
        shutil.rmtree(work, ignore_errors=True)
    per_key = {}
    if args.key_cpu > 0:
        work = tempfile.mkdtemp(prefix="tiva-bench-")
        per_key["TIVA"] = key_cpu(progs["TIVA"][0], [b" ", F3], args.key_cpu, work)
        per_key["nano"] = key_cpu(progs["nano"][0], [], args.key_cpu, work)
        per_key["floor"] = key_cpu(KEY_FLOOR, [], args.key_cpu, work)
        shutil.rmtree(work, ignore_errors=True)
    results = {}
    for name, (argv, prelude) in progs.items():
        results[name] = measure(name, argv, prelude, args.reps, args.idle, name == "TIVA",
                                startups[name])
    os.unlink(sample.name)

    rows = ["start-up", "cursor move", "page down/up", "line drawn", "help page"]
    print(f"{'measure':22} {'TIVA ms (p10-p90)':>24} {'bytes':>7} {'vim ms':>8} {'bytes':>7}"
          f" {'nano ms':>8} {'bytes':>7} {'TIVA/vim':>9} {'TIVA/nano':>10}")
    for row in rows:
        t_times, t_sizes = results["TIVA"].get(row, ([], None))
        tm = median(t_times)
        line = f"{row:22} {(f'{tm*1000:.1f}' if tm else '-') + spread(t_times):>24} "
        line += f"{(median(t_sizes) or 0) if t_sizes else '-':>7} "
        ratios = []
        for other in ("vim", "nano"):
            o_times, o_sizes = results[other].get(row, ([], None))
            om = median(o_times)
            line += f"{(f'{om*1000:.1f}' if om else '-'):>8} {(median(o_sizes) if o_sizes else '-'):>7} "
            ratios.append(f"{tm/om:.2f}" if tm and om else "-")
        line += f"{ratios[0]:>9} {ratios[1]:>10}"
        print(line)
    if launcher:
        floor = startups["floor"]
        print(f"{'start-up floor':22} {(f'{median(floor)*1000:.1f}' + spread(floor)):>24}"
              "  (printf writing one byte)")
        cpu = {n: median(v) * 1000 for n, v in startup_cpu.items()}
        above = {n: cpu[n] - cpu["floor"] for n in ("TIVA", "nano")}
        print(f"{'start-up CPU ms':22} TIVA {cpu['TIVA']:.2f}, nano {cpu['nano']:.2f}, floor"
              f" {cpu['floor']:.2f} (printf); above the floor TIVA {above['TIVA']:.2f}, nano"
              f" {above['nano']:.2f}: TIVA/nano {above['TIVA'] / above['nano']:.2f}")
    if per_key:
        above = per_key["TIVA"] - per_key["floor"]
        print(f"{'CPU a cursor key (us)':22} TIVA {per_key['TIVA']:.1f}, nano {per_key['nano']:.1f},"
              f" floor {per_key['floor']:.1f} (raw-mode cat); TIVA above the floor {above:.1f}")
    for row in ["idle CPU %", "idle CPU % (Shapes)", "peak memory KiB"]:
        vals = {n: median(results[n].get(row, ([None], None))[0]) for n in results}
        print(f"{row:22} " + "  ".join(f"{n}: {v if v is not None else '-'}" for n, v in vals.items()))


if __name__ == "__main__":
    sys.exit(main())

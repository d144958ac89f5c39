#!/usr/bin/env bash
# Measures key to screen in tmux: the time from a Right sent to the pane to
# the first output the program writes for it, for gomoku-text and, in the
# same tmux server and the same run, for a bare raw-mode program that moves
# the terminal's cursor once per key. The keys go to the two in turn, each
# after the screen has settled; prints the median and the spread of each and
# the ratio of the medians.
#   scripts/measure-latency.sh [PATH-TO-gomoku-text] [KEYS]
# KEYS is the number of keys each program gets, default 40 (at least 25).
set -euo pipefail
binary=${1:-build/default/gomoku-text}
keys=${2:-40}
case $keys in
  '' | *[!0-9]*) echo "usage: scripts/measure-latency.sh [PATH-TO-gomoku-text] [KEYS]" >&2; exit 2 ;;
esac
[ "$keys" -ge 25 ] || { echo "measure-latency: at least 25 keys" >&2; exit 2; }
for tool in tmux python3; do
  command -v "$tool" >/dev/null || { echo "measure-latency: $tool is not installed" >&2; exit 1; }
done
[ -x "$binary" ] || { echo "measure-latency: no program at $binary" >&2; exit 1; }
binary=$(realpath "$binary")

work=$(mktemp -d "${TMPDIR:-/tmp}/gomoku-latency.XXXXXX")
export TMUX_TMPDIR=$work
unset TMUX DISPLAY
trap 'tmux -L latency kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The bare program: raw mode, and for each read one cursor step right.
cat >"$work/bare.py" <<'BARE'
import os, tty
tty.setraw(0)
while True:
    data = os.read(0, 64)
    if not data:
        break
    os.write(1, b"\x1b[C")
BARE

python3 - "$binary" "$work/bare.py" "$keys" <<'MEASURE'
import os, select, statistics, subprocess, sys, time

binary, bare, keys = sys.argv[1], sys.argv[2], int(sys.argv[3])
# One control-mode client: commands go in on its standard input, and every
# pane's output comes back at once as %output lines.
client = subprocess.Popen(
    ["tmux", "-L", "latency", "-f", "/dev/null", "-C", "new-session", "-x", "80", "-y", "25",
     "-s", "latency", "-n", "bare", "python3 " + bare],
    stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
out = client.stdout.fileno()
pending = b""

def command(text):
    client.stdin.write(text.encode() + b"\n")

def lines(timeout_s):
    """The client's lines until none comes for timeout_s."""
    global pending
    while True:
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            yield line
        ready, _, _ = select.select([out], [], [], timeout_s)
        if not ready:
            return
        chunk = os.read(out, 65536)
        if not chunk:
            return
        pending += chunk

def settle(quiet_s=0.1):
    for _ in lines(quiet_s):
        pass

def answer(text):
    """The lines a command prints, between its %begin and %end."""
    command(text)
    inside, printed = False, []
    for line in lines(2.0):
        if line.startswith(b"%begin"):
            inside = True
        elif line.startswith(b"%end") or line.startswith(b"%error"):
            if inside:
                return printed
        elif inside:
            printed.append(line.decode())
    raise SystemExit("measure-latency: no answer to " + text)

def pane_of(window):
    return answer("display-message -p -t latency:%s '#{pane_id}'" % window)[0]

# The client's size is the windows' size.
command("refresh-client -C 80x25")
command("new-window -d -t latency -n game 'env TERM=tmux-256color LC_ALL=C.UTF-8 %s'" % binary)
settle(1.0)
panes = {"bare": pane_of("bare"), "game": pane_of("game")}
settle(0.5)

def one_key(window):
    """Microseconds from Right sent to the pane's first output."""
    marker = ("%%output %s " % panes[window]).encode()
    start = time.perf_counter_ns()
    command("send-keys -t %s Right" % panes[window])
    for line in lines(2.0):
        if line.startswith(marker):
            elapsed = (time.perf_counter_ns() - start) // 1000
            settle(0.05)
            return elapsed
    raise SystemExit("measure-latency: no output from %s after a key" % window)

times = {"bare": [], "game": []}
for _ in range(keys):
    for window in ("bare", "game"):
        times[window].append(one_key(window))
command("kill-server")
try:
    client.stdin.close()
except BrokenPipeError:
    pass
client.wait()

def report(name, values):
    values = sorted(values)
    median = statistics.median(values)
    low, high = values[len(values) // 10], values[-1 - len(values) // 10]
    print("%-28s median %6.2f ms   10%%-90%% %6.2f-%6.2f ms   (%d keys)"
          % (name, median / 1000, low / 1000, high / 1000, len(values)))
    return median

bare_median = report("bare raw-mode program", times["bare"])
game_median = report("gomoku-text", times["game"])
print("ratio gomoku-text / bare     %.2f" % (game_median / bare_median))
MEASURE

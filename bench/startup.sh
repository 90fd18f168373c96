#!/usr/bin/env bash
# Start-up of the client against a plain Qt Widgets program that opens one
# empty window: the time from main to a running event loop (as each program
# prints it) and the wall time of a whole run (start, loop, quit), each the
# median of N runs of each program in turn, and the medians of the ratios of
# each pair of runs.
#   bench/startup.sh [build-folder] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${QUILLON_BUILD_DIR:-$root/build}}"
runs="${2:-25}"
client="$build/product/client/quillon-client"
yardstick="$build/bench/quillon-bench-emptywindow"
for program in "$client" "$yardstick"; do
  [ -x "$program" ] || { echo "missing $program: build quillon-client and quillon-bench-emptywindow" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/runtime"
chmod 700 "$scratch/runtime"

exec /usr/bin/python3 - "$client" "$yardstick" "$runs" "$scratch" <<'PYTHON'
import os, re, statistics, subprocess, sys, time
client, yardstick, runs, scratch = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
env = dict(os.environ)
env.update({
    "HOME": scratch + "/home", "TMPDIR": scratch + "/tmp", "XDG_RUNTIME_DIR": scratch + "/runtime",
    "XDG_CONFIG_HOME": scratch + "/home/.config", "XDG_CACHE_HOME": scratch + "/home/.cache",
    "QT_QPA_PLATFORM": env.get("QT_QPA_PLATFORM", "offscreen"),
    "QUILLON_CLIENT_QUIT_AFTER_START": "1", "QUILLON_CLIENT_STARTUP_TIMING": "1",
})

def run(program):
    begin = time.perf_counter()
    done = subprocess.run([program], env=env, capture_output=True, text=True)
    wall = (time.perf_counter() - begin) * 1000.0
    found = re.search(r"start-up: ([0-9.]+) ms", done.stdout)
    if done.returncode != 0 or not found:
        sys.exit("%s failed (%d):\n%s%s" % (program, done.returncode, done.stdout, done.stderr))
    return float(found.group(1)), wall

# The two programs take turns, so that both see the same load on a shared
# machine; each ratio is the median of the ratios of neighbouring runs.
for program in (client, yardstick):
    run(program)  # warm the caches
c_in, c_wall, y_in, y_wall, r_in, r_wall = [], [], [], [], [], []
for _ in range(runs):
    ci, cw = run(client)
    yi, yw = run(yardstick)
    c_in.append(ci); c_wall.append(cw); y_in.append(yi); y_wall.append(yw)
    r_in.append(ci / yi); r_wall.append(cw / yw)
median = statistics.median
c_in, c_wall, y_in, y_wall = median(c_in), median(c_wall), median(y_in), median(y_wall)
print("median of %d runs, platform %s" % (runs, env["QT_QPA_PLATFORM"]))
print("%-28s %12s %12s" % ("", "main->loop", "whole run"))
print("%-28s %9.1f ms %9.1f ms" % ("quillon-client", c_in, c_wall))
print("%-28s %9.1f ms %9.1f ms" % ("empty Qt Widgets window", y_in, y_wall))
print("%-28s %11.2fx %11.2fx" % ("ratio", median(r_in), median(r_wall)))
PYTHON

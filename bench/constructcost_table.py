#!/usr/bin/env python3
"""Turns what the construct survey (BM_ConstructCost) prints into the table
of docs/performance.md: one row a construct, with its growth (log2 of the
time over that of half the count, at the largest count within its budget),
its count at the byte bound, and the window thread's time, its ratio to the
yardstick and the heap's peak growth at the largest count measured, or the
first count at which it passed its budget. Reads the console output of one
or more runs (several when a body that never ended stopped a run)."""
import re
import sys

ROW = re.compile(r"^BM_ConstructCost/(.*)/(\d+)/iterations:1\s+(.*)$")
RUNAWAY = re.compile(r"^(.*)/(\d+): still loading after (\d+) s, heap grown by ([\d.]+) MiB")
OVER = re.compile(r"over its budget at \d+ units, (\d+) bytes: (\d+) ms of window thread \(([\d.]+)× the yardstick\), heap peak \+([\d.]+) MiB")


def number(text):
    scale = {"k": 1e3, "M": 1e6, "G": 1e9, "m": 1e-3, "u": 1e-6}
    if text and text[-1] in scale:
        return float(text[:-1]) * scale[text[-1]]
    return float(text)


def main(paths):
    rows = {}
    order = []
    bound = {}
    for path in paths:
        for line in open(path, encoding="utf-8", errors="replace"):
            line = line.rstrip("\n")
            match = ROW.match(line)
            runaway = RUNAWAY.match(line)
            if match:
                construct, count, rest = match.group(1), int(match.group(2)), match.group(3)
            elif runaway:
                construct, count = runaway.group(1), int(runaway.group(2))
            else:
                continue
            if construct not in rows:
                rows[construct] = {}
                order.append(construct)
            bound[construct] = max(bound.get(construct, 0), count)
            if runaway:
                rows[construct][count] = {"over": True, "runaway": int(runaway.group(3)),
                                          "peak_heap_mib": float(runaway.group(4))}
                continue
            if "ERROR OCCURRED" in rest:
                if "not run" in rest:
                    continue
                over = OVER.search(rest)
                if over:
                    rows[construct][count] = {"over": True, "thread_cpu_ms": float(over.group(2)),
                                              "cpu_ratio": float(over.group(3)),
                                              "peak_heap_mib": float(over.group(4))}
                else:
                    rows[construct][count] = {"over": True, "failed": rest.split("ERROR OCCURRED:")[1].strip()}
                continue
            figures = dict(pair.split("=", 1) for pair in rest.split() if "=" in pair)
            rows[construct][count] = {key: number(value) for key, value in figures.items()}
    print("| Construct | Growth | Count at 1 MiB | Largest count run | Window thread | Ratio | Peak heap | Verdict |")
    print("|---|---|---|---|---|---|---|---|")
    for construct in order:
        counts = sorted(rows[construct])
        last = counts[-1]
        run = rows[construct][last]
        within = [c for c in counts if not rows[construct][c].get("over")]
        growth = rows[construct][within[-1]].get("growth", 0) if len(within) > 1 else None
        if "runaway" in run:
            time, ratio = "> %d s" % run["runaway"], ""
        elif "failed" in run:
            time, ratio = run["failed"], ""
        else:
            time, ratio = "%.0f ms" % run["thread_cpu_ms"], "%.1f×" % run["cpu_ratio"]
        verdict = "**over**" if run.get("over") else "within"
        print("| %s | %s | %d | %d | %s | %s | %.1f MiB | %s |" % (
            construct.replace("|", "\\|").replace("<", "`<").replace(">", ">`") if construct.startswith("<") else construct,
            "%.1f" % growth if growth is not None else "",
            bound[construct], last, time, ratio, run.get("peak_heap_mib", 0), verdict))


if __name__ == "__main__":
    main(sys.argv[1:])

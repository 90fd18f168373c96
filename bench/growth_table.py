#!/usr/bin/env python3
"""Turns what the growth test (test/checks/richtextgrowth_test.cpp) prints
into the growth table of docs/performance.md: its rows, in the order of the
growth table's constructs whatever shard ran them, the constructs' names
written as code where they hold markup. Reads CTest's log of the run, or
the output of the shards:

  cd build && ctest -R richtextgrowth -j3 --timeout 900
  bench/growth_table.py build/Testing/Temporary/LastTest.log
"""
import re
import sys

RUN = re.compile(r"^\[ RUN      \] Constructs/Growth\.\w+/(\d+)_")
CHAIN = re.compile(r"^\[ RUN      \] ChainGrowth\.")
ROW = re.compile(r"^\| (.+?) \| (pre-scan|rebuild|plain text|chain|paste|editor) \| (.*) \|$")


def name(construct):
    return "`" + construct + "`" if re.search(r"[<>&*`]", construct) else construct


def main(paths):
    rows = {}
    for path in paths:
        at = None
        for line in open(path, encoding="utf-8", errors="replace"):
            line = line.rstrip("\n")
            run = RUN.match(line)
            if run:
                at = int(run.group(1))
                continue
            if CHAIN.match(line):
                at = 1 << 30
                continue
            row = ROW.match(line)
            if row and at is not None:
                rows.setdefault(at, []).append("| %s | %s | %s |" % (name(row.group(1)), row.group(2), row.group(3)))
    print("| Construct | Step | KiB at 2n | Instructions at n | Instructions at 2n | Growth a doubling"
          " | KiB at the larger size | A byte there, against 2n |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for at in sorted(rows):
        for row in rows[at]:
            print(row)


if __name__ == "__main__":
    main(sys.argv[1:])

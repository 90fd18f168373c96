#!/usr/bin/env python3
"""Writes the client's time-zone table from the system's tzdata.

The table is a CSV in the layout of Boost date_time's time-zone database file: one row
per region, built from the POSIX TZ rule that closes each zoneinfo file (the
rule in force today). The layout holds one rule per zone and no history, so
the table is right for current times, which is all the client asks of it.
"""

import argparse
import os
import re
import sys

REGION_PREFIXES = (
    "Africa", "America", "Antarctica", "Arctic", "Asia", "Atlantic", "Australia", "Brazil",
    "Canada", "Chile", "Etc", "Europe", "Indian", "Mexico", "Pacific",
)

HEADER = ('"ID","STD ABBR","STD NAME","DST ABBR","DST NAME","GMT offset","DST adjustment",'
          '"DST Start Date rule","Start time","DST End date rule","End time"')

# The zones on the North American rule have long names for their abbreviations.
NORTH_AMERICAN_RULE = ("M3.2.0", "M11.1.0")
NORTH_AMERICAN_NAMES = {
    "NST": "Newfoundland Standard Time", "NDT": "Newfoundland Daylight Time",
    "AST": "Atlantic Standard Time", "ADT": "Atlantic Daylight Time",
    "EST": "Eastern Standard Time", "EDT": "Eastern Daylight Time",
    "CST": "Central Standard Time", "CDT": "Central Daylight Time",
    "MST": "Mountain Standard Time", "MDT": "Mountain Daylight Time",
    "PST": "Pacific Standard Time", "PDT": "Pacific Daylight Time",
    "AKST": "Alaska Standard Time", "AKDT": "Alaska Daylight Time",
    "HST": "Hawaii-Aleutian Standard Time", "HDT": "Hawaii-Aleutian Daylight Time",
}

_NAME = r"(?:<[^>]+>|[A-Za-z]{3,})"
_OFFSET = r"[+-]?\d{1,3}(?::\d{1,2}){0,2}"
_RULE = r"[^,]+"
TZ_RULE = re.compile(
    rf"^(?P<std>{_NAME})(?P<stdoff>{_OFFSET})"
    rf"(?:(?P<dst>{_NAME})(?P<dstoff>{_OFFSET})?(?:,(?P<start>{_RULE}),(?P<end>{_RULE}))?)?$")
DATE_RULE = re.compile(r"^M(?P<m>\d{1,2})\.(?P<w>[1-5])\.(?P<d>[0-6])(?:/(?P<time>" + _OFFSET + "))?$")


def seconds(text):
    """'-5:30' -> -19800."""
    sign = -1 if text.startswith("-") else 1
    parts = [int(p) for p in text.lstrip("+-").split(":")]
    parts += [0] * (3 - len(parts))
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2])


def duration(total):
    sign = "-" if total < 0 else "+"
    total = abs(total)
    return f"{sign}{total // 3600:02d}:{total % 3600 // 60:02d}:{total % 60:02d}"


def abbreviation(name):
    return name[1:-1] if name.startswith("<") else name


def date_rule(rule):
    """'M3.5.0/3' -> ('-1;0;3', 3 hours); the change happens at that wall-clock
    time of the period that ends."""
    match = DATE_RULE.match(rule)
    if not match:
        raise ValueError(f"unsupported transition rule {rule!r}")
    week = int(match["w"])
    when = seconds(match["time"]) if match["time"] else 2 * 3600
    return f"{-1 if week == 5 else week};{int(match['d'])};{int(match['m'])}", when


def zone_table_row(region, tz):
    match = TZ_RULE.match(tz)
    if not match:
        raise ValueError(f"unsupported TZ rule {tz!r}")
    std = abbreviation(match["std"])
    std_offset = -seconds(match["stdoff"])  # POSIX counts west of Greenwich as positive
    if not match["dst"]:
        return [region, std, std, "", "", duration(std_offset), duration(0), "", "", "", duration(0)]
    if not match["start"]:
        raise ValueError(f"daylight-saving time without rules in {tz!r}")

    dst = abbreviation(match["dst"])
    dst_offset = -seconds(match["dstoff"]) if match["dstoff"] else std_offset + 3600
    start_rule, end_rule = match["start"], match["end"]
    if dst_offset < std_offset:
        # Negative daylight-saving time (Europe/Dublin keeps its summer time as
        # standard time): the layout only knows a positive shift, so the winter
        # half becomes standard time and the summer half daylight-saving time.
        std, dst = dst, std
        std_offset, dst_offset = dst_offset, std_offset
        start_rule, end_rule = end_rule, start_rule
    start, start_time = date_rule(start_rule)
    end, end_time = date_rule(end_rule)

    std_name, dst_name = std, dst
    if (start_rule.split("/")[0], end_rule.split("/")[0]) == NORTH_AMERICAN_RULE and "/" not in start_rule + end_rule \
            and std in NORTH_AMERICAN_NAMES and dst in NORTH_AMERICAN_NAMES:
        std_name, dst_name = NORTH_AMERICAN_NAMES[std], NORTH_AMERICAN_NAMES[dst]
    return [region, std, std_name, dst, dst_name, duration(std_offset), duration(dst_offset - std_offset),
            start, duration(start_time), end, duration(end_time)]


def closing_rule(path):
    """The POSIX TZ rule after the last newline but one of a TZif file (version 2 on)."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(b"TZif") or data[4:5] < b"2" or not data.endswith(b"\n"):
        raise ValueError("not a TZif file of version 2 or later")
    rule = data[:-1].rsplit(b"\n", 1)[-1]
    if not rule:
        raise ValueError("no closing TZ rule")
    return rule.decode("ascii")


def regions(zoneinfo):
    for prefix in REGION_PREFIXES:
        top = os.path.join(zoneinfo, prefix)
        for folder, subfolders, files in os.walk(top, followlinks=True):
            subfolders.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, zoneinfo).replace(os.sep, "/"), path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zoneinfo", default="/usr/share/zoneinfo")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    rows = []
    for region, path in regions(args.zoneinfo):
        try:
            rows.append(zone_table_row(region, closing_rule(path)))
        except (OSError, ValueError) as error:
            print(f"zonetable: skipping {region}: {error}", file=sys.stderr)
    if not rows:
        sys.exit(f"zonetable: no zones under {args.zoneinfo}")
    rows.sort(key=lambda row: row[0].encode())

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    partial = args.output + ".partial"
    with open(partial, "w", encoding="ascii", newline="\n") as out:
        out.write(HEADER + "\n")
        for row in rows:
            out.write(",".join(f'"{field}"' for field in row) + "\n")
    os.replace(partial, args.output)


if __name__ == "__main__":
    main()

#!/bin/bash
# Runs the construct survey (BM_ConstructCost of bench/constructcost_bench.cpp)
# to its end and prints what it printed: a body whose loading never ends
# stops the benchmark program, and the survey goes on with the constructs
# after it. bench/constructcost_table.py makes the table of the output.
#
#   bench/constructcost.sh build/bench/quillon-bench [REGEX] > survey.txt
#
# REGEX (default: every construct) picks constructs by name.
set -u
bench="$1"
pick="${2:-.*}"
mapfile -t names < <("$bench" --benchmark_list_tests --benchmark_filter="BM_ConstructCost/" 2>/dev/null \
  | sed -E 's#^BM_ConstructCost/(.*)/[0-9]+(/iterations:[0-9]+)?$#\1#' | uniq | grep -E -- "$pick")
start=0
while [ "$start" -lt "${#names[@]}" ]; do
  filter=$(printf '%s\n' "${names[@]:$start}" | sed 's/[][\\.*+?()|{}^$]/\\&/g' | paste -sd'|')
  output=$(mktemp)
  "$bench" --benchmark_filter="BM_ConstructCost/($filter)/" 2>&1 | tee "$output"
  stopped=$(sed -nE 's#^(.*)/[0-9]+: still loading after.*#\1#p' "$output" | tail -n 1)
  rm -f "$output"
  [ -n "$stopped" ] || break
  previous=$start
  for i in "${!names[@]}"; do
    if [ "${names[$i]}" = "$stopped" ]; then
      start=$((i + 1))
    fi
  done
  [ "$start" -gt "$previous" ] || break
done

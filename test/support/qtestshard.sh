#!/bin/sh
# qtestshard.sh <shard> <count> <program> [arguments...]
# Runs the test functions of a Qt Test program that fall to one shard of
# <count>: those whose place in the program's own list, counted from 0,
# leaves <shard> over when divided by <count>. A long program so runs as
# several tests side by side, each well within its time-out.
set -eu
shard=$1
count=$2
shift 2
functions=$("$@" -functions 2> /dev/null)
chosen=$(printf '%s\n' "$functions" | awk -v shard="$shard" -v count="$count" \
  '/^[A-Za-z_][A-Za-z0-9_]*\(\)$/ { if (n++ % count == shard) { sub(/\(\)$/, ""); print } }')
if [ -z "$chosen" ]; then
  # Without names the program would run every function.
  echo "qtestshard.sh: no test function falls to shard $shard of $count" >&2
  exit 1
fi
# The names are identifiers: splitting on white space is safe.
# shellcheck disable=SC2086
exec "$@" $chosen

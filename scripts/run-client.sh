#!/usr/bin/env bash
# Installs the dependencies, builds the client and the stand-in server with
# what they need (the test command builds the tests, scripts/build.sh
# everything) and starts the client. The stand-in server runs on 127.0.0.1 in
# the background for as long as the client does (account demo, password
# demo), and the client is given the RSA test keys that match it. When the
# client has no server stored yet, the stand-in stores itself (127.0.0.1 and
# its port) in the client's network settings, so the log-on dialog asks only
# for the user name and password; a server the user stored is left as it is,
# and only when that server is another one does the script say how to switch.
#
#   QUILLON_BUILD_DIR     build folder (default: ./build)
#   QUILLON_STANDIN_PORT  the stand-in's port (default 33401; 0: any free port)
#   QUILLON_STANDIN_DB    keep the stand-in's records in this file (default: a
#                         fresh file for this run only)
#   QUILLON_NO_STANDIN=1  do not start the stand-in server
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" quillon-client quillon-standin-server
build="${QUILLON_BUILD_DIR:-$root/build}"
client="$build/product/client/quillon-client"
standin="$build/test/server/quillon-standin-server"

if [ ! -x "$client" ]; then
  echo "Built in $build; the client program is not part of this build yet."
  exit 0
fi
if [ "${QUILLON_NO_STANDIN:-0}" = "1" ] || [ ! -x "$standin" ]; then
  exec "$client" "$@"
fi

scratch="$(mktemp -d)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

database="${QUILLON_STANDIN_DB:-$scratch/standin.sqlite}"
seed=(--seed demo)
# A kept database has its account already.
if [ -n "${QUILLON_STANDIN_DB:-}" ] && [ -s "$QUILLON_STANDIN_DB" ]; then
  seed=()
fi
"$standin" --port "${QUILLON_STANDIN_PORT:-33401}" --db "$database" "${seed[@]}" --client-settings \
  > "$scratch/standin.log" 2>&1 &
server_pid=$!

# It says where it listens once it does; give it ten seconds.
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^quillon-standin-server listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$scratch/standin.log")"
  # Once listening it says whether it stored itself as the client's server.
  [ -n "$port" ] && grep -q "the client's" "$scratch/standin.log" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The stand-in server did not start:" >&2
  cat "$scratch/standin.log" >&2
  exit 1
fi
echo "Stand-in server on 127.0.0.1:$port (user demo, password demo); it stops with the client."
# Said only when the stored server is not this stand-in (a restart finds it).
if grep -q "left the client's stored server" "$scratch/standin.log"; then
  echo "The client keeps the server stored in its network settings; choose Network Settings to use 127.0.0.1:$port."
fi

export QUILLON_CLIENT_PRIVATE_KEY_FILE="${QUILLON_CLIENT_PRIVATE_KEY_FILE:-$root/test/server/keys/client_private.pem}"
export QUILLON_SERVER_PUBLIC_KEY_FILE="${QUILLON_SERVER_PUBLIC_KEY_FILE:-$root/test/server/keys/server_public.pem}"
status=0
"$client" "$@" || status=$?
exit "$status"

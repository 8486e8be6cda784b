#!/usr/bin/env bash
# The app against a running jubble-backend over real HTTP: start the server on a free port, play
# a script with --backend, then read back what the server stored.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
"$build/backend/jubble-backend" --port 0 --db "$work/backend.db" >"$work/backend.out" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 200); do
  grep -q '^listening on ' "$work/backend.out" && break
  sleep 0.05
done
address=$(sed -n 's/^listening on //p' "$work/backend.out")
[ -n "$address" ] || { echo "the backend did not start"; cat "$work/backend.out"; exit 1; }
url="http://$address"
# The control token the server printed, if it serves its control endpoints with one: the player
# reads it from the environment, the checks below send it as the player does.
token=$(sed -n 's/^control token //p' "$work/backend.out")
export JUBBLE_BACKEND_TOKEN=$token

"$build/player/jubble" --quiet --backend "$url" "$source_dir/tests/e2e/remote_startup.jps"

stored() { curl -sf --max-time 5 -H "X-Control-Token: $token" "$url/_control/$1"; }
check() {
  local what=$1 needle=$2
  stored "$what" | grep -q -- "$needle" || { echo "the server has no $what with $needle"; stored "$what"; exit 1; }
}
check status_checks '"app_version":"1.0"'
check events '"uid":"GUEST"'
check events '"eid":56'
check sessions '"uid":"u-remote"'

# The server going away mid-run: requests fail as a lost connection and the app goes on.
kill "$server"
wait "$server" 2>/dev/null || true
"$build/player/jubble" --quiet --backend "$url" "$source_dir/tests/e2e/server_gone.jps"
echo "remote backend: 1 passed, 0 failed"

#!/usr/bin/env bash
# The app against a running jubble-backend over real HTTP: start the server on a free port with its
# controls (behind the token it prints), play a script with --backend, then read back what the
# server stored.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
source "$source_dir/tests/e2e/backend_server.sh"
status_of() { curl -s -o /dev/null -w '%{http_code}' --max-time 5 "$@"; }

# Without --control the control endpoints do not exist.
start_backend
[ "$(status_of "$url/_control/otp")" = 404 ] || { echo "controls served without --control"; exit 1; }
stop_backend

start_backend --db "$work/backend.db" --control
token=$(sed -n 's/^control token //p' "$work/backend.out")
[ -n "$token" ] || { echo "the backend printed no control token"; cat "$work/backend.out"; exit 1; }
[ "$(status_of "$url/_control/otp")" = 403 ] || { echo "a control answered without the token"; exit 1; }

"$build/player/jubble" --quiet --backend-token "$token" --backend "$url" "$source_dir/tests/e2e/remote_startup.jps"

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
stop_backend
"$build/player/jubble" --quiet --backend-token "$token" --backend "$url" "$source_dir/tests/e2e/server_gone.jps"
echo "remote backend: 1 passed, 0 failed"

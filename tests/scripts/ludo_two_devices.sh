#!/usr/bin/env bash
# Two devices, each its own player, on one jubble-backend at the same pace (simulated seconds per
# wall second): both choose a two-player table at 500 coins and meet at one table without bots.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
source "$source_dir/tests/e2e/backend_server.sh"
start_backend

# At one simulated second per wall second both keep step: B makes the room, A joins it 2 s later.
device() { "$build/player/jubble" --quiet --pace 1 --backend "$url" "$source_dir/tests/e2e/$1"; }
device ludo_device_joins.jps >"$work/a.out" 2>&1 &
first=$!
device ludo_device.jps >"$work/b.out" 2>&1 &
second=$!
status=0
wait "$first" || { echo "device A:"; cat "$work/a.out"; status=1; }
wait "$second" || { echo "device B:"; cat "$work/b.out"; status=1; }
exit $status

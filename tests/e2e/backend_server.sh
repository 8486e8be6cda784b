# Sourced by the end-to-end scripts that play against a running jubble-backend: `build` and
# `work` must be set. start_backend OPTIONS... sets server (its pid) and url; the server is
# stopped and `work` removed when the script exits.
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$server" ] && wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_backend() {
  "$build/backend/jubble-backend" --port 0 "$@" >"$work/backend.out" 2>&1 &
  server=$!
  for _ in $(seq 200); do
    grep -q '^listening on ' "$work/backend.out" && break
    sleep 0.05
  done
  local address
  address=$(sed -n 's/^listening on //p' "$work/backend.out")
  [ -n "$address" ] || { echo "the backend did not start"; cat "$work/backend.out"; exit 1; }
  url="http://$address"
}
stop_backend() {
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=
}

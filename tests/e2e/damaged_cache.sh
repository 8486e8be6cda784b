#!/usr/bin/env bash
# A damaged cached item and the partial files of a killed download, across two runs of one
# install: run 1 downloads the elephant, the shell damages its file and leaves partial downloads
# as a kill -9 would, run 2 sweeps them, finds the elephant broken and downloads it again.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
cache=$data/AssetData
jubble() { "$build/player/jubble" --quiet --data "$data" "$@"; }

jubble "$source_dir/tests/e2e/damaged_cache_download.jps"
cp "$cache/elephant.bundle" "$work/good.bundle"

# Damage the cached file in place: keep its length, overwrite bytes in its middle.
size=$(stat -c %s "$cache/elephant.bundle")
printf 'damaged bytes' | dd of="$cache/elephant.bundle" bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "$cache/elephant.bundle" "$work/good.bundle" && { echo "the cached file was not damaged"; exit 1; }
head -c 1000 "$work/good.bundle" >"$cache/panda.bundle.download"
head -c 1000 "$work/good.bundle" >"$cache/bear.bundle.download.part"

jubble "$source_dir/tests/e2e/damaged_cache_reopen.jps"
cmp -s "$cache/elephant.bundle" "$work/good.bundle" || { echo "the elephant was not downloaded whole again"; exit 1; }
leftover=$(find "$cache" -name '*.download*')
[ -z "$leftover" ] || { echo "partial files left: $leftover"; exit 1; }
echo "damaged cache: 1 passed, 0 failed"

#!/usr/bin/env bash
# Scanner::scan against the walk as it was (one folder at a time) on a tree
# seen through slow_view.py, a FUSE view that makes every request wait 1 ms,
# as on a network share: 24 sessions of a CaptureOne folder (Proxies,
# Thumbnails and Settings, 20 files each) and 10 captures, in nested client
# and year folders. Both walks must find the same.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
work=$(mktemp -d)
view=$work/view
cleanup() {
  mountpoint -q "$view" && fusermount -u "$view"
  wait
  rm -rf "$work"
}
trap cleanup EXIT

/usr/bin/python3 - "$work/tree" <<'PY'
import os, sys
root = sys.argv[1]
def files(folder, prefix, count, suffix, size):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        with open(f"{folder}/{prefix}{i:04d}{suffix}", "wb") as out:
            out.truncate(size)
for s in range(24):
    session = f"{root}/Clients/Client {s % 4}/{2020 + s % 3}/Session {s}"
    files(f"{session}/CaptureOne/Cache/Proxies", "IMG_", 20, ".cop", 350_000)
    files(f"{session}/CaptureOne/Cache/Thumbnails", "IMG_", 20, ".cot", 40_000)
    files(f"{session}/CaptureOne/Settings153", "IMG_", 20, ".cos", 6_000)
    files(f"{session}/Capture", "IMG_", 10, ".CR3", 30_000_000)
PY

mkdir "$view"
/usr/bin/python3 "$(dirname "$0")/slow_view.py" "$work/tree" "$view" &
for _ in $(seq 50); do mountpoint -q "$view" && break; sleep 0.1; done
mountpoint -q "$view" || { echo "the slow view did not mount" >&2; exit 1; }

echo "1,680 files, every request 1 ms late: $view"
"$bin/bench_scan_latency" "$view" 3

#!/usr/bin/env bash
# Scanner::scan against `du -s --apparent-size` on the same trees, in the same
# run: speed on 220,000 files (400 CaptureOne folders of 500 files in nested
# session folders, plus 20,000 other files), peak memory on 1,000,000 files.
# The trees (1.2 million files) are made in a temporary folder and removed
# at the end. They take minutes to make: to keep them for the next run, name
# a folder in TOLVANE_BENCH_CACHE, which is then reused and never removed.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
if [ -n "${TOLVANE_BENCH_CACHE:-}" ]; then
  cache=$TOLVANE_BENCH_CACHE
  mkdir -p "$cache"
else
  cache=$(mktemp -d)
  trap 'rm -rf "$cache"' EXIT
fi

# tree NAME SESSIONS: SESSIONS session folders, each holding a CaptureOne
# folder of 500 files and 50 captures beside it. Files have apparent sizes
# but no blocks (sparse), so the trees cost inodes, not disk.
tree() {
  local name=$1 sessions=$2
  if [ -f "$cache/$name.done" ]; then
    echo "  reusing the tree in $cache/$name" >&2
  else
    echo "  making $cache/$name ($sessions sessions), once…" >&2
    rm -rf "${cache:?}/$name"
    python3 - "$cache/$name" "$sessions" <<'PY'
import os, sys
root, sessions = sys.argv[1], int(sys.argv[2])

def touch(path, size):
    fd = os.open(path, os.O_CREAT | os.O_WRONLY, 0o644)
    os.ftruncate(fd, size)
    os.close(fd)

def files(folder, prefix, count, suffix, size):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        touch(f"{folder}/{prefix}{i:04d}{suffix}", size + i * 37 % 4096)

for s in range(sessions):
    client, year = s % 20, 2010 + (s // 20) % 15
    session = f"{root}/Clients/Client {client}/{year}/Session {s}"
    c1 = f"{session}/CaptureOne"
    files(f"{c1}/Cache/Proxies", "IMG_", 200, ".cop", 350_000)
    files(f"{c1}/Cache/Thumbnails", "IMG_", 150, ".cot", 40_000)
    files(f"{c1}/Settings153", "IMG_", 149, ".cos", 6_000)
    touch(f"{c1}/.DS_Store", 6_148)
    files(f"{session}/Capture", "IMG_", 50, ".CR3", 30_000_000)
PY
    touch "$cache/$name.done"
  fi
  echo "$cache/$name"
}

small=$(tree scan-220k 400)
large=$(tree scan-1m 1820)

echo "220,000 files: $small"
"$bin/bench_scan" "$small" 9
echo "1,000,000 files: $large"
"$bin/bench_scan" "$large" 3

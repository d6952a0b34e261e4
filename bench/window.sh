#!/usr/bin/env bash
# The window over 20,000 CaptureOne folders: scan end to first painted frame,
# the main thread's frames (median and worst) while scrolling the list from
# top to bottom and while a run updates statuses at full speed, and the memory
# the window adds to the bare model. Offscreen, so it needs no display.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"

python3 - "$work/photos" <<'PY'
import os, sys
root = sys.argv[1]
for s in range(20000):
    folder = f"{root}/Shoot {s // 100}/Session {s}/CaptureOne"
    os.makedirs(folder)
    with open(f"{folder}/Settings.cos", "wb") as out:
        out.write(b"x" * 512)
PY
QT_QPA_PLATFORM=offscreen "$bin/bench_window" "$work/photos" 15 | sed 's/^/  /'

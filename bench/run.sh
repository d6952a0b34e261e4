#!/usr/bin/env bash
# A whole zip run over 20 CaptureOne folders (20,000 files of 4 KB in all)
# through the application model, against the raw tools doing the same work
# (zip -r -y to a temporary, unzip -tqq, rename, rm -rf of the folder), on
# fresh copies of the same tree in the same run. Also prints the worst delay
# of a 10 ms timer on the main thread during the scan and the run, and the
# status changes each item cost. The same run through tolvane-cli is timed as
# well, and its peak memory is measured on a folder of 200,000 files, with
# what each step of that item took: the record of its files is taken while
# zipping, the folder is moved aside and checked again before it is deleted.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
cli=${TOLVANE_CLI:?the tolvane-cli binary}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
export XDG_RUNTIME_DIR=$work/run # the build tree's log lands here
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"

source=$work/source
python3 "$(dirname "$0")/small_sessions.py" "$source" 20

raw() {
  local root=$1
  for folder in "$root"/*/CaptureOne; do
    local parent=${folder%/CaptureOne}
    (cd "$parent" && zip -q -r -y .tmp-raw.zip CaptureOne && unzip -tqq .tmp-raw.zip && mv .tmp-raw.zip CaptureOne.zip && rm -rf CaptureOne)
  done
}

now() { date +%s.%N; }
raw_times=(); app_times=(); cli_times=()
for round in 1 2 3; do
  rm -rf "$work/raw" "$work/app" "$work/cli"
  cp -a "$source" "$work/raw"
  cp -a "$source" "$work/app"
  cp -a "$source" "$work/cli"
  sync
  start=$(now); raw "$work/raw"; end=$(now); raw_times+=("$start $end")
  start=$(now); "$bin/bench_run" -afterZip delete "$work/app" > "$work/app.out"; end=$(now); app_times+=("$start $end")
  start=$(now); "$cli" zip --quiet --after delete "$work/cli" > /dev/null; end=$(now); cli_times+=("$start $end")
  for run in app cli; do
    [ "$(ls "$work/$run"/*/CaptureOne.zip | wc -l)" = 20 ] || { echo "the $run run did not zip every folder" >&2; exit 1; }
  done
done
sed 's/^/  /' "$work/app.out"
python3 - "${raw_times[@]}" -- "${app_times[@]}" -- "${cli_times[@]}" <<'PY'
import sys
args = sys.argv[1:]
first = args.index("--")
second = args.index("--", first + 1)
span = lambda pair: float(pair.split()[1]) - float(pair.split()[0])
raw = [span(p) for p in args[:first]]
app = [span(p) for p in args[first + 1:second]]
cli = [span(p) for p in args[second + 1:]]
for i, (r, a, c) in enumerate(zip(raw, app, cli), 1):
    print(f"  round {i}: raw tools {r:.2f} s, Tolvane {a:.2f} s, tolvane-cli {c:.2f} s")
print(f"  whole run / raw tools (best of {len(raw)}): {min(app) / min(raw):.3f}")
print(f"  tolvane-cli run / raw tools (best of {len(raw)}): {min(cli) / min(raw):.3f}")
PY

# Peak memory of tolvane-cli zipping one folder of 200,000 small files.
rm -rf "$work/raw" "$work/app" "$work/cli"
python3 - "$work/big" <<'PY'
import os, sys
for d in range(200):
    folder = f"{sys.argv[1]}/Session/CaptureOne/Cache/{d}"
    os.makedirs(folder)
    for f in range(1000):
        with open(f"{folder}/{f}.cot", "wb") as out:
            out.write(b"x" * 64)
PY
python3 - "$cli" zip --quiet --after delete "$work/big" <<'PY'
import subprocess, sys, time
# Its own high-water mark, read while it runs: the tools it starts are not counted.
cli = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
peak = 0
while cli.poll() is None:
    try:
        with open(f"/proc/{cli.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    peak = max(peak, int(line.split()[1]))
    except OSError:
        pass
    time.sleep(0.05)
assert cli.returncode == 0, cli.returncode
print(f"  tolvane-cli peak memory on 200,000 files: {peak / 1024:.1f} MB")
PY
log=$(find "$work" -name Tolvane.log | head -1)
grep -E '^[^ ]+ +  (Zipped|Checked|Checked again|Deleted) in ' "$log" | tail -4 | sed -E 's/^[^ ]+ +  /  200,000 files: /'

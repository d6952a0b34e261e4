#!/usr/bin/env bash
# A whole zip run over 20 CaptureOne folders (20,000 files of 4 KB in all)
# through the application model, against the raw tools doing the same work
# (zip -r -y to a temporary, unzip -tqq, rename, rm -rf of the folder) and
# then writing it out to the drive once (sync -f), on fresh copies of the
# same tree in the same run; then the unzip run of the same zips against
# unzip, rename, rm of the zip and one sync -f. As root, the runs go to an
# ext4 image on a loop device, where writing out costs what it costs on a
# drive (on tmpfs it costs nothing). Also prints the worst delay of a 10 ms
# timer on the main thread during the scan and the zip run, and the status
# changes each item cost. The same runs through tolvane-cli are timed as
# well, and its peak memory is measured on a folder of 200,000 files, with
# what each step of that item took: the record of its files is taken while
# zipping, the folder is moved aside and checked again before it is deleted.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
cli=${TOLVANE_CLI:?the tolvane-cli binary}
work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk"
trap 'mountpoint -q "$disk" && umount "$disk"; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
export XDG_RUNTIME_DIR=$work/run # the build tree's log lands here
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"

if [ "$(id -u)" -eq 0 ]; then
  truncate -s 4G "$work/disk.img" && mkfs.ext4 -q "$work/disk.img" && mount -o loop "$work/disk.img" "$disk"
fi
echo "  the runs on $(findmnt -no FSTYPE -T "$disk")$(mountpoint -q "$disk" && echo " on a loop device")"

source=$disk/source
python3 "$(dirname "$0")/small_sessions.py" "$source" 20

raw() {
  local root=$1
  for folder in "$root"/*/CaptureOne; do
    local parent=${folder%/CaptureOne}
    (cd "$parent" && zip -q -r -y .tmp-raw.zip CaptureOne && unzip -tqq .tmp-raw.zip && mv .tmp-raw.zip CaptureOne.zip && rm -rf CaptureOne)
  done
  sync -f "$root"
}

raw_unzip() {
  local root=$1
  for zip in "$root"/*/CaptureOne.zip; do
    local parent=${zip%/CaptureOne.zip}
    (cd "$parent" && unzip -q -d .tmp-raw CaptureOne.zip && mv .tmp-raw/CaptureOne CaptureOne && rmdir .tmp-raw && rm CaptureOne.zip)
  done
  sync -f "$root"
}

raw_times=(); app_times=(); cli_times=()
# bench MODE RAW CHECK: three rounds of the raw tools, Tolvane and
# tolvane-cli on fresh copies of $source, each followed by CHECK on its tree.
bench() {
  local mode=$1 raw_run=$2 check=$3
  local raw_times=() app_times=() cli_times=() unzip=()
  [ "$mode" = zip ] || unzip=(unzip)
  for round in 1 2 3; do
    rm -rf "$disk/raw" "$disk/app" "$disk/cli"
    cp -a "$source" "$disk/raw"
    cp -a "$source" "$disk/app"
    cp -a "$source" "$disk/cli"
    sync
    start=$(now); $raw_run "$disk/raw"; end=$(now); raw_times+=("$start $end")
    start=$(now); "$bin/bench_run" -afterZip delete -afterUnzip delete "${unzip[@]}" "$disk/app" > "$work/app.out"
    end=$(now); app_times+=("$start $end")
    start=$(now); "$cli" "$mode" --quiet --after delete "$disk/cli" > /dev/null; end=$(now); cli_times+=("$start $end")
    for run in app cli; do
      [ "$(ls -d "$disk/$run"/*/$check | wc -l)" = 20 ] || { echo "the $mode run $run left no $check in some folder" >&2; exit 1; }
    done
  done
  sed 's/^/  /' "$work/app.out"
  python3 - "$mode" "${raw_times[@]}" -- "${app_times[@]}" -- "${cli_times[@]}" <<'PY'
import sys
mode, args = sys.argv[1], sys.argv[2:]
first = args.index("--")
second = args.index("--", first + 1)
span = lambda pair: float(pair.split()[1]) - float(pair.split()[0])
raw = [span(p) for p in args[:first]]
app = [span(p) for p in args[first + 1:second]]
cli = [span(p) for p in args[second + 1:]]
for i, (r, a, c) in enumerate(zip(raw, app, cli), 1):
    print(f"  {mode} round {i}: raw tools and sync {r:.2f} s, Tolvane {a:.2f} s, tolvane-cli {c:.2f} s")
print(f"  whole {mode} run / raw tools and sync (best of {len(raw)}): {min(app) / min(raw):.3f}")
print(f"  tolvane-cli {mode} run / raw tools and sync (best of {len(raw)}): {min(cli) / min(raw):.3f}")
PY
}

now() { date +%s.%N; }
bench zip raw CaptureOne.zip
# The same sessions zipped, for the unzip runs.
raw "$source"
bench unzip raw_unzip CaptureOne

# Peak memory of tolvane-cli zipping one folder of 200,000 small files.
rm -rf "$disk/raw" "$disk/app" "$disk/cli"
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

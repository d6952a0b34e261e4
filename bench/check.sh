#!/usr/bin/env bash
# The check of 100 sessions' zips (per session 10 previews .cop of 200 KB of
# random bytes and 20 settings .cos of 8 KB of XML, zipped by zip -r -y;
# 205 MB of zips in all) by tolvane-cli check with --jobs auto and --jobs 1,
# against unzip -tqq run over the zips one at a time, in the same run, best
# of two rounds. The trees live in /var/tmp, on this machine's disk
# (TOLVANE_BENCH_DIR to put them elsewhere); nothing in them changes.
set -euo pipefail

cli=${TOLVANE_CLI:?the tolvane-cli binary}
base=${TOLVANE_BENCH_DIR:-/var/tmp}
work=$(mktemp -d -p "$base")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
export XDG_RUNTIME_DIR=$work/run # the build tree's log lands here
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"

/usr/bin/python3 - "$work/zips" <<'PY'
import os, sys
root = sys.argv[1]
def files(folder, suffix, count, make):
    os.makedirs(folder)
    for i in range(count):
        with open(f"{folder}/IMG_{i:04d}{suffix}", "wb") as out:
            out.write(make(i))
settings = lambda i: (b'<?xml version="1.0"?>\n<settings>\n' + b"".join(
    b'  <value name="Exposure%d">%d</value>\n' % (n, n * i) for n in range(200)))[:8192]
for s in range(100):
    c1 = f"{root}/Session {s:03d}/CaptureOne"
    files(f"{c1}/Cache/Proxies", ".cop", 10, lambda i: os.urandom(200_000))
    files(f"{c1}/Settings153", ".cos", 20, settings)
PY
for folder in "$work/zips"/*/CaptureOne; do
  (cd "${folder%/CaptureOne}" && zip -q -r -y CaptureOne.zip CaptureOne && rm -rf CaptureOne)
done

rawCheck() {
  for zip in "$1"/*/CaptureOne.zip; do
    (cd "${zip%/CaptureOne.zip}" && unzip -tqq CaptureOne.zip)
  done
}

now() { date +%s.%N; }
times=()
timed() { # NAME COMMAND...
  local name=$1 start
  shift
  start=$(now)
  "$@"
  times+=("$name $start $(now)")
}
for round in 1 2; do
  timed raw rawCheck "$work/zips"
  timed check-auto "$cli" check --quiet --jobs auto "$work/zips"
  timed check-1 "$cli" check --quiet --jobs 1 "$work/zips"
done

log=$(find "$work" -name Tolvane.log | head -1)
auto=$(grep -m1 -oE 'Checking 100 zips.*, [0-9]+ at once' "$log" | grep -oE '[0-9]+ at once' || echo "1 at once")
echo "  --jobs auto here: $auto ($(nproc) cores); $(du -sh "$work/zips" | cut -f1) of zips"
python3 - "${times[@]}" <<'PY'
import sys
spans = {}
for entry in sys.argv[1:]:
    run, start, end = entry.split()
    spans.setdefault(run, []).append(float(end) - float(start))
for run, values in spans.items():
    print(f"  {run}: " + ", ".join(f"{v:.2f} s" for v in values))
best = {run: min(values) for run, values in spans.items()}
for run in ("check-auto", "check-1"):
    print(f"  tolvane-cli {run} / unzip -tqq one at a time (best of {len(spans[run])}): {best[run] / best['raw']:.3f}")
PY

#!/usr/bin/env bash
# A zip run of 16 sessions whose bulk does not compress (per session 40
# previews .cop of 1 MB and 40 thumbnails .cot of 60 KB of random bytes, 40
# settings .cos of 8 KB of XML; 683 MB in all) through tolvane-cli, with and
# without --store-incompressible, against the raw tools doing the same work
# one session at a time (zip -r -y, then unzip -tqq), on fresh copies of the
# same tree in the same run. Sources are kept, as the raw tools keep them.
set -euo pipefail

cli=${TOLVANE_CLI:?the tolvane-cli binary}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
export XDG_RUNTIME_DIR=$work/run # the build tree's log lands here
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"

/usr/bin/python3 - "$work/source" <<'PY'
import os, sys
root = sys.argv[1]
def files(folder, suffix, count, make):
    os.makedirs(folder)
    for i in range(count):
        with open(f"{folder}/IMG_{i:04d}{suffix}", "wb") as out:
            out.write(make(i))
settings = lambda i: (b'<?xml version="1.0"?>\n<settings>\n' + b"".join(
    b'  <value name="Exposure%d">%d</value>\n' % (n, n * i) for n in range(200)))[:8192]
for s in range(16):
    c1 = f"{root}/Session {s}/CaptureOne"
    files(f"{c1}/Cache/Proxies", ".cop", 40, lambda i: os.urandom(1_000_000))
    files(f"{c1}/Cache/Thumbnails", ".cot", 40, lambda i: os.urandom(60_000))
    files(f"{c1}/Settings153", ".cos", 40, settings)
PY

raw() {
  for folder in "$1"/*/CaptureOne; do
    (cd "${folder%/CaptureOne}" && zip -q -r -y .tmp-raw.zip CaptureOne && unzip -tqq .tmp-raw.zip)
  done
}

now() { date +%s.%N; }
times=()
for round in 1 2; do
  for run in raw plain stored; do
    rm -rf "$work/$run"
    cp -a "$work/source" "$work/$run"
  done
  sync
  start=$(now); raw "$work/raw"; times+=("raw $start $(now)")
  start=$(now); "$cli" zip --quiet --after keep "$work/plain" > /dev/null; times+=("plain $start $(now)")
  start=$(now); "$cli" zip --quiet --after keep --store-incompressible "$work/stored" > /dev/null; times+=("stored $start $(now)")
  for run in plain stored; do
    [ "$(ls "$work/$run"/*/CaptureOne.zip | wc -l)" = 16 ] || { echo "the $run run did not zip every folder" >&2; exit 1; }
  done
done
log=$(find "$work" -name Tolvane.log | head -1)
grep -m1 'Stored without compressing' "$log" | sed -E 's/^[^ ]+ +  /  the log: /'
du -sb "$work/plain"/*/CaptureOne.zip | awk '{s += $1} END {printf "  zips without storing: %.1f MB\n", s / 1e6}'
du -sb "$work/stored"/*/CaptureOne.zip | awk '{s += $1} END {printf "  zips with storing:    %.1f MB\n", s / 1e6}'
python3 - "${times[@]}" <<'PY'
import sys
spans = {}
for entry in sys.argv[1:]:
    run, start, end = entry.split()
    spans.setdefault(run, []).append(float(end) - float(start))
for i, (r, p, s) in enumerate(zip(spans["raw"], spans["plain"], spans["stored"]), 1):
    print(f"  round {i}: raw tools {r:.2f} s, tolvane-cli {p:.2f} s, with --store-incompressible {s:.2f} s")
best = {run: min(values) for run, values in spans.items()}
print(f"  tolvane-cli / raw tools (best of {len(spans['raw'])}): {best['plain'] / best['raw']:.3f}")
print(f"  tolvane-cli --store-incompressible / raw tools (best of {len(spans['raw'])}): {best['stored'] / best['raw']:.3f}")
PY

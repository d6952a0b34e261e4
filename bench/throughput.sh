#!/usr/bin/env bash
# Zip and unzip runs of 16 sessions whose bulk does not compress (per session
# 40 previews .cop of 1 MB and 40 thumbnails .cot of 60 KB of random bytes, 40
# settings .cos of 8 KB of XML; 683 MB in all) through tolvane-cli with its
# defaults, one item at a time and with --jobs auto, with and without storing
# what doesn't compress, against the raw tools doing the same work one
# session at a time (zip -r -y then unzip -tqq; unzip -o -d), in the same
# run. Then 20 sessions of 1,000 files that do compress (settings and
# thumbnails of 2 to 6 KB) with the defaults and with --compress-all, whose
# difference is what sampling the kinds of file costs. The zip and unzip runs
# with their defaults again with every sync made a no-op (a preloaded
# library), whose difference is what writing each result out to the drive
# costs; and the unzip of the tools keeping what they restored until one
# sync -f has written it out, which is the same work with the same
# durability at the end. And tolvane-cli's peak memory with 4 in work. The trees live in /var/tmp, on this machine's
# disk (TOLVANE_BENCH_DIR to put them elsewhere). Sources are kept, as the
# raw tools keep them.
set -euo pipefail

cli=${TOLVANE_CLI:?the tolvane-cli binary}
nosync=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}/libbench_nosync.so
base=${TOLVANE_BENCH_DIR:-/var/tmp}
work=$(mktemp -d -p "$base")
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
/usr/bin/python3 - "$work/small" <<'PY'
import os, sys
root = sys.argv[1]
for s in range(20):
    for kind, suffix in (("Settings153", ".cos"), ("Cache/Thumbnails", ".cot")):
        folder = f"{root}/Session {s:02d}/CaptureOne/{kind}"
        os.makedirs(folder)
        for i in range(500):
            line = b'<value name="Exposure%d">%d</value>\n' % (i, i * s)
            with open(f"{folder}/IMG_{i:04d}{suffix}", "wb") as out:
                out.write((line * 200)[: 2048 + (i % 5) * 1024])
PY

rawZip() {
  for folder in "$1"/*/CaptureOne; do
    (cd "${folder%/CaptureOne}" && zip -q -r -y .tmp-raw.zip CaptureOne && unzip -tqq .tmp-raw.zip && rm .tmp-raw.zip)
  done
}
rawUnzip() {
  for zip in "$1"/*/CaptureOne.zip; do
    (cd "${zip%/CaptureOne.zip}" && unzip -q -o CaptureOne.zip -d .tmp-raw && rm -rf .tmp-raw)
  done
}
# Each tool's output stays until it is written out, once, at the end.
rawUnzipWrittenOut() {
  for zip in "$1"/*/CaptureOne.zip; do
    (cd "${zip%/CaptureOne.zip}" && unzip -q -o CaptureOne.zip -d .tmp-raw)
  done
  sync -f "$1"
}
# A fresh tree of the zips alone, for an unzip run.
zipsOnly() {
  rm -rf "$work/unzip"
  cp -a "$work/zips" "$work/unzip"
}
count() { ls -d "$1"/*/"$2" 2>/dev/null | wc -l; }

now() { date +%s.%N; }
times=()
timed() { # NAME COMMAND...
  local name=$1 start
  shift
  sync
  start=$(now)
  "$@"
  times+=("$name $start $(now)")
}
for round in 1 2; do
  for run in zip-j1 zip-j1-store zip-auto zip-auto-store zip-defaults zip-nosync; do
    find "$work/source" -name CaptureOne.zip -delete
    case $run in
    zip-j1) options=(--jobs 1 --compress-all) ;;
    zip-j1-store) options=(--jobs 1 --store-incompressible) ;;
    zip-auto) options=(--jobs auto --compress-all) ;;
    zip-auto-store) options=(--jobs auto --store-incompressible) ;;
    zip-defaults | zip-nosync) options=() ;;
    esac
    [ $run = zip-j1 ] && timed zip-raw rawZip "$work/source"
    preload=$([ $run = zip-nosync ] && echo "$nosync" || true)
    timed $run env LD_PRELOAD="$preload" "$cli" zip --quiet --after keep "${options[@]}" "$work/source" > /dev/null
    [ "$(count "$work/source" CaptureOne.zip)" = 16 ] || { echo "$run did not zip every folder" >&2; exit 1; }
  done
  if [ ! -d "$work/zips" ]; then
    mkdir "$work/zips"
    (cd "$work/source" && find . -name CaptureOne.zip -exec cp --parents {} "$work/zips" \;)
  fi
  zipsOnly && timed unzip-raw rawUnzip "$work/unzip"
  zipsOnly && timed unzip-raw-written-out rawUnzipWrittenOut "$work/unzip"
  for run in unzip-1 unzip-auto unzip-defaults unzip-nosync; do
    zipsOnly
    case $run in
    unzip-1) options=(--jobs 1) ;;
    unzip-auto) options=(--jobs auto) ;;
    unzip-defaults | unzip-nosync) options=() ;;
    esac
    preload=$([ $run = unzip-nosync ] && echo "$nosync" || true)
    timed $run env LD_PRELOAD="$preload" "$cli" unzip --quiet --after keep "${options[@]}" "$work/unzip" > /dev/null
    [ "$(count "$work/unzip" CaptureOne)" = 16 ] || { echo "$run did not restore every folder" >&2; exit 1; }
  done
  find "$work/small" -name CaptureOne.zip -delete
  timed small-raw rawZip "$work/small"
  for run in small-defaults small-compress-all; do
    find "$work/small" -name CaptureOne.zip -delete
    [ $run = small-defaults ] && options=() || options=(--compress-all)
    timed $run "$cli" zip --quiet --after keep "${options[@]}" "$work/small" > /dev/null
    [ "$(count "$work/small" CaptureOne.zip)" = 20 ] || { echo "$run did not zip every folder" >&2; exit 1; }
  done
done
find "$work/source" -name CaptureOne.zip -delete
peak=$( { /usr/bin/time -f %M "$cli" zip --quiet --after keep --jobs 4 "$work/source" > /dev/null; } 2>&1 | tail -1)

log=$(find "$work" -name Tolvane.log | head -1)
grep -m1 'Stored without compressing' "$log" | sed -E 's/^[^ ]+ +  /  the log: /'
auto=$(grep -m1 -oE 'Zipping 16 folders.*, [0-9]+ at once' "$log" | grep -oE '[0-9]+ at once' || echo "1 at once")
echo "  --jobs auto here: $auto ($(nproc) cores)"
echo "  peak memory of tolvane-cli with 4 in work: $((peak / 1024)) MB"
python3 - "${times[@]}" <<'PY'
import sys
spans = {}
for entry in sys.argv[1:]:
    run, start, end = entry.split()
    spans.setdefault(run, []).append(float(end) - float(start))
for run, values in spans.items():
    print(f"  {run}: " + ", ".join(f"{v:.2f} s" for v in values))
best = {run: min(values) for run, values in spans.items()}
for run in ("zip-j1", "zip-j1-store", "zip-auto", "zip-auto-store", "zip-defaults"):
    print(f"  tolvane-cli {run} / raw tools (best of {len(spans[run])}): {best[run] / best['zip-raw']:.3f}")
for run in ("unzip-1", "unzip-auto", "unzip-defaults"):
    print(f"  tolvane-cli {run} / raw tools (best of {len(spans[run])}): {best[run] / best['unzip-raw']:.3f}")
print(f"  tolvane-cli unzip-defaults / raw tools writing their output out once: "
      f"{best['unzip-defaults'] / best['unzip-raw-written-out']:.3f}")
for mode in ("zip", "unzip"):
    print(f"  writing each result out to the drive ({mode}, defaults): "
          f"{(best[mode + '-defaults'] / best[mode + '-nosync'] - 1) * 100:+.1f} % of the run")
for run in ("small-defaults", "small-compress-all"):
    print(f"  tolvane-cli {run} / raw tools (best of {len(spans[run])}): {best[run] / best['small-raw']:.3f}")
print(f"  sampling the kinds of file on sessions that compress: "
      f"{(best['small-defaults'] / best['small-compress-all'] - 1) * 100:+.1f} % of the run")
PY

#!/usr/bin/env bash
# ZipIndex::entries against `unzip -Z1` on a zip of 100,000 empty files made by
# the zip tool; fails unless the index is read at least 10 times faster.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/CaptureOne"
for folder in $(seq -w 0 99); do
  mkdir "$work/CaptureOne/$folder"
  (cd "$work/CaptureOne/$folder" && seq -f "IMG_%05g.cos" 1 1000 | xargs touch)
done
(cd "$work" && zip -q -r CaptureOne.zip CaptureOne)
rm -rf "$work/CaptureOne"

"$TOLVANE_BENCH_BIN/bench_zipindex" "$work/CaptureOne.zip"

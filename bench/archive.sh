#!/usr/bin/env bash
# Zipper::zip + check against `zip -r -y` + `unzip -tqq`, and Unzipper::unzip
# against `unzip -o -d`, on 20,000 files of 4 KB and on 1 GB in 20 files; and
# the peak memory of zipping and checking 200,000 files. The trees are made
# once and kept in $TOLVANE_BENCH_CACHE (default /tmp/tolvane-bench-archive);
# delete it to remake them.
set -euo pipefail

bin=${TOLVANE_BENCH_BIN:?the benchmark binaries folder}
cache=${TOLVANE_BENCH_CACHE:-/tmp/tolvane-bench-archive}
mkdir -p "$cache"

# tree NAME FOLDERS FILES SIZE: {cache}/NAME/CaptureOne with FILES files of
# SIZE bytes spread over FOLDERS nested folders; half of every file is
# random, half compressible text, like a mix of previews and settings.
tree() {
  local name=$1 folders=$2 files=$3 size=$4
  if [ -f "$cache/$name.done" ]; then
    echo "  reusing the tree in $cache/$name" >&2
  else
    echo "  making $cache/$name ($files files of $size bytes), once…" >&2
    rm -rf "${cache:?}/$name"
    python3 - "$cache/$name/CaptureOne" "$folders" "$files" "$size" <<'PY'
import os, sys
root, folders, files, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
text = b"<rdf:Description crs:Exposure2012=\"+0.35\" crs:Contrast2012=\"+12\"/>\n" * 1024
for f in range(folders):
    folder = f"{root}/Cache/Proxies/{f // 10:02d}/{f:03d}"
    os.makedirs(folder)
    for i in range(files // folders):
        with open(f"{folder}/IMG_{f:03d}{i:05d}.cop", "wb") as out:
            left = size
            while left > 0:
                chunk = min(left, 65536)
                half = chunk // 2
                out.write(os.urandom(half) + text[: chunk - half])
                left -= chunk
with open(f"{root}/.DS_Store", "wb") as out:
    out.write(b"\0" * 6148)
PY
    touch "$cache/$name.done"
  fi
  echo "$cache/$name/CaptureOne"
}

# unzipWork NAME: a folder holding only the zip that `zip` left for NAME.
unzipWork() {
  local work="$cache/$1-unzip"
  rm -rf "$work"
  mkdir "$work"
  ln "$cache/$1/CaptureOne.zip" "$work/CaptureOne.zip"
  echo "$work/CaptureOne.zip"
}

small=$(tree files-20k 200 20000 4096)
large=$(tree gb-20 1 20 50000000)
many=$(tree files-200k 1000 200000 0)

echo "20,000 files of 4 KB: zip + check"
"$bin/bench_archive" zip "$small" 5
echo "20,000 files of 4 KB: unzip"
"$bin/bench_archive" unzip "$(unzipWork files-20k)" 5
echo "1 GB in 20 files: zip + check"
"$bin/bench_archive" zip "$large" 3
echo "1 GB in 20 files: unzip"
"$bin/bench_archive" unzip "$(unzipWork gb-20)" 3
echo "200,000 files: memory"
"$bin/bench_archive" memory "$many"
rm -rf "$cache"/*-unzip "$cache"/*/CaptureOne.zip

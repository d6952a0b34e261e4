#!/usr/bin/env bash
# What Tolvane adds per item. Zip and unzip runs (after-action keep) of the
# real binary over 20 sessions, against the same tools run on the same
# folders with the same arguments and their output read through a pipe, and
# against the quiet tools (zip -q, unzip -q). Tolvane's time is its own: from
# its "Zipping …"/"Unzipping …" log line to its closing one. Passes alternate
# their order each round; each figure is the fastest of the rounds.
# Also prints the peak memory of the Tolvane process.
# bench/items.sh [small|large ...]   small: 1,000 files of 4 KB per session,
#   large: 20 files of 50 MB per session; both when none given.
# ITEMS_ROUNDS (default 5) sets the rounds, ITEMS_SESSIONS (default 20) the
# sessions (large at 20 writes about 10 GB of zips per pass).
# TOLVANE_BENCH_BASELINE may name another tolvane binary (an earlier build)
# to measure in the same passes. The trees are made once and kept in
# $TOLVANE_BENCH_CACHE (default /tmp/tolvane-bench-items).
set -euo pipefail

app=${TOLVANE_APP:?the tolvane binary}
cache=${TOLVANE_BENCH_CACHE:-/tmp/tolvane-bench-items}
rounds=${ITEMS_ROUNDS:-5}
[ $# -gt 0 ] || set -- small large
mkdir -p "$cache"

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" python3 - "$app" "${TOLVANE_BENCH_BASELINE:-}" "$cache" "$rounds" "$@" <<'PY'
import os, re, shutil, subprocess, sys, tempfile, time
import small_sessions
from datetime import datetime

app, baseline, cache, rounds, shapes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]
SESSIONS = int(os.environ.get("ITEMS_SESSIONS", "20"))
environment = dict(os.environ, LC_ALL="C.UTF-8")


# Twenty distinct files of 50 MB, half random and half text like previews
# and settings; every session holds links to the same ones.
def make_large(root):
    text = b"<rdf:Description crs:Exposure2012=\"+0.35\" crs:Contrast2012=\"+12\"/>\n" * 1024
    master = f"{cache}/large-files"
    if not os.path.exists(f"{master}.done"):
        shutil.rmtree(master, ignore_errors=True)
        os.makedirs(master)
        for f in range(20):
            with open(f"{master}/IMG_{f:04d}.cop", "wb") as out:
                left = 50_000_000
                while left > 0:
                    chunk = min(left, 65536)
                    out.write(os.urandom(chunk // 2) + text[: chunk - chunk // 2])
                    left -= chunk
        open(f"{master}.done", "w").close()
    for s in range(SESSIONS):
        folder = f"{root}/zip/Session {s:02d}/CaptureOne/Cache/Proxies"
        os.makedirs(folder)
        for name in sorted(os.listdir(master)):
            os.link(f"{master}/{name}", f"{folder}/{name}")

def sessions(root):
    return sorted(f"{root}/{name}" for name in os.listdir(root) if name.startswith("Session "))

def tree(shape):
    """{cache}/{shape}-{sessions}/zip holds the sessions' folders, …/unzip their zips."""
    base = f"{cache}/{shape}-{SESSIONS}"
    if not os.path.exists(f"{base}.done"):
        print(f"  making the {shape} sessions in {base}, once…", file=sys.stderr, flush=True)
        shutil.rmtree(base, ignore_errors=True)
        if shape == "small":
            small_sessions.make(f"{base}/zip", SESSIONS)
        else:
            make_large(base)
        first = None
        for session in sessions(f"{base}/zip"):
            target = f"{base}/unzip/{os.path.basename(session)}"
            os.makedirs(target)
            if shape == "large" and first:
                os.link(first, f"{target}/CaptureOne.zip")
                continue
            subprocess.run(["zip", "-q", "-r", "-y", f"{target}/CaptureOne.zip", "CaptureOne"], cwd=session, check=True)
            first = f"{target}/CaptureOne.zip"
        open(f"{base}.done", "w").close()
    return f"{base}/zip", f"{base}/unzip"

def piped(arguments, cwd):
    done = subprocess.run(arguments, cwd=cwd, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if done.returncode != 0:
        sys.exit(f"{arguments[0]} failed in {cwd}: {done.stdout[-500:]!r}")

# The tools as Tolvane runs them for one item, or quietly.
def zip_item(session, quiet):
    temporary = ".CaptureOne-zip-BENCH.zip"
    piped(["/usr/bin/zip"] + (["-q"] if quiet else []) + ["-r", "-y", temporary, "CaptureOne"], session)
    os.rename(f"{session}/{temporary}", f"{session}/CaptureOne.zip")
    piped(["/usr/bin/unzip", "-tqq", "CaptureOne.zip"], session)

def unzip_item(session, quiet):
    temporary = ".CaptureOne-unzip-BENCH"
    os.mkdir(f"{session}/{temporary}")
    piped(["/usr/bin/unzip"] + (["-q"] if quiet else []) + ["-^", "-o", "CaptureOne.zip", "-d", temporary], session)
    os.rename(f"{session}/{temporary}/CaptureOne", f"{session}/CaptureOne")
    os.rmdir(f"{session}/{temporary}")

def tools(root, direction, quiet):
    start = time.perf_counter()
    for session in sessions(root):
        (zip_item if direction == "zip" else unzip_item)(session, quiet)
    return time.perf_counter() - start

def stamp(line):
    return datetime.fromisoformat(line.split("  ", 1)[0].replace("Z", "+00:00")).timestamp()

peak_kb = {}

def tolvane(binary, root, direction):
    with tempfile.TemporaryDirectory(dir=cache) as home:
        for folder in ("home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "run"):
            os.makedirs(f"{home}/{folder}")
        os.chmod(f"{home}/run", 0o700)
        env = dict(os.environ, HOME=f"{home}/home", XDG_CONFIG_HOME=f"{home}/home/.config",
                   XDG_DATA_HOME=f"{home}/home/.local/share", XDG_STATE_HOME=f"{home}/home/.local/state",
                   XDG_CACHE_HOME=f"{home}/home/.cache", XDG_RUNTIME_DIR=f"{home}/run", TMPDIR=f"{home}/tmp",
                   QT_QPA_PLATFORM="offscreen")
        arguments = [binary, "-TLOpen", root, "-TLAutoStart", "YES", "-TLQuitWhenDone", "YES"]
        arguments += ["-afterZip", "keep"] if direction == "zip" else ["-TLMode", "unzip", "-afterUnzip", "keep"]
        process = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            sys.exit(f"Tolvane ended with {process.returncode}")
        peak_kb[binary] = max(peak_kb.get(binary, 0), usage.ru_maxrss)
        # In the runtime folder when run from its build tree, else in the state folder.
        logs = [f"{folder}/{name}" for folder, _, names in os.walk(home) for name in names if name == "Tolvane.log"]
        if len(logs) != 1:
            sys.exit(f"no single Tolvane.log: {logs}")
        with open(logs[0], encoding="utf-8") as log:
            lines = log.read().splitlines()
    verb = "Zipping" if direction == "zip" else "Unzipping"
    starts = [line for line in lines if line.split("  ", 1)[1].startswith(f"{verb} {SESSIONS} ")]
    ends = [line for line in lines if re.match(rf"^Finished: {SESSIONS} \w+, 0 failed, 0 left, in ", line.split("  ", 1)[1])]
    if len(starts) != 1 or len(ends) != 1:
        sys.exit("Tolvane's run did not start and finish as it should:\n" + "\n".join(lines[-30:]))
    return stamp(ends[0]) - stamp(starts[0])

def tidy(root, direction):
    for session in sessions(root):
        if direction == "zip":
            os.remove(f"{session}/CaptureOne.zip")
        else:
            shutil.rmtree(f"{session}/CaptureOne")
    subprocess.run(["sync"])

def check_result(root, direction):
    for session in sessions(root):
        if not os.path.exists(f"{session}/CaptureOne") or not os.path.exists(f"{session}/CaptureOne.zip"):
            sys.exit(f"{direction}: {session} lacks its folder or its zip")

for shape in shapes:
    zip_root, unzip_root = tree(shape)
    for direction, root in (("zip", zip_root), ("unzip", unzip_root)):
        runs = {"tools": lambda: tools(root, direction, False), "quiet tools": lambda: tools(root, direction, True),
                "Tolvane": lambda: tolvane(app, root, direction)}
        if baseline:
            runs["baseline"] = lambda: tolvane(baseline, root, direction)
        times = {name: [] for name in runs}
        for round in range(rounds):
            order = list(runs)
            order = order[round % len(order):] + order[: round % len(order)]
            for name in order:
                times[name].append(runs[name]())
                check_result(root, direction)
                tidy(root, direction)
        best = {name: min(values) for name, values in times.items()}
        print(f"{shape}, {direction} ({SESSIONS} sessions, fastest of {rounds}):")
        for name, values in times.items():
            print(f"  {name:12s} " + " ".join(f"{v:7.3f}" for v in values) + f"   best {best[name]:.3f} s")
        per_item = (best["Tolvane"] - best["tools"]) / SESSIONS * 1000
        print(f"  Tolvane / tools as Tolvane runs them: {best['Tolvane'] / best['tools']:.3f} ({per_item:+.1f} ms per item)")
        print(f"  Tolvane / quiet tools: {best['Tolvane'] / best['quiet tools']:.3f}")
        if baseline:
            print(f"  baseline / tools as Tolvane runs them: {best['baseline'] / best['tools']:.3f}; "
                  f"baseline / quiet tools: {best['baseline'] / best['quiet tools']:.3f}")
        sys.stdout.flush()
for binary, kb in peak_kb.items():
    print(f"peak memory of {'Tolvane' if binary == app else 'baseline'}: {kb / 1024:.1f} MB")
PY

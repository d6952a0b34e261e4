"""Sessions of 1,000 files of 4 KB, as the benchmarks' small archive:
python3 small_sessions.py ROOT COUNT, or make(root, count) from another bench."""
import os
import sys


def make(root, count):
    for s in range(count):
        for d in range(10):
            folder = f"{root}/Session {s:02d}/CaptureOne/Cache/Proxies/{d}"
            os.makedirs(folder)
            for f in range(100):
                with open(f"{folder}/IMG_{f:04d}.cop", "wb") as out:
                    out.write(os.urandom(4096))


if __name__ == "__main__":
    make(sys.argv[1], int(sys.argv[2]))

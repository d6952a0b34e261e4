#!/usr/bin/python3
"""A read-only view of a folder through FUSE in which every request waits
1 ms before it is served, as a look-up on a network share waits for its
round trip. The kernel caches no names or attributes, so every look-up
reaches here.

    slow_view.py SOURCE MOUNTPOINT      (in the foreground; fusermount -u ends it)
"""
import errno
import os
import sys
import time

from fusepy import FUSE, FuseOSError, Operations

DELAY = 0.001


class SlowView(Operations):
    def __init__(self, source):
        self.source = source

    def __call__(self, op, *args):
        time.sleep(DELAY)  # the GIL is let go: requests wait side by side
        return super().__call__(op, *args)

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        return {key: getattr(st, key) for key in
                ("st_mode", "st_ino", "st_nlink", "st_uid", "st_gid", "st_size",
                 "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        # Types come with the names, as a share's listing gives them.
        yield "."
        yield ".."
        with os.scandir(self._real(path)) as entries:
            for entry in entries:
                st = entry.stat(follow_symlinks=False)
                yield entry.name, {"st_mode": st.st_mode, "st_ino": st.st_ino}, 0

    def readlink(self, path):
        return os.readlink(self._real(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._real(path), flags)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)


if __name__ == "__main__":
    source, mountpoint = sys.argv[1], sys.argv[2]
    FUSE(SlowView(source), mountpoint, foreground=True, ro=True, use_ino=True,
         entry_timeout=0, attr_timeout=0, negative_timeout=0)

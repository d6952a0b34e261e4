"""SOURCE, read and written through at MOUNTPOINT, except that every fsync,
of a file or a folder, is answered with ERROR (EINVAL, as some FUSE file
systems answer; EIO, as a failing drive does).
usage: python3 refusing_fsync.py SOURCE ERROR MOUNTPOINT"""
import errno
import sys

from fusepy import FuseOSError
from passthrough import PassThrough, mount


class View(PassThrough):
    def __init__(self, root, refusal):
        super().__init__(root)
        self.refusal = refusal

    def fsync(self, path, datasync, fh):
        raise FuseOSError(self.refusal)

    def fsyncdir(self, path, datasync, fh):
        raise FuseOSError(self.refusal)


mount(View(sys.argv[1], getattr(errno, sys.argv[2])), sys.argv[3])

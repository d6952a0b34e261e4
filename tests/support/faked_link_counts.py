"""A read-only view of SOURCE at MOUNTPOINT whose folders all claim two
links, whatever they hold, as folders on CIFS shares and some FUSE mounts
do. Runs in the foreground until unmounted.
usage: python3 faked_link_counts.py SOURCE MOUNTPOINT"""
import os
import stat
import sys

from fusepy import FUSE, FuseOSError, Operations

FIELDS = ('st_mode', 'st_nlink', 'st_size', 'st_uid', 'st_gid', 'st_atime', 'st_mtime', 'st_ctime')


class View(Operations):
    def __init__(self, root):
        self.root = root

    def real(self, path):
        return os.path.join(self.root, path.lstrip('/'))

    def getattr(self, path, fh=None):
        try:
            status = os.lstat(self.real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        attributes = {name: getattr(status, name) for name in FIELDS}
        if stat.S_ISDIR(status.st_mode):
            attributes['st_nlink'] = 2
        return attributes

    def readdir(self, path, fh):
        return ['.', '..'] + os.listdir(self.real(path))

    def readlink(self, path):
        return os.readlink(self.real(path))

    def open(self, path, flags):
        return os.open(self.real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)


FUSE(View(sys.argv[1]), sys.argv[2], foreground=True, ro=True)

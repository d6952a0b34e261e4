"""A read-only view of SOURCE at MOUNTPOINT whose folders all claim two
links, whatever they hold, as folders on CIFS shares and some FUSE mounts
do.
usage: python3 faked_link_counts.py SOURCE MOUNTPOINT"""
import os
import stat
import sys

from passthrough import PassThrough, mount


class View(PassThrough):
    def getattr(self, path, fh=None):
        attributes = super().getattr(path, fh)
        if stat.S_ISDIR(attributes['st_mode']):
            attributes['st_nlink'] = 2
        return attributes

    def open(self, path, flags):
        return os.open(self.real(path), os.O_RDONLY)


mount(View(sys.argv[1]), sys.argv[2], ro=True)

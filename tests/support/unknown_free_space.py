"""A read-write view of SOURCE at MOUNTPOINT whose volume, as smbnetfs
reports its shares, has 0 blocks in all: its free space is unknown.
usage: python3 unknown_free_space.py SOURCE MOUNTPOINT"""
import sys

from passthrough import PassThrough, mount


class View(PassThrough):
    def statfs(self, path):
        return {}  # fusepy answers zeros


mount(View(sys.argv[1]), sys.argv[2])

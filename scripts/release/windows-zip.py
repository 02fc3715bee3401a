#!/usr/bin/python3
"""Writes the Windows zip: dunax.exe, README.txt and LICENSE.txt, in that order.

    windows-zip.py ZIP DUNAX_EXE README LICENSE

The texts get Windows line ends (CR LF). Every entry has the time of
SOURCE_DATE_EPOCH and fixed attributes, so that the same files give the
same zip.
"""

import os
import sys
import time
import zipfile


def entry(name, stamp):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(stamp)[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0  # MS-DOS: the attributes below are Windows'
    info.external_attr = 0x20  # the archive bit, as Windows' own zips have it
    return info


def windows_text(path):
    with open(path, "rb") as f:
        return f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def main(argv):
    target, exe, readme, licence = argv[1:5]
    # A zip's times cannot go before 1980.
    stamp = max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800)
    with open(exe, "rb") as f:
        contents = [("dunax.exe", f.read()), ("README.txt", windows_text(readme)), ("LICENSE.txt", windows_text(licence))]
    with zipfile.ZipFile(target, "w") as archive:
        for name, data in contents:
            archive.writestr(entry(name, stamp), data, compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Writes the Windows zip: a folder of the zip's own name (less .zip) holding
dunax.exe, README.txt, MANUAL.txt and LICENSE.txt, in that order.

    windows-zip.py ZIP DUNAX_EXE README MANUAL LICENSE

The texts get Windows line ends (CR LF), and a text beyond ASCII a UTF-8
byte order mark, by which Notepad of every Windows reads it as UTF-8. Every
entry has the time of SOURCE_DATE_EPOCH and fixed attributes, so that the
same files give the same zip.
"""

import os
import sys
import time
import zipfile


def entry(name, stamp):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(stamp)[:6])
    folder = name.endswith("/")
    info.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
    info.create_system = 0  # MS-DOS: the attributes below are Windows'
    # The directory bit, or the archive bit, as Windows' own zips have them.
    info.external_attr = 0x10 if folder else 0x20
    return info


def windows_text(path):
    with open(path, "rb") as f:
        text = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    return text if text.isascii() else b"\xef\xbb\xbf" + text


def main(argv):
    target, exe, readme, manual, licence = argv[1:6]
    folder = os.path.basename(target).removesuffix(".zip") + "/"
    # A zip's times cannot go before 1980.
    stamp = max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800)
    with open(exe, "rb") as f:
        contents = [("dunax.exe", f.read()), ("README.txt", windows_text(readme)),
                    ("MANUAL.txt", windows_text(manual)), ("LICENSE.txt", windows_text(licence))]
    with zipfile.ZipFile(target, "w") as archive:
        archive.writestr(entry(folder, stamp), b"")
        for name, data in contents:
            archive.writestr(entry(folder + name, stamp), data, compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

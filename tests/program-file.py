#!/usr/bin/python3
"""What Explorer shows of a Windows program file, checked:
    tests/program-file.py PROGRAM.exe PRODUCT_NAME VERSION
a window program (the GUI subsystem: no console opens), an icon, the product name and the file
version in its version resource. Python's standard library only."""
import re
import struct
import sys


def version_entry(data, key, value):
    # A version string: its key, a NUL, padding to four bytes, the value.
    pattern = re.escape((key + "\0").encode("utf-16-le")) + b"(\\x00\\x00)?" + \
        re.escape(value.encode("utf-16-le"))
    return re.search(pattern, data) is not None


def main():
    path, name, version = sys.argv[1:4]
    data = open(path, "rb").read()
    header = struct.unpack_from("<I", data, 0x3c)[0]
    subsystem = struct.unpack_from("<H", data, header + 24 + 68)[0]
    for what, ok in [("the Windows GUI subsystem", subsystem == 2),
                     ("an icon", b"\x89PNG" in data),
                     ("its product name", version_entry(data, "ProductName", name)),
                     ("its file version", version_entry(data, "FileVersion", version))]:
        if not ok:
            sys.exit(f"{path} lacks {what}")
    print(f"{path}: a window program with its icon, its name and version {version}")


main()

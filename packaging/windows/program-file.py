#!/usr/bin/python3
"""What Explorer and Windows see of a Windows program file, checked:
    packaging/windows/program-file.py PROGRAM.exe PRODUCT_NAME VERSION
a window program (the GUI subsystem: no console opens), an icon, the product name and the file
version in its version resource, and a manifest that asks for no administrator rights, declares
Windows 10 and 11 and draws at each screen's DPI (per monitor, version 2). Python's standard
library only."""
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def version_entry(data, key, value):
    # A version string: its key, a NUL, padding to four bytes, the value.
    pattern = re.escape((key + "\0").encode("utf-16-le")) + b"(\\x00\\x00)?" + \
        re.escape(value.encode("utf-16-le"))
    return re.search(pattern, data) is not None


def manifest_lacks(data):
    """What the program's manifest lacks, or None."""
    found = re.search(rb"<assembly .*?</assembly>", data, re.DOTALL)
    if not found:
        return "a manifest"
    root = ElementTree.fromstring(found.group(0))
    def values(tag, attribute=None):
        return [e.get(attribute) if attribute else (e.text or "").strip()
                for e in root.iter() if e.tag.endswith("}" + tag)]
    for what, ok in [("asInvoker", values("requestedExecutionLevel", "level") == ["asInvoker"]),
                     ("Windows 10 and 11 as a supported OS",
                      WINDOWS_10 in [v.lower() for v in values("supportedOS", "Id")]),
                     ("per-monitor DPI awareness", values("dpiAwareness") == ["PerMonitorV2"])]:
        if not ok:
            return f"{what} in its manifest"
    return None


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
    lacking = manifest_lacks(data)
    if lacking:
        sys.exit(f"{path} lacks {lacking}")
    print(f"{path}: a window program with its icon, its name and version {version}, and its "
          "manifest: asInvoker, Windows 10 and 11, per-monitor DPI awareness")


main()

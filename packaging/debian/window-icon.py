#!/usr/bin/python3
"""Checks the icon a window hands the window manager against the program's PNG files.

    window-icon.py XPROP_OUTPUT PNG...

XPROP_OUTPUT is what `xprop -notype -f _NET_WM_ICON 32c _NET_WM_ICON` printed for the window:
width, height and that many ARGB pixels, for each size. Each PNG (8-bit RGBA, as the program's
icons are made) must be there at its own size with the same pixels, and no other size may be.
Exits non-zero, saying what differs, when they do not match.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from natoceni_tools import fail  # noqa: E402


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA, non-interlaced PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        fail(path + ": only 8-bit RGBA without interlacing is read here")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + near) & 0xFF
        rows.append(line)
        previous = line
    return width, height, rows


def alike(got, want):
    """Qt keeps pixels premultiplied by their alpha, so a faint pixel's colour comes back
    rounded: alike where the alphas are equal and the premultiplied colours within one step."""
    alpha = want >> 24
    if got >> 24 != alpha:
        return False
    return all(abs((got >> shift & 0xFF) * alpha - (want >> shift & 0xFF) * alpha) <= 255
               for shift in (16, 8, 0))


def main():
    if len(sys.argv) < 3:
        fail("usage: window-icon.py XPROP_OUTPUT PNG...")
    text = open(sys.argv[1]).read()
    if "=" not in text:
        fail("the window has no icon: " + text.strip())
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    sizes = {}
    pos = 0
    while pos + 2 <= len(values):
        width, height = values[pos], values[pos + 1]
        sizes[(width, height)] = values[pos + 2:pos + 2 + width * height]
        pos += 2 + width * height
    wanted = {}
    for path in sys.argv[2:]:
        width, height, rows = read_png(path)
        wanted[(width, height)] = [a << 24 | r << 16 | g << 8 | b
                                   for line in rows
                                   for r, g, b, a in zip(*[iter(line)] * 4)]
    if sorted(sizes) != sorted(wanted):
        fail("the window's icon sizes are %s, not %s" % (sorted(sizes), sorted(wanted)))
    for size, pixels in wanted.items():
        differ = sum(1 for got, want in zip(sizes[size], pixels) if not alike(got, want))
        if differ:
            fail("%d of the %dx%d icon's pixels differ from its PNG" % ((differ,) + size))
    print("  ok: the window's icon is the program's, at %s" %
          ", ".join("%dx%d" % s for s in sorted(wanted)))


if __name__ == "__main__":
    main()

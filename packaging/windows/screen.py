#!/usr/bin/python3
"""Reads what an X server shows, from the frame buffer file that Xvfb -fbdir keeps (XWD):
    packaging/windows/screen.py png FRAMEBUFFER OUT.png [X Y W H]   the screen, or a part of it, as a PNG
    packaging/windows/screen.py glyphs FRAMEBUFFER X Y W H          the ink of a line of text in that part:
        one line per run of inked columns, "LEFT WIDTH HEIGHT" (dark pixels on a light ground)
Python's standard library only."""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits, bytes_per_line, colours = fields[11], fields[12], fields[19]
    if bits != 32:
        sys.exit(f"screen.py: {path} has {bits} bits a pixel, not 32")
    start = header_size + 12 * colours
    return width, height, lambda x, y: data[start + y * bytes_per_line + 4 * x:][:3][::-1]


def main():
    command, path = sys.argv[1], sys.argv[2]
    width, height, pixel = read(path)
    x, y, w, h = map(int, sys.argv[4:8] if command == "png" else sys.argv[3:7]) \
        if len(sys.argv) > 4 else (0, 0, width, height)
    if command == "png":
        rows = b"".join(b"\0" + b"".join(pixel(x + i, y + j) for i in range(w)) for j in range(h))
        chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                    struct.pack(">I", zlib.crc32(kind + body)))
        with open(sys.argv[3], "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    elif command == "glyphs":
        dark = [[sum(pixel(x + i, y + j)) < 3 * 128 for j in range(h)] for i in range(w)]
        runs, left = [], None
        for i in range(w + 1):
            inked = i < w and any(dark[i])
            if inked and left is None:
                left = i
            elif not inked and left is not None:
                rows = [j for k in range(left, i) for j in range(h) if dark[k][j]]
                runs.append((left, i - left, max(rows) - min(rows) + 1))
                left = None
        for run in runs:
            print(*run)
    else:
        sys.exit(__doc__)


main()

#!/usr/bin/env bash
# Renders the program's pictures from the SVG drawings:
#   drawings/typ-a.svg, typ-b.svg                   -> pictures/typ-a.jpg (781x567), typ-b.jpg (768x567)
#   drawings/od-osy-voditek.svg, od-boku-kladky.svg -> pictures/od-osy-voditek.jpg (410x695),
#                                                      pictures/od-boku-kladky.jpg (410x694)
#   drawings/logo.svg                               -> pictures/logo.jpg (134x56)
#   drawings/natoceni-16.svg                        -> icons/hicolor/{16,24}/natoceni.png
#   icons/natoceni.svg                              -> icons/hicolor/{32,48,64,128,256}/natoceni.png
#   the PNGs above                                  -> icons/natoceni.ico (Windows)
# JPEGs are baseline JFIF on white; PNGs are RGBA with a transparent background.
# Needs the Debian packages librsvg2-bin (rsvg-convert), imagemagick (convert, identify)
# and fonts-liberation (Liberation Sans, used by the texts). Run from any directory.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root=$(dirname "$here")
. "$root/tools/lib.sh"
src="$here/drawings"
pics="$here/pictures"
icons="$here/icons"
make_scratch

check_size() { # file width height
    local got
    got="$(identify -format '%w %h' "$1[0]")"
    if [[ "$got" != "$2 $3" ]]; then
        fail "$1 is $got, expected $2 $3"
    fi
}

jpeg() { # svg-name width height
    # shellcheck disable=SC2154  # made by make_scratch
    local png="$scratch/$1.png" out="$pics/$1.jpg"
    rsvg-convert -w "$2" -h "$3" -o "$png" "$src/$1.svg"
    check_size "$png" "$2" "$3"
    convert "$png" -background white -flatten -alpha off -type TrueColor -strip \
        -quality 92 -sampling-factor 4:2:0 -interlace none "JPEG:$out"
    check_size "$out" "$2" "$3"
    if [[ "$(head -c 11 "$out" | od -An -c | tr -d ' \n')" != *JFIF* ]]; then
        fail "$out has no JFIF header"
    fi
    if [[ "$(identify -format '%[interlace]' "$out")" != None ]]; then
        fail "$out is not baseline"
    fi
    echo "$out  $2x$3"
}

icon() { # svg-file size
    local dir="$icons/hicolor/$2"
    mkdir -p "$dir"
    rsvg-convert -w "$2" -h "$2" -o "$dir/natoceni.png" "$1"
    check_size "$dir/natoceni.png" "$2" "$2"
    if [[ "$(identify -format '%[channels]' "$dir/natoceni.png")" != srgba* ]]; then
        fail "$dir/natoceni.png is not RGBA"
    fi
    echo "$dir/natoceni.png  $2x$2"
}

mkdir -p "$pics"
jpeg typ-a 781 567
jpeg typ-b 768 567
jpeg od-osy-voditek 410 695
jpeg od-boku-kladky 410 694
jpeg logo 134 56

for s in 16 24; do icon "$src/natoceni-16.svg" "$s"; done
for s in 32 48 64 128 256; do icon "$icons/natoceni.svg" "$s"; done

# The Windows icon (Explorer, the taskbar, the Start menu): every size above, each entry a PNG,
# as Windows reads them since Vista.
python3 - "$icons" <<'PY'
import struct, sys
icons = sys.argv[1]
sizes = [16, 24, 32, 48, 64, 128, 256]
images = [open(f"{icons}/hicolor/{s}/natoceni.png", "rb").read() for s in sizes]
offset = 6 + 16 * len(images)
directory = b""
for size, data in zip(sizes, images):
    # A width or height of 256 is written as 0.
    directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(f"{icons}/natoceni.ico", "wb") as out:
    out.write(struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(images))
print(f"{icons}/natoceni.ico  {' '.join(map(str, sizes))}")
PY

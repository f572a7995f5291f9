#!/usr/bin/env bash
# Draws the settings editor's tool-bar bitmap (seven 32x32 buttons side by
# side, 224x32, 8 bits per pixel, grey background), drawn again at 150 % and
# 200 % for higher DPI (Toolbar150.bmp, Toolbar200.bmp), and its program icon
# (48, 32, 24 and 16 pixels). The results are committed in editor/res/.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/editor/res
mkdir -p "$out"

window() {  # a small window frame with a blue title bar at x offset $1
  echo "translate $1,0 fill white stroke black rectangle 2,4 29,27 fill rgb(0,0,160) stroke none rectangle 3,5 28,9"
}

toolbar() {  # the bar at $1 percent, as an 8-bit BMP on stdout
  # The shapes are drawn through a scale, not stretched from the 100 % art.
  local zoom=""
  if [ "$1" != 100 ]; then zoom="scale $(python3 -c "print($1 / 100)"),$(python3 -c "print($1 / 100)") "; fi
  convert -size $((224 * $1 / 100))x$((32 * $1 / 100)) xc:'rgb(192,192,192)' +antialias -strokewidth 1 \
    -draw "${zoom}fill rgb(0,0,128) stroke black rectangle 4,4 27,27 fill rgb(160,160,160) stroke none rectangle 9,5 22,12 fill rgb(0,0,128) rectangle 18,6 20,11 fill white rectangle 8,17 23,26 fill black line 10,20 21,20 line 10,23 21,23" \
    -draw "${zoom}$(window 32)" \
    -draw "${zoom}translate 32,0 fill rgb(0,160,0) stroke black polygon 6,14 13,14 15,16 25,16 25,25 6,25 fill rgb(96,224,96) polygon 9,18 28,18 25,25 6,25" \
    -draw "${zoom}$(window 64)" \
    -draw "${zoom}translate 64,0 fill black stroke none rectangle 7,13 9,15 rectangle 7,18 9,20 rectangle 7,23 9,25 fill rgb(0,0,160) rectangle 12,14 25,14 rectangle 12,19 25,19 rectangle 12,24 25,24" \
    -draw "${zoom}translate 96,0 fill white stroke black polygon 6,3 20,3 25,8 25,28 6,28 line 20,3 20,8 line 20,8 25,8 stroke rgb(0,0,160) line 9,12 20,12 line 9,16 18,16 line 9,20 15,20" \
    -draw "${zoom}translate 96,0 stroke black fill rgb(255,208,0) polygon 27,10 30,13 17,26 14,23 fill rgb(224,160,128) polygon 14,23 17,26 12,28 fill rgb(255,128,160) polygon 27,10 30,13 31,12 28,9" \
    -draw "${zoom}translate 128,0 fill rgb(0,64,200) stroke rgb(0,0,96) circle 16,16 16,3 fill white stroke none polygon 16,7 24,16 19,16 19,25 13,25 13,16 8,16" \
    -draw "${zoom}translate 160,0 fill rgb(0,64,200) stroke rgb(0,0,96) circle 16,16 16,3 fill white stroke none polygon 16,25 24,16 19,16 19,7 13,7 13,16 8,16" \
    -draw "${zoom}translate 192,0 fill rgb(220,0,0) stroke rgb(128,0,0) polygon 6,9 9,6 16,13 23,6 26,9 19,16 26,23 23,26 16,19 9,26 6,23 13,16" \
    -depth 8 rgb:- | python3 -c '
import struct, sys
w, h = 224 * int(sys.argv[1]) // 100, 32 * int(sys.argv[1]) // 100
rgb = sys.stdin.buffer.read()
pixels = [rgb[i:i + 3] for i in range(0, len(rgb), 3)]
palette = sorted(set(pixels))
assert len(palette) <= 256
index = {c: i for i, c in enumerate(palette)}
rows = b"".join(bytes(index[pixels[y * w + x]] for x in range(w)) for y in reversed(range(h)))
table = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette).ljust(1024, b"\0")
offset = 14 + 40 + 1024
header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
sys.stdout.buffer.write(header + info + table + rows)
' "$1"
}

toolbar 100 >"$out/Toolbar.bmp"
toolbar 150 >"$out/Toolbar150.bmp"
toolbar 200 >"$out/Toolbar200.bmp"

convert -size 48x48 xc:none \
  -draw "fill rgb(64,64,64) circle 24,24 24,2 fill rgb(192,192,192) circle 24,24 24,10 fill rgb(0,64,200) circle 24,24 24,17 fill white polygon 24,3 29,8 19,8 fill white polygon 24,45 29,40 19,40" \
  -define icon:auto-resize=48,32,24,16 "$out/TrundleSettings.ico"

#!/usr/bin/env python3
"""Draws the file-open dialog's bitmaps as palette BMP files:
res/filedlg_toolbar.bmp (160 x 32, 8 bits: open, cancel, split, folders, list)
and res/sort_arrows.bmp (48 x 16, 4 bits: blank, up, down; magenta is clear),
each drawn again at 150 % and 200 % (filedlg_toolbar150.bmp, ...200.bmp) for
higher DPI. Run from anywhere; writes into editor/fileopen/res."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'editor', 'fileopen', 'res')


def write_bmp(path, width, height, bits, palette, pixels):
    """pixels[y][x] palette indices, y = 0 at the top."""
    colours = 1 << bits
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    row_bytes = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        if bits == 8:
            row.extend(pixels[y])
        else:  # 4 bits
            for x in range(0, width, 2):
                hi = pixels[y][x]
                lo = pixels[y][x + 1] if x + 1 < width else 0
                row.append((hi << 4) | lo)
        row.extend(b'\0' * (row_bytes - len(row)))
        data.extend(row)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(pal)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 2835, 2835, colours, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pal + data)


class Canvas:
    """Drawn in the coordinates of the 96 DPI art; scale sets the pixels per
    unit, so that each size is drawn afresh rather than stretched."""

    def __init__(self, width, height, background, scale=1.0):
        self.s = scale
        self.w, self.h = int(width * scale), int(height * scale)
        self.px = [[background] * self.w for _ in range(self.h)]

    def at(self, v):  # the first pixel of unit v
        return int(v * self.s + 0.5)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):  # pixels, inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def rect(self, x0, y0, x1, y1, c):  # units, inclusive
        self.fill(self.at(x0), self.at(y0), self.at(x1 + 1) - 1, self.at(y1 + 1) - 1, c)

    def frame(self, x0, y0, x1, y1, c):
        t = max(1, int(self.s))
        l, tp, r, b = self.at(x0), self.at(y0), self.at(x1 + 1) - 1, self.at(y1 + 1) - 1
        self.fill(l, tp, r, tp + t - 1, c)
        self.fill(l, b - t + 1, r, b, c)
        self.fill(l, tp, l + t - 1, b, c)
        self.fill(r - t + 1, tp, r, b, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        # Through the centres of the end units, as thick as width units.
        s = self.s
        x0, y0, x1, y1 = ((v + 0.5) * s - 0.5 for v in (x0, y0, x1, y1))
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 4)
        r = width * s / 2.0
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for yy in range(int(y - r), int(y + r) + 1):
                for xx in range(int(x - r), int(x + r) + 1):
                    if (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                        self.put(xx, yy, c)

    def polygon(self, points, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(points, (x + 0.5) / self.s, (y + 0.5) / self.s):
                    self.px[y][x] = c


def inside(points, x, y):
    result = False
    n = len(points)
    for i in range(n):
        (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            result = not result
    return result


# Tool-bar palette; grey is the bar's background and is drawn clear.
GREY, BLACK, WHITE, GREEN, DKGREEN, RED, DKRED, BLUE, LTBLUE, DKGREY, YELLOW = range(11)
TOOLBAR_PALETTE = [(192, 192, 192), (0, 0, 0), (255, 255, 255), (40, 200, 40), (0, 110, 0),
                   (230, 30, 30), (140, 0, 0), (0, 60, 170), (200, 220, 255), (100, 100, 100),
                   (255, 220, 90)]


def window(c, ox, title=BLUE):
    c.rect(ox + 2, 4, ox + 29, 27, WHITE)
    c.rect(ox + 2, 4, ox + 29, 8, title)
    c.frame(ox + 2, 4, ox + 29, 27, BLACK)


def toolbar(scale):
    c = Canvas(160, 32, GREY, scale)
    # Open: a green check mark.
    c.line(5, 17, 12, 25, DKGREEN, 6)
    c.line(12, 25, 27, 7, DKGREEN, 6)
    c.line(5, 17, 12, 25, GREEN, 4)
    c.line(12, 25, 27, 7, GREEN, 4)
    # Cancel: a red cross.
    ox = 32
    c.line(ox + 7, 7, ox + 25, 25, DKRED, 6)
    c.line(ox + 25, 7, ox + 7, 25, DKRED, 6)
    c.line(ox + 7, 7, ox + 25, 25, RED, 4)
    c.line(ox + 25, 7, ox + 7, 25, RED, 4)
    # Split: a window divided into two panes, a tree above, rows below.
    ox = 64
    window(c, ox)
    c.rect(ox + 3, 16, ox + 28, 17, DKGREY)
    c.rect(ox + 5, 10, ox + 6, 11, YELLOW)
    c.line(ox + 6, 12, ox + 6, 14, DKGREY)
    c.line(ox + 6, 14, ox + 9, 14, DKGREY)
    c.rect(ox + 10, 13, ox + 11, 14, YELLOW)
    for y in (20, 23):
        c.rect(ox + 5, y, ox + 26, y + 1, BLUE)
    # Folders: a red folder.
    ox = 96
    c.polygon([(ox + 3, 9), (ox + 12, 9), (ox + 14, 11), (ox + 28, 11), (ox + 28, 26), (ox + 3, 26)], DKRED)
    c.polygon([(ox + 4, 14), (ox + 30, 14), (ox + 27, 25), (ox + 4, 25)], RED)
    # List: a window with list rows.
    ox = 128
    window(c, ox)
    for y in (11, 15, 19, 23):
        c.rect(ox + 5, y, ox + 7, y + 1, DKGREY)
        c.rect(ox + 9, y, ox + 26, y + 1, BLUE)
    return c


# The standard 16-colour palette, so that any mapping to it keeps the colours.
ARROW_PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                 (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                 (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
AGREY, MAGENTA = 8, 13


def arrows(scale):
    c = Canvas(48, 16, MAGENTA, scale)
    c.polygon([(16 + 3, 12), (16 + 13, 12), (16 + 8, 4)], AGREY)  # up: ascending
    c.polygon([(32 + 3, 4), (32 + 13, 4), (32 + 8, 12)], AGREY)   # down: descending
    return c


# The sizes drawn, by the suffix of their file names.
SCALES = [('', 1.0), ('150', 1.5), ('200', 2.0)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for suffix, scale in SCALES:
        t = toolbar(scale)
        write_bmp(os.path.join(OUT, 'filedlg_toolbar%s.bmp' % suffix), t.w, t.h, 8, TOOLBAR_PALETTE, t.px)
        a = arrows(scale)
        write_bmp(os.path.join(OUT, 'sort_arrows%s.bmp' % suffix), a.w, a.h, 4, ARROW_PALETTE, a.px)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Draws the page folder's app icons from the game's artwork (favicon.svg:
a rounded rectangle, straight strokes, a ring) as square PNGs.

  make_icons.py ARTWORK.svg SIZE:OUT.png...

Only the shapes the artwork uses are read: rect (width, height, rx, fill),
path of M/L/H/V strokes (stroke, stroke-width, stroke-linecap) and circle
(cx, cy, r, stroke, stroke-width). Edges are smoothed over one pixel.
"""

import math
import re
import struct
import sys
import zlib
import xml.etree.ElementTree as ET


def colour(text):
    value = int(text.lstrip("#"), 16)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def segments(d):
    out, x, y = [], 0.0, 0.0
    for command, numbers in re.findall(r"([MLHV])([^MLHV]*)", d):
        values = [float(v) for v in re.findall(r"-?[\d.]+", numbers)]
        if command == "M":
            x, y = values
        elif command == "L":
            out.append((x, y, values[0], values[1]))
            x, y = values
        elif command == "H":
            out.append((x, y, values[0], y))
            x = values[0]
        elif command == "V":
            out.append((x, y, x, values[0]))
            y = values[0]
    return out


def shapes(svg_path):
    """Each shape as (colour, distance function in artwork units: <= 0 inside)."""
    root = ET.parse(svg_path).getroot()
    width = float(root.get("viewBox").split()[2])
    found = []
    for element in root:
        tag = element.tag.split("}")[-1]
        if tag == "rect":
            w, h, r = float(element.get("width")), float(element.get("height")), float(element.get("rx", 0))

            def inside(px, py, w=w, h=h, r=r):
                qx = abs(px - w / 2) - (w / 2 - r)
                qy = abs(py - h / 2) - (h / 2 - r)
                return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
            found.append((colour(element.get("fill")), inside))
        elif tag == "path":
            half = float(element.get("stroke-width")) / 2
            round_caps = element.get("stroke-linecap") == "round"
            for x0, y0, x1, y1 in segments(element.get("d")):
                def inside(px, py, x0=x0, y0=y0, x1=x1, y1=y1):
                    dx, dy = x1 - x0, y1 - y0
                    length = math.hypot(dx, dy)
                    t = ((px - x0) * dx + (py - y0) * dy) / (length * length)
                    if round_caps:
                        t = min(max(t, 0), 1)
                        return math.hypot(px - x0 - t * dx, py - y0 - t * dy) - half
                    across = abs((px - x0) * dy - (py - y0) * dx) / length - half
                    along = max(-t, t - 1) * length
                    return max(across, along)
                found.append((colour(element.get("stroke")), inside))
        elif tag == "circle":
            cx, cy, r = (float(element.get(name)) for name in ("cx", "cy", "r"))
            half = float(element.get("stroke-width")) / 2
            found.append((colour(element.get("stroke")),
                          lambda px, py, cx=cx, cy=cy, r=r, half=half: abs(math.hypot(px - cx, py - cy) - r) - half))
    return width, found


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(svg_path, size):
    width, found = shapes(svg_path)
    unit = width / size  # artwork units per pixel
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x + 0.5) * unit, (y + 0.5) * unit
            pixel = (0, 0, 0)  # the page's black under the artwork
            for rgb, inside in found:
                cover = min(max(0.5 - inside(px, py) / unit, 0), 1)
                if cover > 0:
                    pixel = tuple(round(p + (c - p) * cover) for p, c in zip(pixel, rgb))
            row.extend(pixel)
        rows.append(row)
    return png(size, rows)


def main():
    svg_path = sys.argv[1]
    for request in sys.argv[2:]:
        size, out = request.split(":", 1)
        with open(out, "wb") as icon:
            icon.write(draw(svg_path, int(size)))


if __name__ == "__main__":
    main()

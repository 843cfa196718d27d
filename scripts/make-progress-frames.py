#!/usr/bin/env python3
"""Writes the 13 tray progress frames into src/assets/progress/win/.

Frame k is a circle of radius 20 in a 50 x 50 box, outlined in rgb(250,250,250) and filled over a
sector that starts at 12 o'clock and runs clockwise over (12 - k) / 12 of the circle: frame 0 is the
full disc, frame 6 the right half, frame 12 the outline alone. The outline is 2 units wide.

So that a frame reads on light panels as well as on dark ones, the light ring sits on a dark halo and
the part of the disc that has run out is a translucent dark shade.
"""
import math
import os

FRAMES = 13
SIZE = 50
CENTRE = 25
RADIUS = 20
COLOUR = "rgb(250,250,250)"
SHADE = "rgb(32,32,32)"
SHADE_OPACITY = "0.55"
# At tray sizes (22 to 24 pixels) a 1-unit line would be less than half a pixel.
RING_WIDTH = 2
HALO_RADIUS = 22
HALO_WIDTH = 2


def fmt(value):
    text = "%.4f" % value
    return text.rstrip("0").rstrip(".")


def sector(share):
    if share >= 1:
        return '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (CENTRE, CENTRE, RADIUS, COLOUR)
    if share <= 0:
        return ""
    angle = 2 * math.pi * share
    x = CENTRE + RADIUS * math.sin(angle)
    y = CENTRE - RADIUS * math.cos(angle)
    large = 1 if share > 0.5 else 0
    return '<path d="M%d,%d L%d,%d A%d,%d 0 %d,1 %s,%s Z" fill="%s"/>' % (
        CENTRE, CENTRE, CENTRE, CENTRE - RADIUS, RADIUS, RADIUS, large, fmt(x), fmt(y), COLOUR)


def frame(k):
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (SIZE, SIZE, SIZE, SIZE)
    ]
    parts.append('  <circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="%s"/>'
                 % (CENTRE, CENTRE, RADIUS, SHADE, SHADE_OPACITY))
    parts.append('  <circle cx="%d" cy="%d" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                 % (CENTRE, CENTRE, fmt(HALO_RADIUS), SHADE, fmt(HALO_WIDTH)))
    fill = sector((FRAMES - 1 - k) / (FRAMES - 1))
    if fill:
        parts.append("  " + fill)
    parts.append('  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="%s"/>'
                 % (CENTRE, CENTRE, RADIUS, COLOUR, fmt(RING_WIDTH)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "src", "assets", "progress", "win")
    os.makedirs(out_dir, exist_ok=True)
    for k in range(FRAMES):
        with open(os.path.join(out_dir, "progress%d.svg" % k), "w", encoding="utf-8") as out:
            out.write(frame(k))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the eight tab icons of each theme into src/assets/<theme>/.

Four 50 x 50 single-colour glyphs (a clock, a list, a gear, a bar chart), each in the theme's active
colour ("Blue") and inactive colour ("Gray").
"""
import math
import os

THEMES = {
    "white": {"Blue": "#008bff", "Gray": "#bdbdbd"},
    # Both at least 3:1 against the dark theme's tab bar and its hover colour.
    "dark": {"Blue": "#5aadff", "Gray": "#8c9098"},
}


def fmt(value):
    text = "%.2f" % value
    return text.rstrip("0").rstrip(".")


def clock(colour):
    return (
        '  <circle cx="25" cy="25" r="19" fill="none" stroke="{c}" stroke-width="4"/>\n'
        '  <path d="M25,13 L25,25 L33,30" fill="none" stroke="{c}" stroke-width="4" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
    ).format(c=colour)


def task_list(colour):
    rows = []
    for y in (13, 25, 37):
        rows.append('  <circle cx="9" cy="%d" r="3.5" fill="%s"/>' % (y, colour))
        rows.append('  <rect x="17" y="%d" width="28" height="4" rx="2" fill="%s"/>' % (y - 2, colour))
    return "\n".join(rows) + "\n"


def gear(colour):
    # Eight teeth around a ring; the hole is cut out with the even-odd rule.
    teeth, outer, inner, cx, cy = 8, 22.0, 16.5, 25.0, 25.0
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        base = i * step - math.pi / 2
        for angle, radius in ((base - step * 0.30, inner), (base - step * 0.17, outer),
                              (base + step * 0.17, outer), (base + step * 0.30, inner)):
            points.append("%s,%s" % (fmt(cx + radius * math.cos(angle)), fmt(cy + radius * math.sin(angle))))
    outline = "M" + " L".join(points) + " Z"
    hole = "M25,18 A7,7 0 1,0 25,32 A7,7 0 1,0 25,18 Z"
    return '  <path d="%s %s" fill="%s" fill-rule="evenodd"/>\n' % (outline, hole, colour)


def chart(colour):
    bars = []
    for x, top in ((10, 26), (21, 12), (32, 19)):
        bars.append('  <rect x="%d" y="%d" width="8" height="%d" rx="2" fill="%s"/>' % (x, top, 38 - top, colour))
    bars.append('  <rect x="6" y="40" width="38" height="4" rx="2" fill="%s"/>' % colour)
    return "\n".join(bars) + "\n"


GLYPHS = {"Timer": clock, "List": task_list, "Gear": gear, "Chart": chart}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for theme, colours in THEMES.items():
        out_dir = os.path.join(root, "src", "assets", theme)
        os.makedirs(out_dir, exist_ok=True)
        for name, draw in GLYPHS.items():
            for suffix, colour in colours.items():
                svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50">\n'
                       + draw(colour) + "</svg>\n")
                with open(os.path.join(out_dir, "%s_%s.svg" % (name, suffix)), "w", encoding="utf-8") as out:
                    out.write(svg)


if __name__ == "__main__":
    main()

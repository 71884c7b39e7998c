#!/usr/bin/env python3
"""Writes data/QUAKE2.PAL: the editor's own 256-colour palette.

The file is 768 bytes, 256 entries of red, green, blue (0-255 each), entry 0
first, as the game's palette file is laid out. The colours are ours: sixteen
ramps of sixteen entries, in the same arrangement of ramps as the game's palette
(a grey ramp first, then ramps of earthy and skin tones, greens, reds, purples,
a fire ramp, and a last row of bright colours ending in the transparent entry),
so that the default drawing colours land on a sensible shade:

  index   0  black          (outlines)          8   mid grey (backgrounds)
         15  light grey     (shaded faces)     56   green    (vertex ticks)
        112  bright cyan    (rubber band)     221   yellow   (selections)
        224  bright red     (selected faces)  234   dark red (normals)
        251  pale yellow    (origin, grid)    254   white    (skin vertices)

Run: python3 scripts/make_palette.py  (rewrites data/QUAKE2.PAL)
To use the game's own palette instead, put its QUAKE2.PAL into the settings
folder (see README.md); the editor then rebuilds its brightness table.
"""
import os


def ramp(dark, bright, count=16, reverse=False):
    """count colours from dark to bright (bright to dark when reversed)."""
    out = []
    for i in range(count):
        f = i / (count - 1)
        out.append(tuple(round(d + (b - d) * f) for d, b in zip(dark, bright)))
    return out[::-1] if reverse else out


ROWS = [
    ramp((0, 0, 0), (235, 235, 235)),                  # 0   greys
    ramp((15, 11, 7), (200, 160, 110)),                # 16  browns
    ramp((11, 11, 15), (170, 175, 210)),               # 32  blue greys
    ramp((0, 20, 0), (120, 230, 90)),                  # 48  greens
    ramp((15, 0, 0), (220, 90, 70)),                   # 64  brick reds
    ramp((20, 12, 0), (230, 170, 60)),                 # 80  ochres
    ramp((30, 18, 12), (250, 200, 170)),               # 96  skin tones
    ramp((0, 15, 20), (120, 255, 255), reverse=True),  # 112 cyans, bright first
    ramp((15, 0, 20), (190, 120, 230)),                # 128 purples
    ramp((20, 0, 10), (240, 110, 190), reverse=True),  # 144 magentas
    ramp((20, 16, 8), (230, 215, 160), reverse=True),  # 160 tans
    ramp((0, 15, 15), (110, 210, 180)),                # 176 teals
    ramp((20, 20, 0), (255, 250, 120)),                # 192 yellows
    ramp((60, 0, 0), (255, 255, 40)),                  # 208 fire: red to yellow
    ramp((30, 0, 0), (255, 40, 40), reverse=True),     # 224 reds, bright first
]
LAST = ramp((0, 0, 60), (140, 170, 255), count=7) + [
    (0, 255, 255), (255, 0, 0), (255, 128, 0), (255, 255, 0),
    (255, 255, 170), (0, 255, 0), (128, 192, 255), (255, 255, 255),
    (159, 91, 83),                                     # 255: transparent entry
]

colours = [c for row in ROWS for c in row] + LAST
assert len(colours) == 256
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "data", "QUAKE2.PAL"), "wb") as f:
    f.write(bytes(v for c in colours for v in c))

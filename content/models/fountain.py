"""Writes fountain.glb: a round stone fountain for a town square, a basin 4 m across with
a column and an upper bowl, in a ring of paving.

Run from anywhere: python3 content/models/fountain.py
Parts: the surround (the paving ring around the basin), the basin (its outer wall, the rim
and the inside of the wall above the water), the column and the bowl (its outside, rim and
the inside above its water). The water itself is the level's. Round, so it faces every
way; it stands on its origin.
"""

import math
import os

from glb_writer import Part, write_glb

SEGMENTS = 40
BASIN = (1.8, 2.0)  # inner and outer radius
BASIN_TOP = 0.6
WATER = 0.45  # the basin's water line
SURROUND = 3.2
COLUMN = 0.22
BOWL = (0.3, 0.8, 0.9)  # radius at its foot, inside and outside at its rim
BOWL_FOOT, BOWL_TOP, BOWL_WATER = 1.3, 1.55, 1.5


def ring_point(radius, k, y):
    a = 2 * math.pi * k / SEGMENTS
    return (math.cos(a) * radius, y, -math.sin(a) * radius)


def wall(part, bottom_radius, top_radius, y0, y1, inward=False):
    """The side of a cut cone (a cylinder for equal radii) from y0 to y1, facing out or, for
    the inside of a wall, in; laid flat in two halves like the shapes of glb_writer."""
    height = y1 - y0
    slant = math.hypot(height, bottom_radius - top_radius)
    slope = (bottom_radius - top_radius) / height
    widest = max(bottom_radius, top_radius)
    sign = -1 if inward else 1
    for half in range(2):
        k0, k1 = half * SEGMENTS // 2, (half + 1) * SEGMENTS // 2
        width = 2 * math.pi * widest * (k1 - k0) / SEGMENTS
        chart = part.chart(width, slant)
        column = []
        for k in range(k0, k1 + 1):
            a = 2 * math.pi * k / SEGMENTS
            n = (sign * math.cos(a), sign * slope, -sign * math.sin(a))
            along = width * (k - k0) / (k1 - k0)
            middle = width / 2
            lb = middle + (along - middle) * bottom_radius / widest
            lt = middle + (along - middle) * top_radius / widest
            b = part.vertex(ring_point(bottom_radius, k, y0), n, (lb, 0.0), chart)
            t = part.vertex(ring_point(top_radius, k, y1), n, (lt, slant), chart)
            column.append((b, t))
        for (b0, t0), (b1, t1) in zip(column, column[1:]):
            part.triangle(b0, b1, t1)
            part.triangle(b0, t1, t0)


def annulus(part, inner, outer, y):
    """A flat ring facing up, laid out as the disc it is cut from (its hole has no texels)."""
    chart = part.chart(2 * outer, 2 * outer)
    rings = []
    for radius in (inner, outer):
        row = []
        for k in range(SEGMENTS + 1):
            p = ring_point(radius, k, y)
            row.append(part.vertex(p, (0, 1, 0), (outer + p[0], outer - p[2]), chart))
        rings.append(row)
    for k in range(SEGMENTS):
        a, b, c, d = rings[0][k], rings[0][k + 1], rings[1][k + 1], rings[1][k]
        part.triangle(a, b, c)
        part.triangle(a, c, d)


def build():
    stone = (0.82, 0.78, 0.7, 1.0)
    surround = Part("Surround", (0.7, 0.68, 0.64, 1.0))
    annulus(surround, BASIN[1], SURROUND, 0.02)

    basin = Part("Basin", stone)
    wall(basin, BASIN[1], BASIN[1], 0.02, BASIN_TOP)
    annulus(basin, BASIN[0], BASIN[1], BASIN_TOP)
    wall(basin, BASIN[0], BASIN[0], WATER, BASIN_TOP, inward=True)

    column = Part("Column", stone)
    wall(column, COLUMN, COLUMN, WATER, BOWL_FOOT)

    bowl = Part("Bowl", stone)
    wall(bowl, BOWL[0], BOWL[2], BOWL_FOOT, BOWL_TOP)
    annulus(bowl, BOWL[1], BOWL[2], BOWL_TOP)
    wall(bowl, BOWL[1], BOWL[1], BOWL_WATER, BOWL_TOP, inward=True)
    return [surround, basin, column, bowl]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "fountain.glb"), "Fountain", build())

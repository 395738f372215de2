"""Writes boat.glb: a small open motor boat, 5 m long, for the slipway level.

Run from anywhere: python3 content/models/boat.py
Parts: the hull (flared sides and the transom), the deck (in pieces around the console),
the console with its windscreen, and the outboard motor. Its bow faces +X; the keel line
is at y = 0, so it sits on a trailer's bunks.
"""

import math
import os

from glb_writer import Part, add, cross, dot, normalized, rotation_z, scale, sub, triangulate, write_glb

DECK_HEIGHT = 0.75

# Plan outlines (x along the boat, z across), counter-clockwise seen from above, point for
# point: the keel's narrow bottom and the wide gunwale, so the sides flare out.
BOTTOM = [(-2.30, -0.55), (0.90, -0.55), (1.70, -0.30), (2.10, 0.0), (1.70, 0.30),
          (0.90, 0.55), (-2.30, 0.55)]
TOP = [(-2.40, -1.00), (1.00, -1.00), (2.00, -0.60), (2.60, 0.0), (2.00, 0.60), (1.00, 1.00),
       (-2.40, 1.00)]

CONSOLE_X = (-0.10, 0.70)  # along the boat
CONSOLE_Z = 0.55  # half its width
CONSOLE_HEIGHT = 0.45


def loft(part, bottom, top, y0, y1):
    """The sides between two outlines of as many points, each side face a chart of its own."""
    n = len(bottom)
    centre = (sum(p[0] for p in top) / n, 0.0, sum(p[1] for p in top) / n)
    for i in range(n):
        b0, b1 = bottom[i], bottom[(i + 1) % n]
        t0, t1 = top[i], top[(i + 1) % n]
        corners = [(b0[0], y0, b0[1]), (b1[0], y0, b1[1]), (t1[0], y1, t1[1]), (t0[0], y1, t0[1])]
        along = normalized(sub(corners[1], corners[0]))
        up = sub(corners[3], corners[0])
        normal = normalized(cross(along, up))
        middle = scale(add(corners[0], corners[2]), 0.5)
        if dot(normal, sub(middle, centre)) < 0:
            normal = scale(normal, -1)
        # Flattened: u along the bottom edge, v up the slant.
        side = normalized(cross(normal, along))
        local = [(dot(sub(c, corners[0]), along), dot(sub(c, corners[0]), side)) for c in corners]
        us, vs = [l[0] for l in local], [l[1] for l in local]
        shift = min(us), min(vs)
        chart = part.chart(max(us) - min(us), max(vs) - min(vs))
        ids = [part.vertex(c, normal, (l[0] - shift[0], l[1] - shift[1]), chart)
               for c, l in zip(corners, local)]
        part.triangle(ids[0], ids[1], ids[2])
        part.triangle(ids[0], ids[2], ids[3])


def deck_plate(part, outline, y):
    """A flat outline in the XZ plane, facing up, in either winding."""
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
    if area > 0:  # counter-clockwise in (x, z) is clockwise seen from above
        outline = outline[::-1]
    xs, zs = [p[0] for p in outline], [p[1] for p in outline]
    chart = part.chart(max(xs) - min(xs), max(zs) - min(zs))
    # Seen from above with x right, -z is up the picture: flip z to triangulate.
    flat = [(p[0], -p[1]) for p in outline]
    ids = [part.vertex((p[0], y, p[1]), (0, 1, 0), (p[0] - min(xs), max(zs) - p[1]), chart)
           for p in outline]
    for a, b, c in triangulate(flat):
        part.triangle(ids[a], ids[b], ids[c])


def gunwale_z(x):
    """Half the hull's width at the gunwale, at x."""
    for (x0, z0), (x1, z1) in zip(TOP[:4], TOP[1:4]):
        if x0 <= x <= x1:
            return abs(z0 + (z1 - z0) * (x - x0) / (x1 - x0))
    return 0.0


def build():
    # Only what a spray can reach is there to wash: the hull has no bottom (it rests on the
    # trailer), the deck leaves out what the console stands on, and the console and motor
    # leave out the faces they stand on or lean against.
    hull = Part("Hull", (0.93, 0.94, 0.96, 1.0))
    loft(hull, BOTTOM, TOP, 0.0, DECK_HEIGHT)

    deck = Part("Deck", (0.74, 0.58, 0.40, 1.0))
    x0, x1 = CONSOLE_X
    # Inside the gunwale by a hand's width, so the deck meets the sides' top edge.
    stern = -2.38
    deck_plate(deck, [(stern, 0.98), (stern, -0.98), (x0, -0.98), (x0, 0.98)], DECK_HEIGHT)
    for s in (1, -1):
        strip = [(x0, s * CONSOLE_Z), (x1, s * CONSOLE_Z), (x1, s * 0.98), (x0, s * 0.98)]
        deck_plate(deck, strip, DECK_HEIGHT)
    bow = [(x1, -0.98), (1.0, -0.98), (2.0, -0.59), (2.58, 0.0), (2.0, 0.59), (1.0, 0.98),
           (x1, 0.98)]
    deck_plate(deck, bow, DECK_HEIGHT)

    console = Part("Console", (0.90, 0.90, 0.88, 1.0))
    console.box((x1 - x0, CONSOLE_HEIGHT, 2 * CONSOLE_Z),
                center=((x0 + x1) / 2, DECK_HEIGHT + CONSOLE_HEIGHT / 2, 0), skip=("-y",))
    # The windscreen leans back from the console's front edge.
    console.box((0.02, 0.30, 2 * CONSOLE_Z - 0.1),
                center=(x1 - 0.12, DECK_HEIGHT + CONSOLE_HEIGHT + 0.13, 0),
                turn=rotation_z(30), skip=("-y",))

    motor = Part("Motor", (0.42, 0.44, 0.47, 1.0))
    # The head above the transom, the leg down behind it to the keel.
    motor.box((0.34, 0.32, 0.28), center=(-2.58, DECK_HEIGHT + 0.14, 0), skip=("-y",))
    motor.box((0.12, 0.70, 0.10), center=(-2.52, DECK_HEIGHT - 0.37, 0), skip=("+y", "+x"))
    return [hull, deck, console, motor]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "boat.glb"), "Motor Boat", build())

"""Writes fence.glb: a white picket fence around three sides of a garden: 9 m across the
front with a gate in the middle bay, and 5.4 m down each side towards the viewer.

Run from anywhere: python3 content/models/fence.py
Parts: the pickets of the front left and right of the gate and of each side, the gate (its
frame and pickets), the posts with their caps, and the rails the pickets are nailed to. The
pickets face the garden, which lies towards +Z; the rails run behind them. The front stands
on the origin, centred along X; the sides come back along +Z from its corner posts.
"""

import os

from glb_writer import Part, write_glb

BAY = 1.8
FRONT_BAYS = 5  # the middle one is the gate
SIDE_BAYS = 3
POST = 0.1
POST_HEIGHT = 1.3
PICKET_WIDTH = 0.085
PICKET_HEIGHT = 1.05
PICKET_DEPTH = 0.022
PICKET_GAP = 0.065
RAIL_HEIGHTS = (0.3, 0.85)
RAIL = (0.07, 0.03)  # height, depth
LIFT = 0.05  # the pickets' feet stand clear of the grass


def picket(part, x, bottom=LIFT, height=PICKET_HEIGHT, z=0.0):
    """One picket with a pointed top; its foot, facing the ground, is left open."""
    w = PICKET_WIDTH / 2
    outline = [(-w, 0.0), (w, 0.0), (w, height - 0.07), (0.0, height), (-w, height - 0.07)]
    part.extrusion(outline, PICKET_DEPTH, center=(x, bottom, z), open_edges=(0,))


def pickets_between(part, x0, x1, bottom=LIFT, height=PICKET_HEIGHT, z=0.0):
    """As many evenly spaced pickets as fit between two posts."""
    room = x1 - x0
    count = int((room + PICKET_GAP) // (PICKET_WIDTH + PICKET_GAP))
    spare = room - count * PICKET_WIDTH - (count - 1) * PICKET_GAP
    for i in range(count):
        x = x0 + spare / 2 + PICKET_WIDTH / 2 + i * (PICKET_WIDTH + PICKET_GAP)
        picket(part, x, bottom, height, z)


def bays(pickets, rails, posts, x0, count, post_ids):
    """`count` bays from x0 along +X: pickets between each pair of posts, two rails behind
    them, and the posts whose index (0 to count) is in `post_ids`."""
    rail_z = -(PICKET_DEPTH / 2 + RAIL[1] / 2)
    for bay in range(count):
        a, b = x0 + BAY * bay + POST / 2, x0 + BAY * (bay + 1) - POST / 2
        pickets_between(pickets, a, b)
        for y in RAIL_HEIGHTS:
            # Their ends butt against the posts.
            rails.box((b - a, RAIL[0], RAIL[1]), center=((a + b) / 2, y, rail_z),
                      skip=("+x", "-x"))
    for i in post_ids:
        x = x0 + BAY * i
        posts.box((POST, POST_HEIGHT, POST), center=(x, POST_HEIGHT / 2, rail_z),
                  skip=("-y", "+y"))
        posts.box((POST + 0.04, 0.035, POST + 0.04), center=(x, POST_HEIGHT + 0.0175, rail_z),
                  skip=("-y",))


def turned(parts, build, mapping):
    """Runs `build`, then moves what it added to every part by `mapping`: a turn about Y
    given as the (x, z) of the local X and Z axes, and where the local origin goes."""
    marks = [len(p.positions) for p in parts]
    build()
    (ux, uz), (wx, wz), (ox, oz) = mapping
    for p, mark in zip(parts, marks):
        for i in range(mark, len(p.positions)):
            x, y, z = p.positions[i]
            p.positions[i] = (ox + ux * x + wx * z, y, oz + uz * x + wz * z)
            x, y, z = p.normals[i]
            p.normals[i] = (ux * x + wx * z, y, uz * x + wz * z)


def build():
    white = (0.95, 0.95, 0.92, 1.0)
    front_left = Part("Pickets Front Left", white)
    front_right = Part("Pickets Front Right", white)
    side_left = Part("Pickets Side Left", white)
    side_right = Part("Pickets Side Right", white)
    rails = Part("Rails", (0.9, 0.9, 0.86, 1.0))
    posts = Part("Posts", (0.9, 0.9, 0.86, 1.0))
    half = BAY * FRONT_BAYS / 2
    rail_z = -(PICKET_DEPTH / 2 + RAIL[1] / 2)

    # The front: two bays, the gate's bay, two bays.
    bays(front_left, rails, posts, -half, 2, (0, 1, 2))
    bays(front_right, rails, posts, BAY / 2, 2, (0, 1, 2))

    # The sides come back from the corner posts towards the garden, their pickets inside;
    # the corner posts are the front's.
    length = BAY * SIDE_BAYS
    corner = half + rail_z  # where the side's pickets stand
    turned([side_right, rails, posts],
           lambda: bays(side_right, rails, posts, 0.0, SIDE_BAYS, range(1, SIDE_BAYS + 1)),
           ((0, 1), (-1, 0), (corner, rail_z)))
    turned([side_left, rails, posts],
           lambda: bays(side_left, rails, posts, 0.0, SIDE_BAYS, range(SIDE_BAYS)),
           ((0, -1), (1, 0), (-corner, rail_z + length)))

    # The gate: a frame of stiles and rails, the pickets on its face; it hangs a hand's
    # width clear of the posts and the ground.
    gate = Part("Gate", (0.93, 0.93, 0.9, 1.0))
    gx0, gx1 = -BAY / 2 + POST / 2 + 0.02, BAY / 2 - POST / 2 - 0.02
    stile = 0.06
    for x in (gx0 + stile / 2, gx1 - stile / 2):
        gate.box((stile, 1.0, RAIL[1]), center=(x, 0.1 + 0.5, rail_z))
    for y in (0.25, 0.95):
        gate.box((gx1 - gx0 - 2 * stile, RAIL[0], RAIL[1]), center=((gx0 + gx1) / 2, y, rail_z),
                 skip=("+x", "-x"))
    pickets_between(gate, gx0 + 0.01, gx1 - 0.01, bottom=0.1, height=1.0)
    return [front_left, front_right, side_left, side_right, gate, posts, rails]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "fence.glb"), "Picket Fence", build())

"""Writes slide.glb: a playground slide, its deck 1.2 m up, 3.9 m from the foot of the
ladder to the end of the run-out.

Run from anywhere: python3 content/models/slide.py
Parts: the chute (its bed and side walls, down to a flat run-out), the deck (the platform
and its two side panels), the ladder (stringers and rungs) and the frame (the four posts
and the run-out's legs). The ladder climbs from -X, the chute comes down towards +X; the
side a child watches from faces +Z. Faces looking down, which no spray reaches, are left
out. It stands on its origin.
"""

import math
import os

from glb_writer import Part, rotation_x, rotation_z, write_glb

DECK = 1.2
HALF = 0.45  # the deck's half length along X
WIDTH = 0.8
CHUTE = 0.5  # the bed's width
RUN_OUT = (2.2, 0.3)  # where the slope ends, and how high
RUN_OUT_LENGTH = 0.45
POST = 0.07


def along(part, start, end, size_yz, centre_lift, z=0.0, skip=()):
    """A box lying along the line from `start` to `end` in the XY plane, lifted by
    `centre_lift` along the line's upper normal."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    nx, ny = -dy / length, dx / length
    if ny < 0:
        nx, ny = -nx, -ny
    centre = ((start[0] + end[0]) / 2 + nx * centre_lift, (start[1] + end[1]) / 2 + ny * centre_lift, z)
    part.box((length, size_yz[0], size_yz[1]), center=centre, turn=rotation_z(angle), skip=skip)


def build():
    chute = Part("Chute", (0.85, 0.15, 0.12, 1.0))
    top, foot = (HALF, DECK), RUN_OUT
    end = (RUN_OUT[0] + RUN_OUT_LENGTH, RUN_OUT[1])
    for a, b in ((top, foot), (foot, end)):
        # The bed's top runs along the line; its ends meet the deck and the other piece.
        along(chute, a, b, (0.03, CHUTE), -0.015, skip=("-y", "+x", "-x"))
        for z in (-CHUTE / 2 - 0.0125, CHUTE / 2 + 0.0125):
            along(chute, a, b, (0.15, 0.025), 0.045, z=z, skip=("-y",))

    deck = Part("Deck", (0.95, 0.75, 0.15, 1.0))
    deck.box((2 * HALF, 0.06, WIDTH), center=(0, DECK + 0.03 - 0.03, 0), skip=("-y",))
    for z in (-WIDTH / 2 + 0.03, WIDTH / 2 - 0.03):
        deck.box((2 * HALF - 2 * POST, 0.45, 0.025), center=(0, DECK + 0.03 + 0.225, z),
                 skip=("-y", "+x", "-x"))

    ladder = Part("Ladder", (0.2, 0.45, 0.8, 1.0))
    ladder_foot = (-HALF - 0.75, 0.0)
    ladder_top = (-HALF, DECK)
    for z in (-0.27, 0.27):
        along(ladder, ladder_foot, ladder_top, (0.06, 0.04), 0.0, z=z, skip=("+x", "-x"))
    for t in (0.16, 0.33, 0.5, 0.67, 0.84):
        x = ladder_foot[0] + (ladder_top[0] - ladder_foot[0]) * t
        y = ladder_foot[1] + (ladder_top[1] - ladder_foot[1]) * t
        ladder.frustum(0.018, 0.018, 0.5, center=(x, y, 0), turn=rotation_x(90), segments=10,
                       caps=())

    frame = Part("Frame", (0.2, 0.55, 0.3, 1.0))
    for x in (-HALF + POST / 2, HALF - POST / 2):
        for z in (-WIDTH / 2 + POST / 2 - 0.0, WIDTH / 2 - POST / 2):
            frame.box((POST, DECK + 0.5, POST), center=(x, (DECK + 0.5) / 2, z),
                      skip=("-y",))
    for z in (-0.2, 0.2):
        frame.box((0.05, RUN_OUT[1] - 0.03, 0.05),
                  center=(end[0] - 0.1, (RUN_OUT[1] - 0.03) / 2, z), skip=("-y", "+y"))
    return [chute, deck, ladder, frame]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "slide.glb"), "Slide", build())

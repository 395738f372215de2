"""Writes bench.glb: a park bench, 1.6 m long, with wooden slats on a dark iron frame.

Run from anywhere: python3 content/models/bench.py
Parts: the slats (seat and back, with a wood-grain texture) and the frame (legs, arms and
the rails under the seat). Its front faces +Z.
"""

import math
import os

from glb_writer import Part, rotation_x, write_glb

LENGTH = 1.6


def wood_grain(size=64):
    """Warm planks with darker grain lines along u."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            grain = 0.5 + 0.5 * math.sin(y * 0.9 + 2.5 * math.sin(x * 0.11 + y * 0.05))
            shade = 0.82 + 0.18 * grain
            row.append((int(168 * shade), int(112 * shade), int(64 * shade), 255))
        rows.append(row)
    return size, size, rows


def build():
    # Faces on the ground, under the seat or against another piece are left out: no spray
    # reaches them.
    slats = Part("Slats", (1.0, 1.0, 1.0, 1.0), texture=wood_grain())
    for z in (0.16, 0.02, -0.12):
        slats.box((LENGTH, 0.035, 0.11), center=(0, 0.45, z), skip=("-y",))
    for y in (0.62, 0.78):
        slats.box((LENGTH, 0.11, 0.03), center=(0, y, -0.22 - (y - 0.45) * 0.18),
                  turn=rotation_x(-10))

    frame = Part("Frame", (0.16, 0.17, 0.18, 1.0))
    for x in (-LENGTH / 2 + 0.12, LENGTH / 2 - 0.12):
        frame.box((0.05, 0.45, 0.05), center=(x, 0.225, 0.18), skip=("-y",))  # front leg
        frame.box((0.05, 0.86, 0.05), center=(x, 0.43, -0.20), turn=rotation_x(-10),
                  skip=("-y",))  # back leg
        frame.box((0.05, 0.05, 0.42), center=(x, 0.41, -0.01), skip=("+y",))  # seat rail
        frame.box((0.05, 0.04, 0.40), center=(x, 0.66, 0.0), skip=("-y",))  # arm
        frame.box((0.04, 0.22, 0.04), center=(x, 0.54, 0.18), skip=("+y", "-y"))  # arm post
    return [slats, frame]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "bench.glb"), "Bench", build())

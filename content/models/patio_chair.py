"""Writes patio_chair.glb: a slatted wooden garden chair with arm rests, 0.85 m tall.

Run from anywhere: python3 content/models/patio_chair.py
Parts: the seat slats, the back slats and the frame (legs, arm rests and the rails under
the seat). Its front faces +Z; it stands on its origin.
"""

import math
import os

from glb_writer import Part, rotation_x, write_glb

WIDTH = 0.56
DEPTH = 0.52
SEAT = 0.44
LEG = 0.045


def build():
    # Faces on the ground, under the seat or against another piece are left out: no spray
    # reaches them.
    between = WIDTH - 2 * LEG - 0.006  # slats fit between the legs
    seat = Part("Seat", (0.72, 0.52, 0.34, 1.0))
    slats = 4
    slat = (DEPTH - 0.06) / slats
    for i in range(slats):
        z = -DEPTH / 2 + 0.04 + slat * (i + 0.5)
        seat.box((between, 0.025, slat - 0.018), center=(0, SEAT, z), skip=("-y",))

    # The back legs lean back; the back slats sit between them and lean with them.
    lean = 6
    back_z = -DEPTH / 2 + LEG / 2 - 0.02

    def leg_z(y):
        return back_z - (y - 0.42) * math.tan(math.radians(lean))

    back = Part("Back", (0.72, 0.52, 0.34, 1.0))
    for y in (0.71, 0.8):
        back.box((between, 0.07, 0.022), center=(0, y, leg_z(y)), turn=rotation_x(-lean),
                 skip=("+x", "-x"))

    frame = Part("Frame", (0.55, 0.38, 0.24, 1.0))
    for x in (-WIDTH / 2 + LEG / 2, WIDTH / 2 - LEG / 2):
        frame.box((LEG, 0.62, LEG), center=(x, 0.31, DEPTH / 2 - LEG / 2), skip=("-y",))
        frame.box((LEG, 0.84, LEG), center=(x, 0.42, back_z), turn=rotation_x(-lean),
                  skip=("-y",))
        frame.box((0.06, 0.03, DEPTH + 0.043), center=(x, 0.635, 0.0235),
                  skip=("-z",))  # arm rest, from the back leg forward
        frame.box((0.03, 0.06, DEPTH - 2 * LEG), center=(x, SEAT - 0.045, 0.0),
                  skip=("+y", "-y", "+z", "-z"))  # seat rail, between the legs
    return [seat, back, frame]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "patio_chair.glb"), "Patio Chair", build())

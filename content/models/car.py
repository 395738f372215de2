"""Writes car.glb: a small hatchback, 3.9 m long, for the car-wash levels.

Run from anywhere: python3 content/models/car.py
Parts: the body (a side profile pushed out to the car's width), the windows (plates on
the cabin's sides and a windscreen) and the four wheels. Its front faces +X.
"""

import os

from glb_writer import Part, rotation_x, rotation_z, write_glb

LENGTH, WIDTH = 3.9, 1.7

# The side profile, counter-clockwise from the rear bottom corner, in metres above the road.
PROFILE = [
    (-1.95, 0.30), (1.95, 0.30), (1.98, 0.50), (1.90, 0.72), (1.20, 0.84), (0.55, 0.92),
    (0.05, 1.38), (-1.15, 1.40), (-1.62, 1.00), (-1.90, 0.90), (-1.98, 0.55),
]


def build():
    body = Part("Body", (0.80, 0.12, 0.10, 1.0))
    body.extrusion(PROFILE, WIDTH)

    windows = Part("Windows", (0.55, 0.70, 0.85, 1.0))
    side_window = [(-1.05, 0.98), (0.45, 0.98), (0.02, 1.32), (-1.02, 1.33), (-1.45, 1.00)]
    for z in (WIDTH / 2 + 0.006, -WIDTH / 2 - 0.006):
        windows.extrusion(side_window, 0.01, center=(0, 0, z))
    # The windscreen lies along the profile's slope from the bonnet to the roof.
    windows.box((0.62, 0.012, WIDTH - 0.16), center=(0.31, 1.155, 0), turn=rotation_z(-42.6))

    wheels = Part("Wheels", (0.13, 0.13, 0.14, 1.0))
    for x in (-1.25, 1.25):
        for z in (-WIDTH / 2 + 0.05, WIDTH / 2 - 0.05):
            wheels.frustum(0.33, 0.33, 0.24, center=(x, 0.33, z), turn=rotation_x(90), segments=20)
    return [body, windows, wheels]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "car.glb"), "Car", build())

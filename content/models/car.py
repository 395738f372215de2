"""Writes car.glb: a small hatchback, 3.9 m long, for the car-wash levels.

Run from anywhere: python3 content/models/car.py
Parts: the body (a side profile pushed out to the car's width), the windows (plates on
the cabin's sides and a windscreen) and the four wheels. Its front faces +X.
"""

import os

from glb_writer import Part, rotation_z, write_glb

LENGTH, WIDTH = 3.9, 1.7

# The side profile, counter-clockwise from the rear bottom corner, in metres above the road.
PROFILE = [
    (-1.95, 0.30), (1.95, 0.30), (1.98, 0.50), (1.90, 0.72), (1.20, 0.84), (0.55, 0.92),
    (0.05, 1.38), (-1.15, 1.40), (-1.62, 1.00), (-1.90, 0.90), (-1.98, 0.55),
]


def build():
    # Only what a spray can reach is there to wash: the body has no underside, the windows
    # are panes on its surface and the wheels show their tread and outer side.
    body = Part("Body", (0.80, 0.12, 0.10, 1.0))
    body.extrusion(PROFILE, WIDTH, open_edges=(0,))

    windows = Part("Windows", (0.55, 0.70, 0.85, 1.0))
    side_window = [(-1.45, 1.00), (-1.05, 0.98), (0.45, 0.98), (0.02, 1.32), (-1.02, 1.33)]
    windows.plate(side_window, WIDTH / 2 + 0.004, 1)
    windows.plate(side_window, -WIDTH / 2 - 0.004, -1)
    # The windscreen lies along the profile's slope from the bonnet to the roof.
    windows.box((0.60, 0.01, WIDTH - 0.16), center=(0.305, 1.16, 0), turn=rotation_z(-42.6),
                skip=("+x", "-x", "-y", "+z", "-z"))

    wheels = Part("Wheels", (0.13, 0.13, 0.14, 1.0))
    wheels.wheels((-1.25, 1.25), WIDTH / 2 - 0.05, 0.33, 0.24)
    return [body, windows, wheels]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "car.glb"), "Car", build())

"""Writes van.glb: a panel van, 4.8 m long and 1.9 m wide, for the depot level.

Run from anywhere: python3 content/models/van.py
Parts: the body (a side profile pushed out to the van's width), the windows (the cab's side
windows, the windscreen and the two rear-door windows) and the four wheels. Its front faces
+X. The roof, at two metres, is left open: nobody standing beside the van can see or
spray it, so the level covers it with a roof rack instead.
"""

import os

from glb_writer import Part, rotation_z, write_glb

LENGTH, WIDTH = 4.8, 1.9
ROOF = 1.95

# The side profile, counter-clockwise from the rear bottom corner, in metres above the road.
PROFILE = [
    (-2.40, 0.35), (2.40, 0.35), (2.46, 0.60), (2.36, 0.88), (1.75, 1.00), (1.20, 1.75),
    (1.00, ROOF), (-2.35, ROOF), (-2.40, 1.88),
]
OPEN = (0, 6)  # the underside and the roof


def build():
    body = Part("Body", (0.92, 0.92, 0.9, 1.0))
    body.extrusion(PROFILE, WIDTH, open_edges=OPEN)

    windows = Part("Windows", (0.45, 0.6, 0.72, 1.0))
    side_window = [(0.15, 1.20), (1.45, 1.20), (1.13, 1.68), (0.15, 1.68)]
    windows.plate(side_window, WIDTH / 2 + 0.004, 1)
    windows.plate(side_window, -WIDTH / 2 - 0.004, -1)
    # The windscreen lies along the profile's slope from the bonnet to the roof.
    windows.box((0.78, 0.01, WIDTH - 0.16), center=(1.48, 1.38, 0), turn=rotation_z(-53.7),
                skip=("+x", "-x", "-y", "+z", "-z"))
    for z in (-0.45, 0.45):
        windows.box((0.01, 0.45, 0.7), center=(-2.405, 1.45, z),
                    skip=("+x", "+y", "-y", "+z", "-z"))

    wheels = Part("Wheels", (0.13, 0.13, 0.14, 1.0))
    wheels.wheels((-1.55, 1.55), WIDTH / 2 - 0.03, 0.36, 0.22)
    return [body, windows, wheels]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "van.glb"), "Van", build())

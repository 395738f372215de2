"""Writes truck.glb: a box truck, 7 m long, for the depot level.

Run from anywhere: python3 content/models/truck.py
Parts: the cab (its roof a wind deflector sloping up to the cargo box), the cargo box, the
windows, the wheels and the front bumper. Its front faces +X. The cargo box's roof (3.6 m up,
above anyone's eyes) and the underside are left out: no spray from the ground reaches them,
so the level lays a plain roof over the model.
"""

import os

from glb_writer import Part, rotation_x, write_glb

WIDTH = 2.4
CAB_X = (2.0, 3.5)  # rear and front of the cab
CAB_Y = (0.9, 2.9)
BOX_X = (-3.5, 2.0)
BOX_Y = (1.0, 3.6)
ALL = ("+x", "-x", "+y", "-y", "+z", "-z")


def only(*faces):
    """The faces a box leaves out when it keeps just these."""
    return tuple(f for f in ALL if f not in faces)


def build():
    cab = Part("Cab", (0.78, 0.16, 0.10, 1.0))
    # Its back is flush with the cargo box's front.
    cab.box((CAB_X[1] - CAB_X[0], CAB_Y[1] - CAB_Y[0], WIDTH),
            center=((CAB_X[0] + CAB_X[1]) / 2, (CAB_Y[0] + CAB_Y[1]) / 2, 0),
            skip=("-x", "+y", "-y"))
    # The wind deflector is the cab's roof: it slopes from the windscreen's top up to the
    # cargo box's top and covers its front, which a flat roof would hide from the ground.
    cab.extrusion([(CAB_X[0], CAB_Y[1]), (CAB_X[1], CAB_Y[1]), (CAB_X[0], BOX_Y[1])], WIDTH,
                  open_edges=(0, 2))

    cargo = Part("Cargo Box", (0.93, 0.93, 0.90, 1.0))
    length, height = BOX_X[1] - BOX_X[0], BOX_Y[1] - BOX_Y[0]
    cargo.box((length, height, WIDTH), center=((BOX_X[0] + BOX_X[1]) / 2, (BOX_Y[0] + BOX_Y[1]) / 2, 0),
              skip=("+x", "+y", "-y"))

    windows = Part("Windows", (0.50, 0.64, 0.76, 1.0))
    windows.box((0.01, 0.85, WIDTH - 0.3), center=(CAB_X[1] + 0.005, 2.35, 0), skip=only("+x"))
    for side, face in ((1, "+z"), (-1, "-z")):
        windows.box((0.85, 0.75, 0.01), center=(2.85, 2.35, side * (WIDTH / 2 + 0.005)),
                    skip=only(face))

    wheels = Part("Wheels", (0.12, 0.12, 0.13, 1.0))
    for x in (2.7, -1.6, -2.7):
        for z in (-1.0, 1.0):
            outer = "top" if z > 0 else "bottom"  # turned: the cylinder's top looks along +Z
            # Up to the cab's floor, so no tread hides inside the body.
            wheels.frustum(0.45, 0.45, 0.34, center=(x, 0.45, z), turn=rotation_x(90), segments=22,
                           caps=(outer,))

    bumper = Part("Bumper", (0.55, 0.56, 0.58, 1.0))
    bumper.box((0.2, 0.45, WIDTH), center=(CAB_X[1] + 0.05, CAB_Y[0] - 0.225, 0),
               skip=("-x", "-y"))
    for z in (-0.85, 0.85):  # headlights on its face
        bumper.box((0.03, 0.16, 0.36), center=(CAB_X[1] + 0.165, CAB_Y[0] - 0.2, z),
                   skip=("-x",))
    return [cab, cargo, windows, wheels, bumper]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "truck.glb"), "Box Truck", build())

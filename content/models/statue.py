"""Writes statue.glb: a bronze explorer, 1.75 m tall, on a stone plinth 1.15 m high.

Run from anywhere: python3 content/models/statue.py
Parts: the plinth (its sides and the capstone), the figure (legs, boots, coat, shoulders,
arms hands and a rolled map) and the head (with its neck and hat). It looks towards +Z.
"""

import os

from glb_writer import Part, rotation_x, rotation_z, write_glb

TOP = 1.15  # the capstone's top, where the figure stands


def build():
    # Faces on the ground or inside the next piece are left out: no spray reaches them.
    plinth = Part("Plinth", (0.74, 0.72, 0.67, 1.0))
    plinth.box((1.1, 1.0, 1.1), center=(0, 0.5, 0), skip=("-y", "+y"))
    plinth.box((1.3, 0.15, 1.3), center=(0, TOP - 0.075, 0), skip=("-y",))

    figure = Part("Figure", (0.36, 0.50, 0.42, 1.0))
    for x in (-0.13, 0.13):
        figure.box((0.16, 0.10, 0.30), center=(x, TOP + 0.05, 0.05), skip=("-y",))  # boots
        # The legs end just inside the coat's hem: above it no spray gets between them.
        figure.frustum(0.08, 0.09, 0.50, center=(x, TOP + 0.10 + 0.25, 0), caps=())
    figure.frustum(0.31, 0.22, 0.78, center=(0, TOP + 0.55 + 0.39, 0), caps=())  # coat
    # The shoulders slope from the coat's collar to the neck, and round off over the arms.
    figure.frustum(0.22, 0.06, 0.12, center=(0, TOP + 1.39, 0), caps=())
    for side in (-1, 1):
        figure.sphere(0.085, center=(side * 0.27, TOP + 1.33, 0), segments=12, rings=8)
    # Arms hang a little away from the coat; the right hand holds a rolled map upright.
    for side in (-1, 1):
        figure.frustum(0.055, 0.075, 0.62, center=(side * 0.30, TOP + 1.05, 0),
                       turn=rotation_z(side * 12), caps=())
        figure.sphere(0.065, center=(side * 0.36, TOP + 0.72, 0.02))
    figure.frustum(0.045, 0.045, 0.46, center=(0.37, TOP + 0.76, 0.09), turn=rotation_x(-10),
                   caps=("top", "bottom"))  # the map

    head = Part("Head", (0.40, 0.55, 0.46, 1.0))
    head.frustum(0.065, 0.065, 0.14, center=(0, TOP + 1.41, 0), caps=())  # neck
    head.sphere(0.125, center=(0, TOP + 1.55, 0.01), squash=(0.9, 1.05, 1.0))
    head.frustum(0.22, 0.22, 0.02, center=(0, TOP + 1.64, 0), caps=("top", "bottom"))  # brim
    head.frustum(0.12, 0.11, 0.14, center=(0, TOP + 1.72, 0), caps=("top",))  # crown
    return [plinth, figure, head]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "statue.glb"), "Explorer Statue", build())

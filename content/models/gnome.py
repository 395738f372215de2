"""Writes gnome.glb: a garden gnome, 0.62 m tall, standing on a round plinth.

Run from anywhere: python3 content/models/gnome.py
Parts: the plinth, the coat, the face (with its nose), the beard and the hat, each its own
colour, so each washes and counts on its own. It looks towards +Z.
"""

import os

from glb_writer import Part, rotation_x, write_glb


def build():
    # Caps resting on the ground or hidden inside the next piece are left out: no spray
    # reaches them.
    plinth = Part("Plinth", (0.55, 0.55, 0.52, 1.0))
    plinth.frustum(0.17, 0.15, 0.06, center=(0, 0.03, 0), caps=("top",))

    coat = Part("Coat", (0.16, 0.34, 0.70, 1.0))
    coat.frustum(0.15, 0.09, 0.26, center=(0, 0.19, 0), caps=())
    coat.frustum(0.045, 0.04, 0.05, center=(0, 0.05 + 0.025, 0.07), caps=("top",))  # a boot

    face = Part("Face", (0.96, 0.76, 0.64, 1.0))
    face.sphere(0.085, center=(0, 0.38, 0), segments=18, rings=10)
    face.sphere(0.025, center=(0, 0.385, 0.085), segments=10, rings=6, squash=(1, 0.9, 1.1))

    beard = Part("Beard", (0.95, 0.95, 0.93, 1.0))
    # Hangs from the chin down the coat: a cone pointing down, tipped forward a little.
    beard.frustum(0.002, 0.08, 0.17, center=(0, 0.29, 0.085), turn=rotation_x(14), caps=())

    hat = Part("Hat", (0.82, 0.10, 0.12, 1.0))
    hat.frustum(0.095, 0.0, 0.22, center=(0, 0.53, -0.01), turn=rotation_x(-8), caps=())
    return [plinth, coat, face, beard, hat]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "gnome.glb"), "Garden Gnome", build())

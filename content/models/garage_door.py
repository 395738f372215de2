"""Writes garage_door.glb: a sectional garage door, 2.6 m wide and 2.2 m tall, in its frame.

Run from anywhere: python3 content/models/garage_door.py
Parts: the four door sections (each with a row of raised panels and a thin groove between
sections) and the frame (two jambs and the header, the trim a door is hung in). The door
faces +Z, towards the driveway; behind it is the garage, so the backs are left out. It
stands on its origin, centred along X.
"""

import os

from glb_writer import Part, write_glb

WIDTH = 2.6
HEIGHT = 2.2
SECTIONS = 4
GROOVE = 0.012
THICKNESS = 0.045
PANELS = 4  # raised panels across each section
TRIM = 0.12


def build():
    sections = Part("Door Sections", (0.93, 0.93, 0.9, 1.0))
    tall = HEIGHT / SECTIONS
    for i in range(SECTIONS):
        y = tall * (i + 0.5)
        # The section's face, with its edges down into the grooves; its back is inside.
        skip = ["-z"]
        if i == 0:
            skip.append("-y")  # on the ground
        if i == SECTIONS - 1:
            skip.append("+y")  # under the header
        sections.box((WIDTH, tall - GROOVE, THICKNESS), center=(0, y, 0),
                     skip=tuple(skip) + ("+x", "-x"))
        # Raised panels, standing a little proud of the face.
        gap = 0.1
        panel = (WIDTH - gap * (PANELS + 1)) / PANELS
        for k in range(PANELS):
            x = -WIDTH / 2 + gap + panel / 2 + k * (panel + gap)
            sections.box((panel, tall - 0.18, 0.016),
                         center=(x, y, THICKNESS / 2 + 0.008), skip=("-z",))
    # A handle on the lowest section.
    sections.box((0.24, 0.035, 0.035), center=(0, tall * 0.5 - 0.12, THICKNESS / 2 + 0.035),
                 skip=("-z",))

    frame = Part("Door Frame", (0.98, 0.98, 0.97, 1.0))
    depth = 0.08
    z = THICKNESS / 2 - depth / 2 + 0.03  # standing a little in front of the door
    for x in (-WIDTH / 2 - TRIM / 2, WIDTH / 2 + TRIM / 2):
        frame.box((TRIM, HEIGHT + TRIM, depth), center=(x, (HEIGHT + TRIM) / 2, z),
                  skip=("-y", "-z"))
    frame.box((WIDTH, TRIM, depth), center=(0, HEIGHT + TRIM / 2, z),
              skip=("+x", "-x", "-z"))
    return [sections, frame]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_glb(os.path.join(here, "garage_door.glb"), "Garage Door", build())

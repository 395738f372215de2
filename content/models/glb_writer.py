"""Writes the game's props as glTF 2.0 binary models (.glb) from plain Python.

Each model script (car.py, bench.py, gnome.py) builds its parts from the shapes here and
calls write_glb. Every part gets a texture layout in which each face has texels of its own
with a gutter around it, as the game's own shape builders do, so any part can be washed:
the painting kit refuses a mesh whose layout overlaps itself.

Axes are glTF's: +Y up, the model's front towards +Z, lengths in metres, triangles counter-
clockwise seen from outside. Colours are given in sRGB and written linear, as glTF wants.
"""

import json
import math
import struct
import zlib

# The game gives each part a texture sized by its area: TEXELS_PER_METRE along the surface,
# never less than SMALLEST_SIDE a side (content/surface_texture_size.h). Each part's
# gutters are sized for the texture it will get: four texels between two faces' areas, two
# along the texture's edges; and no area is thinner than two texels, so a sliver of a face
# still has texels to wash.
TEXELS_PER_METRE = 32
SMALLEST_SIDE = 32
GUTTER_TEXELS = 4.0
THINNEST_TEXELS = 2.0


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalized(a):
    length = math.sqrt(dot(a, a))
    return scale(a, 1.0 / length) if length > 1e-12 else (0.0, 1.0, 0.0)


def rotation_x(degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda p: (p[0], c * p[1] - s * p[2], s * p[1] + c * p[2])


def rotation_z(degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda p: (c * p[0] - s * p[1], s * p[0] + c * p[1], p[2])


class Part:
    """One mesh primitive with one material: vertices, triangles and charts (the pieces
    that each get an area of the texture)."""

    def __init__(self, name, color, texture=None):
        self.name = name
        self.color = color  # sRGB, with alpha
        self.texture = texture  # (width, height, rows of (r, g, b, a)) or None
        self.positions, self.normals, self.local, self.chart_of = [], [], [], []
        self.indices = []
        self.charts = []  # (width, height) in metres

    def chart(self, width, height):
        self.charts.append((max(width, 0.0), max(height, 0.0)))
        return len(self.charts) - 1

    def vertex(self, position, normal, local, chart):
        self.positions.append(tuple(float(v) for v in position))
        self.normals.append(normalized(normal))
        self.local.append(local)
        self.chart_of.append(chart)
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        """Adds a triangle, wound so it faces the way its first vertex's normal points."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        if dot(cross(sub(pb, pa), sub(pc, pa)), self.normals[a]) < 0:
            b, c = c, b
        self.indices += [a, b, c]

    # --- Shapes -------------------------------------------------------------------------

    def box(self, size, center=(0, 0, 0), turn=None, skip=()):
        """A box; `turn` (a function on points) turns it about its centre. Faces named in
        `skip` ("+x", "-y"...: before the turn) are left out: those resting on the ground
        or hidden against another piece, which no spray reaches."""
        turn = turn or (lambda p: p)
        h = scale(size, 0.5)
        faces = [  # name, normal, u, v with u x v = normal
            ("+x", (1, 0, 0), (0, 0, -1), (0, 1, 0)), ("-x", (-1, 0, 0), (0, 0, 1), (0, 1, 0)),
            ("+y", (0, 1, 0), (1, 0, 0), (0, 0, -1)), ("-y", (0, -1, 0), (1, 0, 0), (0, 0, 1)),
            ("+z", (0, 0, 1), (1, 0, 0), (0, 1, 0)), ("-z", (0, 0, -1), (-1, 0, 0), (0, 1, 0)),
        ]
        for name, n, u, v in faces:
            if name in skip:
                continue
            hn, hu, hv = abs(dot(h, n)), abs(dot(h, u)), abs(dot(h, v))
            chart = self.chart(2 * hu, 2 * hv)
            c = scale(n, hn)
            corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
            ids = []
            for su, sv in corners:
                p = add(c, add(scale(u, su * hu), scale(v, sv * hv)))
                ids.append(self.vertex(add(center, turn(p)), turn(n),
                                       ((su + 1) * hu, (sv + 1) * hv), chart))
            self.triangle(ids[0], ids[1], ids[2])
            self.triangle(ids[0], ids[2], ids[3])

    def frustum(self, bottom_radius, top_radius, height, center=(0, 0, 0), turn=None,
                segments=24, caps=("bottom", "top")):
        """A cylinder (equal radii) or a cone cut flat (a radius of 0 makes a point), along
        Y about `center`; `turn` turns it. Only the `caps` named are closed."""
        turn = turn or (lambda p: p)
        half = height * 0.5
        slope = (bottom_radius - top_radius) / height
        slant = math.hypot(height, bottom_radius - top_radius)
        widest = max(bottom_radius, top_radius)
        # The side in two halves, each laid flat by its widest ring.
        for half_index in range(2):
            k0, k1 = half_index * segments // 2, (half_index + 1) * segments // 2
            width = 2 * math.pi * widest * (k1 - k0) / segments
            chart = self.chart(width, slant)
            column = []
            for k in range(k0, k1 + 1):
                a = 2 * math.pi * k / segments
                ring = (math.cos(a), 0.0, -math.sin(a))
                n = normalized((ring[0], slope, ring[2]))
                along = width * (k - k0) / (k1 - k0)
                # The narrow end keeps its share of the width, so the side is not sheared.
                squeeze_bottom = bottom_radius / widest if widest > 0 else 1
                squeeze_top = top_radius / widest if widest > 0 else 1
                middle = width * 0.5
                lb = middle + (along - middle) * squeeze_bottom
                lt = middle + (along - middle) * squeeze_top
                b = self.vertex(add(center, turn(add(scale(ring, bottom_radius), (0, -half, 0)))),
                                turn(n), (lb, 0.0), chart)
                t = self.vertex(add(center, turn(add(scale(ring, top_radius), (0, half, 0)))),
                                turn(n), (lt, slant), chart)
                column.append((b, t))
            for (b0, t0), (b1, t1) in zip(column, column[1:]):
                if bottom_radius > 0:
                    self.triangle(b0, b1, t1 if top_radius > 0 else t0)
                if top_radius > 0:
                    self.triangle(b0, t1, t0)
        for cap, y, radius, n in (("bottom", -half, bottom_radius, (0, -1, 0)),
                                  ("top", half, top_radius, (0, 1, 0))):
            if radius <= 0 or cap not in caps:
                continue
            chart = self.chart(2 * radius, 2 * radius)
            centre = self.vertex(add(center, turn((0, y, 0))), turn(n), (radius, radius), chart)
            ring = []
            for k in range(segments + 1):
                a = 2 * math.pi * k / segments
                p = (math.cos(a) * radius, y, -math.sin(a) * radius)
                ring.append(self.vertex(add(center, turn(p)), turn(n),
                                        (radius + p[0], radius - p[2]), chart))
            for r0, r1 in zip(ring, ring[1:]):
                self.triangle(centre, r0, r1)

    def sphere(self, radius, center=(0, 0, 0), segments=16, rings=10, squash=(1, 1, 1)):
        """A latitude-longitude sphere, one square chart from pole to pole; `squash` scales
        it per axis (an egg, a nose)."""
        side = math.pi * radius * math.sqrt(2)
        chart = self.chart(side, side)
        grid = []
        for j in range(rings + 1):
            phi = -math.pi / 2 + math.pi * j / rings
            row = []
            for i in range(segments + 1):
                theta = 2 * math.pi * i / segments
                d = (math.cos(phi) * math.cos(theta), math.sin(phi), -math.cos(phi) * math.sin(theta))
                p = (d[0] * radius * squash[0], d[1] * radius * squash[1], d[2] * radius * squash[2])
                n = (d[0] / squash[0], d[1] / squash[1], d[2] / squash[2])
                row.append(self.vertex(add(center, p), n,
                                       (side * i / segments, side * j / rings), chart))
            grid.append(row)
        for j in range(rings):
            for i in range(segments):
                a, b, c, d = grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]
                if j != 0:
                    self.triangle(a, b, c)
                if j != rings - 1:
                    self.triangle(a, c, d)

    def plate(self, outline, z, facing):
        """A flat counter-clockwise outline in the XY plane at `z`, one-sided, looking
        along +Z (facing 1) or -Z (facing -1)."""
        xs, ys = [p[0] for p in outline], [p[1] for p in outline]
        chart = self.chart(max(xs) - min(xs), max(ys) - min(ys))
        ids = []
        for p in outline:
            u = p[0] - min(xs) if facing > 0 else max(xs) - p[0]
            ids.append(self.vertex((p[0], p[1], z), (0, 0, facing), (u, p[1] - min(ys)), chart))
        for a, b, c in triangulate(outline):
            self.triangle(ids[a], ids[b], ids[c])

    def extrusion(self, outline, depth, center=(0, 0, 0), smooth_degrees=40, open_edges=()):
        """A counter-clockwise outline in the XY plane pushed out along Z by `depth`: caps
        front and back and a face per edge, smooth across gentle corners. The edges whose
        indices are in `open_edges` get no face (the underside of a car body)."""
        n = len(outline)
        lengths, normals = [], []
        for i in range(n):
            a, b = outline[i], outline[(i + 1) % n]
            e = (b[0] - a[0], b[1] - a[1])
            lengths.append(math.hypot(*e))
            normals.append(normalized((e[1], -e[0], 0.0)))
        smooth = math.cos(math.radians(smooth_degrees))

        def corner(before, after, for_after):
            if dot(normals[before], normals[after]) >= smooth:
                return normalized(add(normals[before], normals[after]))
            return normals[after] if for_after else normals[before]

        # The sides in runs of about equal length, so no strip is much longer than the caps.
        total = sum(lengths)
        width = max(p[0] for p in outline) - min(p[0] for p in outline)
        runs = max(1, min(n, round(total / max(width, depth))))
        start, chart, run, along = 0.0, None, None, 0.0
        half = depth * 0.5
        for i in range(n):
            this_run = min(runs - 1, int((start + lengths[i] / 2) / total * runs))
            start += lengths[i]
            if i in open_edges:
                continue
            if this_run != run:
                run = this_run
                run_length = sum(lengths[k] for k in range(i, n) if k not in open_edges and
                                 min(runs - 1, int((sum(lengths[:k]) + lengths[k] / 2) / total * runs)) == run)
                chart, along = self.chart(run_length, depth), 0.0
            a, b = outline[i], outline[(i + 1) % n]
            n0, n1 = corner((i - 1) % n, i, True), corner(i, (i + 1) % n, False)
            ids = [
                self.vertex(add(center, (a[0], a[1], -half)), n0, (along, 0.0), chart),
                self.vertex(add(center, (b[0], b[1], -half)), n1, (along + lengths[i], 0.0), chart),
                self.vertex(add(center, (b[0], b[1], half)), n1, (along + lengths[i], depth), chart),
                self.vertex(add(center, (a[0], a[1], half)), n0, (along, depth), chart),
            ]
            self.triangle(ids[0], ids[1], ids[2])
            self.triangle(ids[0], ids[2], ids[3])
            along += lengths[i]
        moved = [(p[0] + center[0], p[1] + center[1]) for p in outline]
        self.plate(moved, center[2] + half, 1)
        self.plate(moved, center[2] - half, -1)

    def wheels(self, xs, half_track, radius, width, segments=20):
        """A vehicle's wheels: one each side at every x in `xs`, standing on the ground and
        rolling along X, `half_track` out from the middle; each shows its tread and its
        outer side (the inner one faces the body)."""
        for x in xs:
            for z in (-half_track, half_track):
                outer = "top" if z > 0 else "bottom"  # turned: the cylinder's top looks along +Z
                self.frustum(radius, radius, width, center=(x, radius, z), turn=rotation_x(90),
                             segments=segments, caps=(outer,))

    # --- Texture layout -----------------------------------------------------------------

    def area(self):
        """The part's surface in square metres."""
        total = 0.0
        for t in range(0, len(self.indices), 3):
            a, b, c = (self.positions[i] for i in self.indices[t:t + 3])
            n = cross(sub(b, a), sub(c, a))
            total += 0.5 * math.sqrt(dot(n, n))
        return total

    def texture_side(self):
        """The side of the texture the game gives this part, and the charts' places on it:
        the smallest side whose gutters are wide enough for the texture the layout then
        earns. Narrower gutters leave the faces more of the texture, which earns a smaller
        one, so the side is found by bisection."""
        area = self.area()

        def earned(side):
            places = pack(self.charts, GUTTER_TEXELS / side, THINNEST_TEXELS / side)
            if places is None:
                return None, None
            uvs, used = self.coordinates(places), 0.0
            for t in range(0, len(self.indices), 3):
                (ax, ay), (bx, by), (cx, cy) = (uvs[i] for i in self.indices[t:t + 3])
                used += 0.5 * abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay))
            return max(SMALLEST_SIDE, TEXELS_PER_METRE * math.sqrt(area / used)), places

        lo, hi = SMALLEST_SIDE, SMALLEST_SIDE
        while earned(hi)[0] is None or earned(hi)[0] > hi:
            lo, hi = hi, hi * 2
        for _ in range(30):
            mid = (lo + hi) / 2
            side, _ = earned(mid)
            lo, hi = (mid, hi) if side is None or side > mid else (lo, mid)
        return hi, earned(hi)[1]

    def layout(self):
        """Places every chart on the texture and gives each vertex its texture coordinate."""
        return self.coordinates(self.texture_side()[1])

    def coordinates(self, places):
        """Each vertex's texture coordinate, its chart at the given place."""
        uvs = []
        for local, c in zip(self.local, self.chart_of):
            (ox, oy), (ex, ey), turned = places[c]
            w, h = self.charts[c]
            lx, ly = (local[1], w - local[0]) if turned else local
            lw, lh = (h, w) if turned else (w, h)
            uvs.append((ox + (lx / lw * ex if lw > 0 else 0), oy + (ly / lh * ey if lh > 0 else 0)))
        return uvs


def pack(sizes, gutter, thinnest):
    """Shelf packing: charts lying down, tallest first, in rows, each at least `thinnest`
    across; the largest scale that fits the unit square, found by bisection. Gives each
    chart's corner, extent (lying) and whether it lies on its side, or None when even
    charts of no size do not fit with their gutters."""
    lying = [(max(w, h), min(w, h)) for w, h in sizes]
    order = sorted(range(len(sizes)), key=lambda i: -lying[i][1])

    def fits(s, places=None):
        x = y = row = 0.0
        for i in order:
            extent = (max(lying[i][0] * s, thinnest), max(lying[i][1] * s, thinnest))
            w, h = extent[0] + gutter, extent[1] + gutter
            if w > 1:
                return False
            if x + w > 1:
                y, x, row = y + row, 0.0, 0.0
            if places is not None:
                places[i] = ((x + gutter / 2, y + gutter / 2), extent, sizes[i][1] > sizes[i][0])
            x += w
            row = max(row, h)
        return y + row <= 1

    lo, hi = 0.0, 1.0 / max(max(w, h) for w, h in sizes)
    if not fits(lo):
        return None  # the gutters alone do not fit
    for _ in range(50):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if fits(mid) else (lo, mid)
    places = [None] * len(sizes)
    fits(lo, places)
    return places


def triangulate(p):
    """Ear clipping of a simple counter-clockwise polygon."""
    def cross2(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def inside(q, a, b, c):
        return cross2(a, b, q) >= 0 and cross2(b, c, q) >= 0 and cross2(c, a, q) >= 0

    left, out = list(range(len(p))), []
    while len(left) > 3:
        for k in range(len(left)):
            a, b, c = left[k - 1], left[k], left[(k + 1) % len(left)]
            if cross2(p[a], p[b], p[c]) <= 0:
                continue
            if any(inside(p[q], p[a], p[b], p[c]) for q in left if q not in (a, b, c)):
                continue
            out.append((a, b, c))
            left.pop(k)
            break
        else:
            raise ValueError("the outline is not a simple counter-clockwise polygon")
    out.append(tuple(left))
    return out


def png(width, height, rows):
    """A PNG file of RGBA rows, the first row the picture's top."""
    raw = b"".join(b"\x00" + bytes(c for texel in row for c in texel) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def write_glb(path, model_name, parts, translation=(0, 0, 0)):
    """One root node named after the model, one child node and mesh per part."""
    binary = bytearray()
    views, accessors, meshes, materials, nodes = [], [], [], [], []
    images, textures = [], []

    def view(data, target=None):
        while len(binary) % 4:
            binary.append(0)
        entry = {"buffer": 0, "byteOffset": len(binary), "byteLength": len(data)}
        if target:
            entry["target"] = target
        binary.extend(data)
        views.append(entry)
        return len(views) - 1

    def accessor(values, kind, component=5126, target=34962, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3}[kind]
        fmt = {5126: "f", 5125: "I"}[component]
        flat = [c for v in values for c in (v if width > 1 else (v,))]
        entry = {"bufferView": view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target),
                 "componentType": component, "count": len(values), "type": kind}
        if bounds:
            entry["min"] = [min(v[i] for v in values) for i in range(width)]
            entry["max"] = [max(v[i] for v in values) for i in range(width)]
        accessors.append(entry)
        return len(accessors) - 1

    for part in parts:
        attributes = {
            "POSITION": accessor(part.positions, "VEC3", bounds=True),
            "NORMAL": accessor(part.normals, "VEC3"),
            "TEXCOORD_0": accessor(part.layout(), "VEC2"),
        }
        indices = accessor(part.indices, "SCALAR", component=5125, target=34963)
        material = {"name": part.name,
                    "pbrMetallicRoughness": {
                        "baseColorFactor": [srgb_to_linear(c) for c in part.color[:3]] + [part.color[3]],
                        "metallicFactor": 0.0, "roughnessFactor": 0.8}}
        if part.texture:
            width, height, rows = part.texture
            images.append({"bufferView": view(png(width, height, rows)), "mimeType": "image/png"})
            textures.append({"source": len(images) - 1})
            material["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(textures) - 1}
        materials.append(material)
        meshes.append({"name": part.name, "primitives": [
            {"attributes": attributes, "indices": indices, "material": len(materials) - 1}]})
        nodes.append({"name": part.name, "mesh": len(meshes) - 1})
    nodes.append({"name": model_name, "children": list(range(len(parts))),
                  "translation": list(translation)})
    document = {
        "asset": {"version": "2.0", "generator": "Washer content/models/glb_writer.py"},
        "scene": 0, "scenes": [{"nodes": [len(nodes) - 1]}], "nodes": nodes, "meshes": meshes,
        "materials": materials, "accessors": accessors, "bufferViews": views,
        "buffers": [{"byteLength": len(binary)}],
    }
    if images:
        document["images"], document["textures"] = images, textures
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    while len(binary) % 4:
        binary.append(0)
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as out:
        out.write(struct.pack("<4sII", b"glTF", 2, total))
        out.write(struct.pack("<I4s", len(text), b"JSON") + text)
        out.write(struct.pack("<I4s", len(binary), b"BIN\x00") + bytes(binary))

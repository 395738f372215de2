#!/usr/bin/env python3
"""Writes the hero, gun and roster catalogues and the heroes' sprites.

The catalogue is authored here, in one table, and written out as the JSON files the game
reads (heroes.json, guns.json, roster.json) plus one portrait PNG per hero under sprites/.
Run it again after changing the table; the output is deterministic.
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# name, coin price, gold price, strength, stamina, health, potential, colour (RGB 0-255).
# Ten heroes: the hero screen has a model, a highlighter and a side button for each of the
# hero types Hero_1 to Hero_10, and a lookup by type maps Hero_11 onto the first hero. Saves
# that hold an eleventh record (the old game's) keep it; only new entries may be appended.
HEROES = [
    ("Splash",   0,     0,   120, 110, 130, 100, (52, 152, 219)),
    ("Foam",     2500,  40,  140, 120, 120, 130, (236, 240, 241)),
    ("Bubbles",  4000,  60,  150, 150, 140, 150, (155, 89, 182)),
    ("Rinse",    5500,  80,  170, 160, 150, 160, (26, 188, 156)),
    ("Scrub",    7500,  100, 190, 170, 170, 180, (230, 126, 34)),
    ("Mist",     9000,  120, 200, 190, 180, 200, (149, 165, 166)),
    ("Torrent",  11000, 140, 220, 200, 200, 210, (41, 128, 185)),
    ("Drizzle",  13000, 160, 230, 220, 210, 230, (127, 140, 141)),
    ("Tide",     15000, 180, 250, 230, 240, 240, (22, 160, 133)),
    ("Squeegee", 18000, 220, 270, 260, 250, 260, (241, 196, 15)),
]

GUNS = ["Pistol", "AK47", "M4", "SMG"] + ["Gun%d" % i for i in range(1, 13)]

TEAMS = [1, 2]  # TeamA, TeamB alternate through the roster


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# What each hero wears and the skin under it, in catalogue order. The 3D figures of the
# menus (content/hero_models.cpp) wear the same hats and skins; keep the two in step.
SKINS = [(245, 204, 168), (209, 153, 115), (153, 107, 77), (252, 219, 191), (115, 77, 56)]
LOOKS = [("cap", 0), ("foam", 3), ("bubble", 1), ("bucket", 2), ("hard_hat", 0),
         ("hood", 4), ("headband", 1), ("rain_hat", 3), ("beanie", 2), ("top_hat", 0)]

SPRITE_SIZE = 128
SUPERSAMPLE = 3  # samples per texel along each axis, for smooth edges


def shade(colour, by):
    return tuple(max(0, min(255, int(c * by))) for c in colour)


def tint(colour, toward_white):
    return tuple(int(c + (255 - c) * toward_white) for c in colour)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def hat_shapes(hat, suit):
    """The hat's shapes, drawn over the head; `behind` ones go under it."""
    dark = shade(suit, 0.7)
    rubber = (33, 36, 43)
    yellow = (250, 204, 46)
    white = (247, 250, 255)
    behind, over = [], []
    if hat == "cap":
        over += [(both(ellipse(0, 0.34, 0.4, 0.3), rect(-1, 0.34, 1, 1)), suit),
                 (ellipse(0.2, 0.33, 0.34, 0.06), dark)]
    elif hat == "foam":
        for cx, cy, r in ((0, 0.5, 0.26), (-0.26, 0.42, 0.18), (0.27, 0.43, 0.19),
                          (0.05, 0.7, 0.17), (-0.15, 0.62, 0.15), (0.2, 0.62, 0.14)):
            over.append((ellipse(cx, cy, r, r * 0.92), white))
    elif hat == "bubble":
        behind.append((ellipse(0, 0.06, 0.62, 0.62), (200, 235, 255, 80)))
        over += [(ellipse(0, 0.06, 0.62, 0.62), (200, 235, 255, 60)),
                 (both(ellipse(-0.28, 0.36, 0.16, 0.1), ellipse(0, 0.06, 0.62, 0.62)),
                  (255, 255, 255, 170)),
                 (rect(-0.34, -0.5, 0.34, -0.42), dark)]
    elif hat == "bucket":
        over += [(lambda x, y: 0.3 <= y <= 0.62 and abs(x) <= 0.34 - (y - 0.3) * 0.3, suit),
                 (ellipse(0, 0.3, 0.58, 0.08), dark)]
    elif hat == "hard_hat":
        over += [(both(ellipse(0, 0.32, 0.42, 0.36), rect(-1, 0.32, 1, 1)), suit),
                 (rect(-0.5, 0.27, 0.5, 0.34), suit),
                 (rect(-0.035, 0.34, 0.035, 0.68), dark),
                 (ellipse(0, 0.47, 0.09, 0.07), (255, 242, 178))]
    elif hat == "hood":
        behind.append((ellipse(0, 0.08, 0.55, 0.58), suit))
        over += [(rect(-0.32, 0.12, 0.32, 0.17), rubber),
                 (ellipse(-0.13, 0.14, 0.11, 0.09), (51, 77, 97)),
                 (ellipse(0.13, 0.14, 0.11, 0.09), (51, 77, 97))]
    elif hat == "headband":
        steel = (178, 186, 199)
        behind += [(rect(-0.64, -0.55, -0.4, 0.12), steel), (ellipse(-0.52, 0.12, 0.12, 0.08), steel)]
        over.append((rect(-0.37, 0.24, 0.37, 0.33), suit))
    elif hat == "rain_hat":
        over += [(ellipse(0, 0.3, 0.62, 0.1), shade(yellow, 0.85)),
                 (both(ellipse(0, 0.32, 0.4, 0.32), rect(-1, 0.32, 1, 1)), yellow)]
    elif hat == "beanie":
        over += [(both(ellipse(0, 0.3, 0.39, 0.4), rect(-1, 0.3, 1, 1)), suit),
                 (rect(-0.4, 0.24, 0.4, 0.36), dark),
                 (ellipse(0, 0.73, 0.12, 0.12), tint(suit, 0.6))]
    elif hat == "top_hat":
        over += [(rect(-0.26, 0.38, 0.26, 0.9), rubber), (rect(-0.27, 0.38, 0.27, 0.48), suit),
                 (ellipse(0, 0.36, 0.5, 0.06), rubber)]
    return behind, over


def hero_sprite(index, colour):
    """The hero's portrait on a round badge in the hero's colour: head and shoulders in the
    hero's overalls, wearing the hero's hat."""
    hat, skin_index = LOOKS[index]
    skin = SKINS[skin_index]
    suit = colour
    rim = (20, 30, 40)
    behind, over = hat_shapes(hat, suit)
    badge = ellipse(0, 0, 1, 1)
    face = [
        (ellipse(-0.37, 0.05, 0.07, 0.11), shade(skin, 0.92)),
        (ellipse(0.37, 0.05, 0.07, 0.11), shade(skin, 0.92)),
        (ellipse(0, 0.05, 0.37, 0.41), skin),
        (ellipse(-0.13, 0.1, 0.05, 0.06), (20, 23, 31)),
        (ellipse(0.13, 0.1, 0.05, 0.06), (20, 23, 31)),
        (ellipse(0, 0.0, 0.06, 0.06), shade(skin, 0.88)),
        (lambda x, y: ellipse(0, -0.1, 0.15, 0.1)(x, y) and not ellipse(0, -0.06, 0.15, 0.1)(x, y)
         and y < -0.1, shade(skin, 0.5)),
    ]
    body = [
        (ellipse(0, -1.05, 0.78, 0.6), suit),
        (rect(-0.28, -0.85, 0.28, -0.5), tint(suit, 0.35)),
        (ellipse(0.14, -0.62, 0.05, 0.05), tint(suit, 0.6)),
        (rect(-0.1, -0.48, 0.1, -0.3), skin),
    ]
    shapes = behind + body + face + over

    def sample(x, y):
        d2 = x * x + y * y
        if d2 > 1:
            return None
        if d2 > 0.92 * 0.92:
            return rim + (255,)
        # A deep shade of the hero's colour behind, lighter at the middle: the overalls in the
        # full colour stand out against it.
        out = list(shade(colour, 0.72 - 0.3 * d2))
        for inside, c in shapes:
            if not badge(x, y) or not inside(x, y):
                continue
            a = c[3] / 255.0 if len(c) == 4 else 1.0
            out = [o + (n - o) * a for o, n in zip(out, c[:3])]
        return tuple(int(v) for v in out) + (255,)

    size, ss = SPRITE_SIZE, SUPERSAMPLE
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    x = ((px + (sx + 0.5) / ss) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / ss) / size) * 2
                    c = sample(x * 1.02, y * 1.02)
                    if c is None:
                        continue
                    for k in range(3):
                        acc[k] += c[k]
                    acc[3] += 255
            n = ss * ss
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                cover = acc[3] / 255
                row.append(tuple(int(acc[k] / cover) for k in range(3)) + (int(alpha),))
        rows.append(row)
    return png(size, size, rows)


def main():
    heroes = []
    roster = []
    for i, (name, coins, gold, strength, stamina, health, potential, colour) in enumerate(HEROES):
        sprite = "catalogue/sprites/hero_%02d.png" % (i + 1)
        with open(os.path.join(HERE, "sprites", "hero_%02d.png" % (i + 1)), "wb") as f:
            f.write(hero_sprite(i, colour))
        heroes.append({
            "heroName": name,
            "heroType": i,
            "isPurchased": i == 0,
            "isHeroEquipped": i == 0,
            "coinBuyPrice": coins,
            "goldBuyPrice": gold,
            "heroSprite": sprite,
            "heroMaterial": {
                "name": "Washer_" + name,
                "color": [round(c / 255.0, 4) for c in colour] + [1.0],
                "metallic": round(0.2 + 0.05 * i, 2),
                "smoothness": round(0.4 + 0.04 * i, 2),
            },
            "strengthValue": strength,
            "staminaValue": stamina,
            "healthValue": health,
            "potentialValue": potential,
        })
        roster.append({
            "playerName": name,
            "playerID": i,
            "playerSprite": sprite,
            "teamType": TEAMS[i % 2],
            "heroType": i,
            "isPlayer": i == 0,
        })
    guns = [{
        "gunName": name,
        "gunType": i,
        "isGunPurchased": i == 0,
        "isGunEquipped": i == 0,
        "coinBuyPrice": 0 if i == 0 else 1500 + 500 * i,
        "goldBuyPrice": 0 if i == 0 else 20 + 10 * i,
    } for i, name in enumerate(GUNS)]

    def write(name, key, items):
        with open(os.path.join(HERE, name), "w") as f:
            json.dump({key: items}, f, indent=1)
            f.write("\n")

    write("heroes.json", "herosData", heroes)
    write("guns.json", "allGunsData", guns)
    write("roster.json", "allPlayerData", roster)


if __name__ == "__main__":
    main()

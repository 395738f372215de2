#!/usr/bin/env python3
"""Writes the hero, gun and roster catalogues and the heroes' sprites.

The catalogue is authored here, in one table, and written out as the JSON files the game
reads (heroes.json, guns.json, roster.json) plus one 64x64 PNG per hero under sprites/.
Run it again after changing the table; the output is deterministic.
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# name, coin price, gold price, strength, stamina, health, potential, colour (RGB 0-255)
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
    ("Gloss",    22000, 260, 290, 280, 290, 290, (231, 76, 60)),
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


def hero_sprite(colour):
    """A round badge in the hero's colour with a white water drop, nothing else on it."""
    size = 64
    r0, g0, b0 = colour
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - 31.5, y - 31.5
            d2 = dx * dx + dy * dy
            if d2 > 31 * 31:
                row.append((0, 0, 0, 0))
                continue
            shade = 1.0 - 0.35 * (d2 / (31 * 31))
            px = (int(r0 * shade), int(g0 * shade), int(b0 * shade), 255)
            if d2 > 28 * 28:
                px = (20, 30, 40, 255)  # rim
            # The drop: a circle with a pointed top.
            ddx, ddy = x - 31.5, y - 36
            in_drop = ddx * ddx + ddy * ddy < 12 * 12 or (y < 36 and y > 14 and abs(ddx) < (y - 14) * 0.55)
            if in_drop:
                px = (250, 250, 255, 255)
            row.append(px)
        rows.append(row)
    return png(size, size, rows)


def main():
    heroes = []
    roster = []
    for i, (name, coins, gold, strength, stamina, health, potential, colour) in enumerate(HEROES):
        sprite = "catalogue/sprites/hero_%02d.png" % (i + 1)
        with open(os.path.join(HERE, "sprites", "hero_%02d.png" % (i + 1)), "wb") as f:
            f.write(hero_sprite(colour))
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

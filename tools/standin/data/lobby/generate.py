#!/usr/bin/env python3
"""Writes the lobby's seed: countries.json, rooms.json and one small PNG flag per country.

Run from anywhere; the output lands beside this script. Deterministic (fixed random seed),
so a rerun changes nothing unless the lists below change.
"""
import json
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# id, Arabic name, flag file (None: an emoji flag instead), three stripe colours, vertical stripes
COUNTRIES = [
    (1, "مصر", "eg", [(0xCE, 0x11, 0x26), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    (2, "السعودية", "sa", [(0x00, 0x6C, 0x35), (0x00, 0x6C, 0x35), (0x00, 0x6C, 0x35)], False),
    (3, "العراق", "iq", [(0xCE, 0x11, 0x26), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    (4, "المغرب", "ma", [(0xC1, 0x27, 0x2D), (0xC1, 0x27, 0x2D), (0xC1, 0x27, 0x2D)], False),
    (5, "الجزائر", "dz", [(0x00, 0x66, 0x33), (0xFF, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)], True),
    (6, "تونس", "tn", [(0xE7, 0x00, 0x13), (0xE7, 0x00, 0x13), (0xE7, 0x00, 0x13)], False),
    (7, "الأردن", "jo", [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF), (0x00, 0x7A, 0x3D)], False),
    (8, "لبنان", "lb", [(0xED, 0x1C, 0x24), (0xFF, 0xFF, 0xFF), (0xED, 0x1C, 0x24)], False),
    (9, "سوريا", "sy", [(0xCE, 0x11, 0x26), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    (10, "الكويت", "kw", [(0x00, 0x7A, 0x3D), (0xFF, 0xFF, 0xFF), (0xCE, 0x11, 0x26)], False),
    (11, "الإمارات", "ae", [(0x00, 0x73, 0x2F), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    (12, "قطر", None, None, False),
    (13, "البحرين", "bh", [(0xFF, 0xFF, 0xFF), (0xCE, 0x11, 0x26), (0xCE, 0x11, 0x26)], True),
    (14, "عُمان", "om", [(0xFF, 0xFF, 0xFF), (0xDB, 0x16, 0x1B), (0x00, 0x8C, 0x45)], False),
    (15, "اليمن", "ye", [(0xCE, 0x11, 0x26), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    (16, "ليبيا", "ly", [(0xE7, 0x00, 0x13), (0x00, 0x00, 0x00), (0x23, 0x9E, 0x46)], False),
    (17, "السودان", "sd", [(0xD2, 0x10, 0x34), (0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00)], False),
    # A large numeric id: its text form must stay an integer.
    (12345678901, "فلسطين", "ps", [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF), (0x00, 0x96, 0x39)], False),
]
EMOJI_FLAGS = {12: "🇶🇦"}

FIRST = ["سهرة", "ليالي", "ديوانية", "مجلس", "صالون", "جلسة", "ملتقى", "واحة", "قهوة", "سمر"]
SECOND = ["الأحباب", "الطرب", "الأصدقاء", "النجوم", "القمر", "الشباب", "الأصالة", "الفن", "الضحك",
          "الذكريات", "الشعر", "القلوب"]
TYPES = ["bronze"] * 6 + ["silver"] * 3 + ["royal"] * 2


def png(width, height, stripes, vertical):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            band = (x * 3 // width) if vertical else (y * 3 // height)
            row += bytes(stripes[band])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rnd = random.Random(20261231)
    os.makedirs(os.path.join(HERE, "flags"), exist_ok=True)
    countries = []
    rooms = []
    room_id = 1000
    for cid, name, code, stripes, vertical in COUNTRIES:
        if code:
            with open(os.path.join(HERE, "flags", code + ".png"), "wb") as f:
                f.write(png(48, 32, stripes, vertical))
            flag = "/standin/flags/" + code + ".png"
        else:
            flag = EMOJI_FLAGS[cid]
        countries.append({"id": cid, "name": name, "flag": flag})
        for n in range(rnd.randint(14, 22)):
            room_id += 1
            kind = rnd.choice(TYPES)
            title = rnd.choice(FIRST) + " " + rnd.choice(SECOND)
            if n % 7 == 3:
                title += " " + name
            open_ = rnd.random() > 0.12
            rooms.append({
                "id": room_id,
                "country_id": cid,
                "name": title,
                "room_type": kind,
                "is_open": open_,
                "is_suspended": open_ and rnd.random() < 0.05,
                "boosted": kind == "royal" and rnd.random() < 0.4,
                "active_count": rnd.choice([0, 0, 1, 2, 3, 5, 8, 13, 21, 34, 55]),
            })
    # Every type the server knows, and one it does not (drawn as bronze).
    rooms[5]["room_type"] = "gold"
    with open(os.path.join(HERE, "countries.json"), "w", encoding="utf-8") as f:
        json.dump({"countries": countries}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(HERE, "rooms.json"), "w", encoding="utf-8") as f:
        json.dump({"rooms": rooms}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(len(countries), "countries,", len(rooms), "rooms")


if __name__ == "__main__":
    main()

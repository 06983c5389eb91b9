#!/usr/bin/env python3
"""Writes default.tfg: the machine data file of the default Fanuc controller,
laid out by hand from the record tables (little-endian, packed). Run once; the
result is checked in and compared byte for byte by the machine data tests."""
import struct
import sys


def text(s, width):
    b = s.encode("ascii")
    assert len(b) < width
    return b + b"\0" * (width - len(b))


def word(supported, address, before, after, mn_mm, mn_in, mx_mm, mx_in, factor, ftype, wid):
    r = struct.pack("<i", supported) + text(address, 12)
    r += struct.pack("<iiii", before, before, after, after)
    r += struct.pack("<ddddd", mn_mm, mn_in, mx_mm, mx_in, factor)
    r += struct.pack("<hhi", ftype, 0, wid)
    assert len(r) == 80
    return r


def decimal_word(address, wid, supported=0):
    return word(supported, address, 4, 4, -99999.999, -9999.9999, 99999.999, 9999.9999, 1.0, 0, wid)


def integer_word(address, wid, supported=0, digits=4):
    return word(supported, address, digits, digits, -99999.0, -99999.0, 99999.0, 99999.0, 1.0, 1, wid)


EMPTY_WORD = b"\0" * 80


def header():
    h = struct.pack("<ih", 3, 0) + text("Mach1", 50) + text("Fanuc", 50)
    h += struct.pack("<ddddd", 100.0, 100.0, 10.0, 0.0, 0.0)
    h += b"." + b"(" + b")" + text("^13^^10^", 30) + b"/"
    h += struct.pack("<iiiiiiii", 16, 5, 5, 1, 0, 0, 0, 0)
    assert len(h) == 212
    return h


def gm(supported, code, modal, group, gid):
    r = struct.pack("<i", supported) + text(code, 10) + struct.pack("<hii", modal, group, gid)
    assert len(r) == 24
    return r


G = ["G00;G0", "G01;G1", "G02;G2", "G03;G3", "G04;G4", "G20", "G21", "G90", "G91", "G40",
     "G41", "G42", "G94", "G95", "G80", "G52", "G53", "G54", "G55", "G56", "G57", "G58", "G59",
     "G96", "G97", "G50", "", "", "G98", "G99", "G27", "G28", "G29", "G43", "G44", "G49",
     "G17", "G18", "G19", "G50", "G51", "G33", "G65", "G66", "G67", "G68", "G69", "G92"]
GROUP = {1: 1, 2: 1, 3: 1, 4: 1, 6: 6, 7: 6, 8: 3, 9: 3, 10: 7, 11: 7, 12: 7, 13: 5, 14: 5,
         17: 14, 18: 14, 19: 14, 20: 14, 21: 14, 22: 14, 23: 14, 24: 2, 25: 2}
M = [("M00;M0", 1), ("M01;M1", 1), ("M30", 1), ("M03;M3", 0), ("M04;M4", 0), ("M05;M5", 0),
     ("M06;M6", 1), ("M07;M7", 1), ("M08;M8", 1), ("M09;M9", 1), ("M19", 1), ("M98", 1),
     ("M99", 1), ("M70", 1), ("M80", 1), ("M71", 1), ("M81", 1)]
W = ["O", "N", "X", "Y", "Z", "U", "V", "W", "I", "J", "K", "R", "F", "F", "RT", "X", "S", "T",
     "O", "", "P", "L", "D", "T", "B"]
W_INTEGER = {101, 102, 119, 120, 121, 122, 123}


def nc_words():
    out = b""
    for i, address in enumerate(W):
        wid = 101 + i
        if wid in (118, 124):
            out += integer_word(address, wid, 1, digits=2)
        elif wid in W_INTEGER:
            out += integer_word(address, wid, 1)
        elif wid == 125:
            out += word(1, address, 4, 4, 0.0, 0.0, 360.0, 360.0, 1.0, 0, wid)
        else:
            out += decimal_word(address, wid, 1)
    return out


# Slots hold words 181, 182, 183, 185, 184, 186, 187 in that order.
DRILL = [(151, "G81", "ZRF---K"), (152, "G73", "ZRFDQ-K"), (153, "G83", "ZRFDQ-K"),
         (154, "G85", "ZRFD--K"), (155, "G82", "ZRFD--K"), (156, "G74", "ZRFP--K"),
         (157, "G84", "ZRFP--K"), (158, "G87", "ZRFD-LK"), (159, "G86", "ZRF---K"),
         (160, "G76", "ZRFD-LK")]
DRILL_SLOT_IDS = [181, 182, 183, 185, 184, 186, 187]


def drill(cid, code, letters):
    r = struct.pack("<ii", 1, 0) + text(code, 48)
    for letter, wid in zip(letters, DRILL_SLOT_IDS):
        r += EMPTY_WORD if letter == "-" else decimal_word(letter, wid)
    r += struct.pack("<iihhiii", 0, 0, 1, 0, 0, cid, 0)
    assert len(r) == 640
    return r


def turn(cid, code):
    r = struct.pack("<ii", 1, 0) + text(code, 24)
    r += decimal_word("X", 251) + decimal_word("Z", 252)
    r += decimal_word("I", 253) if cid >= 204 else EMPTY_WORD
    r += struct.pack("<hhiii", 1, 0, 0, cid, 0)
    assert len(r) == 288
    return r


def cycle_word(address, wid):
    return integer_word(address, wid) if wid in (254, 255) else decimal_word(address, wid)


def multi(cid, code, slots, size):
    if cid == 213:
        r = struct.pack("<ii", 1, 0) + text(code, 24)
    else:
        r = struct.pack("<iii", 1, 1, 0) + text(code, 20)
    for address, wid in slots:
        r += cycle_word(address, wid)
    r += struct.pack("<hhiii", 1, 0, 0, cid, 0)
    assert len(r) == size, (cid, len(r))
    return r


ROUGH = [("P", 254), ("Q", 255), ("U", 256), ("W", 257), ("D", 258), ("I", 260), ("K", 261), ("R", 277)]
MULTI = [
    (207, "G71", ROUGH, 688),
    (208, "G72", ROUGH, 688),
    (210, "G73", [("P", 254), ("Q", 255), ("U", 256), ("W", 257), ("D", 259), ("I", 260), ("K", 261)], 608),
    (209, "G76", [("X", 262), ("Z", 263), ("I", 264), ("K", 265), ("D", 266), ("F", 267), ("P", 268),
                  ("P", 269), ("P", 270), ("R", 272), ("Q", 271)], 928),
    (211, "G74", [("X", 273), ("Z", 274), ("I", 275), ("K", 276), ("R", 277), ("R", 278)], 528),
    (212, "G75", [("X", 273), ("Z", 274), ("I", 275), ("K", 276), ("R", 277), ("R", 278)], 528),
    (213, "G70", [("P", 254), ("Q", 255), ("U", 256), ("W", 257)], 368),
]


def main(path):
    data = header()
    assert len(data) == 212
    data += struct.pack("<i", 48) + b"".join(
        gm(0 if i == 16 else 1, code, 0, GROUP.get(i, 0), i) for i, code in enumerate(G, start=1))
    assert len(data) == 1368
    data += struct.pack("<i", 17) + b"".join(gm(1, c, m, 0, 51 + i) for i, (c, m) in enumerate(M))
    assert len(data) == 1780
    data += struct.pack("<i", 25) + nc_words()
    assert len(data) == 3784
    data += struct.pack("<i", 10) + b"".join(drill(*d) for d in DRILL)
    assert len(data) == 10188
    data += struct.pack("<i", 6) + b"".join(
        turn(cid, code) for cid, code in [(201, "G77"), (202, "G79"), (203, "G78"),
                                          (204, "G77"), (205, "G79"), (206, "G78")])
    assert len(data) == 11920
    data += b"".join(multi(*m) for m in MULTI)
    assert len(data) == 16256
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "default.tfg")

#!/usr/bin/env python3
"""Writes the picture files of the picture tests, from their descriptions:

    OUT/seeds/  small valid pictures: JPEG baseline (4:4:4, 4:2:0, grey, with
                restart markers and extra segments) and progressive, GIF87a
                and GIF89a with global, local and both colour tables,
                interlaced and animated, BMP of every depth and compression
                and each header form; every one of them must load.
    OUT/table/  the malformed files of the outside test of the picture path,
                each rebuilt from its description, and pictures of other
                formats under picture names; every one must give no bitmap.
    OUT/large/  a 48-megapixel JPEG (8000 x 6000), which the pixel budget
                must let through.

    python3 tests/pictures/make_pictures.py OUT
    python3 tests/pictures/make_pictures.py --corpus fuzz/corpus/fuzz_picture_header

The second form writes the seeds and table files, without the large one,
into one folder: the seed corpus of the native header-check fuzz target.

Everything is written here byte by byte (no image library), so that the
files are the same on every machine. The JPEG encoder follows ITU-T T.81
with the example tables of its Annex K; GIF follows the GIF89a
specification; BMP the Windows bitmap headers.
"""
import math
import os
import shutil
import struct
import sys
import zlib

# ---- Pixels -----------------------------------------------------------------


def pattern(width, height):
    """RGB rows with a gradient and a diagonal stripe, so that every
    decoder has real work to do."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            r = 40 + x * 200 // max(width - 1, 1)
            g = 30 + y * 200 // max(height - 1, 1)
            b = 220 if (x + y) // 3 % 2 else 60
            row.append((r, g, b))
        rows.append(row)
    return rows


# ---- JPEG (ITU-T T.81) ------------------------------------------------------

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

# Table K.1 and K.2: luminance and chrominance quantisation, in row order.
QUANT_LUMA = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
QUANT_CHROMA = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32

# Tables K.3 to K.6: code counts for lengths 1 to 16, then the symbols.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06,
    0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08,
    0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3,
    0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6,
    0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
    0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4,
    0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
])
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41,
    0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91,
    0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1,
    0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26,
    0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74,
    0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
    0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
    0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4,
    0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
    0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
    0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4,
    0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
])
for counts, symbols in (DC_LUMA, DC_CHROMA, AC_LUMA, AC_CHROMA):
    assert sum(counts) == len(symbols) == len(set(symbols))


def huffman_codes(table):
    """Symbol -> (code, length), as T.81 Annex C assigns them."""
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    """Entropy-coded data: bits from the most significant end, a 0 stuffed
    after every FF byte, ones to pad the last byte."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def bits(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.bits(0x7F, 8 - self.count)

    def marker(self, code):
        self.flush()
        self.out += bytes([0xFF, code])


def magnitude(value):
    """Size category and additional bits of a coefficient (T.81 F.1.2.1)."""
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def forward_dct(block):
    """Quantisation-ready DCT of 64 level-shifted samples, in row order."""
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            total = 0.0
            for y in range(8):
                cy = COSINES[v][y]
                row = block[y * 8:(y + 1) * 8]
                for x in range(8):
                    total += row[x] * COSINES[u][x] * cy
            cu = 1 / math.sqrt(2) if u == 0 else 1.0
            cv = 1 / math.sqrt(2) if v == 0 else 1.0
            out[v * 8 + u] = total * cu * cv / 4
    return out


class Plane:
    """One component's samples, with edge samples repeated beyond them; or
    one value everywhere."""

    def __init__(self, samples, width, height, constant=None):
        self.samples, self.width, self.height = samples, width, height
        self.constant = constant

    def at(self, x, y):
        if self.constant is not None:
            return self.constant
        return self.samples[min(y, self.height - 1)][min(x, self.width - 1)]


def ycbcr(r, g, b):
    """JFIF's conversion of one colour."""
    return (0.299 * r + 0.587 * g + 0.114 * b,
            -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
            0.5 * r - 0.418688 * g - 0.081312 * b + 128)


def to_planes(rgb, grey):
    converted = [[ycbcr(*pixel) for pixel in row] for row in rgb]
    planes = [[[pixel[c] for pixel in row] for row in converted] for c in range(3)]
    return planes[:1] if grey else planes


def subsample(samples, width, height, h, v, hmax, vmax):
    """A component sampled h/hmax by v/vmax of the image, by averaging."""
    fx, fy = hmax // h, vmax // v
    cw, ch = -(-width * h // hmax), -(-height * v // vmax)
    out = []
    for y in range(ch):
        row = []
        for x in range(cw):
            total = 0.0
            for dy in range(fy):
                for dx in range(fx):
                    sy = min(y * fy + dy, height - 1)
                    sx = min(x * fx + dx, width - 1)
                    total += samples[sy][sx]
            row.append(total / (fx * fy))
        out.append(row)
    return Plane(out, cw, ch)


class Jpeg:
    """The quantised blocks of a picture and the segments around them."""

    def __init__(self, rgb, grey=False, sampling=((1, 1), (1, 1), (1, 1))):
        self.height, self.width = len(rgb), len(rgb[0])
        planes = to_planes(rgb, grey)
        self.setup(len(planes), sampling)
        self.planes = [subsample(p, self.width, self.height, h, v, self.hmax, self.vmax)
                       for p, (h, v) in zip(planes, self.sampling)]

    @classmethod
    def one_colour(cls, width, height, colour, sampling):
        """A large picture of one colour, without a sample list."""
        picture = cls.__new__(cls)
        picture.width, picture.height = width, height
        picture.setup(3, sampling)
        picture.planes = [Plane(None, -(-width * h // picture.hmax),
                                -(-height * v // picture.vmax), value)
                          for value, (h, v) in zip(ycbcr(*colour), picture.sampling)]
        return picture

    def setup(self, components, sampling):
        self.sampling = sampling[:components]
        self.hmax = max(h for h, _ in self.sampling)
        self.vmax = max(v for _, v in self.sampling)
        self.quant = [QUANT_LUMA] + [QUANT_CHROMA] * (components - 1)
        self.codes = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA))] + \
            [(huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))] * (components - 1)
        self.cache = {}
        self.last_nonzero = {}

    def mcus(self):
        return -(-self.width // (8 * self.hmax)), -(-self.height // (8 * self.vmax))

    def block(self, c, bx, by):
        """Quantised coefficients of block (bx, by) of component c, in
        zig-zag order."""
        plane = self.planes[c]
        if plane.constant is not None:
            key = (c, plane.constant)
        else:
            key = (c, tuple(plane.at(bx * 8 + x, by * 8 + y) for y in range(8) for x in range(8)))
        if key not in self.cache:
            samples = [plane.at(bx * 8 + x, by * 8 + y) - 128 for y in range(8) for x in range(8)]
            coefficients = forward_dct(samples)
            q = self.quant[c]
            self.cache[key] = tuple(int(round(coefficients[z] / q[z])) for z in ZIGZAG)
        return self.cache[key]

    # Segments.
    @staticmethod
    def segment(marker, payload):
        return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload

    def dqt(self):
        payload = bytes([0]) + bytes(QUANT_LUMA[z] for z in ZIGZAG)
        if len(self.planes) > 1:
            payload += bytes([1]) + bytes(QUANT_CHROMA[z] for z in ZIGZAG)
        return self.segment(0xDB, payload)

    def dht(self):
        payload = b""
        ids = [(0, 0, DC_LUMA), (1, 0, AC_LUMA)]
        if len(self.planes) > 1:
            ids += [(0, 1, DC_CHROMA), (1, 1, AC_CHROMA)]
        for klass, ident, (counts, symbols) in ids:
            payload += bytes([klass << 4 | ident]) + bytes(counts) + bytes(symbols)
        return self.segment(0xC4, payload)

    def sof(self, marker):
        payload = struct.pack(">BHHB", 8, self.height, self.width, len(self.planes))
        for c, (h, v) in enumerate(self.sampling):
            payload += bytes([c + 1, h << 4 | v, 0 if c == 0 else 1])
        return self.segment(marker, payload)

    def sos(self, components, ss, se):
        payload = bytes([len(components)])
        for c in components:
            payload += bytes([c + 1, 0x00 if c == 0 else 0x11])
        return self.segment(0xDA, payload + bytes([ss, se, 0]))

    @staticmethod
    def app0():
        return Jpeg.segment(0xE0, b"JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00")

    # Entropy coding.
    def code_dc(self, writer, c, diff):
        codes = self.codes[c][0]
        size, bits = magnitude(diff)
        writer.bits(*codes[size])
        if size:
            writer.bits(bits, size)

    def code_ac(self, writer, c, coefficients, ss, se):
        """Run-length and size symbols of coefficients ss..se; the end of
        block (in a progressive scan: an end-of-band run of one) when the
        rest is zero."""
        codes = self.codes[c][1]
        key = (coefficients, ss, se)
        last = self.last_nonzero.get(key)
        if last is None:
            last = se
            while last >= ss and coefficients[last] == 0:
                last -= 1
            self.last_nonzero[key] = last
        run = 0
        for k in range(ss, last + 1):
            value = coefficients[k]
            if value == 0:
                run += 1
                continue
            while run > 15:
                writer.bits(*codes[0xF0])
                run -= 16
            size, bits = magnitude(value)
            writer.bits(*codes[run << 4 | size])
            writer.bits(bits, size)
            run = 0
        if last < se:
            writer.bits(*codes[0x00])

    def blocks_of_mcu(self, mx, my):
        for c, (h, v) in enumerate(self.sampling):
            for dy in range(v):
                for dx in range(h):
                    yield c, mx * h + dx, my * v + dy

    def baseline(self, restart=0, extra=b""):
        """SOF0 with one interleaved scan; a restart marker every `restart`
        MCUs when given."""
        writer = BitWriter()
        mw, mh = self.mcus()
        predictors = [0] * len(self.planes)
        for index in range(mw * mh):
            if restart and index and index % restart == 0:
                writer.marker(0xD0 + (index // restart - 1) % 8)
                predictors = [0] * len(self.planes)
            for c, bx, by in self.blocks_of_mcu(index % mw, index // mw):
                coefficients = self.block(c, bx, by)
                self.code_dc(writer, c, coefficients[0] - predictors[c])
                predictors[c] = coefficients[0]
                self.code_ac(writer, c, coefficients, 1, 63)
        writer.flush()
        dri = self.segment(0xDD, struct.pack(">H", restart)) if restart else b""
        return (b"\xFF\xD8" + self.app0() + extra + self.dqt() + self.sof(0xC0) + self.dht() +
                dri + self.sos(range(len(self.planes)), 0, 63) + bytes(writer.out) + b"\xFF\xD9")

    def progressive(self):
        """SOF2 by spectral selection: one interleaved DC scan, then two AC
        bands of the luminance and one of each chrominance component. Every
        component is sampled 1x1, so its blocks are the MCU grid."""
        assert all(s == (1, 1) for s in self.sampling)
        mw, mh = self.mcus()
        scans = b""
        writer = BitWriter()
        predictors = [0] * len(self.planes)
        for index in range(mw * mh):
            for c in range(len(self.planes)):
                coefficients = self.block(c, index % mw, index // mw)
                self.code_dc(writer, c, coefficients[0] - predictors[c])
                predictors[c] = coefficients[0]
        writer.flush()
        scans += self.sos(range(len(self.planes)), 0, 0) + bytes(writer.out)
        bands = [(0, 1, 5), (0, 6, 63)] + [(c, 1, 63) for c in range(1, len(self.planes))]
        for c, ss, se in bands:
            writer = BitWriter()
            for index in range(mw * mh):
                self.code_ac(writer, c, self.block(c, index % mw, index // mw), ss, se)
            writer.flush()
            scans += self.sos([c], ss, se) + bytes(writer.out)
        return (b"\xFF\xD8" + self.app0() + self.dqt() + self.sof(0xC2) + self.dht() + scans +
                b"\xFF\xD9")


def jpeg_with_frame_size(data, width, height):
    """The same file with the first frame header claiming another size."""
    at = 2
    while True:
        marker = data[at + 1]
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return data[:at + 5] + struct.pack(">HH", height, width) + data[at + 9:]
        at += 2 + length


# ---- GIF (GIF89a specification) -----------------------------------------------


def lzw(indices, code_size):
    """Variable-length LZW codes, packed from the least significant bit, in
    sub-blocks of at most 255 bytes, ending with a block of size 0."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    acc = count = 0
    out = bytearray()

    def emit(code, width):
        nonlocal acc, count
        acc |= code << count
        count += width
        while count >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            count -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, code_size + 1

    table, next_code, width = fresh()
    emit(clear, width)
    prefix = ()
    for index in indices:
        candidate = prefix + (index,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        table[candidate] = next_code
        next_code += 1
        # A code that needs one more bit than the width goes out wider.
        if next_code > (1 << width) and width < 12:
            width += 1
        if next_code >= 4094:
            emit(clear, width)
            table, next_code, width = fresh()
        prefix = (index,)
    emit(table[prefix], width)
    emit(end, width)
    if count:
        out.append(acc & 0xFF)
    blocks = bytearray([code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\0")


def gif_palette(bits):
    """2^bits colours spread over the cube."""
    entries = 1 << bits
    colours = []
    for i in range(entries):
        colours += [i * 255 // max(entries - 1, 1), (i * 97) % 256, 255 - i * 255 // entries]
    return bytes(colours)


def gif_indices(width, height, bits):
    return [(x // 2 + y) % (1 << bits) for y in range(height) for x in range(width)]


def interlace(indices, width, height):
    rows = [indices[y * width:(y + 1) * width] for y in range(height)]
    order = (list(range(0, height, 8)) + list(range(4, height, 8)) + list(range(2, height, 4)) +
             list(range(1, height, 2)))
    return [p for y in order for p in rows[y]]


def gif_image(width, height, bits, local=False, interlaced=False, left=0, top=0):
    indices = gif_indices(width, height, bits)
    packed = 0
    table = b""
    if local:
        packed |= 0x80 | (bits - 1)
        table = gif_palette(bits)
    if interlaced:
        packed |= 0x40
        indices = interlace(indices, width, height)
    descriptor = b"\x2C" + struct.pack("<HHHHB", left, top, width, height, packed)
    return descriptor + table + lzw(indices, max(bits, 2))


def gif(version, width, height, bits, global_table=True, blocks=None, trailer=True):
    packed = (0x80 | (bits - 1) << 4 | (bits - 1)) if global_table else (bits - 1) << 4
    header = version + struct.pack("<HHBBB", width, height, packed, 0, 0)
    body = gif_palette(bits) if global_table else b""
    if blocks is None:
        blocks = [gif_image(width, height, bits)]
    return header + body + b"".join(blocks) + (b"\x3B" if trailer else b"")


def graphic_control(delay, transparent=None):
    packed = 1 if transparent is not None else 0
    return b"\x21\xF9\x04" + struct.pack("<BHB", packed, delay, transparent or 0) + b"\0"


NETSCAPE_LOOP = b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
COMMENT = b"\x21\xFE\x0Dmade for test\0"

# ---- BMP ------------------------------------------------------------------------


def bmp_palette(bits, entry=4, count=None):
    count = count if count is not None else 1 << bits
    out = bytearray()
    for i in range(count):
        r, g, b = i * 255 // max(count - 1, 1), (i * 53) % 256, 255 - i * 255 // count
        out += bytes([b, g, r] + ([0] if entry == 4 else []))
    return bytes(out)


def bmp_index(x, y, bits, levels=0):
    return (x + 2 * y) % (levels or 1 << bits)


def pack_row(values, bits):
    """One row of palette indices or pixels, padded to a 32-bit word."""
    out = bytearray()
    if bits < 8:
        per = 8 // bits
        for i in range(0, len(values), per):
            byte = 0
            for j, v in enumerate(values[i:i + per]):
                byte |= v << (8 - bits * (j + 1))
            out.append(byte)
    elif bits == 8:
        out += bytes(values)
    else:
        for v in values:
            out += v
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def pixel_bytes(x, y, width, height, bits, layout):
    r, g, b = pattern(width, height)[y][x]
    if bits == 24:
        return bytes([b, g, r])
    if bits == 32:
        return bytes([b, g, r, 0])
    if layout == "565":
        return struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
    return struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)


def bmp_rows(width, height, bits, layout="", top_down=False, levels=0):
    rows = []
    for y in range(height):
        if bits <= 8:
            rows.append(pack_row([bmp_index(x, y, bits, levels) for x in range(width)], bits))
        else:
            rows.append(pack_row([pixel_bytes(x, y, width, height, bits, layout)
                                  for x in range(width)], bits))
    return b"".join(rows if top_down else reversed(rows))


def file_header(pixel_offset, total):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, pixel_offset)


def info_header(width, height, bits, compression=0, image_bytes=0, colours=0, size=40,
                masks=None):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression,
                         image_bytes, 2835, 2835, colours, 0)
    if size > 40:
        extra = struct.pack("<IIII", *(masks or (0, 0, 0, 0)))
        if size >= 108:
            extra += b"BGRs" + bytes(36) + bytes(12)  # sRGB, no end points or gamma
        if size == 124:
            extra += struct.pack("<IIII", 4, 0, 0, 0)  # LCS_GM_IMAGES, no profile
        header += extra[:size - 40]
    return header


def bmp(width, height, bits, compression=0, layout="", top_down=False, header_size=40,
        colours=0, masks=None):
    if compression in (1, 2):
        pixels = rle(width, height, bits)
    else:
        pixels = bmp_rows(width, height, bits, layout, top_down, colours)
    palette = bmp_palette(bits, count=colours or None) if bits <= 8 else b""
    mask_bytes = b""
    if compression == 3 and header_size == 40:
        mask_bytes = struct.pack("<III", *masks)
        masks = None
    header = info_header(width, -height if top_down else height, bits, compression,
                         len(pixels) if compression else 0, colours, header_size, masks)
    offset = 14 + len(header) + len(mask_bytes) + len(palette)
    return file_header(offset, offset + len(pixels)) + header + mask_bytes + palette + pixels


def core_bmp(width, height, bits):
    header = struct.pack("<IHHHH", 12, width, height, 1, bits)
    palette = bmp_palette(bits, entry=3) if bits <= 8 else b""
    pixels = bmp_rows(width, height, bits)
    offset = 14 + len(header) + len(palette)
    return file_header(offset, offset + len(pixels)) + header + palette + pixels


def rle(width, height, bits):
    """Run-length rows (BI_RLE8 or BI_RLE4): the first half of each row as
    a run of one colour (two alternating ones in RLE4), the rest in absolute
    mode, an end of line after each row and the end of the bitmap; one row
    skipped with a delta."""
    out = bytearray()
    for y in range(height):
        if y == 1:
            out += bytes([0, 2, 0, 1])  # delta: down one row
            continue
        run = width // 2
        if run:
            colour = bmp_index(0, y, bits)
            out += bytes([run, colour if bits == 8 else colour << 4 | (colour + 1) % 16])
        rest = [bmp_index(x, y, bits) for x in range(run, width)]
        if len(rest) >= 3:
            out += bytes([0, len(rest)])
            if bits == 8:
                data = bytes(rest)
            else:
                data = bytes((rest[i] << 4) | (rest[i + 1] if i + 1 < len(rest) else 0)
                             for i in range(0, len(rest), 2))
            out += data + (b"\0" if len(data) % 2 else b"")
        else:
            for v in rest:
                out += bytes([1, v if bits == 8 else v << 4])
        out += b"\0\0"
    return bytes(out + b"\0\1")


# ---- Other formats under picture names ----------------------------------------


def png(width, height):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel)
                   for row in pattern(width, height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                              0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tiff(width, height):
    """A little-endian grey TIFF in one uncompressed strip."""
    pixels = bytes((x * 16 + y * 8) % 256 for y in range(height) for x in range(width))
    tags = [(256, 3, width), (257, 3, height), (258, 3, 8), (259, 3, 1), (262, 3, 1),
            (273, 4, 0), (277, 3, 1), (278, 3, height), (279, 4, len(pixels))]
    ifd_at = 8
    data_at = ifd_at + 2 + 12 * len(tags) + 4
    entries = b""
    for tag, kind, value in tags:
        value = data_at if tag == 273 else value
        entries += struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3
                                                        else struct.pack("<I", value))
    return b"II*\0" + struct.pack("<I", ifd_at) + struct.pack("<H", len(tags)) + entries + \
        b"\0\0\0\0" + pixels


# ---- The files ------------------------------------------------------------------


def seeds():
    photo = pattern(16, 16)
    odd = pattern(21, 13)
    exif = Jpeg.segment(0xE1, b"Exif\0\0" + bytes(range(40))) + Jpeg.segment(0xFE, b"a comment")
    out = {
        "jpeg-baseline-444-16x16.jpg": Jpeg(photo).baseline(),
        "jpeg-baseline-420-21x13.jpg": Jpeg(odd, sampling=((2, 2), (1, 1), (1, 1))).baseline(),
        "jpeg-baseline-422-restart-21x13.jpg":
            Jpeg(odd, sampling=((2, 1), (1, 1), (1, 1))).baseline(restart=2),
        "jpeg-grey-21x13.jpg": Jpeg(odd, grey=True).baseline(),
        "jpeg-segments-16x16.jpg": Jpeg(photo).baseline(extra=exif),
        "jpeg-progressive-16x16.jpg": Jpeg(photo).progressive(),
        "jpeg-progressive-grey-21x13.jpg": Jpeg(odd, grey=True).progressive(),
        "gif87a-global-12x9.gif": gif(b"GIF87a", 12, 9, 4),
        "gif89a-global-12x9.gif": gif(b"GIF89a", 12, 9, 4, blocks=[COMMENT, gif_image(12, 9, 4)]),
        "gif89a-local-only-12x9.gif":
            gif(b"GIF89a", 12, 9, 3, global_table=False, blocks=[gif_image(12, 9, 3, local=True)]),
        "gif89a-both-tables-12x9.gif": gif(b"GIF89a", 12, 9, 2,
                                           blocks=[gif_image(12, 9, 5, local=True)]),
        "gif89a-interlaced-10x19.gif":
            gif(b"GIF89a", 10, 19, 8, blocks=[gif_image(10, 19, 8, interlaced=True)]),
        "gif89a-two-colours-9x5.gif": gif(b"GIF89a", 9, 5, 1),
        "gif89a-animated-8x8.gif": gif(b"GIF89a", 8, 8, 4, blocks=[
            NETSCAPE_LOOP, graphic_control(10, transparent=3), gif_image(8, 8, 4),
            graphic_control(10), gif_image(4, 4, 4, left=2, top=2)]),
    }
    for bits in (1, 4, 8, 16, 24, 32):
        out[f"bmp-{bits}bit-13x7.bmp"] = bmp(13, 7, bits)
    out.update({
        "bmp-8bit-16-colours-13x7.bmp": bmp(13, 7, 8, colours=16),
        "bmp-16bit-565-13x7.bmp": bmp(13, 7, 16, 3, "565", masks=(0xF800, 0x07E0, 0x001F)),
        "bmp-32bit-bitfields-13x7.bmp":
            bmp(13, 7, 32, 3, masks=(0x00FF0000, 0x0000FF00, 0x000000FF)),
        "bmp-rle8-13x7.bmp": bmp(13, 7, 8, 1),
        "bmp-rle4-13x7.bmp": bmp(13, 7, 4, 2),
        "bmp-24bit-top-down-13x7.bmp": bmp(13, 7, 24, top_down=True),
        "bmp-core-24bit-13x7.bmp": core_bmp(13, 7, 24),
        "bmp-core-8bit-13x7.bmp": core_bmp(13, 7, 8),
        "bmp-v4-32bit-13x7.bmp": bmp(13, 7, 32, 3, header_size=108,
                                     masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)),
        "bmp-v5-24bit-13x7.bmp": bmp(13, 7, 24, header_size=124),
        "dib-8bit-13x7.dib": bmp(13, 7, 8),
        "dib-24bit-13x7.dib": bmp(13, 7, 24),
    })
    return out


def table():
    photo = Jpeg(pattern(16, 16))
    small = photo.baseline()
    progressive = photo.progressive()
    whole = bmp(32, 32, 24)
    header_only = file_header(54, 54 + 256 * 256 * 3) + info_header(256, 256, 24)
    huge_32bit = (file_header(54, 54 + 16) + info_header(32767, 32767, 32) + bytes(range(16)))
    # A run-length BMP of about 1 KB claiming 30000 x 30000: full-width runs
    # of 255 pixels over a few rows, then the end of the bitmap.
    runs = b"".join(bytes([255, i % 2]) for i in range(470)) + b"\0\0" + b"\0\1"
    rle_header = info_header(30000, 30000, 8, 1, len(runs), 2)
    rle_huge = file_header(62, 62 + len(runs)) + rle_header + bmp_palette(8, count=2) + runs
    out = {
        "jpeg-16x16-frame-claims-65500x65500.jpg": jpeg_with_frame_size(small, 65500, 65500),
        "bmp-cut-in-half.bmp": whole[:len(whole) // 2],
        "bmp-54-byte-header-claims-256x256.bmp": header_only,
        "bmp-32767x32767-32bit-16-byte-body.bmp": huge_32bit,
        "gif89a-no-colour-table.gif": gif(b"GIF89a", 1, 1, 1, global_table=False,
                                          blocks=[b"\x2C" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) +
                                                  b"\x02\x02\x44\x01\x00"]),
        "jpeg-16x16-frame-claims-32767x32767.jpg": jpeg_with_frame_size(small, 32767, 32767),
        "jpeg-16x16-frame-claims-16384x16384.jpg": jpeg_with_frame_size(small, 16384, 16384),
        "jpeg-progressive-frame-claims-65500x65500.jpg":
            jpeg_with_frame_size(progressive, 65500, 65500),
        "bmp-rle8-1k-claims-30000x30000.bmp": rle_huge,
        "png-named.jpg": png(8, 8),
        "tiff-named.gif": tiff(8, 8),
    }
    # The same bytes under the name that goes through Q06.dll.
    for name in ("bmp-cut-in-half", "bmp-54-byte-header-claims-256x256",
                 "bmp-32767x32767-32bit-16-byte-body", "bmp-rle8-1k-claims-30000x30000"):
        out[name + ".dib"] = out[name + ".bmp"]
    assert len(out["gif89a-no-colour-table.gif"]) == 29
    assert len(out["bmp-54-byte-header-claims-256x256.bmp"]) == 54
    return out


def large():
    # 4:2:0 like a phone's photo, one colour so that it is quick to make.
    picture = Jpeg.one_colour(8000, 6000, (90, 140, 200), ((2, 2), (1, 1), (1, 1)))
    return {"jpeg-48-megapixels-8000x6000.jpg": picture.baseline()}


def write(folder, files):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main(argv):
    if len(argv) == 3 and argv[1] == "--corpus":
        write(argv[2], {**seeds(), **{"table-" + k: v for k, v in table().items()}})
    elif len(argv) == 2:
        write(os.path.join(argv[1], "seeds"), seeds())
        write(os.path.join(argv[1], "table"), table())
        write(os.path.join(argv[1], "large"), large())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

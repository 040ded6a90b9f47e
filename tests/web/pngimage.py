"""PNG files read and written with zlib alone, for comparing the page's pictures with the native
program's: the native host writes 8-bit RGB, a browser's canvas gives 8-bit RGBA, and a page may
write palette images, so every non-interlaced colour type at 8 bits (and palettes of fewer bits)
is read into rows of (r, g, b) tuples."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Samples a pixel of each colour type holds.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height = width, height
        self.pixels = pixels  # row-major list of (r, g, b)

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def signature(self, ignore=None):
        """The hash the page computes over its canvas (cdp.Page.signature): FNV-1a over the
        opaque RGBA pixels as little-endian words, those in the ignore rectangle left out."""
        h = 2166136261
        for i, (r, g, b) in enumerate(self.pixels):
            if ignore:
                x, y = i % self.width, i // self.width
                if ignore[0] <= x <= ignore[2] and ignore[1] <= y <= ignore[3]:
                    continue
            h = ((h ^ (r | g << 8 | b << 16 | 0xFF000000)) * 16777619) & 0xFFFFFFFF
        return h


def _chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _unfilter(raw, height, stride, bpp):
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 0:
            pass
        elif kind == 2:
            # Up: a screen's rows often repeat the row above, all zeros filtered.
            line = bytearray(prev) if not any(line) else \
                bytearray((x + y) & 255 for x, y in zip(line, prev))
        elif kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 3:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((a + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                b = prev[i]
                if i >= bpp:
                    a, c = line[i - bpp], prev[i - bpp]
                else:
                    a = c = 0
                # Paeth: the neighbour nearest to a + b - c, ties to a, then b.
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        else:
            raise ValueError("unknown row filter %d" % kind)
        rows.append(line)
        prev = line
    return rows


def _row_pixels(line, width, depth, colour, palette):
    if colour == 3:
        per_byte = 8 // depth
        mask = (1 << depth) - 1
        out = []
        for x in range(width):
            byte = line[x // per_byte]
            index = (byte >> (8 - depth * (x % per_byte + 1))) & mask
            out.append(palette[index])
        return out
    n = CHANNELS[colour]
    if colour in (0, 4):
        return [(line[x * n],) * 3 for x in range(width)]
    return [tuple(line[x * n:x * n + 3]) for x in range(width)]


def decode(data):
    """The image in PNG bytes; ValueError when they are no PNG this reader handles."""
    header, palette, idat = None, [], bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if interlace or colour not in CHANNELS or (depth != 8 and colour != 3):
        raise ValueError("PNG of colour type %d, depth %d, interlace %d not read"
                         % (colour, depth, interlace))
    bits = depth * CHANNELS[colour]
    stride = (width * bits + 7) // 8
    rows = _unfilter(zlib.decompress(bytes(idat)), height, stride, max(1, bits // 8))
    pixels = []
    for line in rows:
        pixels.extend(_row_pixels(line, width, depth, colour, palette))
    return Image(width, height, pixels)


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())


def first_difference(a, b, ignore=None):
    """None when the images are the same size and every pixel is equal (those in the inclusive
    rectangle ignore = (x1, y1, x2, y2) left out); else a sentence that says where they first
    differ."""
    if (a.width, a.height) != (b.width, b.height):
        return "sizes differ: %dx%d against %dx%d" % (a.width, a.height, b.width, b.height)

    def counted(i):
        if ignore is None:
            return True
        x, y = i % a.width, i // a.width
        return not (ignore[0] <= x <= ignore[2] and ignore[1] <= y <= ignore[3])

    if ignore is None and a.pixels == b.pixels:
        return None
    differing = [i for i, (p, q) in enumerate(zip(a.pixels, b.pixels)) if p != q and counted(i)]
    if not differing:
        return None
    i = differing[0]
    return "pixel (%d, %d) is %s against %s (%d pixels differ)" % (
        i % a.width, i // a.width, a.pixels[i], b.pixels[i], len(differing))


def encode(image):
    """The image as an 8-bit RGB PNG, for saving what a test saw."""
    raw = bytearray()
    for y in range(image.height):
        raw.append(0)
        for p in image.pixels[y * image.width:(y + 1) * image.width]:
            raw.extend(p)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))

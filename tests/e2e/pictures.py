"""Pictures as rows of RGB bytes: read from PPM files (screenshots, the
headless references) and 8-bit BMP files (the built glyph strips), cut,
unmagnified, compared and written as PNG for a person to look at."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes for {width} x {height} pixels")
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def row(self, y):
        return self.rgb[y * self.width * 3:(y + 1) * self.width * 3]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, left, top, width, height):
        if left < 0 or top < 0 or left + width > self.width or top + height > self.height:
            raise ValueError(f"{width} x {height} at ({left}, {top}) is not inside "
                             f"{self.width} x {self.height}")
        rows = (self.row(top + y)[left * 3:(left + width) * 3] for y in range(height))
        return Picture(width, height, b"".join(rows))


def read_ppm(data):
    """A binary PPM (P6, 255 levels), as ImageMagick and the references write it."""
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            i = data.find(b"\n", i)
            if i < 0:
                raise ValueError("a PPM cut short in its header")
            continue
        start = i
        while i < len(data) and not data[i:i + 1].isspace():
            i += 1
        if i >= len(data):
            raise ValueError("a PPM cut short in its header")
        fields.append(data[start:i])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not a binary PPM of 8-bit samples")
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[i + 1:i + 1 + width * height * 3])


def read_bmp8(data):
    """An uncompressed 8-bit palettised BMP, bottom-up rows, as the art is built."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    colors_used, = struct.unpack_from("<I", data, 46)
    if bits != 8 or compression != 0 or height <= 0:
        raise ValueError("not an uncompressed bottom-up 8-bit BMP")
    palette_at = 14 + header_size
    palette = [bytes((data[palette_at + 4 * n + 2], data[palette_at + 4 * n + 1],
                      data[palette_at + 4 * n]))
               for n in range(colors_used or 256)]
    stride = (width + 3) // 4 * 4
    rows = []
    for y in range(height):
        at = offset + (height - 1 - y) * stride
        rows.append(b"".join(palette[i] for i in data[at:at + width]))
    return Picture(width, height, b"".join(rows))


def unmagnify(picture, factor):
    """The picture one `factor` smaller, or a text saying where a factor x
    factor block of the picture is not of one colour."""
    if factor == 1:
        return picture, None
    if picture.width % factor or picture.height % factor:
        return None, f"{picture.width} x {picture.height} is no multiple of {factor}"
    width = picture.width // factor
    rows = []
    for y in range(picture.height // factor):
        row = picture.row(y * factor)
        for dy in range(1, factor):
            if picture.row(y * factor + dy) != row:
                return None, f"rows {y * factor} and {y * factor + dy} differ"
        step = 3 * factor
        small = bytearray(width * 3)
        for channel in range(3):
            small[channel::3] = row[channel::step]
            for dx in range(1, factor):
                if row[3 * dx + channel::step] != small[channel::3]:
                    x = next(x for x in range(width)
                             if row[x * step + 3 * dx + channel] != small[x * 3 + channel])
                    return None, (f"pixel ({x * factor + dx}, {y * factor}) differs from "
                                  f"({x * factor}, {y * factor})")
        rows.append(bytes(small))
    return Picture(width, picture.height // factor, b"".join(rows)), None


def first_difference(actual, expected):
    """Where and how two pictures differ, or None when they are the same."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        return (f"{actual.width} x {actual.height} instead of "
                f"{expected.width} x {expected.height}")
    if actual.rgb == expected.rgb:
        return None
    for y in range(actual.height):
        if actual.row(y) != expected.row(y):
            x = next(x for x in range(actual.width) if actual.pixel(x, y) != expected.pixel(x, y))
            return f"at ({x}, {y}) #{hex_rgb(actual.pixel(x, y))} instead of " \
                   f"#{hex_rgb(expected.pixel(x, y))}"
    return None


def hex_rgb(pixel):
    return "".join(f"{c:02X}" for c in pixel)


def write_png(path, picture):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + picture.row(y) for y in range(picture.height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height,
                                              8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))

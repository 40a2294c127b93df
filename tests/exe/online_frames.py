# The frames of the online cases (tests/exe/exe_online_test.sh): 640 x 360
# PPM pictures of the 1280 x 720 layout, looked at in the layout's units.
import sys

WIDTH, HEIGHT = 640, 360


def load(path):
    data = open(path, 'rb').read()
    head, pixels = data.split(b'\n', 1)
    fields = head.split()
    if len(fields) != 4 or fields[0] != b'P6' or (int(fields[1]), int(fields[2])) != (WIDTH, HEIGHT):
        sys.exit('%s is not a %d x %d PPM: %r' % (path, WIDTH, HEIGHT, head))
    return pixels


def rgb(c):
    return ((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)


def dim(c, k):
    return tuple(round(v * k) for v in rgb(c))


# The pixel under a point of the layout.
def at(pixels, x, y):
    i = (int(y / 2) * WIDTH + int(x / 2)) * 3
    return tuple(pixels[i:i + 3])


# How many pixels of a box of the layout pass the test (of r, g, b).
def count(pixels, x0, y0, x1, y1, test):
    n = 0
    for y in range(y0 // 2, y1 // 2):
        for x in range(x0 // 2, x1 // 2):
            i = (y * WIDTH + x) * 3
            n += test(*pixels[i:i + 3])
    return n


def lit(pixels, x0, y0, x1, y1):
    return count(pixels, x0, y0, x1, y1, lambda r, g, b: min(r, g, b) >= 200)


class Problems(list):
    # Points of the layout, each (what, x, y, colour) with the colour
    # expected there, or (what, x, y, colour, False) with one it must not
    # have; a colour is 0xRRGGBB or a tuple.
    def expect(self, name, pixels, points, tolerance):
        for point in points:
            what, x, y, want = point[:4]
            same = point[4] if len(point) > 4 else True
            want = want if isinstance(want, tuple) else rgb(want)
            got = at(pixels, x, y)
            if all(abs(a - b) <= tolerance for a, b in zip(got, want)) != same:
                self.append('%s: %s at (%d, %d) is %02X%02X%02X, %s %02X%02X%02X' %
                            ((name, what, x, y) + got + ('not' if same else 'still', ) + want))

    # Fails with every problem found, or says what the frames showed.
    def finish(self, shown):
        if self:
            sys.exit('\n'.join(self))
        print(shown)

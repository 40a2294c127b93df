# The frames the GL route captures (QEL_TEST_FRAME_OUT): binary PPMs of the
# route's screen size, read by the frame checks of exe_play_test.sh.
import sys


def read(path, width, height):
    """The frame's RGB bytes; ends the check when it is not a width x height PPM."""
    data = open(path, 'rb').read()
    head, pixels = data.split(b'\n', 1)
    fields = head.split()
    if len(fields) != 4 or fields[0] != b'P6' or int(fields[1]) != width or int(fields[2]) != height:
        sys.exit('the frame %s is not a %d x %d PPM: %r' % (path, width, height, head))
    return pixels


def texel(pixels, width):
    """at(x, y): the frame's texel at x, y."""
    def at(x, y):
        i = (y * width + x) * 3
        return pixels[i], pixels[i + 1], pixels[i + 2]
    return at


def layout_texel(pixels, width):
    """at(x, y): the frame's texel at x, y of the 1280 x 720 layout."""
    scale = width / 1280.0

    def at(x, y):
        i = (int(y * scale) * width + int(x * scale)) * 3
        return pixels[i], pixels[i + 1], pixels[i + 2]
    return at


def drawn_texts(path):
    """The drawn texts of a captured frame (QEL_TEST_TEXT_RECTS, the frame's
    path + ".text"): (x0, y0, x1, y1, characters) on the 1280 x 720 layout."""
    texts = []
    for line in open(path + '.text').read().splitlines():
        f = line.split(' ', 6)
        texts.append((float(f[0]), float(f[1]), float(f[2]), float(f[3]), f[6].strip() if len(f) > 6 else ''))
    return texts


def captured_fighters(log, capture):
    """The battle log's (QEL_TEST_BATTLE_LOG) line for the n-th capture: for
    each side its screen box (x0, y0, x1, y1 on the 1280 x 720 layout, None
    when behind the camera), its life and whether it is in a crisis; ends
    the check when the log has no such line."""
    for line in open(log):
        fields = line.split(' | ')
        head = fields[0].split()
        if len(head) < 2 or head[0] != 'capture' or int(head[1]) != capture:
            continue
        sides = []
        for field in fields[1:3]:
            words = field.split()
            box = None if words[1] == 'behind' else tuple(float(v) for v in words[1:5])
            at = words.index('life')
            sides.append({'box': box, 'life': float(words[at + 1]), 'crisis': words[at + 3] == '1'})
        return sides
    sys.exit('the battle log %s has no line for capture %d' % (log, capture))

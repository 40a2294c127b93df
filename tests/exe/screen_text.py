# Checks the lettering of the screens a GL case of the executable tests
# captured: on each screen no two drawn texts overlap and no text's ink is
# within a small contrast of what lies behind it.
# Usage: screen_text.py <frame.ppm> <n>=<screen> ...
# The n-th capture is <frame.ppm> for n = 1 and <frame.ppm>.<n> after it;
# beside each, <capture>.text holds the texts the frame drew
# (QEL_TEST_TEXT_RECTS=1: a line per text, its rectangle on the 1280 x 720
# layout, its depth, its colour RRGGBBAA and its characters).
#
# Two texts overlap when their rectangles share more than a unit each way,
# whatever their depths: a text of a window in front of another's words is
# drawn over them (or stands beside a hidden one a player half sees). One
# text drawn twice a few units apart (a face over its own shadow) is one.
#
# The guide character stands beside what a screen offers, never over it:
# no text of the screen (the guide's own line and name aside) and no
# lettering picture overlaps a box of its speech bubble or of its
# character (<capture>.boxes, written beside the texts: "lettering" lines
# with a box and the picture's node, "bubble"/"chara" lines with a box,
# "text" lines with the guide's texts).
#
# The contrast is read from the capture: the background of a text is the
# commonest colour of its rectangle (the ink covers less of it than the
# ground does), its ink the text's colour laid over that background by the
# colour's alpha; the two's contrast ratio (the relative luminances'
# (L1 + 0.05) / (L2 + 0.05)) must be at least MIN_CONTRAST. Black on the
# dark blue of a board (1.5) or white on cyan (1.3) fail; white on the
# dark blue plates (some 13) and the yellow lines on grey (3) pass.
import sys

MIN_CONTRAST = 2.0
# A text fading in or out with less alpha than this is not read.
MIN_ALPHA = 0x40

# Screens whose faults are mended elsewhere: (screen, the text's characters,
# what is wrong) with what in 'overlap', 'guide' or 'contrast'. Such a fault is
# reported and does not fail the run; once mended, its row goes.
EXPECTED = [
]


def read_ppm(path):
    try:
        data = open(path, 'rb').read()
    except OSError:
        return None
    if not data.startswith(b'P6'):
        return None
    fields, rest = [], data
    # "P6 <width> <height> <max>" then one whitespace and the pixels.
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    if len(pixels) < width * height * 3:
        return None
    return width, height, pixels


def read_texts(path):
    texts = []
    for line in open(path, encoding='utf-8', errors='replace').read().splitlines():
        f = line.split(' ', 6)
        if len(f) < 6:
            continue
        chars = f[6] if len(f) > 6 else ''
        if not chars.strip():
            continue
        colour = int(f[5], 16)
        texts.append({
            'box': (float(f[0]), float(f[1]), float(f[2]), float(f[3])),
            'depth': float(f[4]),
            'rgb': ((colour >> 24) & 255, (colour >> 16) & 255, (colour >> 8) & 255),
            'alpha': colour & 255,
            'chars': chars,
        })
    return texts


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def background(picture, box):
    # The commonest colour (in steps of 16 a channel) of the rectangle's
    # texels and a margin about it (a text's box is as tall as its ink, a
    # dash's some two units), as the mean of its texels.
    width, height, pixels = picture
    sx, sy = width / 1280.0, height / 720.0
    margin = max(4.0, (box[3] - box[1]) / 2)
    x0, x1 = max(0, int((box[0] - margin) * sx)), min(width, int((box[2] + margin) * sx + 0.999))
    y0, y1 = max(0, int((box[1] - margin) * sy)), min(height, int((box[3] + margin) * sy + 0.999))
    bins = {}
    for y in range(y0, y1):
        row = y * width * 3
        for x in range(x0, x1):
            i = row + x * 3
            rgb = (pixels[i], pixels[i + 1], pixels[i + 2])
            key = (rgb[0] >> 4, rgb[1] >> 4, rgb[2] >> 4)
            entry = bins.setdefault(key, [0, 0, 0, 0])
            entry[0] += 1
            entry[1] += rgb[0]
            entry[2] += rgb[1]
            entry[3] += rgb[2]
    if not bins:
        return None
    n, r, g, b = max(bins.values())
    return (r / n, g / n, b / n)


def overlap(a, b):
    w = min(a['box'][2], b['box'][2]) - max(a['box'][0], b['box'][0])
    h = min(a['box'][3], b['box'][3]) - max(a['box'][1], b['box'][1])
    if w <= 1 or h <= 1:
        return False
    if a['chars'] == b['chars'] and all(abs(p - q) < 4 for p, q in zip(a['box'], b['box'])):
        return False
    return True


def read_boxes(path):
    boxes, texts, lettering = [], [], []
    try:
        lines = open(path, encoding='utf-8', errors='replace').read().splitlines()
    except OSError:
        return boxes, texts, lettering
    for line in lines:
        kind, _, rest = line.partition(' ')
        if kind in ('bubble', 'chara'):
            boxes.append((kind, tuple(float(v) for v in rest.split()[:4])))
        elif kind == 'text':
            texts.append(rest)
        elif kind == 'lettering':
            f = rest.split(' ', 4)
            lettering.append({'box': tuple(float(v) for v in f[:4]), 'chars': f[4] if len(f) > 4 else ''})
    return boxes, texts, lettering


def covers(box, text):
    w = min(box[2], text['box'][2]) - max(box[0], text['box'][0])
    h = min(box[3], text['box'][3]) - max(box[1], text['box'][1])
    return w > 1 and h > 1


def expected(screen, what, *chars):
    return any(s == screen and w == what and c in chars for s, c, w in EXPECTED)


def check(base, number, screen):
    capture = base if number == 1 else '%s.%d' % (base, number)
    try:
        texts = read_texts(capture + '.text')
    except OSError:
        return ['%s (capture %d): no drawn texts written' % (screen, number)], []
    picture = read_ppm(capture)
    faults, known = [], []
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if overlap(a, b):
                line = '%s (capture %d): "%s" %s depth %g over "%s" %s depth %g' % (
                    screen, number, a['chars'], a['box'], a['depth'], b['chars'], b['box'], b['depth'])
                (known if expected(screen, 'overlap', a['chars'], b['chars']) else faults).append(line)
    guide_boxes, guide_texts, lettering = read_boxes(capture + '.boxes')
    for t in texts + lettering:
        if t in texts and any(t['chars'].strip() in line for line in guide_texts):
            continue
        for kind, box in guide_boxes:
            if covers(box, t):
                line = '%s (capture %d): the guide\'s %s %s over "%s" %s' % (screen, number, kind, box, t['chars'],
                                                                         t['box'])
                (known if expected(screen, 'guide', t['chars']) else faults).append(line)
    if picture is not None:
        for t in texts:
            if t['alpha'] < MIN_ALPHA:
                continue
            ground = background(picture, t['box'])
            if ground is None:
                continue
            share = t['alpha'] / 255.0
            ink = tuple(share * c + (1 - share) * g for c, g in zip(t['rgb'], ground))
            ratio = contrast(ink, ground)
            if ratio < MIN_CONTRAST:
                line = '%s (capture %d): "%s" %s ink %s on %s, contrast %.2f' % (
                    screen, number, t['chars'], t['box'], '%02X%02X%02X' % t['rgb'],
                    '%02X%02X%02X' % tuple(int(c) for c in ground), ratio)
                (known if expected(screen, 'contrast', t['chars']) else faults).append(line)
    print('%s (capture %d): %d texts%s, %d faults, %d known' %
          (screen, number, len(texts), '' if picture is not None else ' (no picture)', len(faults), len(known)))
    return faults, known


def main():
    base = sys.argv[1]
    faults, known = [], []
    for arg in sys.argv[2:]:
        number, screen = arg.split('=', 1)
        f, k = check(base, int(number), screen)
        faults += f
        known += k
    for line in known:
        print('known: ' + line)
    if faults:
        sys.exit('\n'.join(faults))


main()

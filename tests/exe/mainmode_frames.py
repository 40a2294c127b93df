# Reads the main mode's screens that mainmode_gl.pad captured
# (tests/exe/exe_play_test.sh's mainmode_gl case): each capture's picture
# (a binary PPM of the configured size), the texts it drew (<capture>.text,
# QEL_TEST_TEXT_RECTS: a line per text, its rectangle on the 1280 x 720
# layout, its depth, its colour RRGGBBAA and its characters), the lettering
# pictures it drew (<capture>.boxes) and the windows the run drew open
# (QEL_TEST_WINDOWS: "window <first> <last> <x0> <y0> <x1> <y1> words <n>:
# <texts>").
# Usage: mainmode_frames.py <frame.ppm> <windows file>
# The n-th capture is <frame.ppm> for n = 1 and <frame.ppm>.<n> after it.
import sys

# The board's panels (tools/content/mainmodeboardbuilder.h): the board's
# centre, the panels' pitch and size, and the band of a panel's words (from
# its centre).
BOARD = (640.0, 340.0)
PITCH = (250.0, 190.0)
PANEL = (200.0, 160.0)
WORDS_Y = (-64.0, -4.0)
# The panel window's two pictures: their upper left corners and their
# size on the screen.
PICTURES = [(260.0, 250.0), (1020.0, 250.0)]
PICTURE_SIZE = 64.0
# The panel window: 1040 x 460 about (640, 340).
PANEL_WINDOW = (120.0, 110.0, 1160.0, 570.0)
# The board's two ambient parts' anchors (the board's centre plus
# (-560, -230) and (560, -230)).
LIVELY = [(80.0, 110.0), (1200.0, 110.0)]
# Texts in front of this depth belong to the windows over the board.
WINDOW_DEPTH = -150.0


def load(path):
    try:
        data = open(path, 'rb').read()
    except OSError:
        return None
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def capture(base, n):
    return base if n == 1 else '%s.%d' % (base, n)


def texts(path):
    rows = []
    try:
        lines = open(path, encoding='utf-8', errors='replace').read().splitlines()
    except OSError:
        return rows
    for line in lines:
        f = line.split(' ', 6)
        if len(f) < 7:
            continue
        rows.append({'box': tuple(float(v) for v in f[0:4]), 'depth': float(f[4]), 'rgba': int(f[5], 16),
                     'chars': f[6]})
    return rows


def letterings(path):
    rows = []
    try:
        lines = open(path, encoding='utf-8', errors='replace').read().splitlines()
    except OSError:
        return rows
    for line in lines:
        f = line.split(' ')
        if f[0] == 'lettering' and len(f) >= 6:
            rows.append((tuple(float(v) for v in f[1:5]), f[5]))
    return rows


class Frame:
    def __init__(self, picture):
        self.width, self.height, self.pixels = picture
        self.scale = self.width / 1280.0

    def at(self, x, y):
        """The pixel at a point of the 1280 x 720 layout."""
        px = min(self.width - 1, max(0, int(x * self.scale)))
        py = min(self.height - 1, max(0, int(y * self.scale)))
        i = (py * self.width + px) * 3
        return tuple(self.pixels[i:i + 3])

    def points(self, box):
        """The pixels of a box of the layout, one per pixel of the frame."""
        x0, y0, x1, y1 = (int(v * self.scale) for v in box)
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                i = (y * self.width + x) * 3
                yield tuple(self.pixels[i:i + 3])


def contrast(a, b):
    """The contrast ratio of two colours (the usual text guideline's)."""
    def luminance(p):
        c = [v / 255.0 for v in p]
        c = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
        return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def near(a, b, within):
    return sum(abs(p - q) for p, q in zip(a, b)) <= within


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def main():
    base, windows_path = sys.argv[1], sys.argv[2]
    problems = []
    frames = {}
    for n in range(1, 7):
        picture = load(capture(base, n))
        if picture is None:
            problems.append('capture %d was not written' % n)
        else:
            frames[n] = Frame(picture)
    windows = []
    try:
        for line in open(windows_path, encoding='utf-8', errors='replace').read().splitlines():
            f = line.split(' ', 8)
            if f[0] == 'window' and len(f) >= 9:
                windows.append((tuple(float(v) for v in f[3:7]), f[8]))
    except OSError:
        pass

    # 1: the board's introduction stands open in front of the board: no
    # letter of the board's texts behind it shows, not even of one that it
    # covers only in part.
    if 1 in frames:
        tutorial = [box for box, words in windows if 'Pick a panel' in words]
        if not tutorial:
            problems.append('the board\'s introduction was never drawn open')
        else:
            for t in texts(capture(base, 1) + '.text'):
                if t['depth'] < WINDOW_DEPTH or not overlap(t['box'], tutorial[0]):
                    continue
                ink = (t['rgba'] >> 24 & 255, t['rgba'] >> 16 & 255, t['rgba'] >> 8 & 255)
                shown = sum(1 for p in frames[1].points(t['box']) if near(p, ink, 60))
                if shown >= 3:
                    problems.append('the board\'s "%s" shows over its introduction (%d pixels of its ink)' %
                                    (t['chars'], shown))

    # 2: every panel of the board says what it is: the white letters of its
    # words in their band.
    if 2 in frames:
        for i in range(8):
            cx = BOARD[0] + PITCH[0] * (i % 4 - 1.5)
            cy = BOARD[1] + PITCH[1] * (i // 4 - 0.5)
            band = (cx - PANEL[0] / 2 + 8, cy + WORDS_Y[0], cx + PANEL[0] / 2 - 8, cy + WORDS_Y[1])
            letters = sum(1 for p in frames[2].points(band) if min(p) > 230)
            if letters < 20:
                problems.append('panel %d carries no words (%d white pixels in its band)' % (i + 1, letters))

    # 2: the board's corners beside its header show the board's ground (no
    # flat square of a part that has no picture).
    if 2 in frames:
        for x, y in LIVELY:
            ground = frames[2].at(x - 30, y)
            odd = sum(1 for p in frames[2].points((x - 18, y - 18, x + 18, y + 18)) if not near(p, ground, 24))
            if odd * 3 > len(list(frames[2].points((x - 18, y - 18, x + 18, y + 18)))):
                problems.append('a flat square stands at the board\'s corner %d, %d' % (x, y))

    # 3: every black line on the panel window (its rules, the panel's gold)
    # reads on what stands behind it: a contrast of 4.5 : 1 at least.
    if 3 in frames:
        for t in texts(capture(base, 3) + '.text'):
            if t['rgba'] >> 8 != 0 or not overlap(t['box'], PANEL_WINDOW):
                continue
            x0, y0, x1, y1 = t['box']
            behind = [frames[3].at(x, y) for x in (x0 - 6, x1 + 6) for y in (y0 + 1, (y0 + y1) / 2, y1 - 1)]
            worst = min(contrast(p, (0, 0, 0)) for p in behind)
            if worst < 4.5:
                problems.append('"%s" stands on a ground of contrast %.1f : 1 (%s)' %
                                (t['chars'], worst, ', '.join('%02x%02x%02x' % p for p in behind)))

    # 3: the panel window shows the two fighters' faces: pictures of many
    # colours, none of them over most of the picture.
    if 3 in frames:
        for side, (x, y) in enumerate(PICTURES):
            counts = {}
            for p in frames[3].points((x + 2, y + 2, x + PICTURE_SIZE - 2, y + PICTURE_SIZE - 2)):
                key = (p[0] >> 3, p[1] >> 3, p[2] >> 3)
                counts[key] = counts.get(key, 0) + 1
            total = sum(counts.values())
            if len(counts) < 12 or max(counts.values()) * 10 >= total * 7:
                problems.append('side %d\'s picture in the panel window is flat (%d colours)' % (side, len(counts)))

    # 4: the loaded battle waits for a press, and its key bar shows the key
    # that goes on, clear of the loading counter.
    if 4 in frames:
        drawn = texts(capture(base, 4) + '.text')
        if not any(t['chars'] == 'Next' for t in drawn):
            problems.append('the loading waits with no key shown (texts: %s)' %
                            ', '.join(t['chars'] for t in drawn))
        for box, node in letterings(capture(base, 4) + '.boxes'):
            if not node.startswith('cmn_loading'):
                continue
            for t in drawn:
                if overlap(t['box'], box):
                    problems.append('"%s" is drawn over the loading counter\'s %s' % (t['chars'], node))

    # 5: the Missions window stands on a ground that fills the screen: its
    # four corners alike.
    if 5 in frames:
        corners = [frames[5].at(x, y) for x, y in ((20, 100), (1260, 100), (20, 600), (1260, 600))]
        if any(not near(c, corners[0], 12) for c in corners):
            problems.append('the Missions window\'s ground does not fill the screen (corners %s)' %
                            ', '.join('%02x%02x%02x' % c for c in corners))

    for p in problems:
        print('mainmode frames: %s' % p)
    if problems:
        sys.exit(1)
    print('mainmode frames: %d captures read' % len(frames))


main()

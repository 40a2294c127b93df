# Checks that the character select's and the versus screen's captured
# frames show the fighters as pictures (the generated pictures of their
# bodies, tools/content/fighterportraitbuilder.h): the faces of the select's
# grid are shaded pictures, not flat squares, and its side 1 panel and the
# versus screen's two sides each show a standing figure's silhouette.
# Usage: fighter_frames.py <frame.ppm> <select captures> <versus captures>
#   the captures as comma-separated numbers (the n-th capture is
#   <frame.ppm> for n = 1 and <frame.ppm>.<n> after it); the frames are
#   640 x 360, a half of the layout's 1280 x 720 units.
# Prints one line per check and exits 1 when one fails.
import sys

frame, select, versus = sys.argv[1], sys.argv[2], sys.argv[3]
SCALE = 0.5


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def capture_path(n):
    return frame if n == 1 else '%s.%d' % (frame, n)


def luma(p):
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) // 1000


class Frame:
    def __init__(self, n):
        self.width, self.height, self.rgb = read_ppm(capture_path(n))

    def at(self, x, y):
        o = (y * self.width + x) * 3
        return self.rgb[o], self.rgb[o + 1], self.rgb[o + 2]


# The select's face grid (tools/content/charaselectbuilder.h): rows of 20,
# 21 and 20 faces, 38 units apart from the top row at y 300, each face 34
# units square, the rows centred on x 640.
ROWS = (20, 21, 20)
PITCH, TOP, HALF = 38.0, 300.0, 17.0


def face_cells():
    for row, length in enumerate(ROWS):
        left = 640.0 - (length - 1) * PITCH / 2
        for column in range(length):
            yield (left + PITCH * column) * SCALE, (TOP + PITCH * row) * SCALE


def spread(values):
    mean = sum(values) / len(values)
    return (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5


# A face is a picture when its upper half (clear of any corner lettering)
# holds a spread of brightness, at least a seventh of its mean light: the
# open setting window's backdrop dims the grid behind it, and a dimmed
# picture keeps its shading in proportion, while a flat square holds none.
# The faces whose middle lies under side 0's setting window (left of x 340
# on the layout, from its left edge at 30) are hidden and not counted.
WINDOW_RIGHT = 340.0


def picture_faces(f):
    count = shown = 0
    for cx, cy in face_cells():
        if cx / SCALE < WINDOW_RIGHT:
            continue
        shown += 1
        half = HALF * SCALE - 1.5
        values = [luma(f.at(int(cx + dx), int(cy + dy)))
                  for dy in range(int(-half), 0) for dx in range(int(-half), int(half))]
        mean = sum(values) / len(values)
        if spread(values) >= max(mean / 7.0, 1.0):
            count += 1
    return count, shown


# A figure in a panel's box (centre and half size in layout units): per
# row, the pixels that differ from the row's ground (its pixel at the box's
# outer edge, `edge` -1 the left one, 1 the right one, inside the frame). A
# standing figure: such rows over much of the box's height, none as wide as
# the box, and a head narrower than the shoulders below it.
def figure_in(f, x, y, half_w, half_h, rows_to, edge):
    x0 = max(int((x - half_w) * SCALE), 0)
    x1 = min(int((x + half_w) * SCALE), f.width - 1)
    y0, y1 = int((y - half_h) * SCALE), min(int((y + half_h) * SCALE), int(rows_to * SCALE))
    widths = []
    for yy in range(max(y0, 0), min(y1, f.height)):
        ground = f.at(x0 if edge < 0 else x1, yy)
        w = sum(1 for xx in range(x0, x1 + 1) if max(abs(a - b) for a, b in zip(f.at(xx, yy), ground)) > 15)
        widths.append(w)
    occupied = [w for w in widths if w > 3]
    if len(occupied) < 0.5 * len(widths):
        return False, 'figure rows %d of %d' % (len(occupied), len(widths))
    if max(occupied) > 0.8 * (x1 - x0):
        return False, 'a row as wide as the box (%d of %d)' % (max(occupied), x1 - x0)
    head = sum(occupied[:10]) / 10.0
    shoulders = max(occupied[10:len(occupied) // 2])
    if head > 0.75 * shoulders:
        return False, 'no head over shoulders (%.0f against %d)' % (head, shoulders)
    return True, '%d figure rows, head %.0f, shoulders %d' % (len(occupied), head, shoulders)


def numbers(text):
    return [int(n) for n in text.split(',') if n]


failed = False


def report(ok, what):
    global failed
    print('%s: %s' % ('ok' if ok else 'FAIL', what))
    failed = failed or not ok


# The select: the faces beside the window are pictures but for at most 16
# (a few lie under the cursors, the picks' marks, the random and blank
# faces) in one of its captures.
best, shown = max(picture_faces(Frame(n)) for n in numbers(select))
report(best >= shown - 16, 'character select: %d of the %d faces beside the window are pictures' % (best, shown))

# The select's side panel of side 1 (at x 1160, y 300, 150 x 260 units on
# either side), above its name plate, the ground read at the screen's edge
# (the face grid reaches into the box's inner edge). Side 0's panel is not
# read: these captures show side 0's player setting window, whose backdrop
# hides the panel's pictures and lettering behind it.
results = [figure_in(Frame(n), 1160.0, 300.0, 150.0, 260.0, 460.0, 1) for n in numbers(select)]
report(any(r[0] for r in results), 'character select, side 1\'s figure: %s' % '; '.join(r[1] for r in results))

# The versus screen: both figures (x 320 and 960, y 380) above their name
# plates (y 620); the ground read at the boxes' left edges (the support
# pictures stand at their right).
for side, x in ((0, 320.0), (1, 960.0)):
    results = [figure_in(Frame(n), x, 380.0, 150.0, 260.0, 590.0, -1) for n in numbers(versus)]
    ok = any(r[0] for r in results)
    report(ok, 'versus screen, side %d\'s figure: %s' % (side, '; '.join(r[1] for r in results)))

sys.exit(1 if failed else 0)

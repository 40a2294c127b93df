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
# dark blue plates (some 13) and the yellow lines on grey (3) pass. A text
# that a part in front of it covers whole (a header behind a window) is
# not seen, and not read.
#
# The drawn parts (<capture>.parts, written beside the texts: every model,
# quad and text drawn with its box, its depth, its place in the order the
# device drew the frame in, the element that drew it and whether its
# texture is one flat colour; and every window or tutorial page drawn open
# with the element of its frame) decide five more faults. The interface's
# parts test and write depth: the one with the smaller depth stands in
# front whatever the order, and of two at one depth the one drawn later.
# - a window under a dim layer: a dim layer (a dark quad without a picture
#   over a fifth of the screen or more) in front of the window over its
#   box, unless another window stands in front of the dim layer over this
#   one (a question over a page); and a dim layer over a part of the screen
#   only;
# - a text or picture over a dim layer on what it dims: one in front of a
#   dim layer whose nearest part under its middle lies behind the dim
#   layer (a card's texts on a card the dim layer darkens);
# - a text over another window's box: a text in front of a window that
#   reaches over the window's edge (a window's own texts lie inside it),
#   unless it lies inside another window in front of this one;
# - a selected row hard to read: a text on a list's highlight (a part named
#   as a cursor) whose ink against the colour behind it in the capture has
#   a contrast under MIN_SELECTED_CONTRAST;
# - a stand-in: a part whose texture is one flat colour (what the data
#   builders leave where no picture could be drawn) larger than
#   STAND_IN_SIZE; and a mark (a part named as an icon, an arrow or a
#   "new" mark: a lock, a coin, a page arrow) drawn without a picture or
#   with one of one flat colour,
#   whose box is STAND_IN_MARK_SIZE or more each way: a mark is a picture
#   whatever its size, a flat box in its place shows nothing.
# The faults owned by open issues are in KNOWN_FILE (a line each: the
# issue's tag, the screen, a colon and the fault as this check names it):
# they are reported and fail nothing; a new fault fails the run, and a
# known one not found is named so that its line can go.
import os
import sys

MIN_CONTRAST = 2.0
MIN_SELECTED_CONTRAST = 4.5
STAND_IN_SIZE = (40, 20)
STAND_IN_MARK_SIZE = (8, 8)
KNOWN_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'screens_known.txt')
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


def overlapping(texts):
    """Each pair of the texts that overlap, said as a problem line."""
    return ['"%s" %s over "%s" %s' % (a['chars'], a['box'], b['chars'], b['box'])
            for i, a in enumerate(texts) for b in texts[i + 1:] if overlap(a, b)]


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


def read_parts(path):
    """The drawn parts and the open windows of a capture's .parts file; None
    when it is missing."""
    parts, windows = [], []
    try:
        lines = open(path, encoding='utf-8', errors='replace').read().splitlines()
    except OSError:
        return None
    for line in lines:
        f = line.split(' ', 12)
        if f[0] == 'part' and len(f) >= 12:
            colour = int(f[9], 16)
            parts.append({
                'first': int(f[1]), 'last': int(f[2]), 'kind': f[3],
                'box': tuple(float(v) for v in f[4:8]), 'depth': float(f[8]),
                'rgb': ((colour >> 24) & 255, (colour >> 16) & 255, (colour >> 8) & 255), 'alpha': colour & 255,
                'flat': int(f[10]), 'element': int(f[11]), 'name': f[12] if len(f) > 12 else '',
            })
        elif f[0] == 'window' and len(f) >= 6:
            windows.append({'box': tuple(float(v) for v in f[1:5]), 'element': int(f[5])})
    return parts, windows


def boxes_overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 1 and min(a[3], b[3]) - max(a[1], b[1]) > 1


def is_dim_layer(p):
    w, h = p['box'][2] - p['box'][0], p['box'][3] - p['box'][1]
    return p['kind'] == 's' and p['flat'] == -1 and max(p['rgb']) <= 0x20 and p['alpha'] >= 0x20 and \
        w * h >= 1280 * 720 / 5


def is_highlight(p):
    return p['kind'] in ('m', 's') and 'cursor' in p['name']


def is_mark(p):
    # An arrow's text tag ("1P" over a side arrow) is a plate, not a mark.
    name = p['name']
    return p['kind'] in ('m', 's') and ('icon' in name or ('arrow' in name and not name.endswith('_txt')) or
                                        name.endswith('_new'))


def stand_in(p):
    w, h = p['box'][2] - p['box'][0], p['box'][3] - p['box'][1]
    big = (w > STAND_IN_SIZE[0] and h > STAND_IN_SIZE[1]) or (w > STAND_IN_SIZE[1] and h > STAND_IN_SIZE[0])
    if is_mark(p) and p['flat'] in (-1, 1) and w >= STAND_IN_MARK_SIZE[0] and h >= STAND_IN_MARK_SIZE[1]:
        return True
    return p['kind'] in ('m', 's') and p['flat'] == 1 and big


def ink_contrast(picture, t):
    """The contrast of a text's ink (its colour over the ground by its
    alpha) against the commonest colour of its box in the capture, and
    that ground; None without a ground."""
    ground = background(picture, t['box'])
    if ground is None:
        return None
    share = t['alpha'] / 255.0
    ink = tuple(share * c + (1 - share) * g for c, g in zip(t['rgb'], ground))
    return contrast(ink, ground), ground


def over(p, q):
    """Whether part p covers part q where they overlap: the interface's
    parts test and write depth, so the nearer (the smaller depth) stands in
    front whatever the order; of two at one depth the one drawn later."""
    if abs(p['depth'] - q['depth']) > 0.001:
        return p['depth'] < q['depth']
    return p['first'] > q['last']


def inside(box, outer, slack=2.0):
    return box[0] >= outer[0] - slack and box[1] >= outer[1] - slack and box[2] <= outer[2] + slack and \
        box[3] <= outer[3] + slack


def on_screen(box):
    """The part of a box on the 1280 x 720 layout's screen."""
    return (max(box[0], 0.0), max(box[1], 0.0), min(box[2], 1280.0), min(box[3], 720.0))


def hidden_texts(parts):
    """The texts (characters, box) that a part in front of them covers
    whole: a model, or a quad that is not see-through (a player reads
    neither their ink nor their ground)."""
    drawn = [p for p in parts if p['first'] >= 0]
    covers = [p for p in drawn if (p['kind'] == 'm' or (p['kind'] == 's' and p['alpha'] >= 0xF0)) and
              p['box'][2] - p['box'][0] > 1 and p['box'][3] - p['box'][1] > 1]
    hidden = set()
    for t in drawn:
        if t['kind'] == 't' and any(over(c, t) and inside(t['box'], c['box'], 0.0) for c in covers):
            hidden.add((t['name'], t['box']))
    return hidden


def check_parts(capture, screen, picture):
    """The breaches of the drawn parts: (name, detail) pairs, the name as
    the known list has it."""
    read = read_parts(capture + '.parts')
    if read is None or not read[0]:
        return [('no drawn parts written', capture + '.parts')]
    parts, windows = read
    hidden = hidden_texts(parts)
    drawn = [p for p in parts if p['first'] >= 0 and (p['kind'] != 't' or (p['name'], p['box']) not in hidden)]
    breaches = []
    # Each window as a part: its box, drawn last at its frame's last rank,
    # standing at its frame's back-most depth (the body the frame's edges
    # stand in front of).
    frames, seen = [], set()
    for w in windows:
        pieces = [p for p in drawn if w['element'] and p['element'] == w['element']]
        if not pieces or (pieces[0]['name'], w['box']) in seen:
            continue
        seen.add((pieces[0]['name'], w['box']))
        frames.append({'box': w['box'], 'name': pieces[0]['name'], 'first': min(p['first'] for p in pieces),
                       'last': max(p['last'] for p in pieces), 'depth': max(p['depth'] for p in pieces)})
    # A dim layer dims the whole screen behind what it stands behind: one
    # over a part of it leaves the rest undimmed (a shade sized in the
    # screen's pixels, not in the layout's units).
    for d in drawn:
        if is_dim_layer(d) and not inside((0.0, 0.0, 1280.0, 720.0), d['box'], 1.0):
            breaches.append(('a dim layer over part of the screen',
                             'the dim layer %s (depth %g) covers a part of the screen only' % (d['box'], d['depth'])))
    # A text or picture in front of a dim layer that stands on a part
    # behind it (the nearest part under its middle lies behind the dim
    # layer): it reads undimmed on what the dim layer darkens, as though it
    # belonged to the window in front.
    for d in [d for d in drawn if is_dim_layer(d)]:
        for p in drawn:
            if p is d or p['kind'] not in ('t', 's') or not over(p, d) or not p['name'].strip() or \
                    p['box'][2] - p['box'][0] <= 1 or p['box'][3] - p['box'][1] <= 1 or \
                    (p['kind'] == 't' and p['alpha'] < MIN_ALPHA):
                continue
            # A window's own (its title over its frame's edge too).
            if any(inside(p['box'], w['box']) and over(w, d) for w in frames):
                continue
            # What it stands on is what it does not cover whole of the
            # screen's part (a picture over the whole screen stands on
            # nothing a player sees, whatever reaches past the screen's edge).
            cx, cy = (p['box'][0] + p['box'][2]) / 2, (p['box'][1] + p['box'][3]) / 2
            under = [q for q in drawn if q is not p and q is not d and q['kind'] in ('m', 's') and
                     q['box'][0] <= cx <= q['box'][2] and q['box'][1] <= cy <= q['box'][3] and
                     not inside(on_screen(q['box']), p['box'], 0.0) and over(p, q)]
            if not under:
                continue
            nearest = min(under, key=lambda q: (q['depth'], -q['last']))
            if over(d, nearest):
                breaches.append(('%s over the dim layer on %s' % (p['name'], nearest['name']),
                                 '%s %s (depth %g) stands in front of the dim layer (depth %g) on %s %s (depth %g) '
                                 'behind it' % (p['name'], p['box'], p['depth'], d['depth'], nearest['name'],
                                                nearest['box'], nearest['depth'])))
    for w in frames:
        # A dim layer in front of the window, unless it is the backdrop of
        # another window in front of it over this one (a question over a
        # page).
        for d in drawn:
            if not (is_dim_layer(d) and over(d, w) and boxes_overlap(d['box'], w['box'])):
                continue
            if any(v is not w and over(v, d) and boxes_overlap(v['box'], w['box']) for v in frames):
                continue
            breaches.append(('window %s under a dim layer' % w['name'],
                             'window %s %s (depth %g) under the dim layer %s (depth %g)' %
                             (w['name'], w['box'], w['depth'], d['box'], d['depth'])))
            break
        # A text in front of the window over its box that is not one of its
        # own (those lie inside it) nor of a window in front of it.
        for t in drawn:
            if t['kind'] != 't' or t['alpha'] < MIN_ALPHA or not t['name'].strip() or not over(t, w) or \
                    not boxes_overlap(t['box'], w['box']) or inside(t['box'], w['box']):
                continue
            if any(v is not w and over(v, w) and inside(t['box'], v['box']) for v in frames):
                continue
            breaches.append(('"%s" over window %s' % (t['name'], w['name']),
                             '"%s" %s (depth %g) over the edge of window %s %s (depth %g)' %
                             (t['name'], t['box'], t['depth'], w['name'], w['box'], w['depth'])))
    if picture is not None:
        for h in [p for p in drawn if is_highlight(p)]:
            faint = []
            for t in drawn:
                cx, cy = (t['box'][0] + t['box'][2]) / 2, (t['box'][1] + t['box'][3]) / 2
                if t['kind'] != 't' or t['alpha'] < MIN_ALPHA or not t['name'].strip() or not over(t, h) or \
                        not (h['box'][0] <= cx <= h['box'][2] and h['box'][1] <= cy <= h['box'][3]):
                    continue
                measured = ink_contrast(picture, t)
                if measured is not None and measured[0] < MIN_SELECTED_CONTRAST:
                    faint.append('"%s" %s ink %02X%02X%02X on %02X%02X%02X, contrast %.2f' %
                                 ((t['name'], t['box']) + t['rgb'] + tuple(int(c) for c in measured[1]) +
                                  (measured[0],)))
            # One breach a highlight: its list's look, whatever its rows.
            if faint:
                breaches.append(('selected rows on %s under %.1f : 1' % (h['name'], MIN_SELECTED_CONTRAST),
                                 'the selected row on %s: %s' % (h['name'], '; '.join(faint))))
    for p in drawn:
        if stand_in(p):
            breaches.append(('stand-in %s' % (p['name'] or '(unnamed %s)' % p['kind']),
                             'the %s %s %s is drawn %s' %
                             ({'m': 'model', 's': 'quad'}[p['kind']], p['name'], p['box'],
                              'without a picture' if p['flat'] == -1 else 'with a texture of one flat colour')))
    unique = []
    for b in breaches:
        if b[0] not in [u[0] for u in unique]:
            unique.append(b)
    return unique


def read_known(path):
    """The known list: {(screen, breach): tag}."""
    known = {}
    try:
        lines = open(path, encoding='utf-8').read().splitlines()
    except OSError:
        return known
    for line in lines:
        if not line.strip() or line.startswith('#'):
            continue
        tag, _, rest = line.partition(' ')
        screen, _, breach = rest.partition(': ')
        known[(screen, breach)] = tag
    return known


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
    # Every capture of a GL run writes its picture: one missing or cut
    # short (a full disk) leaves the contrasts unread.
    if picture is None:
        faults.append('%s (capture %d): no whole picture written' % (screen, number))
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
    read = read_parts(capture + '.parts')
    hidden = hidden_texts(read[0]) if read is not None else set()
    if picture is not None:
        for t in texts:
            if t['alpha'] < MIN_ALPHA or (t['chars'], t['box']) in hidden:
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
    for name, detail in check_parts(capture, screen, picture):
        KNOWN_SEEN.add((screen, name))
        tag = KNOWN.get((screen, name))
        line = '%s (capture %d): %s' % (screen, number, detail)
        if tag is not None:
            known.append('%s %s' % (tag, line))
        else:
            faults.append('%s (new; known-list line: "? %s: %s")' % (line, screen, name))
    print('%s (capture %d): %d texts%s, %d faults, %d known' %
          (screen, number, len(texts), '' if picture is not None else ' (no picture)', len(faults), len(known)))
    return faults, known


KNOWN = read_known(KNOWN_FILE)
KNOWN_SEEN = set()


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
    screens = {arg.split('=', 1)[1] for arg in sys.argv[2:]}
    for (screen, name), tag in sorted(KNOWN.items()):
        if screen in screens and (screen, name) not in KNOWN_SEEN:
            print('not found (take it out of %s once mended): %s %s: %s' %
                  (os.path.basename(KNOWN_FILE), tag, screen, name))
    if faults:
        sys.exit('\n'.join(faults))


main()

# The mirror duel's frame (exe_play_test.sh, case mirror_gl): one fighter on
# both sides, a second into the round. Each side's torso (the middle of its
# screen box as the battle log gives it: the middle two fifths across, from
# a fifth to three fifths down) is averaged over its texels; the two sides
# must show clothes of another colour: their chromaticities (each channel's
# share of the texel's sum, so that the light on one side and the shade on
# the other do not count) lie at least 0.06 apart.
# Usage: mirror_frame.py <frame.ppm> <battle log> <width> <height>
import sys

import routeframe

path, log, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
pixels = routeframe.read(path, width, height)
at = routeframe.texel(pixels, width)
sides = routeframe.captured_fighters(log, 1)
scale = width / 1280.0
chroma = []
for side, fighter in enumerate(sides):
    box = fighter['box']
    if box is None:
        sys.exit('side %d is behind the camera' % side)
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    tx0, tx1 = int((x0 + 0.3 * w) * scale), int((x0 + 0.7 * w) * scale)
    ty0, ty1 = int((y0 + 0.2 * h) * scale), int((y0 + 0.6 * h) * scale)
    tx0, ty0 = max(tx0, 0), max(ty0, 0)
    tx1, ty1 = min(tx1, width), min(ty1, height)
    if tx0 >= tx1 or ty0 >= ty1:
        sys.exit('side %d stands outside the frame: %s' % (side, box))
    total = [0.0, 0.0, 0.0]
    n = 0
    for y in range(ty0, ty1):
        for x in range(tx0, tx1):
            p = at(x, y)
            for k in range(3):
                total[k] += p[k]
            n += 1
    mean = [v / n for v in total]
    s = max(sum(mean), 1.0)
    chroma.append([v / s for v in mean])
    print('side %d: torso %d..%d x %d..%d, mean colour %s' % (side, tx0, tx1, ty0, ty1, ['%.0f' % v for v in mean]))
distance = sum((a - b) ** 2 for a, b in zip(chroma[0], chroma[1])) ** 0.5
print('chromaticity distance %.3f' % distance)
if distance < 0.06:
    sys.exit('both sides of the mirror duel wear the same colours (chromaticity distance %.3f)' % distance)

# Reads the lettering of the frames the lettering case captured
# (tests/exe/exe_play_test.sh, case lettering_gl) with tesseract and checks
# that each frame shows the words its screen's lettering says.
# Usage: lettering_ocr.py <frame.ppm> <folder for kept pictures> <the run's stderr> [<README picture>]
# The n-th capture is <frame.ppm> for n = 1 and <frame.ppm>.<n> after it.
# A frame whose words are missing fails the run; its PNG is kept in the
# folder given, named after its screen.
import difflib
import os
import re
import subprocess
import sys
import tempfile

frame, keep, err = sys.argv[1], sys.argv[2], sys.argv[3]
readme = sys.argv[4] if len(sys.argv) > 4 else ''

# The first battle's winner and the free battle's fighters, from the run's
# headless lines ("battle winner <side>", "fighter side <side> chara <id>
# <code> <class>"); a fighter's plates show its code without the group
# digit, capitalised (the word table's SyntheticFighterName).
lines = open(err, errors='replace').read().splitlines()
winner = next((int(l.split()[2]) for l in lines if l.startswith('battle winner ')), 0)
fighters = {}
for l in lines:
    f = l.split()
    if len(f) >= 6 and f[0] == 'fighter' and f[1] == 'side':
        fighters[int(f[2])] = f[5].lstrip('0123456789').capitalize()
names = [fighters.get(0, '?'), fighters.get(1, '?')]

# The screens in the order of their captures: how many frames each has and
# the words it must show (the generated word table's,
# tools/content/wordtable.cpp). The character select's small plates and
# the versus screen's side labels are read and shown, not required: at
# llvmpipe's pace the select's tutorial may still cover them.
SCREENS = [
    ('title', 2, ['QEL', 'Press any button']),
    ('first battle\'s round call', 1, ['Final round']),
    ('first battle\'s fight call', 1, ['Fight']),
    ('result', 1, ['P%d Wins' % (winner + 1)]),
    ('mode select', 2, ['Mode Select', 'Main Mode', 'Arcade', 'Versus', 'Online', 'Training', 'Customise', 'Gallery',
                        'Options']),
    ('offline menu', 4, ['Offline Versus', 'Free Battle', 'Team Battle', 'Tournament']),
    ('character select', 2, []),
    ('stage select', 2, ['Stage Select']),
    ('versus screen', 3, names),
    ('round call', 1, ['Round 1']),
    ('fight call', 1, ['Fight']),
]

# The ways a frame is read: tesseract reads the lettering of a 640 x 360
# frame at three or four times its size, grey; the light letters over dark
# plates also as black on white at two thresholds (the outlines and the
# cursor frames apart).
PASSES = [
    ['-colorspace', 'Gray', '-resize', '300%'],
    ['-colorspace', 'Gray', '-resize', '400%', '-threshold', '60%', '-negate'],
    ['-colorspace', 'Gray', '-resize', '400%', '-threshold', '80%', '-negate'],
]


def words_of(text):
    # Letters and digits only, lower case, one space apart; the letters
    # tesseract takes for one another in these fonts ("P1" read "Pl",
    # "0" read "O") count as one.
    text = text.lower().translate(str.maketrans('li|0', '111o'))
    return ' ' + ' '.join(re.findall(r'[a-z0-9]+', text)) + ' '


def found(want, got):
    # The words, or as many words read in a row that differ from them by
    # at most one letter in five ("Tean Battle" for "Team Battle").
    want = words_of(want)
    if want in got:
        return True
    count = len(want.split())
    words = got.split()
    for i in range(len(words) - count + 1):
        window = ' ' + ' '.join(words[i:i + count]) + ' '
        if difflib.SequenceMatcher(None, want, window).ratio() >= 0.8 and len(want) > 6:
            return True
    return False


def read(path, work):
    texts = []
    for n, words in enumerate(PASSES):
        png = os.path.join(work, 'pass%d.png' % n)
        subprocess.run(['convert', path] + words + [png], check=True)
        out = subprocess.run(['tesseract', png, 'stdout', '--psm', '11'], check=True, capture_output=True, text=True,
                             env=dict(os.environ, OMP_THREAD_LIMIT='1'))
        texts.append(out.stdout)
    return texts


def main():
    problems = []
    n = 0
    with tempfile.TemporaryDirectory() as work:
        for screen, count, want in SCREENS:
            paths = []
            for _ in range(count):
                n += 1
                paths.append((n, frame if n == 1 else '%s.%d' % (frame, n)))
            read_lines = []
            for _, path in paths:
                if not os.path.exists(path):
                    problems.append('%s: %s not written' % (screen, os.path.basename(path)))
                    continue
                for text in read(path, work):
                    read_lines += [line.strip() for line in text.splitlines() if line.strip()]
            got = words_of('\n'.join(read_lines))
            missing = [w for w in want if not found(w, got)]
            print('%s: read %s' % (screen, ' | '.join(dict.fromkeys(read_lines))))
            if screen == 'mode select' and readme and os.path.exists(paths[0][1]):
                subprocess.run(['convert', paths[0][1], readme], check=True)
            if missing:
                os.makedirs(keep, exist_ok=True)
                kept = []
                for k, path in paths:
                    if not os.path.exists(path):
                        continue
                    kept.append(os.path.join(keep, 'lettering-%d-%s.png' % (k, re.sub(r'[^a-z0-9]+', '-', screen))))
                    subprocess.run(['convert', path, kept[-1]], check=True)
                problems.append('%s: %s not read (kept: %s)' %
                                (screen, ', '.join('"%s"' % w for w in missing), ' '.join(kept)))
    if problems:
        sys.exit('\n'.join(problems))


main()

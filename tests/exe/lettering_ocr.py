# Reads the lettering of the frames a GL case of the executable tests
# captured with tesseract and checks that each frame shows the words its
# screen's lettering says.
# Usage: lettering_ocr.py <case> <frame.ppm> <folder for kept pictures> <the run's stderr> [<README picture>]
# The n-th capture is <frame.ppm> for n = 1 and <frame.ppm>.<n> after it.
# A screen whose words are missing fails the run; its frames are kept as
# PNG pictures in the folder given, named after the case and the screen
# (<case>-<n>-<screen>.png). The README picture, when given, is the case's
# mode select frame.
import difflib
import os
import re
import subprocess
import sys
import tempfile

case, frame, keep, err = sys.argv[1:5]
readme = sys.argv[5] if len(sys.argv) > 5 else ''

# The first battle's winner and the battle's fighters, from the run's
# headless lines ("battle winner <side>", "fighter side <side> chara <id>
# <code> <class>"; the last battle's fighters); a fighter's plates show its
# code without the group digit, capitalised (the word table's
# SyntheticFighterName).
lines = open(err, errors='replace').read().splitlines()
winner = next((int(l.split()[2]) for l in lines if l.startswith('battle winner ')), 0)
fighters = {}
for l in lines:
    f = l.split()
    if len(f) >= 6 and f[0] == 'fighter' and f[1] == 'side':
        fighters[int(f[2])] = f[5].lstrip('0123456789').capitalize()
names = [fighters.get(0, '?'), fighters.get(1, '?')]
# The first battle's winner's name (its fighters are the lines before its
# winner's).
first = {}
for l in lines:
    f = l.split()
    if l.startswith('battle winner '):
        break
    if len(f) >= 6 and f[0] == 'fighter' and f[1] == 'side':
        first[int(f[2])] = f[5].lstrip('0123456789').capitalize()
first_winner = first.get(winner, '?')

# The words of the screens (the generated word table's,
# tools/content/wordtable.cpp).
TITLE = ['QEL', 'Press any button']
MODE_SELECT = ['Mode Select', 'Main Mode', 'Arcade', 'Versus', 'Online', 'Training', 'Customise', 'Gallery', 'Options']
WINS = 'P%d Wins' % (winner + 1)
# The result window's line under the banner: the winner's name, then one of
# the fighters' battle-win lines (tools/content/battlecommonbuilder.cpp's
# VictoryLineTexts); a tuple stands for words of which one must be read.
VICTORY_LINES = ('Is that all you had', 'You fought well but I fought better', 'Come back when you are stronger',
                 'Your fate was sealed before we began', 'Stand up when you want more', 'A fine fight and my win')

# The guide's line in its bubble over the gallery's sound test: the test's
# greeting, or the gallery's line for the choice while it still speaks
# (tools/content/guidecharparambuilder.cpp's kGuideLineWords).
SOUND_TEST_GUIDE = ('Pick a track to listen to', 'Let\'s take a look')
# The guide's bubble, a strip of one line at the bottom left (its box in
# tools/content/guidecharparambuilder.h, halved), read there alone as one
# line of words.
GUIDE_LINE = (2, 273, 264, 16)
GUIDE_CHARS = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \'.,!?'

# The command list's rows: the names of the generated fighter's first five
# moves on its one page, special moves first (tools/content/
# commandlistbuilder.cpp's kSyntheticMoveNames).
COMMAND_NAMES = ['Flash Fist', 'Whirlwind Kick', 'Meteor Drop', 'Heart Blast', 'Jab']

# The round timer's digits in a 640 x 360 frame (x, y, width, height;
# inside its plate): they are read there alone, as digits ("99" at a
# round's start).
TIMER = (305, 17, 30, 30)
# A key or button drawn as its icon number instead of its picture: a bare
# number of two or three digits (the key icons are numbered 0 to 244).
ICON_NUMBER = r'(?<![0-9])[0-9]{2,3}(?![0-9])'
# The result window's rows of grades in a 640 x 360 frame (x, y, width,
# height): the right half of the time, life and quality bars, where each
# row's points stand ("2,500 pts"); read there alone, each must show a
# number before "pts" (words_of reads a 0 as an o).
RESULT_ROWS = {'Time': (150, 113, 132, 24), 'Life': (150, 143, 132, 24), 'Quality': (150, 173, 132, 24)}
# The winner's line in the result's light window, read there alone (over
# the whole frame the rows' points beside it make tesseract join letters
# of the line's first word with the window's edge).
RESULT_LINE = (130, 240, 380, 60)
POINTS = re.compile(r'(?:[0-9][0-9o ]*| o) pts ')
# The term list's rows: generated terms of its first page
# (tools/content/commandlistbuilder.cpp's ListWindowTexts; the two that
# tesseract reads on their bars at this size), and never its stand-ins'
# words.
TERMS = ['Counter', 'Reversal']
TERM_STAND_INS = r'(?i)term [0-9o]+_|second line|what the term'

# The button pictures that end the inputs of the command list's first two
# rows (their moves' inputs: directions, then the light and the medium
# attack, on the scripted pad the Xbox pad's X and Y), each read there
# alone as the letters of the pads' face buttons.
COMMAND_INPUTS = [(132, 80, 26, 22), (132, 121, 26, 22)]
# The command list's legend: what the notation's symbols mean
# (commandlistbuilder.cpp's legend rows).
LEGEND_WORDS = ['Light attack', 'Medium attack', 'Heavy attack', 'Axis move']
# The character viewer's Controls window over a model: its title and three
# of its control lines (galleryparambuilder.cpp's texts; the small lines
# are read in part, the case checks every line from the drawn texts). Its
# lines are drawn at a third of the font page's size: a page without its
# smaller levels drops strokes of them ("Cogage the caleur").
VIEWER_CONTROLS = ['Controls', 'Move the camera', 'Change the pose', 'Change the colour']
# The gallery shop's models: the category's heading and the all page's
# title (the row of the costume on sale is checked from the drawn texts).
SHOP_MODELS = ['Models']
# The shop's tab name on its title window between the page keys, read from
# that window alone (three small letters on the whole frame read as noise).
SHOP_TAB = (250, 28, 140, 20)
# The gallery's dictionary: the story's opening words, its first category's
# two (the first's title and body) and, a category on, its second's
# (galleryparambuilder.cpp's opening words).
DICTIONARY_WORDS = [['The Castle Road', 'Gold'], ['Yek Castle']]

# The details windows of the pause's lists: the first term's meaning, the
# first move's description and the basic heavy attack's details
# (commandlistbuilder.cpp's term, move and basic control texts), each
# read in its window; the basic controls page's first rows by their
# names, never a numbered stand-in.
DETAILS = {'term': 'Hold back to block a blow', 'move': 'What the Flash Fist does',
           'control': 'A slow strong blow that knocks the opponent back'}
BASIC_CONTROLS = ['Walk forward', 'Walk back', 'Jump', 'Crouch']
BASIC_STAND_INS = r'(?i)control [0-9o]+'

# Each case's screens: the captures that show it (numbers in the order of
# the case's capture lines; a screen that animates between its frames has
# more than one, and its words are read from any of them), the words it
# must show and, optionally, how it is read: 'crop', a part of the frame
# read alone ('chars': as a line of those characters only), and 'absent', a
# pattern that no reading of its frames may hold. The captures the table leaves out are the
# case's other checks'.
CASES = {
    # exe_play_test.sh lettering_gl (lettering.pad), by hand: the character
    # select's small plates and the versus screen's side labels are read
    # and shown, not required: at llvmpipe's pace the select's tutorial may
    # still cover them.
    # The guide's words over the sound test; the viewer's controls; the
    # dictionary's words; the shop's models (the character viewer's list,
    # capture 9, is checked from its drawn texts:
    # its name stands on the cursor's bar); the round timer's digits at
    # the free battle's start; the result's
    # rows of grades; the command list's moves with their inputs as button
    # pictures (the pad's buttons read as their letters or not at all,
    # never as icon numbers), each move's its own; its legend's meanings.
    'lettering_gl': [
        ('title', [1, 2], TITLE),
        ('first battle\'s round call', [3], ['Final round']),
        ('first battle\'s fight call', [4], ['Fight']),
        ('result', [5], [WINS, 'Time', 'Life', 'Quality']),
        ('result\'s line', [5], [first_winner, VICTORY_LINES], {'crop': RESULT_LINE}),
        ('mode select', [6, 7], MODE_SELECT),
        ('sound test\'s guide', [8], [SOUND_TEST_GUIDE], {'crop': GUIDE_LINE, 'chars': GUIDE_CHARS}),
        ('character viewer\'s controls', [10], VIEWER_CONTROLS),
        ('dictionary', [11], DICTIONARY_WORDS[0]),
        ('dictionary\'s next category', [12], DICTIONARY_WORDS[1]),
        ('shop\'s models', [13], SHOP_MODELS),
        ('shop\'s tab', [13], ['All'], {'crop': SHOP_TAB}),
        ('offline menu', [14, 15, 16, 17], ['Offline Versus', 'Free Battle', 'Team Battle', 'Tournament']),
        ('character select', [18, 19], []),
        ('stage select', [20, 21], ['Stage Select']),
        ('versus screen', [22, 23, 24], names),
        ('round call', [25], ['Round 1']),
        ('fight call', [26], ['Fight']),
        ('round timer', [25, 26], ['99'], {'crop': TIMER, 'chars': '0123456789'}),
        ('command list', [27], COMMAND_NAMES[:4], {'absent': ICON_NUMBER}),
        ('command list\'s first input', [27], ['X'], {'crop': COMMAND_INPUTS[0], 'chars': 'ABXY'}),
        ('command list\'s second input', [27], ['Y'], {'crop': COMMAND_INPUTS[1], 'chars': 'ABXY'}),
        ('command list\'s legend', [28], LEGEND_WORDS),
        ('term list', [29], TERMS, {'absent': TERM_STAND_INS}),
        ('term\'s details', [30], [DETAILS['term']]),
        ('move\'s details', [31], [DETAILS['move']]),
        ('basic controls', [32], BASIC_CONTROLS, {'absent': BASIC_STAND_INS}),
        ('control\'s details', [33], [DETAILS['control']]),
    ] + [('result\'s %s row\'s points' % row, [5], [POINTS], {'crop': box, 'chars': '0123456789,. pts'})
         for row, box in RESULT_ROWS.items()],
    # exe_play_test.sh route_gl (route.pad): the title, the first
    # battle's one round and its result window with the winner's banner and
    # line, the free battle's command list with the fighter's moves (its
    # headings' smaller letters are checked as drawn, exe_play_test.sh's
    # check_command_list_frame), and its battle options with their volume rows
    # (the cursor's highlight keeps the first row's words from the reading)
    # (frame 3 is the welcome tutorial's, 6 the round's, 7 side 1's crisis,
    # 9 the free battle's).
    'route_gl': [
        ('title', [1, 2], TITLE),
        ('first battle\'s round call', [4], ['Final round']),
        ('first battle\'s fight call', [5], ['Fight']),
        ('first battle\'s result', [8], [WINS]),
        ('first battle\'s result line', [8], [first_winner, VICTORY_LINES], {'crop': RESULT_LINE}),
        ('command list', [10], COMMAND_NAMES),
        ('battle options', [11], ['Battle settings', 'Voice volume']),
    ],
    # exe_online_test.sh menus_gl (online_menus_gl.pad): the mode select
    # with its cursor on the main mode and on the online entry (frames 3 to
    # 7 are the online menus').
    'menus_gl': [
        ('mode select', [1, 2], MODE_SELECT),
    ],
    # exe_online_test.sh ranked_match, the host's frames
    # (online_ranked_host.pad): the preset's character select with the name
    # plate of the fighter it picks (the battle's side 0) and its stage
    # select, the ranked battle's versus screen and first round, and the
    # winner's plate, which stays up over the point reward and the
    # after-match menu (frames 10 and 11, which the case checks as drawn;
    # 12 is the rankings').
    'ranked_match': [
        ('character select', [1, 2], [names[0], 'Style']),
        ('stage select', [3, 4], ['Stage Select']),
        ('versus screen', [5, 6, 7], names),
        ('round call', [8], ['Round 1']),
        ('fight call', [9], ['Fight']),
        ('result', [10, 11], [WINS]),
    ],
}

# The ways a frame is read, in turn until its screen's words are found:
# tesseract reads the lettering of a 640 x 360 frame at three or four times
# its size, grey; the light letters over dark plates also as black on white
# at two thresholds (the outlines and the cursor frames apart); and the
# letters of a screen that a window over it dims (to about a quarter) with
# the darkest third of the grey levels stretched over all of them; then the
# light letters over mid-grey bars cut at the middle grey; last the smallest
# letters (a glyph size of some 20 on the 1280 layout: thin strokes a pixel
# or less wide at 640 x 360), scaled up twice over with their edges
# sharpened between, a part of the frame to eight times its size and a
# whole frame to six.
PASSES = [
    ['-colorspace', 'Gray', '-resize', '300%'],
    ['-colorspace', 'Gray', '-resize', '400%', '-threshold', '60%', '-negate'],
    ['-colorspace', 'Gray', '-resize', '400%', '-threshold', '80%', '-negate'],
    ['-colorspace', 'Gray', '-level', '0%,30%', '-resize', '300%'],
    ['-colorspace', 'Gray', '-resize', '400%', '-threshold', '50%', '-negate'],
    lambda crop: ['-colorspace', 'Gray', '-resize', '400%' if crop else '300%', '-sharpen', '0x2', '-resize', '200%'],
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
    if isinstance(want, tuple):
        return any(found(w, got) for w in want)
    if isinstance(want, re.Pattern):
        return want.search(got) is not None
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


def read(path, n, work, how):
    png = os.path.join(work, 'pass%d.png' % n)
    crop = ['-crop', '%dx%d+%d+%d' % (how['crop'][2:] + how['crop'][:2]), '+repage'] if 'crop' in how else []
    how_read = PASSES[n](bool(crop)) if callable(PASSES[n]) else PASSES[n]
    subprocess.run(['convert', path] + crop + how_read + [png], check=True)
    mode = ['--psm', '7', '-c', 'tessedit_char_whitelist=' + how['chars']] if 'chars' in how else ['--psm', '11']
    out = subprocess.run(['tesseract', png, 'stdout'] + mode, check=True, capture_output=True, text=True,
                         env=dict(os.environ, OMP_THREAD_LIMIT='1'))
    return out.stdout


def capture(n):
    return frame if n == 1 else '%s.%d' % (frame, n)


def main():
    if case not in CASES:
        sys.exit('no screens for the case %s' % case)
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for screen, numbers, want, *options in CASES[case]:
            how = options[0] if options else {}
            absent = how.get('absent')
            paths = [(n, capture(n)) for n in numbers]
            read_lines = []
            missing = list(want)
            # A screen may be up for fewer frames than it has captures (the
            # versus screen of a battle that loads fast): the frames written
            # are read; none written fails.
            unwritten = [os.path.basename(path) for _, path in paths if not os.path.exists(path)]
            if len(unwritten) == len(paths):
                problems.append('%s: %s not written' % (screen, ', '.join(unwritten)))
            elif unwritten:
                print('%s: %s not written' % (screen, ', '.join(unwritten)))
            # A screen with words that must be absent is read in every pass.
            for _, path in paths:
                if not os.path.exists(path):
                    continue
                for n in range(len(PASSES)):
                    if not missing and want and not absent:
                        break
                    read_lines += [line.strip() for line in read(path, n, work, how).splitlines() if line.strip()]
                    got = words_of('\n'.join(read_lines))
                    missing = [w for w in want if not found(w, got)]
                if not missing and want and not absent:
                    break
            print('%s: read %s' % (screen, ' | '.join(dict.fromkeys(read_lines))))
            if absent:
                held = sorted({m for line in read_lines for m in re.findall(absent, line)})
                if held:
                    missing = missing + ['nothing like %s' % ', '.join(held)]
            if screen == 'mode select' and readme and os.path.exists(paths[0][1]):
                subprocess.run(['convert', paths[0][1], readme], check=True)
            if missing:
                os.makedirs(keep, exist_ok=True)
                kept = []
                for k, path in paths:
                    if not os.path.exists(path):
                        continue
                    kept.append(
                        os.path.join(keep, '%s-%d-%s.png' % (case, k, re.sub(r'[^a-z0-9]+', '-', screen))))
                    subprocess.run(['convert', path, kept[-1]], check=True)
                problems.append('%s: %s not read (kept: %s)' %
                                (screen, ', '.join('"%s"' % (w if isinstance(w, str) else w.pattern if isinstance(w, re.Pattern) else ' | '.join(w))
                                                   for w in missing), ' '.join(kept)))
    if problems:
        sys.exit('\n'.join(problems))


main()

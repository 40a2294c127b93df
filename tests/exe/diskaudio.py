# What a run with SDL's disk audio driver played (tests/exe/exe_test.sh):
# the device file (48 kHz stereo float), the run's audio marks
# (QEL_TEST_AUDIO_MARKS: "<frame> <device frames> <scene> <duel frame>" per
# frame) and its battle log (QEL_TEST_BATTLE_LOG).
#   diskaudio.py title <audio> <marks> <scene>
#       the 30 s of the title's music from the first sound after the
#       scene's first entry (before another scene's) change their spectrum
#       from each second to the next (a held chord's seconds differ by
#       nothing); prints "yes" or "no: <why>"
#   diskaudio.py hits <audio> <marks> <log>
#       the device file holds all the device had filled by the run's last
#       frame (a file cut short by a failed write says so), and every
#       landed hit of the log (a fighter's life falling from one line to
#       the next) rises at least 6 dB over the music (the median 50 ms of
#       the battle away from the hits) in its 50 ms; prints "yes <hits>"
#       or "no: <why>"
import cmath
import math
import struct
import sys

RATE = 48000


def channels(path):
    """The left and the right channel."""
    raw = open(path, 'rb').read()
    frames = struct.unpack('<%df' % (len(raw) // 4), raw[:len(raw) // 8 * 8])
    return frames[0::2], frames[1::2]


def read_marks(path):
    """(frame, device frames, scene, duel frame) per line."""
    marks = []
    for line in open(path):
        fields = line.split()
        if len(fields) == 4:
            marks.append(tuple(int(f) for f in fields))
    return marks


def fft(values):
    n = len(values)
    if n == 1:
        return list(values)
    even, odd = fft(values[0::2]), fft(values[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def second_spectrum(left, at):
    """The mean magnitude spectrum of one second from `at` (eight Hann
    windows of 4096 samples), bins of 11.7 Hz up to 4 kHz."""
    n = 4096
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / n) for i in range(n)]
    total = [0.0] * 350
    for w in range(8):
        start = at + w * RATE // 8
        spectrum = fft([window[i] * left[start + i] for i in range(n)])
        for k in range(1, 350):
            total[k] += abs(spectrum[k])
    return total


def title(audio, marks_path, scene):
    left = channels(audio)[0]
    marks = read_marks(marks_path)
    entry = next((m for m in marks if m[2] == scene), None)
    if entry is None:
        return 'no: scene %d never entered' % scene
    begin = entry[1]
    while begin < len(left) and abs(left[begin]) < 0.01:
        begin += 1
    if begin + 31 * RATE > len(left):
        return 'no: %.1f s of sound after the title began' % ((len(left) - begin) / RATE)
    after = marks.index(entry)
    left_at = next((m[1] for m in marks[after:] if m[2] != scene), len(left))
    if left_at < begin + 30 * RATE:
        return 'no: the title was left %.1f s after its sound began' % ((left_at - begin) / RATE)
    spectra = [second_spectrum(left, begin + s * RATE) for s in range(30)]
    changes = []
    for a, b in zip(spectra, spectra[1:]):
        dot = sum(x * y for x, y in zip(a, b))
        norm = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
        changes.append(1.0 - dot / norm if norm > 0 else 0.0)
    if min(changes) < 0.02:
        return 'no: the spectrum changed by %s' % ' '.join('%.3f' % c for c in changes)
    return 'yes'


def rms(sides, at, n):
    """Over both channels: a sound played at one side counts whole."""
    parts = [side[at:at + n] for side in sides]
    count = sum(len(part) for part in parts)
    return math.sqrt(sum(v * v for part in parts for v in part) / count) if count else 0.0


def hits(audio, marks_path, log):
    sides = channels(audio)
    left = sides[0]
    marks = read_marks(marks_path)
    # The disk driver writes each buffer once the device has filled it, so
    # the file holds at least what the run's last frame saw filled; a file
    # that ends sooner lost its end to a failed write, and the hits past its
    # end were never heard in it.
    if marks and len(left) < marks[-1][1]:
        return 'no: the device file ends at %.1f s, but by the run\'s last frame the device had filled %.1f s ' \
            '(a write to the file failed: a full disk?)' % (len(left) / RATE, marks[-1][1] / RATE)
    # The device's place when a duel frame was first seen. The duel's frame
    # count starts again with the round (the battle's opening counts its
    # own frames first), and so do the battle log's frames: a fall of the
    # count begins a new part, and a log frame is looked up in its own part,
    # not in the opening that counted the same number earlier.
    place, part, last = {}, 0, -1
    for _, filled, _, duel in marks:
        if duel < 0:
            continue
        if duel < last:
            part += 1
        last = duel
        place.setdefault((part, duel), filled)
    landed, previous, part, last = [], None, 0, -1
    for line in open(log):
        fields = line.split('|')
        if not fields[0].startswith('offline '):
            continue
        frame = int(fields[0].split()[1])
        if frame < last:
            part, previous = part + 1, None
        last = frame
        fighters = [f.split() for f in fields[1:3]]
        if any(len(fighter) < 5 for fighter in fighters):
            previous = None
            continue
        lives = [float.fromhex(fighter[4]) for fighter in fighters]
        if previous is not None and any(now < before for now, before in zip(lives, previous)):
            landed.append((part, frame))
        previous = lives
    if not landed:
        return 'no: no hit landed in the battle log'
    # The music: 50 ms windows of the battle away from every landed hit.
    window = RATE // 20
    busy = [(place[f] - window, place[f] + 12 * window) for f in landed if f in place]
    first, last = min(place.values()), min(max(place.values()), len(left) - window)
    quiet = sorted(rms(sides, at, window) for at in range(first, last, window)
                   if not any(lo <= at < hi for lo, hi in busy))
    if len(quiet) < 10:
        return 'no: %d windows of music alone' % len(quiet)
    music = quiet[len(quiet) // 2]
    if music <= 0.0:
        return 'no: the battle has no music'
    faint = []
    for frame in landed:
        if frame not in place:
            faint.append('%d (not played: no audio mark of its frame)' % frame[1])
            continue
        if place[frame] + 9 * window > len(left):
            faint.append('%d (not played: the run ended with it)' % frame[1])
            continue
        # The hit's sound starts within the output's buffering after the
        # frame (the mixer runs about a quarter of a second ahead of the
        # device): the loudest 50 ms that begins within 400 ms of it.
        heard = max(rms(sides, place[frame] + d, window) for d in range(0, 8 * window, RATE // 200))
        if heard < 2.0 * music:
            faint.append('%d (%.1f dB)' % (frame[1], 20 * math.log10(max(heard, 1e-9) / music)))
    if faint:
        return 'no: of %d landed hits, these rose less than 6 dB over the music (%.4f): %s' % (
            len(landed), music, ', '.join(faint))
    return 'yes %d' % len(landed)


if __name__ == '__main__':
    if sys.argv[1] == 'title':
        print(title(sys.argv[2], sys.argv[3], int(sys.argv[4])))
    else:
        print(hits(sys.argv[2], sys.argv[3], sys.argv[4]))

#!/usr/bin/env python3
"""Sweeps damaged copies of the generated data folder through headless runs.

Each case damages one file of the loose folder in one way (the row count of a
table beyond its rows, its record offset beyond the chunk, a random payload,
the container's format version byte, or an XML text nested far deeper than
its reader accepts) and plays the boot through the first battle into the
mode select and the main mode on the null device. A case is "said" when
stderr has a line naming the file ("data: <file>: ...", "SYSTEM ERROR", or
another line with its name), "silent" otherwise; a run that does not reach
its route's end in its frames is "stuck". The "deep" damage takes the file's
first binary chunk that holds an XML text (CPU data, skills, special moves,
constant parameters, string tables), e.g. --glob 'data/cpu/*.tgbin'
--damage deep. Not part of CI: a sweep of every table takes hours on two
cores.

Usage: baddata-sweep.py <qel> <qel_gamedata> <build data folder>
           [--glob data/param/**/*.bin.tgbin[,...]] [--damage count,offset,random,version[,deep]]
           [--jobs 2] [--frames 8000]
"""
import argparse
import concurrent.futures
import glob
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

ROUTE = """10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 14
70 0 b every 10
@scene 19
40 0 y every 10
@scene 10
0 0 b every 10
@scene 49
60 0 b every 20
@scene 82
1 quit
"""


def settings():
    """The player's country (Japan: "b" decides, as the route expects) and a
    broker port of the run's own, as the executable cases write them."""
    import socket
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return '[user]\ncountry=JP\n[lobby]\nbroker=127.0.0.1:%d\n' % port


def binary_chunks(data):
    """(offset of the record's bytes, size) of each binary chunk of a container."""
    h = struct.unpack('>13I', data[16:68])
    sizes = [h[4], h[6], h[8]]
    entries, index_count, extra_count = h[9], h[11], h[12]
    off = 68
    tables = []
    for s in sizes:
        tables.append(bytes(data[off:off + s]).split(b'\0'))
        off += s
    off = (off + 3) & ~3
    ents = [struct.unpack('>III', data[off + 12 * i:off + 12 * i + 12]) for i in range(entries)]
    off += 12 * entries + 8 * extra_count
    index = struct.unpack('>%dI' % index_count, data[off:off + 4 * index_count])
    off += 4 * index_count
    base = 0
    found = []
    while off + 12 <= len(data):
        size, local, version = struct.unpack('>IIH', data[off:off + 10])
        if size == 0 and local == 0 and version == 0:
            break
        type_name = tables[0][ents[index[base + local]][0]].decode()
        if type_name == 'zokxChunkPage':
            base += struct.unpack('>I', data[off + 12:off + 16])[0]
        elif type_name == 'zokxChunkBinary':
            found.append((off + 16, size - 4))
        off += 12 + size
    return found


def damage(path, kind, rng):
    d = bytearray(open(path, 'rb').read())
    if kind == 'version':
        d[7] = 0x61
    else:
        try:
            chunks = binary_chunks(d)
        except (struct.error, IndexError, UnicodeDecodeError):
            return False
        if kind == 'deep':
            # The text's bytes become open tags with nothing closing them,
            # nested as deep as the payload is long (its size unchanged).
            chunks = [(at, size) for at, size in chunks if bytes(d[at:at + size]).lstrip().startswith(b'<')]
        if not chunks:
            return False
        at, size = chunks[0]
        if kind == 'count':
            struct.pack_into('<I', d, at + 4, 0x7fffffff)
        elif kind == 'offset':
            struct.pack_into('<Q', d, at + 8, 0x7fffffffffffff00)
        elif kind == 'random':
            d[at:at + size] = bytes(rng.getrandbits(8) for _ in range(size))
        elif kind == 'deep':
            d[at:at + size] = (b'<a>' * (size // 3)).ljust(size, b' ')
    os.unlink(path)  # the base folder's file is a hard link: leave it whole
    open(path, 'wb').write(d)
    return True


def run_case(args, base, rel, kind, seed):
    work = tempfile.mkdtemp(prefix='qel-sweep.', dir=args.tmp)
    try:
        case = os.path.join(work, 'case')
        subprocess.run(['cp', '-al', base, case], check=True)
        if not damage(os.path.join(case, rel), kind, random.Random(seed)):
            return rel, kind, 'no XML chunk' if kind == 'deep' else 'no binary chunk', ''
        pad = os.path.join(work, 'route.pad')
        open(pad, 'w').write(ROUTE)
        open(os.path.join(case, 'gameservice.ini'), 'w').write(settings())
        env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy', QEL_GPU='null',
                   QEL_SEED='20261231', XDG_RUNTIME_DIR=case, XDG_DATA_HOME=case,
                   QEL_GAMESERVICE_SETTINGS=os.path.join(case, 'gameservice.ini'),
                   QEL_HEADLESS_FRAMES=str(args.frames), QEL_PAD_SCRIPT=pad,
                   ASAN_OPTIONS='detect_leaks=0')
        done = subprocess.run([args.qel], cwd=case, env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=args.timeout)
        err = done.stderr.decode('utf-8', 'replace').splitlines()
        name = os.path.basename(rel)
        named = [l for l in err if name in l]
        clear = [l for l in named if l.startswith('data: ') or l.startswith('SYSTEM ERROR')]
        ended = any(l.startswith('scene 82 ') for l in err) or done.returncode != 0
        verdict = 'said' if clear else 'named' if named else 'silent'
        if not ended:
            verdict += ', stuck'
        return rel, kind, verdict, (clear or named or [''])[0]
    except subprocess.TimeoutExpired:
        return rel, kind, 'timeout', ''
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('qel')
    p.add_argument('gamedata')
    p.add_argument('build_data')
    p.add_argument('--glob', default='data/param/**/*.bin.tgbin')
    p.add_argument('--damage', default='count,offset,random,version')
    p.add_argument('--jobs', type=int, default=2)
    p.add_argument('--frames', type=int, default=8000)
    p.add_argument('--timeout', type=int, default=1800)
    p.add_argument('--tmp', default=os.environ.get('TMPDIR', '/tmp'))
    args = p.parse_args()
    args.qel = os.path.abspath(args.qel)
    top = tempfile.mkdtemp(prefix='qel-sweep-base.', dir=args.tmp)
    try:
        base = os.path.join(top, 'loose')
        subprocess.run([args.gamedata, base, '--loose'], check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, ASAN_OPTIONS='detect_leaks=0'))
        for sub in ('out', 'system'):
            os.makedirs(os.path.join(base, 'data', sub), exist_ok=True)
        shutil.copy(os.path.join(args.build_data, 'sprite.eft'), os.path.join(base, 'data'))
        for pattern, sub in (('out/*.fxo', 'out'), ('system/*.nsh', 'system')):
            for f in glob.glob(os.path.join(args.build_data, pattern)):
                shutil.copy(f, os.path.join(base, 'data', sub))
        if os.path.exists(os.path.join(args.build_data, 'error64x64.dds')):
            shutil.copy(os.path.join(args.build_data, 'error64x64.dds'), os.path.join(base, 'data'))
        files = sorted({os.path.relpath(f, base)
                        for pattern in args.glob.split(',')
                        for f in glob.glob(os.path.join(base, pattern), recursive=True)})
        cases = [(rel, kind) for rel in files for kind in args.damage.split(',')]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(run_case, args, base, rel, kind, n) for n, (rel, kind) in enumerate(cases)]
            for f in futures:
                rel, kind, verdict, line = f.result()
                print('%s | %s | %s | %s' % (rel, kind, verdict, line), flush=True)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())

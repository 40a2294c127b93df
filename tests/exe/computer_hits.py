#!/usr/bin/env python3
"""Checks the computer's run (exe_play_test.sh computer) from its battle log
and its stderr: the battles' computer fighters (side 1) are the ids given,
in order; in every battle the computer wins its round, and side 0, who
presses nothing, loses life within the given frames of the round's start.

Usage: computer_hits.py <battle log> <stderr> <frames> <id>...

The battle log (QEL_TEST_BATTLE_LOG) holds a line per duel frame,
"offline <frame> | <side 0> | <side 1> | timer <frames left>", each side
"<x> <y> <z> life <life> action <id>" in C hexadecimal floats; the frame
count starts again from 0 at a battle's entrance and again as its round
begins. A stretch of lines whose timer runs down is a round; it runs from
its first line whose timer is below the stretch's first one."""
import re
import sys

log_path, err_path, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
ids = [int(a) for a in sys.argv[4:]]
problems = []

line_re = re.compile(r'offline (\d+) \| (\S+) (\S+) (\S+) life (\S+) action (-?\d+) \| '
                     r'(\S+) (\S+) (\S+) life (\S+) action (-?\d+) \| timer (\S+)$')
battles = []
for line in open(log_path, errors='replace'):
    m = line_re.match(line.rstrip('\n'))
    if not m:
        continue
    frame = int(m.group(1))
    if not battles or frame < battles[-1][-1][0]:
        battles.append([])
    battles[-1].append((frame, float.fromhex(m.group(5)), float.fromhex(m.group(12))))

# The rounds: the stretches whose clock runs (an entrance's stands still).
battles = [b for b in battles if any(t < b[0][2] for _, _, t in b)]

fighters, rounds, winners = [], [], []
for line in open(err_path, errors='replace'):
    line = line.rstrip('\n')
    m = re.fullmatch(r'fighter side 1 chara (\d+) .*', line)
    if m:
        fighters.append(int(m.group(1)))
    m = re.fullmatch(r'round (\d+) life (\S+) (\S+) result (\d+)', line)
    if m:
        rounds.append(int(m.group(4)))
    m = re.fullmatch(r'battle winner (\S+)', line)
    if m:
        winners.append(m.group(1))

if fighters != ids:
    problems.append(f'the computer played {fighters}, expected {ids}')
if len(battles) != len(ids):
    problems.append(f'{len(battles)} rounds in the log, expected {len(ids)}')
if winners != ['1'] * len(ids):
    problems.append(f'battle winners {winners}, expected side 1 in every one of {len(ids)}')
if any(r != 3 for r in rounds):
    problems.append(f'round results {rounds}: side 1 must win every round')

for index, battle in enumerate(battles):
    name = ids[index] if index < len(ids) else '?'
    first_timer = battle[0][2]
    start = next((f for f, _, t in battle if t < first_timer), None)
    if start is None:
        problems.append(f'battle {index + 1} (computer {name}): the round never started')
        continue
    life0 = next(l for f, l, _ in battle if f >= start)
    hit = next((f for f, l, _ in battle if f >= start and l < life0), None)
    if hit is None:
        problems.append(f'battle {index + 1} (computer {name}): side 0 never lost life')
        continue
    print(f'battle {index + 1}: computer {name} hit {hit - start} frames into the round')
    if hit - start > limit:
        problems.append(f'battle {index + 1} (computer {name}): the first hit came {hit - start} frames '
                        f'into the round (at most {limit})')

for p in problems:
    print('FAIL: ' + p, file=sys.stderr)
sys.exit(1 if problems else 0)

#!/usr/bin/env python3
"""A UDP relay between games and their lobby broker, as a poor network would
carry them: every datagram, either way, is lost by the percentage given and
delayed by the milliseconds given (a seeded generator decides the losses).

Usage: udp_relay.py <broker host:port> <games> <loss percent> <delay ms> <seed> [<what loses>...]

What loses: "broker" (the broker's datagrams either way) and peer channel
numbers (the peers' datagrams on the channel, acknowledgements included);
everything when none is given.

The relay serves the number of games given, each on its own loopback host
127.0.0.<10 + n>, and prints for each
"udp_relay: game <n> broker 127.0.0.1:<port> peer 127.0.0.1:<port>": the
address game n takes for the broker's, and the one it binds its peer socket
to. The relay speaks to the broker for game n from its host, so the broker
sees game n there and tells the other game that game n's peer socket is at
127.0.0.<10 + n> with the peer port. The relay holds that address: what
reaches it from the other game's peer socket goes on to game n's peer
socket from the relay's address for the sender (the address the broker
gave for it). A TCP socket on each game's broker port accepts and closes
connections, as the broker's does for the games' connection checks.

Prints "udp_relay: serving" once ready and, when ended by SIGTERM, how many
datagrams it carried and lost in all, and how many of them the peers sent.

QEL_RELAY_SQUAT=<n> also makes the relay a squatter of game n's broker
session, as a reader of the traffic could be: each open game n sends (its
public key in clear) the squatter sends too, from its own address
(127.0.0.2), straight to the broker, with the cookie the broker gives that
address, and again every 20 ms. At SIGTERM it prints
"udp_relay: squatter sent <opens> opens, held <accepts> accepts" and
"udp_relay: game <n> sent <opens> opens before its first sealed datagram".

QEL_RELAY_HOLD="<n> <size>" holds game n's datagrams to the broker of that
size (a ranked match's report, sealed) until SIGUSR1, which sends them on
and holds no more; it prints "udp_relay: holding game <n>'s <size>" at the
first it holds and "udp_relay: game <m> sent <size>" at the first of that
size another game sends.
"""
import heapq
import os
import random
import select
import signal
import socket
import struct
import sys
import time

PEER_MAGIC = 0x504C4551
BROKER_MAGIC = 0x424C4551
OPEN_SIZE = 55


class Game:
    """One game as the relay sees it: the socket it takes for the broker's
    (and the address its broker messages come from), the socket speaking to
    the broker for it, the socket standing for its peer socket (its address
    is the one the broker gives the other games) and its peer socket's real
    address."""

    def __init__(self, number):
        host = '127.0.0.%d' % (10 + number)
        self.number = number
        self.front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.front.bind(('127.0.0.1', 0))
        self.checks = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.checks.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.checks.bind(self.front.getsockname())
        self.checks.listen(16)
        self.source = None
        self.upstream = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.upstream.bind((host, 0))
        self.stand_in = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stand_in.bind((host, 0))
        # The game binds its peer socket to the stand-in's port on 127.0.0.1.
        self.peer = ('127.0.0.1', self.stand_in.getsockname()[1])


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    host, port = sys.argv[1].rsplit(':', 1)
    broker = (host, int(port))
    games = [Game(n) for n in range(1, int(sys.argv[2]) + 1)]
    loss = float(sys.argv[3]) / 100.0
    delay = float(sys.argv[4]) / 1000.0
    chance = random.Random(int(sys.argv[5]))
    losing = set(sys.argv[6:])

    owners = {}  # socket -> (game, 'front' | 'checks' | 'upstream' | 'stand_in')
    for game in games:
        for role in ('front', 'checks', 'upstream', 'stand_in'):
            owners[getattr(game, role)] = (game, role)
    queue = []  # (due, order, socket, bytes, to)
    counts = {'carried': 0, 'lost': 0, 'peers': 0}
    order = 0
    stopping = []
    # The squatter: its socket, the open it sends (the last key game n
    # opened with, its own cookie once the broker gave one) and its counts.
    squat_game = int(os.environ.get('QEL_RELAY_SQUAT', '0') or 0)
    squat = {'open': None, 'sent': 0, 'accepts': 0, 'next': 0.0, 'opens': 0, 'in': False}
    squatter = None
    if squat_game:
        squatter = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        squatter.bind(('127.0.0.2', 0))
        owners[squatter] = (None, 'squatter')

    def broker_kind(data):
        if len(data) < 7 or struct.unpack_from('<I', data, 0)[0] != BROKER_MAGIC:
            return 0
        return data[6]

    def squat_send(now):
        if squat['open'] is None:
            return
        try:
            squatter.sendto(bytes(squat['open']), broker)
            squat['sent'] += 1
        except OSError:
            pass
        squat['next'] = now + 0.02

    def report(*_):
        print('udp_relay: carried %d datagrams, lost %d' % (counts['carried'], counts['lost']), flush=True)
        print('udp_relay: the peers sent %d of them' % counts['peers'], flush=True)
        if squat_game:
            print('udp_relay: squatter sent %d opens, held %d accepts' % (squat['sent'], squat['accepts']), flush=True)
            print('udp_relay: game %d sent %d opens before its first sealed datagram' % (squat_game, squat['opens']),
                  flush=True)
        stopping.append(True)

    signal.signal(signal.SIGTERM, report)

    # The held datagrams of game hold_game of hold_size bytes, and the games
    # whose first one of that size was told.
    hold_words = os.environ.get('QEL_RELAY_HOLD', '').split()
    hold_game = int(hold_words[0]) if len(hold_words) == 2 else 0
    hold_size = int(hold_words[1]) if len(hold_words) == 2 else 0
    held = []
    told = set()

    def release(*_):
        nonlocal hold_game
        hold_game = 0
        released.append(True)

    released = []
    signal.signal(signal.SIGUSR1, release)

    def is_peer(data):
        return len(data) >= 8 and struct.unpack_from('<I', data, 0)[0] == PEER_MAGIC

    def loses(data):
        if not losing:
            return True
        if is_peer(data):
            return str(data[7]) in losing
        return 'broker' in losing

    def carry(sock, data, to):
        nonlocal order
        counts['carried'] += 1
        if is_peer(data):
            counts['peers'] += 1
        if loses(data) and chance.random() < loss:
            counts['lost'] += 1
            return
        order += 1
        heapq.heappush(queue, (time.monotonic() + delay, order, sock, data, to))

    for game in games:
        print('udp_relay: game %d broker %s:%d peer %s:%d' % ((game.number,) + game.front.getsockname() + game.peer),
              flush=True)
    print('udp_relay: serving', flush=True)
    while not stopping:
        if released and held:
            for sock, data in held:
                carry(sock, data, broker)
            held.clear()
        now = time.monotonic()
        while queue and queue[0][0] <= now:
            _, _, sock, data, to = heapq.heappop(queue)
            try:
                sock.sendto(data, to)
            except OSError:
                pass
        if squat['open'] is not None and now >= squat['next']:
            squat_send(now)
        wait = max(0.0, queue[0][0] - now) if queue else 0.5
        if squat['open'] is not None:
            wait = min(wait, max(0.0, squat['next'] - now))
        try:
            ready, _, _ = select.select(list(owners), [], [], wait)
        except InterruptedError:
            continue
        for sock in ready:
            game, role = owners[sock]
            if role == 'squatter':
                try:
                    data, source = sock.recvfrom(65536)
                except OSError:
                    continue
                kind = broker_kind(data)
                open_ = squat['open']
                if open_ is not None and len(data) >= 39 and data[7:39] == open_[7:39]:
                    if kind == 2 and len(data) == OPEN_SIZE:
                        open_[39:55] = data[39:55]
                        squat_send(time.monotonic())
                    elif kind == 3:
                        squat['accepts'] += 1
                continue
            if role == 'checks':
                try:
                    connection, _ = sock.accept()
                    connection.close()
                except OSError:
                    pass
                continue
            try:
                data, source = sock.recvfrom(65536)
            except OSError:
                continue
            if role == 'front':
                game.source = source
                if game.number == squat_game:
                    kind = broker_kind(data)
                    if kind == 4:
                        squat['in'] = True
                    elif kind == 1 and len(data) == OPEN_SIZE:
                        if not squat['in']:
                            squat['opens'] += 1
                        if squat['open'] is None or data[7:39] != squat['open'][7:39]:
                            # A key not squatted yet: opened from here too.
                            squat['open'] = bytearray(data[:39]) + bytearray(16)
                            squat_send(time.monotonic())
                if hold_size and len(data) == hold_size and game.number not in told:
                    told.add(game.number)
                    if game.number == hold_game:
                        print('udp_relay: holding game %d\'s %d' % (game.number, hold_size), flush=True)
                    else:
                        print('udp_relay: game %d sent %d' % (game.number, hold_size), flush=True)
                if hold_game == game.number and len(data) == hold_size:
                    held.append((game.upstream, data))
                    continue
                carry(game.upstream, data, broker)
            elif role == 'upstream':
                if source == broker and game.source is not None:
                    carry(game.front, data, game.source)
            else:
                # A datagram for this game's peer socket: from another game's
                # peer socket, sent on from the socket standing for that one.
                sender = next((g for g in games if g.peer == source), None)
                if sender is not None and sender is not game:
                    carry(sender.stand_in, data, game.peer)
    return 0


if __name__ == '__main__':
    sys.exit(main())

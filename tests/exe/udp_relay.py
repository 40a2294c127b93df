#!/usr/bin/env python3
"""A UDP relay between games and their lobby broker, as a poor network would
carry them: every datagram, either way, is lost by the percentage given and
delayed by the milliseconds given (a seeded generator decides the losses).

Usage: udp_relay.py <broker host:port> <loss percent> <delay ms> <seed> [<what loses>...]

What loses: "broker" (the broker's datagrams either way) and peer channel
numbers (the peers' datagrams on the channel, acknowledgements included);
everything when none is given.

The games take the relay's address for the broker's. The relay talks to the
broker from a socket of its own for each game, and stands for each game's
peer socket with another: a game's hello names that socket's port instead of
its own, so the broker introduces the players to each other at the relay,
and what one game sends the other's relay socket goes out to it from the
relay socket that stands for the sender (the address the broker gave).
A TCP socket on the relay's port accepts and closes connections, as the
broker's does for the games' connection checks.

Prints "udp_relay: serving on 127.0.0.1:<port>" once ready and, when ended
by SIGTERM, how many datagrams it carried and lost.
"""
import heapq
import random
import select
import signal
import socket
import struct
import sys
import time

BROKER_MAGIC = 0x424C4551
PEER_MAGIC = 0x504C4551
BROKER_HEADER = 24
HELLO = 1


class Game:
    """One game as the relay sees it: the address its broker messages come
    from, the socket speaking to the broker for it, the socket standing for
    its peer socket and its peer socket's real address."""

    def __init__(self, source):
        self.source = source
        self.upstream = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.upstream.bind(('127.0.0.1', 0))
        self.stand_in = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stand_in.bind(('127.0.0.1', 0))
        self.peer = None


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    host, port = sys.argv[1].rsplit(':', 1)
    broker = (host, int(port))
    loss = float(sys.argv[2]) / 100.0
    delay = float(sys.argv[3]) / 1000.0
    chance = random.Random(int(sys.argv[4]))
    losing = set(sys.argv[5:])

    front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    front.bind(('127.0.0.1', 0))
    checks = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    checks.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    checks.bind(front.getsockname())
    checks.listen(16)

    games = {}  # by broker-side source address
    owners = {}  # socket -> (game, 'upstream' | 'stand_in')
    queue = []  # (due, order, socket, bytes, to)
    counts = {'carried': 0, 'lost': 0}
    order = 0
    stopping = []

    def report(*_):
        print('udp_relay: carried %d datagrams, lost %d' % (counts['carried'], counts['lost']), flush=True)
        stopping.append(True)

    signal.signal(signal.SIGTERM, report)

    def loses(data):
        if not losing:
            return True
        if len(data) >= 8 and struct.unpack_from('<I', data, 0)[0] == PEER_MAGIC:
            return str(data[7]) in losing
        return 'broker' in losing

    def carry(sock, data, to):
        nonlocal order
        counts['carried'] += 1
        if loses(data) and chance.random() < loss:
            counts['lost'] += 1
            return
        order += 1
        heapq.heappush(queue, (time.monotonic() + delay, order, sock, data, to))

    print('udp_relay: serving on %s:%d' % front.getsockname(), flush=True)
    while not stopping:
        now = time.monotonic()
        while queue and queue[0][0] <= now:
            _, _, sock, data, to = heapq.heappop(queue)
            try:
                sock.sendto(data, to)
            except OSError:
                pass
        wait = max(0.0, queue[0][0] - now) if queue else 0.5
        readers = [front, checks] + list(owners)
        try:
            ready, _, _ = select.select(readers, [], [], wait)
        except InterruptedError:
            continue
        for sock in ready:
            if sock is checks:
                try:
                    connection, _ = checks.accept()
                    connection.close()
                except OSError:
                    pass
                continue
            try:
                data, source = sock.recvfrom(65536)
            except OSError:
                continue
            if sock is front:
                game = games.get(source)
                if game is None:
                    game = games[source] = Game(source)
                    owners[game.upstream] = (game, 'upstream')
                    owners[game.stand_in] = (game, 'stand_in')
                if (len(data) >= BROKER_HEADER + 2 and struct.unpack_from('<I', data, 0)[0] == BROKER_MAGIC and
                        struct.unpack_from('<H', data, 6)[0] == HELLO):
                    # The hello names the relay's stand-in for the game's
                    # peer socket.
                    game.peer = ('127.0.0.1', struct.unpack_from('<H', data, BROKER_HEADER)[0])
                    data = (data[:BROKER_HEADER] + struct.pack('<H', game.stand_in.getsockname()[1]) +
                            data[BROKER_HEADER + 2:])
                carry(game.upstream, data, broker)
                continue
            game, role = owners[sock]
            if role == 'upstream':
                if source == broker:
                    carry(front, data, game.source)
                continue
            # A datagram for this game's peer socket: from the other game's
            # peer socket, sent on from the socket standing for it.
            sender = next((g for g in games.values() if g.peer == source), None)
            if sender is not None and game.peer is not None:
                carry(sender.stand_in, data, game.peer)
    return 0


if __name__ == '__main__':
    sys.exit(main())

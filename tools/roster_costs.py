"""Reads the roster run's headless lines (stdin) while the game runs and
prints the game process's CPU seconds per stage (tools/roster-costs.sh)."""
import os
import re
import sys

TICK = os.sysconf("SC_CLK_TCK")
PID = int(sys.argv[1])


def cpu_seconds():
    """User + system time of every thread of the game so far, or None."""
    try:
        with open("/proc/%d/stat" % PID) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError):
        return None


def main():
    last, name = 0.0, "opening"

    def close():
        nonlocal last
        now = cpu_seconds()
        if now is None:
            print("%8s  %s" % ("?", name), flush=True)
            return
        print("%8.1f  %s" % (now - last, name), flush=True)
        last = now

    for line in sys.stdin:
        line = line.rstrip("\n")
        pick = re.match(r"fighter side 0 chara (\d+) (\S+) (\S+)", line)
        if pick:
            close()
            name = "%s %s %s" % pick.groups()
        elif re.match(r"round \d+ life", line):
            name += "  [" + line + "]"
    print("%8s  %s (to the end; the process has exited)" % ("", name), flush=True)
    print("%8.1f  up to the last pick" % last, flush=True)


main()

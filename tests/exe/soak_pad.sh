# Writes the pad script of a soak run (sourced by exe_play_test.sh, case
# soak, and tools/soak.sh): the boot and the first battle the title offers,
# then a free battle against the computer at its lowest level for each
# fighter given, one round of 30 seconds in which side 0, that fighter,
# presses drawn directions and face buttons (the pad script's "random",
# drawn from QEL_SEED) against the computer's default fighter, on through
# the round's end and the result to the battle end menu and back to the
# character select; after the last the game quits.
# Usage: write_soak_pad <file> <fighter id>...
#        soak_breaches <stderr file> <seed>: each "watch: " line of the run,
#          as "seed <seed> fighter <id> <code>: watch: ...", the fighter the
#          battle it came in was set up with for side 0
#        soak_missing <stderr file> <fighter id>...: the fighters no battle
#          was set up with and judged ("<id> <what>"), one a line
write_soak_pad() {
  local file=$1 first=1 id
  shift
  {
    cat <<'PAD'
# The boot logos and the auto-save caution: start skips a logo, b decides;
# from the auto load on b: the new save, the agreements and "yes" to the
# first battle, whose welcome tutorial b closes and whose round side 0 plays
# with its light attack; b closes its result.
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 14
70 0 b every 10
@scene 19
40 0 y every 10
@scene 10
0 0 b every 10
# The mode select: two downs and b choose the offline battle menu, where b
# closes its tutorial page and chooses the free battle and the computer; in
# the rules window one round, a row down a round time of 30 seconds, a row
# down the computer's lowest level; b decides.
@scene 49
@idle 10
300 0 down
303 0 -
320 0 down
323 0 -
340 0 b
343 0 -
@scene 98
@idle 10
100 0 b
103 0 -
200 0 b
203 0 -
300 0 b
303 0 -
400 0 left
403 0 -
420 0 down
423 0 -
440 0 left
443 0 -
460 0 left
463 0 -
480 0 down
483 0 -
500 0 left
503 0 -
520 0 left
523 0 -
540 0 b every 20
PAD
    for id in "$@"; do
      echo "# Fighter $id: picked by seeking its face, then its windows, the"
      echo "# computer's default and the stage; in the round drawn presses."
      echo "@scene 21"
      if [ "$first" -eq 1 ]; then
        echo "30 0 b"
        echo "33 0 -"
      fi
      first=0
      echo "@idle 10"
      echo "60 0 seek every 6"
      echo "@cursor $id"
      echo "20 0 b every 20"
      echo "@scene 9"
      echo "10 0 start"
      echo "13 0 -"
      echo "@scene 19"
      echo "0 0 random every 12"
      echo "@scene 10"
      echo "30 0 b every 20"
      echo "@scene 11"
      if [ "$id" = "${!#}" ]; then
        echo "60 quit"
      else
        # "Character Select" and "yes".
        echo "60 0 down"
        echo "63 0 -"
        echo "80 0 b"
        echo "83 0 -"
        echo "140 0 b"
        echo "143 0 -"
      fi
    done
  } >"$file"
}

soak_breaches() {
  awk -v seed="$2" '
    /^fighter side 0 chara / { fighter = $5 " " $6 }
    /^watch: / { print "seed " seed " fighter " fighter ": " $0 }
  ' "$1"
}

soak_missing() {
  local err=$1 id
  shift
  for id in "$@"; do
    awk -v id="$id" '
      /^fighter side 0 chara / { current = ($5 == id) }
      current && /^round [0-9]+ life / { judged = 1 }
      $0 ~ "^fighter side 0 chara " id " " { seen = 1 }
      END {
        if (!seen) print id " never set up"
        else if (!judged) print id " set up, its round never judged"
      }
    ' "$err"
  done
}

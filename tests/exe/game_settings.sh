# Sourced by the executable cases: the settings file of a game under test.
#
# write_game_settings <file> writes the player's country (Japan,
# whose layout decides with the right face button, "b" in the pad scripts)
# and a broker address of its own: a free loopback port, where the game
# serves its own broker when nobody answers, as a player's game does. With
# the default address every game of the machine would look for the one
# broker on port 27960, and a game beside another case's broker (whose key
# it has not) says so at a moment that depends on the machine's load.
write_game_settings() {
  local file=$1 port
  port=$(python3 -c 'import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])') || return 1
  printf '[user]\ncountry=JP\n[lobby]\nbroker=127.0.0.1:%s\n' "$port" >"$file"
}

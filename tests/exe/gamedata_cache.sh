# Sourced by the executable cases: the generated data folder the build
# wrote once (QEL_GAMEDATA_CACHE, beside it <cache>-loose and the stamp
# <cache>.stamp).
#
# The game only reads its data folder: its saves go to XDG_DATA_HOME, its
# settings beside the folder through a new file renamed over the old one.
# So a case's folder links the build's files (hard links, folders of its
# own) instead of copying their 340 MB for every run; a case that changes a
# file of it replaces the file's link with a file of its own first
# (own_file). Without the build's folder the tool writes a fresh one.
#
# write_gamedata <folder> [<tool option>]  the packed folder, or with
#                                          "--loose" the loose one
# own_file <file>                          the file becomes the folder's own
#                                          copy, unlinked from the build's
# gamedata_changed                         prints the build's files written
#                                          after the build wrote them (a
#                                          run that wrote through a link)
write_gamedata() {
  local dir=$1 mode=${2:-} cache=${QEL_GAMEDATA_CACHE:-}
  [ -z "$mode" ] || cache=${cache:+$cache-loose}
  mkdir -p "$dir" || return 1
  if [ -n "$cache" ] && [ -f "$QEL_GAMEDATA_CACHE.stamp" ] && [ -d "$cache" ]; then
    # (another file system than the build's takes a copy)
    cp -al "$cache/." "$dir" 2>/dev/null || cp -R "$cache/." "$dir"
  else
    "$gamedata" "$dir" $mode >/dev/null
  fi
}

own_file() {
  cp "$1" "$1.own" && mv -f "$1.own" "$1"
}

gamedata_changed() {
  local cache=${QEL_GAMEDATA_CACHE:-}
  [ -n "$cache" ] && [ -f "$cache.stamp" ] || return 0
  find "$cache" "$cache-loose" -type f -newer "$cache.stamp" 2>/dev/null | head -n 3
}

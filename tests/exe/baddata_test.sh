#!/usr/bin/env bash
# Runs the game executable headless on damaged copies of the generated data
# folder: every case of the table below changes one file and expects the
# exit code and a stderr line naming the file. The untouched folders (packed
# and loose) end with 0 and print no error line.
# Usage: baddata_test.sh <path of qel> <path of qel_gamedata> <build data folder> [case ...]
#   The build data folder holds the render files the game reads beside the
#   generated folder (data/sprite.eft, data/out/*.fxo, data/system/*.nsh).
set -u
exe=$1
gamedata=$2
build_data=$3
shift 3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/exe/game_settings.sh"
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-baddata.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The recording null device: the engine reads and checks every render file as
# on the GL device, without drawing the frames.
export QEL_GPU=null
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
export QEL_SEED=20261231  # the same script plays the same game in every run

fail() { echo "FAIL: $*" >&2; exit 1; }

# Lines every start prints that are no fault of the data: the scene trace,
# the fighters a battle loads and how its rounds ended, the headless window,
# a sound system that cannot start, and the sound engine's missing ATRAC9
# decoder library.
benign='^(scene [0-9]+ |fighter side [01] chara |round [0-9]+ life |battle winner [0-9]+$|window: SDL_CreateWindow: .*; running without a window$|SYSTEM ERROR: オーディオデバイスの初期化に失敗しました$|sound: dlopen .*; "AT9 " sounds will not play$|telemetry: no server configured; nothing is sent$|gameservice: no key for the broker at [0-9.:]+ .*; not talking to it$|net: refused [0-9]+ broker no key$)'

# (A broker another case serves on this machine's port answers without the
# key this run was given: the game says so and plays on offline.)
# Two base folders: the generated data packed (as the game ships) and loose
# (one file per path, so that single containers can be damaged), each with
# the render files of the build.
# (The folder as the build wrote it once, packed or loose beside it: its
# files linked, gamedata_cache.sh.)
. "$root/tests/exe/gamedata_cache.sh"
make_base() {
  local dir=$1 mode=$2
  ASAN_OPTIONS=detect_leaks=0 write_gamedata "$dir" $mode || fail "cannot write the data folder ($mode)"
  mkdir -p "$dir/data/out" "$dir/data/system"
  cp "$build_data/sprite.eft" "$dir/data/" || fail "no $build_data/sprite.eft"
  cp "$build_data"/out/*.fxo "$dir/data/out/" || fail "no compiled shaders in $build_data/out"
  cp "$build_data"/system/*.nsh "$dir/data/system/" || fail "no shader packs in $build_data/system"
  [ -f "$build_data/error64x64.dds" ] && cp "$build_data/error64x64.dds" "$dir/data/"
  return 0
}
make_base "$work/packed" ""
make_base "$work/loose" --loose
# What no case may change: the base folders as made.
touch "$work/based"

# Container edits (big-endian container of records: a 12-byte header per
# record {size, page-local index, version, 0}, pages closed by page records).
tgbin() {
  python3 - "$@" <<'EOF'
import struct, sys
op, path = sys.argv[1], sys.argv[2]
d = bytearray(open(path, 'rb').read())
h = struct.unpack('>13I', d[16:68])
sizes = [h[4], h[6], h[8]]
entries, index_count, extra_count = h[9], h[11], h[12]
off = 68
tables = []
for s in sizes:
    tables.append(bytes(d[off:off + s]).split(b'\0'))
    off += s
off = (off + 3) & ~3
ents = [struct.unpack('>III', d[off + 12 * i:off + 12 * i + 12]) for i in range(entries)]
off += 12 * entries + 8 * extra_count
index = struct.unpack('>%dI' % index_count, d[off:off + 4 * index_count])
off += 4 * index_count
base = 0
found = None
# The version edit is for animation records, the count for binary chunks.
want_type = 'zokxChunkAnm' if op == 'version' else 'zokxChunkBinary'
while off + 12 <= len(d):
    size, local, version = struct.unpack('>IIH', d[off:off + 10])
    if size == 0 and local == 0 and version == 0:
        break
    e = ents[index[base + local]]
    type_name, name = tables[0][e[0]].decode(), tables[2][e[2]].decode()
    if type_name == 'zokxChunkPage':
        base += struct.unpack('>I', d[off + 12:off + 16])[0]
    elif name == sys.argv[3] and type_name == want_type and found is None:
        found = off
    off += 12 + size
if found is None:
    sys.exit('no %s record named %s' % (want_type, sys.argv[3]))
if op == 'version':     # the record's version
    struct.pack_into('>H', d, found + 8, int(sys.argv[4]))
elif op == 'chunkcut':  # a binary chunk keeps its first N bytes (N a multiple of 4)
    keep = int(sys.argv[4], 0)
    size = struct.unpack_from('>I', d, found)[0]
    d[found + 16 + keep:found + 12 + size] = b''
    struct.pack_into('>I', d, found, 4 + keep)
    struct.pack_into('>I', d, found + 12, keep)
elif op == 'count':     # the first word of a binary chunk's bytes
    struct.pack_into('>I', d, found + 16, int(sys.argv[4], 0))
elif op == 'payload':   # bytes at an offset of a binary chunk's bytes
    at = found + 16 + int(sys.argv[4], 0)
    b = bytes.fromhex(sys.argv[5])
    d[at:at + len(b)] = b
elif op == 'nest':      # a binary chunk's text opens N elements
    b = b'<a>' * int(sys.argv[4])
    d[found + 16:found + 16 + len(b)] = b
open(path, 'wb').write(d)
EOF
}

# Every run waits by what the game itself tells, never by a count of frames
# that a slow machine outruns: the scene entries of the trace, the loads
# finished ("@idle") and the failure the damaged file brings (an exit, or
# the way back to the title). The frame limit is only the guard of a run
# that hangs, far above any run's frames.
guard_frames=40000

# The boot: the start-up's files are read and checked before the boot root
# (scene 27) is entered, a start-up failure ends the game there; the boot
# logos come next, and once their file and every other has loaded the game
# quits.
cat >"$work/boot.pad" <<'EOF0'
@scene 25
@idle 30
1 quit
EOF0

# A route into the first battle the title offers (fighters 17 and 7): the
# boot as mash.pad plays it; the game quits once the round has begun. A
# battle that cannot load goes back to the title, where the presses start
# it again, until the frame limit.
cat >"$work/battle.pad" <<'EOF'
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 14
70 0 b every 10
@scene 19
1 quit
EOF

# Into the title, which plays the opening movie first; the game quits while
# the movie would be playing.
cat >"$work/title.pad" <<'EOF2'
@scene 63
120 0 -
1 quit
EOF2

# The same way into a battle that cannot load: the loading names the file
# and goes back to the title, where the game quits.
cat >"$work/failed.pad" <<'EOF'
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 13
@scene 97
1 quit
EOF

# The first battle that cannot load, and on: the loading names the file
# once and goes back to the title, whose press leads past the first battle
# to the mode select, where the game quits.
cat >"$work/firstbattle.pad" <<'EOF'
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 13
10 0 start+b every 10
@scene 49
1 quit
EOF

# A common battle file that cannot load, in the first battle and again in
# the main mode's: each loading names the file once, the first goes back to
# the title, whose press leads past the first battle to the mode select, and
# the main mode's straight back to the mode select; each time the mode
# select's dialog tells the player which file failed and that the data
# folder needs rebuilding, and a press closes it.
cat >"$work/dialog.pad" <<'EOF'
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 13
10 0 start+b every 10
@scene 49
0 0 b every 20
@scene 89
0 0 b every 20
@scene 13
@idle 30
200 0 b
206 0 -
400 quit
EOF

# A save loaded at the title, then the main mode's first battle, whose
# automatic save cannot be written: the player is told once that the
# session cannot be saved; the game quits at the next battle's loading.
cat >"$work/blocked.pad" <<'EOF'
10 0 start+b every 10
@scene 3
@scene 49
60 0 b every 20
@scene 82
@idle 30
0 0 b every 20
@scene 89
@idle 30
0 0 b every 20
@scene 13
1 quit
EOF

# A route that answers the damaged save's question with "yes" (the cursor
# starts on "no"): the file is kept beside the new save, and the game goes
# on to the main menu, where it quits.
cat >"$work/save.pad" <<'EOF'
10 0 start+b every 10
@scene 3
40 0 up
46 0 -
60 0 b
66 0 -
100 0 b every 10
@scene 14
1 quit
EOF

# A route that answers both questions of a newer save with "yes" (each
# starts on "no"): the newer file is kept beside the new save, and the game
# goes on to the main menu, where it quits.
cat >"$work/newer.pad" <<'EOF'
10 0 start+b every 10
@scene 3
200 0 up
206 0 -
240 0 b
246 0 -
400 0 up
406 0 -
440 0 b
446 0 -
480 0 b every 10
@scene 14
1 quit
EOF

# Through the first battle into the mode select, where the game quits.
cat >"$work/modesel.pad" <<'EOF'
10 0 start+b every 10
@scene 3
10 0 b every 10
@scene 14
70 0 b every 10
@scene 19
40 0 y every 10
@scene 10
0 0 b every 10
@scene 49
1 quit
EOF

# The same way into the mode select, whose screen files load as it opens;
# b there chooses the main mode, whose scene comes next.
{
  sed '$d' "$work/modesel.pad"
  printf '60 0 b every 20\n@scene 82\n1 quit\n'
} >"$work/menu.pad"

# The menu route's way, whose first battle side 0 wins by its attacks: a
# battle on a stage without its record must still be one that a knock-out
# ends.
cp "$work/modesel.pad" "$work/knockout.pad"

# Whether a run got to its route's end (the scene the route quits in)
# before the frame limit: no wait for ever on the way.
route_ended() {
  local route=$1 err=$2
  case $route in
  boot) grep -q '^scene 25 ' "$err" ;;
  battle) grep -q '^scene 19 ' "$err" ;;
  title) grep -q '^scene 63 ' "$err" ;;
  failed) sed -n '/^scene 13 /,$p' "$err" | grep -q '^scene 97 ' ;;
  # (the first battle offered once: no battle root after its loading)
  firstbattle) sed -n '/^scene 13 /,$p' "$err" | grep -q '^scene 49 ' && [ "$(grep -c '^scene 16 ' "$err")" -eq 1 ] ;;
  save | newer) grep -q '^scene 14 ' "$err" ;;
  menu) grep -q '^scene 82 ' "$err" ;;
  modesel) grep -q '^scene 49 ' "$err" ;;
  # (the loaded save's battle won, the cannot-save window shown once)
  blocked)
    grep -q '^mainmode result ' "$err" &&
      [ "$(grep -c 'The game cannot save' "$(dirname "$err")/windows")" -eq 1 ] ;;
  # (the title entered at the boot and after the first battle only; two
  # dialogs of the mode select naming the file and the rebuilding)
  dialog)
    [ "$(grep -c '^scene 97 ' "$err")" -eq 2 ] && grep -q '^scene 89 ' "$err" &&
      [ "$(grep -cE "words [0-9]+: Failed to load the file .*$(basename "$3").*rebuild it" "$(dirname "$err")/windows")" -eq 2 ] ;;
  # (the first battle's round won by side 0's attacks: side 1 knocked out)
  knockout) grep -qE '^round 1 life [1-9][0-9.]* 0 ' "$err" && grep -q '^scene 49 ' "$err" ;;
  *) return 0 ;;
  esac
}

# One case per row: name | folder | file | change | exit code | stderr line
# (an extended regular expression) | route (empty: the boot only, as
# boot.pad plays it; battle, title, failed, firstbattle, save, newer, menu, modesel, knockout, dialog or blocked: the routes above). Changes: truncate:N keeps N bytes,
# flip:OFFSET inverts four bytes, payload:RECORD:OFFSET:HEX writes bytes
# into a binary chunk's bytes (a huge count or offset), cbsize:V sets a compiled shader's first constant buffer
# size, empty, remove, replace:FILE puts another file of the folder in its
# place, version:RECORD:V sets a record's version, count:RECORD:V sets the
# row count of a binary chunk, chunkcut:RECORD:N cuts a binary chunk to its
# first N bytes (the records after it move up), text:TEXT writes the file (made with its
# folder when missing; \n for a line break), nest:N writes an XML document of
# N nested elements (made with its folder when missing), chunknest:RECORD:N
# opens N elements at the start of a binary chunk's text, newersave:V writes a save of data
# version V (made with its folder when missing), blockedsave makes a save by a
# run of the menu route and then a folder in the place of the file (the
# save's temporary file) that no write can make, byte:OFFSET:HEX sets one byte (the
# container header's format version is the u32 at offset 4); ulimit:KIB (no file) runs the
# game with its address space limited to KIB KiB (`ulimit -v`); packswap:A:B
# exchanges the names of two files of a pack (the names of one length). The save is the account's
# (qel/1/remote under the case's data home). A case with a stderr line
# names its file on exactly one line (two on the dialog route).
cases=$(cat <<'EOF'
untouched_packed|packed|||0|
untouched_loose|loose|||0||title
untouched_loose_saved|loose|||0||modesel
load_icon_record_version|loose|data/ui/cmn/cmn.tgbin|version:cmn_load_icon:119|4|^SYSTEM ERROR: Failed to load the file "data/ui/cmn/cmn\.tgbin"\.$
support_chara_truncated|loose|data/param/battle/SupportCharaParam.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/param/battle/SupportCharaParam\.bin\.tgbin"\.$
support_chara_flipped|loose|data/param/battle/SupportCharaParam.bin.tgbin|flip:52|4|^SYSTEM ERROR: Failed to load the file "data/param/battle/SupportCharaParam\.bin\.tgbin"\.$
support_chara_empty|loose|data/param/battle/SupportCharaParam.bin.tgbin|empty|4|^SYSTEM ERROR: Failed to load the file "data/param/battle/SupportCharaParam\.bin\.tgbin"\.$
duel_player_param_truncated|loose|data/spc/duelPlayerParam.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/spc/duelPlayerParam\.tgbin"\.$
load_list_truncated|loose|data/spc/1qelprm_load.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/spc/1qelprm_load\.bin\.tgbin"\.$
damage_param_truncated|loose|data/spc/damageprm.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/spc/damageprm\.bin\.tgbin"\.$
damage_param_container_version|loose|data/spc/damageprm.bin.tgbin|byte:7:61|4|^SYSTEM ERROR: Failed to load the file "data/spc/damageprm\.bin\.tgbin"\.$
damage_effect_truncated|loose|data/spc/damageeff.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/spc/damageeff\.bin\.tgbin"\.$
effect_param_truncated|loose|data/spc/effectprm.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/spc/effectprm\.bin\.tgbin"\.$
gimmick_damage_truncated|loose|data/stage/gimmickDmgParam.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/stage/gimmickDmgParam\.bin\.tgbin"\.$
effect_param_count_clamped|loose|data/spc/effectprm.bin.tgbin|count:effectprm:0x7fffffff|0|^data: data/spc/effectprm\.bin\.tgbin: row count 2147483647 is beyond the [0-9]+ rows the file holds
sprite_effect_damaged|loose|data/sprite.eft|truncate:40|0|^zokx: zorxInitSpriteRenderer: cannot load "data/sprite\.eft"
sprite_shader_damaged|loose|data/out/spriteVS_2D.fxo|truncate:16|0|^zokx: zorxInitSpriteRenderer: cannot load "data/out/spriteVS_2D\.fxo"
post_effect_pack_damaged|loose|data/system/zokxPostEffect_dx11.nsh|truncate:16|0|^zokx: zokxPostEffectManager::Initialize: "data/system/zokxPostEffect_dx11\.nsh"
boot_logo_truncated|loose|data/ui/boot/boot_logo.tgbin|truncate:5000|0|^kxSceneBootLogo: cannot load "data/ui/boot/boot_logo\.tgbin"; the logos are skipped$
archive_truncated|packed|data/launch/data.cpk|truncate:100|4|^SYSTEM ERROR: Failed to load the file "data/launch/data\.cpk"\.$
archive_header_flipped|packed|data/launch/data.cpk|flip:4|4|^SYSTEM ERROR: Failed to load the file "data/launch/data\.cpk"\.$
config_size_beyond_display|loose|config.ini|text:[screenSetting]\nwidth=100000\nheight=100000\n|0|^config\.ini: \[screenSetting\] width=100000 height=100000 is beyond what the display shows
fighter_body_truncated|loose|data/spc/1qev00bod1.tgbin|truncate:60|0|^SYSTEM ERROR: Failed to load the file "data/spc/1qev00bod1\.tgbin"\.$|failed
fighter_body_removed|loose|data/spc/1qev00bod1.tgbin|remove|0|^data: data/spc/1qev00bod1\.tgbin: not found; fighter 1qev goes on without it$|battle
support_chara_removed|loose|data/param/battle/SupportCharaParam.bin.tgbin|remove|4|^data: data/param/battle/SupportCharaParam\.bin\.tgbin: not found$
damage_param_replaced|loose|data/spc/damageprm.bin.tgbin|replace:data/spc/damageeff.bin.tgbin|0|^data: data/spc/damageprm\.bin\.tgbin: no table "damageprm" in the file; the table stays empty$
message_table_truncated|loose|data/message/WIN64/eng/messageInfo.bin.tgbin|truncate:60|4|^SYSTEM ERROR: Failed to load the file "data/message/WIN64/eng/messageInfo\.bin\.tgbin"\.$
message_table_count_huge|loose|data/message/WIN64/eng/messageInfo.bin.tgbin|payload:messageInfo:4:7f7f7f7f|0|^data: data/message/WIN64/eng/messageInfo\.bin\.tgbin: message table messageInfo: record count beyond the table$
message_table_offset_huge|loose|data/message/WIN64/eng/messageInfo.bin.tgbin|payload:messageInfo:8:7f7f7f7f7f7f7f7f|0|^data: data/message/WIN64/eng/messageInfo\.bin\.tgbin: message table messageInfo: record array beyond the table$
sound_bank_flipped|loose|data/sound/PC/common.tgbin|flip:156|0|^data: data/sound/PC/common\.tgbin: sound bank "commse0" refused \(0x[0-9a-f]{8}\); its sounds will not play$
sound_file_truncated|loose|data/sound/PC/common.tgbin|truncate:60|0|^sound: disc:data/sound/PC/common\.tgbin did not load; its sounds will not play$
save_damaged|loose|qel/1/remote/MIRUQEL.S|text:not a save\n|0|^save: "MIRUQEL\.S" is damaged \(it cannot be read in full\); the game asks whether to start a new save, which keeps it as "MIRUQEL\.S\.bad"$|save
save_folder_is_a_file|loose|qel/1/remote|text:a file where the save folder goes\n|0|^save: "MIRUQEL\.S" cannot be written; the game goes on without saving$|battle
stage_table_offset_huge|loose|data/stage/HIGH_SPEC/StageInfo.bin.tgbin|payload:stageInfo:8:0000000000000080|0|^data: data/stage/HIGH_SPEC/StageInfo\.bin\.tgbin: stage table damaged; 0 stage records are read$
stage_table_replaced|loose|data/stage/HIGH_SPEC/StageInfo.bin.tgbin|replace:data/param/battle/SupportCharaParam.bin.tgbin|0|^data: data/stage/HIGH_SPEC/StageInfo\.bin\.tgbin: no table "stageInfo" in the file$
sprite_shader_constant_buffer_huge|loose|data/out/spriteVS_2D.fxo|cbsize:0xff00008f|0|^zokx: zorxInitSpriteRenderer: cannot load "data/out/spriteVS_2D\.fxo"
config_width_beyond_int|loose|config.ini|text:[screenSetting]\nwidth=99999999999999999999\nheight=720\n|0|^config\.ini: \[screenSetting\] width=.* is beyond what the display shows
address_space_2gib|packed||ulimit:2097152|0||battle
support_chara_count_huge|loose|data/param/battle/SupportCharaParam.bin.tgbin|payload:SupportCharaParam:4:7f7f7f7f|0|^data: data/param/battle/SupportCharaParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds
gimmick_damage_count_huge|loose|data/stage/gimmickDmgParam.bin.tgbin|payload:gimmickDmgParam:4:7f7f7f7f|0|^data: data/stage/gimmickDmgParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds
battle_result_count_huge|loose|data/param/battle/BattleResultParam.bin.tgbin|payload:BattleResultParam:4:7f7f7f7f|0|^data: data/param/battle/BattleResultParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds
term_list_count_huge|loose|data/param/battle/TermListParam.bin.tgbin|payload:TermListParam:4:7f7f7f7f|0|^data: data/param/battle/TermListParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds
opening_movie_truncated|loose|data/movie/opening.usm|truncate:100|0|^data: data/movie/opening\.usm: damaged: not a whole movie of this game's kind; the movie is skipped$|title
speaking_line_count_huge|loose|data/param/battle/SpeakingLineParam.bin.tgbin|payload:SpeakingLineParam:4:7f7f7f7f|0|^data: data/param/battle/SpeakingLineParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds|battle
title_privacy_policy_truncated|loose|data/ui/agreement/_eng/privacy_policy.tgbin|truncate:62770|0|^SYSTEM ERROR: Failed to load the file "data/ui/agreement/_eng/privacy_policy\.tgbin"\.$|battle
title_font_truncated|loose|data/ui/font/lang_select/HIGH_SPEC/tglang_oth.fnt.tgbin|truncate:198854|0|^SYSTEM ERROR: Failed to load the file "data/ui/font/lang_select/HIGH_SPEC/tglang_oth\.fnt\.tgbin"\.$|battle
title_backdrop_truncated|loose|data/ui/title/title_bg_char.tgbin|truncate:842|0|^SYSTEM ERROR: Failed to load the file "data/ui/title/title_bg_char\.tgbin"\.$|battle
title_animation_version|loose|data/ui/title/title.tgbin|version:title_all:119|0|^SYSTEM ERROR: Failed to load the file "data/ui/title/title\.tgbin"\.$|battle
player_colour_count_huge|loose|data/param/battle/PlayerColorParam.bin.tgbin|payload:PlayerColorParam:4:ffffff7f|0|^data: data/param/battle/PlayerColorParam\.bin\.tgbin: row count 2147483647 is beyond the [0-9]+ rows the file holds|battle
save_damaged_decide_only|loose|qel/1/remote/MIRUQEL.S|text:not a save\n|0|^save: "MIRUQEL\.S" is damaged \(it cannot be read in full\); the game asks whether to start a new save, which keeps it as "MIRUQEL\.S\.bad"$|battle
config_garbage|loose|config.ini|text:[screenSetting]\nwidth=1280\n\x8f\x13\xa0\xff\n|0|^config\.ini: line 3 holds control bytes; the settings it should hold keep their defaults$
config_empty|loose|config.ini|text:|0|^config\.ini: the file is empty; it is written anew with the default keys$
config_inverted_bytes|loose|config.ini|text:[screenSetting]\nwidth=1280\n\x97\x96\x9b\x8bh=640\n|0|^config\.ini: line 3 holds bytes that are no UTF-8 text; the settings it should hold keep their defaults$
sound_config_truncated|loose|data/sound/PC/config.zos3conf|truncate:100|0|^data: data/sound/PC/config\.zos3conf: not a sound configuration the engine reads \(0x[0-9a-f]{8}\); the game runs without sound$
sound_config_removed|loose|data/sound/PC/config.zos3conf|remove|0|^data: data/sound/PC/config\.zos3conf: cannot be read; the game runs without sound$
sound_battle_removed|loose|data/sound/PC/battle.tgbin|remove|0|^data: data/sound/PC/battle\.tgbin: not found; its sound banks will not play$|battle
sound_battle_replaced|loose|data/sound/PC/battle.tgbin|replace:data/sound/PC/common.tgbin|0|^data: data/sound/PC/battle\.tgbin: no sound bank "battle" in the file; the banks it lacks will not play$|battle
sound_acf_truncated|loose|data/sound/PC/qel.acf|truncate:50|0|^data: data/sound/PC/qel\.acf: not a sound configuration the kit reads; its sounds will not play$
sound_acf_removed|loose|data/sound/PC/qel.acf|remove|0|^data: data/sound/PC/qel\.acf: cannot be read; its sounds will not play$
sound_cues_truncated|loose|data/sound/PC/qel_common.qkcs|truncate:50|0|^data: data/sound/PC/qel_common\.qkcs: not a cue sheet the kit reads; its sounds will not play$
content_info_truncated|loose|data/system/content_info.tgbin|truncate:8|0|^data: data/system/content_info\.tgbin: 8 bytes, short of the 12 that hold the region; the region stays unknown$
content_info_flipped|loose|data/system/content_info.tgbin|flip:8|0|^data: data/system/content_info\.tgbin: region bytes 0x[0-9a-f]{2} 0x[0-9a-f]{2} are none of "JP", "NA", "EU", "CH"; the region stays unknown$
error_texture_truncated|loose|data/error64x64.dds|truncate:100|0|^data: data/error64x64\.dds: 100 bytes, short of a texture's 128-byte header; textures that fail draw without a stand-in$
error_texture_header_flipped|loose|data/error64x64.dds|flip:0|0|^data: data/error64x64\.dds: not a texture the renderer reads; textures that fail draw without a stand-in$
cel_shade_truncated|loose|data/system/celshade.tex.tgbin|truncate:200|0|^data: data/system/celshade\.tex\.tgbin: damaged: not a whole container; the stencil layers draw without their shade$
fw_init_nested_deep|loose|data/no_release/fw_init.xml|nest:100000|0|^data: data/no_release/fw_init\.xml: elements nested deeper than 256; the settings keep their defaults$
command_list_count_huge|loose|data/param/battle/CommandListParam.bin.tgbin|payload:CommandListParam:4:7f7f7f7f|0|^data: data/param/battle/CommandListParam\.bin\.tgbin: row count 2139062143 is beyond the [0-9]+ rows the file holds|battle
pointer_areas_container_version|loose|data/ui/collision/info.tgbin|byte:7:61|0|^data: data/ui/collision/info\.tgbin: damaged: not a whole container; the screen has no pointer areas$
outline_gradient_container_version|loose|data/system/grd00.tex.tgbin|byte:7:61|0|^data: data/system/grd00\.tex\.tgbin: damaged: not a whole container; the outlines draw without their textures$
pointer_areas_nested_deep|loose|data/ui/collision/info.tgbin|chunknest:info:300|0|^data: data/ui/collision/info\.tgbin: damaged: the table "info" is not a document the reader takes; the screen has no pointer areas$
mode_select_container_version|loose|data/ui/msel/msel.tgbin|byte:7:61|0|^SYSTEM ERROR: Failed to load the file "data/ui/msel/msel\.tgbin"\.$|menu
mode_select_icon_text_truncated|loose|data/ui/arcade_icon/eng/arcade_icon_txt.tgbin|truncate:400|0|^SYSTEM ERROR: Failed to load the file "data/ui/arcade_icon/eng/arcade_icon_txt\.tgbin"\.$|menu
sound_voice_cues_truncated|loose|data/sound/PC/JP/qel_voice_000.qkcs|truncate:50|0|^data: data/sound/PC/JP/qel_voice_000\.qkcs: not a cue sheet the kit reads; its sounds will not play$|battle
save_newer_kept|loose|qel/1/remote/MIRUQEL.S|newersave:999|0|^save: "MIRUQEL\.S" is of a newer version; it is kept untouched and the game goes on without saving$|modesel
save_folder_unwritable|loose|qel/1/remote/MIRUQEL.S.tmp|blockedsave|0|^gameservice: open: .*/MIRUQEL\.S\.tmp: Is a directory; the save was not written$|blocked
save_newer_overwritten|loose|qel/1/remote/MIRUQEL.S|newersave:999|0|^save: "MIRUQEL\.S" is of a newer version; it is kept as "MIRUQEL\.S\.bad" and a new save is written$|newer
tutorial_count_huge|loose|data/param/TutorialParam.bin.tgbin|payload:TutorialParam:4:ffffff7f|0|^data: data/param/TutorialParam\.bin\.tgbin: row count 2147483647 is beyond the [0-9]+ rows the file holds; [0-9]+ rows are read$|
tutorial_offset_huge|loose|data/param/TutorialParam.bin.tgbin|payload:TutorialParam:8:00ffffffffffff7f|0|^data: data/param/TutorialParam\.bin\.tgbin: record offset 9223372036854775552 is beyond the [0-9]+ bytes of the table; no rows are read$|
guide_character_count_huge|loose|data/param/GuideCharParam.bin.tgbin|payload:GuideCharParam:4:ffffff7f|0|^data: data/param/GuideCharParam\.bin\.tgbin: row count 2147483647 is beyond the [0-9]+ rows the file holds; [0-9]+ rows are read$|
net_rank_count_huge|loose|data/param/NetRankParam.bin.tgbin|payload:NetRankParam:4:ffffff7f|0|^data: data/param/NetRankParam\.bin\.tgbin: row count 2147483647 is beyond the [0-9]+ rows the file holds; the table stays empty$|
support_item_count_huge|loose|data/param/SupportItemParam.bin.tgbin|payload:SupportItemParam:4:ffffff7f|0|^data: data/param/SupportItemParam\.bin\.tgbin: a count, offset or text lies beyond the table; the table stays empty$|
title_animation_version_modesel|loose|data/ui/title/title.tgbin|version:title_all:119|0|^SYSTEM ERROR: Failed to load the file "data/ui/title/title\.tgbin"\.$|modesel
stage_table_offset_knockout|loose|data/stage/HIGH_SPEC/StageInfo.bin.tgbin|payload:stageInfo:8:00ffffffffffff7f|0|^data: data/stage/HIGH_SPEC/StageInfo\.bin\.tgbin: stage table damaged; 0 stage records are read$|knockout
stage_table_replaced_knockout|loose|data/stage/HIGH_SPEC/StageInfo.bin.tgbin|replace:data/param/battle/SupportCharaParam.bin.tgbin|0|^data: data/stage/HIGH_SPEC/StageInfo\.bin\.tgbin: no table "stageInfo" in the file$|knockout
common_ui_container_newer|loose|data/ui/cmn/cmn.tgbin|byte:7:63|4|^SYSTEM ERROR: Failed to load the file "data/ui/cmn/cmn\.tgbin"\.$
damage_param_container_garbage_version|loose|data/spc/damageprm.bin.tgbin|byte:7:ff|4|^SYSTEM ERROR: Failed to load the file "data/spc/damageprm\.bin\.tgbin"\.$
battle_hud_texts_truncated_dialog|loose|data/ui/duel/eng/btl_cmn_txt.tgbin|truncate:2000|0|^SYSTEM ERROR: Failed to load the file "data/ui/duel/eng/btl_cmn_txt\.tgbin"\.$|dialog
common_effects_truncated_dialog|loose|data/effect/ecmn.tgbin|truncate:6997|0|^SYSTEM ERROR: Failed to load the file "data/effect/ecmn\.tgbin"\.$|dialog
command_list_truncated_dialog|loose|data/param/battle/CommandListParam.bin.tgbin|truncate:23779|0|^SYSTEM ERROR: Failed to load the file "data/param/battle/CommandListParam\.bin\.tgbin"\.$|dialog
stage_model_truncated_dialog|loose|data/stage/arena.tgbin|truncate:182321|0|^SYSTEM ERROR: Failed to load the file "data/stage/arena\.tgbin"\.$|dialog
stage_file_truncated_dialog|loose|data/stage/HIGH_SPEC/sd01a.tgbin|truncate:3452|0|^SYSTEM ERROR: Failed to load the file "data/stage/HIGH_SPEC/sd01a\.tgbin"\.$|dialog
cpu_common_nested_deep|loose|data/cpu/cmn_cpu.tgbin|chunknest:cpu:300|0|^SYSTEM ERROR: Failed to load the file "data/cpu/cmn_cpu\.tgbin"\.$|firstbattle
motion_table_version_garbage|loose|data/spc/1qevprm.bin.tgbin|count:1qevprm_mot:0x7fffffff|0|^data: data/spc/1qevprm\.bin\.tgbin: table "1qevprm_mot" is of version -129, not the 1001 this game reads; its rows are read as version 1001's$|battle
common_motion_table_version_garbage|loose|data/spc/Xcmn01prm.bin.tgbin|count:Xcmn01prm_mot:0x7fffffff|0|^data: data/spc/Xcmn01prm\.bin\.tgbin: table "Xcmn01prm_mot" is of version -129, not the 1001 this game reads; its rows are read as version 1001's$|battle
finish_motion_table_version_garbage|loose|data/spc/Xcmnsfprm.bin.tgbin|count:Xcmnsfprm_mot:0x7fffffff|0|^data: data/spc/Xcmnsfprm\.bin\.tgbin: table "Xcmnsfprm_mot" is of version -129, not the 1001 this game reads; its rows are read as version 1001's$|battle
sound_events_count_huge|loose|data/sound/PL_1qev01_ev.tgbin|payload:PL_1qev01_ev:0:ff7f|0|^data: data/sound/PL_1qev01_ev\.tgbin: row count 32767 is beyond the [0-9]+ rows the file holds; [0-9]+ rows are read$|battle
compute_kernel_truncated|loose|data/out/compute_skinningCSMainSkinning3.fxo|truncate:16|0|^zokx: zorxComputeKernelSet: cannot load "data/out/compute_skinningCSMainSkinning3\.fxo"; the models it deforms are drawn undeformed$
icon_table_count_huge|loose|data/ui/font/iconfontParam.bin.tgbin|payload:iconfontParam:4:7fffffff|0|^data: data/ui/font/iconfontParam\.bin\.tgbin: record count 2147483647 is beyond the [0-9]+ records the table holds; [0-9]+ are read$|title
icon_table_offset_huge|loose|data/ui/font/iconfontParam.bin.tgbin|payload:iconfontParam:8:7fffff00|0|^data: data/ui/font/iconfontParam\.bin\.tgbin: the first record lies outside the table; no icons are read$|title
common_font_replaced|loose|data/ui/font/HIGH_SPEC/tggame_cmn_cmn.tgbin|replace:data/ui/font/iconfontParam.bin.tgbin|0|^data: data/ui/font/HIGH_SPEC/tggame_cmn_cmn\.tgbin: no font "tggame_cmn" in the file; its texts are not drawn$|title
string_table_header_damaged|loose|data/spc/stringTable.tgbin|payload:stringTable:4:ffffff7f|0|^data: data/spc/stringTable\.tgbin: XML damaged: its root element does not close where the text ends; only the entries before the damage are read$|battle
cpu_common_root_closed_early|loose|data/cpu/cmn_cpu.tgbin|payload:cpu:47:2f|0|^data: data/cpu/cmn_cpu\.tgbin: XML damaged: its root element does not close where the text ends; only the CPU data before the damage is read$|battle
pointer_areas_malformed|loose|data/ui/collision/info.tgbin|payload:info:2000:3c3d|0|^data: data/ui/collision/info\.tgbin: damaged: the table "info" is malformed; the screen has the pointer areas read before the damage$
boot_logo_levels_huge|loose|data/ui/boot/boot_logo.tgbin|byte:405:ff|0|^data: data/ui/boot/boot_logo\.tgbin: texture "cesa" is damaged: a record lies past its container or has a level count outside 1\.\.16; it is not drawn$
boot_logo_size_huge|loose|data/ui/boot/boot_logo.tgbin|flip:408|0|^data: data/ui/boot/boot_logo\.tgbin: texture "cesa" cannot be made: its levels need more pixels than its data holds; it is not drawn$
sound_common_replaced|loose|data/sound/PC/common.tgbin|replace:data/sound/PC/JP/PL_1qev01_pl.tgbin|0|^data: data/sound/PC/common\.tgbin: no sound bank "commse0" in the file; the banks it lacks will not play$
stage_table_file_count_huge|loose|data/stage/HIGH_SPEC/StageInfo.bin.tgbin|payload:stageInfo:24:ffffff7f|0|^data: data/stage/HIGH_SPEC/StageInfo\.bin\.tgbin: stage table damaged: 1 stage records have a file or placement list beyond the table; they are read without it$
sound_common_param_count_negative|loose|data/sound/sndcmnparam.tgbin|payload:cridata:0:edff|0|^data: data/sound/sndcmnparam\.tgbin: row count 65517 is beyond the [0-9]+ rows the file holds; the table stays empty$
sound_events_count_negative|loose|data/sound/PL_1qev01_ev.tgbin|payload:PL_1qev01_ev:0:f3ff|0|^data: data/sound/PL_1qev01_ev\.tgbin: row count 65523 is beyond the [0-9]+ rows the file holds; the table stays empty$|battle
common_ui_replaced_by_title|loose|data/ui/cmn/cmn.tgbin|replace:data/ui/title/title.tgbin|0|^data: data/ui/cmn/cmn\.tgbin: no animation "cmn_load_icon" in the file; the icon is not drawn$|modesel
fighter_lettering_random|loose|data/param/battle/gion/gion_1qev.bin.tgbin|payload:gion_1qev:0:f5b165224a58b791|0|^data: data/param/battle/gion/gion_1qev\.bin\.tgbin: row count 577090037 is beyond the 0 rows the file holds; 0 rows are read$|battle
post_effect_shader_flipped|loose|data/system/zokxPostEffect_dx11.nsh|flip:102777|0|^zokx: zokxPostEffectManager::Initialize: "data/system/zokxPostEffect_dx11\.nsh" is damaged: its shaders do not match the package's check word; post effects are off$
tutorial_flipped|loose|data/param/TutorialParam.bin.tgbin|flip:4673|0|^data: data/param/TutorialParam\.bin\.tgbin: record 51 is damaged: a text lies outside the table; it reads as empty$
pack_motion_body_swapped|packed|data/launch/data.cpk|packswap:data/spc/1qev00bod1.tgbin:data/spc/1qev00mot1.tgbin|0|^data: data/spc/1qev00bod1\.tgbin: the body "1qev00bod1" is not in the file; the character is drawn without its springs and shadow$|modesel
duel_player_row_short|loose|data/spc/duelPlayerParam.tgbin|chunkcut:1qevprm_bas:100|0|^data: data/spc/duelPlayerParam\.tgbin: row "1qevprm_bas" holds 100 bytes, short of the 588 of a row; the fighter keeps the default row$|battle
EOF
)

# AddressSanitizer reserves terabytes of shadow memory as the process
# starts, so a build with it cannot run under an address-space limit.
sanitized=0
LC_ALL=C grep -q -a -m1 __asan_init "$exe" && sanitized=1

selected=("$@")
ran=0
while IFS='|' read -r name base file change code message route; do
  [ -n "$name" ] || continue
  if [ ${#selected[@]} -gt 0 ]; then
    want=0
    for s in "${selected[@]}"; do [ "$s" = "$name" ] && want=1; done
    [ $want -eq 1 ] || continue
  fi
  limit=
  case $change in ulimit:*) limit=${change#ulimit:} ;; esac
  if [ -n "$limit" ] && [ $sanitized -eq 1 ]; then
    echo "skip: $name: AddressSanitizer's shadow memory does not fit under ulimit -v; run it on a build without the sanitizers"
    continue
  fi
  dir="$work/case"
  rm -rf "$dir"
  # The case's folder links the base folder's files (the game writes none of
  # them); the one file the row changes becomes the case's own copy first,
  # so the base stays whole for the next rows (checked after each run).
  cp -al "$work/$base" "$dir" || fail "$name: cannot link the $base folder"
  if [ -n "$file" ]; then
    target="$dir/$file"
    [ -f "$target" ] || [ "${change%%:*}" = text ] || [ "${change%%:*}" = nest ] || [ "${change%%:*}" = newersave ] || [ "$change" = blockedsave ] || fail "$name: no $file in the generated folder"
    if [ -f "$target" ]; then
      own_file "$target" || fail "$name: cannot copy $file"
    fi
    case $change in
    truncate:*) truncate -s "${change#truncate:}" "$target" ;;
    flip:*)
      python3 -c "import sys; p,o=sys.argv[1],int(sys.argv[2]); d=bytearray(open(p,'rb').read()); d[o:o+4]=bytes(b^0xff for b in d[o:o+4]); open(p,'wb').write(d)" \
        "$target" "${change#flip:}" ;;
    empty) : >"$target" ;;
    remove) rm -f "$target" ;;
    replace:*) cp "$dir/${change#replace:}" "$target" ;;
    cbsize:*)
      python3 - "$target" "${change#cbsize:}" <<'PY' ;;
import struct, sys
p, v = sys.argv[1], int(sys.argv[2], 0)
d = bytearray(open(p, 'rb').read())
o = 9  # magic, version, stage
for _ in range(3):  # entry, profile, source
    o += 4 + struct.unpack_from('<I', d, o)[0]
o += 12  # thread group
if struct.unpack_from('<I', d, o)[0] == 0:
    sys.exit('no constant buffer')
o += 4
o += 4 + struct.unpack_from('<I', d, o)[0] + 4  # name, slot
struct.pack_into('<I', d, o, v)
open(p, 'wb').write(d)
PY
    text:*) mkdir -p "$(dirname "$target")" && printf '%b' "${change#text:}" >"$target" ;;
    nest:*)
      mkdir -p "$(dirname "$target")" &&
        python3 -c "import sys; n=int(sys.argv[2]); open(sys.argv[1],'w').write('<?xml version=\"1.0\"?>\n' + '<a>' * n + '</a>' * n + '\n')" \
          "$target" "${change#nest:}" ;;
    version:*) IFS=: read -r _ record value <<<"$change" && tgbin version "$target" "$record" "$value" ;;
    count:*) IFS=: read -r _ record value <<<"$change" && tgbin count "$target" "$record" "$value" ;;
    chunkcut:*) IFS=: read -r _ record value <<<"$change" && tgbin chunkcut "$target" "$record" "$value" ;;
    payload:*) IFS=: read -r _ record at hex <<<"$change" && tgbin payload "$target" "$record" "$at" "$hex" ;;
    chunknest:*) IFS=: read -r _ record value <<<"$change" && tgbin nest "$target" "$record" "$value" ;;
    blockedsave)
      # A save of the menu route's run first; then the file the save is
      # written through is a folder, so that no write of this run can make
      # it (as a folder that cannot be written, also for root).
      write_game_settings "$dir/gameservice.ini" &&
        (cd "$dir" && XDG_RUNTIME_DIR=$dir XDG_DATA_HOME=$dir QEL_GAMESERVICE_SETTINGS=$dir/gameservice.ini \
          QEL_HEADLESS_FRAMES=$guard_frames QEL_PAD_SCRIPT=$work/modesel.pad "$exe" 2>"$dir/err.save") &&
        [ -f "$(dirname "$target")/MIRUQEL.S" ] && mkdir "$target" ;;
    newersave:*)
      # A whole save image whose data version is the given one, scrambled
      # as the game writes it (the rest zero, the checksum not made: the
      # version is checked first).
      python3 - "$target" "${change#newersave:}" <<'PY' ;;
import os, struct, sys
p, version = sys.argv[1], int(sys.argv[2])
size, version_at = 2313800, 2182724
d = bytearray(size)
struct.pack_into('<I', d, version_at, version)
m = 0xffffffff
s, z = [], 0x51E1A5ED
for _ in range(4):
    z = (z + 0x9E3779B9) & m
    t = z
    t = ((t ^ (t >> 16)) * 0x85EBCA6B) & m
    t = ((t ^ (t >> 13)) * 0xC2B2AE35) & m
    s.append((t ^ (t >> 16)) | 1)
keys = bytearray(size)
for i in range(0, size, 4):
    t = s[0] ^ ((s[0] << 11) & m)
    s = [s[1], s[2], s[3], s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8)]
    struct.pack_into('<I', keys, i, s[3])
os.makedirs(os.path.dirname(p), exist_ok=True)
open(p, 'wb').write(bytes(a ^ b for a, b in zip(d, keys)))
PY
    byte:*)
      IFS=: read -r _ at hex <<<"$change"
      python3 -c "import sys; p=sys.argv[1]; d=bytearray(open(p,'rb').read()); d[int(sys.argv[2])]=int(sys.argv[3],16); open(p,'wb').write(d)" \
        "$target" "$at" "$hex" ;;
    packswap:*)
      # Two entries of the pack's file table exchange their names (of one
      # length, so that the table keeps its size).
      IFS=: read -r _ first second <<<"$change"
      python3 - "$target" "$first" "$second" <<'PY' ;;
import struct, sys
p, a, b = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
if len(a) != len(b):
    sys.exit('names of different lengths')
d = bytearray(open(p, 'rb').read())
count = struct.unpack_from('<I', d, 8)[0]
at, names = 16, {}
for _ in range(count):
    length = struct.unpack_from('<H', d, at + 16)[0]
    names[bytes(d[at + 18:at + 18 + length])] = at + 18
    at += 18 + length
if a not in names or b not in names:
    sys.exit('no such entries')
d[names[a]:names[a] + len(a)], d[names[b]:names[b] + len(b)] = b, a
open(p, 'wb').write(d)
PY
    *) fail "$name: unknown change $change" ;;
    esac || fail "$name: cannot apply $change to $file"
    rm -f "$work/planted"
    [ -f "$target" ] && cp "$target" "$work/planted"
  fi
  # A row without a route boots only.
  [ -n "$route" ] || route=boot
  # "b" decides, as the pad scripts expect.
  write_game_settings "$dir/gameservice.ini" || fail "cannot write the settings"
  (cd "$dir" && { [ -z "$limit" ] || ulimit -v "$limit"; } && XDG_RUNTIME_DIR=$dir XDG_DATA_HOME=$dir QEL_GAMESERVICE_SETTINGS=$dir/gameservice.ini QEL_HEADLESS_FRAMES=$guard_frames QEL_TEST_WINDOWS=$dir/windows \
    QEL_PAD_SCRIPT=$work/$route.pad "$exe" 2>"$dir/err")
  got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code: $(cat "$dir/err")"
  # A run that ended by its own exit code (a start-up failure) has no route
  # to finish.
  [ "$got" -ne 0 ] || route_ended "$route" "$dir/err" "$file" ||
    fail "$name: the $route route did not reach its end: $(grep '^scene' "$dir/err" | tr '\n' ' ')"
  # A file is named by the path the game looked for: no line keeps a
  # placeholder of a load list ("<codeModel>", "<col>", ...).
  placeholders=$(grep -E '<[A-Za-z][A-Za-z0-9]*>' "$dir/err")
  [ -z "$placeholders" ] || fail "$name: a line names a path with a placeholder: $placeholders"
  if [ -n "$message" ]; then
    grep -qE "$message" "$dir/err" || fail "$name: no line matching '$message': $(cat "$dir/err")"
    if [ -n "$file" ]; then
      # (a pack's swapped files: the first of them is the one its reader names)
      shown=$file
      case $change in packswap:*) IFS=: read -r _ shown _ <<<"$change" ;; esac
      named=$(grep -cF "$(basename "$shown")" "$dir/err")
      # (the dialog route loads the file twice, each loading naming it once)
      once=1
      [ "$route" = dialog ] && once=2
      [ "$named" -eq "$once" ] || fail "$name: $shown named on $named lines: $(grep -F "$(basename "$shown")" "$dir/err")"
    fi
  else
    others=$(grep -vE "$benign" "$dir/err")
    [ -z "$others" ] || fail "$name: unexpected lines on stderr: $others"
  fi
  # The damaged save is kept beside the new one byte for byte.
  if [ "$route" = save ] || [ "$route" = newer ]; then
    cmp -s "$work/planted" "$target.bad" || fail "$name: $file.bad does not hold the damaged file"
  fi
  # An empty config.ini is written anew with the keys.
  case $name in
  config_empty) grep -q '^\[' "$target" || fail "$name: $file was not written anew: $(head -c 200 "$target")" ;;
  esac
  # A newer save the player keeps is not written over.
  case $name in
  save_newer_kept*)
    cmp -s "$work/planted" "$target" || fail "$name: $file was written over"
    # and the player is told that this session will not be saved
    grep -q 'The game cannot save' "$dir/windows" || fail "$name: no window said the game cannot save"
    ;;
  esac
  changed=$(find "$work/packed" "$work/loose" -newer "$work/based" | head -n 3)
  [ -z "$changed" ] || fail "$name: the run changed the base folder: $changed"
  changed=$(gamedata_changed)
  [ -z "$changed" ] || fail "$name: the run wrote into the build's data folder through its links: $changed"
  echo "ok: $name"
  ran=$((ran + 1))
done <<<"$cases"
[ $ran -gt 0 ] || fail "no case ran"

#!/usr/bin/env bash
# Writes the seed corpus of fuzz targets from the generated data folder.
#
#   bash tools/fuzz-seeds.sh <qel_gamedata> <build data folder> <seeds folder> <corpus root> <target ...>
#
# The generated folder is written loose and packed under the seeds folder
# (once; an existing one is reused; copied from the build's folders when
# QEL_GAMEDATA_CACHE names them), with the render files of the build
# (data/sprite.eft, data/out/*.fxo, data/system/*.nsh) beside it. Every
# container record is split out by chunk type, and every binary chunk's
# bytes by chunk name, so that the payload targets start from the payloads
# the game reads. corpus/<target> gets the files of its kind; a target whose
# input the folder does not hold (scripts, settings, texts, paths) gets a few
# built-in seeds. FUZZ_SEED_MAX_BYTES (default no limit) leaves out larger
# seeds (the replay tests keep themselves cheap with it); FUZZ_SEEDS_REUSE=1
# keeps a seeds folder written before, FUZZ_CORPUS_FRESH=1 empties each
# corpus first. The sound engine's reader targets take the samples of
# qel_soundsamples (next to qel_gamedata).
set -euo pipefail
gamedata=$1
build_data=$2
seeds=$3
corpus_root=$4
shift 4
max_bytes=${FUZZ_SEED_MAX_BYTES:-0}
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${FUZZ_SEEDS_REUSE:-0}" != 1 ] || [ ! -f "$seeds/done" ]; then
  rm -rf "$seeds"
  mkdir -p "$seeds"
  cache=${QEL_GAMEDATA_CACHE:-}
  if [ -n "$cache" ] && [ -f "$cache.stamp" ] && [ -d "$cache-loose" ]; then
    # The folders as the build wrote them once (tests/CMakeLists.txt), their
    # files linked: nothing here writes into them (copied on another file
    # system).
    cp -al "$cache-loose" "$seeds/loose" 2>/dev/null || { rm -rf "$seeds/loose" && cp -R "$cache-loose" "$seeds/loose"; }
    cp -al "$cache" "$seeds/packed" 2>/dev/null || { rm -rf "$seeds/packed" && cp -R "$cache" "$seeds/packed"; }
  else
    ASAN_OPTIONS=detect_leaks=0 "$gamedata" "$seeds/loose" --loose >/dev/null
    ASAN_OPTIONS=detect_leaks=0 "$gamedata" "$seeds/packed" >/dev/null
  fi
  mkdir -p "$seeds/render"
  cp "$build_data"/sprite.eft "$build_data"/error64x64.dds "$seeds/render/" 2>/dev/null || true
  cp "$build_data"/system/*.nsh "$seeds/render/" 2>/dev/null || true
  mkdir -p "$seeds/render/fxo"
  cp "$build_data"/out/sprite*.fxo "$seeds/render/fxo/" 2>/dev/null || true
  # Records by type and binary chunk bytes by name, from every container.
  python3 - "$seeds/loose" "$seeds/split" <<'EOF'
import os, struct, sys
src, out = sys.argv[1], sys.argv[2]
def split(path, rel):
    d = open(path, 'rb').read()
    if len(d) < 68 or d[:4] != b'TGBN' or d[9] != 0:
        return
    h = struct.unpack('>13I', d[16:68])
    entries, index_count, extra_count = h[9], h[11], h[12]
    off = 68
    tables = []
    for s in (h[4], h[6], h[8]):
        tables.append(d[off:off + s].split(b'\0'))
        off += s
    off = (off + 3) & ~3
    ents = [struct.unpack('>III', d[off + 12 * i:off + 12 * i + 12]) for i in range(entries)]
    off += 12 * entries + 8 * extra_count
    index = struct.unpack('>%dI' % index_count, d[off:off + 4 * index_count])
    off += 4 * index_count
    base = 0
    n = 0
    while off + 12 <= len(d):
        size, local, version = struct.unpack('>IIH', d[off:off + 10])
        if size == 0 and local == 0 and version == 0:
            break
        if base + local >= len(index) or index[base + local] >= len(ents):
            break
        e = ents[index[base + local]]
        kind, name = tables[0][e[0]].decode(), tables[2][e[2]].decode(errors='replace')
        payload = d[off + 12:off + 12 + size]
        if kind == 'zokxChunkPage':
            base += struct.unpack('>I', payload[:4])[0]
        stem = rel.replace('/', '_') + '_%d' % n
        n += 1
        folder = os.path.join(out, 'records', kind)
        os.makedirs(folder, exist_ok=True)
        open(os.path.join(folder, stem), 'wb').write(payload)
        if kind == 'zokxChunkBinary' and len(payload) >= 4:
            folder = os.path.join(out, 'binary', rel.split('/')[0] if '/' in rel else 'top')
            os.makedirs(folder, exist_ok=True)
            safe = ''.join(c if c.isalnum() or c in '._-' else '_' for c in name)
            open(os.path.join(folder, safe + '__' + stem), 'wb').write(payload[4:])
        off += 12 + size
for top, _, files in os.walk(src):
    for f in files:
        if f.endswith('.tgbin'):
            p = os.path.join(top, f)
            split(p, os.path.relpath(p, src)[len('data/'):] if os.path.relpath(p, src).startswith('data/') else os.path.relpath(p, src))
EOF
  touch "$seeds/done"
fi

# Sample sound configurations and banks from the content builders, when the
# tool is built beside the data generator.
sound_samples="$(dirname "$gamedata")/qel_soundsamples"
if [ -x "$sound_samples" ] && [ ! -f "$seeds/sound/done" ]; then
  mkdir -p "$seeds/sound"
  ASAN_OPTIONS=detect_leaks=0 "$sound_samples" "$seeds/sound" && touch "$seeds/sound/done"
fi

# Copies the files listed NUL-separated on standard input into the corpus
# folder given, within the size limit: named by their path under the seeds
# folder (naming "path") or by their base name ("base"); "xml" copies only
# those whose first byte opens an XML text, of any size. One process for the
# whole list: a corpus holds thousands of files.
copy_listed() {
  python3 -c '
import os, shutil, sys
dest, seeds, naming, limit = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
for f in sys.stdin.buffer.read().split(b"\0"):
    if not f:
        continue
    f = os.fsdecode(f)
    if naming == "xml":
        with open(f, "rb") as h:
            if h.read(1) != b"<":
                continue
    elif limit > 0 and os.path.getsize(f) > limit:
        continue
    name = os.path.relpath(f, seeds).replace("/", "_") if naming == "path" else os.path.basename(f)
    shutil.copyfile(f, os.path.join(dest, name))
' "$@"
}
# Copies the files `find` lists into the corpus, within the size limit.
take() {
  local dir=$1
  shift
  { find "$@" -type f -print0 2>/dev/null || true; } | copy_listed "$dir" "$seeds" path "$max_bytes"
}
binaries() { # binary chunk bytes whose chunk name matches one of the patterns
  local args=()
  for p in "$@"; do args+=(-o -iname "${p}__*"); done
  find "$seeds/split/binary" -type f \( -false "${args[@]}" \) -print0 2>/dev/null || true
}
take_binaries() {
  local dir=$1
  shift
  binaries "$@" | copy_listed "$dir" "$seeds" base "$max_bytes"
}
xml_payloads() { # binary chunk bytes that are XML texts
  { find "$seeds/split/binary" -type f -print0 2>/dev/null || true; } | copy_listed "$1" "$seeds" xml 0
}

duel_player_params() { # the code payload with the parameter rows of its codes
  python3 - "$seeds/split/binary/spc" "$1" <<'EOF'
import os, struct, sys
src, out = sys.argv[1], sys.argv[2]
names = sorted(os.listdir(src)) if os.path.isdir(src) else []
for f in names:
    if not f.startswith('characode__'):
        continue
    codes = open(os.path.join(src, f), 'rb').read()
    rows = b''
    count = struct.unpack('<i', codes[:4])[0] if len(codes) >= 4 else 0
    for i in range(max(0, min(count, (len(codes) - 4) // 12))):
        code = codes[4 + 12 * i + 4:4 + 12 * i + 12].split(b'\0')[0].decode(errors='replace')
        row = [n for n in names if n.startswith(code + 'prm_bas__')]
        rows += open(os.path.join(src, row[0]), 'rb').read()[:588].ljust(588, b'\0') if row else b''
    open(os.path.join(out, 'codes-and-rows__' + f), 'wb').write(struct.pack('<I', len(codes)) + codes + rows)
EOF
}

for target in "$@"; do
  dir="$corpus_root/$target"
  [ "${FUZZ_CORPUS_FRESH:-0}" = 1 ] && rm -rf "$dir"
  mkdir -p "$dir"
  case $target in
  tgbinparser) take "$dir" "$seeds/loose" -name '*.tgbin' ;;
  packbind) take "$dir" "$seeds/packed" -name '*.cpk' ;;
  contentinfo) take "$dir" "$seeds/loose" "$seeds/packed" -name 'content_info*' ;;
  damagetables) take_binaries "$dir" 'damageprm*' 'damageeff*' ;;
  supportitem) take_binaries "$dir" 'SupportItemParam*' ;;
  stringtable) take_binaries "$dir" 'stringTable*' ;;
  messagetable) take_binaries "$dir" 'message*' ;;
  icontable) take_binaries "$dir" 'iconfont*' ;;
  cpudata) take "$dir" "$seeds/split/binary/cpu" ;;
  uilayout) take "$dir" "$seeds/split/binary/ui" ;;
  letteringcatalogue) take_binaries "$dir" 'gion*' '*lettering*' '*onomatope*' '*SoundEffect*' ;;
  supportchara) take_binaries "$dir" 'SupportCharaParam*' ;;
  effectparam) take_binaries "$dir" 'effectprm*' ;;
  gimmickdamage) take_binaries "$dir" 'gimmickDmgParam*' ;;
  ptparam) take_binaries "$dir" 'ptParam*' ;;
  charactercode) take_binaries "$dir" '*characode*' ;;
  loadlist) take_binaries "$dir" '*prm_load*' ;;
  duelplayerparam) duel_player_params "$dir" ;;
  specialmove) take_binaries "$dir" '*_SPM' ;;
  constparam) take_binaries "$dir" '*_constParam' ;;
  motionrows) take_binaries "$dir" '*prm_mot' '*prm_gha' ;;
  situationfinish) take_binaries "$dir" 'Xcmnsfprm_mot' ;;
  speakingline) take_binaries "$dir" 'SpeakingLineParam' ;;
  soundevents) take_binaries "$dir" 'PL_*_ev' ;;
  lipsync) take "$dir" "$seeds/split/binary/sound" -name '*__sound_LipSync_*' ;;
  commandlist) take_binaries "$dir" 'CommandListParam' ;;
  selectlist) xml_payloads "$dir" ;;
  stagetable) take_binaries "$dir" 'stageInfo*' ;;
  battleresults) take_binaries "$dir" 'BattleResultParam*' ;;
  netparamtables) take_binaries "$dir" 'NetResultParam*' 'NetRankParam*' ;;
  onlinemissiontable) take_binaries "$dir" 'OnlineMissionParam*' ;;
  termlist) take_binaries "$dir" 'TermListParam*' ;;
  playertitle) take_binaries "$dir" 'PlayerTitleParam*' ;;
  duelsetting) take_binaries "$dir" 'DuelSettingParam*' ;;
  tutorial) take_binaries "$dir" 'TutorialParam*' ;;
  customcard) take_binaries "$dir" 'CustomCardParam*' ;;
  charviewer) take_binaries "$dir" 'CharViewerParam*' ;;
  soundtest) take_binaries "$dir" 'SoundTestParam*' ;;
  gallerytables) take_binaries "$dir" 'GalleryArtParam*' 'DictionaryParam*' ;;
  mainmodetables) take_binaries "$dir" 'MainModeParam*' 'CumulativeRewardParam*' ;;
  storytable) take_binaries "$dir" 'StoryParam*' ;;
  customizecommands) take_binaries "$dir" '*prm_mot' ;;
  padscript) cp "$root"/tests/exe/*.pad "$dir/" ;;
  guidechar) take_binaries "$dir" 'GuideCharParam*' ;;
  arcadetables) take_binaries "$dir" 'ArcadeCpuParam*' 'ArcadeResultParam*' 'ArcadeRewardParam*' ;;
  customizedefault) take_binaries "$dir" 'CustomizeDefaultParam*' ;;
  playercolour) take_binaries "$dir" 'PlayerColorParam*' ;;
  stagesound) take_binaries "$dir" 'stage_*_snd' ;;
  staffroll) take "$dir" "$seeds/split/binary/ui" -name '*staffRoll*' ;;
  texturecontainer | zotrecords) take "$dir" "$seeds/split/records/zokxChunkTexture" ;;
  dds) take "$dir" "$seeds/render" -name '*.dds' ;;
  shaderpackage) take "$dir" "$seeds/render" -name '*.nsh' ;;
  shadercompiled) take "$dir" "$seeds/render/fxo" ;;
  effectfile) take "$dir" "$seeds/render" -name '*.eft' ;;
  xmlparse | cmnxml | skilldefinition) xml_payloads "$dir" ;;
  soundconfigv3) take "$dir" "$seeds/sound" -name 'config3-*' ;;
  soundconfigv2) take "$dir" "$seeds/sound" -name 'config2-*' ;;
  soundbankv3) take "$dir" "$seeds/sound" -name 'bank3-*' ;;
  soundbankv2) take "$dir" "$seeds/sound" -name 'bank2-*' ;;
  soundcodecs) take "$dir" "$seeds/sound" -name 'codec-*' ;;
  esac
  # Built-in seeds for what the folder does not hold, and for every target
  # whose kind the folder lacks, so that no corpus starts empty.
  case $target in
  xmlparse | cmnxml | stringtable)
    printf '<root><data id="1" kind="text" value="a"/><data id="2" kind="name" value="b"/></root>' >"$dir/builtin-table.xml" ;;
  initparam)
    printf '<Init><Debug><Camera x="1"/><Data readCpk="0"/></Debug></Init>' >"$dir/builtin-init.xml" ;;
  pointerareas)
    printf '<_root><info><set><rect x="0" y="0" w="10" h="10"/></set></info></_root>' >"$dir/builtin-info.xml" ;;
  effectfile)
    printf '<effect><sampler name="s" minmagmap="linear"/><technique name="t"><pass><polygon cull="none"/></pass></technique></effect>' >"$dir/builtin-a.eft" ;;
  settingsini)
    printf '[screenSetting]\r\nwidth=1280\r\nheight=720\r\n[controlSettingKB]\r\nBUTTON_START=KB_SPACE\r\n[app]\r\nlanguage=english\r\n' >"$dir/builtin-config.ini"
    printf '[storage]\ncloud=0\n[net]\ncheck=127.0.0.1:1\n[lobby]\nbroker=10.0.0.1:27960\n[online]\nproduct=\nsandbox=abc\nclient=x\n' >"$dir/builtin-online.ini" ;;
  luascript)
    printf 'x = 1\nfor i = 1, 3 do coroutine.yield() end\nx = loadstring("return 2")()\n' >"$dir/builtin-a.lua"
    printf 'pcall(kxDemoAddKey, "k", nil, {row = "INIT"})\npcall(kxDemoWait, 8, {frames = 3})\nkxDemoAddLoadFile("filesA", "data/x.tgbin")\n' >"$dir/builtin-host.lua" ;;
  textmarkup | textwrap | glyphtext)
    printf '\x00\x40plain <ruby yomi>base</ruby> and <icon a> text\nsecond line' >"$dir/builtin-a.txt" ;;
  rxpath) printf 'ROOT:/data/out/../sprite.eft' >"$dir/builtin-path" ;;
  savefile) # the first bytes of an image (the rest reads as zeros), scrambled as stored
    head -c 512 /dev/zero >"$dir/builtin-zeros"
    printf 'not a save\n' >"$dir/builtin-text" ;;
  effectcurve)
    printf 'FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n2,\n0,1,1,1\n30,2,2,2\n' >"$dir/builtin-glare.txt" ;;
  soundformat)
    printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x80\xbb\x00\x00\x00\xee\x02\x00\x04\x00\x10\x00data\x08\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08' >"$dir/builtin-a.wav"
    printf 'VAGp\x00\x00\x00\x20\x00\x00\x00\x00\x00\x00\x00\x20\x00\x00\x56\x22' >"$dir/builtin-a.vag" ;;
  achievements) printf 'ACH_FIRST_WIN\nACH_ALL_FIGHTERS\r\n\nACH_ONLINE\n' >"$dir/builtin-achievements.txt" ;;
  boardstext)
    printf 'board 1 0 RANKED_POINTS\nrange 0 9999999\nentry 76561197960265729 1200 2 5 7\nentry 76561197960265730 900 0\nboard 2 1 ARCADE_TIME\n' >"$dir/builtin-boards.txt" ;;
  lobbyargument) printf 'qel.exe +connect_lobby 109775240917450001 -other' >"$dir/builtin-commandline" ;;
  ebreply) # {u8 operation, reply}: an environment reply, a login reply and an event reply
    python3 -c 'import sys
s=lambda t: bytes([0xa0+len(t)])+t
h=b"\x82"+s(b"session")+s(b"s1")+s(b"date")+s(b"2026-12-30")
sys.stdout.buffer.write(b"\x00\x92"+h+b"\x92\x00"+s(b"https://kpi.test/"))' >"$dir/builtin-env"
    python3 -c 'import sys
s=lambda t: bytes([0xa0+len(t)])+t
sys.stdout.buffer.write(b"\x01\x92\x80\x92\x00\x92"+s(b"user-1")+b"\x07")' >"$dir/builtin-login"
    printf '\x03\x92\x81\xa4date\xc4\x01d\x91\xd2\xff\xff\xff\xfe' >"$dir/builtin-events" ;;
  peerpacket) # {u16 length (bit 15: from another address, bit 14: signed), datagram}: a reliable packet, its duplicate and an acknowledgement
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
d=b"QELP"+struct.pack("<HBBQQIII",1,2,5,u(3),u(2),1,7,4)+b"abcd"
a=b"QELP"+struct.pack("<HBBQQIII",1,3,5,u(3),u(2),1,7,0)
sys.stdout.buffer.write(b"".join(struct.pack("<H",len(x))+x for x in (d,d,a)))' >"$dir/builtin-datagrams"
    # The same packet from another address first (length bit 15), then from
    # the user's own signed (bit 14: the harness appends its tag), then
    # unsigned.
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
d=b"QELP"+struct.pack("<HBBQQIII",1,2,5,u(3),u(2),1,7,4)+b"abcd"
e=b"QELP"+struct.pack("<HBBQQIII",1,2,5,u(3),u(2),2,7,4)+b"efgh"
sys.stdout.buffer.write(struct.pack("<H",len(d) | 0xC000)+d+struct.pack("<H",len(d) | 0x4000)+d+struct.pack("<H",len(e))+e)' >"$dir/builtin-elsewhere" ;;
  streamframing) # {u16 length, packet}: two messages in one packet, then one split over two
    python3 -c 'import struct,sys
m=lambda n: struct.pack("<I",n)+bytes(n-4)
p=[m(8)+m(12), m(20)[:6], m(20)[6:]]
sys.stdout.buffer.write(b"".join(struct.pack("<H",len(x))+x for x in p))' >"$dir/builtin-packets" ;;
  sessionentry) # a lobby whose rounds and time attributes are negative and above the tables, with a host profile
    python3 -c 'import struct,sys
uid=(5 | 1 << 32 | 1 << 52 | 1 << 56)
a=[(1,0),(1,0),(1,0),(1,-1),(1,3),(0,0),(1,-3),(1,9),(1,1),(1,1)]
prof=struct.pack("<hhhBBI",8,0,0,7,0,4000000000)+struct.pack("<Q",uid)+bytes(28)+bytes(52)
sys.stdout.buffer.write(struct.pack("<Q",uid)+b"".join(struct.pack("<ii",p,v) for p,v in a)+struct.pack("<i",40)+b"\x01"+prof)' >"$dir/builtin-lobby" ;;
  netplayerrecord) # a record with every count at its format's top and one past it
    python3 -c 'import struct,sys
uid=(5 | 1 << 32 | 1 << 52 | 1 << 56)
prof=struct.pack("<hhhBBI",8,0,0,7,0,4000000000)+struct.pack("<Q",uid)+bytes(28)+bytes(44)+struct.pack("<I",2)
cnt=struct.pack("<IIIHHHH",0x1FFFF|9<<17,99999,100000,999,3,0,65000)+bytes(4)
sys.stdout.buffer.write(struct.pack("<Q",uid)+bytes(28)+struct.pack("<I",11)+prof+cnt+bytes(10)+bytes(10)+struct.pack("<I",1))' >"$dir/builtin-record" ;;
  netrankingdetails) # two rows of 21 words
    python3 -c 'import struct,sys
sys.stdout.buffer.write(struct.pack("<21i",*range(21))+struct.pack("<21i",*([-1]*21)))' >"$dir/builtin-details" ;;
  boardmessage) # {u8 direction, u16 length, message}: a find and an upload to the broker; found and entries to the client
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
h=lambda t,user: b"QELR"+struct.pack("<HHQQ",2,t,user,7)
m=[(0,h(1,u(2))+struct.pack("<BBBiiB",2,1,1,0,9999999,1)+b"B"),(0,h(3,u(2))+struct.pack("<QBiB",1,2,50,2)+struct.pack("<ii",1,2)),
   (0,h(10,u(2))+struct.pack("<QQQiiB",1,5 | 8 << 52 | 1 << 56,u(3),50,40,0)),
   (1,h(2,u(2))+struct.pack("<BQiB",1,1,1,1)+b"B"),
   (1,h(7,u(2))+struct.pack("<QiH",1,1,1)+struct.pack("<QiiB",u(3),1,50,1)+struct.pack("<i",9))]
sys.stdout.buffer.write(b"".join(struct.pack("<BH",d,len(x))+x for d,x in m))' >"$dir/builtin-messages" ;;
  brokermessage) # {u8 control, u16 length, message}: to the broker (the harness writes the user's token but for control bit 2; bit 1: from a second address) or to the client (bit 0)
    # A hello and a lookup to the broker, a forged hello of the same id from
    # the second address; user info and a welcome to the client.
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
h=lambda t,user: b"QELB"+struct.pack("<HHQQ",2,t,user,0)
m=[(0,h(1,u(5))+struct.pack("<HB",4000,4)+b"name"),(0,h(3,u(5))+struct.pack("<Q",u(6))),
   (6,h(1,u(5))+struct.pack("<HB",4001,4)+b"fake"),(0,h(1,u(5))+struct.pack("<HB",4000,4)+b"name"),
   (1,h(4,u(2))+struct.pack("<QBIHB",u(5),1,0x7F000001,4000,4)+b"name"),
   (1,h(2,u(2))+struct.pack("<IHQ",0x7F000001,4000,99))]
sys.stdout.buffer.write(b"".join(struct.pack("<BH",d,len(x))+x for d,x in m))' >"$dir/builtin-messages"
    # Lobbies: an owner creates a password lobby, a second player joins it
    # without and with the password, lists and asks for its data; a lobby
    # list of two lobbies and a member notice to the client.
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
lob=lambda n: n | 8 << 52 | 1 << 56
h=lambda t,user: b"QELB"+struct.pack("<HHQQ",2,t,user,0)
txt=lambda t: struct.pack("<B",len(t))+t
pair=lambda k,v: txt(k)+txt(v)
snap=lambda l,o: struct.pack("<QQHBBH",lob(l),u(o),2,2,1,1)+struct.pack("<Q",u(o))+struct.pack("<B",2)+pair(b"5",b"1")+pair(b"1001",b"room")
m=[(0,h(1,u(2))+struct.pack("<HB",4000,1)+b"n"),(0,h(7,u(2))+struct.pack("<QBH",1,2,2)),
   (0,h(12,u(2))+struct.pack("<Q",lob(1))+pair(b"password",b"77")),
   (2,h(1,u(3))+struct.pack("<HB",4000,1)+b"m"),
   (2,h(9,u(3))+struct.pack("<QQ",3,lob(1))+txt(b"")),(2,h(9,u(3))+struct.pack("<QQ",4,lob(1))+txt(b"77")),
   (0,h(16,u(2))+struct.pack("<QHBB",2,8,3,1)+struct.pack("<B",1)+b"5"+struct.pack("<ib",1,0)),
   (0,h(18,u(2))+struct.pack("<Q",lob(1))),(2,h(11,u(3))+struct.pack("<Q",lob(1))),
   (1,h(17,u(2))+struct.pack("<QB",2,2)+snap(1,5)+snap(2,6)),
   (1,h(15,u(2))+struct.pack("<QQQI",lob(1),u(5),u(5),2))]
sys.stdout.buffer.write(b"".join(struct.pack("<BH",d,len(x))+x for d,x in m))' >"$dir/builtin-lobbies" ;;
  sessioncontrol) # {u16 length, control message}..., u16 0, then lobby data pairs {u8 length, key, u8 length, value}
    python3 -c 'import struct,sys
u=lambda n: n | 1 << 32 | 1 << 52 | 1 << 56
hd=lambda t,n: struct.pack("<IhH",n,t,0)
req=hd(1,64)+struct.pack("<Q",u(5))+bytes(28)+bytes(4)+struct.pack("<iI",3,0)+struct.pack("<Q",u(5))
rep=hd(2,204)+struct.pack("<I",0)+struct.pack("<Q",u(3))+bytes(28)+struct.pack("<QQiiB",u(2),u(3),10,11,1)+bytes(3)+bytes(120)+struct.pack("<B",200)+bytes(3)+struct.pack("<i",0)
info=hd(3,56)+struct.pack("<Qi",u(2),11)+struct.pack("<Q",u(2))+bytes(28)
m=[req,rep,info,hd(4,16)+struct.pack("<Q",u(2)),hd(8,16)+struct.pack("<Q",u(2)),hd(2,16)+bytes(8)]
pairs=b"".join(struct.pack("<B",len(k))+k+struct.pack("<B",len(v))+v for k,v in ((b"0",b"7"),(b"5",b"-1"),(b"1001",b"x"*80),(b"10000",b"12")))
sys.stdout.buffer.write(b"".join(struct.pack("<H",len(x))+x for x in m)+struct.pack("<H",0)+pairs)' >"$dir/builtin-session" ;;
  netgamemessage) # one packet: messages 15, 17, 21 and 1336 of their sizes, then a message 20 cut short
    python3 -c 'import struct,sys
m=lambda t,n,body=b"": struct.pack("<IhH",n,t,0)+body+bytes(n-8-len(body))
sys.stdout.buffer.write(m(15,12,struct.pack("<I",2))+m(17,8)+m(21,16,struct.pack("<II",40,7))+m(1336,8)+m(20,192)[:60])' >"$dir/builtin-packet"
    # a whole message 20 from the sender the target names, then a message 17
    python3 -c 'import struct,sys
m=lambda t,n,body=b"": struct.pack("<IhH",n,t,0)+body+bytes(n-8-len(body))
sys.stdout.buffer.write(m(20,192,struct.pack("<Q",0x0110000100000002))+struct.pack("<IhH",8,17,0x0302))' >"$dir/builtin-record" ;;
  netbattleinput) # a datagram: resend requests, input frames of 8, 16 and 20 bytes, a watcher request and a relay frame
    python3 -c 'import struct,sys
w=lambda *v: struct.pack("<%dI" % len(v),*v)
d=w(0x80000007,0)+w(12,11)+w(13|1<<24|1<<26|1<<30|1<<29,11,0x4000,0x80002000)+w(14|1<<24|7<<28,11,1,1100,0x84000000)
d+=w(0x88000009,0,12)+w(0x08000009,0,10)+bytes(40)
sys.stdout.buffer.write(d)' >"$dir/builtin-datagram" ;;
  qoscheck) printf 'StartQosCheck\x00\x00\x00' >"$dir/builtin-probe"; printf 'ReciveQosCheck\x00' >"$dir/builtin-answer" ;;
  duelrule) # the practice settings block as a new save holds it, then with positions recorded
    python3 -c 'import struct,sys
sys.stdout.buffer.write(struct.pack("<8I4I6f7I4II",*([0]*8+[2,1,1,0]+[0.0]*6+[0]*7+[10]*4+[0])).ljust(1064,b"\0"))' >"$dir/builtin-reset"
    python3 -c 'import struct,sys
sys.stdout.buffer.write(struct.pack("<8I4I6f7I4II",*([1]*8+[2,1,1,1]+[1.5,0.0,-2.0,-1.5,0.0,2.0]+[3,4,4,1,2,3,4]+[5,10,7,10]+[2])).ljust(1064,b"\0"))' >"$dir/builtin-recorded" ;;
  netselectrecord) # a character selection of three customisation entries and a stage selection
    python3 -c 'import struct,sys
e=lambda b1,b0,v,s: struct.pack("<BBhffff",b1,b0,v,0.25,-0.5,90.0,s)
rec=bytes([3,12,1,2,0,1,4,7,0,1,0,0])+e(5,6,300,1.0)+e(127,0,-1,0.0)+e(200,128,32767,float("nan"))
sys.stdout.buffer.write(struct.pack("<IhH",80,18,0)+rec)' >"$dir/builtin-chara"
    printf '\x0c\x00\x00\x00\x13\x00\x00\x00\x03\x02\x01\x00' >"$dir/builtin-stage" ;;
  selectlist)
    printf '<List titleId="MSG_A"><Item textId="MSG_A"/><Other textId="MSG_B"/><Item/><Item textId="MSG_C"/></List>' >"$dir/builtin-list.xml" ;;
  specialmove)
    printf '<spm><SpecialMove actID="3" actKind="spm" type="normal" actPriority="6" commandListNum="2" anm="HA_1_2"/><Decorator actID="3" actKind="spm" type="connect" eff="2"/><EntrySPM actID="3" actKind="spm"><Command condition="1" trigger="512" enableTime="12" asDerived="true"><ComElement key="2" time="0"/><ComElement key="6" time="3"/></Command></EntrySPM></spm>' >"$dir/builtin-spm.xml" ;;
  constparam) printf '<param><data name="GrdPowRcvRate" value="1.5"/><data name="Walk" value="-2e3"/></param>' >"$dir/builtin-const.xml" ;;
  anmoffset) # {name[64], partner code[8], 4 reserved, key count, keys of 28 bytes}
    python3 -c 'import struct,sys; sys.stdout.buffer.write(b"1qel_throw".ljust(64, b"\0") + b"2qel".ljust(8, b"\0") + bytes(4) + struct.pack("<i", 2) + struct.pack("<i6f", 0, 1, 2, 3, 0, 0, 0) + struct.pack("<i6f", 30, 4, 5, 6, 1, 1, 1))' >"$dir/builtin-record" ;;
  esac
  # Seeds kept in the tree for inputs no builder of the folder writes.
  if [ -d "$root/fuzz/seeds/$target" ]; then cp "$root/fuzz/seeds/$target"/* "$dir/"; fi
  if [ -z "$(ls -A "$dir")" ]; then
    # Any generated payload is a start for a target of its own format.
    printf '\x00\x00\x00\x01\x00\x00\x00\x00' >"$dir/builtin-minimal"
  fi
done

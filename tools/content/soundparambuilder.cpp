#include "soundparambuilder.h"

#include <algorithm>

#include <cstring>

#include "fightertablebuilder.h"
#include "gamesoundbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

void ParamPut16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void ParamPutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ParamPutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

int16_t ParamCount(const SoundParamSpec& spec, const std::string& chunk, size_t rows) {
  const auto it = spec.declaredCounts.find(chunk);
  return it != spec.declaredCounts.end() ? it->second : static_cast<int16_t>(rows);
}

}  // namespace

std::vector<uint8_t> BuildSoundParamFile(const SoundParamSpec& spec) {
  TgbinWriter writer;
  std::vector<uint8_t> cri;
  ParamPut16(cri, static_cast<uint16_t>(ParamCount(spec, "cridata", spec.cri.size())));
  for (const SoundParamCriRow& row : spec.cri) {
    ParamPutF32(cri, 0.0f);
    ParamPutF32(cri, static_cast<float>(row.kind));
    ParamPutF32(cri, 0.0f);
    ParamPutF32(cri, static_cast<float>(row.defaultSlot));
    ParamPutText(cri, row.sheet, 64);
    ParamPutText(cri, row.waveBank, 64);
    ParamPutText(cri, row.config, 32);
    ParamPut16(cri, row.heapId);
  }
  writer.AddBinaryChunk("cridata", cri);
  std::vector<uint8_t> pl;
  ParamPut16(pl, static_cast<uint16_t>(ParamCount(spec, "pldata", spec.pl.size())));
  for (const SoundParamPlRow& row : spec.pl) {
    for (const std::string* text :
         {&row.soundName, &row.voice[0], &row.voice[1], &row.special[0], &row.special[1], &row.events}) {
      ParamPutText(pl, *text, 32);
    }
    for (int32_t related : row.related) ParamPutF32(pl, static_cast<float>(related));
    ParamPutF32(pl, 0.0f);
    ParamPutF32(pl, static_cast<float>(row.voiceSheet));
  }
  writer.AddBinaryChunk("pldata", pl);
  for (const auto& [name, names] : spec.lists) {
    std::vector<uint8_t> list;
    ParamPut16(list, static_cast<uint16_t>(ParamCount(spec, name, names.size())));
    for (const std::string& entry : names) ParamPutText(list, entry, 32);
    writer.AddBinaryChunk(name, list);
  }
  return writer.Write();
}

SoundParamSpec GameSoundParamSpec() {
  SoundParamSpec spec;
  // Row 0 the system sheet, row 1 the common cue sheet.
  spec.cri.push_back({2, 0, "qel_system.qkcs", "NULL", "NULL", 9});
  spec.cri.push_back({0, 0, "qel_common.qkcs", "NULL", "qel.acf", 9});
  // Voice sheet 0 (row 2), the menus' lines: the character select's calls.
  spec.cri.push_back({1, 0, "qel_voice_000.qkcs", "NULL", "NULL", 9});
  // Rows for the other voice sheets the game loads (the battle's 2, the
  // character select's 1 and 55, the sound set 5's 54, the standard 56 and
  // 57 and the sheets a later save opens, 59-75 odd): no lines of their own
  // ("NULL"), each in a slot of its own, so that loading one never unloads
  // sheet 0 from its slot as a sheet without a row (slot 0) would.
  static constexpr std::pair<int32_t, int32_t> kSheetSlots[] = {{1, 1},   {2, 8},   {54, 5},  {55, 2},  {56, 3},
                                                                {57, 4},  {59, 11}, {61, 12}, {63, 13}, {65, 14},
                                                                {67, 15}, {69, 16}, {71, 17}, {73, 18}, {75, 19}};
  for (const auto& [id, slot] : kSheetSlots) {
    if (spec.cri.size() < static_cast<size_t>(id) + 3)
      spec.cri.resize(static_cast<size_t>(id) + 3, {1, 0, "NULL", "NULL", "NULL", 9});
    spec.cri[static_cast<size_t>(id) + 2].defaultSlot = slot;
  }
  // One row per character id up to the highest synthetic fighter's; each
  // synthetic fighter's names its voice bank and its events.
  int32_t highest = 0;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) highest = std::max(highest, fighter.id);
  spec.pl.resize(static_cast<size_t>(highest) + 1);
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    SoundParamPlRow& row = spec.pl[static_cast<size_t>(fighter.id)];
    const std::string name = GameSoundFighterName(fighter.code);
    row.soundName = name;
    row.voice[0] = name;
    row.voice[1] = "NULL";
    row.special[0] = name + "_spl1";
    row.special[1] = name + "_spl2";
    row.events = name + "_ev";
    row.voiceSheet = 0;
  }
  // The common bank's cues by name: cursor, decide, cancel and the clicks.
  spec.lists["commse0"] = {"SE_SYS_CURSOR", "SE_SYS_DECIDE", "SE_SYS_CANCEL", "SE_SYS_CLICK0",
                           "SE_SYS_CLICK1", "SE_SYS_CLICK2", "SE_SYS_CLICK3", "SE_SYS_CLICK4"};
  spec.lists["battle"] = GameSoundBattleNames();
  spec.lists["player"] = GameSoundVoiceNames();
  return spec;
}

}  // namespace testsupport

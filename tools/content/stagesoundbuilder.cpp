#include "stagesoundbuilder.h"

#include <cstring>

#include "gamesoundbuilder.h"
#include "materialchunkwriter.h"
#include "sound/kxsoundsystem.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

void StageSoundPutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

uint32_t StageSoundFloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

void StageSoundPutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> BuildStageSeChunk(const std::vector<StageSeRecordSpec>& records,
                                       std::optional<int32_t> declaredCount) {
  std::vector<uint8_t> b(4 + records.size() * 56, 0);
  StageSoundPutBe32(b, 0, static_cast<uint32_t>(declaredCount.value_or(static_cast<int32_t>(records.size()))));
  for (size_t r = 0; r < records.size(); ++r) {
    const StageSeRecordSpec& e = records[r];
    const size_t at = 4 + r * 56;
    const int32_t words[8] = {e.atPositionA, e.soundId,     e.pitch,         e.interval,
                              e.randomRange, e.conditional, e.excludedChara, e.requiredChara};
    for (size_t i = 0; i < 8; ++i) StageSoundPutBe32(b, at + 4 * i, static_cast<uint32_t>(words[i]));
    for (size_t i = 0; i < 3; ++i) {
      StageSoundPutBe32(b, at + 32 + 4 * i, StageSoundFloatBits(e.a[i]));
      StageSoundPutBe32(b, at + 44 + 4 * i, StageSoundFloatBits(e.b[i]));
    }
  }
  return b;
}

std::vector<uint8_t> BuildStageSeFile(
    const std::vector<std::pair<std::string, std::vector<StageSeRecordSpec>>>& stages) {
  TgbinWriter writer;
  for (const auto& [name, records] : stages) writer.AddBinaryChunk(name, BuildStageSeChunk(records));
  return writer.Write();
}

std::vector<uint8_t> BuildLipSyncChunk(const std::vector<LipSyncKeySpec>& keys, std::optional<int16_t> declaredCount) {
  std::vector<uint8_t> b(2 + keys.size() * 40, 0);
  const auto count = static_cast<uint16_t>(declaredCount.value_or(static_cast<int16_t>(keys.size())));
  b[0] = static_cast<uint8_t>(count);
  b[1] = static_cast<uint8_t>(count >> 8);
  for (size_t k = 0; k < keys.size(); ++k) {
    const size_t at = 2 + k * 40;
    StageSoundPutLe32(b, at, StageSoundFloatBits(keys[k].seconds));
    std::memcpy(&b[at + 4], keys[k].anmIdName.data(), std::min<size_t>(keys[k].anmIdName.size(), 32));
    StageSoundPutLe32(b, at + 36, StageSoundFloatBits(keys[k].blend));
  }
  return b;
}

std::vector<uint8_t> BuildLipSyncFile(const std::vector<std::pair<std::string, std::vector<LipSyncKeySpec>>>& lines) {
  TgbinWriter writer;
  for (const auto& [name, keys] : lines) writer.AddBinaryChunk(name, BuildLipSyncChunk(keys));
  return writer.Write();
}

std::vector<StageSeRecordSpec> GameStageSeRecords() {
  StageSeRecordSpec ambience;
  ambience.soundId = kGameStageAmbienceId;
  ambience.interval = kGameStageAmbienceInterval;
  ambience.a[2] = 100.0f;
  StageSeRecordSpec oneShot;
  oneShot.atPositionA = 0;
  oneShot.soundId = kGameStageOneShotId;
  oneShot.a[0] = -100.0f;
  oneShot.b[0] = 100.0f;
  return {ambience, oneShot};
}

bool GameSoundIsSpokenLine(uint32_t cue) { return (cue >= 88 && cue <= 95) || (cue >= 104 && cue <= 121); }

std::vector<LipSyncKeySpec> GameLipSyncKeys() {
  std::vector<LipSyncKeySpec> keys;
  for (int i = 0; i < 4; ++i) {
    keys.push_back(
        {kGameLipSyncStepSeconds * static_cast<float>(i), i % 2 == 0 ? kGameLipSyncOpen : kGameLipSyncClosed, 0.0f});
  }
  return keys;
}

std::vector<GameDataFile> BuildGameStageSoundFiles() {
  std::vector<std::pair<std::string, std::vector<StageSeRecordSpec>>> stages;
  std::vector<GameDataFile> files;
  const kxSoundSystem paths;
  for (int32_t row = 0; row < kxSoundSystem::kStageRowCount; ++row) {
    const char* name = kxSoundSystem::StageSoundName(row);
    char bankPath[kxSoundSystem::kPathBytes];
    paths.BuildSoundFilePath(14, row, bankPath, row);
    if (name == nullptr || bankPath[0] == '\0') continue;
    stages.emplace_back(name, GameStageSeRecords());
    // "disc:data/sound/PC/JP/<bank>.tgbin": the chunk is the bank's name.
    const std::string path = std::string(bankPath).substr(5);
    const std::string bank = path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 1 - 6);
    TgbinWriter writer;
    GameSoundTone ambience{kGameStageAmbienceHz, kGameStageAmbienceMs};
    ambience.kind = GameSoundTone::Kind::kNoiseBed;
    ambience.seed = 0xA0000u + static_cast<uint32_t>(row);
    writer.AddChunk("zokxChunkNub", bank,
                    NubPayload(BuildGameSoundBank(bank, 200 + static_cast<uint32_t>(row),
                                                  {ambience, {1200.0, 250, 1800.0}}, kGameSoundEffectGroup)));
    files.push_back({path, writer.Write()});
  }
  files.push_back({kStageSePath, BuildStageSeFile(stages)});
  const std::vector<std::string> names = GameSoundVoiceNames();
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    std::vector<std::pair<std::string, std::vector<LipSyncKeySpec>>> lines;
    for (uint32_t cue = 0; cue < names.size(); ++cue) {
      if (GameSoundIsSpokenLine(cue)) lines.emplace_back(names[cue], GameLipSyncKeys());
    }
    files.push_back(
        {"data/sound/LipSync/" + GameSoundFighterName(fighter.code) + "_lip.tgbin", BuildLipSyncFile(lines)});
  }
  return files;
}

}  // namespace testsupport

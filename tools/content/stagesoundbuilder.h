// The stage sound-effect file "data/sound/sndStageSeData.tgbin" (one binary
// chunk per stage sound name: a big-endian i32 record count, then records of
// 14 big-endian words) and the characters' lip-sync files
// "data/sound/LipSync/<sound name>_lip.tgbin" (one binary chunk per voice
// line: a little-endian i16 key count, then keys of 40 bytes: f32 seconds,
// a 32-byte animation id name, f32 blend), with the generated game data's
// files of both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct StageSeRecordSpec {
  int32_t atPositionA = 1;  // 1 at position A, 0 at the midpoint of A and B
  int32_t soundId = -1;
  int32_t pitch = 0;
  int32_t interval = 0;
  int32_t randomRange = 0;
  int32_t conditional = 0;
  int32_t excludedChara = 0;
  int32_t requiredChara = 0;
  float a[3] = {0.0f, 0.0f, 0.0f};
  float b[3] = {0.0f, 0.0f, 0.0f};
};

inline constexpr const char* kStageSePath = "data/sound/sndStageSeData.tgbin";
// `declaredCount` replaces the true count when given.
std::vector<uint8_t> BuildStageSeChunk(const std::vector<StageSeRecordSpec>& records,
                                       std::optional<int32_t> declaredCount = std::nullopt);
std::vector<uint8_t> BuildStageSeFile(
    const std::vector<std::pair<std::string, std::vector<StageSeRecordSpec>>>& stages);

struct LipSyncKeySpec {
  float seconds = 0.0f;
  std::string anmIdName;
  float blend = 0.0f;
};
std::vector<uint8_t> BuildLipSyncChunk(const std::vector<LipSyncKeySpec>& keys,
                                       std::optional<int16_t> declaredCount = std::nullopt);
std::vector<uint8_t> BuildLipSyncFile(const std::vector<std::pair<std::string, std::vector<LipSyncKeySpec>>>& lines);

// The generated stage sounds: every stage row with a sound name and a crowd
// bank gets the bank "data/sound/PC/JP/<crowd bank>.tgbin" (bank ids 4-13
// play from it) of two tones: a soft ambience, a bed of low noise around
// kGameStageAmbienceHz in gusts (kGameStageAmbienceMs), and a short rising
// chirp.
// Its records: the ambience above the arena's centre, replayed a frame after
// it ends, and the chirp once at the start between the two start points.
inline constexpr int32_t kGameStageAmbienceId = 4 << 12;
inline constexpr int32_t kGameStageOneShotId = 4 << 12 | 1;
inline constexpr double kGameStageAmbienceHz = 110.0;
inline constexpr uint32_t kGameStageAmbienceMs = 1500;
inline constexpr int32_t kGameStageAmbienceInterval = 1;
std::vector<StageSeRecordSpec> GameStageSeRecords();
// The spoken lines of a fighter's voice bank (the fighting voices whose
// lines move the mouth) and their keys: the mouth opens and closes every
// kGameLipSyncStepSeconds.
inline constexpr float kGameLipSyncStepSeconds = 0.05f;
inline constexpr const char* kGameLipSyncOpen = "PL_ANM_LIP_NO_A";
inline constexpr const char* kGameLipSyncClosed = "PL_ANM_LIP_NO_N";
bool GameSoundIsSpokenLine(uint32_t cue);
std::vector<LipSyncKeySpec> GameLipSyncKeys();
std::vector<GameDataFile> BuildGameStageSoundFiles();

}  // namespace testsupport

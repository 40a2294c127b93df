// The sound engine's files of the game's data folder: the mixer
// configuration "data/sound/PC/config.zos3conf" (the volume groups the
// sound system binds, the pause and music-mute groups, an effect bus, the
// master bus's compressor and a default player) and "data/sound/PC/common.tgbin", whose nub chunk
// "commse0" is a bank of synthetic system tones, and the sound parameter
// file "data/sound/sndcmnparam.tgbin" that names the common bank's cues,
// beside the middleware sound kit's configuration "data/sound/PC/qel.acf".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

inline constexpr const char* kGameSoundConfigPath = "data/sound/PC/config.zos3conf";
inline constexpr const char* kGameSoundCommonPath = "data/sound/PC/common.tgbin";
inline constexpr const char* kGameSoundCommonBank = "commse0";
// The middleware sound kit's configuration (tools/content/kitsoundbuilder.h).
inline constexpr const char* kGameSoundKitAcfPath = "data/sound/PC/qel.acf";
inline constexpr uint32_t kGameSoundRate = 48000;
// Peak of the tones on the 16-bit scale (half of full scale).
inline constexpr double kGameSoundToneAmplitude = 16384.0;
// The effect bus "FX_Reverb" (the configuration's bus 0, a light reverb) and
// the level every common tone sends to it.
inline constexpr uint32_t kGameSoundReverbBus = 0;
inline constexpr uint32_t kGameSoundMasterBusId = 0x80000000u;  // "System_MasterBus"
inline constexpr float kGameSoundReverbSendDb = -12.0f;
// The master bus carries a peak compressor ("ZOCompressor") from this level.
inline constexpr float kGameSoundMasterThresholdDb = -3.0f;

struct GameSoundTone {
  double hz;  // 0: a click
  uint32_t milliseconds;
};
// Cue 0 cursor, 1 decide, 2 cancel, then the other start-up cues (clicks).
std::vector<GameSoundTone> GameSoundCommonTones();

std::vector<uint8_t> BuildGameSoundConfig();
// A bank image of mono tones (cue i is tones[i]) named `name`.
std::vector<uint8_t> BuildGameSoundBank(const std::string& name, uint32_t bankId,
                                        const std::vector<GameSoundTone>& tones);
// The bank image of "commse0".
std::vector<uint8_t> BuildGameSoundCommonBank();
std::vector<GameDataFile> BuildGameSoundFiles();

}  // namespace testsupport

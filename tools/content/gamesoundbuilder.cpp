#include "gamesoundbuilder.h"

#include <cmath>
#include <cstring>
#include <string>

#include "materialchunkwriter.h"
#include "soundbankwriter.h"
#include "soundconfigwriter.h"
#include "soundfilebuilder.h"
#include "soundparambuilder.h"
#include "kitsoundbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr uint32_t kGameSoundClickCount = 5;

// A mono 16-bit tone: a sine of `hz`, or a short decaying click.
std::vector<uint8_t> GameSoundToneWave(const GameSoundTone& tone) {
  const uint32_t frames = kGameSoundRate * tone.milliseconds / 1000;
  std::vector<int16_t> samples(size_t{frames});
  for (uint32_t i = 0; i < frames; ++i) {
    double value = 0.0;
    if (tone.hz > 0.0) {
      value = kGameSoundToneAmplitude * std::sin(2.0 * 3.14159265358979323846 * tone.hz * i / kGameSoundRate);
    } else {
      value = kGameSoundToneAmplitude * std::exp(-static_cast<double>(i) / 48.0) * ((i / 12) % 2 == 0 ? 1 : -1);
    }
    const auto sample = static_cast<int16_t>(std::lround(value));
    samples[i] = sample;
  }
  SoundPcmSpec spec;
  spec.channels = 1;
  spec.rate = kGameSoundRate;
  return SoundPcmFile(spec, SoundPcm16Bytes(samples));
}

// The effect bus's reverb: the light reverb's default unit made wet only
// (a send bus carries no dry signal) and of width 0 (the tones are mono),
// its output 20 dB down so the tail sits under the tones, as the 68 words
// of its block.
std::vector<uint32_t> GameSoundReverbPreset() {
  std::vector<float> block(68, 0.0f);
  block[0] = 1.0f;   // channel 0 into the left input
  block[3] = 1.0f;   // channel 1 into the right input
  block[12] = 0.1f;  // left output to channel 0
  block[19] = 0.1f;  // right output to channel 1
  block[24] = 1.0f;  // level
  block[26] = 0.5f;  // room size
  block[27] = 0.5f;  // damping
  block[28] = 1.0f;  // wet mix: wet only
  block[29] = 0.0f;  // width
  std::vector<uint32_t> words(block.size());
  std::memcpy(words.data(), block.data(), block.size() * 4);
  return words;
}

// The master bus's peak compressor: its defaults with the threshold at
// -3 dBFS, so the tones pass untouched and only an overload is compressed.
std::vector<uint32_t> GameSoundMasterCompressorPreset() {
  const float block[5] = {kGameSoundMasterThresholdDb, 2.0f, 0.0f, 0.0f, 0.0f};
  std::vector<uint32_t> words(7, 0);
  std::memcpy(words.data(), block, sizeof(block));
  return words;
}

}  // namespace

std::vector<GameSoundTone> GameSoundCommonTones() {
  std::vector<GameSoundTone> tones = {{1500.0, 150}, {1000.0, 150}, {500.0, 150}};
  for (uint32_t i = 0; i < kGameSoundClickCount; ++i) tones.push_back({0.0, 5});
  return tones;
}

std::vector<uint8_t> BuildGameSoundConfig() {
  SoundConfigV3Spec spec;
  // The master's effect bus: a light reverb the sound-effect group feeds.
  SoundConfigEffect reverb;
  reverb.type = "LightReverb";
  reverb.presets = {{"Room", GameSoundReverbPreset()}};
  SoundConfigEffect compressor;
  compressor.type = "ZOCompressor";
  compressor.presets = {{"Master", GameSoundMasterCompressorPreset()}};
  spec.effects = {reverb, compressor};
  SoundConfigBus effectBus;
  effectBus.name = "FX_Reverb";
  effectBus.hasEffect = true;
  effectBus.effect = 0;
  effectBus.preset = 0;
  // The output's master bus with the compressor.
  SoundConfigBus masterBus;
  masterBus.name = "System_MasterBus";
  masterBus.output = 1;
  masterBus.hasEffect = true;
  masterBus.effect = 1;
  masterBus.preset = 0;
  spec.buses = {effectBus, masterBus};
  for (const char* name : {"BUS00", "BUS01", "BUS02", "BUS03", "BUS04", "BUS02_SE", "Pause", "HUD_Mute"}) {
    SoundConfigGroup group;
    group.name = name;
    spec.groups.push_back(group);
  }
  spec.defaultPlayer = SoundConfigPlayer{"DefaultPlayer", {}};
  return SoundConfigV3File(spec).bytes;
}

std::vector<uint8_t> BuildGameSoundBank(const std::string& name, uint32_t bankId,
                                        const std::vector<GameSoundTone>& tones) {
  SoundBankV3Spec spec;
  spec.name = name;
  spec.bankId = bankId;
  for (size_t i = 0; i < tones.size(); ++i) {
    SoundToneSpec tone;
    tone.name = name + "_" + std::to_string(i);
    tone.type = 0;  // a waveform
    tone.data = GameSoundToneWave(tones[i]);
    tone.U32(0, 11, 0);  // release 0 ms
    tone.U32(0, 13, 3);  // priority 2
    // Every tone plays on the master bus and sends to the effect bus at
    // -12 dB (a tone with sends plays only on its sends).
    const float sendDb = kGameSoundReverbSendDb;
    uint32_t sendWord = 0;
    std::memcpy(&sendWord, &sendDb, 4);
    tone.Pairs(0, 15, {{kGameSoundMasterBusId, 0}, {kGameSoundReverbBus, sendWord}});
    spec.tones.push_back(tone);
  }
  return SoundBankV3File(spec).image.bytes;
}

std::vector<uint8_t> BuildGameSoundCommonBank() {
  return BuildGameSoundBank(std::string(kGameSoundCommonBank), 1, GameSoundCommonTones());
}

std::vector<GameDataFile> BuildGameSoundFiles() {
  TgbinWriter common;
  common.AddChunk("zokxChunkNub", kGameSoundCommonBank, NubPayload(BuildGameSoundCommonBank()));
  return {{kGameSoundConfigPath, BuildGameSoundConfig()},
          {kGameSoundCommonPath, common.Write()},
          {kSoundParamPath, BuildSoundParamFile(GameSoundParamSpec())},
          {kGameSoundKitAcfPath, BuildKitAcf({"DspBusSetting_0"}, {{"Music_Fade", 0, 1.0f, 0.0f}})}};
}

}  // namespace testsupport

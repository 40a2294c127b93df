#include "gamesoundbuilder.h"
#include "stagesoundbuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "materialchunkwriter.h"
#include "sound/kxsoundsystem.h"
#include "soundbankwriter.h"
#include "soundconfigwriter.h"
#include "soundfilebuilder.h"
#include "soundplvqwriter.h"
#include "soundsynth.h"
#include "speechsynth.h"
#include "wordtable.h"
#include "sndeventbuilder.h"
#include "soundparambuilder.h"
#include "fightertablebuilder.h"
#include "kitsoundbuilder.h"
#include "tgbinwriter.h"
#include "wekfighterbuilder.h"
#include "wezfighterbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kGameSoundClickCount = 5;

// A transform-coded tone: the sine of `hz` at the codec's own rate.
std::vector<uint8_t> GameSoundTransformTone(const GameSoundTone& tone) {
  const uint32_t frames = kGameSoundTransformRate * tone.milliseconds / 1000;
  std::vector<int16_t> samples(size_t{frames});
  for (uint32_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<int16_t>(std::lround(
        kGameSoundToneAmplitude * std::sin(2.0 * 3.14159265358979323846 * tone.hz * i / kGameSoundTransformRate)));
  }
  SoundIs14Spec spec;
  spec.rate = kGameSoundTransformRate;
  spec.bitRate = kGameSoundTransformBitRate;
  return SoundIs14File(spec, {samples});
}

// A mono 16-bit tone: a sine of `hz`, or a short decaying click.
std::vector<uint8_t> GameSoundToneWave(const GameSoundTone& tone) {
  if (tone.transformCoded) return GameSoundTransformTone(tone);
  SoundPcmSpec spec;
  spec.channels = 1;
  spec.rate = kGameSoundRate;
  // Synthesised sounds peak near full scale: a hit stands out of the music.
  constexpr double kSynthPeak = 30000.0;
  switch (tone.kind) {
    case GameSoundTone::Kind::kHit:
      return SoundPcmFile(
          spec, SoundPcm16Bytes(SynthHit(tone.seed, tone.weight, kGameSoundRate, tone.milliseconds, kSynthPeak)));
    case GameSoundTone::Kind::kWhoosh:
      return SoundPcmFile(spec,
                          SoundPcm16Bytes(SynthWhoosh(tone.seed, kGameSoundRate, tone.milliseconds, kSynthPeak * 0.6)));
    case GameSoundTone::Kind::kVoice: {
      SynthVoiceSpec voice;
      voice.startHz = tone.hz;
      voice.endHz = tone.endHz > 0.0 ? tone.endHz : tone.hz;
      voice.firstVowel = tone.vowel;
      voice.syllables = tone.syllables;
      voice.milliseconds = tone.milliseconds;
      voice.seed = tone.seed;
      // A voice needs no more than 24 kHz: its banks stay small.
      spec.rate = kGameSoundVoiceRate;
      return SoundPcmFile(spec, SoundPcm16Bytes(SynthVoice(voice, kGameSoundVoiceRate, kSynthPeak * 0.8)));
    }
    case GameSoundTone::Kind::kNoiseBed:
      // A bed under the battle: soft, far below the hits.
      return SoundPcmFile(spec, SoundPcm16Bytes(SynthNoiseBed(tone.seed, tone.hz, kGameSoundRate, tone.milliseconds,
                                                              kSynthPeak * 0.25)));
    case GameSoundTone::Kind::kSampled:
      spec.rate = tone.sampleRate;
      return SoundPcmFile(spec, SoundPcm16Bytes(tone.samples));
    case GameSoundTone::Kind::kTone: break;
  }
  const uint32_t frames = kGameSoundRate * tone.milliseconds / 1000;
  std::vector<int16_t> samples(size_t{frames});
  double phase = 0.0;
  for (uint32_t i = 0; i < frames; ++i) {
    double value = 0.0;
    if (tone.endHz > 0.0) {
      const double t = static_cast<double>(i) / frames;
      const double hz = tone.hz + (tone.endHz - tone.hz) * t;
      phase += 2.0 * 3.14159265358979323846 * hz / kGameSoundRate;
      const double envelope = std::min({1.0, t * 20.0, (1.0 - t) * 8.0});
      value = kGameSoundToneAmplitude * envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    } else if (tone.hz > 0.0) {
      value = kGameSoundToneAmplitude * std::sin(2.0 * 3.14159265358979323846 * tone.hz * i / kGameSoundRate);
    } else {
      value = kGameSoundToneAmplitude * std::exp(-static_cast<double>(i) / 48.0) * ((i / 12) % 2 == 0 ? 1 : -1);
    }
    const auto sample = static_cast<int16_t>(std::lround(value));
    samples[i] = sample;
  }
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
  std::vector<GameSoundTone> tones = {{1500.0, 150}, {1000.0, 150}, {500.0, 150, 0.0, true}};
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
                                        const std::vector<GameSoundTone>& tones, int32_t group) {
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
    if (group >= 0) tone.Words(0, 14, {static_cast<uint32_t>(group)});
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
  return BuildGameSoundBank(std::string(kGameSoundCommonBank), 1, GameSoundCommonTones(), kGameSoundEffectGroup);
}

std::vector<GameSoundTone> GameSoundBattleTones() {
  std::vector<GameSoundTone> tones;
  for (uint32_t i = 0; i < kGameSoundBattleCues; ++i) {
    GameSoundTone tone{0.0, 0};
    tone.seed = 0xB0000u + i;
    if (i == 0) {
      tone.kind = GameSoundTone::Kind::kWhoosh;
      tone.milliseconds = 180;
    } else {
      tone.kind = GameSoundTone::Kind::kHit;
      tone.weight = 1 + static_cast<int>((i - 1) % 3);
      tone.milliseconds = 35 + 10 * static_cast<uint32_t>(tone.weight);
    }
    tones.push_back(tone);
  }
  return tones;
}

std::vector<GameSoundTone> GameSoundVoiceTones(double voiceHz, int firstVowel) {
  std::vector<GameSoundTone> tones;
  for (uint32_t i = 0; i < kGameSoundVoiceCues; ++i) {
    const bool line = i >= 88 && i <= 90;
    GameSoundTone tone{0.0, line ? kGameSoundLineMs : 160 + 10 * (i % 5)};
    tone.kind = GameSoundTone::Kind::kVoice;
    // Calls rise or fall around the voice's pitch by cue, far enough for the
    // glide to be heard over the vibrato in a call's short length; a line
    // falls.
    const double lift = 1.0 + 0.04 * static_cast<double>(i % 7);
    tone.hz = voiceHz * (line ? 1.15 : lift);
    tone.endHz = voiceHz * (line ? 0.9 : (i % 2 == 0 ? lift * 0.8 : lift * 1.25));
    tone.syllables = line ? 3 : 1;
    tone.vowel = firstVowel + static_cast<int>(i);
    tone.seed = static_cast<uint32_t>(voiceHz * 16.0) * 131u + i;
    tones.push_back(tone);
  }
  return tones;
}

namespace {

// The fighter's place in the roster, 0 for one it does not list.
size_t GameSoundFighterIndex(int32_t charaId) {
  const std::vector<SyntheticFighterSpec>& fighters = SyntheticFighters();
  for (size_t i = 0; i < fighters.size(); ++i)
    if (fighters[i].id == charaId) return i;
  return 0;
}

}  // namespace

double GameSoundFighterVoiceHz(int32_t charaId) {
  // Seventeen pitches a semitone apart from 100 Hz, visited five at a time:
  // with the vowel's turn of five, no two of 85 fighters speak alike.
  const size_t i = GameSoundFighterIndex(charaId);
  return 100.0 * std::pow(2.0, static_cast<double>((i * 5) % 17) / 12.0);
}

int GameSoundFighterVowel(int32_t charaId) {
  return static_cast<int>(GameSoundFighterIndex(charaId) % kSynthVowelCount);
}

std::vector<GameSoundTone> GameSoundFighterVoiceBank(int32_t charaId) {
  std::vector<GameSoundTone> tones =
      GameSoundVoiceTones(GameSoundFighterVoiceHz(charaId), GameSoundFighterVowel(charaId));
  if (charaId != kWekFighterId) return tones;
  const size_t longest = size_t{kSpeechRate} * kGameSoundWordMs / 1000;
  for (const WekWordVoice& word : WekWordVoices()) {
    const size_t cue = static_cast<size_t>(word.soundId & 0xFFF);
    if (cue >= tones.size()) continue;
    // Spoken faster until the word fits between two words of the move.
    SpeechVoice voice = GameSoundFighterSpeech(charaId);
    std::vector<int16_t> samples;
    for (; voice.wordsPerMinute <= 400; voice.wordsPerMinute += 30) {
      samples = SpeakText(word.text, voice, 26000.0);
      if (samples.size() <= longest) break;
    }
    // Without the synthesizer the cue keeps its call.
    if (samples.empty() || samples.size() > longest) continue;
    // Kept at half the speech rate (each pair of samples averaged): the
    // bank stays within the size the sound loader parses.
    std::vector<int16_t> half(samples.size() / 2);
    for (size_t i = 0; i < half.size(); ++i)
      half[i] = static_cast<int16_t>((int32_t{samples[2 * i]} + int32_t{samples[2 * i + 1]}) / 2);
    GameSoundTone& tone = tones[cue];
    tone.kind = GameSoundTone::Kind::kSampled;
    tone.milliseconds = static_cast<uint32_t>(samples.size() * 1000 / kSpeechRate);
    tone.samples = std::move(half);
    tone.sampleRate = kSpeechRate / 2;
  }
  return tones;
}

SpeechVoice GameSoundFighterSpeech(int32_t charaId) {
  // Seven men's and five women's variants, each at five pitches: the
  // roster's fighters speak apart (sixty voices before one comes again).
  static constexpr const char* kVariants[] = {"m1", "f1", "m2", "f2", "m3", "f3", "m4", "f4", "m5", "f5", "m6", "m7"};
  constexpr int kVariantCount = static_cast<int>(sizeof kVariants / sizeof kVariants[0]);
  const std::vector<SyntheticFighterSpec>& fighters = SyntheticFighters();
  int index = 0;
  for (size_t i = 0; i < fighters.size(); ++i)
    if (fighters[i].id == charaId) index = static_cast<int>(i);
  SpeechVoice voice;
  voice.name = std::string("en-us+") + kVariants[index % kVariantCount];
  voice.pitch = 25 + 12 * ((index / kVariantCount) % 5);
  voice.wordsPerMinute = 150 + 10 * (index % 3);
  voice.range = 60;
  return voice;
}

std::string GameSoundFighterName(const std::string& code) { return "PL_" + code + "01"; }

double GameSoundFighterPitch(int32_t charaId) {
  const std::vector<SyntheticFighterSpec>& fighters = SyntheticFighters();
  for (size_t i = 0; i < fighters.size(); ++i) {
    if (fighters[i].id == charaId) return 1.0 + 0.12 * static_cast<double>(i);
  }
  return 1.0;
}

std::vector<std::string> GameSoundBattleNames() {
  std::vector<std::string> names;
  char name[32];
  for (uint32_t i = 0; i < kGameSoundBattleCues; ++i) {
    std::snprintf(name, sizeof name, "SE_BTL_%03u", i);
    names.push_back(i == 0 ? "SE_BTL_SWING" : name);
  }
  return names;
}

std::vector<std::string> GameSoundVoiceNames() {
  std::vector<std::string> names;
  char name[32];
  for (uint32_t i = 0; i < kGameSoundVoiceCues; ++i) {
    std::snprintf(name, sizeof name, "V_QEL_%03u", i);
    names.push_back(name);
  }
  names[0] = "V_QEL_ATK_L";
  names[1] = "V_QEL_ATK_M";
  names[2] = "V_QEL_ATK_H";
  return names;
}

namespace {

// The synthetic fighter's events: a call on each attack a few frames in
// (by strength), and on the heavy ones a swing at its own position.
std::vector<SndEventSpec> GameSoundFighterEvents() {
  struct Attack {
    const char* anmIdName;
    int strength;
  };
  const Attack attacks[] = {{"PL_ANM_ATK_5L", 0}, {"PL_ANM_ATK_5M", 1}, {"PL_ANM_ATK_5H", 2},
                            {"PL_ANM_ATK_2L", 0}, {"PL_ANM_ATK_2M", 1}, {"PL_ANM_ATK_2H", 2},
                            {"PL_ANM_ATK_8L", 0}, {"PL_ANM_ATK_8M", 1}, {"PL_ANM_ATK_8H", 2}};
  const char* const voices[] = {"V_QEL_ATK_L", "V_QEL_ATK_M", "V_QEL_ATK_H"};
  std::vector<SndEventSpec> records;
  for (const Attack& attack : attacks) {
    SndEventSpec voice;
    voice.soundName = voices[attack.strength];
    voice.delay = static_cast<int16_t>(1 + 2 * attack.strength);
    voice.anmIdName = attack.anmIdName;
    records.push_back(voice);
    if (attack.strength == 2) {
      SndEventSpec swing;
      swing.soundName = "SE_BTL_SWING";
      swing.delay = 8;
      swing.locator = "trall";
      swing.offset[1] = 1.0f;
      swing.anmIdName = attack.anmIdName;
      records.push_back(swing);
    }
  }
  return records;
}

// A motif's samples at `rate`: each note under a short attack and decay
// over a steady bass, `milliseconds` long.
KitCueSpec GameMusicCue(const std::string& name, const GameMusicMotif& motif, uint32_t milliseconds, uint32_t rate) {
  KitCueSpec cue;
  cue.name = name;
  cue.rate = rate;
  const uint32_t frames = rate * milliseconds / 1000;
  const uint32_t noteFrames = std::max<uint32_t>(1, rate * motif.noteMs / 1000);
  cue.samples.resize(frames);
  constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t note = i / noteFrames;
    const double hz = motif.notes[note % motif.notes.size()];
    const double t = static_cast<double>(i % noteFrames) / noteFrames;
    const double envelope = std::min({1.0, t * 25.0, (1.0 - t) * 6.0});
    const double time = static_cast<double>(i) / rate;
    double value = 9000.0 * envelope * std::sin(kTwoPi * hz * time);
    if (motif.bassHz > 0.0) value += 4000.0 * std::sin(kTwoPi * motif.bassHz * time);
    const double fade = std::min(1.0, static_cast<double>(frames - i) / (rate / 20));
    cue.samples[i] = static_cast<int16_t>(std::lround(value * fade));
  }
  return cue;
}

}  // namespace

namespace {

// The synthetic fighter whose battle theme a cue is, null for none.
const SyntheticFighterSpec* GameMusicThemeFighter(int32_t cue) {
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    if (kxSoundSystem::BattleMusicOfChara(fighter.id) == cue) return &fighter;
  }
  return nullptr;
}

}  // namespace

GameMusicMotif GameMusicMotifOf(int32_t cue) {
  if (cue == kGameMusicTitleCue) return {{523.25, 659.25, 783.99, 1046.5}, 250, 130.81};
  if (cue == kGameMusicMenuCue) return {{440.0, 523.25, 659.25, 523.25}, 300, 110.0};
  if (const SyntheticFighterSpec* fighter = GameMusicThemeFighter(cue)) {
    // A driving minor figure, each fighter's a step apart.
    const double k = GameSoundFighterPitch(fighter->id);
    return {{329.63 * k, 392.0 * k, 493.88 * k, 392.0 * k, 659.26 * k, 493.88 * k}, 150, 82.41 * k};
  }
  const double root = 196.0 + 7.0 * cue;
  return {{root, root * 1.25, root * 1.5}, 200, 0.0};
}

bool GameMusicPieceOf(int32_t cue, MusicPiece* piece) {
  MusicPiece p;
  if (cue == kGameMusicTitleCue) {
    p = {100, 16, 62, false, 61, 48, 33, true, 75};  // D major: brass over strings
  } else if (cue == kGameMusicMenuCue) {
    p = {112, 16, 65, false, 11, 89, 32, true, 45};  // F major: vibraphone over a warm pad
  } else if (cue == kGameMusicGalleryCue) {
    p = {92, 16, 60, false, 0, 89, 32, false, 66};  // C major: a quiet piano over a warm pad
  } else if (cue == kGameMusicSoundTestCues[0]) {
    p = {120, 16, 62, false, 24, 48, 33, true, 74};  // D major: nylon guitar over strings
  } else if (cue == kGameMusicSoundTestCues[1]) {
    p = {140, 16, 64, true, 81, 50, 38, true, 88};  // E minor: a saw lead over synth strings
  } else if (cue == kGameMusicSoundTestCues[2]) {
    p = {108, 16, 67, false, 73, 49, 32, true, 89};  // G major, the main mode's board: flute over strings
  } else {
    const SyntheticFighterSpec* fighter = GameMusicThemeFighter(cue);
    if (fighter == nullptr) return false;
    const std::vector<SyntheticFighterSpec>& fighters = SyntheticFighters();
    const int i = static_cast<int>(fighter - fighters.data());
    static constexpr int kLeads[] = {30, 81, 62, 29, 56, 40, 73, 18, 80, 65};
    static constexpr int kPads[] = {48, 50, 89, 91, 49};
    static constexpr int kBasses[] = {33, 34, 38, 39};
    p.tempo = 128 + 8 * (i % 5);
    // At least 30 s before it comes round again, in whole phrases of four
    // bars: 16 bars at 128 beats a minute, 20 at the faster tempos.
    p.bars = (p.tempo / 8 + 3) / 4 * 4;
    p.keyRoot = 57 + (i * 5) % 12;
    p.minor = true;
    p.leadProgram = kLeads[i % 10];
    p.padProgram = kPads[(i / 2) % 5];
    p.bassProgram = kBasses[i % 4];
    p.seed = static_cast<uint32_t>(1000 + fighter->id);
  }
  if (piece != nullptr) *piece = p;
  return true;
}

std::string GameMusicCueName(int32_t cue) {
  if (cue == kGameMusicTitleCue) return "BGM_TITLE";
  if (cue == kGameMusicMenuCue) return "BGM_MENU";
  if (const SyntheticFighterSpec* fighter = GameMusicThemeFighter(cue)) {
    std::string name = "BGM_" + GameSoundFighterName(fighter->code);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  char name[32];
  std::snprintf(name, sizeof name, "BGM_%03d", cue);
  return name;
}

std::vector<uint8_t> BuildGameCommonCueSheet() {
  std::vector<KitCueSpec> cues;
  for (int32_t cue = 0; cue < kGameMusicCueCount; ++cue) {
    MusicPiece piece;
    const bool main = GameMusicPieceOf(cue, nullptr);
    KitCueSpec played;
    if (GameMusicPieceOf(cue, &piece)) {
      // The title and the menus are heard longest: the higher rate.
      played.rate = cue == kGameMusicTitleCue || cue == kGameMusicMenuCue ? 22050 : 16000;
      played.name = GameMusicCueName(cue);
      // A fighter's theme plays under the battle's hits: 6 dB below the
      // title and the menus, so that a hit, whose bus plays at the master
      // volume, rises well over it.
      const double level = GameMusicThemeFighter(cue) != nullptr ? 0.1 : 0.2;
      played.samples = RenderMusicPiece(piece, played.rate, 32000.0, level);
    }
    if (!played.samples.empty())
      cues.push_back(std::move(played));
    else
      cues.push_back(GameMusicCue(GameMusicCueName(cue), GameMusicMotifOf(cue), main ? kGameMusicMainMs : 600,
                                  main ? 16000 : 8000));
    // Music plays on until it is stopped: every cue loops whole.
    cues.back().loopStart = 0;
  }
  return BuildKitCueSheet(cues);
}

const char* GameAnnouncerCallText(int32_t cue) {
  switch (cue) {
    case 0: return "Round";
    case 1: return "One";
    case 2: return "Two";
    case 3: return "Three";
    case 4: return "Four";
    case 10: return "Final round";
    case 14: return "Fight!";
    case 16: return "K. O.";
    case 18: return "Time over";
    case 20: return "Draw";
    case 21: return "Perfect";
    case 23: return "Counter";
    case 24: return "Combo";
    case 25: return "Great";
    case 26: return "Excellent";
    case 34: return "Player one wins";
    case 36: return "Player two wins";
    case 41: return "Retire";
    default: return nullptr;
  }
}

namespace {

// The announcer: a low, slow, wide-ranging voice.
SpeechVoice AnnouncerVoice() {
  SpeechVoice voice;
  voice.name = "en-us+m3";
  voice.wordsPerMinute = 130;
  voice.pitch = 38;
  voice.range = 60;
  return voice;
}

}  // namespace

int32_t GameSoundTestVoiceCue(int32_t k) {
  return kGameAnnouncerCues + static_cast<int32_t>(SyntheticFighters().size()) + k;
}

int32_t GameSoundTalkVoiceCue(int32_t k) { return GameSoundTestVoiceCue(3) + k; }

std::vector<uint8_t> BuildGameMenuVoiceSheet() {
  std::vector<KitCueSpec> cues;
  for (int32_t cue = 0; cue < kGameAnnouncerCues; ++cue) {
    KitCueSpec call;
    char name[32];
    std::snprintf(name, sizeof name, "V_SYS_%02d", cue);
    call.name = name;
    call.rate = kSpeechRate;
    if (const char* words = GameAnnouncerCallText(cue)) call.samples = SpeakText(words, AnnouncerVoice(), 28000.0);
    if (call.samples.empty()) call.samples.assign(kSpeechRate / 10, 0);
    cues.push_back(std::move(call));
  }
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    // The fighter says its name in its own voice.
    const std::string name = "V_charasel_" + fighter.code + "_01";
    KitCueSpec spoken;
    spoken.name = name;
    spoken.rate = kSpeechRate;
    spoken.samples = SpeakText(SyntheticFighterName(fighter.code), GameSoundFighterSpeech(fighter.id), 26000.0);
    if (!spoken.samples.empty()) {
      cues.push_back(std::move(spoken));
      continue;
    }
    const double hz = kGameSelectVoiceHz * GameSoundFighterPitch(fighter.id);
    cues.push_back(GameMusicCue(name, {{hz, hz * 1.5}, 250, 0.0}, 500, 16000));
  }
  for (int32_t k = 0; k < 3; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "V_soundtest_1qel_%02d", k + 1);
    cues.push_back(GameMusicCue(name, {{kGameSoundTestVoiceHz[k]}, 400, 0.0}, 400, 16000));
  }
  // The talk's lines: a spoken-like call each, falling a fourth.
  for (const TalkLine& line : TalkLines()) {
    // The line spoken in the talking fighter's voice, as fast as it needs to
    // be to fit the line's length, which the talk waits for: the rest of it
    // silence.
    KitCueSpec spoken;
    spoken.name = std::string("V_") + line.id;
    spoken.rate = kSpeechRate;
    const size_t frames = size_t{kSpeechRate} * line.milliseconds / 1000;
    SpeechVoice voice = GameSoundFighterSpeech(kTalkFighterId);
    for (; voice.wordsPerMinute <= 400; voice.wordsPerMinute += 20) {
      spoken.samples = SpeakText(line.english, voice, 26000.0);
      if (spoken.samples.size() <= frames) break;
    }
    if (!spoken.samples.empty() && spoken.samples.size() <= frames) {
      spoken.samples.resize(frames, 0);
      cues.push_back(std::move(spoken));
      continue;
    }
    const double hz = kGameSelectVoiceHz * GameSoundFighterPitch(kTalkFighterId);
    cues.push_back(GameMusicCue(std::string("V_") + line.id, {{hz, hz * 0.75}, 200, 0.0}, line.milliseconds, 16000));
  }
  return BuildKitCueSheet(cues);
}

std::vector<GameDataFile> BuildGameSoundFiles() {
  TgbinWriter common;
  common.AddChunk("zokxChunkNub", kGameSoundCommonBank, NubPayload(BuildGameSoundCommonBank()));
  TgbinWriter battle;
  battle.AddChunk("zokxChunkNub", "battle",
                  NubPayload(BuildGameSoundBank("battle", 2, GameSoundBattleTones(), kGameSoundEffectGroup)));
  const std::vector<GameSoundTone> battleTones = GameSoundBattleTones();
  const std::vector<GameSoundTone> gimmick(battleTones.begin(), battleTones.begin() + kGameSoundGimmickCues);
  battle.AddChunk("zokxChunkNub", "gimmick",
                  NubPayload(BuildGameSoundBank("gimmick", 3, gimmick, kGameSoundEffectGroup)));
  std::vector<GameDataFile> files = {
      {kGameSoundConfigPath, BuildGameSoundConfig()},
      {kGameSoundCommonPath, common.Write()},
      {kSoundParamPath, BuildSoundParamFile(GameSoundParamSpec())},
      {kGameSoundKitAcfPath,
       BuildKitAcf({"DspBusSetting_0"}, {{"Music_Fade", 0, 1.0f, 0.0f}, {"Music_Layer", 2, 0.5f, 1.0f}})},
      {kGameSoundCommonSheetPath, BuildGameCommonCueSheet()},
      {kGameSoundMenuVoicePath, BuildGameMenuVoiceSheet()},
      {kGameSoundBattlePath, battle.Write()}};
  // Each fighter's voices and sound events.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string name = GameSoundFighterName(fighter.code);
    TgbinWriter voice;
    voice.AddChunk("zokxChunkNub", name,
                   NubPayload(BuildGameSoundBank(name, 4 + static_cast<uint32_t>(fighter.listIndex),
                                                 GameSoundFighterVoiceBank(fighter.id), kGameSoundVoiceGroup)));
    files.push_back({"data/sound/PC/JP/" + name + "_pl.tgbin", voice.Write()});
    files.push_back({"data/sound/" + name + "_ev.tgbin", BuildSndEventFile(name + "_ev", GameSoundFighterEvents())});
  }
  for (GameDataFile& file : BuildGameStageSoundFiles()) files.push_back(std::move(file));
  return files;
}

}  // namespace testsupport

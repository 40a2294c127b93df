// Writes sample sound configurations and banks of both versions into a
// folder: "config3-*.zos3conf", "config2-*.zosc", "bank3-*.zos3bank",
// "bank2-*.bank" (and a name block "bank2-names.names"), and files of the
// transform codecs "codec-*.plvq". Exit code 1 when a
// file cannot be written.
//
//   qel_soundsamples <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "soundbankwriter.h"
#include "soundconfigwriter.h"
#include "soundfilebuilder.h"
#include "soundg719writer.h"
#include "soundplvqwriter.h"

namespace {

bool WriteSample(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "qel_soundsamples: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

SoundConfigV3Spec FullConfig() {
  SoundConfigV3Spec spec;
  spec.common = SoundConfigCommon{};
  spec.settings3d = SoundConfig3d{};
  spec.buses = {{"MasterBus", 0, 0.0f, 0.0f, false, 0, 0}, {"FxBus", 0, 0.0f, -3.0f, true, 0, 0}};
  spec.busSettings = {{0, 0, 0, 2}, {0, 0, 0, 2}};
  SoundConfigGroup voices;
  voices.name = "Voices";
  voices.voiceLimit = 8;
  voices.pairs = {{1, 0.5f}, {2, 0.0f}};
  SoundConfigGroup pause;
  pause.name = "Pause";
  spec.groups = {voices, pause};
  SoundConfigDuck duck;
  duck.name = "DuckMusic";
  duck.watched = 0;
  duck.target = 1;
  duck.levelRange = true;
  duck.thresholdDb = -30.0f;
  duck.levelAtMaximumDb = -10.0f;
  spec.duckings = {duck};
  spec.defaultPlayer = SoundConfigPlayer{"Default", {{0, 0}}};
  spec.players = {{"Player", {{1, 2}}}};
  spec.effects = {{"LightReverb", {{"Room", {1, 2, 3}}}}};
  spec.assignments = {{"Assign", {{"Wet", {{7, 0, 0, -1.0f, -2.0f}}}}}};
  spec.randomizers = {{"Rand", {{2, 10, 20}, {7, 0, 0}}}};
  spec.channelMaps = {{"Map", {{0, 1}, {2, 3}}}};
  spec.attenuations = {{"Attn", 1, 2, {{{0, 1, 2, 0}, {{0, 100}, {10, 0}}}}}};
  spec.effectCurves = {{"Curve", 1, 2, {{{0, 1, 2, 0}, {{0, 1}}}}}};
  spec.tpcGraphs = {{"Tpc", 0, 0, {{{0, 1, 2, 3}, {{0, 1}}}}}};
  spec.tpcVariables = {{"Var", 2, 1}};
  spec.rmics = {{"Rmic", {{0.0f, 1, 1, 1, 1, 1}}}};
  spec.speakerSets = {{"Stereo", {{0, 0, -30.0f}, {1, 1, 30.0f}}}};
  spec.switches = {{"Surface", 1, {{1, "Grass"}}}};
  return spec;
}

SoundBankV3Spec FullBank(const std::vector<uint8_t>& wav) {
  SoundBankV3Spec spec;
  spec.name = "Samples";
  spec.bankId = 3;
  SoundToneSpec tone;
  tone.name = "sine";
  tone.type = 0;
  tone.data = wav;
  tone.F32(0, 2, -6.0f);
  tone.Pairs(0, 15, {{1, 0}});
  tone.Pairs(1, 18, {{0, 0}});
  tone.Words(1, 8, {0, 8, 1});
  tone.U32(1, 21, 0);
  SoundToneSpec sequence;
  sequence.name = "sequence";
  sequence.type = 1;
  sequence.containerWords = {0, 1};
  sequence.entries = std::vector<uint8_t>(16, 0);
  spec.tones = {tone, sequence};
  spec.markers = std::vector<uint8_t>(8, 0);
  return spec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qel_soundsamples <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<int16_t> samples(480);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0)));
  }
  const std::vector<uint8_t> wav = SoundPcmFile(SoundPcmSpec{}, SoundPcm16Bytes(samples));
  bool ok = WriteSample(folder, "config3-full.zos3conf", SoundConfigV3File(FullConfig()).bytes);
  SoundConfigV3Spec small;
  small.buses = {{"MasterBus", 0, 0.0f, 0.0f, false, 0, 0}};
  ok = WriteSample(folder, "config3-small.zos3conf", SoundConfigV3File(small).bytes) && ok;
  SoundConfigV2Spec v2;
  v2.busGroups = {{0, 0.0f}, {0, -3.0f}};
  v2.plainGroups = {{4, true}};
  v2.speakerSets = {{-30, 30, 0, 0, -110, 110}};
  v2.compressors = {{0, 1, -20.0f, 0.01f, 0.5f, -6.0f}};
  ok = WriteSample(folder, "config2-full.zosc", SoundConfigV2File(v2).bytes) && ok;
  const SoundBankV3Spec bank = FullBank(wav);
  ok = WriteSample(folder, "bank3-full.zos3bank", SoundBankV3File(bank).image.bytes) && ok;
  SoundBankV3Spec scrambled = bank;
  scrambled.tones[0].data = SoundScrambleChunkFile(wav);
  ok = WriteSample(folder, "bank3-scrambled.zos3bank", SoundBankV3File(scrambled).image.bytes) && ok;
  SoundBankV2Spec v2bank;
  v2bank.bankNumber = 12;
  for (uint32_t i = 0; i < 3; ++i) {
    SoundBankV2Tone t;
    t.toneIndex = i;
    t.data = i == 0 ? wav : std::vector<uint8_t>(64, static_cast<uint8_t>(i));
    v2bank.tones.push_back(t);
  }
  v2bank.tones[0].chained = 1;
  v2bank.tones[0].next = 1;
  ok = WriteSample(folder, "bank2-full.bank", SoundBankV2File(v2bank).bytes) && ok;
  ok = WriteSample(folder, "bank2-names.names", SoundBankV2NameBlock({true, "Samples", {"a", "b", "c"}, 24, 8})) && ok;
  // Files of the two transform codecs, plain and enciphered with the test key.
  std::vector<int16_t> tone(3000);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * M_PI * 500.0 * i / 32000.0)));
  }
  SoundIs14Spec is14;
  is14.delay = 64;
  is14.hasLoop = true;
  is14.loopStart = 640;
  is14.loopEnd = 2559;
  ok = WriteSample(folder, "codec-is14-loop.plvq", SoundIs14File(is14, {tone, tone})) && ok;
  is14.key = "qel-test-stream-key";
  is14.hasLoop = false;
  ok = WriteSample(folder, "codec-is14-enciphered.plvq", SoundIs14File(is14, {tone})) && ok;
  std::vector<std::vector<std::vector<uint8_t>>> groups;
  for (uint32_t g = 0; g < 3; ++g) {
    SoundG719FrameSpec frame;
    frame.frameBytes = 120;
    frame.seed = g + 1;
    groups.push_back({SoundG719Frame(frame)});
  }
  ok = WriteSample(folder, "codec-is22-plain.plvq", SoundIs22File(48000, 2500, 0, 120, groups)) && ok;
  ok = WriteSample(folder, "codec-is22-enciphered.plvq",
                   SoundIs22File(48000, 2500, 0, 120, groups, "qel-test-stream-key")) &&
       ok;
  return ok ? 0 : 1;
}

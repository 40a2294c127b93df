// Damaged configuration and bank images: cut short, or with an offset or
// count pointed past the end. Every reader must refuse them with its code,
// at the load or at the request, without reading outside the image (the
// sanitizers watch every read).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config/zoscbankv2.h"
#include "config/zoscbankv3.h"
#include "config/zoscconfigv2.h"
#include "config/zoscconfigv3.h"
#include "soundbankwriter.h"
#include "soundconfigwriter.h"
#include "zoscenginefixture.h"

namespace {

// The first failure of a load and of every request after it (0: none).
using DamageExercise = std::function<zoscResult(const std::vector<uint8_t>&)>;

zoscResult DamageFirst(zoscResult current, zoscResult next) { return current != kZoscOk ? current : next; }

zoscResult DamageConfigV3(const std::vector<uint8_t>& bytes) {
  zoscConfigV3 reader;
  zoscResult first = reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (first != kZoscOk) return first;
  for (uint32_t kind = 0; kind <= kZoscKindTpcVariable; ++kind) {
    for (uint32_t i = 0; i < reader.GetCount(kind); ++i) {
      void* item = nullptr;
      first = DamageFirst(first, reader.GetItem(kind, i, &item));
    }
  }
  zoscCommonSettings common;
  first = DamageFirst(first, reader.GetCommon(&common));
  zoscConfigProperties properties;
  first = DamageFirst(first, reader.GetProperties(&properties));
  int32_t index = 0;
  reader.FindIndex(kZoscKindPlayer, "Rival", &index);
  return first;
}

zoscResult DamageConfigV2(const std::vector<uint8_t>& bytes) {
  zoscConfigV2 reader;
  zoscResult first = reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (first != kZoscOk) return first;
  for (uint32_t kind = 0; kind <= kZoscKindTpcVariable; ++kind) {
    for (uint32_t i = 0; i < reader.GetCount(kind); ++i) {
      void* item = nullptr;
      first = DamageFirst(first, reader.GetItem(kind, i, &item));
    }
  }
  zoscCommonSettings common;
  return DamageFirst(first, reader.GetCommon(&common));
}

zoscResult DamageBank(zoscBankReader& reader, const std::vector<uint8_t>& bytes, uint32_t records) {
  zoscResult first = reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, 0, false, nullptr, 0);
  if (first != kZoscOk) return first;
  for (uint32_t i = 0; i < records * reader.GetToneCount(); ++i) {
    zoscToneDesc* tone = nullptr;
    first = DamageFirst(first, reader.GetTone(i, &tone));
  }
  return first;
}

SoundConfigV3Spec DamageConfigV3Spec() {
  SoundConfigV3Spec spec;
  spec.common = SoundConfigCommon{};
  spec.settings3d = SoundConfig3d{};
  spec.buses = {{"Master", 0, 0.0f, 0.0f, false, 0, 0}, {"Fx", 0, 0.0f, 0.0f, true, 0, 0}};
  spec.busSettings = {{1, 2, 3, 2}};
  SoundConfigGroup group;
  group.name = "Group";
  group.pairs = {{1, 0.5f}};
  spec.groups = {group};
  SoundConfigDuck duck;
  duck.name = "Duck";
  spec.duckings = {duck};
  spec.defaultPlayer = SoundConfigPlayer{"Default", {{1, 1}}};
  spec.players = {{"Hero", {{1, 2}}}, {"Rival", {}}};
  spec.effects = {{"LightReverb", {{"Room", {1, 2}}}}};
  spec.assignments = {{"Assign", {{"Wet", {{7, 0, 0, 0.0f, 0.0f}}}}}};
  spec.randomizers = {{"Rand", {{2, 1, 2}}}};
  spec.channelMaps = {{"Map", {{0, 1}}}};
  spec.attenuations = {{"Attn", 1, 2, {{{1, 2, 3, 0}, {{1, 2}}}}}};
  spec.effectCurves = {{"Curve", 1, 2, {{{1, 2, 3, 0}, {{1, 2}}}}}};
  spec.tpcGraphs = {{"Tpc", 0, 0, {{{1, 2, 3, 4}, {{1, 2}}}}}};
  spec.tpcVariables = {{"Var", 1, 2}};
  spec.rmics = {{"Rmic", {{0, 1, 2, 3, 4, 5}}}};
  spec.speakerSets = {{"Set", {{0, 0, -30.0f}}}};
  spec.switches = {{"Switch", 1, {{1, "Case"}}}};
  return spec;
}

SoundBankV3Spec DamageBankV3Spec() {
  SoundBankV3Spec spec;
  SoundToneSpec wave;
  wave.name = "wave";
  wave.type = 0;
  wave.data = std::vector<uint8_t>(64, 1);
  wave.Words(0, 14, {1, 2});
  SoundToneSpec sequence;
  sequence.name = "sequence";
  sequence.type = 1;
  sequence.containerWords = {0, 1};
  sequence.entries = std::vector<uint8_t>(16, 0);
  sequence.Words(1, 8, {0, 4, 1});
  spec.tones = {wave, sequence};
  spec.markers = std::vector<uint8_t>(8, 2);
  return spec;
}

SoundFlatImage DamageBankV2Image() {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 3; ++i) {
    SoundBankV2Tone tone;
    tone.toneIndex = i;
    tone.data = std::vector<uint8_t>(24, static_cast<uint8_t>(i));
    spec.tones.push_back(tone);
  }
  spec.tones[0].chained = 1;
  spec.tones[0].next = 2;
  return SoundBankV2File(spec);
}

struct DamageFormat {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> cuts;          // sizes to cut the image to
  std::vector<uint32_t> offsetFields;  // positions of offset and count words
  zoscResult code;
  DamageExercise exercise;
};

std::vector<DamageFormat> DamageFormats() {
  std::vector<DamageFormat> formats;
  const SoundZos3Image config = SoundConfigV3File(DamageConfigV3Spec());
  formats.push_back(
      {"configuration 3", config.bytes, config.chunkStarts, config.offsetFields, kZoscReaderBadFile, DamageConfigV3});
  const SoundFlatImage config2 = SoundConfigV2File(SoundConfigV2Spec{{0, -90, 0, -45, 0.1f},
                                                                     {{0, 0}, {0, -1}},
                                                                     {{1, true}},
                                                                     {{-30, 30, 0, 0, -110, 110}},
                                                                     {{0, 1, -10, 0.1f, 0.2f, -6}}});
  std::vector<uint32_t> flatCuts;
  for (uint32_t at = 0; at < config2.bytes.size(); at += 4) flatCuts.push_back(at);
  formats.push_back(
      {"configuration 2", config2.bytes, flatCuts, config2.offsetFields, kZoscReaderBadFile, DamageConfigV2});
  const SoundBankV3Image bank = SoundBankV3File(DamageBankV3Spec());
  std::vector<uint32_t> bankCuts;
  for (uint32_t at : bank.image.chunkStarts) {
    if (at >= 24) bankCuts.push_back(at);  // a shorter cut loses the magics
  }
  formats.push_back({"bank 3", bank.image.bytes, bankCuts, bank.image.offsetFields, kZoscReaderShortData,
                     [](const std::vector<uint8_t>& bytes) {
                       zoscBankV3 reader;
                       return DamageBank(reader, bytes, 1);
                     }});
  const SoundFlatImage bank2 = DamageBankV2Image();
  std::vector<uint32_t> bank2Cuts;
  for (uint32_t at = 8; at < bank2.bytes.size(); at += 4) bank2Cuts.push_back(at);
  formats.push_back({"bank 2", bank2.bytes, bank2Cuts, bank2.offsetFields, kZoscReaderShortData,
                     [](const std::vector<uint8_t>& bytes) {
                       zoscBankV2 reader;
                       return DamageBank(reader, bytes, 2);
                     }});
  return formats;
}

class ReaderDamageTest : public ::testing::Test {
 protected:
  ZoscEngineScope engine_;
};

TEST_F(ReaderDamageTest, WholeImagesRead) {
  for (const DamageFormat& format : DamageFormats()) {
    SCOPED_TRACE(format.name);
    EXPECT_EQ(format.exercise(format.bytes), kZoscOk);
    EXPECT_FALSE(format.offsetFields.empty());
  }
}

TEST_F(ReaderDamageTest, CutImagesAreRefused) {
  for (const DamageFormat& format : DamageFormats()) {
    SCOPED_TRACE(format.name);
    for (uint32_t cut : format.cuts) {
      if (cut >= format.bytes.size()) continue;
      SCOPED_TRACE(cut);
      // Each cut copy is exactly as long as what is left, so that the
      // sanitizers catch any read past it.
      const std::vector<uint8_t> shorter(format.bytes.begin(), format.bytes.begin() + cut);
      const zoscResult result = format.exercise(shorter);
      if (cut < 16) {
        EXPECT_NE(result, kZoscOk);
      } else {
        EXPECT_EQ(result, format.code);
      }
    }
  }
}

TEST_F(ReaderDamageTest, OffsetsPastTheEndAreRefused) {
  for (const DamageFormat& format : DamageFormats()) {
    SCOPED_TRACE(format.name);
    for (uint32_t field : format.offsetFields) {
      for (uint32_t value : {static_cast<uint32_t>(format.bytes.size()), 0xfffffff0u}) {
        SCOPED_TRACE(std::to_string(field) + " := " + std::to_string(value));
        std::vector<uint8_t> damaged = format.bytes;
        std::memcpy(damaged.data() + field, &value, 4);
        EXPECT_EQ(format.exercise(damaged), format.code);
      }
    }
  }
}

}  // namespace

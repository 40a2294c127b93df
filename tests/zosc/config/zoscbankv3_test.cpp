#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/zoscbankv3.h"
#include "config/zosctonenameindex.h"
#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "mixer/zoscplugin.h"
#include "mixer/zoscsoundformat.h"
#include "object/zoscdefaultdescs.h"
#include "soundbankwriter.h"
#include "soundfilebuilder.h"
#include "zoscenginefixture.h"

namespace {

SoundToneSpec BankV3Tone(const std::string& name) {
  SoundToneSpec tone;
  tone.name = name;
  return tone;
}

// A loaded bank over its own image.
struct BankV3Loaded {
  SoundBankV3Image file;
  zoscBankV3 reader;
  zoscResult load = 0;

  explicit BankV3Loaded(const SoundBankV3Spec& spec) : file(SoundBankV3File(spec)) {
    load = reader.Load(file.image.bytes.data(), static_cast<uint32_t>(file.image.bytes.size()), nullptr, 0, false,
                       file.external.empty() ? nullptr : file.external.data(),
                       static_cast<uint32_t>(file.external.size()));
  }
  zoscToneDesc* Tone(uint32_t index) {
    zoscToneDesc* tone = nullptr;
    EXPECT_EQ(reader.GetTone(index, &tone), kZoscOk);
    return tone;
  }
};

std::vector<int16_t> BankV3Sine(uint32_t frames) {
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0)));
  }
  return samples;
}

class BankV3Test : public ::testing::Test {
 protected:
  ZoscEngineScope engine_;
};

TEST_F(BankV3Test, FieldsOverTheDefaultTone) {
  SoundBankV3Spec spec;
  spec.bankId = 77;
  spec.name = "Fighters";
  SoundToneSpec defaults;
  defaults.F32(0, 2, -6.0f);            // volume
  defaults.U32(1, 21, 5);               // a game-parameter graph
  defaults.Words(0, 14, {0x10000001});  // groups
  spec.defaults = {defaults};
  struct Case {
    const char* name;
    uint32_t priorityField;
    uint32_t priority;
  };
  const Case cases[] = {{"p1", 1, 0}, {"p5", 5, 4}, {"p6", 6, 2}, {"p0", 0, 2}};
  for (const Case& c : cases) {
    SoundToneSpec tone = BankV3Tone(c.name);
    tone.U32(0, 13, c.priorityField);
    spec.tones.push_back(tone);
  }
  SoundToneSpec rich = BankV3Tone("rich");
  rich.F32(0, 3, 0.25f);
  rich.U32(0, 16, 3);                                                      // attenuation graph
  rich.Pairs(0, 15, {{2, 0xC0A00000u}});                                   // one send {2, -5 dB}
  rich.U32(0, 21, 4);                                                      // randomizer
  rich.U32(0, 29, 1);                                                      // pan lock
  rich.U32(1, 7, 1);                                                       // loop mode 2
  rich.Pairs(1, 18, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}});  // six insert pairs
  rich.Pairs(1, 19, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});             // five curve graphs
  rich.U32(1, 21, 9);
  spec.tones.push_back(rich);
  BankV3Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  EXPECT_STREQ(bank.reader.GetName(), "Fighters");
  EXPECT_EQ(bank.reader.GetBankId(), 77u);
  EXPECT_EQ(bank.reader.GetToneCount(), 5u);
  EXPECT_EQ(bank.reader.GetSize(), bank.file.image.bytes.size());
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    zoscToneDesc* tone = bank.Tone(i);
    ASSERT_NE(tone, nullptr);
    EXPECT_STREQ(tone->name, cases[i].name);
    EXPECT_EQ(tone->toneIndex, static_cast<int32_t>(i));
    EXPECT_EQ(tone->priority, cases[i].priority);
    EXPECT_EQ(tone->volumeDb, -6.0f);
    ASSERT_EQ(tone->groupCount, 1u);
    EXPECT_EQ(tone->groups[0], 0x10000001u);
    EXPECT_EQ(tone->bankTag, 0x80000000u);
    // Without bit 21 of the second mask word: no graph, whatever the default had.
    EXPECT_EQ(tone->gameParameterGraph, -1);
    EXPECT_EQ(tone->releaseMs, 20);
    EXPECT_EQ(tone->variation, zoscSharedToneVariation());
  }
  zoscToneDesc* tone = bank.Tone(4);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->pan, 0.25f);
  EXPECT_EQ(tone->attenuationGraph, 0x10000003);
  ASSERT_EQ(tone->sendCount, 1u);
  EXPECT_EQ(tone->sends[0].bus, 2u);
  EXPECT_EQ(tone->sends[0].levelDb, -5.0f);
  EXPECT_EQ(tone->randomizer, 4);
  EXPECT_NE(tone->variation, zoscSharedToneVariation());
  EXPECT_EQ(tone->panLock, 1u);
  EXPECT_EQ(tone->loopMode, 2u);
  const int32_t effects[] = {1, 3, 5, 7};
  const int32_t presets[] = {2, 4, 6, 8};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(tone->insertEffects[k], effects[k]);
    EXPECT_EQ(tone->insertPresets[k], presets[k]);
    EXPECT_EQ(tone->effectCurveGraphs[k], 0x10000001 + k);
  }
  EXPECT_EQ(tone->gameParameterGraph, 0x10000009);
  EXPECT_GE(tone->size, sizeof(zoscToneDesc) + 8 + kZoscToneVariationBytes);
  zoscToneDesc* again = nullptr;
  EXPECT_EQ(bank.reader.GetTone(4, &again), kZoscOk);
  EXPECT_EQ(again, tone);
  EXPECT_EQ(bank.reader.GetTone(5, &again), kZoscNotFound);
}

TEST_F(BankV3Test, TypeBlocksAndMaskWords) {
  SoundBankV3Spec spec;
  SoundToneSpec empty = BankV3Tone("empty");
  empty.type = 0;  // a waveform of no data
  SoundToneSpec sequence = BankV3Tone("sequence");
  sequence.type = 1;
  sequence.containerWords = {0, 2};
  sequence.entries = std::vector<uint8_t>(32, 0);
  sequence.entries[12] = 7;  // entry 0's tone index
  sequence.entries[28] = 8;
  SoundToneSpec random = BankV3Tone("random");
  random.type = 3;
  random.containerWords = {1, 2};  // count, mode
  random.entries = std::vector<uint8_t>(16, 0);
  SoundToneSpec switched = BankV3Tone("switch");
  switched.type = 2;
  switched.containerWords = {42, 1};  // switch id, count
  switched.entries = {5, 0, 0, 0, 9, 0, 0, 0};
  // Three mask words: the fields follow all three, the third word's bits
  // take no space.
  SoundToneSpec masks = BankV3Tone("masks");
  masks.F32(0, 2, -1.5f);
  masks.U32(1, 3, 100);
  masks.extraMaskWords = {0x7fffffffu};
  spec.tones = {empty, sequence, random, switched, masks};
  BankV3Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  EXPECT_EQ(bank.Tone(0)->type, kZoscToneNone);
  const zoscToneDesc* seq = bank.Tone(1);
  ASSERT_EQ(seq->type, kZoscToneSequence);
  const auto* list = static_cast<const zoscToneContainer*>(seq->typeData);
  EXPECT_EQ(list->words[0], 2u);
  EXPECT_EQ(list->words[1], 0u);
  EXPECT_EQ(static_cast<const zoscToneSequenceEntry*>(list->entries)[1].toneIndex, 8u);
  const auto* rnd = static_cast<const zoscToneContainer*>(bank.Tone(2)->typeData);
  EXPECT_EQ(rnd->words[0], 1u);
  EXPECT_EQ(rnd->words[1], 2u);
  const auto* sw = static_cast<const zoscToneContainer*>(bank.Tone(3)->typeData);
  EXPECT_EQ(sw->words[0], 42u);
  EXPECT_EQ(sw->words[1], 1u);
  EXPECT_EQ(static_cast<const uint8_t*>(sw->entries)[4], 9);
  const zoscToneDesc* masked = bank.Tone(4);
  EXPECT_EQ(masked->volumeDb, -1.5f);
  EXPECT_EQ(masked->loopStart, 100u);
}

TEST_F(BankV3Test, NamesFindTheLowerIndex) {
  SoundBankV3Spec spec;
  spec.tones = {BankV3Tone("punch"), BankV3Tone("kick"), BankV3Tone("punch")};
  BankV3Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  int32_t index = 9;
  EXPECT_EQ(bank.reader.FindTone("punch", &index), kZoscOk);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(bank.reader.FindTone("kick", &index), kZoscOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(bank.reader.FindTone("punc", &index), kZoscNotFound);
  EXPECT_EQ(index, -1);
  // The bucket hash over signed bytes: "ab" is 97 * 3 + 98, 0xFF counts as -1.
  EXPECT_EQ(zoscToneNameIndex::Hash("ab"), 389u);
  EXPECT_EQ(zoscToneNameIndex::Hash("\xff"), 1023u);
  zoscConfigProperties properties;
  EXPECT_EQ(bank.reader.GetProperties(&properties), kZoscOk);
  EXPECT_STREQ(properties.firstString, "QEL");
}

TEST_F(BankV3Test, LoadRefusesBanksItCannotRead) {
  struct Case {
    const char* name;
    void (*change)(SoundBankV3Spec&);
    int cut;  // bytes taken off the image end
    zoscResult expected;
  };
  const Case cases[] = {
      {"whole", [](SoundBankV3Spec&) {}, 0, kZoscOk},
      {"last chunk one byte past the image", [](SoundBankV3Spec&) {}, 1, kZoscReaderShortData},
      {"tones without default tones", [](SoundBankV3Spec& s) { s.writeDefaults = false; }, 0, kZoscReaderShortData},
      {"default tone out of range", [](SoundBankV3Spec& s) { s.tones[0].defaultTone = 1; }, 0, kZoscReaderShortData},
      {"tone without a name", [](SoundBankV3Spec& s) { s.tones[1].name.reset(); }, 0, kZoscReaderShortData},
      {"version 2", [](SoundBankV3Spec& s) { s.properties->version = 0x00020000; }, 0, kZoscReaderBadVersion},
      {"unknown chunk at the end",
       [](SoundBankV3Spec& s) {
         s.extraChunks = {{99, SoundChunk{"JUNK", {}, {}}}};
       },
       0, kZoscOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundBankV3Spec spec;
    spec.tones = {BankV3Tone("a"), BankV3Tone("b")};
    c.change(spec);
    SoundBankV3Image file = SoundBankV3File(spec);
    file.image.bytes.resize(file.image.bytes.size() - c.cut);
    zoscBankV3 reader;
    EXPECT_EQ(reader.Load(file.image.bytes.data(), static_cast<uint32_t>(file.image.bytes.size()), nullptr, 0, false,
                          nullptr, 0),
              c.expected);
  }
  // No PACK at all, and a wrong magic.
  SoundBankV3Spec spec;
  spec.externalData = true;
  SoundBankV3Image file = SoundBankV3File(spec);
  zoscBankV3 reader;
  EXPECT_EQ(reader.Load(file.image.bytes.data(), static_cast<uint32_t>(file.image.bytes.size()), nullptr, 0, false,
                        nullptr, 0),
            kZoscReaderShortData);
  file.image.bytes[8] = 'C';
  EXPECT_EQ(reader.Load(file.image.bytes.data(), static_cast<uint32_t>(file.image.bytes.size()), nullptr, 0, false,
                        nullptr, 0),
            kZoscReaderBadFile);
}

TEST_F(BankV3Test, PcmToneIsIdentifiedAndDecoded) {
  const std::vector<int16_t> sine = BankV3Sine(480);
  const std::vector<uint8_t> wav = SoundPcmFile(SoundPcmSpec{}, SoundPcm16Bytes(sine));
  struct Case {
    const char* name;
    bool scrambled;
    bool external;
  };
  const Case cases[] = {{"plain", false, false}, {"scrambled", true, false}, {"external block", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundBankV3Spec spec;
    SoundToneSpec tone = BankV3Tone("sine");
    tone.type = 0;
    tone.data = c.scrambled ? SoundScrambleChunkFile(wav) : wav;
    spec.tones = {BankV3Tone("silence"), tone};
    spec.tones[0].type = 0;
    spec.tones[0].data = {1, 2, 3, 4};
    spec.externalData = c.external;
    BankV3Loaded bank(spec);
    ASSERT_EQ(bank.load, kZoscOk);
    const zoscToneDesc* record = bank.Tone(1);
    ASSERT_EQ(record->type, kZoscToneWaveform);
    const auto* wave = static_cast<const zoscToneWaveform*>(record->typeData);
    ASSERT_EQ(wave->size, wav.size());
    uint32_t id = 0;
    ASSERT_EQ(zoscIdentifySound(wave->data, wave->size, &id), kZoscOk);
    EXPECT_EQ(id, zoscFourCC("WAV "));
    alignas(16) unsigned char state[256] = {};
    zoscCodecStreamInfo info{};
    uint32_t stateSize = 0, writable = 0;
    ASSERT_EQ(zoscCodecWav.ops.getStreamSize(nullptr, wave->data, wave->size, wave->size, 48000, nullptr, &stateSize),
              0u);
    ASSERT_LE(stateSize, sizeof(state));
    ASSERT_EQ(zoscCodecWav.ops.openStream(state, nullptr, wave->data, wave->size, wave->size, 48000, nullptr, &info,
                                          &stateSize, &writable),
              0u);
    EXPECT_EQ(info.frames, 480u);
    std::vector<int16_t> decoded(480, 0);
    int16_t* channels[1] = {decoded.data()};
    uint32_t got = 0, position = 0, flags = 0;
    EXPECT_EQ(zoscCodecWav.ops.stream.decode(state, 480, channels, &got, &position, &flags, nullptr, 0), 0u);
    EXPECT_EQ(got, 480u);
    EXPECT_EQ(decoded, sine);
  }
}

TEST_F(BankV3Test, StreamedBankCopiesWhatItKeeps) {
  SoundBankV3Spec spec;
  spec.name = "Streamed";
  SoundToneSpec tone = BankV3Tone("far");
  tone.type = 0;
  tone.data = std::vector<uint8_t>(4000, 0x55);
  tone.Words(1, 8, {4, 8, 2});  // markers at MARK + 4, 8 bytes, 2 markers
  spec.tones = {tone};
  spec.markers = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  const SoundBankV3Image file = SoundBankV3File(spec);
  // Only the head of the file is in memory: the waveform data is not.
  const uint32_t head = static_cast<uint32_t>(file.image.bytes.size() - 3000);
  std::vector<uint8_t> image(file.image.bytes.begin(), file.image.bytes.begin() + head);
  zoscBankV3 reader;
  ASSERT_EQ(reader.LoadStreamed(image.data(), head, nullptr, 0), kZoscOk);
  EXPECT_TRUE(reader.IsStreamed());
  EXPECT_STREQ(reader.GetName(), "Streamed");
  EXPECT_FALSE(reader.GetName() >= reinterpret_cast<const char*>(image.data()) &&
               reader.GetName() < reinterpret_cast<const char*>(image.data() + head));
  zoscToneDesc* record = nullptr;
  ASSERT_EQ(reader.GetTone(0, &record), kZoscOk);
  EXPECT_STREQ(record->name, "far");
  EXPECT_TRUE(record->name > reinterpret_cast<const char*>(record) &&
              record->name < reinterpret_cast<const char*>(record) + record->size);
  ASSERT_EQ(record->markers.count, 2u);
  ASSERT_NE(record->markers.markers, nullptr);
  EXPECT_EQ(std::memcmp(record->markers.markers, spec.markers.data() + 4, 8), 0);
  EXPECT_EQ(static_cast<const zoscToneWaveform*>(record->typeData)->size, 4000u);
  // The same head is refused when it is not streamed.
  zoscBankV3 whole;
  EXPECT_EQ(whole.Load(image.data(), head, nullptr, 0, false, nullptr, 0), kZoscReaderShortData);
}

TEST_F(BankV3Test, OwnedImageIsFreedByTheUnload) {
  SoundBankV3Spec spec;
  spec.tones = {BankV3Tone("a")};
  const SoundBankV3Image file = SoundBankV3File(spec);
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  auto* image = static_cast<uint8_t*>(zoscAlloc(file.image.bytes.size()));
  std::memcpy(image, file.image.bytes.data(), file.image.bytes.size());
  {
    zoscBankV3 reader;
    ASSERT_EQ(reader.Load(image, static_cast<uint32_t>(file.image.bytes.size()), nullptr, 0, true, nullptr, 0),
              kZoscOk);
    zoscToneDesc* tone = nullptr;
    EXPECT_EQ(reader.GetTone(0, &tone), kZoscOk);
  }
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
}

}  // namespace

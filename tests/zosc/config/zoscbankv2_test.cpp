#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "config/zoscbankv2.h"
#include "memory/zoscmemory.h"
#include "object/zoscengine.h"
#include "soundbankwriter.h"
#include "zoscenginefixture.h"

namespace {

SoundBankV2Tone BankV2Tone(uint32_t toneIndex, uint8_t fill) {
  SoundBankV2Tone tone;
  tone.toneIndex = toneIndex;
  tone.data = std::vector<uint8_t>(32, fill);
  return tone;
}

struct BankV2Loaded {
  SoundFlatImage file;
  std::vector<uint8_t> names;
  zoscBankV2 reader;
  zoscResult load = 0;

  BankV2Loaded(const SoundBankV2Spec& spec, const SoundBankV2Names* block = nullptr) : file(SoundBankV2File(spec)) {
    if (block != nullptr) names = SoundBankV2NameBlock(*block);
    load =
        reader.Load(file.bytes.data(), static_cast<uint32_t>(file.bytes.size()),
                    block != nullptr ? names.data() : nullptr, static_cast<uint32_t>(names.size()), false, nullptr, 0);
  }
  zoscToneDesc* Tone(uint32_t index) {
    zoscToneDesc* tone = nullptr;
    EXPECT_EQ(reader.GetTone(index, &tone), kZoscOk);
    return tone;
  }
};

class BankV2Test : public ::testing::Test {
 protected:
  // Outlives the engine, which destroys the stand-ins at its shutdown.
  ZoscStandInLog log_;
  ZoscEngineScope engine_;
};

TEST_F(BankV2Test, RecordsBecomeWaveformTones) {
  SoundBankV2Spec spec;
  spec.bankNumber = 12;
  const int32_t priorities[] = {999, 1000, 1001};
  const uint32_t expected[] = {1, 2, 3};
  for (uint32_t i = 0; i < 3; ++i) {
    SoundBankV2Tone tone = BankV2Tone(i, static_cast<uint8_t>(0x10 + i));
    tone.priority = priorities[i];
    spec.tones.push_back(tone);
  }
  for (uint32_t i = 3; i < 6; ++i) spec.tones.push_back(BankV2Tone(i, 0x20));
  SoundBankV2Tone& rich = spec.tones[5];
  rich.volumeDb = -4.0f;
  rich.pitchCents = -300;
  rich.attenuation = 6;
  rich.attackMs = 5;
  rich.userWords = {1, 2, 3, 4};
  BankV2Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  EXPECT_STREQ(bank.reader.GetName(), "BANK012");
  EXPECT_EQ(bank.reader.GetBankId(), 12u);
  EXPECT_EQ(bank.reader.GetToneCount(), 6u);
  EXPECT_EQ(bank.reader.GetSize(), bank.file.bytes.size());
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(priorities[i]);
    EXPECT_EQ(bank.Tone(i)->priority, expected[i]);
  }
  const zoscToneDesc* tone = bank.Tone(5);
  EXPECT_STREQ(tone->name, "TONE005");
  EXPECT_EQ(tone->type, kZoscToneWaveform);
  EXPECT_EQ(tone->volumeDb, -4.0f);
  EXPECT_EQ(tone->pitchCents, -300.0f);
  EXPECT_EQ(tone->attenuationGraph, 0x10000006);
  EXPECT_EQ(tone->attackMs, 5);
  EXPECT_EQ(tone->userWords[3], 4u);
  EXPECT_EQ(tone->speakerSet, 4);
  EXPECT_EQ(tone->bankTag, 0x80000000u);
  const auto* wave = static_cast<const zoscToneWaveform*>(tone->typeData);
  ASSERT_EQ(wave->size, 32u);
  EXPECT_EQ(wave->data[0], 0x20);
  // Without "FxBus" every tone has one send, to bus 0.
  ASSERT_EQ(tone->sendCount, 1u);
  EXPECT_EQ(tone->sends[0].bus, 0u);
  EXPECT_EQ(tone->sends[0].levelDb, 0.0f);
  // Without a name block nothing is found by name.
  int32_t index = 3;
  EXPECT_EQ(bank.reader.FindTone("TONE005", &index), kZoscReaderUnsupported);
  EXPECT_EQ(index, -1);
  zoscToneDesc* none = nullptr;
  EXPECT_EQ(bank.reader.GetTone(12, &none), kZoscNotFound);
  EXPECT_EQ(bank.reader.GetProperties(nullptr), kZoscReaderUnsupported);
}

TEST_F(BankV2Test, ChainsBecomeSequences) {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 5; ++i) spec.tones.push_back(BankV2Tone(i, static_cast<uint8_t>(i)));
  spec.tones[1].chained = 2;
  spec.tones[1].next = 3;
  spec.tones[1].chance = 100;
  spec.tones[1].userWords = {7, 8, 9, 10};
  spec.tones[3].next = 4;
  spec.tones[3].chance = 80;
  spec.tones[3].condition = 2;
  spec.tones[2].chained = 2;
  spec.tones[2].next = 3;
  spec.tones[2].chance = 50;
  BankV2Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  const uint32_t n = 5;
  const zoscToneDesc* sequence = bank.Tone(1);
  ASSERT_EQ(sequence->type, kZoscToneSequence);
  EXPECT_STREQ(sequence->name, "TONE001");
  EXPECT_EQ(sequence->userWords[0], 7u);
  const auto* list = static_cast<const zoscToneContainer*>(sequence->typeData);
  ASSERT_EQ(list->words[0], 3u);
  const auto* entries = static_cast<const zoscToneSequenceEntry*>(list->entries);
  const uint32_t members[] = {1, 3, 4};
  for (uint32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(entries[k].toneIndex, n + members[k]);
    EXPECT_EQ(entries[k].unused, k == 0 ? 0u : k - 1);
  }
  EXPECT_FLOAT_EQ(entries[0].chance, 1.0f);
  EXPECT_FLOAT_EQ(entries[1].chance, 0.8f);
  EXPECT_EQ(entries[1].condition, 2u);
  // Each member's waveform record was built and is its own record.
  EXPECT_EQ(bank.Tone(n + 3)->type, kZoscToneWaveform);
  // A chance below 100 keeps the tone plain: both indices give one record.
  EXPECT_EQ(bank.Tone(2), bank.Tone(n + 2));
  EXPECT_EQ(bank.Tone(0), bank.Tone(n + 0));
}

TEST_F(BankV2Test, TwoThreadsGetOneRecord) {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 4; ++i) spec.tones.push_back(BankV2Tone(i, 0));
  spec.tones[0].chained = 2;
  spec.tones[0].next = 1;
  spec.tones[1].next = 2;
  BankV2Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  for (uint32_t index : {0u, 3u, 5u}) {
    SCOPED_TRACE(index);
    zoscToneDesc* fromOutput = nullptr;
    zoscToneDesc* fromClient = nullptr;
    std::thread output([&] { EXPECT_EQ(bank.reader.GetTone(index, &fromOutput), kZoscOk); });
    EXPECT_EQ(bank.reader.GetTone(index, &fromClient), kZoscOk);
    output.join();
    EXPECT_EQ(fromClient, fromOutput);
  }
}

TEST_F(BankV2Test, ChainOutsideTheTableIsRefused) {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 3; ++i) spec.tones.push_back(BankV2Tone(i, 0));
  spec.tones[0].chained = 1;
  spec.tones[0].next = 7;
  spec.tones[1].chained = 3;  // longer than the table
  BankV2Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  for (uint32_t t : {0u, 1u}) {
    SCOPED_TRACE(t);
    zoscToneDesc* tone = nullptr;
    EXPECT_EQ(bank.reader.GetTone(t, &tone), kZoscReaderShortData);
    EXPECT_EQ(tone, nullptr);
  }
  EXPECT_NE(bank.Tone(2), nullptr);
}

TEST_F(BankV2Test, NameBlockNamesTonesAndFindsThem) {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 3; ++i) spec.tones.push_back(BankV2Tone(2 - i, 0));
  SoundBankV2Names names;
  names.bankName = "Voices";
  names.toneNames = {"zero", "one", "two"};
  {
    BankV2Loaded bank(spec, &names);
    ASSERT_EQ(bank.load, kZoscOk);
    EXPECT_STREQ(bank.reader.GetName(), "Voices");
    // Record 0 holds tone index 2: its name is the block's name of tone 2.
    EXPECT_STREQ(bank.Tone(0)->name, "two");
    int32_t index = -1;
    EXPECT_EQ(bank.reader.FindTone("one", &index), kZoscOk);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(bank.reader.FindTone("three", &index), kZoscNotFound);
    EXPECT_EQ(index, -1);
  }
  // A block without its magic still feeds the index; the names are generated.
  names.magic = false;
  BankV2Loaded bank(spec, &names);
  ASSERT_EQ(bank.load, kZoscOk);
  EXPECT_STREQ(bank.reader.GetName(), "BANK000");
  EXPECT_STREQ(bank.Tone(0)->name, "TONE000");
  int32_t index = -1;
  EXPECT_EQ(bank.reader.FindTone("two", &index), kZoscOk);
  EXPECT_EQ(index, 2);
}

TEST_F(BankV2Test, GroupsAndSendsComeFromTheEngine) {
  ZoscStandInObject* busGroup = ZoscMakeStandIn(&log_, "BUS01", 1);
  ZoscStandInObject* plain = ZoscMakeStandIn(&log_, "GROUP02", 0x10000002);
  ZoscStandInObject* pause = ZoscMakeStandIn(&log_, "Pause", 0x20000000);
  ZoscStandInObject* fxBus = ZoscMakeStandIn(&log_, "FxBus", 1);
  zoscAppendToList(kZoscListGroups, busGroup);
  zoscAppendToList(kZoscListGroups, plain);
  zoscAppendToList(kZoscListGroups, pause);
  zoscAppendToList(kZoscListBuses, fxBus);
  zoscEngine().pauseGroup = pause;
  SoundBankV2Spec spec;
  SoundBankV2Tone tone = BankV2Tone(0, 0);
  tone.busGroup = 1;
  tone.plainGroup = 2;
  tone.flags = 3;  // pause and music mute; the engine has no music-mute group
  tone.fxSendDb = -9.0f;
  SoundBankV2Tone other = BankV2Tone(1, 0);
  other.busGroup = 5;
  other.plainGroup = 9;
  spec.tones = {tone, other};
  BankV2Loaded bank(spec);
  ASSERT_EQ(bank.load, kZoscOk);
  const zoscToneDesc* record = bank.Tone(0);
  ASSERT_EQ(record->groupCount, 3u);
  EXPECT_EQ(record->groups[0], 1u);
  EXPECT_EQ(record->groups[1], 0x10000002u);
  EXPECT_EQ(record->groups[2], 0x20000000u);
  ASSERT_EQ(record->sendCount, 2u);
  EXPECT_EQ(record->sends[1].bus, 1u);
  EXPECT_EQ(record->sends[1].levelDb, -9.0f);
  EXPECT_EQ(bank.Tone(1)->groupCount, 0u);
  zoscEngine().pauseGroup = nullptr;
}

TEST_F(BankV2Test, LoadChecksTheImage) {
  SoundBankV2Spec spec;
  for (uint32_t i = 0; i < 3; ++i) spec.tones.push_back(BankV2Tone(i, 0));
  const std::vector<uint8_t> whole = SoundBankV2File(spec).bytes;
  struct Case {
    const char* name;
    size_t cut;
    size_t patchAt;
    uint32_t patch;
    zoscResult expected;
  };
  const Case cases[] = {
      {"whole", 0, 0, 0, kZoscOk},
      {"wrong magic", 0, 0, 0x00030100, kZoscReaderBadFile},
      {"word 4 set", 0, 4, 1, kZoscReaderBadFile},
      {"data cut", 1, 0, 0, kZoscReaderShortData},
      {"table past the image", 0, 12, 0x40000000, kZoscReaderShortData},
      {"record past the image", 0, 36, 0x7ffffff0, kZoscReaderShortData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = whole;
    bytes.resize(bytes.size() - c.cut);
    if (c.patch != 0) std::memcpy(bytes.data() + c.patchAt, &c.patch, 4);
    zoscBankV2 reader;
    EXPECT_EQ(reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, 0, false, nullptr, 0),
              c.expected);
  }
  EXPECT_TRUE(zoscBankV2::Recognises(whole.data(), static_cast<uint32_t>(whole.size())));
  // A streamed head needs only the records, with data starting within 64 KiB.
  std::vector<uint8_t> head(whole.begin(), whole.begin() + whole.size() - 40);
  zoscBankV2 streamed;
  EXPECT_EQ(streamed.LoadStreamed(head.data(), static_cast<uint32_t>(head.size()), nullptr, 0), kZoscOk);
  const uint32_t farData = 0x10001;
  std::memcpy(head.data() + 16, &farData, 4);
  zoscBankV2 far;
  EXPECT_EQ(far.LoadStreamed(head.data(), static_cast<uint32_t>(head.size()), nullptr, 0), kZoscReaderShortData);
}

}  // namespace

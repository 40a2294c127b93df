// The bank object and the container voice over generated banks on the voice
// rig: instance limits, hold-off, remaps, the latched key-off, the release,
// the bank's refusals, and the container's start, end, fades, sequences,
// switches and random lists.
#include "config/zoscbank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "object/zosccontainervoice.h"
#include "object/zoscplayer.h"
#include "object/zoscrandom.h"
#include "api/zoscapi.h"
#include "zoscbankrig.h"
#include "zoscenginefixture.h"

namespace {

std::vector<uint8_t> BankTestSine(double hz, uint32_t frames) { return ZoscWavFile(ZoscSine(hz, 8000.0, frames), 1); }

// Eight waveform tones of one second; tone 0 may carry limits.
SoundBankV3Spec BankTestEightTones(uint32_t limit = 0, uint32_t steal = 0, uint32_t holdOffMs = 0) {
  SoundBankV3Spec spec;
  spec.bankId = 40;
  const std::vector<uint8_t> data = BankTestSine(1000.0, 48000);
  for (int i = 0; i < 8; ++i) {
    SoundToneSpec tone = ZoscBankWave("tone" + std::to_string(i), data);
    if (i == 0 && limit != 0) {
      tone.U32(1, 11, limit);
      tone.U32(1, 12, steal);
      if (holdOffMs != 0) tone.U32(0, 28, holdOffMs);
    }
    spec.tones.push_back(tone);
  }
  return spec;
}

zoscVoice* BankTestPlay(zoscBank* bank, uint32_t tone) {
  zoscVoice* voice = nullptr;
  EXPECT_EQ(bank->PlayByIndex(tone, &voice, 0), kZoscOk);
  return voice;
}

TEST(ZoscBank, InstanceLimitAndStealModeDecideTheThirdVoice) {
  struct Row {
    const char* name;
    uint32_t steal;
    uint32_t playing;
    bool kill;
  };
  for (const Row& row : {Row{"steal mode 1 refuses", 1, 2, false}, Row{"steal mode 0 starts and kills", 0, 3, true}}) {
    SCOPED_TRACE(row.name);
    ZoscBankRig rig;
    zoscBank* bank = rig.Load(BankTestEightTones(2, row.steal));
    ASSERT_NE(bank, nullptr);
    zoscVoice* first = BankTestPlay(bank, 0);
    zoscVoice* second = BankTestPlay(bank, 0);
    rig.Ticks(3);
    EXPECT_EQ(bank->TonePlaying(0), 2u);
    zoscVoice* third = BankTestPlay(bank, 0);
    // The kill test of the next tick would stop them again: look at once.
    for (int tick = 0; tick < 3 && bank->TonePlaying(0) == 2; ++tick) rig.Tick();
    EXPECT_EQ(bank->TonePlaying(0), row.playing);
    EXPECT_EQ(bank->ShouldKill(first, 0), row.kill);
    EXPECT_EQ(third->IsSounding(), row.playing == 3);
    for (zoscVoice* v : {first, second, third}) v->DropReference();
  }
}

TEST(ZoscBank, HoldOffCountsTicksOfTheMixPeriod) {
  ZoscBankRig rig;
  zoscEngineTakeOutputFormat(2, 5000, 48000, 240);
  zoscBank* bank = rig.Load(BankTestEightTones(2, 1, 100));
  zoscVoice* voice = nullptr;
  ASSERT_EQ(bank->CreateVoice(0, &voice, nullptr), kZoscOk);
  bank->OnVoiceStarted(voice, 0);
  EXPECT_EQ(bank->HoldOff(0), 0u) << "the first voice is below the limit";
  bank->OnVoiceStarted(voice, 0);
  EXPECT_EQ(bank->HoldOff(0), 20u);
  bank->OnVoiceStopped(voice, 0);
  bank->OnVoiceStopped(voice, 0);
  for (int tick = 0; tick < 20; ++tick) {
    EXPECT_FALSE(bank->CanStart(voice, 0)) << tick;
    bank->Update();
  }
  EXPECT_TRUE(bank->CanStart(voice, 0));
  EXPECT_TRUE(bank->CanStart(voice, -1)) << "voices without a tone are never limited";
  voice->DropReference();
}

TEST(ZoscBank, ToneRemapRedirectsPlaysUntilReset) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(BankTestEightTones());
  const uint32_t pair[2] = {3, 7};
  EXPECT_EQ(bank->OnCommand(zoscFourCC("stix"), reinterpret_cast<const uint8_t*>(pair), 8), kZoscOk);
  zoscVoice* remapped = BankTestPlay(bank, 3);
  EXPECT_EQ(remapped->GetToneIndex(), 7);
  EXPECT_EQ(bank->OnCommand(zoscFourCC("rtix"), nullptr, 0), kZoscOk);
  zoscVoice* restored = BankTestPlay(bank, 3);
  EXPECT_EQ(restored->GetToneIndex(), 3);
  const uint32_t outside[2] = {3, 8};
  EXPECT_EQ(bank->OnCommand(zoscFourCC("stix"), reinterpret_cast<const uint8_t*>(outside), 8), kZoscNotFound);
  remapped->DropReference();
  restored->DropReference();
}

TEST(ZoscBank, KeyOffAllReachesTheVoicesOfTheNextTickOnly) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(BankTestEightTones());
  auto* a = static_cast<zoscWaveVoice*>(BankTestPlay(bank, 1));
  auto* b = static_cast<zoscWaveVoice*>(BankTestPlay(bank, 2));
  rig.Ticks(3);
  ASSERT_TRUE(a->IsStarted());
  ASSERT_EQ(zoscPostTwo(bank, zoscFourCC("kyof"), 500, 0), kZoscOk);
  rig.Tick();  // the bank takes the request
  EXPECT_EQ(a->FadeState().mode, zoscWaveVoice::kFadeNone);
  rig.Tick();  // every voice of the bank sees it
  for (zoscWaveVoice* v : {a, b}) {
    EXPECT_EQ(v->FadeState().mode, zoscWaveVoice::kFadeOut);
    EXPECT_EQ(v->FadeState().ticksLeft, 49u) << "500 ms at 10 ms ticks, one tick gone";
  }
  auto* later = static_cast<zoscWaveVoice*>(BankTestPlay(bank, 3));
  rig.Ticks(3);
  EXPECT_TRUE(later->IsKeyOnRequested());
  EXPECT_EQ(later->FadeState().mode, zoscWaveVoice::kFadeNone);
  for (zoscVoice* v : {static_cast<zoscVoice*>(a), static_cast<zoscVoice*>(b), static_cast<zoscVoice*>(later)}) {
    v->DropReference();
  }
}

TEST(ZoscBank, AReleasedBankFinishesOnceItsLastVoiceDetached) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(BankTestEightTones());
  bank->AddReference();
  zoscVoice* a = BankTestPlay(bank, 1);
  zoscVoice* b = BankTestPlay(bank, 2);
  rig.Ticks(2);
  EXPECT_EQ(bank->Users(), 2u);
  EXPECT_EQ(bank->PendingCreations(), 0);
  ASSERT_EQ(zoscPostCommand(bank, zoscFourCC("rele"), nullptr, 0), kZoscOk);
  rig.Tick();
  EXPECT_FALSE(bank->IsFinished());
  EXPECT_EQ(bank->PlayByIndex(1, nullptr, 0), kZoscInvalidHandle) << "a released bank plays nothing";
  int ticks = 0;
  while (!bank->IsFinished() && ticks < 50) {
    EXPECT_GT(bank->Users() + static_cast<uint32_t>(bank->PendingCreations()), 0u);
    rig.Tick();
    ++ticks;
  }
  EXPECT_TRUE(bank->IsFinished());
  EXPECT_TRUE(a->IsFinished());
  EXPECT_TRUE(b->IsFinished());
  a->DropReference();
  b->DropReference();
  bank->DropReference();
}

TEST(ZoscBank, MemoryVoicesWithARecordStayOutsideTheToneLimit) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(BankTestEightTones(1, 1));
  const std::vector<uint8_t> data = BankTestSine(500.0, 48000);
  zoscVoice* voices[2] = {};
  for (zoscVoice*& voice : voices) {
    ASSERT_EQ(bank->PlayMemory(0, data.data(), static_cast<uint32_t>(data.size()), &voice, 0), kZoscOk);
  }
  rig.Ticks(3);
  for (zoscVoice* voice : voices) {
    EXPECT_TRUE(static_cast<zoscWaveVoice*>(voice)->IsStarted());
    voice->DropReference();
  }
  EXPECT_EQ(bank->TonePlaying(0), 0u);
}

TEST(ZoscBank, MarkerPositionsByLabel) {
  SoundBankV3Spec spec = BankTestEightTones();
  // Two markers: "start" at 100, "loop" at 2400; the labels follow the entries.
  std::vector<uint32_t> table = {1, 100, 32, 0, 2, 2400, 22, 0};
  std::vector<uint8_t> bytes(table.size() * 4);
  std::memcpy(bytes.data(), table.data(), bytes.size());
  for (const char* text : {"start", "loop"}) bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
  spec.markers = bytes;
  spec.tones[0].Words(1, 8, {0, static_cast<uint32_t>(bytes.size()), 2});
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(spec);
  struct Row {
    const char* label;
    uint32_t position;
  };
  for (const Row& row : {Row{"start", 100}, Row{"loop", 2400}, Row{"none", 7}}) {
    uint32_t position = 7;
    EXPECT_EQ(bank->GetMarkerPosition(0, row.label, &position), kZoscOk) << row.label;
    EXPECT_EQ(position, row.position) << row.label;
  }
  uint32_t position = 0;
  EXPECT_EQ(bank->GetMarkerPosition(8, "start", &position), kZoscNotFound);
}

TEST(ZoscBank, ToneUserValuesByTheEnginesWidth) {
  SoundBankV3Spec spec = BankTestEightTones();
  spec.tones[0].U32(0, 22, 0xFFFE0003u);  // user word 0: high -2, low 3
  spec.tones[0].U32(0, 23, 0x00058000u);  // user word 1: high 5, low -32768
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(spec);
  struct Row {
    uint32_t width;
    uint32_t which;
    zoscResult result;
    int32_t value;
  };
  const Row rows[] = {{32, 0, kZoscOk, static_cast<int32_t>(0xFFFE0003u)},
                      {32, 1, kZoscOk, 0x00058000},
                      {32, 4, kZoscOutOfRange, 0},
                      {16, 0, kZoscOk, 3},
                      {16, 1, kZoscOk, -32768},
                      {16, 4, kZoscOk, -2},
                      {16, 5, kZoscOk, 5},
                      {16, 8, kZoscOutOfRange, 0}};
  for (const Row& row : rows) {
    zoscEngine().common.engineValue = row.width;
    int32_t value = 0;
    EXPECT_EQ(bank->GetToneUserInt(0, row.which, &value), row.result) << row.width << " " << row.which;
    if (row.result == kZoscOk) {
      EXPECT_EQ(value, row.value) << row.width << " " << row.which;
    }
  }
  zoscEngine().common.engineValue = 32;
}

TEST(ZoscBank, RefusalsOfCreationAndLoad) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(BankTestEightTones());
  zoscVoice* voice = reinterpret_cast<zoscVoice*>(0x1);
  EXPECT_EQ(bank->PlayByIndex(8, &voice, 0), kZoscNotFound);
  EXPECT_EQ(voice, nullptr);
  zoscPlayRequest memory;
  memory.kind = 1;
  EXPECT_EQ(bank->CreateVoice(0, &voice, &memory), kZoscBankNoData);
  EXPECT_EQ(bank->PendingCreations(), 0);
  EXPECT_EQ(rig.Load(BankTestEightTones(), kZoscAlreadyPresent), nullptr);
  zoscBankInfo info;
  EXPECT_EQ(bank->GetInfo(&info), kZoscOk);
  EXPECT_EQ(info.toneCount, 8u);
  EXPECT_EQ(info.bankId, 40u);
}

// Containers over three waveform children (tones 0-2); the file's words of a
// sequence are (0, count), of a switch (switch id, count), of a random list
// (count, mode).
SoundBankV3Spec ContainerTestBank(int32_t type, uint32_t word0, uint32_t word1, const std::vector<uint32_t>& entries,
                                  uint32_t childFrames = 2400) {
  SoundBankV3Spec spec;
  spec.bankId = 41;
  const std::vector<uint8_t> data = BankTestSine(1000.0, childFrames);
  for (int i = 0; i < 3; ++i) spec.tones.push_back(ZoscBankWave("child" + std::to_string(i), data));
  SoundToneSpec container = ZoscBankContainer("container", type, word0, word1, entries);
  container.F32(0, 4, 100.0f);  // the record's pitch
  spec.tones.push_back(container);
  return spec;
}

zoscContainerVoice* ContainerTestMake(zoscBank* bank, uint32_t tone = 3) {
  zoscVoice* voice = nullptr;
  EXPECT_EQ(bank->CreateVoice(tone, &voice, nullptr), kZoscOk);
  return static_cast<zoscContainerVoice*>(voice);
}

TEST(ZoscContainer, KeyOnKeyOffStopAndShortFades) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneSequence, 0, 1, ZoscSeqEntry(0, 1.0f, 0)));
  struct Row {
    const char* name;
    void (*steps)(zoscContainerVoice*);
    bool active;
    uint32_t fade;
    bool stopMode;
  };
  const Row rows[] = {
      {"key-on of an active voice does nothing",
       [](zoscContainerVoice* v) {
         v->KeyOn(0, 0);
         v->KeyOn(1000, 1);
       },
       true, zoscContainerVoice::kFadeNone, false},
      {"nor while it fades out",
       [](zoscContainerVoice* v) {
         v->KeyOn(0, 0);
         v->KeyOff(500, 1);
         v->KeyOn(1000, 1);
       },
       true, zoscContainerVoice::kFadeOut, false},
      {"a key-off after a stop is ignored",
       [](zoscContainerVoice* v) {
         v->KeyOn(0, 0);
         v->Stop(500, 1);
         v->KeyOff(0, 0);
       },
       true, zoscContainerVoice::kFadeOut, true},
      {"a stop after a key-off replaces it",
       [](zoscContainerVoice* v) {
         v->KeyOn(0, 0);
         v->KeyOff(500, 1);
         v->Stop(0, 0);
       },
       false, zoscContainerVoice::kFadeOut, true},
      {"a fade-in shorter than a tick acts at once", [](zoscContainerVoice* v) { v->KeyOn(5, 1); }, true,
       zoscContainerVoice::kFadeNone, false},
      {"a fade-out shorter than a tick acts at once",
       [](zoscContainerVoice* v) {
         v->KeyOn(0, 0);
         v->KeyOff(9, 1);
       },
       false, zoscContainerVoice::kFadeNone, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zoscContainerVoice* voice = ContainerTestMake(bank);
    row.steps(voice);
    EXPECT_EQ(voice->IsActive(), row.active);
    EXPECT_EQ(voice->FadeModeNow(), row.fade);
    EXPECT_EQ(voice->IsStopMode(), row.stopMode);
    voice->Release();
    voice->DropReference();
  }
}

// Plays the container and ticks until it finished; returns the entries in
// the order their children started.
std::vector<uint32_t> ContainerTestRun(ZoscBankRig& rig, zoscBank* bank, int maxTicks = 60) {
  zoscVoice* voice = nullptr;
  EXPECT_EQ(bank->PlayByIndex(3, &voice, 0), kZoscOk);
  auto* container = static_cast<zoscContainerVoice*>(voice);
  std::vector<uint32_t> started;
  zoscVoice* seen[zoscContainerVoice::kChildren] = {};
  for (int tick = 0; tick < maxTicks && !container->IsFinished(); ++tick) {
    rig.Tick();
    for (uint32_t i = 0; i < zoscContainerVoice::kChildren; ++i) {
      zoscVoice* child = container->Child(i);
      if (child != nullptr && child != seen[i]) started.push_back(i);
      seen[i] = child;
    }
  }
  EXPECT_TRUE(container->IsFinished());
  voice->DropReference();
  rig.Tick();
  return started;
}

TEST(ZoscContainer, SequenceConditions) {
  struct Row {
    const char* name;
    std::vector<uint32_t> entries;
    std::vector<uint32_t> started;
  };
  const Row rows[] = {
      {"condition 0 starts both at once", ZoscJoin({ZoscSeqEntry(0, 1.0f, 0), ZoscSeqEntry(0, 1.0f, 1)}), {0, 1}},
      {"condition 1 after a started entry ends the list",
       ZoscJoin({ZoscSeqEntry(0, 1.0f, 0), ZoscSeqEntry(1, 1.0f, 1), ZoscSeqEntry(0, 1.0f, 2)}),
       {0}},
      {"condition 2 after a failed chance ends the list",
       ZoscJoin({ZoscSeqEntry(0, 0.0f, 0), ZoscSeqEntry(2, 1.0f, 1), ZoscSeqEntry(0, 1.0f, 2)}),
       {}},
      {"condition 2 after a started entry goes on",
       ZoscJoin({ZoscSeqEntry(0, 1.0f, 0), ZoscSeqEntry(2, 1.0f, 1)}),
       {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZoscBankRig rig;
    zoscBank* bank =
        rig.Load(ContainerTestBank(kZoscToneSequence, 0, static_cast<uint32_t>(row.entries.size() / 4), row.entries));
    EXPECT_EQ(ContainerTestRun(rig, bank), row.started);
  }
}

TEST(ZoscContainer, ConditionThreeWaitsUntilThePreviousChildWasCollected) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(
      ContainerTestBank(kZoscToneSequence, 0, 2, ZoscJoin({ZoscSeqEntry(0, 1.0f, 0), ZoscSeqEntry(3, 1.0f, 1)})));
  zoscVoice* voice = nullptr;
  ASSERT_EQ(bank->PlayByIndex(3, &voice, 0), kZoscOk);
  auto* container = static_cast<zoscContainerVoice*>(voice);
  bool firstSeen = false;
  for (int tick = 0; tick < 60 && container->Child(1) == nullptr; ++tick) {
    rig.Tick();
    if (container->Child(0) != nullptr) firstSeen = true;
    if (container->Child(1) != nullptr) {
      EXPECT_EQ(container->Child(0), nullptr) << "entry 1 waits for entry 0's child to be collected";
    }
  }
  EXPECT_TRUE(firstSeen);
  EXPECT_NE(container->Child(1), nullptr);
  voice->DropReference();
}

TEST(ZoscContainer, ASwitchWithoutPlayerStartsNothingAndEndsWhenReleased) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneSwitch, 5, 2, {0, 0, 1, 1}));
  EXPECT_EQ(ContainerTestRun(rig, bank), std::vector<uint32_t>{});
}

TEST(ZoscContainer, RandomModesKeepTheirHistory) {
  const std::vector<uint32_t> entries =
      ZoscJoin({ZoscRandEntry(0, 1.0f, 1, 0), ZoscRandEntry(1, 1.0f, 1, 1), ZoscRandEntry(2, 1.0f, 1, 2)});
  struct Row {
    const char* name;
    uint32_t mode;
  };
  for (const Row& row : {Row{"shuffle", 2}, Row{"round robin", 3}}) {
    SCOPED_TRACE(row.name);
    ZoscBankRig rig;
    zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneRandom, 3, row.mode, entries));
    std::vector<uint32_t> picks;
    for (int play = 0; play < 9; ++play) {
      const std::vector<uint32_t> started = ContainerTestRun(rig, bank);
      ASSERT_EQ(started.size(), 1u) << play;
      picks.push_back(started[0]);
    }
    for (int round = 0; round < 3; ++round) {
      const std::set<uint32_t> once(picks.begin() + round * 3, picks.begin() + round * 3 + 3);
      EXPECT_EQ(once.size(), 3u) << "every entry plays once before any repeats, round " << round;
    }
    if (row.mode == 3) {
      EXPECT_EQ(picks, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    }
  }
}

TEST(ZoscContainer, RandomModeOneNeverRepeatsTheLastPick) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(ContainerTestBank(
      kZoscToneRandom, 3, 1,
      ZoscJoin({ZoscRandEntry(0, 1.0f, 5, 0), ZoscRandEntry(1, 1.0f, 1, 1), ZoscRandEntry(2, 1.0f, 3, 2)}), 480));
  zoscSeedRandom(12345);
  uint32_t last = 99;
  uint32_t counts[3] = {};
  for (int play = 0; play < 1000; ++play) {
    const std::vector<uint32_t> started = ContainerTestRun(rig, bank, 20);
    ASSERT_EQ(started.size(), 1u) << play;
    EXPECT_NE(started[0], last) << play;
    last = started[0];
    ++counts[last];
  }
  for (uint32_t c : counts) EXPECT_GT(c, 0u);
}

TEST(ZoscContainer, ARandomModeAboveThreeAnswersEveryTickAndStartsNothing) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneRandom, 1, 4, ZoscRandEntry(0, 1.0f, 1, 0)));
  zoscContainerVoice* voice = ContainerTestMake(bank);
  voice->KeyOn(0, 0);
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_EQ(voice->Update(), kZoscBadRecord);
    EXPECT_EQ(voice->Child(0), nullptr);
  }
  voice->Release();
  voice->KeyOff(0, 0);
  EXPECT_EQ(voice->Update(), kZoscOk);
  EXPECT_TRUE(voice->IsFinished());
  voice->DropReference();
}

TEST(ZoscContainer, AFinishedFadeOutStopsTheChildrenAndAKeyOffKeysThemOff) {
  struct Row {
    const char* name;
    int32_t fadeMs;
    bool stopped;
  };
  for (const Row& row : {Row{"after a fade-out", 50, true}, Row{"after a plain key-off", 0, false}}) {
    SCOPED_TRACE(row.name);
    ZoscBankRig rig;
    zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneSequence, 0, 1, ZoscSeqEntry(0, 1.0f, 0), 48000));
    zoscVoice* voice = nullptr;
    ASSERT_EQ(bank->PlayByIndex(3, &voice, 0), kZoscOk);
    auto* container = static_cast<zoscContainerVoice*>(voice);
    rig.Ticks(3);
    auto* child = static_cast<zoscWaveVoice*>(container->Child(0));
    ASSERT_NE(child, nullptr);
    child->AddReference();
    container->KeyOff(row.fadeMs, 1);
    for (int tick = 0; tick < 6 && container->IsActive(); ++tick) rig.Tick();
    rig.Tick();
    EXPECT_FALSE(container->IsActive());
    EXPECT_FALSE(child->IsKeyOnRequested());
    EXPECT_EQ(child->IsStopMode(), row.stopped);
    child->DropReference();
    voice->DropReference();
  }
}

TEST(ZoscContainer, InfoAndChildrenCarryThePitch) {
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(ContainerTestBank(kZoscToneSequence, 0, 1, ZoscSeqEntry(0, 1.0f, 0), 48000));
  zoscVoice* voice = nullptr;
  ASSERT_EQ(bank->PlayByIndex(3, &voice, 0), kZoscOk);
  auto* container = static_cast<zoscContainerVoice*>(voice);
  const float pitch = 50.0f;
  ASSERT_EQ(zoscPostCommand(container, zoscFourCC("pitc"), &pitch, 4), kZoscOk);
  rig.Ticks(3);
  zoscVoiceInfo info;
  ASSERT_EQ(container->GetInfo(&info), kZoscOk);
  EXPECT_FLOAT_EQ(info.pitch, 50.0f) << "the effective pitch, without the record's 100";
  EXPECT_EQ(info.voiceId, container->Id());
  EXPECT_EQ(info.playerId, -1);
  auto* child = static_cast<zoscWaveVoice*>(container->Child(0));
  ASSERT_NE(child, nullptr);
  EXPECT_FLOAT_EQ(child->Block().GetOwnValue(2), 150.0f) << "children get the record's pitch on top";
  EXPECT_EQ(container->SetSpeakerGain(8, 1.0f), kZoscOutOfRange);
  EXPECT_EQ(container->AttachPlayer(nullptr, 0), kZoscOk);
  voice->DropReference();
}

}  // namespace

namespace {

TEST(ZoscBankApi, LoadPlayAndRefuseASecondBankOfTheSameId) {
  ZoscEngineScope engine;
  SoundBankV3Spec spec;
  spec.bankId = 60;
  spec.name = std::string("api");
  spec.tones.push_back(ZoscBankContainer("empty", kZoscToneSequence, 0, 0, {}));
  const std::vector<uint8_t> image = SoundBankV3File(spec).image.bytes;
  const auto size = static_cast<uint32_t>(image.size());
  zoscHandle bank;
  ASSERT_EQ(zoscLoadBank(image.data(), size, &bank), kZoscOk);
  EXPECT_TRUE(zoscIsBankLoaded("api"));
  zoscHandle second;
  EXPECT_EQ(zoscLoadBank(image.data(), size, &second), kZoscAlreadyPresent);
  EXPECT_TRUE(second.IsInvalid());
  EXPECT_EQ(zoscLoadBank(nullptr, 0, &second), kZoscNullPointer);
  zoscHandle voice;
  EXPECT_EQ(bank.Play(0, &voice), kZoscOk);
  EXPECT_FALSE(voice.IsInvalid());
  EXPECT_EQ(bank.Play(1, nullptr), kZoscNotFound);
  EXPECT_EQ(voice.Play(0, nullptr), kZoscRefused) << "only a bank plays tones";
  zoscHandle player;
  EXPECT_EQ(player.Play3D(60, 0, nullptr), kZoscInvalidHandle);
  EXPECT_EQ(zoscUpdate(), kZoscOk);
}

}  // namespace

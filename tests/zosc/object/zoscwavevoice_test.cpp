// The wave voice through its update over a real voice player: key-on and
// the ends with their fades, volume ramps, filter glides, pitch, refused
// requests, the bank's notices, sends, markers, the game-parameter graph,
// Doppler, pending send levels and a player replaced by "aply".
#include "object/zoscwavevoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "object/zosceffectslot.h"
#include "object/zoscgameparams.h"
#include "object/zoscgraph.h"
#include "object/zoscplayer.h"
#include "object/zoscrandomizer.h"
#include "zoscgaineffect.h"
#include "zosctestvoice.h"

namespace {

std::vector<uint8_t> WaveTestData(uint32_t frames = 48000) { return ZoscWavFile(ZoscSine(1000.0, 8000.0, frames), 1); }

uint32_t WaveTestBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// A game-parameter graph of one-point curves (kind, value), each read
// through its own variable, installed in the engine's lists.
class WaveTestGameGraph {
 public:
  static constexpr int32_t kId = 0x10000001;
  WaveTestGameGraph(std::vector<std::pair<uint32_t, float>> rows) : rows_(std::move(rows)) {
    const size_t n = rows_.size();
    points_.resize(n);
    curves_.resize(n);
    vars_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      points_[i] = {0, WaveTestBits(rows_[i].second)};
      curves_[i].words[0] = rows_[i].first;
      curves_[i].words[1] = static_cast<uint32_t>(300 + i);
      curves_[i].pointCount = 1;
      curves_[i].points = &points_[i];
      vars_[i].header.index = static_cast<uint32_t>(300 + i);
      vars_[i].elementCount = 1;
    }
    desc_.header.name = "TPC";
    desc_.header.index = kId;
    desc_.curveCount = static_cast<uint32_t>(n);
    desc_.curves = curves_.data();
  }
  void Install() {
    auto* graph = zoscNew<zoscGraph>();
    EXPECT_EQ(graph->Bind(&desc_, nullptr), kZoscOk);
    zoscAppendToList(kZoscListTpcGraphs, graph);
    for (zoscTpcVarDesc& var : vars_) {
      auto* variable = zoscNew<zoscGameParameterSet>();
      EXPECT_EQ(variable->Bind(&var), kZoscOk);
      zoscAppendToList(kZoscListParameterSets, variable);
    }
  }

 private:
  std::vector<std::pair<uint32_t, float>> rows_;
  std::vector<zoscGraphPoint> points_;
  std::vector<zoscGraphDesc::Curve> curves_;
  std::vector<zoscTpcVarDesc> vars_;
  zoscGraphDesc desc_;
};

// A bank that records what its voices tell it.
class WaveTestBank : public zoscToneOwner {
 public:
  bool CanStartTone(const zoscVoice*, int32_t) override { return allowStart; }
  void OnToneStarted(const zoscVoice*, int32_t toneIndex) override { started.push_back(toneIndex); }
  void OnToneJoined(const zoscVoice*, int32_t toneIndex) override { joined.push_back(toneIndex); }
  const char* GetOwnerName() const override { return "TESTBANK"; }
  int32_t GetOwnerId() const override { return 7; }
  bool allowStart = true;
  std::vector<int32_t> started;
  std::vector<int32_t> joined;
};

// A player whose listener figures the test sets.
class WaveTestPlayer : public zoscPlayer {
 public:
  float GetDistance() const override { return distance; }
  float GetRadialSpeed() const override { return radialSpeed; }
  float GetAzimuth() const override { return azimuth; }
  bool Is3DValid() const override { return true; }
  float distance = 1.0f;
  float radialSpeed = 0.0f;
  float azimuth = 0.0f;
};

TEST(ZoscWaveVoice, KeyOnWithoutFadeStartsAtFullVolume) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  ASSERT_EQ(voice->CreateResult(), kZoscOk);
  voice->KeyOn(0, 0);
  rig.Tick();
  EXPECT_TRUE(voice->IsStarted());
  EXPECT_TRUE(voice->IsPlayerStarted());
  zoscCoreVoice* record = voice->Record();
  EXPECT_EQ(record->targetVolume, 1.0f);
  EXPECT_EQ(record->currentVolume, 1.0f);
  EXPECT_EQ(record->playing, 1);
  EXPECT_TRUE(voice->IsSounding());
}

TEST(ZoscWaveVoice, KeyOffWithoutFadeReleasesWithTheRecordsRelease) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  tone.releaseMs = 30;
  zoscVariation variation;
  variation.integers[1] = 20;  // release offset
  tone.variation = &variation;
  tone.gameParameterGraph = WaveTestGameGraph::kId;
  WaveTestGameGraph graph({{10, 10.0f}});  // row 10: 10 ms more
  graph.Install();
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Ticks(2);
  EXPECT_FLOAT_EQ(voice->Block().Total(10), 10.0f);
  voice->KeyOff(0, 0);
  EXPECT_FALSE(voice->IsKeyOnRequested());
  rig.Ticks(2);
  EXPECT_TRUE(voice->IsPlayerReleased());
  zoscCoreVoice* record = voice->Record();
  EXPECT_EQ(record->fadeOutLength, 6u) << "30 + 20 + 10 ms in 10 ms ticks";
  EXPECT_EQ(record->fadeState, 2u) << "the player is releasing";
  EXPECT_TRUE(voice->HasEnded());
}

TEST(ZoscWaveVoice, EndRequestsDuringFades) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  {
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->KeyOn(0, 0);
    rig.Tick();
    voice->Stop(100, 1);
    ASSERT_EQ(voice->FadeState().mode, zoscWaveVoice::kFadeOut);
    EXPECT_EQ(voice->FadeState().ticksLeft, 10u);
    EXPECT_TRUE(voice->IsStopMode());
    voice->KeyOff(50, 1);
    EXPECT_EQ(voice->FadeState().ticksLeft, 10u) << "a key-off after a pending stop is ignored";
    EXPECT_TRUE(voice->IsStopMode());
    rig.Ticks(10);
    EXPECT_FALSE(voice->IsKeyOnRequested()) << "the fade-out ended";
    EXPECT_TRUE(voice->IsStopMode());
    // Keyed on again, the voice is heard at full level and can be keyed off.
    rig.Ticks(2);
    voice->KeyOn(0, 0);
    rig.Tick();
    EXPECT_TRUE(voice->IsStarted());
    EXPECT_FALSE(voice->IsStopMode());
    EXPECT_EQ(voice->Record()->targetVolume, 1.0f);
    voice->KeyOff(0, 0);
    rig.Ticks(2);
    EXPECT_TRUE(voice->IsPlayerReleased());
  }
  {
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->KeyOn(0, 0);
    rig.Ticks(3);
    voice->KeyOff(100, 1);
    EXPECT_FALSE(voice->IsStopMode());
    rig.Ticks(4);
    const float position = voice->FadeState().position;
    EXPECT_NEAR(position, 0.6f, 1e-5f);
    voice->Stop(50, 1);
    EXPECT_TRUE(voice->IsStopMode()) << "the stop replaces the key-off";
    EXPECT_EQ(voice->FadeState().ticksLeft, 5u);
    EXPECT_EQ(voice->FadeState().position, position) << "from the running fade's position";
    EXPECT_NEAR(voice->FadeState().step, -position / 5.0f, 1e-6f);
  }
}

TEST(ZoscWaveVoice, VolumeFadesFollowTheRunningFade) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  {
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->KeyOn(100, 1);  // linear fade-in over ten ticks
    rig.Ticks(3);
    ASSERT_NEAR(voice->FadeState().position, 0.3f, 1e-5f);
    voice->SetVolume(-6.0f, 100);
    EXPECT_EQ(voice->FadeState().mode, zoscWaveVoice::kFadeRamp);
    EXPECT_NEAR(voice->FadeState().position, 20.0f * std::log10(0.3f), 1e-3f) << "from the fade-in's level";
    EXPECT_NEAR(voice->FadeState().step, (-6.0f - 20.0f * std::log10(0.3f)) / 10.0f, 1e-4f);
    rig.Ticks(10);
    EXPECT_EQ(voice->FadeState().mode, zoscWaveVoice::kFadeNone);
    EXPECT_FLOAT_EQ(voice->Block().Value(0, 0), -6.0f);
  }
  {
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->KeyOn(0, 0);
    rig.Tick();
    voice->KeyOff(100, 1);
    voice->SetVolume(-6.0f, 100);
    EXPECT_EQ(voice->FadeState().mode, zoscWaveVoice::kFadeOut) << "the fade-out goes on";
    EXPECT_EQ(voice->Block().Value(0, 0), -6.0f) << "set at once";
  }
}

TEST(ZoscWaveVoice, FilterGlidesPitchAndCutoffs) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Tick();
  EXPECT_EQ(voice->Record()->lowPassHz, 24000.0f);
  EXPECT_NEAR(voice->Record()->pitch, 1.0f, 1e-6f);
  voice->SetLowPass(0.25f);
  voice->SetPitch(1200.0f);
  const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.25f};
  for (float value : expected) {
    rig.Tick();
    EXPECT_NEAR(voice->Block().Value(3, 0), value, 1e-5f);
  }
  EXPECT_FALSE(voice->LowPassGlide().active);
  rig.Tick();
  EXPECT_NEAR(voice->Record()->lowPassHz, zoscWaveVoice::FilterCutoff(0.25f), 1e-3f);
  EXPECT_NEAR(voice->Record()->pitch, 2.0f, 1e-5f) << "1200 cents double the ratio";
  struct Cutoff {
    float value;
    float hz;
    float tolerance;
  };
  for (const Cutoff& c : {Cutoff{1.0f, 24000.0f, 0.0f}, Cutoff{0.0f, 0.0f, 0.0f}, Cutoff{0.5f, 631.0f, 1.0f},
                          Cutoff{1.5f, 24000.0f, 0.0f}, Cutoff{-0.5f, 0.0f, 0.0f}}) {
    EXPECT_NEAR(zoscWaveVoice::FilterCutoff(c.value), c.hz, c.tolerance) << c.value;
  }
}

TEST(ZoscWaveVoice, RefusedCommands) {
  ZoscVoiceRig rig;
  zoscToneDesc tone = ZoscTestTone();
  zoscToneSend sends[11];
  for (uint32_t i = 0; i < 11; ++i) sends[i] = {100 + i, 0.0f};
  tone.sendCount = 11;
  tone.sends = sends;
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  struct Case {
    const char* name;
    uint32_t code;
    uint32_t first;
    float second;
    zoscResult result;
  };
  std::vector<Case> cases = {{"ssbv for a bus not among the sends", zoscFourCC("ssbv"), 99, -3.0f, 0x80000006},
                             {"spkg speaker 8", zoscFourCC("spkg"), 8, -3.0f, 0x80000006},
                             {"spkg speaker 7", zoscFourCC("spkg"), 7, -6.0f, 0},
                             {"slpf speaker 8", zoscFourCC("slpf"), 8, 0.5f, 0x80000006},
                             {"sfpf", zoscFourCC("sfpf"), 1, 0.5f, 0x80000014},
                             {"sags for no graph", zoscFourCC("sags"), 77, 0.0f, 0x80000006},
                             {"stgs for no graph", zoscFourCC("stgs"), 77, 0.0f, 0x80000006}};
  for (uint32_t i = 0; i < 10; ++i) cases.push_back({"override", zoscFourCC("ssbv"), 100 + i, -1.0f, 0});
  cases.push_back({"the same bus again", zoscFourCC("ssbv"), 100, -2.0f, 0});
  cases.push_back({"the eleventh override", zoscFourCC("ssbv"), 110, -1.0f, 0x80000024});
  for (const Case& c : cases) {
    uint8_t value[8];
    std::memcpy(value, &c.first, 4);
    std::memcpy(value + 4, &c.second, 4);
    EXPECT_EQ(voice->OnCommand(c.code, value, sizeof(value)), c.result) << c.name;
  }
  EXPECT_EQ(voice->SendOverrideCount(), 10u);
  EXPECT_NEAR(voice->SpeakerGain(7), 0.5012f, 1e-4f);
  EXPECT_EQ(voice->GetEffect(4, nullptr), 0x80000006u);
  EXPECT_EQ(voice->GetEffect(0, nullptr), 0x80000011u);
  EXPECT_TRUE(voice->HasEffect(4));
  EXPECT_FALSE(voice->HasEffect(0));
  zoscGroupDesc groupDescs[11];
  for (uint32_t i = 0; i < 11; ++i) {
    groupDescs[i].header.index = 200 + i;
    zoscGroup* group = rig.AddGroup(&groupDescs[i]);
    const zoscResult expected = i < 10 ? kZoscOk : 0x80000013;
    EXPECT_EQ(voice->AddGroup(group), expected) << i;
  }
  int32_t length = -1;
  tone.fixedFrames = 24000;
  tone.fixedRate = 48000;
  EXPECT_EQ(voice->GetLengthMs(&length), kZoscOk);
  EXPECT_EQ(length, 500);
}

TEST(ZoscWaveVoice, TheBankHearsTheToneIndexOrMinusOne) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  struct Case {
    const char* name;
    uint32_t flags;
    int32_t reported;
  };
  const Case cases[] = {{"a bank tone", 2, 3}, {"creation flag 8", 10, -1}};
  WaveTestBank banks[2];
  zoscToneDesc tones[2];
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    WaveTestBank& bank = banks[i];
    zoscToneDesc& tone = tones[i];
    tone = ZoscTestTone();
    tone.owningBank = static_cast<zoscToneOwner*>(&bank);
    ZoscTestVoice* voice = rig.Voice(&tone, data, c.flags);
    voice->KeyOn(0, 0);
    rig.Tick();
    EXPECT_EQ(bank.joined, std::vector<int32_t>{c.reported});
    EXPECT_EQ(bank.started, std::vector<int32_t>{c.reported});
    EXPECT_EQ(voice->GetBankId(), 7);
    const char* name = nullptr;
    voice->GetBankName(&name);
    EXPECT_STREQ(name, "TESTBANK");
    voice->Stop(0, 0);
    rig.Ticks(2);
    tone.owningBank = nullptr;  // the bank goes before the voice
  }
}

TEST(ZoscWaveVoice, ARefusedStartDropsTheKeyOn) {
  ZoscVoiceRig rig;
  WaveTestBank bank;
  bank.allowStart = false;
  zoscToneDesc tone = ZoscTestTone();
  tone.owningBank = static_cast<zoscToneOwner*>(&bank);
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Tick();
  EXPECT_FALSE(voice->IsKeyOnRequested());
  EXPECT_FALSE(voice->IsStarted());
  bank.allowStart = true;
  rig.Ticks(2);
  EXPECT_FALSE(voice->IsStarted()) << "the request was dropped, not deferred";
  EXPECT_EQ(voice->Record()->playing, 0);
  EXPECT_TRUE(bank.started.empty());
  tone.owningBank = nullptr;
}

TEST(ZoscWaveVoice, SendsAtDataReady) {
  ZoscVoiceRig rig;
  zoscBusDesc busDesc;
  busDesc.header.name = "BUS_SE";
  busDesc.header.index = 20;
  busDesc.channelCount = 2;
  zoscBus* bus = nullptr;
  ASSERT_EQ(zoscMakeBus(&busDesc, &bus), kZoscOk);
  rig.Core().CommitAndStep();
  const std::vector<uint8_t> data = WaveTestData();
  struct Case {
    const char* name;
    std::vector<zoscToneSend> sends;
    zoscCoreBus* bus;
    float level;
  };
  const Case cases[] = {
      {"no sends", {}, zoscCoreMasterBus(), 1.0f},
      {"a send to a bus that does not exist", {{99, 0.0f}}, zoscCoreMasterBus(), 1.0f},
      {"a send at -6 dB", {{20, -6.0f}}, bus->GetLink()->GetRecord(), std::pow(10.0f, -6.0f / 20.0f)},
  };
  zoscToneDesc tones[3];
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    zoscToneDesc& tone = tones[i];
    tone = ZoscTestTone();
    tone.sendCount = static_cast<uint32_t>(c.sends.size());
    tone.sends = c.sends.data();
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->KeyOn(0, 0);
    rig.Tick();
    ASSERT_TRUE(voice->IsDataReady());
    EXPECT_EQ(voice->Record()->buses[0], c.bus);
    EXPECT_NEAR(voice->Record()->sendLevels[0], c.level, 1e-6f);
    EXPECT_EQ(voice->Record()->buses[1], nullptr);
    voice->Stop(0, 0);
    rig.Tick();
  }
}

struct WaveMarkerLog {
  std::vector<uint32_t> ids;
};

void WaveMarkerRelay(void* owner, uint32_t id, uint32_t, uint32_t) {
  static_cast<WaveMarkerLog*>(owner)->ids.push_back(id);
}

TEST(ZoscWaveVoice, MarkersFireBetweenReports) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  const uint32_t markers[][4] = {{1, 0, 0, 0}, {2, 5, 0, 0}, {3, 20, 0, 0}, {4, 100, 0, 0}, {5, 190, 0, 0}};
  struct Case {
    const char* name;
    uint32_t loopMode;
    std::vector<uint32_t> reports;
    std::vector<uint32_t> fired;
  };
  const Case cases[] = {
      {"the first report", 1, {50}, {1, 2, 3}},
      {"onwards", 1, {50, 150}, {1, 2, 3, 4}},
      {"the same position", 1, {50, 50}, {1, 2, 3}},
      {"a loop wrap fires inside the loop range", 2, {180, 30}, {1, 2, 3, 4, 3, 5}},
      {"a wrap without a loop", 1, {180, 30}, {1, 2, 3, 4, 5}},
  };
  zoscToneDesc tones[5];
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    zoscToneDesc& tone = tones[i];
    tone = ZoscTestTone();
    tone.loopMode = c.loopMode;
    tone.loopStart = 10;
    tone.loopEnd = 200;
    tone.markers.count = 5;
    tone.markers.markers = markers;
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    WaveMarkerLog log;
    voice->SetSmcbCallback(WaveMarkerRelay, &log);
    for (uint32_t report : c.reports) voice->FireMarkers(report);
    EXPECT_EQ(log.ids, c.fired);
    EXPECT_EQ(voice->LastMarkerPosition(), c.reports.back());
  }
}

TEST(ZoscWaveVoice, GameParameterGraphAndItsReset) {
  ZoscVoiceRig rig;
  WaveTestGameGraph graph({{0, -4.0f}, {1, 0.3f}, {2, 50.0f}, {3, 0.6f}});
  graph.Install();
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Tick();
  EXPECT_EQ(voice->SetStgs(0x10000001), kZoscOk);
  EXPECT_EQ(voice->SetStgs(0x10000001), kZoscOk) << "the current graph";
  rig.Tick();
  const float set[5] = {-4.0f, 0.3f, 50.0f, 0.6f, 1.0f};
  for (uint32_t row = 0; row < 5; ++row) EXPECT_FLOAT_EQ(voice->Block().Value(row, 4), set[row]) << row;
  EXPECT_FLOAT_EQ(voice->Block().Total(0), -4.0f);
  EXPECT_EQ(voice->SetStgs(0xFFFFFFFFu), kZoscOk);
  rig.Tick();
  const float reset[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
  for (uint32_t row = 0; row < 5; ++row) EXPECT_EQ(voice->Block().Value(row, 4), reset[row]) << row;
  EXPECT_EQ(voice->Block().Total(3), 1.0f);
}

TEST(ZoscWaveVoice, DopplerWithinItsLimit) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  struct Case {
    const char* name;
    float radialSpeed;
    float cents;
  };
  const float slow = 1.0f + 10.0f * 59.998802f / 315.0f;
  const Case cases[] = {
      {"at rest", 0.0f, 0.0f},
      {"approaching", -10.0f, 1200.0f * std::log2(slow)},
      {"fast, at the limit of 3", -100.0f, 1200.0f * std::log2(3.0f)},
      {"receding fast, at a third", 100.0f, -1200.0f * std::log2(3.0f)},
  };
  WaveTestPlayer players[4];
  zoscToneDesc tones[4];
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    WaveTestPlayer& player = players[i];
    player.radialSpeed = c.radialSpeed;
    zoscToneDesc& tone = tones[i];
    tone = ZoscTestTone();
    ZoscTestVoice* voice = rig.Voice(&tone, data);
    voice->AttachPlayer(&player, 0);
    voice->KeyOn(0, 0);
    rig.Ticks(2);
    EXPECT_NEAR(voice->Block().Value(2, 2), c.cents, 0.05f);
    EXPECT_NEAR(voice->Record()->pitch, std::exp2(c.cents / 1200.0f), 1e-4f);
    voice->Stop(0, 0);
    voice->Release();
    for (int t = 0; t < 10 && !voice->IsFinished(); ++t) rig.Tick();
    EXPECT_TRUE(voice->IsFinished());
    EXPECT_EQ(player.AttachedVoices(), 0);
  }
}

TEST(ZoscWaveVoice, ASendLevelRefusedBeforeTheSendsIsAppliedAtSetUp) {
  ZoscVoiceRig rig;
  zoscBusDesc busDesc;
  busDesc.header.name = "BUS_3D";
  busDesc.header.index = 20;
  busDesc.channelCount = 2;
  zoscBus* bus = nullptr;
  ASSERT_EQ(zoscMakeBus(&busDesc, &bus), kZoscOk);
  zoscGraphPoint point{0, WaveTestBits(-12.0f)};
  zoscGraphDesc::Curve curve;
  curve.words[0] = 6;   // a send level
  curve.words[1] = 20;  // for bus 20
  curve.pointCount = 1;
  curve.points = &point;
  zoscGraphDesc graphDesc;
  graphDesc.header.name = "ATTN";
  graphDesc.header.index = 5;
  graphDesc.curveCount = 1;
  graphDesc.curves = &curve;
  auto* graph = zoscNew<zoscGraph>();
  ASSERT_EQ(graph->Bind(&graphDesc, nullptr), kZoscOk);
  zoscAppendToList(kZoscListGraphs, graph);
  rig.Core().CommitAndStep();

  const zoscToneSend send{20, 0.0f};
  zoscToneDesc tone = ZoscTestTone();
  tone.sendCount = 1;
  tone.sends = &send;
  tone.attenuationGraph = 5;
  const std::vector<uint8_t> data = WaveTestData();
  WaveTestPlayer player;
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->AttachPlayer(&player, 0);
  voice->KeyOn(0, 0);
  rig.Tick();
  EXPECT_EQ(voice->Record()->buses[0], bus->GetLink()->GetRecord());
  EXPECT_NEAR(voice->Record()->sendLevels[0], std::pow(10.0f, -12.0f / 20.0f), 1e-6f)
      << "the graph's level, refused before the send existed";
  EXPECT_EQ(voice->PendingSendCount(), 0u) << "emptied at set-up";
  voice->Stop(0, 0);
  voice->Release();
  for (int t = 0; t < 10 && !voice->IsFinished(); ++t) rig.Tick();
  EXPECT_TRUE(voice->IsFinished());
}

TEST(ZoscWaveVoice, AReplacedPlayerIsLetGoAndCanFinish) {
  ZoscVoiceRig rig;
  zoscPlayer* first = nullptr;
  zoscPlayer* second = nullptr;
  ASSERT_EQ(zoscMakePlayer(nullptr, &first), kZoscOk);
  ASSERT_EQ(zoscMakePlayer(nullptr, &second), kZoscOk);
  first->AddReference();
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  zoscToneDesc tone = ZoscTestTone();
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->AttachPlayer(first, 0);
  voice->KeyOn(0, 0);
  rig.Tick();
  ASSERT_EQ(first->AttachedVoices(), 1);
  uint8_t pointer[16] = {};
  std::memcpy(pointer, &second, sizeof(second));
  ASSERT_EQ(zoscPostCommand(voice, zoscFourCC("aply"), pointer, sizeof(pointer)), kZoscOk);
  ASSERT_EQ(zoscPostCommand(first, zoscFourCC("rele"), nullptr, 0), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  rig.Tick();
  EXPECT_EQ(voice->AttachedPlayer(), second);
  EXPECT_EQ(second->AttachedVoices(), 1);
  EXPECT_EQ(first->AttachedVoices(), 0);
  rig.Tick();
  EXPECT_TRUE(first->IsFinished()) << "the released player finishes once its voices left";
  EXPECT_TRUE(voice->IsStarted()) << "the voice plays on at the new player";
  first->DropReference();
}

TEST(ZoscWaveVoice, AMaximumDurationEndsTheVoiceAndPauseHoldsItsClock) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  zoscToneDesc tone = ZoscTestTone();
  tone.maximumDurationMs = 50;
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Ticks(2);
  voice->SetPause(true);
  rig.Ticks(2);
  EXPECT_TRUE(voice->IsPaused());
  EXPECT_EQ(voice->Record()->playing, 0) << "the player pauses";
  EXPECT_EQ(voice->ActiveTicks(), 2u);
  voice->SetPause(false);
  rig.Ticks(2);
  EXPECT_EQ(voice->Record()->playing, 1);
  EXPECT_TRUE(voice->IsKeyOnRequested());
  rig.Ticks(1);
  EXPECT_FALSE(voice->IsKeyOnRequested()) << "five active ticks of 10 ms";
  rig.Ticks(2);
  EXPECT_FALSE(voice->IsStarted());
  EXPECT_TRUE(voice->HasEnded());
}

// Makes the effect slots of the records' insert effects, as a configuration
// does: one "Gate" record with two gain presets.
class WaveTestEffects : public zoscEffectFactory {
 public:
  WaveTestEffects() {
    params_[0] = {-6.0f, 0.0f};
    params_[1] = {-12.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
      presets_[i].name = i == 0 ? "Soft" : "Hard";
      presets_[i].parameterWords = 2;
      presets_[i].parameters = &params_[i];
    }
    desc_.header.name = "FX_Gate";
    desc_.effectType = "Gate";
    desc_.presetCount = 2;
    desc_.presets = presets_;
  }
  zoscResult CreateFxPreset(uint32_t index, uint32_t channels, zoscEffectSlot** out) override {
    if (index != 0) return kZoscNotFound;
    auto* slot = zoscNew<zoscEffectSlot>();
    slot->Bind(&desc_);
    slot->SetChannelCount(static_cast<int32_t>(channels));
    zoscAppendToList(kZoscListEffectSlots, slot);
    lastChannels = channels;
    *out = slot;
    return kZoscOk;
  }
  uint32_t lastChannels = 0;

 private:
  ZoscGainParams params_[2];
  zoscFxPreset presets_[2];
  zoscFxPresetDesc desc_;
};

TEST(ZoscWaveVoice, InsertEffectsFromTheConfiguration) {
  ZoscVoiceRig rig;
  ZoscGainControl() = ZoscGainEffectControl{};
  const zoscEffectDescriptor gate = ZoscGainEffectDescriptor(zoscFourCC("GATE"));
  ASSERT_EQ(zoscRegisterEffectPlugin(&gate, nullptr), kZoscOk);
  WaveTestEffects effects;
  zoscSetConfigObject(&effects);
  const std::vector<uint8_t> data = WaveTestData();
  zoscToneDesc tone = ZoscTestTone();
  tone.insertEffects[0] = 0;
  tone.insertPresets[0] = 1;
  tone.insertEffects[1] = 4;  // no such record: skipped
  tone.insertPresets[1] = 0;
  tone.insertPresets[2] = 0;  // no record index
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  rig.Tick();
  zoscEffectSlot* slot = nullptr;
  ASSERT_EQ(voice->GetEffect(0, &slot), kZoscOk);
  EXPECT_EQ(voice->GetEffect(1, nullptr), 0x80000011u);
  EXPECT_EQ(voice->GetEffect(2, nullptr), 0x80000011u);
  EXPECT_EQ(effects.lastChannels, 2u) << "the output's channels without a send";
  EXPECT_EQ(slot->References(), 1u) << "the voice holds it";
  ASSERT_NE(slot->GetHolder()->GetInstance(), nullptr);
  EXPECT_EQ(voice->Record()->effects[0], slot->GetHolder()->GetInstance());
  const auto* state = static_cast<const ZoscGainState*>(slot->GetHolder()->GetInstance()->State());
  EXPECT_EQ(state->params.gainDb, -12.0f) << "the record's preset";
  EXPECT_EQ(voice->SetEffectParamFloat(0, 0, -3.0f), kZoscOk);
  EXPECT_EQ(state->params.gainDb, -3.0f);
  EXPECT_EQ(voice->SetEffectParamFloat(1, 0, -3.0f), 0x80000011u);
  EXPECT_EQ(voice->SetEffectParamFloat(4, 0, -3.0f), 0x80000006u);
  // The voice's end releases the slot; the voice's destruction lets go of it.
  voice->Stop(0, 0);
  voice->Release();
  for (int t = 0; t < 10 && !voice->IsFinished(); ++t) rig.Tick();
  ASSERT_TRUE(voice->IsFinished());
  rig.Tick();
  EXPECT_TRUE(slot->IsFinished()) << "released with the voice";
  EXPECT_EQ(ZoscGainControl().destroys, 1u) << "its instance went with the release";
  EXPECT_EQ(slot->References(), 1u) << "the finished voice still holds the slot";
  voice->DropReference();
  rig.Ticks(2);  // the voice is collected and lets go of the slot, which is collected next
  zoscSetConfigObject(nullptr);
  ZoscGainControl() = ZoscGainEffectControl{};
}

TEST(ZoscWaveVoice, StolenByTheGroupLimitAndVirtualWhileInaudible) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  zoscGroupDesc limitDesc;
  limitDesc.header.name = "ONE";
  limitDesc.header.index = 40;
  limitDesc.voiceLimit = 1;
  rig.AddGroup(&limitDesc);
  const uint32_t groups[] = {40};
  struct Case {
    const char* name;
    uint32_t killMode;
    bool stop;
  };
  const Case cases[] = {{"kill mode 0 stops", 0, true}, {"another kill mode keys off", 1, false}};
  zoscToneDesc tones[2];
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    tones[i] = ZoscTestTone();
    tones[i].groupCount = 1;
    tones[i].groups = groups;
    tones[i].killMode = c.killMode;
    ZoscTestVoice* older = rig.Voice(&tones[i], data);
    older->KeyOn(0, 0);
    rig.Tick();
    ZoscTestVoice* newer = rig.Voice(&tones[i], data);
    newer->KeyOn(0, 0);
    rig.Ticks(2);
    EXPECT_TRUE(older->IsStolen());
    EXPECT_FALSE(older->IsStarted());
    EXPECT_EQ(older->IsStopMode(), c.stop);
    EXPECT_FALSE(newer->IsStolen());
    EXPECT_TRUE(newer->IsStarted());
    newer->Stop(0, 0);
    rig.Ticks(2);
  }
  // Below the level floor a voice that may go virtual pauses, and comes back
  // once it is loud enough again.
  zoscToneDesc quiet = ZoscTestTone();
  quiet.volumeDb = -100.0f;
  quiet.virtualWhenInaudible = 1;
  ZoscTestVoice* voice = rig.Voice(&quiet, data);
  voice->KeyOn(0, 0);
  rig.Ticks(2);
  EXPECT_TRUE(voice->IsVirtual());
  EXPECT_TRUE(voice->IsPaused());
  EXPECT_EQ(voice->Record()->playing, 0);
  voice->SetVolume(40.0f, 0);
  rig.Ticks(2);
  EXPECT_FALSE(voice->IsVirtual());
  EXPECT_FALSE(voice->IsPaused());
  EXPECT_EQ(voice->Record()->playing, 1);
}

TEST(ZoscWaveVoice, PostedCommandsReachTheVoiceInTheNextTick) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  zoscToneDesc tone = ZoscTestTone();
  tone.volumeDb = -2.0f;
  tone.pan = 0.25f;
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  ASSERT_EQ(zoscPostTwo(voice, zoscFourCC("kyon"), 0, 0), kZoscOk);
  ASSERT_EQ(zoscPostTwo(voice, zoscFourCC("volu"), WaveTestBits(-4.0f), 0), kZoscOk);
  ASSERT_EQ(zoscPostFloat(voice, zoscFourCC("pan "), 10.0f), kZoscOk);
  ASSERT_EQ(zoscPostFloat(voice, zoscFourCC("pitc"), -1200.0f), kZoscOk);
  ASSERT_EQ(zoscPostInt(voice, zoscFourCC("mute"), 1), kZoscOk);
  EXPECT_FALSE(voice->IsKeyOnRequested()) << "nothing before the commit";
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  rig.Tick();
  EXPECT_TRUE(voice->IsStarted());
  EXPECT_TRUE(voice->IsMuted());
  EXPECT_EQ(voice->Record()->targetVolume, 0.0f) << "muted";
  EXPECT_NEAR(voice->Record()->pitch, 0.5f, 1e-5f);
  zoscVoiceInfo info;
  ASSERT_EQ(voice->GetInfo(&info), kZoscOk);
  EXPECT_FLOAT_EQ(info.volumeDb, -6.0f) << "the record's and the voice's volume";
  EXPECT_FLOAT_EQ(info.pan, 10.25f);
  EXPECT_FLOAT_EQ(info.pitch, -1200.0f) << "without the record's pitch";
  EXPECT_FLOAT_EQ(info.lowPass, 1.0f);
  EXPECT_EQ(info.playerId, -1);
  EXPECT_EQ(info.voiceId, voice->Id());
  EXPECT_EQ(info.started, 1u);
  EXPECT_EQ(info.last, -1);
  EXPECT_FALSE(voice->HasChanged());
  ASSERT_EQ(zoscPostInt(voice, zoscFourCC("mute"), 0), kZoscOk);
  ASSERT_EQ(zoscPostInt(voice, zoscFourCC("paus"), 1), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  rig.Tick();
  EXPECT_NEAR(voice->Record()->targetVolume, std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
  EXPECT_TRUE(voice->IsPaused());
  EXPECT_EQ(voice->Record()->playing, 0);
  // "rele" keys off without a fade and ends the voice by itself.
  ASSERT_EQ(zoscPostCommand(voice, zoscFourCC("rele"), nullptr, 0), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  for (int t = 0; t < 10 && !voice->IsFinished(); ++t) rig.Tick();
  EXPECT_TRUE(voice->IsFinished());
  EXPECT_TRUE(voice->HasEnded());
  EXPECT_FALSE(voice->IsPaused()) << "the stop clears the voice's own pause";
}

TEST(ZoscWaveVoice, UserValuesByTheEnginesWidth) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = WaveTestData();
  zoscToneDesc tone = ZoscTestTone();
  tone.userWords[0] = WaveTestBits(1.5f);
  tone.userWords[1] = 0xFFFE0003u;  // high half -2, low half 3
  tone.maximumDistance = 40.0f;
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  struct Case {
    const char* name;
    uint32_t width;
    uint32_t index;
    zoscResult result;
    int32_t value;
  };
  const Case cases[] = {
      {"32-bit word", 32, 1, 0, static_cast<int32_t>(0xFFFE0003u)},
      {"32-bit width has no index 4", 32, 4, 0x80000006, 0},
      {"16-bit low half", 16, 1, 0, 3},
      {"16-bit high half, sign-extended", 16, 5, 0, -2},
      {"beyond 7", 16, 8, 0x80000006, 0},
  };
  const uint32_t savedWidth = zoscEngine().common.engineValue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscEngine().common.engineValue = c.width;
    int32_t value = 0;
    EXPECT_EQ(voice->GetUserInt(c.index, &value), c.result);
    if (c.result == kZoscOk) {
      EXPECT_EQ(value, c.value);
    }
  }
  zoscEngine().common.engineValue = 16;
  uint32_t unsignedValue = 0;
  EXPECT_EQ(voice->GetUserIntUnsigned(5, &unsignedValue), kZoscOk);
  EXPECT_EQ(unsignedValue, 0xFFFEu) << "the high half zero-extended";
  zoscEngine().common.engineValue = savedWidth;
  float number = 0.0f;
  EXPECT_EQ(voice->GetUserFloat(0, &number), kZoscOk);
  EXPECT_EQ(number, 1.5f);
  EXPECT_EQ(voice->GetUserFloat(257, &number), kZoscOk);
  EXPECT_EQ(number, 40.0f) << "the record's maximum distance";
  EXPECT_EQ(voice->GetUserFloat(256, &number), 0x80000011u) << "no attenuation graph";
  EXPECT_EQ(number, 0.0f);
  EXPECT_EQ(voice->GetUserFloat(300, &number), 0x80000006u);
  EXPECT_EQ(voice->GetPriority(), 2);
  tone.priority = 4;
  EXPECT_EQ(voice->GetPriority(), 4);
  tone.priority = 9;
  EXPECT_EQ(voice->GetPriority(), 2);
  EXPECT_EQ(voice->GetToneIndex(), 3);
  EXPECT_EQ(voice->GetLevelDb(), zoscGetFloorDb()) << "not started";
}

TEST(ZoscWaveVoice, SendOverridesGroupOffsetsAndTheControllerBus) {
  ZoscVoiceRig rig;
  const char* names[3] = {"BUS_A", "System_ControllerBus", "BUS_PAD"};
  const uint32_t ids[3] = {20, 21, 30};
  zoscBusDesc busDescs[3];
  zoscBus* buses[3] = {};
  for (int i = 0; i < 3; ++i) {
    busDescs[i].header.name = names[i];
    busDescs[i].header.index = ids[i];
    busDescs[i].channelCount = 2;
    ASSERT_EQ(zoscMakeBus(&busDescs[i], &buses[i]), kZoscOk);
  }
  zoscRecordControllerBus("System_ControllerBus", 21);
  rig.Core().CommitAndStep();
  zoscGroupDesc groupDesc;
  groupDesc.header.name = "SE";
  groupDesc.header.index = 40;
  const zoscGroupDesc::Item offsets[] = {{20, -3.0f}, {20, -20.0f}};
  groupDesc.listCount = 2;
  groupDesc.list = offsets;
  rig.AddGroup(&groupDesc);
  const uint32_t groups[] = {40};
  const zoscToneSend sends[] = {{20, -6.0f}, {21, 0.0f}};
  zoscToneDesc tone = ZoscTestTone();
  tone.groupCount = 1;
  tone.groups = groups;
  tone.sendCount = 2;
  tone.sends = sends;
  const std::vector<uint8_t> data = WaveTestData();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->SetActr(static_cast<int32_t>(30u + 0x7FFFFFFFu));  // the pad bus, 30
  voice->KeyOn(0, 0);
  rig.Tick();
  zoscCoreVoice* record = voice->Record();
  EXPECT_EQ(record->buses[0], buses[0]->GetLink()->GetRecord());
  EXPECT_NEAR(record->sendLevels[0], std::pow(10.0f, -9.0f / 20.0f), 1e-6f) << "the group's first offset for the bus";
  EXPECT_EQ(record->buses[1], buses[2]->GetLink()->GetRecord()) << "the controller bus goes to the pad's bus";
  EXPECT_NEAR(record->sendLevels[1], 1.0f, 1e-6f);
  EXPECT_EQ(voice->SetSendVolume(20, 4.0f), kZoscOk);
  rig.Tick();
  EXPECT_NEAR(record->sendLevels[0], std::pow(10.0f, -5.0f / 20.0f), 1e-6f) << "with the override";
  // Speaker filters reach the outputs of the core voice.
  EXPECT_EQ(voice->SetSpeakerLowPass(1, 0.5f), kZoscOk);
  rig.Tick();
  float b = 0.0f, a = 0.0f;
  zoscLowPassCoefficients(zoscWaveVoice::FilterCutoff(0.5f), &b, &a);
  EXPECT_EQ(zoscCoreVoiceOutputLowPassB(record)[1], b);
  EXPECT_EQ(zoscCoreVoiceOutputLowPassB(record)[0], 1.0f);
  zoscEngine().hasControllerBus = false;
}

}  // namespace

// The configuration object over a version-3 file from our writer: the
// commands it ignores, item edits on the cached descriptors, the refusals
// of its create operations, and a tree of buses made from it that mixes
// core voices through a gain insert to the output.
#include "config/zoscconfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "mixer/zosccommandring.h"
#include "object/zoscducking.h"
#include "object/zosceffectslot.h"
#include "object/zoscgroup.h"
#include "object/zoscspeakerset.h"
#include "object/zoscengine.h"
#include "soundconfigwriter.h"
#include "zosccorefixture.h"
#include "zoscgaineffect.h"

namespace {

uint32_t ConfigObjectBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// A running core on the fake sink, the object lists, a stereo output format
// and the test gain plugin under "GAIN".
class ZoscConfigObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZoscGainControl() = ZoscGainEffectControl{};
    ASSERT_EQ(core_.StartResult(), kZoscOk);
    ASSERT_EQ(zoscObjectsStart(), kZoscOk);
    zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
    const zoscEffectDescriptor d = ZoscGainEffectDescriptor(zoscFourCC("GAIN"));
    ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
  }
  void TearDown() override {
    for (int list = 0; list < kZoscListCount; ++list) {
      zoscObject* head = zoscEngine().lists[list];
      while (zoscObject* object = head->FirstChild()) {
        object->Unlink();
        zoscDestroyObject(object);
      }
    }
    if (config_ != nullptr) zoscDestroyObject(config_);
    zoscObjectsStop();
    ZoscGainControl() = ZoscGainEffectControl{};
  }
  void Load(const SoundConfigV3Spec& spec) {
    image_ = SoundConfigV3File(spec).bytes;
    ASSERT_EQ(zoscMakeConfig(image_.data(), static_cast<uint32_t>(image_.size()), &config_), kZoscOk);
  }
  static SoundConfigV3Spec TwoBuses() {
    SoundConfigV3Spec spec;
    SoundConfigBus master;
    master.name = "System_MasterBus";
    master.output = 0;
    SoundConfigBus fx;
    fx.name = "BUS_FX";
    fx.output = 0;
    fx.hasEffect = true;
    fx.effect = 0;
    fx.preset = 0;
    spec.buses = {master, fx};
    SoundConfigEffect gain;
    gain.type = "GAIN";
    gain.presets = {{"Minus6", {ConfigObjectBits(-6.0f), 0}}, {"Unity", {0, 0}}};
    spec.effects = {gain};
    return spec;
  }

  ZoscCoreScope core_;
  std::vector<uint8_t> image_;
  zoscConfig* config_ = nullptr;
};

TEST_F(ZoscConfigObjectTest, SoundCommandsAreAcceptedAndIgnored) {
  SoundConfigV3Spec spec = TwoBuses();
  spec.buses[0].name = "BUS_A";
  Load(spec);
  EXPECT_EQ(config_->Name(), std::string("ZOSOUND3.0"));
  EXPECT_EQ(config_->Id(), 0);
  const float volume[2] = {-12.0f, 0.0f};
  struct Case {
    const char code[5];
    zoscResult result;
  };
  const Case cases[] = {{"volu", kZoscOk}, {"pan ", kZoscOk},      {"kyof", kZoscOk},
                        {"pitc", kZoscOk}, {"stix", kZoscRefused}, {"rtix", kZoscRefused}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(config_->OnCommand(zoscFourCC(c.code), reinterpret_cast<const uint8_t*>(volume), 8), c.result);
  }
  EXPECT_FALSE(config_->Changed());
  EXPECT_FALSE(config_->IsFinished());
  EXPECT_EQ(config_->PlayFile(), kZoscRefused);
  EXPECT_EQ(config_->PrepareMemory(), kZoscRefused);
  EXPECT_TRUE(config_->HasActiveVoices());
  EXPECT_EQ(config_->OnCommand(zoscFourCC("rele"), nullptr, 0), kZoscOk);
  EXPECT_TRUE(config_->IsFinished());
}

TEST_F(ZoscConfigObjectTest, ItemEditsReachLaterObjects) {
  SoundConfigV3Spec spec = TwoBuses();
  spec.buses[0].name = "BUS_A";
  Load(spec);
  uint32_t edit[4] = {kZoscKindBus, 0, static_cast<uint32_t>(offsetof(zoscBusDesc, channelCount)), 6};
  ASSERT_EQ(config_->OnCommand(zoscFourCC("stiu"), reinterpret_cast<const uint8_t*>(edit), 16), kZoscOk);
  EXPECT_TRUE(config_->Changed());
  zoscBus* bus = nullptr;
  ASSERT_EQ(config_->CreateBus(0, &bus), kZoscOk);
  EXPECT_EQ(bus->GetLink()->GetRecord()->channels, 6u);
  zoscBusDesc* desc = nullptr;
  ASSERT_EQ(config_->GetBusDesc(0, &desc), kZoscOk);
  EXPECT_EQ(desc->configuration, static_cast<zoscEffectFactory*>(config_));

  struct Refusal {
    const char* what;
    const char code[5];
    uint32_t kind, index, offset;
    zoscResult result;
  };
  const float before = desc->postGainDb;
  const Refusal refusals[] = {
      {"index beyond the count", "stif", kZoscKindBus, 2, static_cast<uint32_t>(offsetof(zoscBusDesc, postGainDb)),
       0x80000000},
      {"unknown kind", "stib", 99, 0, 0, 0x80000000},
      {"offset outside", "stif", kZoscKindBus, 0, sizeof(zoscBusDesc) - 2, kZoscOutOfRange},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    uint32_t value[4] = {r.kind, r.index, r.offset, ConfigObjectBits(9.0f)};
    EXPECT_EQ(config_->OnCommand(zoscFourCC(r.code), reinterpret_cast<const uint8_t*>(value), 16), r.result);
  }
  EXPECT_EQ(desc->postGainDb, before);
  uint32_t gain[4] = {kZoscKindBus, 1, static_cast<uint32_t>(offsetof(zoscBusDesc, postGainDb)),
                      ConfigObjectBits(-3.0f)};
  ASSERT_EQ(config_->OnCommand(zoscFourCC("stif"), reinterpret_cast<const uint8_t*>(gain), 16), kZoscOk);
  zoscBusDesc* fxDesc = nullptr;
  ASSERT_EQ(config_->GetBusDesc(1, &fxDesc), kZoscOk);
  EXPECT_EQ(fxDesc->postGainDb, -3.0f);
}

TEST_F(ZoscConfigObjectTest, CreationRulesAndRefusals) {
  SoundConfigV3Spec spec = TwoBuses();
  SoundConfigDuck untargeted;
  untargeted.name = "NoTarget";
  untargeted.watched = 0;
  spec.duckings = {untargeted};
  SoundConfigGroup group;
  group.name = "Music";
  spec.groups = {group};
  Load(spec);
  EXPECT_EQ(config_->GetBusCount(), 2u);
  EXPECT_EQ(config_->GetFxPresetCount(), 1u);
  EXPECT_EQ(config_->GetGroupCount(), 1u);
  EXPECT_EQ(config_->GetSwitchCount(), 0u);

  zoscEffectSlot* slot = nullptr;
  ASSERT_EQ(config_->CreateFxPresetDefault(0, &slot), kZoscOk);
  EXPECT_EQ(slot->ChannelCount(), 2);
  EXPECT_EQ(zoscEngine().lists[kZoscListEffectSlots]->FirstChild(), slot);
  EXPECT_EQ(config_->CreateFxPreset(5, 2, &slot), kZoscNotFound);

  zoscDucking* ducking = nullptr;
  EXPECT_EQ(config_->CreateDucking(0, &ducking), kZoscBadRecord);
  EXPECT_EQ(ducking, nullptr);
  EXPECT_EQ(zoscEngine().lists[kZoscListDuckings]->FirstChild(), nullptr);
  zoscGroup* made = nullptr;
  ASSERT_EQ(config_->CreateGroup(0, &made), kZoscOk);
  EXPECT_EQ(zoscFindByName(kZoscListGroups, "Music"), made);

  // A bus whose core record cannot be made is not created.
  zoscCoreCommand filler{};
  filler.code = zoscFourCC("none");
  filler.size = 16;
  while (zoscCorePost(&filler) == kZoscOk) {
  }
  zoscBus* bus = nullptr;
  EXPECT_EQ(config_->CreateBus(1, &bus), kZoscCoreRingFull);
  EXPECT_EQ(bus, nullptr);
  EXPECT_EQ(zoscEngine().lists[kZoscListBuses]->FirstChild(), nullptr);
  core_.CommitAndStep();
}

TEST_F(ZoscConfigObjectTest, VersionTwoFilesGetTheirOwnReader) {
  SoundConfigV2Spec spec;
  spec.busGroups = {{0, -3.0f}};
  spec.plainGroups = {{4, false}};
  spec.speakerSets = {{-30, 30, 0, 0, -110, 110}};
  spec.compressors = {{0, -1, -20.0f, 0.02f, 1.0f, -12.0f}, {0, 1, -20.0f, 0.02f, 1.0f, -12.0f}};
  image_ = SoundConfigV2File(spec).bytes;
  ASSERT_EQ(zoscMakeConfig(image_.data(), static_cast<uint32_t>(image_.size()), &config_), kZoscOk);
  EXPECT_EQ(config_->Name(), std::string("ZOSound2"));
  EXPECT_EQ(config_->GetDuckingCount(), 2u);
  zoscDucking* ducking = nullptr;
  EXPECT_EQ(config_->CreateDucking(0, &ducking), kZoscBadRecord);
  EXPECT_EQ(config_->CreateDucking(1, &ducking), kZoscOk);
  EXPECT_NE(ducking, nullptr);
  zoscSpeakerSet* speakers = nullptr;
  ASSERT_EQ(config_->CreateSpeakerSet(0, &speakers), kZoscOk);
  EXPECT_EQ(zoscEngine().lists[kZoscListSpeakerSets]->FirstChild(), speakers);
  EXPECT_EQ(config_->CreateGroup(config_->GetGroupCount(), nullptr), kZoscNotFound);
}

TEST_F(ZoscConfigObjectTest, BusTreeMixesThroughTheGainInsert) {
  Load(TwoBuses());
  zoscBus* master = nullptr;
  zoscBus* fx = nullptr;
  ASSERT_EQ(config_->CreateBus(0, &master), kZoscOk);
  ASSERT_EQ(config_->CreateBus(1, &fx), kZoscOk);
  const std::vector<int16_t> sine = ZoscSine(1000.0, 0.5, 48000);
  const std::vector<uint8_t> file = ZoscWavFile(sine, 1);
  zoscCoreVoice* voices[2] = {};
  for (zoscCoreVoice*& voice : voices) {
    ASSERT_EQ(zoscCreateVoiceLinked(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                                    &voice),
              kZoscOk);
  }
  core_.CommitAndStep();  // links the records
  // The first tick routes BUS_FX under the master and inserts its effect.
  zoscEngineTick();
  ASSERT_EQ(fx->Parent(), master);
  ASSERT_TRUE(fx->HasEffect());
  EXPECT_EQ(fx->GetEffect()->OwnerBus(), fx);
  ASSERT_NE(fx->GetLink()->GetRecord()->effect, nullptr);
  EXPECT_EQ(fx->GetLink()->GetRecord()->effect, fx->GetEffect()->GetHolder()->GetInstance());
  EXPECT_EQ(master->GetLink()->GetRecord(), zoscCoreMasterBus());

  // Left: the voice through BUS_FX; right: the same voice straight to the master.
  zoscCoreBus* targets[2] = {fx->GetLink()->GetRecord(), zoscCoreMasterBus()};
  for (int i = 0; i < 2; ++i) {
    zoscVoiceAddBus(voices[i], targets[i]);
    zoscVoiceSetVolume(voices[i], 1.0f);
    const float row[2] = {i == 0 ? 1.0f : 0.0f, i == 0 ? 0.0f : 1.0f};
    zoscVoiceSetPanRow(voices[i], 0, row, sizeof(row));
    zoscVoiceStart(voices[i]);
  }
  const size_t skip = core_.Sink().PlayedFloats().size();
  for (int p = 0; p < 20; ++p) {
    zoscEngineTick();
    core_.CommitAndStep();
  }
  const std::vector<float> all = core_.Sink().PlayedFloats();
  const std::vector<float> played(all.begin() + static_cast<long>(skip), all.end());
  ASSERT_EQ(played.size(), 20u * 480 * 2);
  const float factor = std::pow(10.0f, -6.0f / 20.0f);
  double left = 0.0, right = 0.0;
  for (size_t i = 0; i < played.size() / 2; ++i) {
    const float l = played[2 * i], r = played[2 * i + 1];
    left += double{l} * l;
    right += double{r} * r;
    ASSERT_NEAR(l, r * factor, 1e-5f) << i;
  }
  ASSERT_GT(right, 0.0);
  EXPECT_NEAR(10.0 * std::log10(left / right), -6.0, 0.1);
  // Releasing the effect alone takes it out of the bus record before its
  // instance is freed.
  zoscEffectSlot* slot = fx->GetEffect();
  ASSERT_EQ(slot->OnCommand(zoscFourCC("rele"), nullptr, 0), kZoscOk);
  ASSERT_EQ(slot->Update(), kZoscOk);
  EXPECT_EQ(fx->GetLink()->GetRecord()->effect, nullptr);
  EXPECT_FALSE(fx->HasEffect());
  ASSERT_EQ(slot->Update(), kZoscOk);
  EXPECT_TRUE(slot->IsFinished());
  EXPECT_EQ(ZoscGainControl().destroys, 1u);
  core_.CommitAndStep();
  for (zoscCoreVoice* voice : voices) {
    zoscCoreListUnlink(&voice->link);
    EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
  }
}

}  // namespace

#include "object/zosceffectslot.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "object/zoscbus.h"
#include "object/zoscengine.h"
#include "zoscgaineffect.h"

namespace {

// Three gain presets of one "Gate" effect, period 10,667 us.
class ZoscEffectSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZoscGainControl() = ZoscGainEffectControl{};
    block_.resize(1 << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    ASSERT_EQ(zoscStartPluginLists(48000, 512), kZoscOk);
    const zoscEffectDescriptor d = ZoscGainEffectDescriptor(zoscFourCC("GATE"));
    ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
    savedPeriod_ = zoscEngine().periodMicroseconds;
    zoscEngine().periodMicroseconds = 10667;
    params_[0] = {-6.0f, 0.0f};
    params_[1] = {-12.0f, 2.0f};
    params_[2] = {0.0f, 4.0f};
    const char* names[3] = {"Soft", "Hard", "Open"};
    for (int i = 0; i < 3; ++i) {
      presets_[i].name = names[i];
      presets_[i].parameterWords = 2;
      presets_[i].parameters = &params_[i];
      presets_[i].preGainOffsetDb = -1.0f * static_cast<float>(i);
      presets_[i].postGainOffsetDb = -2.0f * static_cast<float>(i);
    }
    desc_.header.name = "FX_Gate";
    desc_.effectType = "Gate";
    desc_.presetCount = 3;
    desc_.presets = presets_;
    freeAtStart_ = zoscMemoryFreeBytes();
  }
  void TearDown() override {
    zoscEngine().periodMicroseconds = savedPeriod_;
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
    ZoscGainControl() = ZoscGainEffectControl{};
  }
  static float InstanceGain(zoscEffectSlot& slot) {
    return static_cast<const ZoscGainState*>(slot.GetHolder()->GetInstance()->State())->params.gainDb;
  }

  std::vector<uint64_t> block_;
  uint32_t freeAtStart_ = 0;
  uint32_t savedPeriod_ = 0;
  ZoscGainParams params_[3];
  zoscFxPreset presets_[3];
  zoscFxPresetDesc desc_;
};

TEST_F(ZoscEffectSlotTest, BlendMixIsClampedToTheTwoPresets) {
  struct Case {
    float mix;
    float gainDb;
    float spare;
  };
  const Case cases[] = {{1.5f, -12.0f, 2.0f}, {-0.2f, -6.0f, 0.0f}, {0.5f, -9.0f, 1.0f}, {1.0f, -12.0f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mix);
    zoscEffectSlot slot;
    slot.Bind(&desc_);
    slot.SetChannelCount(2);
    ASSERT_EQ(slot.BlendPresets(0, 1, c.mix, 0), kZoscOk);
    EXPECT_EQ(InstanceGain(slot), c.gainDb);
    const auto* state = static_cast<const ZoscGainState*>(slot.GetHolder()->GetInstance()->State());
    EXPECT_EQ(state->params.spare, c.spare);
    EXPECT_EQ(state->channels, 2u);
  }
}

TEST_F(ZoscEffectSlotTest, FadeAdvancesByThePeriodAndEndsOnBufferA) {
  for (const bool writeDuringFade : {false, true}) {
    SCOPED_TRACE(writeDuringFade);
    zoscEffectSlot slot;
    slot.Bind(&desc_);
    ASSERT_EQ(slot.Update(), kZoscOk);  // prepares with preset 0
    EXPECT_EQ(InstanceGain(slot), -6.0f);
    ASSERT_EQ(slot.SelectPreset(1, 100), kZoscOk);
    EXPECT_EQ(InstanceGain(slot), -6.0f);  // the fade starts at the current set
    const float target = writeDuringFade ? -20.0f : -12.0f;
    for (uint32_t tick = 1; tick <= 10; ++tick) {
      SCOPED_TRACE(tick);
      if (writeDuringFade && tick == 4) slot.SetParamFloat(0, -20.0f);
      ASSERT_EQ(slot.Update(), kZoscOk);
      if (tick < 10) {
        EXPECT_EQ(slot.ElapsedMs(), 10 * tick);
        EXPECT_EQ(slot.CrossfadeMs(), 100u);
        const float t = static_cast<float>(tick) / 10.0f;
        const float reached = tick < 4 || !writeDuringFade ? -12.0f : target;
        EXPECT_NEAR(InstanceGain(slot), (1.0f - t) * -6.0f + t * reached, 1e-5f);
      }
    }
    EXPECT_EQ(slot.CrossfadeMs(), 0u);
    EXPECT_EQ(InstanceGain(slot), target);
  }
}

TEST_F(ZoscEffectSlotTest, PresetLookupsAndRefusals) {
  zoscEffectSlot slot;
  slot.Bind(&desc_);
  EXPECT_EQ(slot.FindPreset("Hard"), 1u);
  EXPECT_EQ(slot.FindPreset("Loud"), 3u);
  EXPECT_EQ(slot.GetPresetName(2), std::string("Open"));
  EXPECT_EQ(slot.GetPresetName(3), nullptr);
  EXPECT_EQ(slot.SelectPreset(3, 0), kZoscNotFound);
  EXPECT_EQ(slot.BlendPresets(0, 5, 0.5f, 0), kZoscNotFound);
  zoscPresetRequest four;
  four.count = 4;
  EXPECT_EQ(slot.ApplyPreset(four), kZoscOutOfRange);
  four.count = 0;
  EXPECT_EQ(slot.ApplyPreset(four), kZoscOutOfRange);
  ASSERT_EQ(slot.SelectPreset(2, 0), kZoscOk);
  EXPECT_EQ(slot.GetCurrentPreset(), 2u);
  EXPECT_EQ(slot.GetCurrentPresetName(), std::string("Open"));
  EXPECT_EQ(slot.GetParamSize(), sizeof(ZoscGainParams));
  // Writes past buffer A are ignored.
  EXPECT_EQ(slot.SetParamInt(6, 1), kZoscOk);
  EXPECT_EQ(slot.SetParamByte(8, 1), kZoscOk);
  EXPECT_EQ(InstanceGain(slot), 0.0f);
}

TEST_F(ZoscEffectSlotTest, WithoutEffectTypeItStaysWithoutEffect) {
  desc_.effectType = nullptr;
  presets_[0].sourceEffectType = nullptr;
  zoscEffectSlot slot;
  slot.Bind(&desc_);
  EXPECT_EQ(slot.Update(), kZoscUnsupported);
  EXPECT_TRUE(slot.IsPrepared());
  EXPECT_EQ(slot.GetHolder()->GetInstance(), nullptr);
  slot.SetDirty(true);
  EXPECT_EQ(slot.Update(), kZoscUnsupported);
  EXPECT_EQ(slot.GetHolder()->GetInstance(), nullptr);
  // The first preset's type stands in for a missing descriptor type.
  presets_[1].sourceEffectType = "GATE";
  zoscEffectSlot typed;
  typed.Bind(&desc_);
  EXPECT_EQ(typed.SelectPreset(1, 0), kZoscOk);
  EXPECT_EQ(InstanceGain(typed), -12.0f);
}

TEST_F(ZoscEffectSlotTest, SelectionHandsGainOffsetsToTheOwnerAndReleaseFrees) {
  zoscBus bus;
  auto* slot = zoscNew<zoscEffectSlot>();
  slot->Bind(&desc_);
  slot->SetOwner(&bus, 0);
  ASSERT_EQ(slot->SelectPreset(2, 0), kZoscOk);
  EXPECT_EQ(bus.PreGainOffset(), -2.0f);
  EXPECT_EQ(bus.PostGainOffset(), -4.0f);
  ASSERT_EQ(slot->SelectPreset(1, 50), kZoscOk);  // a fade hands nothing over
  EXPECT_EQ(bus.PreGainOffset(), -2.0f);

  static float seen = 0.0f;
  static uint32_t seenSize = 0;
  slot->SetCallback(
      [](void* user, const void* data, uint32_t size) {
        seen = *static_cast<const float*>(data) * *static_cast<float*>(user);
        seenSize = size;
      },
      &params_[1].spare);
  ASSERT_EQ(slot->Update(), kZoscOk);
  EXPECT_GT(seen, 0.0f);
  EXPECT_EQ(seenSize, 4u);
  ASSERT_EQ(slot->OnCommand(zoscFourCC("sbyp"), reinterpret_cast<const uint8_t*>("\1"), 1), kZoscOk);
  EXPECT_EQ(slot->GetBypass(), 1);
  EXPECT_EQ(slot->GetHolder()->GetInstance()->bypass, 1);

  slot->Release();
  ASSERT_EQ(slot->Update(), kZoscOk);
  EXPECT_FALSE(slot->IsFinished());
  EXPECT_EQ(ZoscGainControl().destroys, 1u);
  ASSERT_EQ(slot->Update(), kZoscOk);
  EXPECT_TRUE(slot->IsFinished());
  EXPECT_EQ(slot->OwnerBus(), nullptr);
  zoscDestroyObject(slot);
  EXPECT_EQ(zoscMemoryFreeBytes(), freeAtStart_);
}

}  // namespace

#include "object/zosceffectholder.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "zoscgaineffect.h"

namespace {

void* HolderRefuseAlloc(size_t) { return nullptr; }

// Engine memory, started plugin lists and the core's pool on engine memory.
class ZoscEffectHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZoscGainControl() = ZoscGainEffectControl{};
    block_.resize(1 << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    ASSERT_EQ(zoscStartPluginLists(48000, 480), kZoscOk);
    freeAtStart_ = zoscMemoryFreeBytes();
  }
  void TearDown() override {
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
    ZoscGainControl() = ZoscGainEffectControl{};
  }
  void Register(const char (&id)[5]) {
    const zoscEffectDescriptor d = ZoscGainEffectDescriptor(zoscFourCC(id));
    ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
  }
  std::vector<uint64_t> block_;
  uint32_t freeAtStart_ = 0;
};

TEST_F(ZoscEffectHolderTest, NamesFindTheirPlugins) {
  struct Case {
    const char* name;
    const char id[5];
  };
  const Case cases[] = {
      {"Compressor", "BCOM"}, {"ZOCompressor", "FCOM"}, {"EQ", "ZPEQ"},   {"EQ_8Band", "EBEQ"},
      {"GATE", "GATE"},       {"BNRL", "BNRL"},         {"Gate", "GATE"}, {"DC1", "DC1 "},
  };
  for (const Case& c : cases) {
    const zoscEffectDescriptor d = ZoscGainEffectDescriptor(zoscFourCC(c.id));
    ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zoscEffectIdFromName(c.name), zoscFourCC(c.id));
    zoscEffectHolder holder;
    holder.SetChannelCount(2);
    uint32_t paramSize = 0, second = 0;
    ASSERT_EQ(holder.Create(c.name, &paramSize, &second), kZoscOk);
    zoscEffectInstance* instance = holder.GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(holder.IsFinished());
    EXPECT_EQ(instance->magic, kZoscEffectInstanceMagic);
    EXPECT_EQ(instance->size, sizeof(ZoscGainState) + 72);
    EXPECT_EQ(instance->unityA, 1.0f);
    EXPECT_EQ(instance->paramSize, sizeof(ZoscGainParams));
    EXPECT_EQ(paramSize, sizeof(ZoscGainParams));
    EXPECT_EQ(second, 4u);
    const auto* state = static_cast<const ZoscGainState*>(instance->State());
    EXPECT_EQ(state->work, zoscFindEffectRegistration(zoscFourCC(c.id))->work);
    EXPECT_EQ(state->channels, 2u);
    EXPECT_EQ(holder.Release(), kZoscOk);
    EXPECT_TRUE(holder.IsFinished());
  }
  EXPECT_EQ(ZoscGainControl().destroys, 8u);
}

TEST_F(ZoscEffectHolderTest, EveryFailedCreateLeavesItEmptyAndWritesNothing) {
  Register("BCOM");
  Register("VDST");
  freeAtStart_ = zoscMemoryFreeBytes();
  struct Case {
    const char* what;
    const char* name;
    zoscResult sizeResult, createResult;
    bool refusePool;
  };
  const Case cases[] = {
      {"unknown id", "Vit", 0, 0, false},
      {"size refused", "Compressor", 0x80000006, 0, false},
      {"create refused", "Compressor", 0, 0x80000006, false},
      {"pool exhausted", "Compressor", 0, 0, true},
      {"null name", nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoscGainControl().sizeResult = c.sizeResult;
    ZoscGainControl().createResult = c.createResult;
    if (c.refusePool) zoscCoreSetAllocator(HolderRefuseAlloc, zoscAllocAligned, zoscFree);
    zoscEffectHolder holder;
    uint32_t paramSize = 77, second = 88;
    EXPECT_EQ(holder.Create(c.name, &paramSize, &second), kZoscNotFound);
    EXPECT_EQ(holder.GetInstance(), nullptr);
    EXPECT_TRUE(holder.IsFinished());
    EXPECT_EQ(paramSize, 77u);
    EXPECT_EQ(second, 88u);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    EXPECT_EQ(zoscMemoryFreeBytes(), freeAtStart_);
  }
}

TEST_F(ZoscEffectHolderTest, VitaDistortionHasNoPlugin) {
  Register("DIST");
  zoscEffectHolder holder;
  uint32_t paramSize = 5, second = 6;
  EXPECT_EQ(holder.Create("Vita_Distortion", &paramSize, &second), kZoscNotFound);
  EXPECT_EQ(holder.GetInstance(), nullptr);
  EXPECT_EQ(paramSize, 5u);
  EXPECT_EQ(second, 6u);
}

TEST_F(ZoscEffectHolderTest, ForwardsToTheInstance) {
  Register("GATE");
  freeAtStart_ = zoscMemoryFreeBytes();
  zoscEffectHolder holder;
  EXPECT_EQ(holder.Release(), kZoscOk);  // empty
  EXPECT_EQ(holder.SetBypass(1), kZoscOk);
  ASSERT_EQ(holder.Create("Gate", nullptr, nullptr), kZoscOk);
  const ZoscGainParams a{-6.0f, 1.0f}, b{-12.0f, 3.0f};
  ZoscGainParams out{};
  EXPECT_EQ(holder.SetParams(&a, sizeof(a), nullptr), kZoscOk);
  EXPECT_EQ(holder.GetParams(&out, nullptr, nullptr), kZoscOk);
  EXPECT_EQ(out.gainDb, -6.0f);

  zoscEffectBlendSet set;
  set.blocks[0] = &a;
  set.blocks[1] = &b;
  set.weights[0] = 0.5f;
  set.weights[1] = 0.5f;
  EXPECT_EQ(holder.BlendParams(&out, &set), kZoscOk);
  EXPECT_EQ(ZoscGainControl().lastBlendCount, 2u);
  EXPECT_EQ(out.gainDb, -9.0f);
  EXPECT_EQ(out.spare, 2.0f);
  set.blocks[0] = nullptr;  // a null first pointer counts none
  EXPECT_EQ(holder.BlendParams(&out, &set), kZoscOk);
  EXPECT_EQ(ZoscGainControl().lastBlendCount, 0u);

  float extra = 0.0f;
  EXPECT_EQ(holder.ReadExtraData(&extra, nullptr, nullptr), kZoscOk);
  EXPECT_NEAR(extra, 0.501187f, 1e-5f);
  EXPECT_EQ(holder.ReadExtraData(nullptr, nullptr, nullptr), kZoscOk);
  EXPECT_EQ(ZoscGainControl().extensions, 1u);

  EXPECT_EQ(holder.SetBypass(1), kZoscOk);
  EXPECT_EQ(holder.GetInstance()->bypass, 1);
  EXPECT_EQ(holder.Release(), kZoscOk);
  EXPECT_EQ(holder.GetInstance(), nullptr);
  EXPECT_EQ(ZoscGainControl().destroys, 1u);
  EXPECT_EQ(holder.Release(), kZoscOk);
  EXPECT_EQ(ZoscGainControl().destroys, 1u);
  EXPECT_EQ(zoscMemoryFreeBytes(), freeAtStart_);
}

}  // namespace

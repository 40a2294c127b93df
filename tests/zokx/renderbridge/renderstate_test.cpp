#include <gtest/gtest.h>

#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxrenderstate.h"
#include "state/rxrenderstatedesc.h"

namespace {

// A blend word's fields.
struct BlendFields {
  uint32_t src, dst, op, srcAlpha, dstAlpha, opAlpha, writeMask, enable;
};
BlendFields Decode(uint64_t w) {
  return {uint32_t(w >> 1) & 31,  uint32_t(w >> 6) & 31, uint32_t(w >> 11) & 7,    uint32_t(w >> 14) & 31,
          uint32_t(w >> 19) & 31, uint32_t(w >> 24) & 7, uint32_t(w >> 27) & 0xFF, uint32_t(w) & 1};
}

uint32_t DepthCompare(const rxRenderStateDesc& s) { return (s.depthStencil >> 2) & 15; }
uint32_t StencilCompare(uint16_t w) { return w & 15; }
uint32_t StencilDepthFail(uint16_t w) { return (w >> 8) & 15; }
uint32_t StencilPass(uint16_t w) { return (w >> 12) & 15; }
bool StencilTest(const rxRenderStateDesc& s) { return (s.depthStencil >> 6) & 1; }

class BridgeRenderStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zorxCreateRenderState(&owner), 0); }
  void TearDown() override { zorxDestroyRenderState(&owner); }
  rxRenderStateDesc& S() { return *owner.state; }
  zorxRenderStateOwner owner;
};

TEST_F(BridgeRenderStateTest, CreationGivesTheResetBlockWithLessEqualDepth) {
  EXPECT_EQ(S().rasterizer, 5u);  // solid, back faces culled
  // 0x7FFF87 from the reset, with depth comparison 3.
  EXPECT_EQ(S().depthStencil, (0x7FFF87u & ~0x3Cu) | (3u << 2));
  EXPECT_EQ(S().stencilFront, 7);
  EXPECT_EQ(S().stencilBack, 7);
  for (uint64_t w : S().blend) EXPECT_EQ(w, 0x78004002u);
  EXPECT_EQ(S().topology, 4u);
  EXPECT_FLOAT_EQ(S().blendFactor[3], 1.0f);
  EXPECT_EQ(owner.keepMask, 0u);
  EXPECT_EQ(zorxInheritMask(&owner), 0x281800u);
  // A block shared by many draws goes back to the same state.
  S().depthStencil = 0;
  S().blend[3] = 0;
  owner.keepMask = 0x1800;
  zorxResetSharedRenderState(&owner);
  EXPECT_EQ(DepthCompare(S()), 3u);
  EXPECT_EQ(S().blend[3], 0x78004002u);
  EXPECT_EQ(owner.keepMask, 0u);
}

TEST_F(BridgeRenderStateTest, DestroyClearsTheOwner) {
  zorxDestroyRenderState(&owner);
  EXPECT_EQ(owner.state, nullptr);
  zorxDestroyRenderState(&owner);  // twice is harmless
}

TEST_F(BridgeRenderStateTest, BlendCodePairs) {
  struct Row {
    uint32_t color, alpha;
    BlendFields expected;  // enable and write mask keep the reset values
  };
  const Row rows[] = {
      {0, 0, {1, 0, 0, 1, 0, 0, 0xF, 0}},
      {9, 9, {8, 0, 0, 0, 1, 0, 0xF, 0}},    // dest alpha, add, zero; alpha zero, add, one
      {10, 10, {6, 0, 0, 0, 0, 0, 0xF, 0}},  // dest colour, add, zero; alpha zero, add, zero
      {1, 12, {4, 5, 0, 1, 1, 0, 0xF, 0}},
      {3, 5, {4, 1, 2, 4, 4, 2, 0xF, 0}},
      {13, 1, {1, 0, 0, 4, 5, 0, 0xF, 0}},  // an undefined code leaves its part alone
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.color << "," << row.alpha);
    zorxResetSharedRenderState(&owner);
    zorxApplyBlendCodes(&owner, row.color, row.alpha);
    for (uint64_t w : S().blend) {
      const BlendFields f = Decode(w);
      EXPECT_EQ(f.src, row.expected.src);
      EXPECT_EQ(f.dst, row.expected.dst);
      EXPECT_EQ(f.op, row.expected.op);
      EXPECT_EQ(f.srcAlpha, row.expected.srcAlpha);
      EXPECT_EQ(f.dstAlpha, row.expected.dstAlpha);
      EXPECT_EQ(f.opAlpha, row.expected.opAlpha);
      EXPECT_EQ(f.writeMask, row.expected.writeMask);
      EXPECT_EQ(f.enable, row.expected.enable);
    }
  }
}

TEST_F(BridgeRenderStateTest, BlendOverridesOnlyTheirTargets) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  dc.blendOverrideMask = 0x2;
  dc.blendOverrides[1] = {2, 12};
  dc.blendOverrides[2] = {3, 3};  // bit not set
  zorxApplyBlendOverrides(&owner);
  dc.blendOverrideMask = 0;
  dc.blendOverrides[1] = dc.blendOverrides[2] = {};
  const BlendFields f = Decode(S().blend[1]);
  EXPECT_EQ(f.src, 4u);
  EXPECT_EQ(f.dst, 1u);
  EXPECT_EQ(f.srcAlpha, 1u);
  EXPECT_EQ(f.dstAlpha, 1u);
  for (int i : {0, 2, 7}) EXPECT_EQ(S().blend[i], 0x78004002u) << i;
}

TEST_F(BridgeRenderStateTest, PresetsChangeTheirFieldsAndTheInheritMask) {
  struct Expect {
    uint32_t preset;
    uint32_t inherit;
    uint32_t frontCompare, frontDepthFail, frontPass, backCompare, backDepthFail, backPass;
    bool stencilTest;
    uint32_t depthCompare;
    uint8_t ref;
    uint32_t writeMask0, writeMask4;
  };
  // The reset stencil words compare always (7) and keep (0) on every path.
  const Expect rows[] = {
      {0, 0x281800, 7, 0, 0, 7, 0, 0, false, 3, 0, 0xF, 0xF}, {1, 0x80000, 7, 0, 6, 7, 0, 0, true, 3, 0, 0, 0xF},
      {2, 0x80000, 7, 7, 0, 7, 6, 0, true, 3, 0, 0, 0xF},     {3, 0x280000, 7, 0, 2, 7, 0, 2, true, 3, 1, 0xF, 0xF},
      {4, 0x280000, 5, 0, 0, 5, 0, 0, true, 7, 0, 0xF, 0xF},  {5, 0x280000, 5, 0, 0, 5, 0, 0, true, 3, 0, 0xF, 0xF},
      {6, 0x280000, 7, 0, 1, 7, 0, 1, true, 3, 0, 0xF, 0xF},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.preset);
    zorxResetSharedRenderState(&owner);
    S().stencilRef = e.preset == 6 ? 9 : 0;  // preset 6 writes 0
    const uint32_t depthTestWrite = S().depthStencil & 3;
    zorxApplyStatePreset(&owner, e.preset);
    EXPECT_EQ(zorxInheritMask(&owner), e.inherit);
    EXPECT_EQ(StencilCompare(S().stencilFront), e.frontCompare);
    EXPECT_EQ(StencilDepthFail(S().stencilFront), e.frontDepthFail);
    EXPECT_EQ(StencilPass(S().stencilFront), e.frontPass);
    EXPECT_EQ(StencilCompare(S().stencilBack), e.backCompare);
    EXPECT_EQ(StencilDepthFail(S().stencilBack), e.backDepthFail);
    EXPECT_EQ(StencilPass(S().stencilBack), e.backPass);
    EXPECT_EQ(StencilTest(S()), e.stencilTest);
    EXPECT_EQ(DepthCompare(S()), e.depthCompare);
    EXPECT_EQ(S().depthStencil & 3, depthTestWrite);
    EXPECT_EQ(S().stencilRef, e.ref);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Decode(S().blend[i]).writeMask, e.writeMask0);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(Decode(S().blend[i]).writeMask, e.writeMask4);
  }
  // Undefined presets change nothing.
  zorxResetSharedRenderState(&owner);
  const rxRenderStateDesc before = S();
  zorxApplyStatePreset(&owner, 7);
  EXPECT_EQ(S().depthStencil, before.depthStencil);
  EXPECT_EQ(owner.keepMask, 0u);
}

TEST_F(BridgeRenderStateTest, MirroredCull) {
  struct Row {
    uint32_t own;
    int mirrored;
    uint32_t cull;
  };
  const Row rows[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 0}, {1, 1, 2}, {2, 1, 1}, {3, 1, 0}};
  for (const Row& row : rows) {
    zorxSetMirroredCull(&owner, row.own, row.mirrored);
    EXPECT_EQ((S().rasterizer >> 1) & 3, row.cull) << row.own << " mirrored " << row.mirrored;
    EXPECT_EQ(S().rasterizer & 1, 1u);  // fill untouched
  }
}

TEST(BridgeSampler, CreationAndDrawFlags) {
  zorxSamplerHolder holder;
  ASSERT_EQ(zorxCreateSampler(&holder), 0);
  ASSERT_NE(holder.sampler, nullptr);
  EXPECT_EQ(holder.sampler->flags, 3u);
  EXPECT_FLOAT_EQ(holder.sampler->maxLod, 16.0f);
  struct Row {
    uint32_t flags;
    uint32_t filter, u, v;
  };
  const Row rows[] = {{0x40 | 0x1000, 3, 0, 2}, {0x2000, 0, 2, 0}, {0, 0, 2, 2}, {0x3040, 3, 0, 0}};
  holder.sampler->flags = 0x00530FFF;  // comparison and anisotropy codes set, w mirror-once
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    zorxSetSamplerFromDrawFlags(&holder, row.flags);
    const uint32_t w = holder.sampler->flags;
    EXPECT_EQ(w & 15, row.filter);
    EXPECT_EQ((w >> 4) & 15, row.u);
    EXPECT_EQ((w >> 8) & 15, row.v);
    EXPECT_EQ((w >> 12) & 15, 0u);
    EXPECT_EQ(w >> 16, 0x53u);
  }
  zorxDestroySampler(&holder);
  EXPECT_EQ(holder.sampler, nullptr);
}

// The commands of one list in execution order.
std::vector<rxDrawCommand*> Commands(rxCommandList* list) {
  std::vector<rxDrawCommand*> out;
  list->SortByKey();
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) out.push_back(c);
  return out;
}

class BridgeStateCommandTest : public BridgeRenderStateTest {
 protected:
  void SetUp() override {
    BridgeRenderStateTest::SetUp();
    list = pool.AcquireList();
  }
  void TearDown() override {
    pool.Reset();
    BridgeRenderStateTest::TearDown();
  }
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = nullptr;
};

TEST_F(BridgeStateCommandTest, CommitRecordsUpdateThenSetWithThePresetsInheritMask) {
  const uint32_t masks[kZorxPresetCount] = {0x281800, 0x80000, 0x80000, 0x280000, 0x280000, 0x280000, 0x280000};
  for (uint32_t preset = 0; preset < kZorxPresetCount; ++preset) {
    SCOPED_TRACE(preset);
    pool.Reset();
    list = pool.AcquireList();
    zorxResetSharedRenderState(&owner);
    zorxApplyStatePreset(&owner, preset);
    const uint64_t key = zorxMakeSortKey(3, 0, 0);
    zorxCommitRenderState(&owner, list, key);
    EXPECT_EQ(list->NodeCount(), 1u);  // one run: both under the same key
    const std::vector<rxDrawCommand*> c = Commands(list);
    ASSERT_EQ(c.size(), 2u);
    auto* update = dynamic_cast<rxDrawCommand_UpdateRenderState*>(c[0]);
    auto* set = dynamic_cast<rxDrawCommand_SetRenderState*>(c[1]);
    ASSERT_NE(update, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(update->kind, 4u);
    EXPECT_EQ(set->kind, 5u);
    EXPECT_EQ(update->overrideMask, masks[preset]);
    EXPECT_EQ(update->desc.depthStencil, S().depthStencil);  // a copy of the block as filled
    EXPECT_EQ(update->block, S().block);
    EXPECT_EQ(set->block, S().block);
    EXPECT_EQ(set->key, key);
  }
}

TEST_F(BridgeStateCommandTest, SamplerAndConstantBufferBindings) {
  zorxSamplerHolder holder;
  zorxCreateSampler(&holder);
  zorxRecordUpdateSampler(&holder, list, 1);
  zorxRecordBindSampler(&holder, 3, list, 2);
  rxConstantBuffer* buffer = reinterpret_cast<rxConstantBuffer*>(0x1000);  // only carried
  zorxRecordBindConstantBuffer(list, 3, 0, buffer);
  zorxRecordBindConstantBuffer(list, 4, 5, nullptr);
  const std::vector<rxDrawCommand*> c = Commands(list);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]->kind, 12u);
  auto* sampler = dynamic_cast<rxDrawCommand_BindSampler*>(c[1]);
  ASSERT_NE(sampler, nullptr);
  EXPECT_EQ(sampler->kind, 13u);
  EXPECT_EQ(sampler->stage, 7u);
  EXPECT_EQ(sampler->slot, 3);
  EXPECT_EQ(sampler->sampler, holder.sampler->holder);
  struct Row {
    int index;
    uint16_t slot;
    const rxConstantBuffer* buffer;
  };
  for (const Row& row : {Row{2, 0, buffer}, Row{3, 5, nullptr}}) {
    auto* bind = dynamic_cast<rxDrawCommand_BindConstantBuffer*>(c[row.index]);
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->kind, 9u);
    EXPECT_EQ(bind->stage, 7u);
    EXPECT_EQ(bind->slot, row.slot);
    EXPECT_EQ(bind->buffer, row.buffer);
  }
  pool.Reset();
  zorxDestroySampler(&holder);
}

}  // namespace

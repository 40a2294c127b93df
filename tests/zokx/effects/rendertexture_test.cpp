// Render textures and their manager: target ids, creation by kind, lending
// by size and usage, resize order and the scratch targets, against a
// recorder of the bridge's render-target calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/zokxrendertexture.h"

namespace {

std::vector<std::string> g_calls;
uint64_t g_free = 1u << 30;

class RenderTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_free = 1u << 30;
    ops_.create = [](int32_t id, uint32_t w, uint32_t h, uint32_t, uint32_t) {
      g_calls.push_back("create " + std::to_string(id) + " " + std::to_string(w) + "x" + std::to_string(h));
      g_free -= 100;
    };
    ops_.createAlias = [](int32_t id, uint32_t, uint32_t, uint32_t, uint32_t, int32_t source) {
      g_calls.push_back("alias " + std::to_string(id) + " on " + std::to_string(source));
    };
    ops_.createMulti = [](uint32_t count, const int32_t* ids, int32_t depth, uint32_t, uint32_t, uint32_t, uint32_t) {
      std::string s = "multi";
      for (uint32_t n = 0; n < count; ++n) s += " " + std::to_string(ids[n]);
      g_calls.push_back(s + " depth " + std::to_string(depth));
    };
    ops_.destroy = [](int32_t id) { g_calls.push_back("destroy " + std::to_string(id)); };
    ops_.setSampleCount = [](int32_t id, uint32_t n) {
      g_calls.push_back("samples " + std::to_string(id) + " " + std::to_string(n));
    };
    ops_.freeVideoMemory = [] { return g_free; };
    zokxSetRenderTargetOps(&ops_);
    zokxRenderTextureManager::Initialize();
    m_ = zokxRenderTextureManager::GetInstance();
  }
  void TearDown() override {
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
  }
  zokxRenderTargetOps ops_{};
  zokxRenderTextureManager* m_ = nullptr;
};

TEST_F(RenderTextureTest, AcquireLendsTheSmallestFreeMatchAndTheFirstOfEqualAreas) {
  zokxRenderTexture* large = m_->CreateTexture(1920, 1080, 1, 0, 1);
  zokxRenderTexture* first = m_->CreateTexture(1024, 768, 1, 0, 1);
  zokxRenderTexture* second = m_->CreateTexture(768, 1024, 1, 0, 1);  // the same area
  m_->CreateTexture(2048, 2048, 3, 0, 1);                             // another format
  m_->CreateTexture(1024, 768, 1, 0, 2);                              // another usage
  EXPECT_EQ(m_->CountMatching(0, 700, 700, 1, 1), 3u);
  EXPECT_EQ(m_->Acquire(0, 700, 700, 1, 1), first);
  EXPECT_EQ(m_->Acquire(0, 700, 700, 1, 1), second);
  EXPECT_EQ(m_->Acquire(0, 700, 700, 1, 1), large);
  EXPECT_EQ(m_->Acquire(0, 700, 700, 1, 1), nullptr);
  EXPECT_EQ(m_->CountMatching(0, 700, 700, 1, 1), 3u);  // in use or not
  m_->Release(second);
  m_->Release(nullptr);
  EXPECT_EQ(m_->Acquire(0, 1, 1, 1, 3), second);
}

TEST_F(RenderTextureTest, SizeRequestsAreMinimums) {
  m_->CreateTexture(1024, 768, 1, 0, 1);
  const struct {
    uint32_t w, h;
    bool lent;
  } cases[] = {{800, 600, true}, {800, 800, false}, {1024, 768, true}, {1025, 1, false}};
  for (const auto& c : cases) {
    zokxRenderTexture* t = m_->Acquire(0, c.w, c.h, 1, 1);
    EXPECT_EQ(t != nullptr, c.lent) << c.w << "x" << c.h;
    m_->Release(t);
  }
}

TEST_F(RenderTextureTest, ReservedTexturesAreNotLentUntilReleased) {
  zokxRenderTexture* t = m_->CreateTexture(64, 64, 1, 0, 1, 3);
  EXPECT_EQ(t->inUse, 1);
  EXPECT_EQ(m_->Acquire(0, 1, 1, 1, 1), nullptr);
  m_->Release(t);
  EXPECT_EQ(m_->Acquire(0, 1, 1, 1, 1), t);
}

TEST_F(RenderTextureTest, TargetIdsByKind) {
  zokxRenderTexture* multi = m_->CreateMultiTexture(2, 0, 320, 240, 0x00020001, 0, 1);
  ASSERT_GE(multi->baseId, 0);
  EXPECT_EQ(multi->kind, zokxRenderTexture::kMulti);
  EXPECT_EQ(multi->GetTargetId(0), multi->baseId);
  EXPECT_EQ(multi->GetTargetId(1), multi->colourId + 2);
  EXPECT_EQ(multi->GetDepthTargetId(), multi->baseId + 4);
  EXPECT_EQ(g_calls.back(), "multi " + std::to_string(multi->baseId) + " " + std::to_string(multi->baseId + 2) +
                                " depth " + std::to_string(multi->baseId + 4));

  zokxRenderTexture* depth = m_->CreateTexture(512, 512, 0x00020000, 0);
  EXPECT_EQ(depth->colourId, -1);
  EXPECT_EQ(depth->depthId, depth->baseId);
  EXPECT_EQ(depth->GetDepthTargetId(), depth->baseId);

  zokxRenderTexture* given = m_->CreateMultiTexture(1, 77, 16, 16, 0x00020001, 0);
  EXPECT_EQ(given->GetDepthTargetId(), 77);

  // Per-frame copies add the current copy index.
  zokxRenderTexture* copies = m_->CreateTexture(8, 8, 1, 0, 1, zokxRenderTexture::kPerFrameCopy);
  zokxRenderTexture::SetCurrentCopy(1);
  EXPECT_EQ(copies->GetTargetId(0), copies->baseId + 1);
  EXPECT_EQ(depth->GetDepthTargetId(), depth->baseId);
  zokxRenderTexture::SetCurrentCopy(0);
}

TEST_F(RenderTextureTest, IdRangesOfLiveTexturesNeverMeet) {
  std::vector<zokxRenderTexture*> live;
  for (uint32_t i = 0; i < 12; ++i)
    live.push_back(i % 3 == 0 ? m_->CreateMultiTexture(1 + i % 4, 0, 8, 8, 0x00020001, 0)
                              : m_->CreateTexture(8, 8, 1, 0));
  // Freed ranges are taken again without overlapping the others.
  for (size_t i = 1; i < live.size(); i += 3) EXPECT_TRUE(m_->DestroyTexture(live[i]));
  for (size_t i = 1; i < live.size(); i += 3) live[i] = m_->CreateMultiTexture(3, 0, 8, 8, 0x00020001, 0);
  m_->Recreate(live[0], -1, 16, 16, -1, -1);
  struct Range {
    int64_t begin, end;
  };
  std::vector<Range> ranges;
  for (const zokxRenderTexture* t : live) {
    ASSERT_GE(t->baseId, 0);
    ranges.push_back({t->baseId, t->baseId + 2 * int64_t{t->targetCount} + t->copyCount});
  }
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
  for (size_t i = 1; i < ranges.size(); ++i) EXPECT_LE(ranges[i - 1].end, ranges[i].begin) << i;
  EXPECT_EQ(live[0]->GetWidth(), 16u);
}

TEST_F(RenderTextureTest, DestroyAndReleaseTearTargetsDownAndCountMemory) {
  zokxRenderTexture* t = m_->CreateMultiTexture(2, 0, 32, 32, 0x00020001, 0);
  const int32_t base = t->baseId;
  EXPECT_EQ(t->memory.counters[0], 0u);  // the recorder's multi creation takes nothing
  zokxRenderTexture* single = m_->CreateTexture(32, 32, 1, 0);
  EXPECT_EQ(single->memory.counters[0], 100u);
  zokxRenderTexture outside;
  EXPECT_FALSE(m_->DestroyTexture(&outside));
  g_calls.clear();
  EXPECT_TRUE(m_->DestroyTexture(t));
  const std::vector<std::string> destroyed = {"destroy " + std::to_string(base), "destroy " + std::to_string(base + 2)};
  EXPECT_EQ(g_calls, destroyed);
  EXPECT_EQ(m_->GetCount(), 1u);
}

void RecreateAt(zokxRenderTexture* t, void* size) {
  const int32_t s = *static_cast<int32_t*>(size);
  zokxRenderTextureManager::GetInstance()->Recreate(t, -1, s, s, -1, -1);
}

TEST_F(RenderTextureTest, ResizeTearsAliasesDownFirstAndRebuildsThemOnTheirOwner) {
  int32_t size = 256;
  zokxRenderTexture* owner = m_->CreateTexture(128, 128, 1, 0);
  zokxRenderTexture* fixed = m_->CreateTexture(4, 4, 1, 0);
  zokxRenderTexture* alias = m_->CreateAliasTexture(128, 128, 1, 0, owner->GetTargetId(0));
  owner->SetResizeCallback(&RecreateAt, &size);
  // The alias follows its owner's new colour target.
  alias->SetResizeCallback(
      [](zokxRenderTexture* t, void* o) {
        auto* ownerTexture = static_cast<zokxRenderTexture*>(o);
        t->aliasId = ownerTexture->GetTargetId(0);
        zokxRenderTextureManager::GetInstance()->Recreate(t, -1, 256, 256, -1, -1);
      },
      owner);
  const int32_t oldAlias = alias->GetTargetId(0), oldOwner = owner->GetTargetId(0);
  const int32_t fixedId = fixed->GetTargetId(0);
  g_calls.clear();
  m_->OnScreenResize();
  const auto at = [](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) - g_calls.begin(); };
  EXPECT_LT(at("destroy " + std::to_string(oldAlias)), at("destroy " + std::to_string(oldOwner)));
  EXPECT_EQ(at("destroy " + std::to_string(fixedId)), static_cast<long>(g_calls.size()));  // no callback: kept
  EXPECT_EQ(g_calls.back(),
            "alias " + std::to_string(alias->GetTargetId(0)) + " on " + std::to_string(owner->GetTargetId(0)));
  EXPECT_EQ(owner->GetWidth(), 256u);
  EXPECT_EQ(fixed->GetWidth(), 4u);
}

// A texture made on first use takes its ids and follows resizes without a
// bridge target or video memory; the first borrow makes its targets at the
// size in force, and later resizes make them again at once.
TEST_F(RenderTextureTest, TexturesMadeOnFirstUseGetTheirTargetsFromTheFirstBorrow) {
  int32_t size = 256;
  zokxRenderTexture* t = m_->CreateMultiTexture(2, 0, 128, 128, 0x00020001, 0, 4, zokxRenderTexture::kMadeOnFirstUse);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsWaitingForFirstUse());
  EXPECT_GE(t->baseId, 0);
  t->SetResizeCallback(&RecreateAt, &size);
  m_->OnScreenResize();
  EXPECT_EQ(t->GetWidth(), 256u);
  for (const std::string& call : g_calls) EXPECT_EQ(call.rfind("multi", 0), std::string::npos) << call;
  EXPECT_EQ(m_->CountMatching(zokxRenderTexture::kMulti, 200, 200, 0x00020001, 4), 1u);
  EXPECT_EQ(m_->Acquire(zokxRenderTexture::kMulti, 300, 300, 0x00020001, 4), nullptr);  // too small

  g_calls.clear();
  ASSERT_EQ(m_->Acquire(zokxRenderTexture::kMulti, 200, 200, 0x00020001, 4), t);
  EXPECT_FALSE(t->IsWaitingForFirstUse());
  const std::string made = "multi " + std::to_string(t->GetTargetId(0)) + " " + std::to_string(t->GetTargetId(1)) +
                           " depth " + std::to_string(t->GetDepthTargetId());
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), made), 1);
  m_->Release(t);
  g_calls.clear();
  size = 64;
  m_->OnScreenResize();
  EXPECT_EQ(t->GetWidth(), 64u);
  EXPECT_EQ(g_calls.back().rfind("multi", 0), 0u);
}

TEST_F(RenderTextureTest, MissingScratchTargetsAreMinusOne) {
  zokxRenderTexture* a = m_->CreateTexture(64, 64, 1, 0, 1);
  zokxRenderTexture* b = m_->CreateTexture(64, 64, 1, 0, 1);
  m_->CreateTexture(64, 64, 3, 0, 1);  // another format never serves
  m_->RefreshScratchTargets();
  EXPECT_EQ(m_->GetScratchTargetId(0), a->GetTargetId(0));
  EXPECT_EQ(m_->GetScratchTargetId(1), b->GetTargetId(0));
  EXPECT_EQ(m_->GetScratchTargetId(2), -1);
  EXPECT_EQ(m_->GetScratchTargetId(3), -1);
  EXPECT_EQ(m_->GetScratchTargetId(4), -1);
  EXPECT_EQ(a->inUse + b->inUse, 0);  // given back
}

// The scratch ids are only names: picking them makes no waiting texture,
// while a real borrow of the same texture still makes it.
TEST_F(RenderTextureTest, ScratchTargetsLeaveTexturesWaitingForFirstUseUnmade) {
  zokxRenderTexture* waiting = m_->CreateTexture(64, 64, 1, 0, 1, zokxRenderTexture::kMadeOnFirstUse);
  zokxRenderTexture* made = m_->CreateTexture(64, 64, 1, 0, 1);
  g_calls.clear();
  m_->RefreshScratchTargets();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(waiting->IsWaitingForFirstUse());
  EXPECT_EQ(m_->GetScratchTargetId(0), waiting->GetTargetId(0));
  EXPECT_EQ(m_->GetScratchTargetId(1), made->GetTargetId(0));
  EXPECT_EQ(waiting->inUse + made->inUse, 0);
  ASSERT_EQ(m_->Acquire(0, 64, 64, 1, 1), waiting);
  EXPECT_FALSE(waiting->IsWaitingForFirstUse());
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back(), "create " + std::to_string(waiting->GetTargetId(0)) + " 64x64");
}

}  // namespace

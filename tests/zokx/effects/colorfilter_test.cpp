#include <gtest/gtest.h>

#include <vector>

#include "effects/zokxcolorfilter.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxrenderlayertable.h"

namespace {

std::vector<int> g_drawn;

std::vector<int> g_updated;

struct TaggedFilter : zokxColorFilter {
  TaggedFilter(int tag, int32_t prio) : tag(tag) { priority = prio; }
  void Draw() override { g_drawn.push_back(tag); }
  void Update() override { g_updated.push_back(tag); }
  int tag;
};

TEST(ColorFilter, BlendModes) {
  const int32_t in[] = {0, 1, 2, 3, 4, -1};
  const int32_t out[] = {0, 1, 2, 3, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(zokxFilterBlendMode(in[i]), out[i]) << in[i];
}

TEST(ColorFilter, JobsDrawTheListOnTheScreenLayer) {
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(64);
  ASSERT_NE(env->GetCommandBuffer(), nullptr);
  zokxLayerSetRef ref(ZOKX_NEW zokxLayerSet("Screen_1", nullptr, zokxGetDefaultRenderLayerTable()));

  TaggedFilter low(1, 0), high(2, 10), dead(3, 5), off(4, 7);
  dead.state = 0;
  off.drawSwitch = 0;
  zokxColorFilterList list;
  for (zokxColorFilter* f : {static_cast<zokxColorFilter*>(&low), static_cast<zokxColorFilter*>(&dead),
                             static_cast<zokxColorFilter*>(&high), static_cast<zokxColorFilter*>(&off)})
    list.push_back(f);

  zokxColorFilterDrawCommand* job = env->GetCommandBuffer()->CreateColorFilterJob();
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->next, nullptr);
  EXPECT_EQ(job->depth, 0.0f);
  job->Draw(nullptr);  // no list: nothing
  job->list = &list;

  // No current reference, then a secondary id of 0xFF: nothing draws.
  g_drawn.clear();
  job->Draw(nullptr);
  env->AddLayerRef(&ref);
  job->Draw(nullptr);
  EXPECT_TRUE(g_drawn.empty());
  // With the secondary id on a layer: live, switched-on filters by priority.
  ref.secondary = 2;
  job->Draw(nullptr);
  EXPECT_EQ(g_drawn, (std::vector<int>{2, 1}));

  // A full buffer gives no job.
  while (env->GetCommandBuffer()->CreateColorFilterJob() != nullptr) {
  }
  EXPECT_EQ(env->GetCommandBuffer()->CreateColorFilterJob(), nullptr);
  env->GetCommandBuffer()->ResetFrame();
  EXPECT_NE(env->GetCommandBuffer()->CreateColorFilterJob(), nullptr);
  zokxDrawCommandBuffer empty(0);
  EXPECT_EQ(empty.Allocate(16), nullptr);

  env->RemoveLayerRef(&ref);
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

// The main thread's environment with a command buffer and the layer
// registries; screens are layer sets referenced from the environment.
class ColorFilterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1024);
    manager_ = env_->GetColorFilterManager();
    g_drawn.clear();
    g_updated.clear();
  }
  void TearDown() override {
    env_->ClearLayerRefs();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  TaggedFilter* Add(int tag, int32_t key) {
    manager_->PushHeap();
    auto* filter = ZOKX_NEW TaggedFilter(tag, key);
    manager_->PopHeap();
    manager_->GetList().push_back(filter);
    return filter;
  }
  zokxDrawEnv* env_ = nullptr;
  zokxColorFilterManager* manager_ = nullptr;
};

TEST_F(ColorFilterManagerTest, CreateKnowsOnlyItsKinds) {
  ASSERT_NE(manager_, nullptr);
  EXPECT_EQ(manager_->GetLayerId(), -1);
  zokxColorFilter* base = manager_->Create(0, 4);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->kind, 0);
  EXPECT_EQ(base->priority, 4);
  EXPECT_EQ(base->state, 1);
  for (int32_t kind : {-1, 5, 99}) EXPECT_EQ(manager_->Create(kind, 0), nullptr) << kind;
  EXPECT_EQ(manager_->GetCount(), 1u);
  EXPECT_TRUE(manager_->Contains(base));
  int other = 0;
  EXPECT_FALSE(manager_->Contains(reinterpret_cast<zokxColorFilter*>(&other)));
  manager_->Clear();
  EXPECT_EQ(manager_->GetCount(), 0u);
}

TEST_F(ColorFilterManagerTest, FiltersDrawByDescendingUnsignedKeyAndKeepTiesInOrder) {
  zokxLayerSetRef ref(ZOKX_NEW zokxLayerSet("Screen_0", nullptr, zokxGetDefaultRenderLayerTable()));
  ref.secondary = 2;
  env_->AddLayerRef(&ref);

  TaggedFilter* low = Add(1, 1);
  TaggedFilter* firstFive = Add(2, 5);
  Add(3, 5);
  Add(4, -1);  // 0xFFFFFFFF as an unsigned key
  manager_->Draw();
  EXPECT_EQ(g_drawn, (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(manager_->GetAt(1), firstFive);
  EXPECT_EQ(manager_->GetAt(3), low);
  EXPECT_EQ(manager_->GetAt(4), nullptr);

  manager_->disabled = 1;
  g_drawn.clear();
  manager_->Draw();
  EXPECT_TRUE(g_drawn.empty());
}

TEST_F(ColorFilterManagerTest, SwitchesChooseUpdateAndDrawAndDeadFiltersGo) {
  zokxLayerSetRef ref(ZOKX_NEW zokxLayerSet("Screen_0", nullptr, zokxGetDefaultRenderLayerTable()));
  ref.secondary = 2;
  env_->AddLayerRef(&ref);

  TaggedFilter* hidden = Add(1, 3);
  hidden->drawSwitch = 0;
  TaggedFilter* frozen = Add(2, 2);
  frozen->updateSwitch = 0;
  TaggedFilter* dying = Add(3, 1);
  dying->state = 0;

  manager_->Ctrl();
  manager_->Draw();
  EXPECT_EQ(g_updated, (std::vector<int>{1}));
  EXPECT_EQ(g_drawn, (std::vector<int>{2}));
  EXPECT_EQ(manager_->GetCount(), 2u);
  EXPECT_FALSE(manager_->Contains(dying));
}

TEST_F(ColorFilterManagerTest, LayerIdPutsOneCommandInEveryScreenThatHasTheLayer) {
  zokxRenderLayerTable noReduction;
  noReduction.AddLayer("NORMAL", "TRANSPARENT", 3, 2000, 1);
  zokxLayerSetRef screens[3] = {
      zokxLayerSetRef(ZOKX_NEW zokxLayerSet("Screen_0", nullptr, zokxGetDefaultRenderLayerTable())),
      zokxLayerSetRef(ZOKX_NEW zokxLayerSet("Screen_1", nullptr, zokxGetDefaultRenderLayerTable())),
      zokxLayerSetRef(ZOKX_NEW zokxLayerSet("Screen_2", nullptr, &noReduction)),
  };
  for (zokxLayerSetRef& screen : screens) {
    screen.secondary = 3;
    env_->AddLayerRef(&screen);
  }
  Add(1, 0);
  manager_->SetLayerId(15);
  manager_->Draw();
  EXPECT_TRUE(g_drawn.empty());  // nothing at once

  std::vector<zokxLayer*> layers;
  for (zokxLayerSetRef& screen : screens) {
    zokxLayerSelector* selector = screen.GetSelector(15);
    zokxLayer* layer = selector != nullptr ? selector->Select(1.0f) : nullptr;
    layers.push_back(layer);
  }
  ASSERT_NE(layers[0], nullptr);
  ASSERT_NE(layers[1], nullptr);
  EXPECT_EQ(layers[2], nullptr);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(layers[i]->GetNodeCount(), 1u) << i;
    layers[i]->GetFirstNode()->Draw(layers[i]);
  }
  EXPECT_EQ(g_drawn, (std::vector<int>{1, 1}));  // once per screen

  // A full buffer skips the screens.
  for (zokxLayer* layer : layers)
    if (layer != nullptr) layer->Clear();
  while (env_->GetCommandBuffer()->Allocate(16) != nullptr) {
  }
  manager_->Draw();
  EXPECT_FALSE(layers[0]->HasNodes());
  EXPECT_FALSE(layers[1]->HasNodes());
}

}  // namespace

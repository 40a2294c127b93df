#include <gtest/gtest.h>

#include <vector>

#include "render/zokxcolorfilter.h"
#include "render/zokxdrawcommandbuffer.h"
#include "render/zokxdrawenv.h"
#include "render/zokxlayer.h"
#include "render/zokxlayerset.h"
#include "render/zokxrenderlayertable.h"
#include "render/zokxtrailforcefield.h"

namespace {

std::vector<int> g_drawn;

struct TaggedFilter : zokxColorFilter {
  TaggedFilter(int tag, int32_t prio) : tag(tag) { priority = prio; }
  void Draw() override { g_drawn.push_back(tag); }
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

  zokxColorFilterJob* job = env->GetCommandBuffer()->CreateColorFilterJob();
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

TEST(TrailForceField, DetachFreezesOnlyAFollowingField) {
  zokxTrailForceField loose;
  loose.Detach();
  EXPECT_EQ(loose.frozen, 0);
  loose.frozen = 1;
  loose.Detach();
  EXPECT_EQ(loose.frozen, 1);
  int node = 0;
  zokxTrailForceField following;
  following.followedNode = &node;
  following.Detach();
  EXPECT_EQ(following.followedNode, nullptr);
  EXPECT_EQ(following.frozen, 1);
}

}  // namespace

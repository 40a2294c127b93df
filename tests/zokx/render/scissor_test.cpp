// Deferred scissor commands: at once without a layer, recorded into a
// layer's list and carried out when it draws.
#include <gtest/gtest.h>

#include <vector>

#include "memory/zokxmemory.h"
#include "render/zokxdrawcommandbuffer.h"
#include "render/zokxdrawenv.h"
#include "render/zokxlayer.h"
#include "render/zokxscissorcommand.h"
#include "render/zokxshaderservices.h"

namespace {
std::vector<std::vector<int32_t>> g_calls;
}

TEST(ScissorCommand, ImmediateOrRecordedIntoTheLayer) {
  g_calls.clear();
  zokxShaderServices s;
  s.setScissorFull = [](int32_t priority) { g_calls.push_back({priority}); };
  s.setScissor = [](int32_t x, int32_t y, int32_t w, int32_t h, int32_t priority) {
    g_calls.push_back({x, y, w, h, priority});
  };
  zokxSetShaderServices(&s);

  zokxScissorFullScreen(5, nullptr);
  zokxScissorRect(1, 2, 3, 4, 6, nullptr);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1], (std::vector<int32_t>{1, 2, 3, 4, 6}));

  zokxLayer layer("ui", nullptr);
  // Without a draw command buffer, a layer's command is dropped.
  zokxDrawEnv* bare = zokxDrawEnv::CreateForThread();
  zokxScissorRect(1, 1, 1, 1, 1, &layer);
  EXPECT_FALSE(layer.HasNodes());
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(bare);

  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(sizeof(zokxScissorCommand) * 2 + 16);
  zokxScissorRect(10, 20, 30, 40, 7, &layer);
  zokxScissorFullScreen(8, &layer);
  zokxScissorFullScreen(9, &layer);  // no room left
  EXPECT_EQ(layer.GetNodeCount(), 2u);
  EXPECT_EQ(g_calls.size(), 2u) << "recorded, not carried out";
  for (zokxDrawNode* n = layer.GetFirstNode(); n; n = n->next) n->Draw(&layer);
  ASSERT_EQ(g_calls.size(), 4u);
  EXPECT_EQ(g_calls[2], (std::vector<int32_t>{10, 20, 30, 40, 7}));
  EXPECT_EQ(g_calls[3], (std::vector<int32_t>{8}));
  layer.Clear();
  env->GetCommandBuffer()->ResetFrame();
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zokxSetShaderServices(nullptr);
}

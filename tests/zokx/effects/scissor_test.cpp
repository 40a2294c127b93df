// Deferred scissor commands: at once without a layer, recorded into a
// layer's list and carried out when it draws.
#include <gtest/gtest.h>

#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxdrawcommand.h"
#include "memory/zokxmemory.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxscissorcommand.h"
#include "effects/zokxshaderservices.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxscreen.h"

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

// Through the render bridge: each call records a SetScreenScissor on the
// calling thread at the depth-sorted position of its priority, the
// rectangle or the screen's own scissor.
TEST(ScissorCommand, BridgeRecordsAtThePriorityDepth) {
  if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = pool.AcquireList();
  zorxGetThreadDrawContext()->commandList = list;
  zorxSetViewport(0, 0, 1280, 720, 0, 1);

  zokxScissorRect(10, 20, 30, 40, 300, nullptr);
  zokxScissorFullScreen(200, nullptr);
  struct Want {
    float depth;
    int32_t left, top, right, bottom;
  } wants[] = {{300.0f, 10, 20, 40, 60}, {200.0f, 0, 0, 1280, 720}};

  std::vector<const rxDrawCommand_SetScreenScissor*> got;
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) {
      ASSERT_EQ(c->kind, 20u);
      got.push_back(static_cast<const rxDrawCommand_SetScreenScissor*>(c));
    }
  ASSERT_EQ(got.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i]->key, zorxMakeSortKey(zorxGetSequence(), 3, zorxDepthKey(wants[i].depth)));
    EXPECT_EQ(got[i]->rect.left, wants[i].left);
    EXPECT_EQ(got[i]->rect.top, wants[i].top);
    EXPECT_EQ(got[i]->rect.right, wants[i].right);
    EXPECT_EQ(got[i]->rect.bottom, wants[i].bottom);
    EXPECT_EQ(got[i]->rect.space, 0u);
  }
  zorxGetThreadDrawContext()->commandList = nullptr;
  pool.Reset();
}

// Screen sprites recorded into a layer: the command keeps the screen-scaled
// matrix and a copy of the description, and the caller's matrix stack is
// left as it was.
#include <gtest/gtest.h>

#include "threadmatrixstack.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxview.h"
#include "memory/zokxmemory.h"
#include "render/zokxspritedrawcommand.h"
#include "renderbridge/zorxmatrixstack.h"

TEST(ScreenSprite, RecordedWithTheScreenScaledMatrix) {
  testsupport::ThreadMatrixStackGuard guard;
  alignas(16) float stack[4 * 16];
  zorxSetMatrixStack(stack, 4);
  zorxTranslateMatrix(3.0f, 4.0f, 0.0f);
  float before[16];
  zorxGetMatrix(before);

  zokxLayer layer("sprites", nullptr);
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(4 * sizeof(zokxSpriteDrawCommand));
  zorxSpriteDesc desc;
  desc.x = 0.25f;
  desc.texture = 7;
  zokxDrawScreenSprite(&desc, &layer);
  desc.x = 0.5f;  // the command keeps its own copy

  ASSERT_EQ(layer.GetNodeCount(), 1u);
  auto* command = static_cast<zokxSpriteDrawCommand*>(layer.GetFirstNode());
  EXPECT_EQ(command->desc.x, 0.25f);
  EXPECT_EQ(command->desc.texture, 7u);
  EXPECT_EQ(command->matrix[0], zokxViewLogicalWidth());
  EXPECT_EQ(command->matrix[5], zokxViewLogicalHeight());
  EXPECT_EQ(command->matrix[10], 1.0f);
  EXPECT_EQ(command->matrix[12], 0.0f);  // identity, then the scale
  float after[16];
  zorxGetMatrix(after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;

  layer.Clear();
  env->GetCommandBuffer()->ResetFrame();
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zorxSetMatrixStack(nullptr, 0);
}

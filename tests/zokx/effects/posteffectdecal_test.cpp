#include "effects/zokxposteffectdecal.h"

#include <gtest/gtest.h>

namespace {

TEST(PostEffectDecal, SlotsHoldTheirStartUpValues) {
  const zokxPostEffectDecal* decal = zokxPostEffectDecal::Get();
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->state, 1);
  EXPECT_EQ(decal->view, nullptr);
  EXPECT_EQ(decal->colourId | decal->secondColourId | decal->depthId, 0);
  for (int index : {0, 255}) {
    SCOPED_TRACE(index);
    const zokxDecalSlot& s = decal->slots[index];
    EXPECT_EQ(s.active, 0u);
    EXPECT_EQ(s.visible, 1u);
    EXPECT_EQ(s.mode, 0u);
    EXPECT_EQ(s.textureId, 0u);
    EXPECT_EQ(s.scale.x, 1.0f);
    EXPECT_EQ(s.scale.y, 1.0f);
    EXPECT_EQ(s.scale.z, 1.0f);
    EXPECT_EQ(s.up.x, 0.0f);
    EXPECT_EQ(s.up.y, 0.0f);
    EXPECT_EQ(s.up.z, -1.0f);
    EXPECT_EQ(s.position.x, 0.0f);
    EXPECT_EQ(s.direction.z, 0.0f);
    EXPECT_EQ(s.nearDistance, 8.0f);
    EXPECT_EQ(s.farDistance, 524288.0f);
    EXPECT_EQ(s.zClipA, 0.0f);
    EXPECT_EQ(s.zClipB, 1.0f);
    EXPECT_EQ(s.zClipC, 1.0f);
    EXPECT_EQ(s.meshVertices, nullptr);
    EXPECT_EQ(s.meshVertexCount, 0u);
  }
}

}  // namespace

// A clump built from a container (clump, coord, model and material chunks)
// drawn through the "OPAQUE" layer on the OpenGL device (llvmpipe): the
// model's quad covers its pixels and follows its coord when the coord moves.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxview.h"
#include "clumpdrawgpufixture.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "modelchunkwriter.h"
#include "renderbridge/zorx.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using Image = testsupport::GpuImage;

class ClumpDrawGpu : public testsupport::ClumpDrawGpuFixture {
 protected:
  // One frame: clear, the clump's items into the layers, "OPAQUE" drawn.
  Image Frame(zokxClump* clump) {
    return DrawOpaque([&] { clump->Draw(); });
  }
};

TEST_F(ClumpDrawGpu, ModelCoversItsPixelsAndFollowsItsCoord) {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  testsupport::CoordPayload coord;
  coord.translation[0] = 0.5f;
  const uint32_t c0 = w.AddChunk("zokxChunkCoord", "c0", coord.Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.zod = testsupport::YellowQuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t m = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload clump;
  clump.coords = {w.LocalIndex(c0)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(m)}}};
  clump.extraGroups = {{0.0f, {w.LocalIndex(m)}}};
  w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "body"));
  auto* body = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  ASSERT_NE(body, nullptr);
  ASSERT_NE(static_cast<zokxChunkModel*>(d->FindChunk(&zokxChunkTypeModel, "quad"))->modelKey, 0u);

  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  // The coord at x = 0.5: the quad spans x 0.25..0.75, y -0.25..0.25 of the
  // screen, pixels 40..56 across and 24..40 down.
  Image first = Frame(body);
  ASSERT_EQ(first.width, 64u);
  EXPECT_EQ(first.At(48, 32), yellow);
  EXPECT_EQ(first.At(41, 25), yellow);
  EXPECT_EQ(first.At(54, 38), yellow);
  EXPECT_EQ(first.At(16, 32), black);
  EXPECT_EQ(first.At(48, 10), black);
  EXPECT_EQ(first.At(36, 32), black);

  // The coord moves to x = -0.5: the quad follows.
  zokxMatrix44 left;
  zokxMatrix44::Translation(left, zokxVector3(-0.5f, 0.0f, 0.0f));
  body->GetCoordNode(0)->SetMatrix(left);
  body->UpdateMatrices();
  Image second = Frame(body);
  EXPECT_EQ(second.At(16, 32), yellow);
  EXPECT_EQ(second.At(48, 32), black);
  zokxDestroy(body);
}

}  // namespace

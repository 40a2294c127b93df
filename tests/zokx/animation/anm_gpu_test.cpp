// An animation chunk played on a clump from the same container, drawn
// through the "OPAQUE" layer on the OpenGL device (llvmpipe): one coord
// turns half a circle over 100 frames, and the model on the coord beneath it
// is found where the turn has carried it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxview.h"
#include "anmchunkwriter.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkanmctrl.h"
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

class AnmDrawGpu : public testsupport::ClumpDrawGpuFixture {
 protected:
  // One frame: clear, the animation's clumps into the layers, "OPAQUE"
  // drawn.
  Image Frame(zokxAnm& anm) {
    return DrawOpaque([&] { anm.Draw(); });
  }
};

TEST_F(AnmDrawGpu, ModelFollowsTheAnimatedCoord) {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  // c0 at the origin turns; c1 sits 0.5 along its x axis and carries the
  // quad.
  const uint32_t c0 = w.AddChunk("zokxChunkCoord", "c0", testsupport::CoordPayload().Bytes(103), 103);
  testsupport::CoordPayload arm;
  arm.translation[0] = 0.5f;
  const uint32_t c1 = w.AddChunk("zokxChunkCoord", "c1", arm.Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.coord = 1;     // on c1
  model.zod = testsupport::YellowQuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t m = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload clump;
  clump.coords = {w.LocalIndex(c0), w.LocalIndex(c1)};
  clump.parents = {0xFFFF, 0};
  clump.groups = {{0.0f, {0xFFFFFFFFu, w.LocalIndex(m)}}};
  clump.extraGroups = clump.groups;
  const uint32_t body = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);

  // Rotation keys (stored as the conjugate of the turn): none at frame 0,
  // half a circle about z at frame 100.
  constexpr uint32_t kEnd = 0xFFFFFFFFu;
  testsupport::AnmPayload anm;
  anm.endFrame = 100;
  anm.clumps.push_back({w.LocalIndex(body), {w.AddExtraReference("c0_ref", c0)}, {}});
  anm.records.push_back(
      {0,
       0,
       kZokxAnmCtrlCoord,
       {testsupport::AnmFrameCurve(1, 10, {{0, {0, 0, 0, 1}}, {100, {0, 0, -1, 0}}, {kEnd, {0, 0, -1, 0}}})}});
  w.AddChunk("zokxChunkAnm", "turn", anm.Bytes(103), 103);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "turn"));
  ASSERT_NE(chunk, nullptr);

  zokxAnm player;
  player.attachedOnly = 0;  // every model of the clump shows
  player.Play(chunk);
  ASSERT_EQ(player.GetEntryCount(), 1u);
  ASSERT_NE(player.entries[0].clump, nullptr);
  ASSERT_NE(player.bindings[0].target, nullptr);

  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  // Frame 0: the quad at x = 0.5 (pixels 40..56 across, 24..40 down).
  player.Apply();
  Image first = Frame(player);
  ASSERT_EQ(first.width, 64u);
  EXPECT_EQ(first.At(48, 32), yellow);
  EXPECT_EQ(first.At(32, 16), black);

  // Frame 50: a quarter turn carries it to y = 0.5 (pixels 24..40 across,
  // 8..24 down).
  EXPECT_EQ(player.Step(50), -1);
  player.Apply();
  Image second = Frame(player);
  EXPECT_EQ(second.At(32, 16), yellow);
  EXPECT_EQ(second.At(48, 32), black);
  EXPECT_EQ(second.At(32, 48), black);
  player.ApplyToClumps();
  player.Release();
}

}  // namespace

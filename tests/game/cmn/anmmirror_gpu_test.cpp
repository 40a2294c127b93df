// A shared animation played in mirror mode on a particular model, drawn
// through the "OPAQUE" layer on the OpenGL device (llvmpipe): the model sits
// on the root coord, which the animation places at x = +1; reflected across
// the x plane it is drawn at x = -1.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "anmchunkwriter.h"
#include "animation/zokxchunkanm.h"
#include "clumpdrawgpufixture.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "scenechunkwriter.h"
#include "cmn/kxanmmirror.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinwriter.h"

namespace {

class AnmMirrorDrawGpu : public testsupport::ClumpDrawGpuFixture {};

TEST_F(AnmMirrorDrawGpu, MirroredRootDrawsTheModelOnTheOtherSide) {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  // The shared model has the root alone; the particular one carries the
  // quad on its root "1cmn01t0_r".
  const uint32_t sharedRoot = w.AddChunk("zokxChunkCoord", "1cmn01t0", testsupport::CoordPayload().Bytes(103), 103);
  const uint32_t ownRoot = w.AddChunk("zokxChunkCoord", "1cmn01t0_r", testsupport::CoordPayload().Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.coord = 0;
  model.zod = testsupport::YellowQuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t quad = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload shared;
  shared.coords = {w.LocalIndex(sharedRoot)};
  shared.parents = {0xFFFF};
  const uint32_t body = w.AddChunk("zokxChunkClump", "1cmn01bod1", shared.Bytes(115), 115, "chara/1cmn01bod1.tgbin");
  testsupport::ClumpPayload own;
  own.coords = {w.LocalIndex(ownRoot)};
  own.parents = {0xFFFF};
  own.groups = {{0.0f, {w.LocalIndex(quad)}}};
  own.extraGroups = own.groups;
  w.AddChunk("zokxChunkClump", "1cmn01bod1_r", own.Bytes(115), 115, "chara/1cmn01bod1_r.tgbin");

  testsupport::AnmPayload anm;
  anm.endFrame = 100;
  anm.clumps.push_back({w.LocalIndex(body), {w.AddExtraReference("1cmn01t0", sharedRoot)}, {}});
  anm.records.push_back({0, 0, 1, {testsupport::AnmFloatCurve(0, 5, {1, 0, 0})}});
  w.AddChunk("zokxChunkAnm", "stand", anm.Bytes(103), 103);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "stand"));
  ASSERT_NE(chunk, nullptr);

  kxAnmMirror mirror;
  mirror.attachedOnly = 0;  // every model of the clump shows
  ASSERT_TRUE(mirror.Setup(d, "1cmn01bod1", "1cmn01t0", "_r"));
  mirror.SetMode(1);
  mirror.Play(chunk);
  ASSERT_EQ(mirror.entries[0].clump, mirror.GetTargetClump());

  // The quad spans x 0.75..1.25 unreflected (pixels 56..63 across) and
  // -1.25..-0.75 reflected (pixels 0..7); y -0.25..0.25 (24..40 down).
  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  struct Case {
    const char* name;
    int32_t plane, flip;
    uint32_t yellowAt, blackAt;
  } cases[] = {
      {"no plane: drawn where the animation puts it", 0, 0, 60, 3},
      {"x plane and x flip: drawn at x = -1", 1, 1, 3, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mirror.reflectPlane = c.plane;
    mirror.axisFlip = c.flip;
    mirror.Apply();
    testsupport::GpuImage image = DrawOpaque([&] { mirror.Draw(); });
    ASSERT_EQ(image.width, 64u);
    EXPECT_EQ(image.At(c.yellowAt, 32), yellow);
    EXPECT_EQ(image.At(c.blackAt, 32), black);
    mirror.ApplyToClumps();
  }
}

}  // namespace

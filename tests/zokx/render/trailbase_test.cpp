// The trail's own work, run on the calling thread (no draw workers): the
// sampling and the switch table, the strip built through the history, the
// width keys and the speed-scaled limits, the fades, the force fields, and
// the quads a draw records into its layer set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxtraildrawitem.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtrailbase.h"
#include "render/zokxtraildrawpool.h"
#include "render/zokxtrailforcefield.h"

namespace {

zokxTrailParams Params(uint32_t historyLength, uint32_t subdivisions) {
  zokxTrailParams p = {};
  p.historyLength = historyLength;
  p.subdivisions = subdivisions;
  p.flags = zokxTrailParams::kFlagAlphaFade | zokxTrailParams::kFlagWidthFade | zokxTrailParams::kFlagWidthKeys;
  for (float* key : {p.colorKey1, p.colorKey2, p.colorKey3})
    for (int c = 0; c < 4; ++c) key[c] = 1.0f;
  p.widthKey1 = p.widthKey2 = p.widthKey3 = 255;
  return p;
}

void Place(zokxTransformNode& node, float x, float y, float z) { node.world[node.worldIndex].SetTranslation(x, y, z); }

float Distance(const zokxVector3& a, const zokxVector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A trail between two nodes, 10 apart along z, that move along x.
struct Rig {
  explicit Rig(zokxTrailParams p, float speed = 1.0f) : params(p) {
    trail.parentCoord = &edge0;
    trail.positionCoord = &edge1;
    trail.speed = speed;
    trail.SetParams(&params);
    trail.CreateResources();
  }
  // Moves both edges to x (y) and runs an update with the frame.
  void Step(int32_t frame, float x, float y = 0.0f) {
    Place(edge0, x, y, 0.0f);
    Place(edge1, x, y, 10.0f);
    trail.RunUpdate(frame);
  }
  size_t History() {
    zokxScopedLock g(&trail.Lock());
    g.Lock();
    return trail.History().size();
  }
  zokxTrailParams params;
  zokxTransformNode edge0, edge1;
  zokxTrailBase trail;
};

TEST(TrailUpdate, AnOwnerlessTrailKeepsItsStripAndStopsEmitting) {
  Rig rig(Params(8, 4));
  for (int32_t f = 0; f < 5; ++f) rig.Step(f * 50, float(f) * 10.0f, float(f * f));
  const size_t points = rig.trail.GetPointCount();
  ASSERT_GT(points, 0u);
  const std::vector<zokxTrailSample> before(rig.trail.Strip().begin(), rig.trail.Strip().end());
  rig.Step(-1, 500.0f);
  EXPECT_EQ(rig.trail.IsEmitting(), 0);
  ASSERT_EQ(rig.trail.GetPointCount(), points);
  for (size_t i = 0; i < points; ++i) EXPECT_EQ(Distance(rig.trail.Strip()[i].p0, before[i].p0), 0.0f) << i;
  EXPECT_EQ(rig.History(), 5u);
}

TEST(TrailUpdate, HistoryLengthOneBuildsNothingTwoBuildsOneSegment) {
  struct Case {
    const char* name;
    uint32_t historyLength;
    size_t points;  // after each update from the third on
    size_t kept;
  };
  // A bend on both edges between every three samples: each segment has S
  // points.
  const Case cases[] = {{"L = 1: no segment, nothing drawn", 1, 0, 1}, {"L = 2: one segment", 2, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(Params(c.historyLength, 4));
    for (int32_t f = 0; f < 6; ++f) {
      rig.Step(f, float(f % 2) * 10.0f, float(f) * 10.0f);
      if (f >= 2) {
        EXPECT_EQ(rig.trail.GetPointCount(), c.points) << f;
      }
      EXPECT_LE(rig.History(), c.kept);
    }
    EXPECT_EQ(rig.History(), c.kept);
  }
}

TEST(TrailUpdate, PointsPerSegmentFollowTheBend) {
  struct Case {
    const char* name;
    uint32_t subdivisions;
    bool rightAngle;
    size_t points;
  };
  const Case cases[] = {
      {"collinear, S = 8: 1 + floor(64 x 0.1)", 8, false, 7},
      {"collinear, S = 4: the limit", 4, false, 4},
      {"right angle on both edges, S = 200: 1 + 64 x 2", 200, true, 129},
      {"right angle on both edges, S = 16: the limit", 16, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(Params(3, c.subdivisions));
    rig.Step(0, 0.0f);
    rig.Step(1, 10.0f);
    rig.Step(2, c.rightAngle ? 10.0f : 20.0f, c.rightAngle ? 10.0f : 0.0f);
    EXPECT_EQ(rig.trail.GetPointCount(), c.points);
  }
}

TEST(TrailUpdate, WidthKeysNarrowTheStripFromItsNewestEnd) {
  struct Case {
    const char* name;
    uint8_t middle;
    float newest;  // width of the newest strip point, of the full 10
  };
  // Keys 1 / 2 / 3 = 0.2 / 1.0 / 1.0. Seven points per straight segment;
  // the newest lies 6.5 / 7 of the way to the segment's newer end, whose
  // width is that of key 1 (middle 128) or key 2 (middle 0).
  const Case cases[] = {{"middle 0: the newest end takes key 2", 0, 10.0f},
                        {"middle 128: the newest end takes key 1", 128, 2.19f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxTrailParams p = Params(8, 8);
    p.widthKey1 = 51;
    p.widthMiddle = c.middle;
    Rig rig(p);
    for (int32_t f = 0; f < 8; ++f) rig.Step(f, float(f) * 10.0f);
    ASSERT_GT(rig.trail.GetPointCount(), 0u);
    EXPECT_NEAR(Distance(rig.trail.Strip()[0].p0, rig.trail.Strip()[0].p1), c.newest, 0.01f);
  }
}

TEST(TrailUpdate, SpeedScalesTheLimits) {
  struct Case {
    const char* name;
    float speed;
    uint32_t subdivisions, historyLength;
    uint32_t scaledS, scaledL;
  };
  const Case cases[] = {{"speed 2: twice the points, half the samples", 2.0f, 4, 10, 8, 5},
                        {"speed 0.25: S' stays 1, four times the samples", 0.25f, 1, 10, 1, 40},
                        {"speed 0: the stored limits", 0.0f, 4, 10, 4, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(Params(c.historyLength, c.subdivisions), c.speed);
    EXPECT_EQ(rig.trail.ScaledSubdivisions(), c.scaledS);
    EXPECT_EQ(rig.trail.ScaledHistoryLength(), c.scaledL);
    size_t most = 0;
    for (int32_t f = 0; f < 60; ++f) {
      rig.Step(f, float(f % 2) * 10.0f, float(f) * 10.0f);
      most = std::max(most, static_cast<size_t>(rig.trail.GetPointCount()));
    }
    EXPECT_EQ(rig.History(), c.scaledL);
    // Every segment bends at a right angle: S' points each, the strip cut
    // below S' x L' points.
    EXPECT_EQ(most, std::min<size_t>(size_t(c.scaledS) * (c.scaledL - 1), size_t(c.scaledS) * c.scaledL - 1));
  }
}

TEST(TrailUpdate, SwitchWordsTurnEmissionOnAndOffOncePerFrame) {
  uint32_t words[] = {zokxTrailTimingTable::kEmit | 100, 200};
  zokxTrailTimingTable table;
  table.count = 2;
  table.words = words;
  Rig rig(Params(8, 4));
  rig.trail.SetEmitting(0);
  rig.trail.SetSwitchTable(&table);
  struct Step {
    int32_t frame;
    int32_t emitting;
  };
  // Both words are due at frame 300, but one is taken per frame; a frame
  // below the last restarts the table.
  const Step steps[] = {{50, 0}, {100, 1}, {300, 0}, {300, 0}, {150, 1}, {400, 0}};
  for (const Step& s : steps) {
    rig.Step(s.frame, 0.0f);
    EXPECT_EQ(rig.trail.IsEmitting(), s.emitting) << s.frame;
  }
}

TEST(TrailUpdate, FadesRunWhileStoppingAndStopAtZero) {
  zokxTrailParams p = Params(20, 2);
  p.alphaFadeStep = 100;
  p.widthFadeStep = 120;
  Rig rig(p);
  for (int32_t f = 0; f < 10; ++f) rig.Step(f, float(f) * 10.0f, float(f % 2) * 5.0f);
  EXPECT_EQ(rig.trail.GetAlphaFade(), 1.0f);
  rig.trail.zokxTrailElement::OnStop(20);
  const float alpha[] = {155.0f / 255.0f, 55.0f / 255.0f, 0.0f, 0.0f};
  const float width[] = {135.0f / 255.0f, 15.0f / 255.0f, 0.0f, 0.0f};
  for (int k = 0; k < 4; ++k) {
    rig.Step(10 + k, 100.0f);
    EXPECT_NEAR(rig.trail.GetAlphaFade(), alpha[k], 1e-6f) << k;
    EXPECT_NEAR(rig.trail.GetWidthFade(), width[k], 1e-6f) << k;
  }
  // Zero width: the two edges of every point meet.
  ASSERT_GT(rig.trail.GetPointCount(), 0u);
  for (const zokxTrailSample& s : rig.trail.Strip()) EXPECT_NEAR(Distance(s.p0, s.p1), 0.0f, 1e-3f);
  // A stopping trail loses one sample per update and takes none.
  EXPECT_EQ(rig.History(), 6u);
}

// ---- force fields ----

struct FieldCase {
  const char* name;
  uint32_t kind;
  uint32_t falloff;
  float radius;
  zokxVector3 point;
  zokxVector3 moved;
};

TEST(TrailForceField, PushesOnlyInsideTheReachOfAPushingField) {
  // The field sits at (0, 0, 5), pushes along +x by 4 (weight 0.5 for
  // constant falloff), reaching 100 x radius.
  const FieldCase cases[] = {
      {"kind 1, constant: half the strength", 1, 1, 1.0f, {0, 0, 0}, {2, 0, 0}},
      {"kind 1, linear: 1 - d / r", 1, 2, 0.1f, {0, 0, 0}, {2, 0, 0}},
      {"kind 1, inverse: d / r", 1, 4, 0.1f, {0, 0, 0}, {2, 0, 0}},
      {"kind 0 moves nothing", 0, 1, 1.0f, {0, 0, 0}, {0, 0, 0}},
      {"kind 2 moves nothing", 2, 1, 1.0f, {0, 0, 0}, {0, 0, 0}},
      {"a point at the field (d = 0) is not pushed", 1, 1, 1.0f, {0, 0, 5}, {0, 0, 5}},
      {"a point at the reach is not pushed", 1, 1, 0.05f, {0, 0, 0}, {0, 0, 0}},
      {"linear with radius 0 reaches nothing", 1, 2, 0.0f, {0, 0, 0}, {0, 0, 0}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    zokxTrailForceFieldParams p = {{1, 0, 0}, 0.0f, c.kind, c.radius, 4.0f, c.falloff};
    zokxTransformNode node;
    Place(node, 0, 0, 5);
    zokxTrailForceField* field = zokxTrailForceField::Create(&p, &node, nullptr);
    zokxDeque<zokxTrailSample> history(1);
    history[0].p0 = c.point;
    history[0].p1 = {0, 0, 1000};  // out of every reach
    EXPECT_EQ(field->Apply(&history), 1);
    EXPECT_NEAR(Distance(history[0].p0, c.moved), 0.0f, 1e-5f);
    // The field follows its coordinate whatever its kind.
    EXPECT_EQ(field->worldPosition.z, 5.0f);
    EXPECT_EQ(field->matrix.GetTranslation().z, 5.0f);
    zokxDestroy(field);
  }
}

TEST(TrailForceField, APushedPointDriftsByItsVelocityFactor) {
  struct Case {
    const char* name;
    float k;
    float steps[3];  // the point's x after each update out of the field
  };
  const Case cases[] = {{"k = -0.1: each step 90 % of the last", -0.1f, {3.8f, 5.42f, 6.878f}},
                        {"k = 0: no drift once out of the field", 0.0f, {2.0f, 2.0f, 2.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxTrailForceFieldParams p = {{1, 0, 0}, c.k, 1, 0.1f, 4.0f, 1};
    zokxTransformNode node;
    Place(node, 0, 0, 5);
    zokxTrailForceField* field = zokxTrailForceField::Create(&p, &node, nullptr);
    zokxDeque<zokxTrailSample> history(1);
    history[0].p1 = {0, 0, 1000};
    field->Apply(&history);  // inside: pushed by 2
    EXPECT_EQ(history[0].k, c.k);
    Place(node, 0, 0, 500);  // the field moves away
    for (float x : c.steps) {
      field->Apply(&history);
      EXPECT_NEAR(history[0].p0.x, x, 1e-4f);
    }
    zokxDestroy(field);
  }
}

TEST(TrailForceField, WithoutACoordinateItPushesAroundTheOriginInWorldAxes) {
  // A coordinate turned a quarter about z would turn +x into +y.
  zokxTransformNode node;
  zokxMatrix44::RotationZ(node.world[node.worldIndex], 1.5707964f);
  node.world[node.worldIndex].SetTranslation(0, 0, 50);
  zokxTrailForceFieldParams p = {{1, 0, 0}, 0.0f, 1, 1.0f, 4.0f, 1};
  struct Case {
    const char* name;
    bool detach;
    zokxTransformNode* coordinate;
    zokxVector3 moved;
  };
  const Case cases[] = {{"following: turned by the coordinate", false, &node, {0, 2, 1}},
                        {"detached: world axes around the origin", true, &node, {2, 0, 1}},
                        {"no coordinate: the same", false, nullptr, {2, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxTrailForceField* field = zokxTrailForceField::Create(&p, c.coordinate, nullptr);
    if (c.detach) field->Detach();
    EXPECT_EQ(field->detached, c.detach ? 1 : 0);
    zokxDeque<zokxTrailSample> history(1);
    history[0].p0 = {0, 0, 1};
    history[0].p1 = {0, 0, 1000};
    field->Apply(&history);
    EXPECT_NEAR(Distance(history[0].p0, c.moved), 0.0f, 1e-5f);
    zokxDestroy(field);
  }
  // Detaching a field that follows nothing changes nothing.
  zokxTrailForceField* loose = zokxTrailForceField::Create(&p, nullptr, nullptr);
  loose->Detach();
  EXPECT_EQ(loose->detached, 0);
  zokxDestroy(loose);
}

TEST(TrailForceField, TheTrailOwnsItsFieldsAndAppliesThemBeforeSampling) {
  zokxTrailForceFieldParams p = {{1, 0, 0}, 0.0f, 1, 1.0f, 4.0f, 1};
  Rig rig(Params(8, 4));
  zokxTrailForceField* first = zokxTrailForceField::Create(&p, nullptr, &rig.trail);
  zokxTrailForceField* second = zokxTrailForceField::Create(&p, nullptr, &rig.trail);
  EXPECT_EQ(rig.trail.GetFirstForceField(), first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->trail, &rig.trail);
  rig.Step(0, 0.0f, 5.0f);  // the fields see an empty history
  rig.Step(1, 0.0f, 5.0f);  // the first sample is pushed twice by 2 along x
  {
    zokxScopedLock g(&rig.trail.Lock());
    g.Lock();
    ASSERT_EQ(rig.trail.History().size(), 2u);
    EXPECT_EQ(rig.trail.History()[0].p0.x, 0.0f);
    EXPECT_EQ(rig.trail.History()[1].p0.x, 4.0f);
  }
  rig.trail.RemoveForceField(first);
  EXPECT_EQ(rig.trail.GetForceFieldCount(), 1u);
  EXPECT_EQ(rig.trail.GetFirstForceField(), second);
  // The rest go with the trail's resources.
}

// ---- drawing ----

// The thread's draw environment with a command buffer and one layer set of
// the default render layers.
class TrailDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 20);
    ref_ = new zokxLayerSetRef(ZOKX_NEW zokxLayerSet("screen", nullptr, zokxGetDefaultRenderLayerTable()));
    env_->AddLayerRef(ref_);
  }
  void TearDown() override {
    env_->RemoveLayerRef(ref_);
    delete ref_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  zokxLayer* TrailLayer() { return ref_->GetSelector(zokxTrailBase::kLayerId)->Select(0.5f); }
  zokxDrawEnv* env_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
};

TEST_F(TrailDrawTest, AnItemGetsTheWholeQuadsWrittenNeverMoreThanTheBuffer) {
  struct Case {
    const char* name;
    float speed;
    uint32_t subdivisions, historyLength;
  };
  // At speed 0.25 the strip holds up to 39 quads of a buffer of 40 vertices.
  const Case cases[] = {{"the strip fits", 1.0f, 4, 6}, {"the strip outgrows the buffer", 0.25f, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxLayer* layer = TrailLayer();
    ASSERT_NE(layer, nullptr);
    layer->Clear();
    Rig rig(Params(c.historyLength, c.subdivisions), c.speed);
    rig.trail.drawDesc.texture = 7;
    for (int32_t f = 0; f < 60; ++f) rig.Step(f, float(f % 2) * 10.0f, float(f) * 10.0f);
    rig.trail.RunDraw();
    const uint32_t quads = static_cast<uint32_t>(rig.trail.GetPointCount()) - 1;
    const uint32_t expected = std::min(quads * 4, rig.trail.GetVertexCapacity());
    EXPECT_EQ(rig.trail.GetWrittenVertices(), expected);
    ASSERT_EQ(layer->GetNodeCount(), 1u);
    auto* item = static_cast<zokxTrailDrawItem*>(layer->GetFirstNode());
    EXPECT_EQ(item->vertexCount, static_cast<int32_t>(expected));
    // The item's copy holds what the trail wrote.
    EXPECT_EQ(std::memcmp(item->vertices, rig.trail.Vertices(), expected * sizeof(zokxTrailVertex)), 0);
    EXPECT_EQ(item->desc->shader, zokxTrailBase::kShaderId);
    EXPECT_EQ(item->desc->flags, zokxTrailBase::kDefaultStateFlags);
    EXPECT_EQ(item->desc->texture, 7u);
    EXPECT_EQ(item->desc->textureLevel, zokxTrailBase::kTextureLevel);
    layer->Clear();
    env_->GetCommandBuffer()->ResetFrame();
  }
}

TEST_F(TrailDrawTest, ColoursRunFromTheNewestEndAndFadeWithAlpha) {
  zokxTrailParams p = Params(6, 1);
  const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 0.5f};
  std::copy(red, red + 4, p.colorKey1);
  std::copy(green, green + 4, p.colorKey2);
  std::copy(blue, blue + 4, p.colorKey3);
  struct Case {
    const char* name;
    float middle;
    const float* newest;
  };
  const Case cases[] = {{"middle 0.5: key 1 at the newest end", 0.5f, red},
                        {"middle 0: key 2 at the newest end", 0.0f, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.colorMiddle = c.middle;
    Rig rig(p);
    rig.trail.drawDesc.texture = 1;
    for (int32_t f = 0; f < 8; ++f) rig.Step(f, float(f) * 10.0f);
    rig.trail.RunDraw();
    ASSERT_GE(rig.trail.GetWrittenVertices(), 4u);
    const zokxTrailVertex* v = rig.trail.Vertices();
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(v[e].color[k], c.newest[k]) << e << "," << k;
    // The oldest end: key 3 (its alpha times the alpha fade).
    const zokxTrailVertex& last = v[rig.trail.GetWrittenVertices() - 1];
    EXPECT_FLOAT_EQ(last.color[2], 1.0f);
    EXPECT_FLOAT_EQ(last.color[3], 0.5f);
    // Without a model, U is 1 on edge 0 and 0 on edge 1, V is 0.
    EXPECT_EQ(v[0].u, 1.0f);
    EXPECT_EQ(v[1].u, 0.0f);
    EXPECT_EQ(v[2].v, 0.0f);
    TrailLayer()->Clear();
    env_->GetCommandBuffer()->ResetFrame();
  }
}

TEST_F(TrailDrawTest, TextureIndexZeroOrAFullBufferRecordsNothing) {
  Rig rig(Params(6, 2));
  for (int32_t f = 0; f < 8; ++f) rig.Step(f, float(f) * 10.0f, float(f % 2));
  rig.trail.RunDraw();  // texture index 0
  EXPECT_GT(rig.trail.GetWrittenVertices(), 0u);
  EXPECT_EQ(TrailLayer()->GetNodeCount(), 0u);
  rig.trail.drawDesc.texture = 3;
  while (env_->GetCommandBuffer()->Allocate(4096) != nullptr) {
  }
  while (env_->GetCommandBuffer()->Allocate(16) != nullptr) {
  }
  rig.trail.RunDraw();
  EXPECT_EQ(TrailLayer()->GetNodeCount(), 0u);
  env_->GetCommandBuffer()->ResetFrame();
}

}  // namespace

// The generated arena drawn on the OpenGL device (llvmpipe): the stage table
// and the arena container of the game data, loaded as the battle loads a
// stage, under a fixed camera above the arena's edge looking at its centre.
// The floor fills the lower screen in its mottled colours; above its far
// edge the backdrop's sky shows. The arena's tree sways: seen from its side,
// its branches cover other pixels 90 updates on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/stage/gimmick/kxstagegimmickfallobject.h"
#include "battle/stage/gimmick/kxstagegimmicklightning.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "clumpdrawgpufixture.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "gimmickfixture.h"
#include "kxcmncameraoperator.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "syntheticfighterbuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxrandom.h"

namespace {

// Whether a texel shows the arena's ground: its grass (the floor colour,
// mottled lighter and darker) or a stone of the paved band.
bool IsGround(const std::array<uint8_t, 4>& p) {
  auto near = [&](uint32_t c, float share) {
    for (int k = 0; k < 3; ++k) {
      const float want = static_cast<float>((c >> (24 - 8 * k)) & 0xFF);
      if (std::abs(static_cast<float>(p[k]) - want) > want * share + 8.0f) return false;
    }
    return p[3] == 255;
  };
  return near(testsupport::kArenaFloorColour, 0.4f) || near(testsupport::ArenaContainerDesc().stoneColour, 0.3f);
}

class StageArenaDrawGpu : public testsupport::ClumpDrawGpuFixture {
 protected:
  // The arena's table and container, loaded; the arena's record.
  const kxStageInfo* LoadArena(testsupport::TgbinLoadSystem& load) {
    for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
      if (file.path == testsupport::kArenaPath) {
        EXPECT_TRUE(load.Write(file.path, file.bytes));
      }
      if (file.path.find("HIGH_SPEC") != std::string::npos) {
        EXPECT_TRUE(load.Write(kxStageInfo::kPath, file.bytes));
      }
    }
    for (const char* path : {kxStageInfo::kPath, testsupport::kArenaPath}) {
      zokxTgbinDocManager::Get().RequestLoad(path);
      EXPECT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), zokxTgbinLoadRecord::kLoaded) << path;
    }
    stages_.Load();
    return stages_.Find(kxStageKeyToId(testsupport::kArenaStageKey));
  }
  // The projection is laid out on the logical 1280 x 720 screen and drawn
  // into the 64 x 64 back buffer.
  void Look(const zokxVector3& eye, const zokxVector3& at) {
    kxCmnCamera camera;
    camera.fieldOfView = 45.0f;
    camera.SetLookAt(eye, at, zokxVector3(0, 0, 1));
    camera.UpdateMatrix();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(camera);
    view_->SetViewport(0, 0, 64, 64);
  }
  kxStageInfoManager stages_;
};

TEST_F(StageArenaDrawGpu, TheTreeSwaysOverOtherPixels) {
  testsupport::TgbinLoadSystem load;
  zokxRandomSeed(5u);
  const kxStageInfo* arena = LoadArena(load);
  ASSERT_NE(arena, nullptr);
  kxStageObjectList list;
  list.Load(arena);
  ASSERT_EQ(list.clumps.size(), 3u);
  // From the tree's side at the height of its branches.
  const float* t = testsupport::kArenaTreePosition;
  Look(zokxVector3(t[0] - 450.0f, t[1], 320.0f), zokxVector3(t[0], t[1], 320.0f));
  const uint32_t c = testsupport::StageContainerDesc().leafColour;
  const std::array<uint8_t, 4> leaf{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                                    static_cast<uint8_t>(c >> 8), 255};
  list.Ctrl();
  const testsupport::GpuImage before = DrawOpaque([&] { list.Draw(); }, -1);
  for (int i = 0; i < 90; ++i) list.Ctrl();
  const testsupport::GpuImage after = DrawOpaque([&] { list.Draw(); }, -1);
  ASSERT_EQ(after.width, 64u);
  int leafBefore = 0, covered = 0;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      if (before.At(x, y) == leaf) ++leafBefore;
      if (after.At(x, y) == leaf && before.At(x, y) != leaf) ++covered;
    }
  EXPECT_GT(leafBefore, 40);  // the branches are in view
  EXPECT_GE(covered, 40);
}

TEST_F(StageArenaDrawGpu, TheFloorFillsTheLowerScreenInItsColour) {
  testsupport::TgbinLoadSystem load;
  // No path tokens are registered here: the table goes to its path as named.
  for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
    if (file.path == testsupport::kArenaPath) {
      ASSERT_TRUE(load.Write(file.path, file.bytes));
    }
    if (file.path.find("HIGH_SPEC") != std::string::npos) {
      ASSERT_TRUE(load.Write(kxStageInfo::kPath, file.bytes));
    }
  }
  for (const char* path : {kxStageInfo::kPath, testsupport::kArenaPath}) {
    zokxTgbinDocManager::Get().RequestLoad(path);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), zokxTgbinLoadRecord::kLoaded) << path;
  }
  kxStageInfoManager stages;
  stages.Load();
  const kxStageInfo* arena = stages.Find(kxStageKeyToId(testsupport::kArenaStageKey));
  ASSERT_NE(arena, nullptr);
  kxStageObjectList list;
  list.Load(arena);
  ASSERT_EQ(list.clumps.size(), 3u);  // the floor, the tree and the grass beside the fighters' line
  list.Ctrl();

  // The projection is laid out on the logical 1280 x 720 screen and drawn
  // into the 64 x 64 back buffer.
  kxCmnCamera camera;
  camera.fieldOfView = 45.0f;
  camera.SetLookAt(zokxVector3(0, -800, 150), zokxVector3(0, 0, 0), zokxVector3(0, 0, 1));
  camera.UpdateMatrix();
  view_->SetViewport(0, 0, 1280, 720);
  view_->SetCamera(camera);
  view_->SetViewport(0, 0, 64, 64);

  // The floor and the backdrop, the tree's trunk and two branches, the grass
  // blade.
  testsupport::GpuImage image = DrawOpaque([&] { list.Draw(); }, 6);
  ASSERT_EQ(image.width, 64u);
  std::vector<std::array<uint8_t, 4>> seen;
  for (uint32_t y : {40u, 50u, 63u})
    for (uint32_t x : {0u, 32u, 63u}) {
      EXPECT_TRUE(IsGround(image.At(x, y))) << x << ", " << y;
      seen.push_back(image.At(x, y));
    }
  std::sort(seen.begin(), seen.end());
  EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 4) << "the ground is not one colour";
  // Above the floor's far edge (5.9 degrees above the view's centre, 13 below
  // its top) the backdrop's hills, not the black clear colour.
  for (uint32_t y : {2u, 10u}) {
    const std::array<uint8_t, 4> far = image.At(32, y);
    EXPECT_GT(std::max({far[0], far[1], far[2]}), 30) << y;
  }
}

// Each stage of the stage select stands on its own arena: the stage table's
// record of every stage key loads its container, and the same view of each
// shows the stage's ground at the foot of the screen (its mean within the
// ground's colours) and a picture unlike every other's.
TEST_F(StageArenaDrawGpu, EveryStageOfTheStageTableDrawsItsOwnArena) {
  testsupport::TgbinLoadSystem load;
  std::vector<std::string> containers;
  for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
    if (file.path.find("HIGH_SPEC") != std::string::npos) {
      ASSERT_TRUE(load.Write(kxStageInfo::kPath, file.bytes));
    } else if (file.path.rfind("data/stage/arena", 0) == 0) {
      ASSERT_TRUE(load.Write(file.path, file.bytes));
      containers.push_back(file.path);
    }
  }
  ASSERT_EQ(containers.size(), testsupport::ArenaThemes().size());
  containers.push_back(kxStageInfo::kPath);
  for (const std::string& path : containers) {
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), zokxTgbinLoadRecord::kLoaded) << path;
  }
  stages_.Load();
  Look(zokxVector3(0, -800, 150), zokxVector3(0, 0, 0));
  std::vector<testsupport::GpuImage> images;
  const std::vector<testsupport::ArenaTheme>& themes = testsupport::ArenaThemes();
  for (const testsupport::ArenaTheme& theme : themes) {
    SCOPED_TRACE(theme.stageKey);
    const kxStageInfo* stage = stages_.Find(kxStageKeyToId(theme.stageKey));
    ASSERT_NE(stage, nullptr);
    kxStageObjectList list;
    list.Load(stage);
    ASSERT_GE(list.clumps.size(), 3u) << "the floor, the tree and the grass (a gimmick's clumps after them)";
    list.Ctrl();
    const testsupport::GpuImage image = DrawOpaque([&] { list.Draw(); }, -1);
    ASSERT_EQ(image.width, 64u);
    // The ground at the foot: between its joints' (or second) colour and
    // its own, mottled lighter and darker.
    std::array<double, 3> foot{0, 0, 0};
    for (uint32_t y = 60; y < 64; ++y)
      for (uint32_t x = 0; x < 64; ++x)
        for (int k = 0; k < 3; ++k) foot[k] += image.At(x, y)[k] / 256.0;
    for (int k = 0; k < 3; ++k) {
      const double floor = (theme.floor >> (24 - 8 * k)) & 0xFF, second = (theme.stone >> (24 - 8 * k)) & 0xFF;
      EXPECT_GE(foot[k], std::min(floor, second) * 0.6 - 8.0) << "channel " << k;
      EXPECT_LE(foot[k], std::max(floor, second) * 1.3 + 8.0) << "channel " << k;
    }
    images.push_back(image);
  }
  // Two stages' pictures differ by more than 24 in some channel in at least
  // a third of their pixels.
  for (size_t a = 0; a < images.size(); ++a)
    for (size_t b = a + 1; b < images.size(); ++b) {
      int apart = 0;
      for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
          const std::array<uint8_t, 4> p = images[a].At(x, y), q = images[b].At(x, y);
          bool differs = false;
          for (int k = 0; k < 3; ++k) differs = differs || std::abs(int(p[k]) - int(q[k])) > 24;
          apart += differs ? 1 : 0;
        }
      EXPECT_GT(apart, 4096 / 3) << themes[a].stageKey << " and " << themes[b].stageKey << " look alike";
    }
}

// The bodies of the first battle's fighters (characters 1 and 17, blue and
// red) on the arena as the generated data makes them, seen from the front:
// each side's clothes colour shows on its own half of the screen above the
// floor, and the floor shows under them.
TEST_F(StageArenaDrawGpu, TwoFightersStandOnTheFloorInTheirColours) {
  testsupport::TgbinLoadSystem load;
  const kxStageInfo* arena = LoadArena(load);
  ASSERT_NE(arena, nullptr);
  kxStageObjectList list;
  list.Load(arena);
  const testsupport::SyntheticFighterSpec* fighters[2] = {testsupport::FindSyntheticFighter(1),
                                                          testsupport::FindSyntheticFighter(17)};
  zokxClump* bodies[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    ASSERT_NE(fighters[side], nullptr);
    const testsupport::CharacterModelBuilder body =
        testsupport::SyntheticBody(fighters[side]->Model(), testsupport::SyntheticLook(*fighters[side]));
    ASSERT_TRUE(load.Write(body.BodyPath(), body.BodyFile()));
    zokxTgbinDocManager::Get().RequestLoad(body.BodyPath().c_str());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(body.BodyPath().c_str()), zokxTgbinLoadRecord::kLoaded);
    const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(body.BodyPath().c_str());
    ASSERT_NE(document, nullptr);
    auto* chunk = static_cast<zokxChunkClump*>(document->FindChunk(&zokxChunkTypeClump, body.BodyName().c_str()));
    ASSERT_NE(chunk, nullptr);
    bodies[side] = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
    ASSERT_NE(bodies[side], nullptr);
    zokxMatrix44 place;
    place.SetTranslation(side == 0 ? -100.0f : 100.0f, 0.0f, 0.0f);
    bodies[side]->SetMatrix(place);
    bodies[side]->UpdateMatrices();
  }
  list.Ctrl();
  Look(zokxVector3(0, -700, 110), zokxVector3(0, 0, 90));
  const testsupport::GpuImage image = DrawOpaque(
      [&] {
        list.Draw();
        for (zokxClump* body : bodies) body->Draw();
      },
      -1);
  ASSERT_EQ(image.width, 64u);
  int blue[2] = {0, 0}, red[2] = {0, 0};
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const std::array<uint8_t, 4> p = image.At(x, y);
      const int half = x < 32 ? 0 : 1;
      if (p[2] > p[0] + 80 && p[2] > p[1] + 60) ++blue[half];
      if (p[0] > p[2] + 80 && p[0] > p[1] + 60) ++red[half];
    }
  EXPECT_GT(blue[0], 10) << "side 0 stands on the left";
  EXPECT_EQ(blue[1], 0);
  EXPECT_GT(red[1], 10) << "side 1 stands on the right";
  EXPECT_EQ(red[0], 0);
  EXPECT_TRUE(IsGround(image.At(16, 62)));
  EXPECT_TRUE(IsGround(image.At(48, 62)));
  for (zokxClump* body : bodies) zokxDestroy(body);
}

// A gimmick's danger marker (the blinking floor decal of Tuvalesk's file)
// shown at a point of the file: seen from above and in front of that point,
// the decal's red covers the screen's centre while it blinks in, and the
// same marker shown at the point 400 aside leaves the centre clear.
TEST_F(StageArenaDrawGpu, AShownDangerMarkerDrawsAtItsPointsProjection) {
  testsupport::TgbinLoadSystem load;
  const char* file = "data/stage/sd03b.tgbin";
  ASSERT_TRUE(load.Write(file, testsupport::BuildStageContainer(testsupport::TuvaleskSpecDesc())));
  zokxTgbinDocManager::Get().RequestLoad(file);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file), zokxTgbinLoadRecord::kLoaded);
  const zokxVector3 point(0.0f, 300.0f, 0.0f);  // "gim_danger03"
  Look(zokxVector3(point.x, point.y - 400.0f, 700.0f), point);
  struct Case {
    const char* name;
    float dx;
    bool covers;
  } cases[] = {{"at the point", 0.0f, true}, {"400 aside", 400.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxStageGimmickDangerArea area;
    area.Load(file, "sd03b_gimmick_danger00");
    ASSERT_NE(area.anm.GetPlayer(), nullptr);
    area.SetPosition(zokxVector3(point.x + c.dx, point.y, point.z));
    EXPECT_EQ(DrawOpaque([&] { area.Draw(); }, 0).At(32, 32), (std::array<uint8_t, 4>{0, 0, 0, 255}))
        << "hidden until shown";
    area.Show();
    // Blinking in from 0: a few updates give it a visible opacity.
    for (int i = 0; i < 30 && area.fade.value < 0.5f; ++i) {
      area.Step();
      area.Update();
    }
    ASSERT_GE(area.fade.value, 0.5f);
    const testsupport::GpuImage image = DrawOpaque([&] { area.Draw(); }, 1);
    ASSERT_EQ(image.width, 64u);
    const std::array<uint8_t, 4> p = image.At(32, 32);
    const bool red = p[0] > 40 && p[0] > p[1] + 30 && p[0] > p[2] + 30;
    EXPECT_EQ(red, c.covers) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    EXPECT_EQ(image.At(32, 2), (std::array<uint8_t, 4>{0, 0, 0, 255})) << "the far floor stays clear";
  }
}

// Stage gimmicks of the harness duel drawn by their own draw steps on the
// OpenGL device, seen from above and in front of a floor point.
class GimmickDrawGpu : public gimmicktest::GimmickFixtureOn<testsupport::ClumpDrawGpuFixture> {
 protected:
  void SetUp() override { testsupport::ClumpDrawGpuFixture::SetUp(); }
  // The duel on `stageIndex` with the damage row `key`, the gimmick file
  // built from `desc`.
  void StartOn(int32_t stageIndex, const char* key, const char* file, const testsupport::StageContainerDesc& desc) {
    testsupport::GimmickDamageRowDesc row;
    row.key = key;
    row.damage = 50.0f;
    StartDuel(stageIndex, {row});
    LoadFile(file, testsupport::BuildStageContainer(desc));
  }
  template <class Done>
  static bool RunUntil(kxStageGimmick* gimmick, Done done) {
    for (int32_t n = 0; n < 3000; ++n) {
      if (done()) return true;
      gimmick->Update();
    }
    return false;
  }
  // The centre pixel of the gimmick's picture seen from above and in front
  // of `at`.
  std::array<uint8_t, 4> CentreSeenAt(kxStageGimmick* gimmick, const zokxVector3& at) {
    kxCmnCamera camera;
    camera.fieldOfView = 45.0f;
    camera.SetLookAt(zokxVector3(at.x, at.y - 400.0f, at.z + 700.0f), at, zokxVector3(0, 0, 1));
    camera.UpdateMatrix();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(camera);
    view_->SetViewport(0, 0, 64, 64);
    const testsupport::GpuImage image = DrawOpaque([&] { gimmick->Draw(); }, -1);
    EXPECT_EQ(image.width, 64u);
    return image.width == 64u ? image.At(32, 32) : std::array<uint8_t, 4>{};
  }
  // The danger markers' red.
  static bool IsMarkerRed(const std::array<uint8_t, 4>& p) { return p[0] > 40 && p[0] > p[1] + 30 && p[0] > p[2] + 30; }
  // The engine's material shaders as the library start-up loads them, so
  // that models loaded afterwards draw lit; false without the build's pack.
  bool LoadMaterialShaders() {
    std::vector<uint8_t> pack(1 << 20);
    if (FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb")) {
      pack.resize(std::fread(pack.data(), 1, pack.size(), f));
      std::fclose(f);
    } else {
      pack.clear();
    }
    if (pack.size() <= 16u) return false;
    shadersLoaded_ = true;
    zokxShaderParamTbl::Create();
    zokxShaderPackStats stats;
    if (zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000, 4,
                                                  &stats) == 0u)
      return false;
    zokxShaderManager::Create();
    zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
    // The models pick their material shaders as a loading thread does.
    zokxChunkModel::InitThreadState();
    return true;
  }
  void TearDown() override {
    if (shadersLoaded_) {
      zokxChunkModel::TermThreadState();
      zokxShaderManager::Destroy();
      zokxShaderParamTbl::Destroy();
    }
    gimmicktest::GimmickFixtureOn<testsupport::ClumpDrawGpuFixture>::TearDown();
  }
  bool shadersLoaded_ = false;
};

// Tuvalesk's first boot on the generated second Yekcastle stage: his cut-in
// carries the gimmick camera, which the duel's gimmick operator reads; seen
// through it he stands at the picture's centre, nearer (larger) as the
// cut-in runs on. Once the visit has chosen its point, that point's marker
// shows at its projection and the markers of the other points stay hidden.
TEST_F(GimmickDrawGpu, TuvaleskDrawsTheCutInsCameraAndTheChosenPointsMarker) {
  StartOn(2, "STAGE_3_YEKCASTLE", kxStageGimmickTuvalesk::kFile, testsupport::TuvaleskSpecDesc());
  auto* gimmick = MakeGimmick<kxStageGimmickTuvalesk>();
  auto in = [&](const char* state) { return gimmick->GetStates().IsState(state); };
  gimmick->OnRoundBegin();
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("NoBoot"); }));
  const zokxVector3& s = gimmick->GetSwitchPosition();
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("FirstBoot"); }));
  zokxAnm* cutIn = gimmick->GetActor().anm.GetPlayer();
  ASSERT_NE(cutIn, nullptr);
  ASSERT_NE(cutIn->camera, nullptr) << "the cut-in has a camera";
  kxCameraOperatorDuelGimmick op;
  op.SetAnm(cutIn);
  // His texels in the picture through the operator's camera; the centre's.
  auto seenByCutIn = [&](bool* centre) {
    op.UpdateCamera();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(op.GetCamera());
    view_->SetViewport(0, 0, 64, 64);
    const testsupport::GpuImage image = DrawOpaque([&] { gimmick->Draw(); }, -1);
    EXPECT_EQ(image.width, 64u);
    int32_t count = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) count += IsMarkerRed(image.At(x, y));
    *centre = image.width == 64u && IsMarkerRed(image.At(32, 32));
    return count;
  };
  bool centreEarly = false, centreLate = false;
  gimmick->Update();
  const int32_t early = seenByCutIn(&centreEarly);
  // Two seconds of cut-in at 30 updates a second: most of it.
  for (int32_t i = 0; i < 45; ++i) gimmick->Update();
  ASSERT_TRUE(in("FirstBoot"));
  const int32_t late = seenByCutIn(&centreLate);
  EXPECT_TRUE(centreEarly) << early << " texels";
  EXPECT_TRUE(centreLate) << late << " texels";
  EXPECT_GT(late, early + early / 2) << "the camera closes in over the cut-in";
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("Gimmick"); }));
  // The marker blinks in from 0.
  const kxStageGimmickDangerArea& marker = gimmick->GetPointArea(gimmick->GetPoint());
  for (int32_t i = 0; i < 30 && marker.fade.value < 0.5f; ++i) gimmick->Update();
  ASSERT_GE(marker.fade.value, 0.5f);
  ASSERT_TRUE(in("Gimmick"));
  const int32_t chosen = gimmick->GetPoint();
  const std::array<uint8_t, 4> at = CentreSeenAt(gimmick, gimmick->GetPointPosition(chosen));
  EXPECT_TRUE(IsMarkerRed(at)) << "point " << chosen << ": " << int(at[0]) << " " << int(at[1]) << " " << int(at[2]);
  // Two points aside (400 away) no marker shows.
  const int32_t other = chosen >= 2 ? chosen - 2 : chosen + 2;
  EXPECT_FALSE(IsMarkerRed(CentreSeenAt(gimmick, gimmick->GetPointPosition(other)))) << "point " << other;
  Remove(gimmick);
}

// The falling objects on the generated Vux stage: while the drop is
// announced, each of the three parts' danger markers shows at its spot's
// projection, and a spot no part took shows none.
TEST_F(GimmickDrawGpu, TheFallingObjectsDrawTheirThreeDangerMarkersAtTheirSpots) {
  StartOn(9, "STAGE_6_VUX", kxStageGimmickFallObject::kFile, testsupport::FallObjectSpecDesc());
  auto* gimmick = MakeGimmick<gimmicktest::WithEndedWarnings<kxStageGimmickFallObject>>();
  auto in = [&](const char* state) { return gimmick->GetStates().IsState(state); };
  gimmick->Boot();
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("DangerRequest"); }));
  ASSERT_EQ(gimmick->GetPartTotal(), 3);
  kxStageGimmickDangerArea& first = gimmick->GetPart(0)->danger;
  for (int32_t i = 0; i < 30 && in("DangerRequest") && first.fade.value < 0.5f; ++i) gimmick->Update();
  ASSERT_TRUE(in("DangerRequest"));
  ASSERT_GE(first.fade.value, 0.5f);
  std::vector<int32_t> taken;
  for (int32_t p = 0; p < 3; ++p) {
    const kxStageGimmickCommon::Part* part = gimmick->GetPart(p);
    taken.push_back(part->spot);
    const std::array<uint8_t, 4> at = CentreSeenAt(gimmick, part->position);
    EXPECT_TRUE(IsMarkerRed(at)) << "part " << p << " on spot " << part->spot << ": " << int(at[0]) << " " << int(at[1])
                                 << " " << int(at[2]);
  }
  const std::vector<kxStageGimmickCommon::Spot>& spots = gimmick->GetSpots();
  ASSERT_EQ(spots.size(), 7u);
  int32_t checked = 0;
  for (int32_t k = 0; k < 7; ++k) {
    if (std::find(taken.begin(), taken.end(), k) != taken.end()) continue;
    EXPECT_FALSE(IsMarkerRed(CentreSeenAt(gimmick, zokxVector3(spots[k].x, spots[k].y, 0.0f)))) << "free spot " << k;
    ++checked;
  }
  EXPECT_EQ(checked, 4);
  Remove(gimmick);
}

// The lightning on the generated sd04a stage darkens the stage: with the
// arena's floor drawn lit under the game's light sets as the screen begin
// pushes them, the floor's channels fall to at most 40 % of their value
// through the cut-in (the brightness rate at 0.3) and come back to it once
// the cut-in has ended.
TEST_F(GimmickDrawGpu, TheLightningDarkensTheFloorThroughItsCutInAndBrightensItAgain) {
  ASSERT_TRUE(LoadMaterialShaders());
  StartOn(5, "STAGE_4_YIJ", kxStageGimmickLightning::kFile, testsupport::LightningSpecDesc());
  for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
    if (file.path == testsupport::kArenaPath) LoadFile(file.path.c_str(), file.bytes);
    if (file.path.find("HIGH_SPEC") != std::string::npos) LoadFile(kxStageInfo::kPath, file.bytes);
  }
  kxStageInfoManager stages;
  stages.Load();
  const kxStageInfo* arena = stages.Find(kxStageKeyToId(testsupport::kArenaStageKey));
  ASSERT_NE(arena, nullptr);
  kxStageObjectList list;
  list.Load(arena);
  list.Ctrl();

  kxGameDrawEnv& drawEnv = kxGame::GetDrawEnv();
  cmnLightManager& lights = drawEnv.GetLightManager();
  lights.InstallLightSets();
  lights.Update(cmnLightDefaults{});
  const float before = drawEnv.GetBrightnessRate();
  drawEnv.SetBrightnessRate(1.0f);
  kxCmnCamera camera;
  camera.fieldOfView = 45.0f;
  camera.SetLookAt(zokxVector3(0, -800, 150), zokxVector3(0, 0, 0), zokxVector3(0, 0, 1));
  camera.UpdateMatrix();
  view_->SetViewport(0, 0, 1280, 720);
  view_->SetCamera(camera);
  view_->SetViewport(0, 0, 64, 64);
  // The floor's texels at the bottom of the picture.
  auto floorSeen = [&] {
    env_->PushScope();
    const testsupport::GpuImage image = DrawOpaque(
        [&] {
          lights.PushGameLightSets();
          list.Draw();
        },
        -1);
    env_->PopScope();
    std::array<uint8_t, 4> p{};
    EXPECT_EQ(image.width, 64u);
    if (image.width == 64u) p = image.At(32, 58);
    return p;
  };
  const std::array<uint8_t, 4> lit = floorSeen();
  EXPECT_TRUE(IsGround(lit)) << "the floor in its colours at the set-up brightness";

  auto* gimmick = MakeGimmick<gimmicktest::WithEndedWarnings<kxStageGimmickLightning>>();
  auto in = [&](const char* state) { return gimmick->GetStates().IsState(state); };
  gimmick->Boot();
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("FirstDemo"); }));
  gimmick->Update();
  ASSERT_TRUE(in("FirstDemo"));
  ASSERT_EQ(drawEnv.GetBrightnessRate(), kxStageGimmickLightning::kDarkBrightness);
  const std::array<uint8_t, 4> dark = floorSeen();
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(lit[k], 0) << "channel " << k;
    EXPECT_LE(dark[k] * 10, lit[k] * 4) << "channel " << k << ": " << int(dark[k]) << " of " << int(lit[k]);
  }
  ASSERT_TRUE(RunUntil(gimmick, [&] { return in("DangerRequest"); }));
  ASSERT_EQ(drawEnv.GetBrightnessRate(), 1.0f);
  EXPECT_EQ(floorSeen(), lit) << "the floor after the cut-in";

  Remove(gimmick);
  drawEnv.SetBrightnessRate(before);
  lights.Release();
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "animation/zokxanmctrl.h"
#include "animation/zokxanmsimple.h"
#include "effects/zokxparticlerootmanager.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "model/zokxcamera.h"
#include "animation/zokxchunkanm.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxclump.h"
#include "tgbin/zokxtgbindocument.h"
#include "particlechunkfile.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

TEST(AnmSimple, StepRoundsAccumulatedTimeAndWraps) {
  zokxChunkAnm chunk;
  chunk.endFrame = 30;
  struct Case {
    const char* name;
    int32_t loop;
    int32_t start;
    float speed;
    int32_t frames;
    int32_t frame;
    int32_t result;
  };
  const Case cases[] = {
      {"one frame", 0, 0, 1.0f, 1, 1, -1},        {"rounded", 0, 0, 0.6f, 1, 1, -1},
      {"rounded down", 0, 0, 0.4f, 1, 0, -1},     {"loops", 1, 29, 1.0f, 3, 2, -1},
      {"clamps", 0, 29, 1.0f, 3, 30, 2},          {"end reached", 0, 29, 1.0f, 1, 30, -1},
      {"backward loops", 1, 2, -1.0f, 5, 28, -1}, {"backward stops", 0, 2, -1.0f, 5, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunk.loop = static_cast<uint16_t>(c.loop);
    zokxAnmSimple anm(&chunk);
    anm.SetAnm(&chunk, c.start);
    EXPECT_EQ(anm.endFrame, 30);
    anm.speed = c.speed;
    EXPECT_EQ(anm.Step(c.frames), c.result);
    EXPECT_EQ(anm.frame, c.frame);
  }
  // A looping animation keeps going past its end.
  chunk.loop = 3;  // bit 0
  zokxAnmLite lite(&chunk);
  EXPECT_TRUE(lite.playFlags & 1);
  for (int i = 0; i < 65; ++i) lite.Step(1);
  EXPECT_EQ(lite.frame, 5);
}

TEST(AnmSimple, ParticleRootFollowsTheAnimationTime) {
  // The chunk's page makes the particle root; its emitters follow the
  // animation's frame when the animation applies its keys.
  testsupport::ParticlePayload payload;
  payload.emitters.emplace_back();
  payload.timingTables.push_back({testsupport::ParticleSwitchStart(0)});
  testsupport::ParticleChunkFile fx(payload);
  ASSERT_NE(fx.chunk, nullptr);
  zokxChunkAnm chunk;
  chunk.endFrame = 3000;
  zokxAnmSimple plain(&chunk);
  EXPECT_EQ(plain.particleHandle, -1);  // no page: no root
  chunk.pageEntry = fx.chunk->entry;
  zokxAnmSimple anm(&chunk);
  ASSERT_GE(anm.particleHandle, 0);
  anm.Step(300);
  anm.Apply();
  zokxParticleRoot* root = zokxParticleRootManager::GetInstance()->FindRoot(anm.particleHandle);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetEmitter(0), nullptr);
  EXPECT_EQ(root->GetEmitter(0)->currentTime, 100u);  // 300 units: 100 ms
  EXPECT_EQ(root->GetEmitter(0)->emitting, 1);
  const int32_t handle = anm.particleHandle;
  anm.StopEffects();
  EXPECT_EQ(anm.particleHandle, -1);
  EXPECT_EQ(root->held, 0);  // let go: the manager runs it out
  EXPECT_EQ(zokxParticleRootManager::GetInstance()->UpdateRoot(handle), 0);
  zokxParticleRootManager::GetInstance()->RemoveAll();
  chunk.pageEntry = nullptr;
}

// A controller that records what it is applied to.
struct Applied {
  void* target;
  float frame;
};
std::vector<Applied> g_applied;
struct RecordCtrl : zokxAnmCtrl {
  void Apply(void* target, float frame) override { g_applied.push_back({target, frame}); }
};
struct RecordTemplate : zokxChunkAnmCtrl {
  RecordTemplate(uint16_t entry, uint16_t object) {
    clumpEntryIndex = entry;
    objectIndex = object;
  }
  zokxAnmCtrl* CreateInstance() override { return ZOKX_NEW RecordCtrl(); }
};

// Two clumps of two coords each ("a0", "a1" and "b0", "b1") and a camera.
class AnmBindingTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    testsupport::TgbinParseFixture::SetUp();
    testsupport::TgbinWriter w;
    for (const char* clumpName : {"a", "b"}) {
      testsupport::ClumpPayload clump;
      for (int i = 0; i < 2; ++i) {
        const std::string name = std::string(clumpName) + std::to_string(i);
        clump.coords.push_back(
            w.LocalIndex(w.AddChunk("zokxChunkCoord", name, testsupport::CoordPayload().Bytes(103), 103)));
      }
      clump.parents = {0xFFFF, 0};
      w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(115), 115);
    }
    w.AddChunk("zokxChunkCamera", "cam", testsupport::CameraPayload(114, 0, 30.0f), 114);
    doc_ = Parse(w.Write());
    ASSERT_NE(doc_, nullptr);
    clumpA_ = static_cast<zokxChunkClump*>(doc_->FindChunk(&zokxChunkTypeClump, "a"));
    clumpB_ = static_cast<zokxChunkClump*>(doc_->FindChunk(&zokxChunkTypeClump, "b"));
    camera_ = static_cast<zokxChunkCamera*>(doc_->FindChunk(&zokxChunkTypeCamera, "cam"));
    ASSERT_NE(clumpA_, nullptr);
    ASSERT_NE(clumpB_, nullptr);
    ASSERT_NE(camera_, nullptr);
  }
  // An animation of the given clumps, each entry addressing both coords.
  static void Describe(zokxChunkAnm& anm, std::initializer_list<zokxChunkClump*> clumps) {
    for (zokxChunkClump* c : clumps) {
      zokxChunkAnmClumpEntry e;
      e.clumpRef = c->entry;
      e.objectRefs.push_back(c->coordEntries[0]);
      e.objectRefs.push_back(c->coordEntries[1]);
      anm.clumpEntries.push_back(e);
    }
    anm.endFrame = 30;
  }
  zokxTgbinDocument* doc_ = nullptr;
  zokxChunkClump* clumpA_ = nullptr;
  zokxChunkClump* clumpB_ = nullptr;
  zokxChunkCamera* camera_ = nullptr;
};

TEST_F(AnmBindingTest, SimpleBindsClumpsObjectsAndTheCameraTarget) {
  zokxChunkAnm anm;
  Describe(anm, {clumpA_, clumpB_});
  anm.objectRefs.push_back(camera_->entry);
  anm.controllers.push_back(ZOKX_NEW RecordTemplate(1, 1));       // coord b1
  anm.controllers.push_back(nullptr);                             // a record without a controller
  anm.controllers.push_back(ZOKX_NEW RecordTemplate(0xFFFF, 0));  // the camera
  anm.controllers.push_back(ZOKX_NEW RecordTemplate(5, 0));       // no such clump entry

  zokxAnmSimple player(&anm);
  ASSERT_EQ(player.entries.size(), 2u);
  zokxClump* b = player.entries[1].clump;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->chunk, clumpB_);
  EXPECT_EQ(player.entries[1].objects[1], b->GetCoordNode(1));

  ASSERT_EQ(player.standalone.size(), 1u);
  auto* camera = static_cast<zokxCamera*>(player.standalone[0]);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_EQ(player.camera, camera);

  ASSERT_EQ(player.bindings.size(), 4u);
  EXPECT_EQ(player.bindings[0].target, b->GetCoordNode(1));
  EXPECT_EQ(player.bindings[1].controller, nullptr);
  EXPECT_EQ(player.bindings[2].target, camera);
  EXPECT_EQ(player.bindings[3].target, nullptr);
  EXPECT_NE(player.bindings[3].controller, nullptr);  // made, but never applied

  g_applied.clear();
  player.Step(7);
  b->matricesUpdated = 0;
  player.Apply();
  ASSERT_EQ(g_applied.size(), 2u);
  EXPECT_EQ(g_applied[0].target, b->GetCoordNode(1));
  EXPECT_EQ(g_applied[0].frame, 7.0f);
  EXPECT_EQ(g_applied[1].target, camera);
  EXPECT_EQ(b->matricesUpdated & 1, 1);  // the clumps' matrices follow
}

TEST_F(AnmBindingTest, LiteKeepsAFittingBindingAndRebuildsOtherwise) {
  zokxChunkAnm first, sameClumps, moreClumps, otherClump;
  Describe(first, {clumpA_});
  Describe(sameClumps, {clumpA_});
  sameClumps.controllers.push_back(ZOKX_NEW RecordTemplate(0, 1));
  Describe(moreClumps, {clumpA_, clumpB_});
  Describe(otherClump, {clumpB_});

  zokxAnmLite lite(&first);
  ASSERT_EQ(lite.entries.size(), 1u);
  zokxClump* kept = lite.entries[0].clump;
  ASSERT_NE(kept, nullptr);

  lite.SetAnm(&sameClumps);
  EXPECT_EQ(lite.entries[0].clump, kept);
  ASSERT_EQ(lite.bindings.size(), 1u);
  EXPECT_EQ(lite.bindings[0].target, kept->GetCoordNode(1));

  struct Case {
    const char* name;
    zokxChunkAnm* anm;
    zokxChunkClump* firstClump;
    size_t count;
  } cases[] = {
      {"another clump count", &moreClumps, clumpA_, 2},
      {"another clump", &otherClump, clumpB_, 1},
  };
  for (const Case& c : cases) {
    lite.SetAnm(c.anm);
    ASSERT_EQ(lite.entries.size(), c.count) << c.name;
    ASSERT_NE(lite.entries[0].clump, nullptr) << c.name;
    EXPECT_EQ(lite.entries[0].clump->chunk, c.firstClump) << c.name;
    EXPECT_TRUE(lite.bindings.empty()) << c.name;
  }
}

}  // namespace

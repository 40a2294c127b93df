// The story-board animation object over the adventure animation container
// (loading, playing, changing, placing, lights, level of detail, the
// mirror player on an owner clump), the story-board coordinate, and the
// cutscene's effect list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "adventure/base/kxadvbasecoord.h"
#include "advscriptbuilder.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxcmnutil.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

constexpr const char* kAdvAnmFile = "data/adv/test/adv_anm.tgbin";

class AdvBaseAnmTest : public ::testing::Test {
 protected:
  AdvBaseAnmTest() : load_(1) { EXPECT_TRUE(load_.Write(kAdvAnmFile, testsupport::BuildStoryBoardAnimationFile())); }
  void LoadFile() {
    zokxTgbinDocManager::Get().RequestLoad(kAdvAnmFile);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kAdvAnmFile), 2u);
  }
  static zokxChunkAnm* Chunk(const char* name) {
    return static_cast<zokxChunkAnm*>(FindChunkIn(kAdvAnmFile, &zokxChunkTypeAnm, zokxChunkKey::Make(name)));
  }
  static size_t AmbientLights() { return kxGame::GetDrawEnv().GetLightManager().GetAmbientList().size(); }

  testsupport::TgbinLoadSystem load_;
};

TEST_F(AdvBaseAnmTest, LoadNeedsTheLoadedContainerAndKeepsItsFirstAnimation) {
  kxAdvBaseAnm anm;
  EXPECT_STREQ(anm.GetTypeInfo()->name, "kxAdvBaseAnm");
  EXPECT_EQ(anm.GetTypeInfo()->parent, nullptr);
  anm.Load(kAdvAnmFile, "adv_once", 0);
  EXPECT_EQ(anm.player, nullptr) << "the container is not loaded yet";
  LoadFile();
  anm.Load(kAdvAnmFile, "adv_once", 0);
  ASSERT_NE(anm.player, nullptr);
  EXPECT_EQ(anm.player->GetAnm(), Chunk("adv_once"));
  EXPECT_EQ(anm.GetEndFrame(), 300);
  zokxAnm* first = anm.player;
  anm.Load(kAdvAnmFile, "adv_other", 0);
  EXPECT_EQ(anm.player, first);
  EXPECT_EQ(anm.player->GetAnm(), Chunk("adv_once")) << "a second Load keeps the first animation";
  anm.Release();
  EXPECT_EQ(anm.player, nullptr);
  EXPECT_EQ(anm.GetEndFrame(), 0);
  anm.Load(kAdvAnmFile, "adv_other", 0);
  ASSERT_NE(anm.player, nullptr);
  EXPECT_EQ(anm.player->GetAnm(), Chunk("adv_other"));
  anm.Load(kAdvAnmFile, "missing", 0);
  EXPECT_EQ(anm.player->GetAnm(), Chunk("adv_other"));
  // A derived holder reports the same class.
  kxStageGimmickAnm gimmick;
  EXPECT_EQ(gimmick.GetTypeInfo(), &kxAdvBaseAnm::s_typeInfo);
}

TEST_F(AdvBaseAnmTest, UpdatesShowTheStartFrameThenStepOneFrameUntilTheEnd) {
  LoadFile();
  struct Case {
    const char* name;
    bool ends;
  } const cases[] = {{"adv_once", true}, {"adv_loop", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxAdvBaseAnm anm;
    anm.Load(kAdvAnmFile, c.name, 0);
    ASSERT_NE(anm.player, nullptr);
    EXPECT_EQ(anm.started, 0);
    anm.Update();
    EXPECT_EQ(anm.GetFrame(), 0) << "the first update shows frame 0";
    EXPECT_EQ(anm.started, 1);
    anm.Update();
    EXPECT_EQ(anm.GetFrame(), 50) << "one frame at 60 frames a second";
    std::vector<bool> ended;
    for (int i = 0; i < 10; ++i) {
      anm.Update();
      ended.push_back(anm.IsEnd());
    }
    // Frames 100 ... 300: the end is reached at the fifth of these updates.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ended[i], c.ends && i >= 4) << "update " << i;
    if (c.ends) {
      EXPECT_EQ(anm.GetFrame(), 300);
    }
  }
}

TEST_F(AdvBaseAnmTest, ChangeToTheBoundChunkKeepsTheSpeedAndAnotherResetsIt) {
  LoadFile();
  struct Case {
    const char* name;
    const char* target;
    bool blend;
    float speed;
    int32_t secondFrame;
  } const cases[] = {
      {"the bound chunk rewinds and stays frozen", "adv_once", false, 0.0f, 0},
      {"another chunk plays at speed 1", "adv_other", false, 1.0f, 50},
      {"a blend to another chunk plays at speed 1", "adv_other", true, 1.0f, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxAdvBaseAnm anm;
    anm.Load(kAdvAnmFile, "adv_once", 0);
    ASSERT_NE(anm.player, nullptr);
    anm.Update();
    anm.Update();
    anm.SetSpeed(0.0f);
    anm.Update();
    EXPECT_EQ(anm.GetFrame(), 50) << "speed 0 freezes the position";
    if (c.blend)
      anm.ChangeBlend(kAdvAnmFile, c.target, 10);
    else
      anm.Change(kAdvAnmFile, c.target);
    EXPECT_EQ(anm.player->GetAnm(), Chunk(c.target));
    EXPECT_EQ(anm.GetFrame(), 0);
    EXPECT_EQ(anm.started, 0);
    EXPECT_FLOAT_EQ(anm.player->speed, c.speed);
    anm.Update();
    anm.Update();
    EXPECT_EQ(anm.GetFrame(), c.secondFrame);
    anm.Change(kAdvAnmFile, "missing");
    EXPECT_EQ(anm.player->GetAnm(), Chunk(c.target)) << "a missing chunk changes nothing";
  }
}

TEST_F(AdvBaseAnmTest, ABlendOnTheSameClumpLastsTheFramesInAnimationUnits) {
  LoadFile();
  for (int32_t frames : {10, 7, 0}) {
    SCOPED_TRACE(frames);
    kxAdvBaseAnm anm;
    anm.Load(kAdvAnmFile, "adv_once", 0);
    ASSERT_NE(anm.player, nullptr);
    anm.Update();
    zokxClump* clump = anm.player->entries[0].clump;
    anm.ChangeBlend(kAdvAnmFile, "adv_once_up", frames);
    EXPECT_EQ(anm.player->GetAnm(), Chunk("adv_once_up"));
    EXPECT_EQ(anm.player->entries[0].clump, clump) << "the clump is kept";
    EXPECT_EQ(anm.player->blendLength, static_cast<uint32_t>(frames * 3000 / 60));
    EXPECT_EQ(anm.player->IsBlending(), frames > 0);
  }
}

TEST_F(AdvBaseAnmTest, TheRootTransformIsTheMatrixWhileUseMatrixIsSet) {
  LoadFile();
  for (int32_t useMatrix : {0, 1}) {
    SCOPED_TRACE(useMatrix);
    kxAdvBaseAnm anm;
    anm.Load(kAdvAnmFile, "adv_once", 0);
    ASSERT_NE(anm.player, nullptr);
    anm.position.Set(1.0f, 2.0f, 3.0f);
    anm.scale.Set(2.0f, 2.0f, 2.0f);
    anm.matrix.SetTranslation(7.0f, 8.0f, 9.0f);
    anm.useMatrix = useMatrix;
    anm.Update();
    const zokxMatrix44& root = anm.player->GetRootTransform();
    const zokxVector3 t = root.GetTranslation();
    EXPECT_FLOAT_EQ(t.x, useMatrix ? 7.0f : 1.0f);
    EXPECT_FLOAT_EQ(t.y, useMatrix ? 8.0f : 2.0f);
    EXPECT_FLOAT_EQ(t.z, useMatrix ? 9.0f : 3.0f);
    EXPECT_FLOAT_EQ(root.m[0][0], useMatrix ? 1.0f : 2.0f);
    EXPECT_FLOAT_EQ(root.m[2][2], useMatrix ? 1.0f : 2.0f);
  }
}

TEST_F(AdvBaseAnmTest, LightsReachTheDrawEnvironmentOnlyWhileEnabled) {
  LoadFile();
  const size_t before = AmbientLights();
  struct Case {
    int32_t lightsEnabled;
    size_t registered;
  } const cases[] = {{1, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lightsEnabled);
    kxAdvBaseAnm anm;
    anm.lightsEnabled = c.lightsEnabled;
    anm.Load(kAdvAnmFile, "adv_light", 0);
    ASSERT_NE(anm.player, nullptr);
    ASSERT_EQ(anm.player->GetLightCount(), 1u);
    EXPECT_EQ(AmbientLights(), before + c.registered);
    anm.Change(kAdvAnmFile, "adv_light");
    EXPECT_EQ(AmbientLights(), before + c.registered) << "unregistered and registered again";
    anm.Change(kAdvAnmFile, "adv_once");
    EXPECT_EQ(AmbientLights(), before) << "the new animation has no light";
    anm.Change(kAdvAnmFile, "adv_light");
    anm.Release();
    EXPECT_EQ(AmbientLights(), before);
  }
}

TEST_F(AdvBaseAnmTest, LevelOfDetailAndExtraPassReachEveryClump) {
  LoadFile();
  kxAdvBaseAnm anm;
  anm.Load(kAdvAnmFile, "adv_lod", 0);
  ASSERT_NE(anm.player, nullptr);
  zokxClump* clump = anm.player->entries[0].clump;
  ASSERT_NE(clump, nullptr);
  ASSERT_EQ(clump->groupCount, 2u);
  struct Case {
    uint16_t value;
    uint16_t stored;
  } const cases[] = {{0x8000, 0x8000}, {5, 1}, {0x8001, 0x8001}, {0x8007, 0x8001}, {0, 0}};
  for (const Case& c : cases) {
    anm.SetLod(c.value);
    EXPECT_EQ(clump->forcedLevel, c.stored) << c.value;
  }
  EXPECT_EQ(clump->extraPass, 1);
  for (int32_t on : {0, 1, 2}) {
    anm.SetClumpPassFlag(on);
    EXPECT_EQ(clump->extraPass, on == 1 ? 1 : 0) << on;
  }
  anm.SetPlaySpeed(0.5f);
  EXPECT_FLOAT_EQ(anm.GetPlaySpeed(), 0.5f);
  EXPECT_FLOAT_EQ(anm.player->playRate, 0.5f);
  anm.SetPattern(3);
  EXPECT_EQ(anm.player->pattern, 3);
  anm.DisableEffects();
  EXPECT_EQ(anm.player->particlesAllowed, 0u);
  EXPECT_EQ(anm.player->effectsAllowed, 0u);
  anm.EnableEffects();
  EXPECT_EQ(anm.player->particlesAllowed, 1u);
  EXPECT_EQ(anm.player->effectsAllowed, 1u);
  // Without a player nothing happens and the getters answer 0.
  kxAdvBaseAnm empty;
  empty.SetLod(0x8000);
  empty.SetClumpPassFlag(1);
  empty.RestartEffects();
  empty.StopEffects();
  empty.RemoveEffects();
  empty.Restart();
  EXPECT_EQ(empty.GetFrame(), 0);
  EXPECT_EQ(empty.GetEndFrame(), 0);
  EXPECT_FALSE(empty.IsEnd());
}

TEST_F(AdvBaseAnmTest, KindOneWithAnOwnerPlaysAMirrorOnThatClump) {
  LoadFile();
  auto* chunk =
      static_cast<zokxChunkClump*>(FindChunkIn(kAdvAnmFile, &zokxChunkTypeClump, zokxChunkKey::Make("adv_once_obj")));
  ASSERT_NE(chunk, nullptr);
  zokxClump owner(chunk, nullptr, 0, 0);
  {
    kxAdvBaseAnm anm;
    anm.Load(kAdvAnmFile, "adv_once", &owner, kxAdvBaseAnm::kMirrorKind);
    ASSERT_NE(anm.player, nullptr);
    EXPECT_EQ(anm.kind, 1);
    EXPECT_NE(dynamic_cast<kxAnmMirror*>(anm.player), nullptr);
    EXPECT_EQ(anm.player->targetClump, &owner);
    ASSERT_EQ(anm.player->GetEntryCount(), 1u);
    EXPECT_EQ(anm.player->entries[0].clump, &owner);
    anm.Update();
    ASSERT_NE(owner.GetCoordNode(0), nullptr);
    EXPECT_FLOAT_EQ(owner.GetCoordNode(0)->local.GetTranslation().z, 10.0f) << "the animation drives the owner";
    anm.Release();
    EXPECT_EQ(anm.kind, 0);
  }
  kxAdvBaseAnm plain;
  plain.Load(kAdvAnmFile, "adv_once", 0);
  ASSERT_NE(plain.player, nullptr);
  EXPECT_EQ(dynamic_cast<kxAnmMirror*>(plain.player), nullptr);
  EXPECT_NE(plain.player->entries[0].clump, &owner);
}

TEST_F(AdvBaseAnmTest, TheCoordinateKeepsItsFirstNodeAndIsZeroWithoutOne) {
  zokxVector3 out(9.0f, 9.0f, 9.0f);
  kxAdvBaseCoord coord;
  coord.Load(kAdvAnmFile, "adv_place");
  EXPECT_FALSE(coord.HasNode()) << "the container is not loaded yet";
  coord.GetPosition(out);
  EXPECT_FLOAT_EQ(out.x, 0.0f);
  EXPECT_FLOAT_EQ(out.y, 0.0f);
  EXPECT_FLOAT_EQ(out.z, 0.0f);
  EXPECT_EQ(coord.GetLocalMatrix(), nullptr);
  EXPECT_EQ(coord.GetWorldMatrix(), nullptr);
  LoadFile();
  coord.Load(kAdvAnmFile, "missing");
  EXPECT_FALSE(coord.HasNode());
  coord.Load(kAdvAnmFile, "adv_place");
  ASSERT_TRUE(coord.HasNode());
  const zokxMatrix44* local = coord.GetLocalMatrix();
  coord.Load(kAdvAnmFile, "adv_once_root");
  EXPECT_EQ(coord.GetLocalMatrix(), local) << "a second Load keeps the first node";
  coord.GetPosition(out);
  EXPECT_FLOAT_EQ(out.x, 4.0f);
  EXPECT_FLOAT_EQ(out.y, 5.0f);
  EXPECT_FLOAT_EQ(out.z, 6.0f);
  ASSERT_NE(coord.GetWorldMatrix(), nullptr);
  EXPECT_FLOAT_EQ(coord.GetWorldMatrix()->GetTranslation().z, 6.0f);
}

TEST_F(AdvBaseAnmTest, TheEffectListDropsFinishedEntriesInOneUpdateAndKeepsTheOrder) {
  LoadFile();
  kxDemoEffectList list;
  EXPECT_EQ(list.Add(kAdvAnmFile, "missing"), nullptr);
  const char* names[] = {"adv_loop", "adv_once", "adv_once", "adv_loop"};
  std::vector<kxAdvBaseAnm*> anms;
  for (const char* name : names) {
    kxDemoEffectEntry* entry = list.Add(kAdvAnmFile, name);
    ASSERT_NE(entry, nullptr);
    anms.push_back(entry->GetAnm());
  }
  ASSERT_EQ(list.GetCount(), 4u);
  // Frames 0, 50, ..., 300: the non-looping ones end at the seventh update.
  for (int i = 0; i < 6; ++i) list.Update();
  EXPECT_EQ(list.GetCount(), 4u);
  list.Update();
  ASSERT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.GetEntry(0)->GetAnm(), anms[0]);
  EXPECT_EQ(list.GetEntry(1)->GetAnm(), anms[3]);
  for (int i = 0; i < 20; ++i) list.Update();
  EXPECT_EQ(list.GetCount(), 2u) << "looping entries stay";
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(zokxParticleRootManager::GetInstance()->killFlag, 0);
}

}  // namespace

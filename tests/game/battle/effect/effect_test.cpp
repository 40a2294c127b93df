// The battle effects: records and classes by effect id, their speed, opacity,
// screen binding and game parameters.
#include <gtest/gtest.h>

#include <string>

#include "animation/zokxanmsimple.h"
#include "animation/zokxchunkanm.h"
#include "anmchunkwriter.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/effect/kxeffect.h"
#include "battle/effect/kxeffectparam.h"
#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "cmn/kxgameutil.h"
#include "duelframe.h"
#include "effectfixture.h"
#include "effects/zokxparticlerootmanager.h"
#include "fcurvetextwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "particlechunkfile.h"
#include "render/kxcmnscreenmanager.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

using testsupport::ScopedEffectManager;
using testsupport::TgbinLoadSystem;

constexpr const char* kFile = "data/effect/fx";

// The game's effect table with a loaded effect file: a looping animation
// "fx_loop" and the records of ids 6 (class 1), 7 (class 3), 8 (class 5),
// 9 (a chunk the file lacks) and 10 (a file that is not loaded).
class BattleEffects : public ::testing::Test {
 protected:
  BattleEffects() : sys_(1) {
    testsupport::TgbinWriter w;
    testsupport::AnmPayload anm;
    anm.endFrame = 3000;
    anm.flags = 1;
    w.AddChunk("zokxChunkAnm", "fx_loop", anm.Bytes(103), 103);
    // Glare curves under the animation's name, for special directions.
    testsupport::FcurveTextWriter glare("FCURVE_TYPE_GLARE");
    glare.records = {"0,0.1,0.2,0.3", "3000,0.1,0.2,0.3"};
    const std::string text = glare.Write();
    w.AddBinaryChunk("fx_loop_glare", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_TRUE(sys_.Write(std::string(kFile) + ".tgbin", w.Write()));
    zokxTgbinDocManager::Get().RequestLoad(kFile);
    EXPECT_EQ(TgbinLoadSystem::WaitDone(kFile), 2u);
    param_.SetRecord(6, kFile, "fx_loop", 1);
    param_.SetRecord(7, kFile, "fx_loop", 3);
    param_.SetRecord(8, kFile, "fx_loop", 5);
    param_.SetRecord(9, kFile, "fx_none", 1);
    param_.SetRecord(10, "data/effect/unloaded", "fx_loop", 1);
    saved_ = kxGame::Get().owned.effectParam;
    kxGame::Get().owned.effectParam = &param_;
    kxInstallEffectParam(&param_);
  }
  ~BattleEffects() override {
    effects_->Terminate();
    kxGame::Get().owned.effectParam = saved_;
  }
  int32_t Play(int32_t id, uint32_t flags = 0, zokxTransformNode* parent = nullptr) {
    zokxEffectRequest r;
    r.effectId = id;
    r.flags = flags;
    r.parentCoord = parent;
    return effects_->Play(r);
  }
  template <class T>
  T* Effect(int32_t handle) {
    return dynamic_cast<T*>(effects_->FindEffect(handle));
  }

  TgbinLoadSystem sys_;
  kxEffectParam param_;
  kxEffectParam* saved_ = nullptr;
  ScopedEffectManager effects_{nullptr, 0};
};

TEST_F(BattleEffects, RecordsPickTheClassAndInitLoadsTheirAnimation) {
  EXPECT_FALSE(param_.SetRecord(11, kFile, "fx_loop", 0)) << "class 0";
  EXPECT_FALSE(param_.SetRecord(11, kFile, "fx_loop", 6)) << "class 6";
  EXPECT_FALSE(param_.SetRecord(kxEffectParam::kEffectIdCount, kFile, "fx_loop", 1));
  EXPECT_TRUE(param_.GetRecord(11)->path.empty()) << "an id without a record has an empty one";
  EXPECT_EQ(param_.GetRecord(-1), nullptr);
  EXPECT_EQ(param_.GetFactories()[11], nullptr);
  ASSERT_NE(effects_->GetLimit(49), nullptr) << "the game limits effect 49";
  EXPECT_EQ(effects_->GetLimit(49)->maximum, 4);

  struct Case {
    const char* name;
    int32_t id;
    bool plays;
  };
  const Case cases[] = {
      {"class 1", 6, true},
      {"class 3", 7, true},
      {"class 5", 8, true},
      {"no such chunk", 9, false},
      {"file not loaded", 10, false},
      {"no record", 11, false},
      {"beyond the table", 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t h = Play(c.id);
    EXPECT_EQ(h > 0, c.plays);
    if (!c.plays) continue;
    const kxEffect* e = Effect<kxEffect>(h);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->record, param_.GetRecord(c.id));
    EXPECT_NE(e->GetAnm(0), nullptr);
  }
  EXPECT_EQ(effects_->GetLiveCount(), 3);
  EXPECT_NE(Effect<kxEffectAnchored>(Play(7)), nullptr);
  EXPECT_NE(Effect<kxEffectTranslucent>(Play(8)), nullptr);
}

TEST_F(BattleEffects, AnAnchoredEffectStaysWhereItsNodeWas) {
  zokxTransformNode node;
  auto place = [&node](float x) {
    zokxMatrix44 m;
    zokxMatrix44::Translation(m, zokxVector3(x, 0, 0));
    node.SetMatrix(m);
    node.UpdateWorldChain();
  };
  place(5);
  const int32_t anchored = Play(7, zokxEffectRequest::kParentCoord, &node);
  const int32_t following = Play(6, zokxEffectRequest::kParentCoord, &node);
  const int32_t plain = Play(7);
  ASSERT_GT(anchored, 0);
  place(9);
  effects_->Ctrl();
  EXPECT_EQ(effects_->GetEffectMatrix(anchored)->GetTranslation().x, 5.0f);
  EXPECT_EQ(effects_->GetEffectMatrix(following)->GetTranslation().x, 9.0f);
  EXPECT_EQ(Effect<kxEffect>(plain)->flags & zokxEffect::kMatrixMode, 0u) << "without a node: like class 1";
}

TEST_F(BattleEffects, ATranslucentEffectHoldsAtAFifthAndFadesFromThere) {
  const int32_t h = Play(8);
  const zokxAnmBase* anm = Effect<kxEffect>(h)->GetAnm(0);
  EXPECT_EQ(anm->visibility, 0.0f) << "after Init";
  for (int i = 0; i < 3; ++i) {
    effects_->Ctrl();
    EXPECT_FLOAT_EQ(anm->visibility, 0.2f) << i;
  }
  ASSERT_TRUE(effects_->Stop(h, 10, 1));
  effects_->Ctrl();
  EXPECT_FLOAT_EQ(anm->visibility, 0.1f);
  for (int i = 0; i < 3; ++i) {
    effects_->Ctrl();
    EXPECT_EQ(anm->visibility, 0.0f);
  }
}

TEST_F(BattleEffects, ATranslucentEffectFadingFromItsStartNeverShows) {
  const int32_t h = Play(8);
  const zokxAnmBase* anm = Effect<kxEffect>(h)->GetAnm(0);
  ASSERT_TRUE(effects_->Stop(h, 10, 1));
  for (int i = 0; i < 3; ++i) {
    effects_->Ctrl();
    EXPECT_EQ(anm->visibility, 0.0f) << i;
  }
}

TEST_F(BattleEffects, DuringASpecialDirectionTheCurvesDriveTheScreenUntilTheStop) {
  testsupport::DuelFrame duel;
  kxInstallEffectParam(&param_);
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ResetGlare(0);
  const int32_t plain = Play(6);
  EXPECT_EQ(Effect<kxEffect>(plain)->sceneEffect, nullptr) << "no special direction";
  kxBattleDirectionManager::BeginDirection(0, 6);
  ASSERT_TRUE(kxBattleDirectionManager::IsSpecialDirection());
  const int32_t h = Play(6);
  ASSERT_NE(Effect<kxEffect>(h)->sceneEffect, nullptr);
  const float defaultB = env.GetParamDefaults().glareB;
  ASSERT_NE(defaultB, 0.2f);
  effects_->Ctrl();
  EXPECT_EQ(env.GetGlare(0).enabled, 1);
  EXPECT_FLOAT_EQ(env.GetGlare(0).b, 0.2f);
  effects_->Stop(h, 0, 0);
  EXPECT_EQ(env.GetGlare(0).b, defaultB) << "reset in the frame of the stop";
  EXPECT_EQ(Effect<kxEffect>(h)->sceneEffect, nullptr);
  kxBattleDirectionManager::EndDirection(6);
  env.ResetGlare(0);
}

// A looping animation with an emitting particle root, for effects made
// directly.
struct RootAnm {
  RootAnm() : fx(Payload()) {
    chunk.endFrame = 3000;
    chunk.loop = 1;
    chunk.pageEntry = fx.chunk->entry;
  }
  ~RootAnm() {
    chunk.pageEntry = nullptr;
    zokxParticleRootManager::GetInstance()->RemoveAll();
  }
  static testsupport::ParticlePayload Payload() {
    testsupport::ParticlePayload p;
    p.emitters.emplace_back();
    return p;
  }
  testsupport::ParticleChunkFile fx;
  zokxChunkAnm chunk;
};

TEST(BattleEffect, SpeedFollowsTheSlowMotionOrTheBoundFighter) {
  testsupport::DuelFrame f;
  f.Fighter(0).SetSpeedRate(0.5f);
  zokxChunkAnm chunk;
  chunk.endFrame = 3000;
  chunk.loop = 1;
  struct Case {
    const char* name;
    int32_t effectClass;
    int32_t side;
    float slowMotion;
    float speed;
  };
  const Case cases[] = {
      {"class 1 unbound", 1, -1, 1.0f, 1.0f},  {"class 1 in slow motion", 1, -1, 0.25f, 0.25f},
      {"class 1 on side 0", 1, 0, 1.0f, 0.5f}, {"side 0 in slow motion", 1, 0, 0.5f, 0.25f},
      {"class 2 on side 0", 2, 0, 1.0f, 1.0f}, {"class 2 in slow motion", 2, -1, 0.25f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* e = static_cast<kxEffect*>(kxEffect::GetFactory(c.effectClass)());
    e->SetAnm(ZOKX_NEW zokxAnmSimple(&chunk));
    kxEffectGameParam side;
    side.subKind = kxEffectGameParam::kDuelSide;
    side.values[1] = c.side;
    EXPECT_EQ(e->ApplyParam(&side), 1);
    kxDuelSpeedRate = c.slowMotion;
    EXPECT_EQ(e->Step(), 1);
    EXPECT_FLOAT_EQ(e->GetAnmSpeed(), c.speed);
    EXPECT_FLOAT_EQ(e->GetAnm(0)->speed, c.speed) << "the animation's play rate";
    kxDuelSpeedRate = 1.0f;
    e->Finish();
    zokxDestroy(e);
  }
}

int g_drawn = 0;
void CountDraw(zokxEffectSimpleAnm*) { ++g_drawn; }

TEST(BattleEffect, AScreenBoundEffectDrawsOnlyOnItsScreen) {
  RootAnm anm;
  kxCmnScreenManager screens;
  SetGameScreenManager(&screens);
  auto* e = static_cast<kxEffect*>(kxEffect::GetFactory(1)());
  e->SetAnm(ZOKX_NEW zokxAnmSimple(&anm.chunk));
  e->SetPreDrawCallback(&CountDraw);
  const zokxParticleRoot* root = zokxParticleRootManager::GetInstance()->FindRoot(e->GetAnm(0)->particleHandle);
  ASSERT_NE(root, nullptr);

  kxEffectGameParam screen;
  screen.subKind = kxEffectGameParam::kScreen;
  screen.values[0] = -1;
  EXPECT_EQ(e->ApplyParam(&screen), 0) << "-1 is ignored";
  EXPECT_EQ(e->screenIndex, -1);
  screen.values[0] = 1;
  EXPECT_EQ(e->ApplyParam(&screen), 1);
  zokxEffectParam engine;
  engine.subKind = kxEffectGameParam::kScreen;
  EXPECT_EQ(e->ApplyParam(&engine), 0) << "a record of another kind";

  g_drawn = 0;
  screens.SetCurrent(0);
  EXPECT_EQ(e->Draw(), 1);
  EXPECT_EQ(g_drawn, 0);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 1);
  screens.SetCurrent(1);
  EXPECT_EQ(e->Draw(), 1);
  EXPECT_EQ(g_drawn, 1);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 1) << "hidden again after its own draw";

  e->screenIndex = -1;
  screens.SetCurrent(0);
  e->Draw();
  EXPECT_EQ(g_drawn, 2) << "unbound: every screen";
  SetGameScreenManager(nullptr);
  e->Finish();
  zokxDestroy(e);
}

}  // namespace

// The character's effect controller: queued plays started by the update,
// names and keys, groups and the character-wide words, stops, setters by
// name, and the placement on the model's coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionrow.h"
#include "characterfixture.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "effectfixture.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "kxdebugprintf.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::RecordingCharacter;

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}
void Capture(const char* message) { Messages().push_back(message); }

zokxEffectManager& Engine() { return *zokxEffectManager::GetInstance(); }

class CharacterEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine().StopAll(8);
    chara_ = fixture_.Make();
    fx_ = chara_->GetEffects();
    fx_->Bind(chara_, nullptr);
    Messages().clear();
    kxSetDebugPrintfSink(&Capture);
  }
  void TearDown() override {
    kxSetDebugPrintfSink(nullptr);
    Engine().StopAll(8);
  }
  bool Hidden(const char* name) const { return Engine().IsHidden(fx_->FindHandle(name)); }
  // The engine's live effects after its next update (a stop takes effect
  // there).
  static int32_t Alive() {
    Engine().Ctrl();
    return Engine().GetLiveCount();
  }

  // Plays by id run as still effects.
  testsupport::ScopedEffectManager effects_;
  CharacterFixture fixture_;
  RecordingCharacter* chara_ = nullptr;
  kxCharacterEffect* fx_ = nullptr;
};

TEST_F(CharacterEffects, PlaysWaitForTheUpdateAndOneNameRunsSeveralEffects) {
  EXPECT_EQ(fx_->PlayAt(20, "BURN", zokxVector3(1, 2, 3), 0, -1), kxCharacterEffect::KeyOf("BURN"));
  EXPECT_TRUE(fx_->IsPlaying("BURN")) << "pending until the update";
  EXPECT_EQ(fx_->FindHandle("BURN"), -1);
  EXPECT_EQ(Alive(), 0);
  fx_->Update();
  fx_->PlayAt(20, "BURN", zokxVector3(4, 5, 6), 0, -1);
  fx_->Update();
  EXPECT_EQ(Alive(), 2);
  const int32_t handle = fx_->FindHandle("BURN");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(Engine().FindEffect(handle)->position.x, 1.0f);
  fx_->StopByKey(kxCharacterEffect::KeyOf("BURN"), 0);
  EXPECT_EQ(Alive(), 0);
  EXPECT_FALSE(fx_->IsPlaying("BURN"));

  // An effect that ended in the engine is purged by the next update.
  fx_->PlayAt(20, "ONCE", zokxVector3(), 0, -1);
  fx_->Update();
  Engine().StopNow(fx_->FindHandle("ONCE"));
  fx_->Update();
  EXPECT_EQ(fx_->FindHandle("ONCE"), -1);
}

TEST_F(CharacterEffects, AnUnnamedPlayIsNamedByTheCharactersNextDraw) {
  chara_->SetRandomState(0);  // the next draw is 38
  const int32_t key = fx_->PlayAt(20, nullptr, zokxVector3(), 0, -1);
  EXPECT_EQ(key, kxCharacterEffect::KeyOf("00000026"));
  EXPECT_TRUE(fx_->IsPlaying("00000026"));
  for (int32_t i = 0; i < 50; ++i) {
    const uint64_t next = chara_->GetRandomState() * 214013u + 2531011u;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", static_cast<uint32_t>(next >> 16) % 65536u);
    EXPECT_EQ(fx_->PlayAt(20, nullptr, zokxVector3(), 0, -1), kxCharacterEffect::KeyOf(expected));
  }
}

TEST_F(CharacterEffects, RefusesUnboundSubEffectsWithoutNamesAndIdsOutsideTheTable) {
  kxCharacterEffect unbound;
  EXPECT_EQ(unbound.PlayAt(20, "X", zokxVector3(), 0, -1), -1);
  EXPECT_FALSE(unbound.IsPlaying("X"));

  kxEffectRequest request;
  EXPECT_EQ(fx_->PlayRequest(5, "SUB", request), -1);
  EXPECT_FALSE(fx_->IsPlaying("SUB"));
  request.SetSubEffect("data/spc/fx.tgbin", "m_a_eff0");
  EXPECT_EQ(fx_->PlayRequest(5, "SUB", request), kxCharacterEffect::KeyOf("SUB"));
  fx_->PlayAt(4, "LOW", zokxVector3(), 0, -1);
  fx_->Update();
  EXPECT_GE(fx_->FindHandle("SUB"), 0) << "a sub-effect starts whatever its id";
  EXPECT_EQ(fx_->FindHandle("LOW"), -1) << "id 4 is outside the engine's table";
}

TEST_F(CharacterEffects, GroupsHideFollowingMembersAndMembersThatStartLater) {
  ASSERT_TRUE(fx_->AddGroup("AURA"));
  EXPECT_FALSE(fx_->AddGroup("AURA"));
  EXPECT_FALSE(fx_->AddGroup(""));
  for (const char* name : {"FOLLOW", "FIXED", "LATE_FIXED", "LATE_FOLLOW"}) ASSERT_TRUE(fx_->AddToGroup(name, "AURA"));
  EXPECT_FALSE(fx_->AddToGroup("FOLLOW", "AURA"));
  EXPECT_FALSE(fx_->AddToGroup("FOLLOW", "NONE"));
  fx_->PlayOnCoord(20, "FOLLOW", "head", nullptr, 0, 0, nullptr, -1);
  fx_->PlayAt(20, "FIXED", zokxVector3(), 0, -1);
  fx_->PlayAt(20, "OTHER", zokxVector3(), 0, -1);
  fx_->Update();

  fx_->HideGroup("AURA");
  EXPECT_TRUE(Hidden("FOLLOW"));
  EXPECT_FALSE(Hidden("FIXED")) << "a fixed member already playing stays";
  EXPECT_TRUE(Engine().IsPaused(fx_->FindHandle("FOLLOW")));
  fx_->PlayAt(20, "LATE_FIXED", zokxVector3(), 0, -1);
  fx_->PlayOnCoord(20, "LATE_FOLLOW", "head", nullptr, 0, 0, nullptr, -1);
  fx_->Update();
  EXPECT_TRUE(Hidden("LATE_FIXED"));
  EXPECT_TRUE(Hidden("LATE_FOLLOW"));
  EXPECT_FALSE(Hidden("OTHER"));

  fx_->ShowGroup("AURA");
  EXPECT_FALSE(Hidden("FOLLOW"));
  EXPECT_FALSE(Hidden("LATE_FOLLOW"));
  EXPECT_FALSE(Engine().IsPaused(fx_->FindHandle("FOLLOW")));

  fx_->StopGroup("AURA", 0);
  EXPECT_FALSE(fx_->IsPlaying("FOLLOW"));
  EXPECT_FALSE(fx_->IsPlaying("LATE_FOLLOW"));
  EXPECT_TRUE(fx_->IsPlaying("FIXED")) << "fixed members go on";
}

TEST_F(CharacterEffects, HideAllHidesWhatRunsAndWhatStartsUntilShowAll) {
  fx_->PlayAt(20, "A", zokxVector3(), 0, -1);
  fx_->Update();
  fx_->Hide("A");
  fx_->HideAll();
  fx_->PlayAt(20, "B", zokxVector3(), 0, -1);
  fx_->Update();
  EXPECT_TRUE(Hidden("A"));
  EXPECT_TRUE(Hidden("B"));
  fx_->ShowAll();
  EXPECT_FALSE(Hidden("B"));
  EXPECT_TRUE(Hidden("A")) << "its own word still hides it";
  fx_->Show("A");
  EXPECT_FALSE(Hidden("A"));
  fx_->Pause("A");
  EXPECT_TRUE(Engine().IsPaused(fx_->FindHandle("A")));
  EXPECT_FALSE(Hidden("A"));
  fx_->Resume("A");
  EXPECT_FALSE(Engine().IsPaused(fx_->FindHandle("A")));
}

TEST_F(CharacterEffects, SettersReachThePendingRequestOrTheRunningEffect) {
  fx_->PlayAt(20, "P", zokxVector3(1, 1, 1), 0, -1);
  fx_->SetPosition("P", zokxVector3(7, 8, 9));
  fx_->SetOffset("P", zokxVector3(1, 0, 0));
  fx_->SetScale("P", zokxVector3(2, 2, 2));
  fx_->Update();
  const zokxEffect* e = Engine().FindEffect(fx_->FindHandle("P"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position.x, 8.0f);
  EXPECT_EQ(e->position.z, 9.0f);
  EXPECT_EQ(e->scale.y, 2.0f);
  fx_->SetPosition("P", zokxVector3(-1, -2, -3));
  fx_->SetExtraVector("P", zokxVector3(0, 0, 5));
  EXPECT_EQ(e->position.y, -2.0f);
  EXPECT_NEAR(e->directionMatrix.GetAxisY().z, -1.0f, 1e-5f) << "the further vector turns the effect upward";
  fx_->SetPosition("NOBODY", zokxVector3(1, 2, 3));  // neither pending nor running: nothing

  // A stop with a fade of 0 ends the effect at once; StopAll ends the rest.
  fx_->PlayAt(20, "Q", zokxVector3(), 0, -1);
  fx_->Update();
  EXPECT_TRUE(fx_->Stop(fx_->FindHandle("Q"), 0));
  Engine().Ctrl();
  EXPECT_FALSE(fx_->IsPlaying("Q"));
  EXPECT_FALSE(fx_->Stop(-1, 0));
  fx_->StopAll(0);
  EXPECT_EQ(Alive(), 0);
}

// ---- On the model.

class CharacterEffectsOnModel : public CharacterEffects {
 protected:
  void SetUp() override {
    CharacterEffects::SetUp();
    zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(60);
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    ASSERT_TRUE(sys_.Write(tst_.BodyPath(), tst_.BodyFile()));
    zokxTgbinDocument* body = zokxTgbinDocManager::Get().LoadAndWait(tst_.BodyPath().c_str(), false);
    ASSERT_NE(body, nullptr);
    motions_.resize(672);
    ASSERT_TRUE(model_.Load(tst_.BodyName().c_str(), body, motions_.data(), 672, &files_, 7, 0, 0, nullptr));
    chara_->SetModel(&model_);
    chara_->SetPosition(zokxVector3(100, 0, 0));
    chara_->SyncModelTransform();
    model_.UpdateMatrices();
  }
  void TearDown() override {
    Engine().StopAll(8);
    chara_->SetModel(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
    zokxSystem::Destroy();
    CharacterEffects::TearDown();
  }

  testsupport::TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  testsupport::CharacterModelBuilder tst_{"1tst01"};
  std::vector<kxMotionRow> motions_;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
};

TEST_F(CharacterEffectsOnModel, FixedEffectsArePlacedAtTheCoordinateAsItStandsAtTheStart) {
  zokxVector3 head;
  ASSERT_TRUE(chara_->HasModelPosition(&head, "head"));
  kxEffectRequest request;
  request.SetCoord("head");
  request.SetOffset(zokxVector3(0, 0, 10));
  fx_->PlayRequest(20, "AT_HEAD", request);
  fx_->PlayOnCoordFixed(20, "AT_NECK", "neck", nullptr, 1, 0, nullptr, -1);
  fx_->PlayOnCoordFixed(20, "LOST", "tail", nullptr, 1, 0, nullptr, -1);
  fx_->Update();
  const zokxEffect* e = Engine().FindEffect(fx_->FindHandle("AT_HEAD"));
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->flags & zokxEffect::kMatrixMode, 0u);
  EXPECT_NEAR(e->worldMatrix.m[0][3], head.x, 1e-3f);
  EXPECT_NEAR(e->worldMatrix.m[2][3], head.z + 10.0f, 1e-3f);
  zokxVector3 neck;
  ASSERT_TRUE(chara_->GetCoordPosition(&neck, "neck"));
  const zokxEffect* n = Engine().FindEffect(fx_->FindHandle("AT_NECK"));
  ASSERT_NE(n, nullptr);
  EXPECT_NEAR(n->worldMatrix.m[2][3], neck.z, 1e-3f);
  // A missing coordinate is told and the effect placed without it.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Not found coord[tail]."), std::string::npos);
  EXPECT_GE(fx_->FindHandle("LOST"), 0);
}

TEST_F(CharacterEffectsOnModel, FollowingEffectsJoinTheModelUntilStopped) {
  fx_->PlayOnCoord(20, "TRAIL", "trall", nullptr, 1, 0, nullptr, -1);
  fx_->Update();
  const int32_t handle = fx_->FindHandle("TRAIL");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(model_.GetMainPlayer().GetEffectCount(), 1u);
  fx_->StopByName("TRAIL", 10);
  EXPECT_EQ(model_.GetMainPlayer().GetEffectCount(), 0u);
  // A fade of 10: ten more updates, then it is marked and released.
  for (int i = 0; i < 12; ++i) Engine().Ctrl();
  EXPECT_FALSE(Engine().IsActive(handle, 0));
  EXPECT_EQ(fx_->PlayOnCoordWithOffset(20, "W", "tail", 1, nullptr, zokxVector3(), -1), -1);
}

}  // namespace

// The character base driving its drawable model: the model matrix handed
// over, the settle, the shake of "trall", mirroring, the start placement
// from the "t0" coordinate and the coordinate look-ats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionrow.h"
#include "charactermodelbuilder.h"
#include "effectfixture.h"
#include "characterfixture.h"
#include "cmn/kxgame.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "stagepolygonbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::CharacterModelBuilder;
using testsupport::RecordingCharacter;
using testsupport::StagePolygonBuilder;
using testsupport::TgbinLoadSystem;

class CharacterModel : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(60);
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    ASSERT_TRUE(sys_.Write(tst_.BodyPath(), tst_.BodyFile()));
    body_ = zokxTgbinDocManager::Get().LoadAndWait(tst_.BodyPath().c_str(), false);
    ASSERT_NE(body_, nullptr);
    motions_.resize(672);
    ASSERT_TRUE(model_.Load(tst_.BodyName().c_str(), body_, motions_.data(), 672, &files_, 7, 0, 0, nullptr));
    chara_ = fixture_.Make();
    chara_->SetModel(&model_);
  }
  void TearDown() override {
    chara_->SetModel(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
    zokxSystem::Destroy();
  }
  // The model matrix handed over and the coordinates' world matrices
  // recomputed from it.
  void Sync() {
    chara_->SyncModelTransform();
    model_.clump->UpdateMatrices();
  }
  zokxVector3 CoordAt(const char* name) {
    zokxVector3 p(-1, -1, -1);
    EXPECT_TRUE(chara_->GetCoordPosition(&p, name)) << name;
    return p;
  }

  TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  CharacterModelBuilder tst_{"1tst01"};
  zokxTgbinDocument* body_ = nullptr;
  std::vector<kxMotionRow> motions_;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
  CharacterFixture fixture_;
  RecordingCharacter* chara_ = nullptr;
};

TEST_F(CharacterModel, WithoutAModelLookupsFindNothing) {
  RecordingCharacter* bare = fixture_.Make();
  zokxVector3 out(7, 8, 9);
  EXPECT_FALSE(bare->GetCoordPosition(&out, "t0"));
  EXPECT_EQ(out.x, 7.0f);
  EXPECT_EQ(out.z, 9.0f);
  EXPECT_EQ(bare->FindCoord("t0"), nullptr);
  EXPECT_EQ(bare->IsModelVisible(), 0);
  EXPECT_FALSE(bare->HideModelPart("1tst01_head", nullptr));
  bare->DrawBody();
  bare->SyncModelTransform();
  // A model answers for its own coordinates only.
  EXPECT_FALSE(chara_->GetCoordPosition(&out, "tail"));
  EXPECT_EQ(out.x, 7.0f);
  EXPECT_EQ(chara_->FindCoord(nullptr), nullptr);
  EXPECT_FALSE(chara_->HideModelPart(nullptr, nullptr));
}

TEST_F(CharacterModel, ModelFollowsTheCharacterUntilFrozen) {
  chara_->SetPosition(zokxVector3(10, 20, 0));
  chara_->SetDirection(zokxVector3(0, 1, 0), true);
  Sync();
  zokxVector3 t0 = CoordAt("t0");
  EXPECT_FLOAT_EQ(t0.x, 10.0f);
  EXPECT_FLOAT_EQ(t0.y, 20.0f);
  // The spine stands 100 above the root whichever way the model faces.
  EXPECT_NEAR(CoordAt("spine1").z, 100.0f, 1e-3f);

  chara_->FreezeTransform();
  chara_->SetPosition(zokxVector3(-50, 0, 0));
  Sync();
  EXPECT_FLOAT_EQ(CoordAt("t0").x, 10.0f);
  chara_->UnfreezeTransform();
  Sync();
  EXPECT_FLOAT_EQ(CoordAt("t0").x, -50.0f);
}

TEST_F(CharacterModel, SettleRemembersTheRootAndPutsTheFloorBack) {
  chara_->SetPosition(zokxVector3(30, 0, 0));
  chara_->SetGroundPosition(zokxVector3(30, 0, 5));
  Sync();
  chara_->SnapModelToCoord();
  EXPECT_FLOAT_EQ(chara_->GetRootSnapshot().x, 30.0f);
  EXPECT_EQ(zokxSpringCtrl::Settings().floorHeight, -FLT_MAX);
}

TEST_F(CharacterModel, ShakeMovesTheTrallCoordinateOnly) {
  zokxTransformNode* trall = chara_->FindCoord("trall");
  ASSERT_NE(trall, nullptr);
  const zokxMatrix44 rest = trall->local;
  chara_->RefreshTrailMatrix();
  chara_->StartShake(1, 10, 1.0f);
  chara_->ApplyShake();
  const float dx = trall->local.m[0][3] - rest.m[0][3];
  const float dy = trall->local.m[1][3] - rest.m[1][3];
  // Not mirrored: x turns positive; y stays on the low side.
  EXPECT_GT(dx, 0.0f);
  EXPECT_LE(dx, 16.0f);
  EXPECT_LT(dy, 0.0f);
  EXPECT_EQ(trall->local.m[2][3], rest.m[2][3]);
  EXPECT_EQ(chara_->GetPositionRef().LengthSquared(), 0.0f);

  // Mirrored, x keeps the low side too; a shake of nothing leaves it.
  chara_->SetMirrorMode(1);
  chara_->ApplyShake();
  EXPECT_LT(trall->local.m[0][3] - rest.m[0][3], 0.0f);
  trall->SetMatrix(rest);
  chara_->StartShake(7, 10, 1.0f);
  chara_->ApplyShake();
  EXPECT_EQ(trall->local.m[0][3], rest.m[0][3]);
}

TEST_F(CharacterModel, StartPositionFarOutIsPulledInTowardTheCentre) {
  StagePolygonBuilder stage;
  stage.Floor(0, 2000).Start(0, zokxVector3(-100, 0, 0)).Start(1, zokxVector3(100, 0, 0)).Install();
  struct Case {
    const char* name;
    zokxVector3 root;
    bool drop;
    zokxVector3 expected;
  };
  const Case cases[] = {
      {"800 out along x", {800, 0, 0}, false, {649, 0, 1}},
      {"800 out, dropped to the floor", {800, 0, 0}, true, {649, 0, 0}},
      {"within reach stays", {300, -200, 0}, true, {300, -200, 0}},
  };
  for (const Case& k : cases) {
    chara_->SetPosition(k.root);
    Sync();
    chara_->ResetToStart(k.drop, false);
    EXPECT_NEAR(chara_->GetPositionRef().x, k.expected.x, 1e-2f) << k.name;
    EXPECT_NEAR(chara_->GetPositionRef().y, k.expected.y, 1e-2f) << k.name;
    EXPECT_NEAR(chara_->GetPositionRef().z, k.expected.z, 1e-2f) << k.name;
  }
}

TEST_F(CharacterModel, HideAndShowFollowTheModel) {
  EXPECT_EQ(chara_->IsModelVisible(), 1);
  chara_->HideModel();
  EXPECT_EQ(chara_->IsModelVisible(), 0);
  chara_->ShowModel();
  EXPECT_EQ(chara_->IsModelVisible(), 1);
  EXPECT_TRUE(chara_->HideModelPart("1tst01_head", nullptr));
  EXPECT_FALSE(chara_->IsModelPartVisible("1tst01_head", nullptr));
  EXPECT_TRUE(chara_->IsModelPartVisible("1tst01_body", nullptr));
  EXPECT_TRUE(chara_->ShowModelPart("1tst01_head", nullptr));
  EXPECT_TRUE(chara_->IsModelPartVisible("1tst01_head", nullptr));
}

// The angle of the rotation from a to b, in degrees.
float TurnBetween(const zokxMatrix44& a, const zokxMatrix44& b) {
  float trace = 0.0f;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) trace += a.m[k][i] * b.m[k][i];
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, (trace - 1.0f) * 0.5f))) * 180.0f / 3.14159265f;
}

TEST_F(CharacterModel, LookAtBlendsTheCoordinateTowardItsTarget) {
  struct Case {
    const char* name;
    int32_t ease;
    float duration;
    int32_t frames;
    float weight;
  };
  const Case cases[] = {
      {"linear half-way", 1, 10.0f, 5, 0.5f},
      {"ease-out at half time", 3, 10.0f, 5, 0.8660254f},
      {"past the end holds", 1, 10.0f, 15, 1.0f},
      {"no duration leaves it", 1, 0.0f, 5, 0.0f},
  };
  for (const Case& k : cases) {
    chara_->SetLookAtCoords("head", "neck");
    kxCoordLookAtParam* look = chara_->GetLookAtParam(0);
    ASSERT_TRUE(look->IsBound()) << k.name;
    const zokxMatrix44 base = look->GetBaseMatrix();
    look->Reset();
    look->targetAngles.Set(0, 30, 0);
    look->duration = k.duration;
    look->easeKind = k.ease;
    // The animation puts the coordinate back to its pose every frame.
    for (int32_t f = 0; f < k.frames; ++f) {
      look->GetCoord()->SetMatrix(base);
      chara_->UpdateLookAt();
    }
    const zokxMatrix44& now = look->GetCoord()->local;
    EXPECT_NEAR(look->currentAngles.y, k.duration > 0 ? 30.0f * k.weight : 0.0f, 1e-3f) << k.name;
    EXPECT_NEAR(TurnBetween(base, now), 30.0f * k.weight, 0.05f) << k.name;
    EXPECT_EQ(now.m[2][3], base.m[2][3]) << k.name;
    look->GetCoord()->SetMatrix(base);
  }
  // Switched off, the binding does nothing.
  chara_->GetLookAtParam(2)->Reset();
  chara_->EnableThirdLookAt(0);
  chara_->SetLookAtCoord("neck");
  EXPECT_FALSE(chara_->GetLookAtParam(2)->IsBound());
  chara_->EnableThirdLookAt(1);
  chara_->SetLookAtCoord("neck");
  EXPECT_TRUE(chara_->GetLookAtParam(2)->IsBound());
}

TEST_F(CharacterModel, StareMovesItsCoordinatesFromTheirBaseWithoutAccumulating) {
  zokxTransformNode* head = chara_->FindCoord("head");
  zokxTransformNode* lfoot = chara_->FindCoord("l foot");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(lfoot, nullptr);
  head->values2d[0] = zokxVector2(10, 20);
  lfoot->values2d[0] = zokxVector2(1, 1);
  lfoot->values2d[1] = zokxVector2(5, 5);
  chara_->SetStareCoords("*head", "*foot");
  EXPECT_EQ(chara_->GetStareCoordCount(0), 1);
  EXPECT_EQ(chara_->GetStareCoordCount(1), 2);
  auto blend = [](kxStareRecord* r, float x, float y) {
    r->target.Set(x, y, 0);
    r->duration = 10;
    r->easeKind = 1;
  };
  blend(chara_->GetFaceStare(0), 4, 2);
  blend(chara_->GetEyeStare(1), 1, 0.5f);
  for (int32_t f = 0; f < 5; ++f) chara_->UpdateLookAt();  // half way at 60 frames a second
  EXPECT_FLOAT_EQ(head->values2d[0].x, 12.0f);
  EXPECT_FLOAT_EQ(head->values2d[0].y, 21.0f);
  EXPECT_FLOAT_EQ(lfoot->values2d[0].x, 1.5f);
  EXPECT_FLOAT_EQ(lfoot->values2d[1].x, 4.0f);
  EXPECT_FLOAT_EQ(lfoot->values2d[1].y, 4.5f);
  for (int32_t f = 0; f < 20; ++f) chara_->UpdateLookAt();  // held at the target
  EXPECT_FLOAT_EQ(head->values2d[0].x, 14.0f);
  EXPECT_FLOAT_EQ(lfoot->values2d[0].y, 1.5f);
  EXPECT_FLOAT_EQ(lfoot->values2d[1].x, 3.0f);

  // Face and eye on one group: the eye starts from what the face moved.
  blend(chara_->GetEyeStare(0), 1, 1);
  for (int32_t f = 0; f < 20; ++f) chara_->UpdateLookAt();
  EXPECT_FLOAT_EQ(head->values2d[0].x, 15.0f);
  EXPECT_FLOAT_EQ(head->values2d[0].y, 23.0f);
}

TEST_F(CharacterModel, FaceAndEffectsStepStartsTheQueuedEffects) {
  testsupport::ScopedEffectManager effects;  // plays by id run as still effects
  chara_->GetEffects()->Bind(chara_, &model_);
  chara_->GetEffects()->PlayOnCoordFixed(20, "STEP", "head", nullptr, 0, 0, nullptr, -1);
  EXPECT_EQ(chara_->GetEffects()->FindHandle("STEP"), -1);
  chara_->UpdateFaceAndEffects();
  const int32_t handle = chara_->GetEffects()->FindHandle("STEP");
  EXPECT_GE(handle, 0);
  chara_->GetEffects()->StopAll(0);
}

}  // namespace

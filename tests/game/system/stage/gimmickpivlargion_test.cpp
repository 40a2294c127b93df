// The sa04b stage's Pivlar gion letters on the generated gimmick file, the
// generated lettering catalogue and damage table: a landed letter is a trap
// until touched, hits once with its own damage and lettering, and a round's
// reset clears every letter.
#include <gtest/gtest.h>

#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"
#include "fightertablebuilder.h"
#include "gimmickfixture.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"

namespace {

using gimmicktest::GimmickFixture;
using Pivlar = kxStageGimmickPivlarGion;
using PivlarWithWarnings = gimmicktest::WithEndedWarnings<Pivlar>;

constexpr int32_t kPmmkIndex = 13;

class PivlarGionTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_4_PMMK";
    row.damage = 40.0f;
    row.reactValue = 7;
    StartDuel(kPmmkIndex, {row});
    LoadFile(Pivlar::kFile, testsupport::BuildStageContainer(testsupport::PivlarGionSpecDesc()));
    // The game's damage table and lettering catalogue.
    const std::vector<uint8_t> damage = testsupport::SyntheticDamageParamPayload();
    damage_.BuildFromPayload(damage.data(), damage.size());
    previousDamage_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &damage_;
    for (const testsupport::GameDataFile& file : testsupport::BuildLetteringFiles())
      ASSERT_TRUE(harness_.Load().Write(file.path, file.bytes));
    previousUi_ = kxFramework::Get().uiManager;
    previousList_ = kxGame::Get().owned.uiObjectList;
    previousLetterings_ = kxGame::Get().owned.uiSoundEffect;
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    kxFramework::Get().uiResources->RequestLoad(testsupport::kLetteringLayoutPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kLetteringLayoutPath), 2u);
    LoadFile(testsupport::kLetteringCataloguePath, testsupport::BuildLetteringFiles().front().bytes);
    letterings_.Load();
    ASSERT_TRUE(letterings_.IsLoaded());
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    letterings_.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = previousLetterings_;
    kxGame::Get().owned.uiObjectList = previousList_;
    kxFramework::Get().uiManager = previousUi_;
    kxGame::Get().owned.damageParam = previousDamage_;
    testsupport::TgbinLoadSystem::WaitIdle();
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      gimmick_->Update();
    }
    return -1;
  }
  // Booted and run until every letter lies looping on its spot.
  void DropLetters() {
    gimmick_ = MakeGimmick<PivlarWithWarnings>();
    gimmick_->firstDemoPending = 0;
    gimmick_->Boot();
    ASSERT_GE(RunUntil([&] { return In("DangerExecute"); }), 100);
    ASSERT_GE(RunUntil([&] {
                for (int32_t p = 0; p < Pivlar::kPartTotal; ++p)
                  if (gimmick_->GetLoop(p).drawEnabled == 0) return false;
                return true;
              }),
              0);
  }
  // A contact of the side's damage shape with the letter's box.
  kxCollisionContact Touch(int32_t part, int32_t side) {
    const kxStageGimmickCommon::Part* p = gimmick_->GetPart(part);
    kxCollisionContact c = ContactOf(side, zokxVector3(p->position.x + 30.0f, p->position.y, 40.0f));
    gimmick_->GetPart(part)->collision->DeliverContact(&c);
    return c;
  }

  kxDamageParam damage_;
  kxDamageParam* previousDamage_ = nullptr;
  kxUiManager ui_;
  kxUiObjectList list_;
  kxUiSoundEffectManager letterings_;
  kxUiManager* previousUi_ = nullptr;
  kxUiObjectList* previousList_ = nullptr;
  kxUiSoundEffectManager* previousLetterings_ = nullptr;
  Pivlar* gimmick_ = nullptr;
};

TEST_F(PivlarGionTest, ALandedLetterStaysATrapAndHitsOnceThoughTouchedOnSeveralFrames) {
  DropLetters();
  for (int32_t p = 0; p < Pivlar::kPartTotal; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(gimmick_->GetPart(p)->anm.drawEnabled, 0) << "the drop is over";
    EXPECT_EQ(gimmick_->GetPart(p)->live, 1) << "a lying letter collides";
  }
  // Fighter 0 stands in letter 2 for ten frames.
  for (int32_t frame = 0; frame < 10; ++frame) {
    if (gimmick_->GetPart(2)->live != 0) Touch(2, 0);
    gimmick_->Update();
  }
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(gimmick_->GetPart(2)->processed, 1);
  EXPECT_EQ(gimmick_->GetPart(2)->live, 0);
  EXPECT_EQ(gimmick_->GetLoop(2).drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetHit(2).drawEnabled, 1);
  // The other letters wait for good: the drop never ends by itself.
  for (int32_t frame = 0; frame < 2000; ++frame) gimmick_->Update();
  EXPECT_TRUE(In("DangerExecute"));
  EXPECT_EQ(gimmick_->GetPart(2)->live, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 1);
  EXPECT_EQ(gimmick_->GetLoop(1).drawEnabled, 1);
}

TEST_F(PivlarGionTest, EachLetterDealsItsOwnDamageAndShowsItsLetteringAboveTheContact) {
  struct Case {
    int32_t part;
    const char* damageName;
    float damage, rate1, rate2;
    int32_t reactValue;
    const char* lettering;
  } cases[] = {
      {0, "DAMAGE_ID_COLLAPSE", 150.0f, 0.0f, 0.0f, 54, "GION_DOJUU"},
      {1, "DAMAGE_ID_SMASH_ROLL", 0.0f, 6.0f, 4.0f, 32, "GION_DOHYUUU"},
      {2, "DAMAGE_ID_SMASH_GIMMICK", 200.0f, 3.0f, 3.0f, 54, "GION_DOGU"},
  };
  DropLetters();
  const zokxVector3 facing = Fighter(1).GetFacingShown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ClearHits();
    letterings_.RemoveAllInstances();
    const kxCollisionContact contact = Touch(c.part, 1);
    gimmick_->Update();
    ASSERT_EQ(Hits(1), 1);
    const kxDamageInfo* hit = Fighter(1).GetDamage()->GetIncomingHit(0);
    ASSERT_NE(hit, nullptr);
    ASSERT_GE(GetDamageParamIndex(c.damageName), 0) << "the generated damage table names it";
    EXPECT_EQ(hit->damageId, GetDamageParamIndex(c.damageName));
    EXPECT_FLOAT_EQ(hit->damage, c.damage);
    EXPECT_FLOAT_EQ(hit->reactionRateXY, c.rate1);
    EXPECT_FLOAT_EQ(hit->reactionRateZ, c.rate2);
    EXPECT_EQ(hit->damageLookId, c.reactValue);
    EXPECT_EQ(hit->hitStopFrames, Pivlar::kHitStop);
    EXPECT_EQ(hit->sourceKind, kxStageGimmick::kHitSourceKind);
    EXPECT_FLOAT_EQ(hit->hitPosition.x, contact.point.x);
    EXPECT_FLOAT_EQ(hit->attackDirection.x, -facing.x);
    EXPECT_EQ(gimmick_->GetPart(c.part)->danger.anm.drawEnabled, 0);
    // The lettering stands 70 above the contact point, not above the letter.
    ASSERT_EQ(letterings_.GetInstanceCount(), 1u);
    const kxUiSoundEffect* shown = letterings_.GetInstance(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetEntry().id, letterings_.GetIdByName(c.lettering));
    EXPECT_FLOAT_EQ(shown->GetWorldPosition().x, contact.point.x);
    EXPECT_FLOAT_EQ(shown->GetWorldPosition().z, contact.point.z + 70.0f);
  }
}

TEST_F(PivlarGionTest, WithoutTheStagesDamageRowTheFighterStillGetsAPlainHitAndTheLetterKeepsLooping) {
  // A damage table without the stage's row.
  payload_ = testsupport::BuildGimmickDamagePayload({testsupport::GimmickDamageRowDesc{}});
  stages_.CreateGimmickDamageParam()->LoadPayload(payload_.data(), static_cast<int64_t>(payload_.size()));
  DropLetters();
  Touch(0, 0);
  gimmick_->Update();
  ASSERT_EQ(Hits(0), 1);
  EXPECT_NE(Fighter(0).GetDamage()->GetIncomingHit(0)->sourceKind, kxStageGimmick::kHitSourceKind);
  EXPECT_EQ(gimmick_->GetPart(0)->processed, 1);
  EXPECT_EQ(gimmick_->GetLoop(0).drawEnabled, 1);
  EXPECT_EQ(gimmick_->GetHit(0).drawEnabled, 0);
  EXPECT_EQ(letterings_.GetInstanceCount(), 0u);
}

TEST_F(PivlarGionTest, ARoundResetWhileTheLettersLieClearsThemAllAndTheNextTriggerDropsAgain) {
  DropLetters();
  Touch(1, 0);
  gimmick_->Update();
  ASSERT_EQ(gimmick_->GetHit(1).drawEnabled, 1);
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("Sleep"));
  EXPECT_EQ(gimmick_->IsIdle(0, 0), 1);
  for (int32_t p = 0; p < Pivlar::kPartTotal; ++p) {
    SCOPED_TRACE(p);
    const kxStageGimmickCommon::Part* part = gimmick_->GetPart(p);
    EXPECT_EQ(part->anm.drawEnabled, 0);
    EXPECT_EQ(gimmick_->GetLoop(p).drawEnabled, 0);
    EXPECT_EQ(gimmick_->GetHit(p).drawEnabled, 0);
    EXPECT_EQ(part->danger.anm.drawEnabled, 0);
    EXPECT_EQ(part->live, 0);
  }
  // Set off again: straight to the warnings (the cut-in was seen), then a
  // fresh drop with every letter untouched.
  Send("GimmickTriggerDbg", 0);
  ASSERT_GE(RunUntil([&] { return In("DangerRequest"); }), 0);
  ASSERT_GE(RunUntil([&] { return In("DangerExecute"); }), 0);
  for (int32_t p = 0; p < Pivlar::kPartTotal; ++p) EXPECT_EQ(gimmick_->GetPart(p)->processed, 0);
}

TEST_F(PivlarGionTest, ALetterHeldInItsFallWhileTheGimmickMayNotActLandsAfterwards) {
  gimmick_ = MakeGimmick<PivlarWithWarnings>();
  gimmick_->firstDemoPending = 0;
  gimmick_->Boot();
  ASSERT_GE(RunUntil([&] { return In("DangerExecute"); }), 0);
  for (int32_t frame = 0; frame < 10; ++frame) gimmick_->Update();
  const float caught = gimmick_->GetPart(0)->anm.GetTick();
  ASSERT_GT(caught, 0.0f);
  // A direction that holds the gimmicks: the letters stand still in the air.
  kxBattleDirectionManager::BeginDirection(-1, 18);
  for (int32_t frame = 0; frame < 200; ++frame) gimmick_->Update();
  EXPECT_FLOAT_EQ(gimmick_->GetPart(0)->anm.GetTick(), caught);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 0);
  kxBattleDirectionManager::EndDirection(18);
  // Then they fall on and lie as traps.
  ASSERT_GE(RunUntil([&] { return gimmick_->GetLoop(0).drawEnabled != 0; }, 200), 0);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 1);
}

}  // namespace

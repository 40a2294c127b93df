// The generated arena as the battle meets it: its stage table and container
// loaded, its objects placed by the stage object list (which builds the
// floor's collision part from the floor clump's hit models) and installed
// as the current stage, and a character moved by the movement step over it.
#include <gtest/gtest.h>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "characterfixture.h"
#include "kxstagebaseclump.h"
#include "kxstagecollisionbase.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxclump.h"
#include "stagebuilder.h"
#include "stagefixture.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::RecordingCharacter;

class StageArenaCollision : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
      if (file.path == testsupport::kArenaPath) LoadFile(file.path, file.bytes);
      if (file.path.find("HIGH_SPEC") != std::string::npos) LoadFile(kxStageInfo::kPath, file.bytes);
    }
    stages_.Load();
  }
  void TearDown() override {
    if (kxStageObjectManager* manager = kxStageObjectManager::Get()) manager->SetStage(-1, nullptr);
    kxStageObjectManager::Destroy();
    list_.Clear();
    StageFixture::TearDown();
  }
  // The arena's objects, placed and made the current stage.
  void InstallArena() {
    const kxStageInfo* arena = Find(testsupport::kArenaStageKey);
    ASSERT_NE(arena, nullptr);
    list_.Load(arena);
    kxStageObjectManager::Create()->SetStage(0, &list_);
  }
  // One movement step: gravity and the character's own walk, then the
  // slide against the walls and the landing.
  static void Step(RecordingCharacter* c) {
    c->IntegrateMovement();
    c->MoveAndLand();
  }

  kxStageObjectList list_;
};

TEST_F(StageArenaCollision, TheFloorClumpsHitModelsFollowItAndGoWithIt) {
  InstallArena();
  kxStageBaseClump* floor = list_.FindClump(testsupport::kArenaFloor)->clump;
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(floor->clump, nullptr);
  const kxHitModelList* hits = kxGetStageClumpHitModels(*floor);
  ASSERT_NE(hits, nullptr);
  ASSERT_EQ(hits->size(), 1u);
  const zokxHitModel* hit = hits->front();
  EXPECT_EQ(hit->enabled, 1);
  EXPECT_EQ(hit->owner, hits);
  ASSERT_NE(hit->data, nullptr);
  EXPECT_EQ(hit->data->partCount, 2u);  // the floor and its walls
  // A collision part was built from them.
  ASSERT_FALSE(list_.collisions.empty());
  ASSERT_NE(list_.collisions[0], nullptr);
  EXPECT_NE(list_.collisions[0]->GetPolygon(), nullptr);
  // Placed elsewhere, the hit model takes the clump's new placement on the
  // next update.
  floor->position.Set(50.0f, 0.0f, 20.0f);
  floor->matrixSet = 0;
  floor->Update();
  EXPECT_FLOAT_EQ(hit->world.m[0][3], 50.0f);
  EXPECT_FLOAT_EQ(hit->world.m[2][3], 20.0f);
  EXPECT_FLOAT_EQ(hit->worldToModel.m[0][3], -50.0f);
  floor->Unload();
  EXPECT_EQ(kxGetStageClumpHitModels(*floor), nullptr);
}

TEST_F(StageArenaCollision, AFighterFallsLandsWalksAndStopsAtTheWall) {
  InstallArena();
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetGroundState(kxCharacterBase::kInAir);
  c->SetPosition(zokxVector3(-600.0f, 0.0f, 300.0f));
  kxMoveRecord& m = c->GetMovement();
  m.gravity = 1.0f;
  m.lowestVerticalSpeed = -20.0f;
  int32_t steps = 0;
  while (c->GetGroundState() == kxCharacterBase::kInAir && steps < 200) {
    Step(c);
    ++steps;
  }
  ASSERT_LT(steps, 200) << "never landed";
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kLanded);
  EXPECT_NEAR(c->GetPositionRef().z, 0.0f, 1e-3f);
  EXPECT_NEAR(c->GetPositionRef().x, -600.0f, 1e-3f);
  EXPECT_EQ(c->GetGroundAttribute() & 0x20000001, 0x20000001);

  // Walking towards +x keeps it on the floor until the wall at x = 1000
  // stops it.
  float lastX = c->GetPositionRef().x;
  int32_t stillSteps = 0;
  for (int32_t i = 0; i < 400 && stillSteps < 5; ++i) {
    m.forwardSpeed = 20.0f;
    Step(c);
    ASSERT_NE(c->GetGroundState(), kxCharacterBase::kInAir) << i;
    ASSERT_NEAR(c->GetPositionRef().z, 0.0f, 1e-3f) << i;
    stillSteps = c->GetPositionRef().x - lastX < 1e-3f ? stillSteps + 1 : 0;
    lastX = c->GetPositionRef().x;
  }
  EXPECT_EQ(stillSteps, 5) << "still walking at x = " << lastX;
  EXPECT_GT(lastX, 900.0f);
  EXPECT_LT(lastX, 1000.0f);
  EXPECT_GT(c->wallContacts, 0);
}

}  // namespace

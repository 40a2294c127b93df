#include <gtest/gtest.h>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "stagefixture.h"
#include "stagepolygonbuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using stagetest::ProbeLog;
using stagetest::StageFixture;

void ExpectVec(const zokxVector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

TEST(StageObjectManager, StartDirectionsAndCentre) {
  struct Case {
    const char* name;
    int32_t starts;  // how many start points the stage has
    zokxVector3 a, b;
    zokxVector3 dir0, dir1, centre;
  } const cases[] = {
      {"apart along x", 2, {-100, 0, 0}, {100, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}},
      {"apart along a diagonal", 2, {0, 0, 0}, {30, 40, 0}, {0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}, {15, 20, 0}},
      {"equal points", 2, {5, 5, 0}, {5, 5, 0}, {0, 1, 0}, {0, 1, 0}, {5, 5, 0}},
      {"only the height differs", 2, {0, 0, 0}, {0, 0, 50}, {0, 1, 0}, {0, 1, 0}, {0, 0, 25}},
      {"less than 1 apart", 2, {0, 0, 0}, {0.5f, 0.5f, 0}, {0, 1, 0}, {0, 1, 0}, {0.25f, 0.25f, 0}},
      {"side 1 missing stands at the origin", 1, {10, 0, 0}, {}, {-1, 0, 0}, {1, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::StagePolygonBuilder stage;
    stage.Start(0, c.a);
    if (c.starts > 1) stage.Start(1, c.b);
    stage.Install();
    const kxStageObjectManager* manager = kxStageObjectManager::Get();
    zokxVector3 d0, d1, centre;
    manager->GetStartDirection(&d0, 0);
    manager->GetStartDirection(&d1, 1);
    manager->GetCenter(&centre);
    ExpectVec(d0, c.dir0.x, c.dir0.y, c.dir0.z);
    ExpectVec(d1, c.dir1.x, c.dir1.y, c.dir1.z);
    ExpectVec(centre, c.centre.x, c.centre.y, c.centre.z);
  }
}

TEST(StageObjectManager, StageIndexAndTheVillageStartHeight) {
  testsupport::StagePolygonBuilder stage;
  stage.Start(0, zokxVector3(-100, 0, 40)).Start(1, zokxVector3(100, 0, 60)).Install();
  kxStageObjectManager* manager = kxStageObjectManager::Get();
  kxStageObjectList* list = manager->GetObject(0);
  struct Case {
    const char* name;
    uint32_t stageId;
    int32_t index;
    float height0;
  } const cases[] = {
      {"unknown id", 0x12345678u, 4, 40.0f},
      {"first stage", kxStageKeyToId("STAGE_1_YEKCASTLE"), 0, 40.0f},
      {"village stage: start points at height 0", kxStageKeyToId("STAGE_7_TEMBY"), 16, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetStage(static_cast<int32_t>(c.stageId), list);
    EXPECT_EQ(manager->GetStageIndex(), c.index);
    zokxVector3 p;
    manager->GetStartPosition(&p, 0);
    ExpectVec(p, -100, 0, c.height0);
  }
}

class StageSlots : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    manager_ = kxStageObjectManager::Create();
  }
  void TearDown() override {
    kxStageObjectManager::Destroy();
    StageFixture::TearDown();
  }
  kxStageObjectManager* manager_ = nullptr;
};

TEST_F(StageSlots, AddSlotFillsThreeSlotsByKey) {
  ProbeLog log[4];
  kxStageObjectList lists[4];
  for (int i = 0; i < 4; ++i) lists[i].gimmicks.push_back(AddProbe(&log[i]));
  manager_->SetStage(10, &lists[0]);
  EXPECT_EQ(manager_->AddSlot(10, &lists[0]), 0);  // the battle's own stage is slot 0
  EXPECT_EQ(log[0].stops, 0);
  EXPECT_EQ(manager_->AddSlot(11, &lists[1]), 1);
  EXPECT_EQ(log[1].stops, 1);  // a list added to a new slot is stopped
  EXPECT_EQ(manager_->AddSlot(11, &lists[1]), 1);
  EXPECT_EQ(manager_->AddSlot(12, &lists[2]), 2);
  EXPECT_EQ(manager_->AddSlot(13, &lists[3]), -1);  // a fourth key
  EXPECT_EQ(manager_->GetObject(2), &lists[2]);
  EXPECT_EQ(log[3].stops, 0);
}

TEST_F(StageSlots, SelectSlotSwitchesListsAndEnvironment) {
  ProbeLog first, second;
  kxStageObjectList a, b;
  a.gimmicks.push_back(AddProbe(&first));
  b.gimmicks.push_back(AddProbe(&second));
  a.env.ambient[0] = 0.1f;
  b.env.ambient[0] = 0.5f;
  manager_->SetStage(1, &a);
  manager_->AddSlot(2, &b);
  manager_->SelectSlot(1);
  EXPECT_EQ(first.stops, 1);
  EXPECT_EQ(second.starts, 1);
  EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetParamDefaults().ambient[0], 0.5f);

  // An empty slot: the stage stops and the environment stays.
  manager_->SelectSlot(2);
  EXPECT_EQ(second.stops, 2);
  EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetParamDefaults().ambient[0], 0.5f);
  manager_->Ctrl();
  manager_->Draw();
  EXPECT_EQ(first.draws + second.draws, 0);  // nothing current to draw
  EXPECT_EQ(first.updates, 1);               // every occupied slot runs
  EXPECT_EQ(second.updates, 1);

  manager_->SelectSlot(0);
  EXPECT_EQ(first.starts, 1);
  EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetParamDefaults().ambient[0], 0.1f);
}

TEST_F(StageSlots, HideShowAndPausedControl) {
  ProbeLog log;
  kxStageObjectList list;
  list.gimmicks.push_back(AddProbe(&log));
  list.env.ambient[0] = 0.25f;
  list.env.lightDirection[0] = 1.0f;
  manager_->SetStage(1, &list);

  manager_->Hide(1);
  const kxStageEnvParam hidden = kxGame::GetDrawEnv().GetParamDefaults();
  EXPECT_FLOAT_EQ(hidden.ambient[0], 1.0f);  // the manager's white default
  EXPECT_FLOAT_EQ(hidden.lightDirection[2], -1.0f);
  EXPECT_EQ(log.stops, 1);
  manager_->Draw();
  EXPECT_EQ(log.draws, 0);
  manager_->Hide(1);  // hidden already: nothing
  EXPECT_EQ(log.stops, 1);

  manager_->Show();
  EXPECT_EQ(log.starts, 1);
  EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetParamDefaults().lightDirection[0], 1.0f);
  manager_->Draw();
  EXPECT_EQ(log.draws, 1);

  manager_->PauseCtrl();
  manager_->Ctrl();
  EXPECT_EQ(log.updates, 0);
  manager_->ResumeCtrl();
  manager_->Ctrl();
  EXPECT_EQ(log.updates, 1);
}

TEST_F(StageSlots, GimmickQuestionsGoToTheFirstGimmickThatHasAnAnswer) {
  ProbeLog a, b, c;
  kxStageObjectList list;
  manager_->SetStage(1, &list);
  zokxVector3 point;
  EXPECT_EQ(manager_->IsInGimmickDanger(zokxVector3(5, 0, 0)), 0);
  EXPECT_EQ(manager_->GetGimmickPoint(&point), 0);
  list.gimmicks.push_back(AddProbe(&a));  // base answers: none
  EXPECT_EQ(manager_->IsInGimmickDanger(zokxVector3(5, 0, 0)), 0);
  list.gimmicks.push_back(AddProbe(&b, 1, 0));
  list.gimmicks.push_back(AddProbe(&c, 1, 1));
  EXPECT_EQ(manager_->IsInGimmickDanger(zokxVector3(5, 0, 0)), 1);
  EXPECT_EQ(manager_->IsInGimmickDanger(zokxVector3(-5, 0, 0)), 0);
  EXPECT_EQ(manager_->GetGimmickPoint(nullptr), 0);
  EXPECT_EQ(manager_->GetGimmickPoint(&point), 1);
  ExpectVec(point, 7, 8, 9);

  // Removing the gimmicks releases them and takes them out of the manager.
  const uint32_t id = list.gimmicks[0]->GetId();
  list.RemoveGimmicks();
  EXPECT_TRUE(list.gimmicks.empty());
  EXPECT_EQ(a.releases + b.releases + c.releases, 3);
  EXPECT_EQ(characters_.Find(id), nullptr);
}

}  // namespace

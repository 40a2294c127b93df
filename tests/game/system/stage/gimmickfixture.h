// Stage gimmick tests' fixture: a harness duel (two fighters with their
// damage components, the event manager, the duel judge running an open
// round) on a chosen stage, the stage table with the gimmick damage table,
// the gimmick manager and the battle directions, a recording sound system
// and a save record that keeps the gimmick marks and statistics.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "math/kxcollisioncontact.h"
#include "savedata/kxsavedata.h"
#include "slotsound.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "saverecord.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuianm.h"

namespace gimmicktest {

// On `Base`, the test's own fixture (the OpenGL device of the picture
// tests); GimmickFixture below is the plain one.
template <class Base>
class GimmickFixtureOn : public Base {
 protected:
  static constexpr int32_t kTaveloraIndex = 6;
  static constexpr int32_t kYekCastleIndex = 0;

  // The fighters play `data` (the harness's standard set when null).
  explicit GimmickFixtureOn(uint32_t frameRate = 30, const testsupport::DuelFighterData* data = nullptr)
      : harness_(frameRate, data) {}

  // The duel on stage index `stageIndex`, its round open; the damage table
  // from `rows`.
  void StartDuel(int32_t stageIndex, const std::vector<testsupport::GimmickDamageRowDesc>& rows, uint32_t seed = 1) {
    harness_.Start(seed, false);
    Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(stageIndex)), 1);
    Duel().GetJudge().SetActive();
    payload_ = testsupport::BuildGimmickDamagePayload(rows);
    stages_.CreateGimmickDamageParam()->LoadPayload(payload_.data(), static_cast<int64_t>(payload_.size()));
    previousStages_ = kxGame::Get().owned.stageInfoManager;
    kxGame::Get().owned.stageInfoManager = &stages_;
    kxSndSys::SetInstance(&sound_);
    kxBattleDirectionManager::Create();
    kxStageGimmickManager::Create();
  }
  void TearDown() override {
    kxStageGimmickManager::Destroy();
    kxBattleDirectionManager::Destroy();
    kxStageGimmickSound::ClearLists();
    kxSndSys::SetInstance(nullptr);
    kxGame::Get().owned.stageInfoManager = previousStages_;
    Base::TearDown();
  }
  // Writes and loads a container.
  void LoadFile(const char* path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(harness_.Load().Write(path, bytes));
    zokxTgbinDocManager::Get().RequestLoad(path);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), zokxTgbinLoadRecord::kLoaded);
  }
  // Made in the duel's character manager and set up.
  template <class Gimmick>
  Gimmick* MakeGimmick() {
    kxCharacterManager& characters = *kxGame::Get().owned.characterManager;
    auto* gimmick = static_cast<Gimmick*>(characters.Find(characters.Create<Gimmick>()));
    gimmick->Setup(kxStageGimmickSetup{});
    return gimmick;
  }
  void Remove(kxStageGimmick* gimmick) { gimmick->GetContainer().Remove(gimmick->GetId()); }

  kxDuelManager& Duel() { return harness_.Duel(); }
  kxPlayer& Fighter(int32_t side) { return harness_.Fighter(side); }
  // Puts a fighter at a floor position.
  void Place(int32_t side, float x, float y) { Fighter(side).SetGroundPosition(zokxVector3(x, y, 0.0f)); }
  // The event, dispatched at once.
  static void Send(const char* name, int32_t side) {
    kxFramework::Get().eventManager->Send(kxEventNameHash(name), -1, side);
  }
  // A contact of the side's damage shape with a gimmick's box at `point`.
  static kxCollisionContact ContactOf(int32_t side, const zokxVector3& point) {
    kxCollisionContact c;
    c.otherGroups.Set(side == 0 ? 4 : 5);
    c.point = point;
    return c;
  }
  int32_t Hits(int32_t side) { return Fighter(side).GetDamage()->GetIncomingCount(); }
  void ClearHits() {
    for (int32_t side = 0; side < 2; ++side) Fighter(side).GetDamage()->ClearIncoming();
  }
  uint16_t TriggerCount(int32_t side) { return Duel().GetSideCounters(side)[kxStageGimmick::kTriggerCounter]; }

  testsupport::DuelHarness harness_;
  kxStageInfoManager stages_;
  kxStageInfoManager* previousStages_ = nullptr;
  std::vector<uint8_t> payload_;
  testsupport::SlotSound sound_;
  ScopedSaveRecord save_;
};

using GimmickFixture = GimmickFixtureOn<::testing::Test>;

// A danger gimmick whose warnings are test-held objects that end at once,
// in place of the HUD's banners.
template <class Gimmick>
class WithEndedWarnings : public Gimmick {
 public:
  explicit WithEndedWarnings(kxGameObjectContainerInterface& container) : Gimmick(container) {
    for (auto& w : warnings) w = std::make_unique<kxUiAnm>(0);
  }
  kxUiObject* CreateWarning(int32_t index) override {
    return index >= 0 && index < Gimmick::kWarningTotal ? warnings[index].get() : nullptr;
  }
  std::unique_ptr<kxUiAnm> warnings[Gimmick::kWarningTotal];
};

}  // namespace gimmicktest

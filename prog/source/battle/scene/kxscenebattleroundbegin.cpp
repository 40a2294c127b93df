#include "battle/scene/kxscenebattleroundbegin.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattleroundbegin.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetbattlescenectrl.h"
#include "savedata/kxsavedata.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "ui/kxuifade.h"

namespace {

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
bool IsPractice() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetDuelParam().IsMode3();
}
int32_t RoundIndex() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetCurrentRound() : 0;
}
kxUiBattleManager* BattleUi() { return kxUiBattleManager::Get(); }
kxSceneBattleRoundBegin* Self(kxStateTableScene* scene) { return static_cast<kxSceneBattleRoundBegin*>(scene); }

}  // namespace

kxSceneBattleRoundBegin::kxSceneBattleRoundBegin() {
  static const Handler table[] = {&StateRoundCall, &StateFight, &StateAfterPause};
  SetStateTable(table, 3);
}

kxSceneBattleRoundBegin::~kxSceneBattleRoundBegin() { DeleteOverlay(); }

void kxSceneBattleRoundBegin::DeleteOverlay() {
  if (overlay == nullptr) return;
  zokxDestroy(overlay);
  overlay = nullptr;
}

bool kxSceneBattleRoundBegin::ShouldOpenPracticePause(uint32_t flags) {
  const bool seen = (flags & 0x60) != 0 && (flags & 0xC00) == 0 && (flags & 0x38000) != 0;
  return !seen;
}

void kxSceneBattleRoundBegin::Begin(const char* /*previousName*/) {
  BeginBase();
  cameraPlaced = IsPractice() ? 1 : 0;
  if (kxDuelManager* duel = Duel()) {
    duel->GetJudge().BeginRound();
    duel->ResetTimers();
  }
  // The battle stage's gimmicks start the round.
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get())
    if (kxStageObjectList* stage = stages->GetObject(0)) stage->OnRoundBegin();
  kxEndAllSkillObjects();
  if (!IsPractice()) kxSceneBattle::ResetSideForRound(-1);
  kxSceneBattle::ResetDamageStates(-1);
  if (RoundIndex() != 0) kxSceneBattle::ReviveFighters(-1);
  kxSceneBattle::BeginFightersRound(-1);
  kxSceneBattle::SetFightersInput(true, false);
  kxSceneBattle::AssignPads();

  int32_t first = kRoundCall;
  if (IsPractice()) {
    kxSaveData* save = GetSaveData();
    kxSaveItemEntry* tutorialEntry = save != nullptr ? save->collection.GetModeEntry(1) : nullptr;
    const uint32_t flags = tutorialEntry != nullptr ? tutorialEntry->state : 0;
    if (ShouldOpenPracticePause(flags)) {
      if (kxEventManager* events = kxFramework::Get().eventManager) events->Send(kxEventNameHash("PauseOn"), 0);
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
        scenes->SceneChange(kPauseScene, kxSceneHelperChangeParam(kPracticePauseValue));
      if (tutorialEntry != nullptr) tutorialEntry->state = (flags & ~0x63u) | 0x40u;
      first = kAfterPracticePause;
    }
  }
  ChangeState(first);
}

void kxSceneBattleRoundBegin::Update() {
  if (kxNetBattleSceneCtrl::IsHolding()) return;
  kxStateTableScene::Update();
  while (cameraPlaced == 0) {
    cameraPlaced = kxSceneBattle::ResetCamera() ? 1 : 0;
    if (cameraPlaced == 0) break;
    kxSceneBattle::PlaceFighter(0);
    kxSceneBattle::PlaceFighter(1);
    kxSceneBattle::ResetCamera();
  }
}

void kxSceneBattleRoundBegin::End() {
  DeleteOverlay();
  EndBase();
}

void kxSceneBattleRoundBegin::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { kxNetBattleSceneCtrl::PermitStep(); }

void kxSceneBattleRoundBegin::StateRoundCall(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundBegin* self = Self(scene);
  if (phase == kEnter) {
    self->fadeStarted = 0;
    if (RoundIndex() != 0) {
      if (kxUiFade* fade = kxFramework::Get().fade) {
        fade->SetColor(zokxColor(0, 0, 0, 0));
        fade->FadeIn(kFadeTime);
        self->fadeStarted = 1;
      }
    }
    if (kxUiBattleManager* ui = BattleUi()) ui->Notify(1, self->fadeStarted);
    self->overlay = ZOKX_NEW kxUiBattleRoundBegin("kxUiBattleRoundBegin::Ctrl", 28, kOverlayMask,
                                                  "kxUiBattleRoundBegin::Draw", 115, kOverlayMask);
  } else if (phase == kFrame) {
    const kxUiFade* fade = kxFramework::Get().fade;
    const bool faded = fade == nullptr || fade->IsDone();
    const bool called = self->overlay == nullptr || self->overlay->GetState() >= kxUiBattleRoundBegin::kFinished;
    const bool evenFrame = !kxGame::IsDrawRate60() || !kxGame::IsOddDuelFrame();
    if (faded && called && evenFrame) self->ChangeState(kFight);
  } else {
    self->DeleteOverlay();
  }
}

void kxSceneBattleRoundBegin::StateFight(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter) {
    kxSceneBattle::SetFightersInput(true, true);
    kxSceneBattle::StartFightersFight(-1);
    if (kxDuelManager* duel = Duel()) duel->GetJudge().SetActive();
  } else if (phase == kFrame) {
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePushNow(kRoundMainScene);
  }
}

void kxSceneBattleRoundBegin::StateAfterPause(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) {
      fade->SetColor(zokxColor(0, 0, 0, 0));
      fade->FadeIn(kFadeTime);
    }
    if (kxUiBattleManager* ui = BattleUi()) ui->Notify(1, 0);
  } else if (phase == kFrame) {
    const kxUiFade* fade = kxFramework::Get().fade;
    if (fade == nullptr || fade->IsDone()) scene->ChangeState(kFight);
  }
}

#include "battle/scene/kxscenebattleroot.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelparam/kxduelrecord.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxkeyconfig.h"
#include "cmn/kxtaskcamerajudge.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "math/kxcollisionmanager.h"
#include "network/kxnetmanager.h"
#include "renderbridge/zorxthread.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageid.h"
#include "staffroll/kxscenestaffroll.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"

namespace {

constexpr const char* kStageFileLoaderName = "StageFileLoader";
constexpr const char* kUiLoaderName = "UiLoader";
constexpr const char* kDuelReturnTypeName = "DuelReturnType";
constexpr const char* kBattleReloaderName = "BattleReloader";
constexpr const char* kBattleRecordName = "btlRecord";
constexpr const char* kTutorialName = "btlselTutorial";
constexpr const char* kArcadeResultName = "arcade_result_prop";

constexpr int32_t kModeArcade = 4;
constexpr int32_t kModeRankMatch = 7;
constexpr int32_t kModeTutorial = 15;

kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }
kxSharedObjectRegistry* Shared() { return kxFramework::Get().sharedObjects; }
kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

int32_t DuelMode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

}  // namespace

bool kxIsPracticeWaitingOnline() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr && net->waitMode == 2 && net->waitingFlag != 0 && DuelMode() == 3;
}

// ---- kxBattleRecord -------------------------------------------------------

void kxBattleRecord::Add(int32_t kind, int32_t side, int32_t amount) {
  if (side < 0 || side > 1) return;
  previous[side] = current[side];
  Side& s = current[side];
  switch (kind) {
    case 0: s.battles += amount; break;
    case 1: s.kind1Count += amount; break;
    case 2: s.winStreak += amount; break;
    case 3:
      s.wins += amount;
      s.winStreak += amount;
      break;
    case 4:
      s.losses += amount;
      s.winStreak = 0;
      break;
    case 5:
      s.draws += amount;
      s.winStreak = 0;
      break;
    case 6: s.retries += amount; break;
    default: break;
  }
}

void kxBattleRecord::ApplyMatchResult(int32_t result) {
  if (result < 1 || result > 3) return;
  previous[0] = current[0];
  previous[1] = current[1];
  if (result == 1) {
    for (Side& s : current) {
      ++s.draws;
      s.winStreak = 0;
    }
  } else {
    const int32_t winner = result == 2 ? 0 : 1;
    Side& w = current[winner];
    ++w.wins;
    ++w.winStreak;
    Side& l = current[winner ^ 1];
    ++l.losses;
    l.winStreak = 0;
  }
  for (Side& s : current) ++s.battles;
}

void kxBattleRecord::AddRetry(int32_t side) { Add(6, side, 1); }

// ---- kxSceneBattleRoot ----------------------------------------------------

kxSceneBattleRoot::kxSceneBattleRoot()
    : stageFiles(new zokxFileLoadList()), uiFiles(new kxFileLoadListForUi()), reloader(new zokxFileLoadList()) {}

kxSceneBattleRoot::~kxSceneBattleRoot() {
  record.Clear();
  delete reloader;
  delete uiFiles;
  delete stageFiles;
}

kxBattleRecord* kxSceneBattleRoot::GetBattleRecord() {
  kxSharedObjectRegistry* shared = Shared();
  return shared != nullptr ? shared->Find(kBattleRecordName)->Get<kxBattleRecord>() : nullptr;
}

void kxSceneBattleRoot::Begin(const char* /*previousName*/) {
  BeginBase();
  if (kxSharedObjectRegistry* shared = Shared()) {
    shared->Set(GetOwnerRecord(), kStageFileLoaderName, stageFiles);
    shared->Set(GetOwnerRecord(), kUiLoaderName, uiFiles);
    shared->Set(GetOwnerRecord(), kDuelReturnTypeName, &duelReturnType);
    shared->Set(GetOwnerRecord(), kBattleReloaderName, reloader);
    shared->Set(GetOwnerRecord(), kBattleRecordName, &record);
    shared->Set(GetOwnerRecord(), kTutorialName, &btlselTutorial);
  }
  kxDuelRecord::CreateInstance()->Reset();

  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 1);
  env.SetGlareEnabled(0, 1);
  env.SetDofEnabled(0, 0);

  AddTask("kxTaskCameraJudge::Ctrl", kxTaskCameraJudge::kCtrlPriority, kTaskMask, &kxTaskCameraJudge::Ctrl);
  if (kxCollisionManager* collision = kxFramework::Get().collision) {
    AddTask("kxCollisionManager::Execute_PushTimingQEL", kPushPassPriority, kTaskMask, collision,
            &kxCollisionManager::Execute_PushTimingQEL);
    AddTask("kxCollisionManager::Execute_AttackTimmingQEL", kAttackPassPriority, kTaskMask, collision,
            &kxCollisionManager::Execute_AttackTimmingQEL);
  }
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager)
    AddTask("kxSkillObjectManager::Ctrl", kSkillPriority, kTaskMask, skills, &kxSkillObjectManager::Ctrl);

  ApplyPresetBattle();
}

void kxSceneBattleRoot::ApplyPresetBattle() {
  // The demo play kinds fight fixed battles, whatever was selected before.
  int32_t charas[2];
  const char* stage;
  if (kxGame::IsPlayKind(1)) {
    charas[0] = 1;
    charas[1] = 3;
    stage = "STAGE_2_MORVANTO";
  } else if (kxGame::IsPlayKind(3)) {
    charas[0] = 17;
    charas[1] = 1;
    stage = "STAGE_1_YEKCASTLE";
  } else {
    return;
  }
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  kxDuelParam& param = duel->GetDuelParam();
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* p = param.GetPlayerParam(side);
    p->SetHuman(charas[side], 0, 0, 0, 0, 0);
    const kxDuelCustomRecord custom[3];
    kxKeyConfigProfile profile{};
    if (const kxKeyConfigProfile* found = FindKeyConfigProfile(GetSaveData(), 0, side, nullptr)) profile = *found;
    p->SetCharacter(charas[side], 0, 0, custom, profile);
  }
  const uint32_t stageId = kxStageKeyToId(stage);
  param.SetStage(static_cast<int32_t>(stageId), static_cast<int32_t>(stageId), 1);
}

void kxSceneBattleRoot::Update() {
  for (int32_t side = 0; side < 2; ++side) {
    if (record.resetFlags[side] == 0) continue;
    record.current[side] = kxBattleRecord::Side{};
    record.previous[side] = kxBattleRecord::Side{};
    record.resetFlags[side] = 0;
  }
  kxSceneManager* scenes = Scenes();
  if (scenes == nullptr) return;
  if (launched == 0) {
    const int32_t mode = DuelMode();
    if (mode == kModeTutorial) {
      scenes->SceneChangeNow(kLoadingScene);
    } else if (mode == kModeRankMatch) {
      scenes->SceneChangeNow(kRankMatchScene);
    } else if (kxIsPracticeWaitingOnline()) {
      scenes->SceneChangeNow(kPracticeWaitScene);
    } else {
      scenes->SceneChangeNow(kBattleSelectScene);
    }
    launched = 1;
    return;
  }
  ActOnReturnType();
}

void kxSceneBattleRoot::ActOnReturnType() {
  kxSceneManager* scenes = Scenes();
  if (DuelMode() == kModeArcade) {
    if (kxSharedObjectRegistry* shared = Shared())
      if (int32_t* arcade = shared->Find(kArcadeResultName)->Get<int32_t>()) *arcade = duelReturnType;
    scenes->ScenePopNow();
    launched = 0;
    return;
  }
  switch (duelReturnType) {
    case 5: {
      const kxNetManager* net = kxNetManager::GetInstance();
      if (kxIsPracticeWaitingOnline() && net->pendingWord == 0) {
        scenes->SceneChangeNow(kPracticeWaitScene);
      } else {
        duelReturnType = 0;
        returnAux = 0;
        scenes->SceneChangeNow(kBattleSelectScene);
      }
      break;
    }
    case 6:
      launched = 0;
      duelReturnType = 0;
      if (scenes->IsSceneInStack(kModeSelectScene)) {
        scenes->ScenePopTo(kModeSelectScene);
      } else {
        scenes->SceneChange(kModeSelectScene);
      }
      break;
    case 7:
      launched = 0;
      duelReturnType = 0;
      scenes->ScenePopTo(kTitleScene);
      break;
    case 9:
      duelReturnType = 0;
      RequestStaffRoll();
      break;
    case 15:
    case 16:
    case 17:
      duelReturnType = 0;
      scenes->SceneChangeNow(kBattleSelectScene);
      break;
    case 18:
      launched = 0;
      duelReturnType = 0;
      scenes->ScenePopTo(kOfflineMenuScene);
      break;
    default:
      // The value stays for whoever reads it below.
      scenes->ScenePopNow();
      launched = 0;
      break;
  }
}

void kxSceneBattleRoot::End() {
  if (kxUiFade* fade = kxFramework::Get().fade) {
    fade->Reset();
    fade->ResetColor();
  }
  kxTaskCameraJudge::ClearJudge();
  DeleteTasks();
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  env.SetDofEnabled(0, 0);

  kxStageObjectManager::Destroy();
  kxBattleDirectionManager::Destroy();

  if (kxDuelManager* duel = Duel()) {
    if (duel->GetPlayer(0) != nullptr || duel->GetPlayer(1) != nullptr) {
      duel->FinishSides();
      duel->DestroySide(0);
      duel->DestroySide(1);
      duel->GetTimeStopManager().Release();
    }
    duel->Clear();
  }
  // The fighters that held references to its records are gone.
  kxPlayerAnmOffsetManager::DestroyInstance();
  kxHealthFactory::Destroy();

  if (kxSharedObjectRegistry* shared = Shared()) {
    for (const char* name : {kStageFileLoaderName, kUiLoaderName, kDuelReturnTypeName, kBattleReloaderName,
                             kBattleRecordName, kTutorialName})
      shared->Remove(GetOwnerRecord(), name);
  }
  kxStageObjectManager::Destroy();
  stageFiles->Clear();
  uiFiles->ReleaseAll();
  reloader->Clear();

  // Every pending load ends before the root goes.
  while (!zokxTgbinDocManager::Get().AreLoadsFinished()) zorxSleep(2);

  SwitchSoundSet(1);
  kxDuelRecord::DestroyInstance();
  EndBase();
  if (kxNetManager* net = kxNetManager::GetInstance()) net->DropPendingResult();
}

// ---- kxSceneBattleLoadRetry -----------------------------------------------

kxSceneBattleLoadRetry::~kxSceneBattleLoadRetry() { delete loading_; }

void kxSceneBattleLoadRetry::Begin(const char* /*previousName*/) {
  BeginBase();
  loading_ = new kxBattleLoadingCtrl();
  loading_->Start();
  iconHidden_ = 0;
  const kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetDuelParam().IsMode3or10()) return;
  kxGame::ShowLoadingIcon();
}

void kxSceneBattleLoadRetry::Update() {
  if (loading_ == nullptr) return;
  loading_->Update();
  if (loading_->finished == 0) return;
  if (iconHidden_ == 0) {
    kxGame::HideLoadingIcon();
    iconHidden_ = 1;
  }
  if (!kxGame::IsLoadingIconIdle()) return;
  // A main-mode battle opens its story mission menu first.
  if (kxSceneManager* scenes = Scenes()) scenes->ScenePushNow(DuelMode() == 2 ? kStoryMissionScene : kBattleScene);
}

void kxSceneBattleLoadRetry::End() {
  if (loading_ != nullptr) {
    loading_->StopSync();
    delete loading_;
    loading_ = nullptr;
  }
  DeleteTasks();
  EndBase();
}

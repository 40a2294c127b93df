#include "battle/scene/kxscenebattle.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/camera/duel/kxcameraoperatorduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayerallowedactions.h"
#include "battle/player/kxplayercamera.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxtaskcamerajudge.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisionmanager.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "mode/pause/kxtaskpause.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnettrainingwatch.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuimanager.h"
#include "kxstagebaseclump.h"
#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"

namespace {

kxBattleSceneHooks g_hooks;

// Characters whose own effects replace the stage's effects on a stage.
struct StageEffectExclusion {
  int32_t charaId;
  const char* stage;
};
constexpr StageEffectExclusion kStageEffectExclusions[] = {
    {22, "STAGE_4_PMMK"},         {93, "STAGE_5_TAVELORA"}, {97, "STAGE_6_WETLAND"}, {79, "STAGE_6_QW"},
    {12, "STAGE_3_ZEMBU_BRIDGE"}, {88, "STAGE_7_TEMBY"},    {12, "STAGE_3_ZEMBU"},
};

// Crowd models of a stage that show a fighter who takes part himself.
struct CrowdExclusion {
  int32_t charaId;
  const char* stage;
  uint32_t objectKey;  // 0: the object is named
  const char* objectName;
  const char* pattern;  // null: the whole object
  int32_t releaseParticles;
};
constexpr CrowdExclusion kCrowdExclusions[] = {
    {15, "STAGE_2_MORVANTO", 0, "sd02amob01", "m2ziv01t0*", 0},
    {13, "STAGE_2_MORVANTO", 0, "sd02amob01", "m2xeq01t0*", 0},
    {14, "STAGE_2_MORVANTO", 0, "sd02amob01", "m2xeq01t0*", 0},
    {5, "STAGE_3_YEKCASTLE", 0, "sd03bmob", "m3yek01t0*", 0},
    {12, "STAGE_3_YEKCASTLE", 0, "sd03bmob", "m3yek01t0*", 0},
    {10, "STAGE_4_ZEQ", 0, "sd04bmob", "m4zex01t0*", 0},
    {22, "STAGE_4_ZEQ", 0, "sd04bmob", "m4waz01t0*", 1},
    {43, "STAGE_6_QW", 0, "sd06bmob", "m6wek01t0*", 0},
    {82, "STAGE_6_QW", 0, "sd06bmob", "m6wek01t0*", 0},
    {42, "STAGE_8_QIX", 0, "sd08amob", "m8viw01t0*", 0},
    {84, "STAGE_1_YEKCASTLE", 0, "sd01amob", "m1yaq01t0*", 0},
};

// The paths a reload for the battle select leaves out.
constexpr const char* kReloadSkips[] = {"/sound/", "5zaj01eff1", "5zaj01mot1", "5zaj01ghh1", "5yaj01mot1"};

kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }
kxSharedObjectRegistry* Shared() { return kxFramework::Get().sharedObjects; }
kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
int32_t DuelMode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
kxPadInput* Pads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

int32_t CharaIdOf(const kxPlayer* p) { return p != nullptr ? p->GetCharaId() : 0; }

// The clumps of a named stage object: an animation's player or a placed
// clump.
zokxClump* ClumpOfStageClump(const kxStageClump* c) {
  return c != nullptr && c->clump != nullptr ? c->clump->clump : nullptr;
}

// A side's start point and facing. A stage whose record is missing (a
// damaged or replaced stage table) has no start locators, and the stage's
// origin for both sides would put the fighters on one spot facing one way,
// where neither can hit the other: such a stage uses the standard start
// points every stage's "dmystart_1p" and "dmystart_2p" stand at, facing each
// other.
constexpr float kStandardStartX = 100.0f;

void StartPointOf(int32_t side, zokxVector3* position, zokxVector3* direction) {
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
  if (list != nullptr && list->starts.size() >= 2) {
    stage->GetStartPosition(position, side);
    stage->GetStartDirection(direction, side);
    return;
  }
  const float x = side == 1 ? kStandardStartX : -kStandardStartX;
  position->Set(x, 0.0f, 0.0f);
  direction->Set(side == 1 ? -1.0f : 1.0f, 0.0f, 0.0f);
}

}  // namespace

void kxSceneBattle::SetHooks(const kxBattleSceneHooks& hooks) { g_hooks = hooks; }
const kxBattleSceneHooks& kxSceneBattle::GetHooks() { return g_hooks; }

kxSceneBattle::kxSceneBattle() = default;
kxSceneBattle::~kxSceneBattle() { DeleteUiManager(); }

void kxSceneBattle::CreateUiManager() {
  DeleteUiManager();
  uiManager = new kxUiBattleManager();
  uiManager->ResetState();
}

void kxSceneBattle::DeleteUiManager() {
  delete uiManager;
  uiManager = nullptr;
}

kxSceneBattle* kxSceneBattle::GetRunning() {
  kxSharedObjectRegistry* shared = Shared();
  return shared != nullptr ? shared->Find(kRegistryName)->Get<kxSceneBattle>() : nullptr;
}

void kxSceneBattle::Begin(const char* /*previousName*/) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  drawEnvDepth = static_cast<int32_t>(env.GetParamDepth());
  env.PushParams();

  BeginBase();
  if (kxSharedObjectRegistry* shared = Shared()) shared->Set(GetOwnerRecord(), kRegistryName, this);
  // An online duel's hold on the round scenes (none offline); the pause
  // reads no pads while it runs.
  const int32_t duelMode = Duel() != nullptr ? Duel()->GetDuelParam().GetMode() : 0;
  if (const kxNetBattleSceneCtrl* online = kxNetBattleSceneCtrl::Create(duelMode == 6 || duelMode == 7)) {
    if (online->task != nullptr) kxTaskPause::Disable();
  }
  // Training while waiting for an online opponent watches for one.
  kxNetTrainingWatch::Create();
  kxResetPlayerCameraWords();
  // The holder deletes its judge with delete.
  kxTaskCameraJudge::SetJudge(new kxCameraJudgeDuel());

  SetupDuel();
  PlaySceneBgm(14, -1);

  if (kxDuelManager* duel = Duel()) {
    AddTask("kxDuelTimerManager::Update", 51, kTaskMask, &duel->GetTimerManager(), &kxDuelTimerManager::Update);
    AddTask("kxDuelManager::Update", kxDuelManager::kUpdatePriority, kTaskMask, duel, &kxDuelManager::Update);
  }
  if (kxGame::IsDrawRate60())
    AddTask("kxDuelCollisionTaskController::CtrlExecutionTask", kxDuelCollisionTaskController::kPriority, kTaskMask,
            &kxDuelCollisionTaskController::CtrlExecutionTask);
  // The pause menu's command list reads the moves of the duel's characters
  // (their file came with the battle's common files).
  kxCommandListParam::Create();
  if (kxCommandListParam* commands = kxCommandListParam::Get()) commands->Load(false);

  started = 0;
  if (kxDuelManager* duel = Duel()) {
    kxPlayer* p0 = duel->GetPlayer(0);
    kxPlayer* p1 = duel->GetPlayer(1);
    if (p0 != nullptr && p1 != nullptr) {
      p0->DisableInput(true);
      p1->DisableInput(true);
    }
  }
  AssignPads();
  if (kxDuelManager* duel = Duel()) {
    if (duel->GetDuelParam().IsMode3or10()) duel->ApplySideData();
  }
}

void kxSceneBattle::SetupDuel() {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  // S1: the control threads, the pair's animation offsets, the CPU
  // controllers.
  duel->StartPlayerCtrlThreads(0);
  duel->StartPlayerCtrlThreads(1);
  duel->PairPlayers();
  duel->SetupCpu();

  // S2: the stage.
  const uint32_t stageId = static_cast<uint32_t>(duel->GetDuelParam().GetStageId());
  const kxStageInfoManager* infos = kxGame::Get().owned.stageInfoManager;
  const kxStageInfo* info = infos != nullptr ? infos->Find(stageId) : nullptr;
  kxStageObjectManager* stageManager = kxStageObjectManager::Get();
  // A stage without its record (a damaged or replaced stage table) loads no
  // objects, but the battle still gets its stage: the empty list gives the
  // standard start points, the duel circle is drawn round them, and the
  // fighters are placed, so the round is fought as on any other ground.
  if (info == nullptr)
    std::fprintf(stderr, "data: stage %u has no record in the stage table; the battle is fought on bare ground\n",
                 stageId);
  if (info != nullptr) {
    for (int32_t side = 0; side < 2; ++side) {
      ApplyStageEffectExclusions(stageId, CharaIdOf(duel->GetPlayer(side)));
      if (const kxSupportChara* s = duel->GetSupport(side))
        ApplyStageEffectExclusions(stageId, CharaIdOf(s->GetFighter()));
    }
    stageObjects.Load(info);
  }
  if (stageManager != nullptr) {
    stageManager->SetStage(static_cast<int32_t>(stageId), &stageObjects);
    zokxVector3 centre;
    stageManager->GetCenter(&centre);
    duel->GetObjectManager().SetArea(centre, kDuelAreaRadius);
  }

  // S3: the fighters on their start points.
  for (int32_t side = 0; side < 2; ++side) {
    if (kxPlayer* p = duel->GetPlayer(side)) {
      zokxVector3 position(0.0f, 0.0f, 0.0f);
      zokxVector3 direction(0.0f, 1.0f, 0.0f);
      StartPointOf(side, &position, &direction);
      p->ResetMoveState();
      p->Warp(position, direction);
      ApplyCrowdExclusions(stageId, p->GetCharaId());
    }
    if (const kxSupportChara* s = duel->GetSupport(side)) {
      if (kxPlayer* f = s->GetFighter()) {
        f->ResetForRound();
        ApplyCrowdExclusions(stageId, f->GetCharaId());
      }
    }
  }
  // The fighters learn the stage is placed (one may add a stage set of its
  // own).
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* p = duel->GetPlayer(side)) p->OnStageSet(static_cast<int32_t>(stageId));

  // S4: the main duel camera starts from the fighters' start points.
  if (kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager())
    if (kxCmnCameraTable* table = screens->GetCameraTable(0))
      if (auto* main = IsKindOf<kxCameraOperatorDuel>(table->Get(0))) main->Reset();

  // S5: the stage's world object collides with the stage list.
  if (g_hooks.createStageWorld != nullptr) {
    if (BVStage* shape = g_hooks.createStageWorld()) shape->SetStageCollision(&stageObjects.collisions);
  }

  // S6: the draw switches of the battle.
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ResetDrawValue(0);
  env.SetPostEffectFlag(0, 1);
  env.SetGlareEnabled(0, 1);
  env.SetSoftFocusEnabled(0, 0);
  env.SetDofEnabled(0, 0);
  env.SetBlurEnabled(0, 1);
  env.SetColorConvertEnabled(0, 1);

  // S8: the presentation and stage tasks.
  if (kxBattleDirectionManager* directions = kxBattleDirectionManager::Get()) {
    AddTask("kxBattleDirectionManager::Ctrl", kxBattleDirectionManager::kCtrlPriority, kTaskMask, directions,
            &kxBattleDirectionManager::Ctrl);
    AddTask("kxBattleDirectionManager::CtrlPost", kxBattleDirectionManager::kCtrlPostPriority, kTaskMask, directions,
            &kxBattleDirectionManager::CtrlPost);
  }
  if (kxRushSpeedCompare* rush = kxRushSpeedCompare::Get()) {
    AddTask("kxRushSpeedCompare::Ctrl", kxRushSpeedCompare::kCtrlPriority, kTaskMask, rush, &kxRushSpeedCompare::Ctrl);
    AddTask("kxRushSpeedCompare::Draw", kxRushSpeedCompare::kDrawPriority, kTaskMask, rush, &kxRushSpeedCompare::Draw);
  }
  kxSituationFinish& finish = kxSituationFinish::Get();
  AddTask("kxSituationFinish::Ctrl", kxSituationFinish::kCtrlPriority, kTaskMask, &finish, &kxSituationFinish::Ctrl);
  AddTask("kxSituationFinish::Draw", kxSituationFinish::kDrawPriority, kTaskMask, &finish, &kxSituationFinish::Draw);
  if (stageManager != nullptr) {
    AddTask("kxStageObjectManager::Ctrl", kxStageObjectManager::kCtrlPriority, kTaskMask, stageManager,
            &kxStageObjectManager::Ctrl);
    AddTask("kxStageObjectManager::Draw", kxStageObjectManager::kDrawPriority, kTaskMask, stageManager,
            &kxStageObjectManager::Draw);
  }
  if (kxRushSpeedCompare* rush = kxRushSpeedCompare::Get()) rush->Init();
  finish.Setup();
}

void kxSceneBattle::ApplyStageEffectExclusions(uint32_t stageKey, int32_t charaId) {
  if (charaId == 0) return;
  for (const StageEffectExclusion& row : kStageEffectExclusions)
    if (row.charaId == charaId && kxStageKeyToId(row.stage) == stageKey) stageObjects.withGimmicks = 0;
}

int32_t kxSceneBattle::HideModels(zokxClump* clump, const char* pattern) {
  if (clump == nullptr || pattern == nullptr) return 0;
  zokxVector<zokxChunkObject*> found;
  clump->CollectObjects(&zokxChunkTypeModel, pattern, &found);
  int32_t hidden = 0;
  for (zokxChunkObject* object : found) {
    auto* model = static_cast<zokxModel*>(object);
    if (model == nullptr) continue;
    model->flags |= zokxModel::kHidden;
    model->alpha = 0.0f;
    ++hidden;
  }
  return hidden;
}

void kxSceneBattle::ApplyCrowdExclusions(uint32_t stageKey, int32_t charaId) {
  if (charaId == 0) return;
  for (const CrowdExclusion& row : kCrowdExclusions) {
    if (row.charaId != charaId || kxStageKeyToId(row.stage) != stageKey) continue;
    // Every row of the table names its object; the crowd is an animation or
    // a placed clump of the stage.
    kxStageAnm* anm = stageObjects.FindAnm(row.objectName);
    kxStageClump* placed = anm == nullptr ? stageObjects.FindClump(row.objectName) : nullptr;
    if (anm == nullptr && placed == nullptr) continue;
    if (row.pattern == nullptr) {
      if (anm != nullptr && anm->anm != nullptr) anm->anm->drawEnabled = 0;
      if (placed != nullptr && placed->clump != nullptr) placed->clump->visible = 0;
    } else if (anm != nullptr && anm->anm != nullptr && anm->anm->player != nullptr) {
      zokxVector<zokxClump*> clumps;
      anm->anm->player->FindClumps(nullptr, &clumps, false);
      for (zokxClump* clump : clumps) HideModels(clump, row.pattern);
    } else {
      HideModels(ClumpOfStageClump(placed), row.pattern);
    }
    if (row.releaseParticles != 0 && anm != nullptr && anm->anm != nullptr && anm->anm->player != nullptr)
      anm->anm->player->ReleaseParticles();
  }
}

void kxSceneBattle::Update() {
  kxSceneManager* scenes = Scenes();
  if (scenes == nullptr) return;
  if (started == 0) {
    // After a disconnection the online control has set its leaving flag:
    // no battle begins then.
    const kxNetManager* net = kxNetManager::GetInstance();
    const bool leaving = kxNetworkWrapper::IsOnlineDuel() && net != nullptr && net->leavingFlag != 0;
    if (!leaving) scenes->SceneChangeNow(kBattleBeginScene);
    started = 1;
    return;
  }
  int32_t* returnType = Shared() != nullptr ? Shared()->Find("DuelReturnType")->Get<int32_t>() : nullptr;
  if (returnType == nullptr) {
    scenes->ScenePopNow();
    return;
  }
  if (*returnType == 13) {
    *returnType = 0;
    scenes->ScenePushNow(kTeamBattleLoadScene);
    return;
  }
  if (*returnType != 2 && *returnType != 15) {
    scenes->ScenePopNow();
    return;
  }
  const bool forSelect = *returnType == 15;
  if (zokxFileLoadList* reloader = FindBattleReloader()) {
    zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
    const uint32_t count = docs.GetRecordCount();
    for (uint32_t i = 0; i < count; ++i) {
      const char* path = docs.GetPathAt(i);
      if (path == nullptr) continue;
      bool skipped = false;
      if (forSelect)
        for (const char* skip : kReloadSkips) skipped = skipped || std::strstr(path, skip) != nullptr;
      if (skipped) continue;
      const std::string withSuffix = std::string(path) + ".tgbin";
      reloader->AddInCurrentHeap(withSuffix.c_str());
    }
  }
  if (forSelect) {
    scenes->ScenePopNow();
    return;
  }
  if (kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord()) record->AddRetry(0);
  *returnType = 0;
  if (kxDuelManager* duel = Duel())
    if (duel->GetDuelParam().IsMode3or10()) duel->StoreSideData();
  reloadPending = 1;
  scenes->ScenePushNow(kLoadRetryScene);
}

void kxSceneBattle::UpdateBackground() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || net->waitMode != 2) return;
  // Practice while waiting for an online match: the match has been found.
  // The confirm-on-match choice and the HUD's match notice belong to the
  // online screens and the battle HUD; without them the practice is left
  // at once.
  if (net->leavingFlag != 0 || DuelMode() != 3) return;
  net->leavingFlag = 1;
  if (kxSceneManager* scenes = Scenes()) scenes->ScenePopTo(kRootScene);
  SetDuelReturnType(0);
}

void kxSceneBattle::ReleaseDuel() {
  DeleteTasks();
  // A filter the battle left on (a super attack's tint, the knock-out's)
  // would lie over the screens after it.
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent())
    if (zokxColorFilterManager* filters = env->GetColorFilterManager())
      for (uint32_t n = 0; n < filters->GetCount(); ++n) filters->GetAt(n)->drawSwitch = 0;
  // Every effect and particle of the battle goes at once, while the
  // fighters, their models and the files their animations came from are
  // still there: an effect left running (a fighter's effect still fading
  // at the knock-out) would step its animation over released data in the
  // scene after the battle.
  if (zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance()) {
    const int32_t deferred = particles->IsDeferred();
    const int32_t kill = particles->killFlag;
    particles->SetDeferred(0);
    particles->killFlag = 1;
    if (zokxEffectManager* effects = zokxEffectManager::GetInstance()) effects->StopAll(8);
    particles->KillAll();
    particles->SetDeferred(deferred);
    particles->killFlag = kill;
  }
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->Shutdown();
  if (kxDuelManager* duel = Duel()) {
    duel->ReleaseCpu();
    duel->FinishSides();
    duel->DestroySide(0);
    duel->DestroySide(1);
    duel->GetTimeStopManager().Release();
    // The items lying on the stage go with the battle: their effects
    // would outlive the effect files.
    duel->GetObjectManager().Reset();
  }
  stageObjects.RemoveGimmicks();
  kxGame::ResetObjectManagers();
  if (kxSkillGroupManager* groups = kxGame::Get().owned.skillGroupManager) groups->Reset();
  stageObjects.Clear();
  if (kxCollisionManager* collision = kxFramework::Get().collision) collision->Purge();
}

void kxSceneBattle::End() {
  if (const kxNetBattleSceneCtrl* online = kxNetBattleSceneCtrl::GetInstance()) {
    if (online->task != nullptr) kxTaskPause::Enable();
  }
  kxNetBattleSceneCtrl::Destroy();
  kxNetTrainingWatch::Destroy();
  // The online battle's input ring goes with the battle: pads read the
  // devices again afterwards.
  if (kxNetManager* net = kxNetManager::GetInstance()) net->DestroyInputRing();
  // What the modes read of the battle once it is gone.
  if (kxBattleResultRecord* record = kxBattleResultRecord::Get()) {
    record->Reset();
    if (const kxDuelManager* duel = Duel()) {
      const kxPlayer* p0 = duel->GetPlayer(0);
      record->side0CharaId = CharaIdOf(p0);
      record->lastRoundResult = duel->GetJudge().GetRecord(-1).result;
      if (p0 != nullptr) record->side0Value = p0->GetLife();
    }
    record->returnType = GetDuelReturnType();
    record->SetValueA(0);
    record->SetValueB(0);
  }
  DeleteUiManager();
  kxCommandListParam::Destroy();
  // The gimmick camera lets go of its animation before the gimmicks go.
  kxStageGimmickManager::Destroy();
  ReleaseDuel();
  if (kxRushSpeedCompare* rush = kxRushSpeedCompare::Get()) rush->ReleaseBackground();
  kxSituationFinish::Get().Release();
  // No fighter is left to take a status condition.
  kxHealthFactory::Destroy();
  kxTaskCameraJudge::ClearJudge();
  PlaySceneBgm(15, -1);
  if (g_hooks.stopSpeakingLines != nullptr) g_hooks.stopSpeakingLines();
  if (kxDuelManager* duel = Duel()) {
    for (int32_t side = 0; side < 2; ++side) {
      duel->GetFighterFileSet(side).Clear();
      duel->GetSupportFileSet(side).Clear();
    }
  }
  if (kxFileLoadListForUi* ui = FindUiLoader()) ui->ReleaseAll();
  if (zokxFileLoadList* stage = FindStageFileLoader()) stage->Clear();
  StopBattleSoundPlayers();
  SwitchSoundSet(1);
  kxGame::GetDrawEnv().ResetDrawValue(0);
  kxBattleDirectionManager::Destroy();
  if (kxStageObjectManager* stageManager = kxStageObjectManager::Get()) stageManager->SetStage(-1, nullptr);

  if (kxSharedObjectRegistry* shared = Shared()) shared->Remove(GetOwnerRecord(), kRegistryName);
  EndBase();

  if (kxPadInput* pads = Pads()) pads->ResetSlots();
  kxGame::GetDrawEnv().PopParams(static_cast<uint32_t>(drawEnvDepth));
  if (kxEventManager* events = kxFramework::Get().eventManager) events->ClearPendingEvents();
  stageObjects.Clear();
  reloadPending = 0;
}

void kxSceneBattle::ReleaseSupports(int32_t onlyLoser) {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  duel->GetObjectManager().Reallocate();
  duel->ReleaseCpu();
  duel->GetTimeStopManager().Release();
  const int32_t winner = duel->GetJudge().GetWinnerSide(false, -1);
  for (int32_t side = 0; side < 2; ++side) {
    const bool lost = side != winner;
    if (lost)
      if (kxSupportChara* s = duel->GetSupport(side)) s->FinishBattle();
    if (onlyLoser == 0 || lost) {
      duel->DestroySupport(side);
      duel->GetSupportFileSet(side).Clear();
    }
  }
}

void kxSceneBattle::AssignPads() {
  kxPadInput* pads = Pads();
  if (pads == nullptr) return;
  pads->UseOnlySlot(0);
  const int32_t mode = DuelMode();
  if (mode == 6 || mode == 7) return;
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const kxDuelParam& param = duel->GetDuelParam();
  const kxDuelInput* side1 = param.GetPlayerParam(1);
  if (mode != 3 && side1 != nullptr && !side1->IsCpu()) pads->SetSlot(1);
  if (mode == 14) {
    // Each human side plays on the pad slot stored with its tournament
    // entrant; without the tournament's records its setting's slot.
    pads->DisableAllSlots();
    bool anyHuman = false;
    for (int32_t side = 0; side < 2; ++side) {
      const kxDuelInput* p = param.GetPlayerParam(side);
      if (p == nullptr || p->IsCpu()) continue;
      pads->SetSlot(p->GetSlot());
      anyHuman = true;
    }
    if (!anyHuman) pads->UseOnlySlot(0);
  }
}

bool kxSceneBattle::GetCameraMatrix(zokxMatrix44* out) {
  *out = zokxMatrix44();
  kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera == nullptr) return false;
  const zokxVector3 view(camera->target.x - camera->eye.x, camera->target.y - camera->eye.y,
                         camera->target.z - camera->eye.z);
  *out = zokxMatrix44::FromColumns(camera->side, view, camera->up, camera->eye);
  return true;
}

// ---- Round operations ----

namespace {

constexpr int32_t kActionNeutral = 1;
constexpr int32_t kActionBattleBegin = 146;
// The battle scenes' own start-position offset: the duel area radius less
// 150.
constexpr float kStartOffset = kxSceneBattle::kDuelAreaRadius - 150.0f;

kxPlayer* FighterOf(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetPlayer(side) : nullptr;
}

// Sides named by `side`: 0, 1, or both for -1.
template <class F>
void ForSides(int32_t side, F f) {
  for (int32_t s = 0; s < 2; ++s)
    if (side < 0 || side == s) f(s);
}

// The practice settings of the battle options: whether the sides are
// swapped, the start-position setting (1 centre, 2 and 3 toward either
// wall, 4 the stored custom positions) and the stored positions.
bool PracticeSideSwap(const kxDuelParam& p) { return p.IsMode3or10() && p.GetRule().options.value12 == 1; }
int32_t PracticeStartPosition(const kxDuelParam& p) { return p.GetRule().options.value13; }
bool CustomPositionsStored(const kxDuelParam& p) {
  for (const kxDuelVector3& v : p.GetRule().options.vectors)
    if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) return true;
  return false;
}

// The entrance action has ended: no entrance object, or its phase word is
// done (the speaking lines have been quiet long enough after its loop) or
// failed (a fighter without the intro animations, back to neutral at once),
// as the round end counts the win pose.
bool EntranceEnded(const kxPlayer* p) {
  auto* entrance = IsKindOf<kxPlAct_BattleBegin>(p->GetActionManager().GetAction(kActionBattleBegin));
  return entrance == nullptr || entrance->phase >= kxPlAct_BattleBegin::kDone;
}

}  // namespace

bool kxSceneBattle::IsActionDone(int32_t action, int32_t side) {
  if (side < 0) return IsActionDone(action, 0) && IsActionDone(action, 1);
  const kxPlayer* p = FighterOf(side);
  if (p == nullptr) return true;
  const kxPlayerActionManager& actions = p->GetActionManager();
  if (actions.GetCurrentId() == kActionBattleBegin) return EntranceEnded(p);
  if (actions.IsPendingValid() != 0 && actions.GetPending().id == action) return false;
  return actions.GetCurrentId() != action;
}

void kxSceneBattle::ChangeFighterAction(int32_t action, int32_t side) {
  ForSides(side, [action](int32_t s) {
    if (kxPlayer* p = FighterOf(s)) p->ChangeAction(action, 0);
  });
}

void kxSceneBattle::SetFighterShown(kxPlayer* fighter, bool on) {
  if (fighter == nullptr) return;
  // The control switch of every kind: plain, "_JG" and "_GC".
  for (int32_t kind = 0; kind < 3; ++kind) {
    if (on)
      fighter->PostEnableCtrl(kind);
    else
      fighter->PostDisableCtrl(kind);
  }
  if (on)
    fighter->Appear();
  else
    fighter->Disappear();
}

void kxSceneBattle::SetFightersInput(bool enable, bool allActions) {
  for (int32_t side = 0; side < 2; ++side) {
    if (kxPlayer* p = FighterOf(side)) {
      if (enable)
        p->EnableInput();
      else
        p->DisableInput(true);
      kxPlayerSetAllowedActions(p, allActions);
    }
    if (const kxDuelManager* duel = Duel())
      if (const kxSupportChara* s = duel->GetSupport(side)) kxPlayerSetAllowedActions(s->GetFighter(), true);
  }
}

void kxSceneBattle::ResetDamageStates(int32_t side) {
  ForSides(side, [](int32_t s) {
    if (kxPlayer* p = FighterOf(s)) p->ResetDamageState();
  });
}

void kxSceneBattle::ReviveFighters(int32_t side) {
  ForSides(side, [](int32_t s) {
    if (kxPlayer* p = FighterOf(s)) p->Revive();
  });
}

void kxSceneBattle::BeginFightersRound(int32_t side) {
  ForSides(side, [](int32_t s) {
    if (kxPlayer* p = FighterOf(s)) p->OnRoundBegin();
  });
}

void kxSceneBattle::StartFightersFight(int32_t side) {
  ForSides(side, [](int32_t s) {
    if (kxPlayer* p = FighterOf(s)) p->OnRoundFight();
  });
}

bool kxSceneBattle::ResetCamera() {
  kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  kxCmnCameraOperator* op = table != nullptr ? table->Get(0) : nullptr;
  if (op == nullptr) return false;
  kxCmnCamera record;
  op->GetCamera().CopyTo(record);
  record.eye = zokxVector3(-100.0f, -100.0f, 100.0f);
  op->SetTransitionTime(-1.0f);
  op->SetParameters(record);
  if (kxDuelManager* duel = Duel()) {
    duel->ResetSidePoints(PracticeSideSwap(duel->GetDuelParam()));
    duel->UpdateCameraFocus(false);
  }
  return true;
}

void kxSceneBattle::ResetSideForRound(int32_t side) {
  ForSides(side, [](int32_t s) {
    kxPlayer* p = FighterOf(s);
    if (p == nullptr) return;
    p->ResetMoveState();
    if (const kxDuelManager* duel = Duel())
      if (const kxSupportChara* support = duel->GetSupport(s))
        if (kxPlayer* body = support->GetFighter()) body->ResetForRound();
    ApplyStartValues(s);
    PlaceFighter(s);
    kxSupportChara::ResetSideForRound(s);
  });
}

void kxSceneBattle::ApplyStartValues(int32_t side) {
  kxDuelManager* duel = Duel();
  kxPlayer* p = FighterOf(side);
  if (duel == nullptr || p == nullptr) return;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(side);
  if (setting == nullptr) return;
  const bool firstRound = duel->GetJudge().GetCurrentRound() < 1;
  if (setting->GetStartLife() >= 0.0f)
    p->SetLifeAndRecovery(setting->GetStartLife());
  else
    p->SetLifeAndRecovery(p->GetLife() * setting->GetLifeRatio());
  if (setting->GetStartGauge() >= 0.0f) {
    if (firstRound) p->AddGauge(setting->GetStartGauge(), 0);
  } else {
    // The gauge becomes its current value times the ratio (adding the full
    // scaled value would double it every round at the default ratio 1).
    const float gauge = p->GetGauge();
    p->AddGauge(gauge * setting->GetGaugeRatio() - gauge, 0);
  }
}

void kxSceneBattle::PlaceFighter(int32_t side) {
  kxDuelManager* duel = Duel();
  if (duel == nullptr || side < 0 || side > 1) return;
  const kxDuelParam& param = duel->GetDuelParam();
  const bool swapped = PracticeSideSwap(param);
  const int32_t r = swapped ? 1 - side : side;
  kxPlayer* p = FighterOf(side);
  if (p == nullptr || FighterOf(r) == nullptr) return;
  zokxVector3 position(0.0f, 0.0f, 0.0f);
  zokxVector3 direction(0.0f, 1.0f, 0.0f);
  StartPointOf(r, &position, &direction);
  p->ChangeAction(kActionNeutral, 0);
  float c = -1.0f;
  if (param.IsMode3or10()) {
    switch (PracticeStartPosition(param)) {
      case 1: c = 0.0f; break;
      case 2: c = r == 0 ? 1.0f : -1.0f; break;
      case 3: c = r == 0 ? -1.0f : 1.0f; break;
      case 4:
        if (CustomPositionsStored(param)) {
          const kxDuelVector3& v = param.GetRule().options.vectors[side];
          position = zokxVector3(v.x, v.y, 0.0f);
          c = 0.0f;
        }
        break;
      default: break;
    }
  }
  position.x += direction.x * kStartOffset * c;
  position.y += direction.y * kStartOffset * c;
  position.z += direction.z * kStartOffset * c;
  p->ChangeAction(kActionNeutral, 0);
  p->Warp(position, direction);
  p->ResetMove();
  // The fighter's facing words follow its side from its own facing step.
  p->UpdateFacing(0);
}

void kxSceneBattle::StartBattleUi() {
  if (kxSceneBattle* scene = GetRunning()) scene->CreateUiManager();
}

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_14_word.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_l.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_s.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_14_word_executability.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_mode_executability.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_jev.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "model/zokxclump.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_WEK, "kxPlayer_6_WEK", kxPlayer_6_WEK_Base);

namespace {

constexpr int32_t kActStepFront = 5, kActStepBack = 6;
constexpr int32_t kActSpm17 = 83;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;
// The leaders' start animations, in which the fighter shows its other look.
constexpr int32_t kLeaderStartAnms[3] = {501, 505, 508};
// The condition flag of each mode.
constexpr uint32_t kModeFlags[3] = {0x100u, 0x200u, 0x400u};
// The story rules and the battle ids whose sides they are read from.
constexpr int32_t kRuleFullWordsDown = 66, kRuleFullWordsGround = 67, kRuleNoSnail = 74;
constexpr int32_t kRuleBattle66 = 233, kRuleBattle67 = 234, kRuleBattle74 = 257;
constexpr int32_t kSnailCondition = 52;
// The stage heap the JEV stage's files load into.
constexpr int32_t kStageHeap = 10;
constexpr int32_t kGhaEndEffect = 174;
constexpr float kWarpHigh = 200.0f, kWarpHigh2 = 300.0f;

}  // namespace

kxPlayer_6_WEK::kxPlayer_6_WEK(kxCharacterManager& manager) : kxPlayer_6_WEK_Base(manager) { Construct(&manager); }

kxPlayer_6_WEK::kxPlayer_6_WEK() { Construct(nullptr); }

void kxPlayer_6_WEK::Construct(kxCharacterManager* manager) {
  jevStageSetIndex = -1;
  qezCharaId = kQezCharaId;
  if (manager != nullptr) {
    qezStand = kxNew<kxStand_6_QEZ>(*manager);
    if (qezStand != nullptr) manager->AddCharacter(qezStand);
  }
  wukCharaId = kWukCharaId;
  jevCharaId = kJevCharaId;
  if (manager != nullptr) {
    jevStand = kxNew<kxStand_6_JEV>(*manager);
    if (jevStand != nullptr) manager->AddCharacter(jevStand);
  }
  SetQezMode();
  wordCount = 0;
  ghaLeaderBegun = 0;
}

void kxPlayer_6_WEK::RemoveStand(kxCharacter_Stand* s) {
  if (s == nullptr) return;
  // Its hit shapes live in this fighter's components.
  s->DestroyHitShapes();
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = s->GetId();
  if (manager.Find(id) == s) {
    manager.Remove(id);
  } else {
    s->owner = nullptr;
    kxDelete(s);
  }
}

kxPlayer_6_WEK::~kxPlayer_6_WEK() {
  SetStandCharacter(nullptr, standCharaId);
  RemoveStand(qezStand);
  qezStand = nullptr;
  RemoveStand(jevStand);
  jevStand = nullptr;
  // The stage set must not outlive its list.
  ReleaseJevStage();
}

// ---- Stand modes

void kxPlayer_6_WEK::SetSuperStartEnabled() { GetActionManager().SetEnabled(kActGhhaStart, standMode == kModeWuk); }

void kxPlayer_6_WEK::SetQezMode() {
  SetStandCharacter(qezStand, qezCharaId);
  if (qezStand != nullptr) qezStand->ShowQezModel();
  standMode = kModeQez;
  GetActionManager().SetEnabled(kActGhhaStart, 0);
  SetModeRoutes(kModeQez);
}

void kxPlayer_6_WEK::SetWukMode() {
  if (standMode == kModeWuk) return;
  kxCharacter_Stand* previous = GetStandCharacter();
  if (previous != nullptr) {
    previous->DestroyHitShapes();
    previous->HideStand(0);
    previous->StopAura();
  }
  if (previous != nullptr && previous == jevStand) {
    // Back from JEV the QEZ Stand keeps the model it wore before.
    if (qezStand != nullptr) qezStand->GetInput().CopyRecording(jevStand->GetInput());
  } else if (qezStand != nullptr) {
    qezStand->ShowWukModel();
  }
  SetStandCharacter(qezStand, wukCharaId);
  if (qezStand != nullptr) qezStand->CreateHitShapes(GetSide());
  standMode = kModeWuk;
  GetActionManager().SetEnabled(kActGhhaStart, 1);
  SetModeRoutes(kModeWuk);
  OnPartVisibility(0);
  if (qezStand != nullptr) qezStand->StartAura();
}

void kxPlayer_6_WEK::SetJevMode() {
  if (standMode == kModeJev) return;
  kxCharacter_Stand* previous = GetStandCharacter();
  if (previous != nullptr) {
    previous->DestroyHitShapes();
    previous->HideStand(0);
    previous->StopAura();
    if (jevStand != nullptr && previous != jevStand) jevStand->GetInput().CopyRecording(previous->GetInput());
  }
  SetStandCharacter(jevStand, jevCharaId);
  standMode = kModeJev;
  if (jevStand != nullptr) {
    jevStand->CreateHitShapes(GetSide());
    jevStand->ReturnToOwnerIfDone(1);
    jevStand->SyncModelTransform();
    jevStand->SetDirectionOnDuelAxis(GetFacing(), 0, 1);
    jevStand->UpdateFacing(0);
  }
  GetActionManager().SetEnabled(kActGhhaStart, 0);
  SetModeRoutes(kModeJev);
  if (jevStand != nullptr) {
    jevStand->ChangeStandState("NoDisp");
    if (IsStandOut()) jevStand->StartAura();
  }
}

void kxPlayer_6_WEK::AddWordCount(int32_t n) {
  wordCount += n;
  if (wordCount > kFullWordCount) wordCount = kFullWordCount;
}

// ---- Set-up and links

void kxPlayer_6_WEK::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_6_WEK_Base::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (qezStand != nullptr) qezStand->LoadWukModel();
  if (jevStand != nullptr) {
    jevStand->SetOwner(this);
    jevStand->SetupStand(jevCharaId, side, colour, sideSetting, isSupport);
  }
  AttachPartModel("6wuk01", "6wuk01", nullptr, nullptr);
  ghaLeaderBegun = 0;
}

void kxPlayer_6_WEK::SetEnemy(kxPlayer* other) {
  kxPlayer_6_WEK_Base::SetEnemy(other);
  if (jevStand != nullptr) jevStand->SetEnemy(other);
  SetQezMode();
}

void kxPlayer_6_WEK::RegisterActions(kxPlayer* opponent) {
  kxPlayer_6_WEK_Base::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool second = duel != nullptr && static_cast<uint32_t>(duel->GetDuelParam().GetStageId()) == kSecondGhaStageId;
  if (auto* start = kxNew<kxPlAct_6_WEK_GHHA_S>(this, &m, "GHHA", 6)) {
    if (second) {
      start->strikeAnmId = 610;
      start->endAnmId = 613;
      start->hitAnmId = 611;
      start->loopAnmId = 612;
      start->cutinAnmId = 608;
      start->cutinCamAnmId = 609;
    }
    auto* cost = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA", 6);
    if (cost == nullptr) {
      kxDelete(start);
    } else {
      cost->startConsumption = 200.0f;
      cost->keepConsumption = 0.0f;
      cost->checkOnly = 0;
      if (!m.RegisterAction(kActGhhaStart, cost)) kxDelete(cost);
    }
  }
  if (auto* leader = kxNew<kxPlAct_6_WEK_GHHA_L>(this, &m, "GHA_Leader", 6)) {
    if (second) {
      leader->demoAnmId = 505;
      leader->demoCamAnmId = 506;
      leader->finishAnmId = 507;
    }
    if (!m.RegisterAction(kActGhhaLeader, leader)) kxDelete(leader);
  }
  // The style's registration leaves the start's flag as the mode has it.
  SetSuperStartEnabled();
}

// ---- The JEV stage

void kxPlayer_6_WEK::OnStageSet(int32_t stageId) {
  kxPlayer_6_WEK_Base::OnStageSet(stageId);
  const kxStageInfoManager* infos = kxGame::Get().owned.stageInfoManager;
  const kxStageInfo* info = infos != nullptr ? infos->Find(kJevStageId) : nullptr;
  if (info == nullptr) return;
  // Loaded without taking over the draw environment: that is the selected
  // stage set's.
  jevStageObjects.active = 0;
  jevStageObjects.Load(info);
  jevStageObjects.active = 1;
  if (kxStageObjectManager* stages = kxStageObjectManager::Get())
    jevStageSetIndex = stages->AddSlot(static_cast<int32_t>(kJevStageId), &jevStageObjects);
}

void kxPlayer_6_WEK::ReleaseJevStage() {
  if (kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->ReleaseSlot(&jevStageObjects);
  jevStageSetIndex = -1;
  jevStageObjects.Clear();
}

void kxPlayer_6_WEK::OnBattleEndScene() {
  kxPlayer_6_WEK_Base::OnBattleEndScene();
  ReleaseJevStage();
}

void kxPlayer_6_WEK::LeaveJevStage() {
  if (kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->SelectSlot(0);
  SetGauge(0.0f);
}

// ---- Rounds

void kxPlayer_6_WEK::ResetStatusForRound() {
  kxPlayer_6_WEK_Base::ResetStatusForRound();
  if (standMode == kModeJev) LeaveJevStage();
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->DestroyHitShapes();
    s->HideStand(0);
  }
  SetQezMode();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->CreateHitShapes(GetSide());
  wordCount = 0;
}

void kxPlayer_6_WEK::ResetForRound() {
  kxPlayer_6_WEK_Base::ResetForRound();
  SetWukMode();
}

void kxPlayer_6_WEK::Revive() {
  kxPlayer_6_WEK_Base::Revive();
  SetSuperStartEnabled();
  if (standMode == kModeJev) {
    SetWukMode();
    LeaveJevStage();
    if (kxCharacter_Stand* s = GetStandCharacter()) s->SnapToOwner(1);
  }
  if (HasStoryRule(kRuleFullWordsDown, kRuleBattle66) || HasStoryRule(kRuleFullWordsGround, kRuleBattle67))
    wordCount = kFullWordCount;
}

void kxPlayer_6_WEK::EnterReadyState() {
  kxPlayer_6_WEK_Base::EnterReadyState();
  SetSuperStartEnabled();
  kxPlayerActionManager& m = GetActionManager();
  if (HasStoryRule(kRuleFullWordsDown, kRuleBattle66)) {
    if (standMode == kModeWuk) return;
    SnapToGround(1);
    StandOff();
    m.RequestActionEx(kActSpm17, 0, true, false, 0, -1);
    m.ApplyRequest();
  } else if (HasStoryRule(kRuleFullWordsGround, kRuleBattle67) && standMode != kModeJev) {
    SnapToGround(1);
    ResetStandAttachment();
    m.ApplyRequest();
  }
}

bool kxPlayer_6_WEK::HasStoryRule(int32_t kind, int32_t battleId) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(battleId) ? 1 : 0);
  if (setting == nullptr) return false;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    if (setting->GetFighterRequests()[i].GetConditionId() == kind) return true;
  return false;
}

bool kxPlayer_6_WEK::AcceptsHealthCondition(int32_t id) const {
  return !(id == kSnailCondition && HasStoryRule(kRuleNoSnail, kRuleBattle74));
}

bool kxPlayer_6_WEK::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  if (request.id == kActGhhaStart && ghaLeaderBegun != 0) return false;
  return kxPlayer_6_WEK_Base::CanChangeAction(pending, request);
}

int32_t kxPlayer_6_WEK::SetGhaDamageLevel(int32_t level) {
  (void)level;
  return 0;
}

// ---- Commands, flags and events

void kxPlayer_6_WEK::Raise(float height) {
  zokxVector3 at = GetPositionRef();
  at.z += height;
  SetPosition(at);
  SnapToGround(0);
}

void kxPlayer_6_WEK::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    if (command.Is("DISC_GET_SPM") || command.Is("DISC_GET_HHA")) {
      StealDisc();
    } else if (command.Is("SET_STAND_QEZ")) {
      SetQezMode();
    } else if (command.Is("SET_STAND_WUK")) {
      SetWukMode();
    } else if (command.Is("GHA_START")) {
      ResetStandAttachment();
    } else if (command.Is("WARP_HIGH")) {
      Raise(kWarpHigh);
    } else if (command.Is("WARP_HIGH2")) {
      Raise(kWarpHigh2);
    } else if (command.Is("CHANGE_STAGE_JEV")) {
      kxStageObjectManager* stages = kxStageObjectManager::Get();
      if (jevStageSetIndex >= 0 && jevStageSetIndex < kxStageObjectManager::kSlotCount && stages != nullptr)
        stages->SelectSlot(jevStageSetIndex);
    }
  }
  kxPlayer_6_WEK_Base::ExecMotionCommand(event, next);
}

void kxPlayer_6_WEK::StealDisc() {
  if (itemStock.GetCount(kDiscKind) >= 2) return;
  TakeDiscs(kNoDiscCondition, {kNoDiscCondition});
}

void kxPlayer_6_WEK::PlayGhaEndEffect() {
  zokxVector3 at;
  if (!GetCoordPosition(&at, "trall")) at = GetPositionRef();
  zokxVector3 forward;
  GetForwardAxis(&forward);
  GetEffects()->PlayDirected(kGhaEndEffect, nullptr, at, zokxVector3(0.0f, 0.0f, 1.0f), &forward, -1);
}

void kxPlayer_6_WEK::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_6_WEK_Base::GetConditionFlags(flags);
  if (flags != nullptr && standMode >= kModeQez && standMode <= kModeJev) *flags |= kModeFlags[standMode];
}

void kxPlayer_6_WEK::OnEvent(const kxEventRecord* event) {
  kxPlayer_6_WEK_Base::OnEvent(event);
  if (event == nullptr || event->argCount == 0) return;
  static const uint32_t begin = kxEventNameHash("BeginTimeStopped");
  if (event->nameHash != begin || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  const int32_t id = GetActionManager().GetCurrentId();
  if (standMode != kModeJev || (id != kActStepFront && id != kActStepBack)) return;
  if (kxGameObjDraw* model = GetModel()) model->SetSpeed(1.0f);
  if (jevStand != nullptr)
    if (kxGameObjDraw* model = jevStand->GetModel()) model->SetSpeed(1.0f);
}

void kxPlayer_6_WEK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  AddCommonCpuKeys(keys);
  if (keys != nullptr && standMode >= kModeQez && standMode <= kModeJev) {
    static const kxHashedName modes[3] = {kxHashedName("STAND_QEZ"), kxHashedName("STAND_WUK"),
                                          kxHashedName("STAND_JEV")};
    keys->push_back(modes[standMode].hash);
  }
  kxPlayer_6_WEK_Base::EvalCpuCondition(keys);
}

// ---- Factories

kxPlAct_SpecialMove* kxPlayer_6_WEK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_6_WEK_Base::CreateSpecialMove(kind, name, priority)) return made;
  (void)priority;
  if (kind == "6wek_14word") return kxNew<kxPlAct_6_WEK_14_Word>(this, &GetActionManager(), name, 6);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_6_WEK::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_6_WEK_Base::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "6wek_modeExecutability")
    return kxMakeSpmDecorator<kxPlAct_6_WEK_SPMD_Mode_Executability>(inner, this, m, name, priority);
  if (key == "6wek_14wordExecutability")
    return kxMakeSpmDecorator<kxPlAct_6_WEK_SPMD_14_Word_Executability>(inner, this, m, name, priority);
  return nullptr;
}

// ---- Looks

void kxPlayer_6_WEK::ApplyCostumePattern(zokxClump* clump) {
  if (clump == nullptr || GetCostume() != 0) return;
  static const uint32_t body = NameCrc32String("6wek01bod1"), bodyFlipped = NameCrc32String("6wek01bod1_f");
  const uint32_t name = NameCrc32String(kxObjectNames::InstanceName(clump));
  if (name == body || name == bodyFlipped) clump->SetModelPattern(static_cast<uint32_t>(GetColour() + 10));
}

void kxPlayer_6_WEK::OnPartVisibility(int32_t value) {
  kxPlayer_6_WEK_Base::OnPartVisibility(value);
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  bool leaderStart = false;
  for (int32_t anm : kLeaderStartAnms) leaderStart = leaderStart || model->anmId == anm;
  ShowQezLook(standMode == kModeQez && !leaderStart);
  ApplyCostumePattern(model->clump);
}

void kxPlayer_6_WEK::OnCloneAnm(kxGameObjAttachDraw* clone) {
  kxPlayer_6_WEK_Base::OnCloneAnm(clone);
  if (clone == nullptr) return;
  const bool qezLook = standMode == kModeQez;
  ShowQezCloneFace(*clone, qezLook);
  ShowLookPart("6wek01t0 body", qezLook);
  ShowLookPart("6wek01t0 body obj 01", !qezLook);
  ApplyCostumePattern(clone->GetClump());
}

// ---- Battle loading

void kxPlayer_6_WEK::RequestBattleCharaSets(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                            int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  if (set == nullptr) return;
  set->RequestCharaSet(kWukCharaId, 0, colour, side, isSupport != 0);
  set->RequestCharaSet(kJevCharaId, 0, colour, side, isSupport != 0);
}

void kxPlayer_6_WEK::RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->RequestCharaFiles(kWukCharaId, 0);
  set->RequestCharaFiles(kJevCharaId, 0);
  const bool second = static_cast<uint32_t>(stageId) == kSecondGhaStageId;
  set->AddFile(kCharaId, second ? kSecondGhaFile : kGhaFile, kGhaFileGroup);
}

void kxPlayer_6_WEK::AddBattleStageFiles(zokxFileLoadList* stageLoader, kxFileLoadSet* loadSet, int32_t stageId,
                                         const kxStageLoadRequest& request) {
  (void)stageId, (void)request;
  if (stageLoader == nullptr || loadSet == nullptr) return;
  const kxStageInfoManager* infos = kxGame::Get().owned.stageInfoManager;
  const kxStageInfo* info = infos != nullptr ? infos->Find(kJevStageId) : nullptr;
  if (info == nullptr) return;
  for (int32_t i = 0; i < info->GetFileCount(); ++i) {
    const char* file = info->GetFile(i);
    if (file == nullptr) continue;
    loadSet->AddFile(file, kStageHeap);
    stageLoader->AddWithHeap(file, kStageHeap);
  }
}

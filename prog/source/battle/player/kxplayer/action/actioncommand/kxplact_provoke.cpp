#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"  // kxPostEventTo
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Provoke, "kxPlAct_Provoke", kxPlayerActionCommand);

namespace {

const char* const kSt = "st";
const char* const kLp = "lp";
const char* const kEd = "ed";
constexpr int32_t kActRevive = 156;
constexpr int32_t kCountSpecialTaunt = 11;
constexpr int32_t kCountTaunt = 10;
constexpr int32_t kSideSound = 8339;
constexpr float kDefaultGaugeCost = 10.0f;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

kxPlAct_Provoke::kxPlAct_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {
  using P = kxPlAct_Provoke;
  stateManager.AddState(kSt, this, &P::OnEnterSt, &P::OnLeaveSt);
  stateManager.AddStateEvent(kSt, "Update", this, &P::UpdateSt);
  stateManager.AddState(kLp, this, &P::OnEnterLp, &P::OnLeaveLp);
  stateManager.AddStateEvent(kLp, "Update", this, &P::UpdateLp);
  stateManager.AddState(kEd, this, &P::OnEnterEd, &P::OnLeaveEd);
  stateManager.AddStateEvent(kEd, "Update", this, &P::UpdateEd);
}

int32_t kxPlAct_Provoke::ElapsedFrames() const { return manager->GetFrameCounter().wholeFrames + 2; }

bool kxPlAct_Provoke::CanStart(int32_t currentId) {
  if (owner == nullptr || !owner->CanProvoke()) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu())
    if (cpu->IsProvokeReady() == 0) return false;
  return currentId == kPlActNut || currentId == kPlActNutCrouch;
}

bool kxPlAct_Provoke::CanCancelInto(int32_t) { return stateManager.IsState(kEd) || ElapsedFrames() > kLongFrames; }

void kxPlAct_Provoke::PostBegin(int32_t, kxPlayerActionCommand*) {
  manager->ResetCancelWindows();
  const kxCancelMaskEvent first{0, 128u, kxCancelMaskEvent::kSet, 0u, 0u};
  const kxCancelMaskEvent later{kMinLineFrames, 0xFFFFFFFFu, kxCancelMaskEvent::kOr, 0u, 0u};
  manager->AddInputCommand(&first);
  manager->AddInputCommand(&later);
}

const kxDuelCustomRecord* kxPlAct_Provoke::GetCustomRecord() const {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || owner == nullptr) return nullptr;
  const kxDuelInput* input = duel->GetDuelParam().GetPlayerParam(owner->GetSide());
  if (input == nullptr) return nullptr;
  return &input->GetCustomRecord(owner->GetMotionEventState().customIndex != 0 ? 1 : 0);
}

void kxPlAct_Provoke::ChooseAnms() {
  const kxDuelCustomRecord* record = GetCustomRecord();
  const int32_t variant = record != nullptr ? (record->value & 0xFF) : 0;
  int32_t first = kFirstAppealAnm + 3 * variant;
  if (owner == nullptr || !owner->HasAnm(first)) first = kFirstAppealAnm;
  startAnm = first;
  loopAnm = first + 1;
  endAnm = first + 2;
}

void kxPlAct_Provoke::GetLineName(char* out, size_t size) const {
  const kxDuelCustomRecord* record = GetCustomRecord();
  const int32_t line = record != nullptr ? ((record->value >> 8) & 0xFF) : 0;
  std::snprintf(out, size, "%s_provoke_%02d", owner != nullptr ? owner->GetCharaCode() : "", line);
}

void kxPlAct_Provoke::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  lineFrames = 0;
  ChooseAnms();
  if (owner == nullptr) return;
  kxPlayer* enemy = GetEnemy();
  const kxDuelManager* duel = Duel();
  const kxDuelInput* input = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(owner->GetSide()) : nullptr;
  const bool lying = enemy != nullptr && (enemy->GetDownKind() == 2 || enemy->GetDownKind() == 3);
  if (lying && !enemy->IsTimeStopped() && !enemy->IsDuelDeadReaction() &&
      enemy->GetActionManager().GetCurrentId() != kActRevive && input != nullptr && !input->IsSpecialTauntBlocked()) {
    owner->RequestDisableCtrl(0);
    special = ctrlTaken = 1;
    kxBattleDirectionManager::BeginDirection(owner->GetSide(), kDirectionKind);
    owner->CountAction(kCountSpecialTaunt);
  } else {
    owner->reactionWords.motionEventGate = 0;
    special = 0;
  }
  if (!PlayAnm(startAnm)) {
    manager->RequestFallOrFallback();
    return;
  }
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
  owner->CountAction(kCountTaunt);
  kxPostEventTo("Provoke", 0, owner->GetSide());
  ChangeState(kSt);
}

void kxPlAct_Provoke::OnEnterSt(zokxString) {
  if (owner == nullptr) return;
  char line[64];
  GetLineName(line, sizeof line);
  const int32_t slot = owner->GetSide() + 1;
  const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
  if (lines.stopVoice != nullptr) lines.stopVoice(slot);
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionKind, -1)) {
    if (lines.play != nullptr) lines.play(line, 0, slot, 0, -1.0f, -1.0f, -1.0f);
    owner->OnTauntLineVoice();
  } else if (lines.playAuto != nullptr) {
    lines.playAuto(line, owner->GetSide(), 0.0f);
  }
  const int32_t frames = static_cast<int32_t>(static_cast<float>(GetVoiceCueLength(line) * 30) * 0.001f);
  lineFrames = frames < kMinLineFrames ? kMinLineFrames : frames;
}

int32_t kxPlAct_Provoke::UpdateSt(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kLp);
  return 1;
}

void kxPlAct_Provoke::OnEnterLp(zokxString) { PlayAnm(loopAnm); }

int32_t kxPlAct_Provoke::UpdateLp(int32_t) {
  if (ElapsedFrames() > lineFrames) RequestState(kEd);
  return 1;
}

void kxPlAct_Provoke::OnEnterEd(zokxString) {
  Finish();
  PlayAnm(endAnm);
}

int32_t kxPlAct_Provoke::UpdateEd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}

void kxPlAct_Provoke::OnLeaveEd(zokxString) {
  if (kxPlayer* enemy = GetEnemy()) enemy->GetMotionEventState().provoked = 1;
}

bool kxPlAct_Provoke::Ctrl() {
  CtrlStateManager();
  if (owner == nullptr) return true;
  const int32_t elapsed = ElapsedFrames();
  if (elapsed == kLongFrames) Finish();
  const int32_t gaugeFrame = lineFrames < kGaugeFrame ? lineFrames : kGaugeFrame;
  kxPlayer* enemy = GetEnemy();
  if (elapsed == gaugeFrame && enemy != nullptr && !enemy->IsTimeStopped() &&
      kxBattleDirectionManager::IsDirectionKind(kDirectionKind, -1)) {
    float cost = kDefaultGaugeCost;
    owner->GetConstParam().Find("ProvokeSuccessCsmGauge", cost);
    kxUiBattleHhgGauge::Notify(enemy->GetSide(), kxUiBattleHhgGauge::kKindDown, -cost);
  }
  return true;
}

void kxPlAct_Provoke::RunSideSoundStep() {
  if (owner == nullptr) return;
  const int32_t kind = owner->GetCharaId();
  if (kind == 8 || kind == 27 || kind == 33) owner->PlaySoundFlat(kSideSound);
}

void kxPlAct_Provoke::Finish() {
  if (owner == nullptr) return;
  kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && special != 0) owner->RequestEnableCtrl(0);
  if (enemy != nullptr && ctrlTaken != 0) {
    enemy->ResolveDown();
    ctrlTaken = 0;
  }
  if (special != 0) kxBattleDirectionManager::EndDirection(kDirectionKind);
  RunSideSoundStep();
  owner->reactionWords.motionEventGate = 0;
  if (enemy != nullptr)
    if (kxUiBattleHhgGauge* gauge = kxUiBattleManager::GetSideHhgGauge(enemy->GetSide())) gauge->Refresh();
}

void kxPlAct_Provoke::End(int32_t nextId, kxPlayerActionCommand* next) {
  Finish();
  if (owner != nullptr) {
    owner->reactionWords.motionEventGate = 1;
    owner->GetMotionEventState().provoked = 0;
    const int32_t slot = owner->GetSide() + 1;
    const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
    if (nextId != kPlActNut && lines.voicePlaying != nullptr && lines.voicePlaying(slot) != 0 &&
        lines.stopVoice != nullptr)
      lines.stopVoice(slot);
    RunSideSoundStep();
    FaceAlongDuelAxis(0, 1);
    // The next taunt takes the side's other customisation record.
    int32_t& index = owner->GetMotionEventState().customIndex;
    index = index == 0 ? 1 : 0;
  }
  special = 0;
  kxPlayerActionCommand::End(nextId, next);
}

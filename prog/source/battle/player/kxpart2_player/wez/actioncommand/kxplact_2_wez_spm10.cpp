#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm10.h"

#include <cstdio>

#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "database/kxplayerparam.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_WEZ_SPM10, "kxPlAct_2_WEZ_SPM10", kxPlAct_SpecialMove);

namespace {

using Move = kxPlAct_2_WEZ_SPM10;

constexpr int32_t kTextIdLength = 64;

}  // namespace

kxPlAct_2_WEZ_SPM10::kxPlAct_2_WEZ_SPM10(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), wez(IsKindOf<kxPlayer_2_WEZ>(owner)) {
  // The moves are made again for every opponent (the special-move data is
  // read when the opponent is linked).
  const kxPlayer* enemy = GetEnemy();
  specialOpponent = enemy != nullptr && enemy->GetCharaId() == kxPlayer_2_WEZ::kSpecialOpponentId ? 1 : 0;
  stateManager.AddState(kSt, this, &Move::OnEnterSt, &Move::OnLeaveSt);
  stateManager.AddState(kWezTalk1, this, &Move::OnEnterWezTalk1, &Move::OnLeaveWezTalk1);
  stateManager.AddState(kWezTalk2, this, &Move::OnEnterWezTalk2, &Move::OnLeaveWezTalk2);
  stateManager.AddState(kWezTalk3, this, &Move::OnEnterWezTalk3, &Move::OnLeaveWezTalk3);
  stateManager.AddState(kETalk, this, &Move::OnEnterETalk, &Move::OnLeaveETalk);
  stateManager.AddState(kETalk2, this, &Move::OnEnterETalk2, &Move::OnLeaveETalk2);
  stateManager.AddState(kEd, this, &Move::OnEnterEd, &Move::OnLeaveEd);
  stateManager.AddStateEvent(kSt, "Update", this, &Move::UpdateSt);
  stateManager.AddStateEvent(kWezTalk1, "Update", this, &Move::UpdateWezTalk1);
  stateManager.AddStateEvent(kWezTalk2, "Update", this, &Move::UpdateWezTalk2);
  stateManager.AddStateEvent(kWezTalk3, "Update", this, &Move::UpdateWezTalk3);
  stateManager.AddStateEvent(kETalk, "Update", this, &Move::UpdateETalk);
  stateManager.AddStateEvent(kETalk2, "Update", this, &Move::UpdateETalk2);
  stateManager.AddStateEvent(kEd, "Update", this, &Move::UpdateEd);
}

void kxPlAct_2_WEZ_SPM10::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  wait = 0;
  answerPending = 0;
  if (wez != nullptr) wez->talkLock = 1;
  ChangeState(kSt);
}

void kxPlAct_2_WEZ_SPM10::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  ChangeState(kxActStateDefault);
}

bool kxPlAct_2_WEZ_SPM10::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_2_WEZ_SPM10::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnimationId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  return true;
}

bool kxPlAct_2_WEZ_SPM10::IsWaitOver() const { return stateManager.GetFrameCount() > wait; }

void kxPlAct_2_WEZ_SPM10::PlayLine(const char* textId, const kxPlayer& speaker) {
  const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
  if (lines.play != nullptr) lines.play(textId, 0, speaker.GetSide() + 1, 0, -1.0f, -1.0f, -1.0f);
  wait = static_cast<int32_t>(static_cast<double>(GetVoiceCueLength(textId)) * 0.03 + kLineMinFrames);
}

void kxPlAct_2_WEZ_SPM10::PlayEnemyLine(const char* format, const kxPlayer& speaker, const kxPlayer& enemy) {
  char textId[kTextIdLength];
  std::snprintf(textId, sizeof textId, format, enemy.GetCharaCode());
  PlayLine(textId, speaker);
}

// ---- Enter ----

// The special move's start motion runs.
void kxPlAct_2_WEZ_SPM10::OnEnterSt(zokxString) {}

void kxPlAct_2_WEZ_SPM10::OnEnterWezTalk1(zokxString) {
  if (owner == nullptr) return;
  PlayAnm(loopAnimationId);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopSideVoices(owner->GetSide());
  PlayLine(kWezOpening, *owner);
}

void kxPlAct_2_WEZ_SPM10::OnEnterWezTalk2(zokxString) {
  const kxPlayer* enemy = GetEnemy();
  if (owner == nullptr || enemy == nullptr) return;
  if (specialOpponent != 0)
    PlayLine(kWezToSpecial, *owner);
  else
    PlayEnemyLine(kWezToOpponent, *owner, *enemy);
}

void kxPlAct_2_WEZ_SPM10::OnEnterWezTalk3(zokxString) {
  if (owner != nullptr) PlayLine(kWezClosing, *owner);
}

void kxPlAct_2_WEZ_SPM10::OnEnterETalk(zokxString) {
  if (owner == nullptr) return;
  kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kAnswerCutin, 1);
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return;
  if (specialOpponent != 0) {
    // The answer starts once the silence has passed (UpdateETalk).
    float silence = 0.0f;
    enemy->GetConstParam().Find(kSilentFrame, silence);
    wait = static_cast<int32_t>(silence);
    answerPending = 1;
    return;
  }
  const int32_t id = GetCharaIdByCode(enemy->GetCharaCode());
  PlayEnemyLine(id == kAnswerOf22Id ? kAnswerOf22 : kAnswer, *enemy, *enemy);
}

void kxPlAct_2_WEZ_SPM10::OnEnterETalk2(zokxString) {
  if (owner == nullptr) return;
  kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kClosingCutin, 1);
  if (const kxPlayer* enemy = GetEnemy()) PlayEnemyLine(kOpponentClosing, *enemy, *enemy);
}

void kxPlAct_2_WEZ_SPM10::OnEnterEd(zokxString) { PlayAnm(endAnimationId); }

// ---- Leave ----

void kxPlAct_2_WEZ_SPM10::OnLeaveSt(zokxString) {}
void kxPlAct_2_WEZ_SPM10::OnLeaveWezTalk1(zokxString) {}
void kxPlAct_2_WEZ_SPM10::OnLeaveWezTalk2(zokxString) {}
void kxPlAct_2_WEZ_SPM10::OnLeaveWezTalk3(zokxString) {}

void kxPlAct_2_WEZ_SPM10::OnLeaveETalk(zokxString) {
  answerPending = 0;
  if (owner != nullptr && specialOpponent != 0) kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kAnswerCutin, 0);
}

void kxPlAct_2_WEZ_SPM10::OnLeaveETalk2(zokxString) {
  if (owner != nullptr) kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kClosingCutin, 0);
}

void kxPlAct_2_WEZ_SPM10::OnLeaveEd(zokxString) {}

// ---- Update ----

int32_t kxPlAct_2_WEZ_SPM10::UpdateSt(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kWezTalk1);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateWezTalk1(int32_t) {
  if (IsWaitOver()) RequestState(specialOpponent != 0 ? kETalk : kWezTalk2);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateWezTalk2(int32_t) {
  if (IsWaitOver()) RequestState(specialOpponent != 0 ? kEd : kWezTalk3);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateWezTalk3(int32_t) {
  if (IsWaitOver()) RequestState(kETalk);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateETalk(int32_t) {
  const kxPlayer* enemy = GetEnemy();
  if (answerPending != 0 && enemy != nullptr && stateManager.GetFrameCount() >= wait) {
    // The answer keeps the silence as its state's wait.
    answerPending = 0;
    const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
    if (lines.play != nullptr) lines.play(kSpecialAnswer, 0, enemy->GetSide() + 1, 0, -1.0f, -1.0f, -1.0f);
  }
  if (IsWaitOver()) RequestState(specialOpponent != 0 ? kWezTalk2 : kETalk2);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateETalk2(int32_t) {
  if (IsWaitOver()) RequestState(kEd);
  return 1;
}

int32_t kxPlAct_2_WEZ_SPM10::UpdateEd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd() && manager != nullptr) manager->RequestFallOrFallback();
  return 1;
}

#include "battle/supportchara/kxsupportactionctrl.h"

#include <algorithm>
#include <cmath>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/supportchara/kxsupportaction.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "math/zokxmatrix.h"

namespace {

constexpr int32_t kSupportAnmEntryFront = 654;
constexpr int32_t kSupportAnmEntryBack = 655;
constexpr int32_t kSupportAnmReversal = 656;
constexpr int32_t kSupportAnmAppeal = 657;
constexpr int32_t kSupportAnmLeave = 660;
constexpr int32_t kSupportActDmgLock = 38;
constexpr int32_t kSupportActDmgDownLand = 19;
// Fighters whose presentations end a support on the field.
constexpr int32_t kSupportEndingDirector = 35;
constexpr int32_t kSupportEndingSupport = 33;
constexpr int32_t kSupportEndingPartner = 105;

bool SupportBodyHasAnm(const kxPlayer* body, int32_t anmId) { return body->GetAnmData(anmId, 0) != nullptr; }

void SupportCtrlIgnoreEvent(void* listener, const kxEventRecord* record) { (void)listener, (void)record; }

int32_t SupportCharaIdOfSide(int32_t side) {
  const kxPlayer* player = kxGame::GetDuelPlayer(side);
  return player != nullptr ? player->GetCharaId() : 0;
}

}  // namespace

kxSupportActionCtrl::~kxSupportActionCtrl() {
  if (listening_)
    if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
  ClearLists();
}

void kxSupportActionCtrl::ClearLists() {
  for (std::vector<kxSupportAction*>* list : {&normal_, &reversal_, &end_}) {
    for (kxSupportAction* step : *list) delete step;
    list->clear();
  }
  currentList_.clear();
  stepCount_ = 0;
}

void kxSupportActionCtrl::BuildLists() {
  if (body_ == nullptr) return;
  const kxSupportCharaParamRow* row = GetSupportCharaParamRow(body_->GetCharaId());
  if (row == nullptr) return;
  ClearLists();
  normalOffset_ = row->normalEntryOffset;
  reversalOffset_ = row->reversalEntryOffset;

  if (SupportBodyHasAnm(body_, kSupportAnmEntryFront) || SupportBodyHasAnm(body_, kSupportAnmEntryBack))
    normal_.push_back(new kxSupportAction_Entry(body_));
  // The body builds the attack step of its row's attack kind.
  body_->AddSupportObject(&normal_, row);
  const bool appeal = SupportBodyHasAnm(body_, kSupportAnmAppeal);
  const bool leave = SupportBodyHasAnm(body_, kSupportAnmLeave);
  if (appeal) normal_.push_back(new kxSupportAction_Appeal(body_));
  if (leave) normal_.push_back(new kxSupportAction_Leave(body_));

  if (SupportBodyHasAnm(body_, kSupportAnmReversal)) reversal_.push_back(new kxSupportAction_Reversal(body_));
  if (appeal) reversal_.push_back(new kxSupportAction_Appeal(body_));
  if (leave) reversal_.push_back(new kxSupportAction_Leave(body_));

  end_.push_back(new kxSupportAction_WaitNeutral(body_));
  if (leave) end_.push_back(new kxSupportAction_Leave(body_));

  // The current list copies one of the three: room for the longest now,
  // so that no call allocates.
  currentList_.reserve(std::max({normal_.size(), reversal_.size(), end_.size()}));
  if (!listening_)
    if (kxEventManager* events = kxFramework::Get().eventManager) {
      events->AddListener(this, &SupportCtrlIgnoreEvent);
      listening_ = true;
    }
}

kxSupportAction* kxSupportActionCtrl::GetCurrentStep() const {
  return current_ >= 0 && current_ < stepCount_ ? currentList_[static_cast<size_t>(current_)] : nullptr;
}

void kxSupportActionCtrl::SetStep(int32_t index) {
  if (kxSupportAction* step = GetCurrentStep()) step->Leave();
  if (index >= 0 && index < stepCount_) currentList_[static_cast<size_t>(index)]->Begin();
  current_ = index;
}

void kxSupportActionCtrl::ShowOnFieldMark(bool shown) const {
  if (owner_ == nullptr) return;
  if (kxUiBattleSupportMark* mark = kxUiBattleManager::GetSideSupportMark(owner_->GetSide()))
    mark->SetShown(shown ? 0 : 1);
}

void kxSupportActionCtrl::Place(const zokxVector3& entryOffset) {
  const kxPlayer* owner = kxGame::GetDuelPlayer(owner_->GetSide());
  if (owner == nullptr) return;
  zokxVector3 d = owner->GetFacingShown();
  if (owner->CanTurn() != 0) d = zokxVector3(-d.x, -d.y, -d.z);
  zokxVector3 offset = entryOffset;
  if (owner->GetFacing() == 0) offset.y = -offset.y;
  // The facing as a 16-bit binary angle.
  constexpr double kTurn = 6.283185307179586;
  const double angle = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
  const int32_t units = angle >= 0.0 ? static_cast<int32_t>(angle * 65536.0 / kTurn + 0.5)
                                     : static_cast<int32_t>(angle * 65536.0 / kTurn - 0.5);
  const float rounded = static_cast<float>(units * kTurn / 65536.0);
  zokxMatrix33 m;
  zokxMatrix33::RotationAxis(m, owner->GetUp(), rounded);
  zokxVector3 r;
  zokxMatrix33::TransformVector(m, r, offset);
  const zokxVector3& at = owner->GetPositionRef();
  const zokxVector3 position(r.x + at.x, r.y + at.y, offset.z);

  body_->SetActive(1);
  body_->Warp(position, d);
  body_->ResetMove();
  body_->SetFacingWords(owner->GetFacing(), owner->GetFacingPrev());
  if (auto* stand = IsKindOf<kxPlayer_StandStyle>(body_)) {
    stand->SetStandDirection(d, 1);
    stand->SetStandSubDirection(d);
  }
  body_->UpdateFacing(1);
  body_->SetSubDirection(d);
  body_->SetActive(0);
}

void kxSupportActionCtrl::Enter(const std::vector<kxSupportAction*>& list, const zokxVector3& offset) {
  if (body_ == nullptr || owner_ == nullptr) return;
  currentList_.assign(list.begin(), list.end());
  stepCount_ = static_cast<int32_t>(currentList_.size());
  owner_->BringBodyOnField();
  paused_ = 0;
  Place(offset);
  owner_->ClearComboBeganWithSupport();
  SetStep(0);
  frameCount_ = 0;
  ShowOnFieldMark(true);
}

void kxSupportActionCtrl::EnterNormal() { Enter(normal_, normalOffset_); }

void kxSupportActionCtrl::EnterReversal() {
  if (body_ == nullptr) return;
  if (!SupportBodyHasAnm(body_, kSupportAnmReversal)) {
    EnterNormal();
    return;
  }
  Enter(reversal_, reversalOffset_);
}

void kxSupportActionCtrl::EnterEnd() {
  if (body_ == nullptr) return;
  body_->SetInvincibleWord(1);
  if (auto* stand = IsKindOf<kxPlayer_StandStyle>(body_)) stand->StandOffAtOnce(body_->IsRoundResetDone() ? 0 : 1);
  if (kxSupportAction* step = GetCurrentStep()) {
    step->Leave();
    current_ = -1;
  }
  currentList_.assign(end_.begin(), end_.end());
  stepCount_ = static_cast<int32_t>(currentList_.size());
  SetStep(0);
}

void kxSupportActionCtrl::End() {
  if (body_ == nullptr || owner_ == nullptr) return;
  kxPostEventTo("GetEndSupport", 0, body_->GetSide());
  kxPlayer* locked = owner_->GetLockedOpponent();
  if (locked != nullptr && locked->GetActionManager().GetCurrentId() == kSupportActDmgLock)
    locked->ChangeAction(kSupportActDmgDownLand, 0);
  owner_->Retire();
  SetStep(-1);
  ShowOnFieldMark(false);
}

void kxSupportActionCtrl::StopEffects() {
  if (body_ == nullptr) return;
  body_->GetEffects()->StopAll(0);
  if (kxPlayer* stand = body_->GetStand()) {
    stand->GetEffects()->StopAll(0);
    stand->GetActionManager().RequestFallAndApply();
  }
}

void kxSupportActionCtrl::PauseEffects() {
  if (body_ == nullptr) return;
  body_->HideEffects();
  if (kxPlayer* stand = body_->GetStand()) stand->HideEffects();
}

void kxSupportActionCtrl::ResumeEffects() {
  if (body_ == nullptr) return;
  body_->ShowEffects();
  if (kxPlayer* stand = body_->GetStand()) stand->ShowEffects();
}

void kxSupportActionCtrl::RefundEnd() {
  if (current_ == 0 && frameCount_ <= 1) owner_->Refund();
  StopEffects();
  End();
}

bool kxSupportActionCtrl::CheckInterrupt() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t kind = kxBattleDirectionManager::GetKind();
  const int32_t actor = kxBattleDirectionManager::GetActor();
  const int32_t side = owner_->GetSide();
  const bool timeStopped = duel != nullptr && duel->GetTimeStopManager().IsStoppedAny();
  const bool directorEnds = kind == 5 && SupportCharaIdOfSide(actor) == kSupportEndingDirector;
  const kxSupportChara* actorSupport = actor == side ? kxSupportChara::GetForSide(actor) : nullptr;
  const bool partnerEnds = kind == 4 && actorSupport != nullptr &&
                           actorSupport->GetCharaId() == kSupportEndingSupport &&
                           SupportCharaIdOfSide(actor) == kSupportEndingPartner;
  if (timeStopped || directorEnds || partnerEnds) {
    StopEffects();
    End();
    return true;
  }
  if (kxIsCameraAnimating() && !kxIsSmashCamera()) {
    if (kind == 4 || kind == 9 || kind == 10) {
      body_->Disappear();
      PauseEffects();
      ShowOnFieldMark(false);
      paused_ = 1;
      return true;
    }
    if (kind != 0) {
      RefundEnd();
      return true;
    }
  }
  if (kind == 14) {
    RefundEnd();
    return true;
  }
  if (kind == 5) body_->DisableCollision();
  if (body_->IsRoundResetDone()) return false;
  ShowOnFieldMark(true);
  body_->Appear();
  if (paused_ != 0) {
    ResumeEffects();
    paused_ = 0;
  }
  return false;
}

void kxSupportActionCtrl::Ctrl() {
  if (kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) return;
  if (body_ == nullptr || !IsRunning()) return;
  if (CheckInterrupt()) return;
  if (!body_->IsCtrlEnabled()) return;
  kxSupportAction* step = GetCurrentStep();
  if (step == nullptr || step->IsFinished()) {
    const int32_t next = current_ + 1;
    if (step == nullptr || next >= stepCount_) {
      End();
      return;
    }
    SetStep(next);
  }
  ++frameCount_;
}

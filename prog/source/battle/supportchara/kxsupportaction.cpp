#include "battle/supportchara/kxsupportaction.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"

namespace {

constexpr int32_t kSupportActNeutral = 1;
constexpr int32_t kSupportActCatch = 13;
constexpr int32_t kSupportActEntry = 157;
constexpr int32_t kSupportActReversal = 158;
constexpr int32_t kSupportActAppeal = 159;
constexpr int32_t kSupportActLeave = 160;
// The body whose special move waits for its catch before it waits for
// neutral.
constexpr int32_t kSupportCatchWaitCharaId = 4;
// The cancel class a chain entry needs.
constexpr uint32_t kSupportChainCancelClass = 4096;
constexpr int32_t kSupportCompanionStand = 2;
constexpr int32_t kSupportCompanionHorse = 3;

void SupportBringOutCompanion(kxPlayer* body, int32_t companionKind) {
  if (companionKind == kSupportCompanionStand) {
    if (auto* stand = IsKindOf<kxPlayer_StandStyle>(body)) stand->StandOnAtOnce(1);
  } else if (companionKind == kSupportCompanionHorse) {
    if (auto* horseback = IsKindOf<kxPlayer_HorsebackStyle>(body)) horseback->BeginMount();
  }
}

// Puts the Stand away again, with its effect, unless the support body
// asked to keep its partner out.
void SupportPutStandAway(kxPlayer* body, int32_t companionKind) {
  if (companionKind != kSupportCompanionStand) return;
  // A team fighter that called its partner back keeps it out.
  if (auto* team = IsKindOf<kxPlayer_TeamStyle>(body); team != nullptr && team->keepPartnerAfterSupport != 0) {
    team->keepPartnerAfterSupport = 0;
    return;
  }
  if (auto* stand = IsKindOf<kxPlayer_StandStyle>(body)) stand->StandOffAtOnce(1);
}

}  // namespace

bool kxSupportAction::IsBodyNeutral() const {
  // A request the body has not taken up yet (the step's own, made this
  // frame) is no neutral.
  if (body_ == nullptr) return false;
  const kxPlayerActionManager& actions = body_->GetActionManager();
  return actions.GetCurrentId() == kSupportActNeutral && actions.IsPendingValid() == 0;
}

void kxSupportAction::ResetHurtShapes() const {
  if (body_ != nullptr) body_->SelectHurtShapeSet("");
}

void kxSupportAction::DropCollision() const {
  if (body_ != nullptr) body_->DisableCollision();
}

kxSupportAction* kxSupportAction::CreateAttackStep(kxPlayer* body, const kxSupportCharaParamRow& row) {
  switch (row.attackKind) {
    case 1: return new kxSupportAction_Basic(body, row.actionA);
    case 2: {
      const int32_t actions[3] = {row.actionA, row.actionB, row.actionC};
      return new kxSupportAction_RandomBasic(body, actions);
    }
    case 3: return new kxSupportAction_Special(body, row.companionKind, row.actionA, row.buttonA);
    case 4: {
      const int32_t actions[2] = {row.actionA, row.actionB};
      const int32_t buttons[2] = {row.buttonA, row.buttonB};
      return new kxSupportAction_SpecialPair(body, row.companionKind, actions, buttons);
    }
    case 5: return new kxSupportAction_SpecialChain(body, row);
    case 6: return new kxSupportAction_Charge(body, row);
    case 7: return new kxSupportAction_ChargeStandFirst(body, row);
    case 8: return new kxSupportAction_SpecialB(body, row);
    default: return nullptr;
  }
}

// ---- fixed steps

void kxSupportAction_Entry::Begin() {
  if (body_ == nullptr) return;
  body_->ChangeAction(kSupportActEntry, 0);
  body_->SetActive(1);
}

void kxSupportAction_Entry::Leave() {
  if (body_ != nullptr) body_->SetActive(0);
}

bool kxSupportAction_Entry::IsFinished() {
  ResetHurtShapes();
  return IsBodyNeutral();
}

void kxSupportAction_Appeal::Begin() {
  if (body_ != nullptr) body_->GetActionManager().RequestActionUnforced(kSupportActAppeal, 0);
}

bool kxSupportAction_Appeal::IsFinished() {
  ResetHurtShapes();
  DropCollision();
  return IsBodyNeutral();
}

void kxSupportAction_Reversal::Begin() {
  if (body_ != nullptr) body_->ChangeAction(kSupportActReversal, 0);
}

bool kxSupportAction_Reversal::IsFinished() {
  ResetHurtShapes();
  DropCollision();
  return IsBodyNeutral();
}

void kxSupportAction_Leave::Begin() {
  if (body_ != nullptr) body_->ChangeAction(kSupportActLeave, 0);
}

bool kxSupportAction_Leave::IsFinished() {
  ResetHurtShapes();
  DropCollision();
  return IsBodyNeutral();
}

bool kxSupportAction_WaitNeutral::IsFinished() {
  ResetHurtShapes();
  DropCollision();
  return IsBodyNeutral();
}

// ---- attack steps

void kxSupportAction_Basic::Begin() {
  if (body_ == nullptr) return;
  body_->SetInvincibleWord(0);
  body_->ChangeAction(action_, 0);
}

kxSupportAction_RandomBasic::kxSupportAction_RandomBasic(kxPlayer* body, const int32_t (&actions)[3])
    : kxSupportAction(body), actions_{actions[0], actions[1], actions[2]} {}

void kxSupportAction_RandomBasic::Begin() {
  if (body_ == nullptr) return;
  body_->SetInvincibleWord(0);
  picked_ = static_cast<int32_t>(body_->Rand() % 3u);
  body_->ChangeAction(actions_[picked_], 0);
}

kxSupportAction_Special::kxSupportAction_Special(kxPlayer* body, int32_t companionKind, int32_t action, int32_t button)
    : kxSupportAction(body), companionKind_(companionKind), action_(action), button_(button) {}

void kxSupportAction_Special::Begin() {
  if (body_ == nullptr) return;
  body_->SetInvincibleWord(0);
  SupportBringOutCompanion(body_, companionKind_);
  body_->GetActionManager().RequestActionEx(action_, button_, true, false, 0, -1);
  catchWait_ = body_->GetCharaId() == kSupportCatchWaitCharaId ? 1 : 0;
}

void kxSupportAction_Special::Leave() { SupportPutStandAway(body_, companionKind_); }

bool kxSupportAction_Special::IsFinished() {
  if (catchWait_ != 0) {
    if (body_ != nullptr && body_->GetActionManager().GetCurrentId() == kSupportActCatch) catchWait_ = 0;
    return false;
  }
  return IsBodyNeutral();
}

kxSupportAction_SpecialPair::kxSupportAction_SpecialPair(kxPlayer* body, int32_t companionKind,
                                                         const int32_t (&actions)[2], const int32_t (&buttons)[2])
    : kxSupportAction(body),
      companionKind_(companionKind),
      actions_{actions[0], actions[1]},
      buttons_{buttons[0], buttons[1]} {}

void kxSupportAction_SpecialPair::Begin() {
  if (body_ == nullptr) return;
  body_->SetInvincibleWord(0);
  SupportBringOutCompanion(body_, companionKind_);
  picked_ = static_cast<int32_t>(body_->Rand() & 1u);
  body_->GetActionManager().RequestActionEx(actions_[picked_], buttons_[picked_], true, false, 0, -1);
}

void kxSupportAction_SpecialPair::Leave() { SupportPutStandAway(body_, companionKind_); }

kxSupportAction_SpecialChain::kxSupportAction_SpecialChain(kxPlayer* body, const kxSupportCharaParamRow& row)
    : kxSupportAction(body),
      inner_(body, row.companionKind, row.actionA, row.buttonA),
      chainActions_{row.actionB, row.actionC},
      chainButtons_{row.buttonB, row.buttonC},
      level_(row.level) {}

void kxSupportAction_SpecialChain::Begin() {
  inner_.Begin();
  chainIndex_ = 0;
  repeatCount_ = 0;
}

bool kxSupportAction_SpecialChain::IsFinished() {
  // At most one chain request per acting frame: the tests below do not
  // change within one call. The count runs on over the whole chain, so
  // entry B goes `level` times and entry C once after it.
  if (chainIndex_ < 2 && chainButtons_[chainIndex_] != 0 && body_ != nullptr) {
    kxPlayerActionManager& actions = body_->GetActionManager();
    auto* move = IsKindOf<kxPlAct_SpecialMove>(actions.GetCurrentAction());
    if (move != nullptr && actions.HasCancelFlag(kSupportChainCancelClass) && kxGame::IsOddDuelFrame() &&
        move->IsExecutable(chainButtons_[chainIndex_])) {
      actions.RequestActionEx(chainActions_[chainIndex_], chainButtons_[chainIndex_], true, false, 0, -1);
      if (++repeatCount_ >= level_) ++chainIndex_;
    }
  }
  return inner_.IsFinished();
}

kxSupportAction_Charge::kxSupportAction_Charge(kxPlayer* body, const kxSupportCharaParamRow& row)
    : kxSupportAction(body), inner_(body, row.companionKind, row.actionA, row.buttonA), level_(row.level) {}

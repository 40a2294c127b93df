#include "battle/supportchara/kxsupportpenalty.h"

#include <algorithm>
#include <cfloat>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

const char* const kxSupportPenalty::kConstantNames[kxSupportPenalty::kConstantCount] = {
    "penaltyFrame_RAssist_Grd_1",        "penaltyFrame_RAssist_Grd_2",        "penaltyFrame_RAssist_Grd_3",
    "penaltyFrame_RAssist_Rcv_1",        "penaltyFrame_RAssist_Rcv_2",        "penaltyFrame_RAssist_Rcv_3",
    "penaltyFrame_AAssist_Cancel_1",     "penaltyFrame_AAssist_Cancel_2",     "penaltyFrame_AAssist_Cancel_3",
    "reducePenaltyFrame_DamageTaken",    "reducePenaltyFrame_Attack",         "reducePenaltyFrame_AttackToGuard",
    "penaltyRate_RAssist_Grd_InRound_2", "penaltyRate_RAssist_Rcv_InRound_2",
};

namespace {

float SupportPenaltyFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? static_cast<float>(system->GetFrameRate()) : 60.0f;
}

// Level 1, 2, or anything else (3).
float SupportPenaltyByLevel(const float (&table)[3], int32_t level) {
  return table[level == 1 ? 0 : level == 2 ? 1 : 2];
}

}  // namespace

kxSupportPenalty::kxSupportPenalty(const kxPlayer* owner) {
  float* fields[kConstantCount] = {&guard_[0],        &guard_[1],          &guard_[2],     &damage_[0],
                                   &damage_[1],       &damage_[2],         &cancel_[0],    &cancel_[1],
                                   &cancel_[2],       &reduceDamageTaken_, &reduceAttack_, &reduceAttackToGuard_,
                                   &secondGuardRate_, &secondDamageRate_};
  for (int32_t i = 0; i < kConstantCount; ++i)
    *fields[i] = owner != nullptr ? owner->GetConstParam().GetFloat(kConstantNames[i]) : 0.0f;
}

int32_t kxSupportPenalty::GetFrames(int32_t kind, int32_t bombLevel, int32_t reversalLevel) const {
  float value = 0.0f;
  if (kind == 1)
    value = SupportPenaltyByLevel(cancel_, bombLevel);
  else if (kind == 2)
    value = SupportPenaltyByLevel(damage_, reversalLevel);
  else if (kind == 3)
    value = SupportPenaltyByLevel(guard_, reversalLevel);
  else
    return 0;
  const float table = static_cast<float>(static_cast<int32_t>(value));
  return static_cast<int32_t>(table * GetRate(kind) + FLT_EPSILON);
}

float kxSupportPenalty::GetRate(int32_t kind) const {
  if (reversalCount_ >= 2) {
    if (kind == 2) return secondDamageRate_;
    if (kind == 3) return secondGuardRate_;
  }
  return 1.0f;
}

int32_t kxSupportPenalty::GetElapsed() const { return timer_.GetElapsed(0); }

bool kxSupportPenalty::IsActive() const { return timer_.IsRunning() && GetElapsed() < frames_; }

float kxSupportPenalty::GetRatio() const {
  if (!IsActive()) return 1.0f;
  return static_cast<float>(GetElapsed()) / static_cast<float>(frames_);
}

int32_t kxSupportPenalty::GetType() const { return std::max(GetElapsed(), 0) < frames_ ? type_ : 0; }

bool kxSupportPenalty::Applies(int32_t stockSum) const { return stockSum > 0; }

void kxSupportPenalty::Set(int32_t kind, int32_t stockSum, int32_t bombLevel, int32_t reversalLevel) {
  lastKind_ = kind;
  timer_.Reset();
  type_ = kind == 1 || kind == 3 ? 1 : kind == 2 ? 2 : 0;
  if (kind == 2 || kind == 3) reversalCount_ = static_cast<int8_t>(reversalCount_ + 1);
  frames_ = Applies(stockSum) ? static_cast<int32_t>(static_cast<float>(GetFrames(kind, bombLevel, reversalLevel)) *
                                                     SupportPenaltyFrameRate() * 0.033333335f)
                              : 0;
}

void kxSupportPenalty::Start() {
  if (frames_ > 0) timer_.Start(frames_, 0);
}

void kxSupportPenalty::Reduce(int32_t factorIndex, const kxDamageInfo* hit) {
  if (!IsActive()) return;
  const float amount = hit != nullptr && factorIndex >= 0 && factorIndex <= 2 ? hit->damage : 0.0f;
  const float factor = factorIndex == 0   ? reduceDamageTaken_
                       : factorIndex == 1 ? reduceAttack_
                       : factorIndex == 2 ? reduceAttackToGuard_
                                          : 0.0f;
  const float scaled = static_cast<float>(static_cast<int32_t>(amount * factor));
  frames_ += static_cast<int32_t>(scaled * SupportPenaltyFrameRate() * -0.033333335f);
}

void kxSupportPenalty::Reset() {
  reversalCount_ = 0;
  timer_.Reset();
  frames_ = 0;
}

void kxSupportPenalty::Cancel() {
  type_ = 0;
  if (lastKind_ == 2 || lastKind_ == 3) reversalCount_ = static_cast<int8_t>(reversalCount_ - 1);
  frames_ = 0;
  lastKind_ = 0;
}

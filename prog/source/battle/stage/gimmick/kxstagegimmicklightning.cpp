#include "battle/stage/gimmick/kxstagegimmicklightning.h"

#include <cmath>

#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

constexpr const char* kLightningSpots[kxStageGimmickLightning::kSpotTotal] = {
    "gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03", "gim_danger04", "gim_danger05", "gim_danger06"};
constexpr int32_t kLightningDemoSoundTick = 4;
constexpr int32_t kLightningDemoSound = 21;
constexpr int32_t kLightningHitSound = 22;
constexpr int32_t kLightningStrikeSound = 23;
constexpr int32_t kLightningWarningSound = 43;
constexpr int32_t kLightningStartVoice = 32;
constexpr int32_t kLightningWarningVoices[kxStageGimmickLightning::kWarningTotal] = {33, 34, 35};
constexpr int32_t kLightningHitVoice = 36;

}  // namespace

kxStageGimmickLightning::kxStageGimmickLightning(kxGameObjectContainerInterface& container)
    : kxStageGimmickCommon(container) {
  SetBannerCount(kExecuteBanner + 1);
}

kxStageGimmickLightning::~kxStageGimmickLightning() = default;

const char* kxStageGimmickLightning::GetPartAnmName(int32_t index) const {
  return index >= 0 && index < kPartTotal ? kBoltAnm : nullptr;
}

const char* kxStageGimmickLightning::GetSpotNodeName(int32_t index) const {
  return index >= 0 && index < kSpotTotal ? kLightningSpots[index] : nullptr;
}

void kxStageGimmickLightning::Setup(const kxStageGimmickSetup& setup) {
  baseBrightness_ = kxGame::GetDrawEnv().GetBrightnessRate();
  targetBrightness_ = currentBrightness_ = baseBrightness_;
  easeRate_ = 1.0f;
  executeBanner_ = 0;
  kxStageGimmickCommon::Setup(setup);
}

void kxStageGimmickLightning::Release() {
  RestoreBrightness();
  kxStageGimmickCommon::Release();
}

void kxStageGimmickLightning::EaseBrightness() {
  if (currentBrightness_ == targetBrightness_) return;
  currentBrightness_ += (targetBrightness_ - currentBrightness_) * easeRate_;
  if (std::fabs(currentBrightness_ - targetBrightness_) < kSnapDistance) currentBrightness_ = targetBrightness_;
  kxGame::GetDrawEnv().SetBrightnessRate(currentBrightness_);
}

void kxStageGimmickLightning::AimBrightness(float target, float rate) {
  targetBrightness_ = target;
  easeRate_ = rate;
}

void kxStageGimmickLightning::RestoreBrightness() {
  targetBrightness_ = currentBrightness_ = baseBrightness_;
  easeRate_ = 1.0f;
  kxGame::GetDrawEnv().SetBrightnessRate(baseBrightness_);
}

void kxStageGimmickLightning::StopBolts() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part* part = GetPart(i);
    part->active = 0;
    part->danger.Hide();
    part->anm.playing = 0;
    part->anm.drawEnabled = 0;
    SetPartLive(*part, 0);
  }
}

void kxStageGimmickLightning::Update() {
  EaseBrightness();
  if (MayActOutsideLock()) {
    kxStageGimmickCommon::Update();
    return;
  }
  if (states_.IsState("DangerExecute")) {
    StopBolts();
    RestoreBrightness();
    ChangeState(states_, "Wait", 1);
  }
}

void kxStageGimmickLightning::OnRoundEnd() {
  kxStageGimmickCommon::OnRoundEnd();
  StopBolts();
  RestoreBrightness();
  ChangeState(states_, "Sleep", 1);
}

void kxStageGimmickLightning::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (defender == nullptr || defender->gimmickExempt != 0) return;
  kxStageGimmickSound::PlayVoice(kLightningHitVoice);
  kxStageGimmickSound::PlaySeAt(kLightningHitSound, hit.hitPosition);
  kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickLightning::OnFirstDemoEnter() {
  kxStageGimmickCommon::OnFirstDemoEnter();
  AimBrightness(kDarkBrightness, 1.0f);
}

void kxStageGimmickLightning::OnFirstDemoLeave() {
  kxStageGimmickCommon::OnFirstDemoLeave();
  RestoreBrightness();
}

void kxStageGimmickLightning::OnDangerExecuteEnter() {
  kxStageGimmickCommon::OnDangerExecuteEnter();
  executeBanner_ = 1;
  AimBrightness(kDarkBrightness, kEaseRate);
}

void kxStageGimmickLightning::OnDangerExecuteLeave() {
  kxStageGimmickCommon::OnDangerExecuteLeave();
  AimBrightness(baseBrightness_, kEaseRate);
}

void kxStageGimmickLightning::UpdateFirstDemo() {
  if (firstDemo_.PassesTick(kLightningDemoSoundTick)) kxStageGimmickSound::PlaySe(kLightningDemoSound);
  kxStageGimmickCommon::UpdateFirstDemo();
}

void kxStageGimmickLightning::UpdateDangerExecute() {
  // Bolts that start together share one strike sound, at the last of them.
  for (int32_t i = GetPartTotal() - 1; i >= 0; --i) {
    const Part* part = GetPart(i);
    if (part->active != 0 && part->anm.PassesTick(1)) {
      kxStageGimmickSound::PlaySeAt(kLightningStrikeSound, part->position);
      break;
    }
  }
  if (IsBattleInPlay()) kxStageGimmickCommon::UpdateDangerExecute();
}

kxUiObject* kxStageGimmickLightning::CreateWarning(int32_t index) {
  // Only the three warnings exist (the end of the sequence asks with -1);
  // the sound and the voice follow a banner the display gave.
  if (index < 0 || index >= kWarningTotal) return nullptr;
  const bool first = GetWarning() == nullptr;
  kxUiObject* banner = ShowBanner(index);
  if (banner == nullptr) return nullptr;
  if (first) kxStageGimmickSound::PlaySe(kLightningWarningSound);
  kxStageGimmickSound::PlayVoice(kLightningWarningVoices[index]);
  return banner;
}

kxUiObject* kxStageGimmickLightning::CreateExecuteEffect() {
  if (executeBanner_ == 0) return execute_;
  executeBanner_ = 0;
  return ShowBanner(kExecuteBanner);
}

void kxStageGimmickLightning::OnDangerRequest() { kxStageGimmickSound::PlayVoice(kLightningStartVoice); }

void kxStageGimmickLightning::OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact,
                                        int32_t /*index*/) {
  if (fighter == nullptr) return;
  part.processed = 1;
  const int32_t chara = fighter->GetCharaId();
  for (int32_t charged : kChargedCharacters)
    if (chara == charged) {
      kxPostEventTo(kChargeEvent, 0, fighter->GetSide());
      return;
    }
  kxDamageInfo hit;
  if (FillDamageInfo(&hit) != 0) {
    hit.hitPosition = contact.point;
    const zokxVector3& facing = fighter->GetPreviousVectors()[3];
    hit.attackDirection.Set(-facing.x, -facing.y, -facing.z);
    hit.hitStopFrames = kHitStop;
  }
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->QueueDamage(hit);
}

#include "battle/stage/gimmick/kxstagegimmickfallobject.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

constexpr const char* kFallObjectAnms[kxStageGimmickFallObject::kPartTotal] = {
    "sd06a_gim_fallobj01", "sd06a_gim_fallobj02", "sd06a_gim_fallobj03"};
constexpr const char* kFallObjectSpots[kxStageGimmickFallObject::kSpotTotal] = {
    "gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03", "gim_danger04", "gim_danger05", "gim_danger06"};
// {tick, gimmick sound} of each falling part, at its position.
constexpr int32_t kFallObjectSounds[2][2] = {{5, 32}, {36, 33}};
constexpr int32_t kFallObjectDemoSound = 31;
constexpr int32_t kFallObjectWarningSound = 43;
constexpr int32_t kFallObjectExecuteVoice = 57;

}  // namespace

kxStageGimmickFallObject::kxStageGimmickFallObject(kxGameObjectContainerInterface& container)
    : kxStageGimmickCommon(container) {
  SetBannerCount(kExecuteBanner + 1);
}

const char* kxStageGimmickFallObject::GetPartAnmName(int32_t index) const {
  return index >= 0 && index < kPartTotal ? kFallObjectAnms[index] : nullptr;
}

const char* kxStageGimmickFallObject::GetSpotNodeName(int32_t index) const {
  return index >= 0 && index < kSpotTotal ? kFallObjectSpots[index] : nullptr;
}

void kxStageGimmickFallObject::Setup(const kxStageGimmickSetup& setup) {
  executeBanner = 0;
  kxStageGimmickCommon::Setup(setup);
}

void kxStageGimmickFallObject::StopParts() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part* part = GetPart(i);
    part->danger.Hide();
    part->anm.playing = 0;
    part->anm.drawEnabled = 0;
    SetPartLive(*part, 0);
  }
}

void kxStageGimmickFallObject::Update() {
  if (MayActOutsideLock()) {
    kxStageGimmickCommon::Update();
    return;
  }
  HideBanners();
  if (states_.IsState("DangerExecute")) {
    StopParts();
    ChangeState(states_, "Wait", 1);
  }
}

void kxStageGimmickFallObject::OnRoundEnd() {
  if (!states_.IsState("Sleep")) {
    StopParts();
    ChangeState(states_, "Sleep", 1);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickFallObject::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay() && defender != nullptr && defender->gimmickExempt == 0)
    kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickFallObject::OnDangerExecuteEnter() {
  kxStageGimmickCommon::OnDangerExecuteEnter();
  executeBanner = 1;
}

void kxStageGimmickFallObject::UpdateFirstDemo() {
  if (firstDemo_.PassesTick(1)) kxStageGimmickSound::PlaySe(kFallObjectDemoSound);
  kxStageGimmickCommon::UpdateFirstDemo();
}

void kxStageGimmickFallObject::UpdateDangerExecute() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    const Part* part = GetPart(i);
    if (part->active == 0) continue;
    for (const auto& row : kFallObjectSounds)
      if (part->anm.PassesTick(row[0])) kxStageGimmickSound::PlaySeAt(row[1], part->position);
  }
  kxStageGimmickCommon::UpdateDangerExecute();
}

kxUiObject* kxStageGimmickFallObject::CreateWarning(int32_t index) {
  // Only the three warnings exist (the end of the sequence asks with -1);
  // the sound and voices follow a banner the display gave.
  if (index < 0 || index >= kWarningTotal) return nullptr;
  const bool first = GetWarning() == nullptr;
  kxUiObject* banner = ShowBanner(index);
  if (banner == nullptr) return nullptr;
  if (first) kxStageGimmickSound::PlaySe(kFallObjectWarningSound);
  static constexpr int32_t kVoices[kWarningTotal][2] = {{53, -1}, {54, -1}, {55, 56}};
  for (int32_t voice : kVoices[index])
    if (voice >= 0) kxStageGimmickSound::PlayVoice(voice);
  return banner;
}

kxUiObject* kxStageGimmickFallObject::CreateExecuteEffect() {
  if (executeBanner == 0) return execute_;
  executeBanner = 0;
  kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::PlayVoice(kFallObjectExecuteVoice);
  return ShowBanner(kExecuteBanner);
}

void kxStageGimmickFallObject::OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact,
                                         int32_t /*index*/) {
  if (!IsBattleInPlay() || fighter == nullptr) return;
  part.processed = 1;
  kxDamageInfo hit;
  if (FillDamageInfo(&hit) != 0) {
    hit.hitPosition = contact.point;
    const zokxVector3& facing = fighter->GetFacingShown();
    hit.attackDirection.Set(-facing.x, -facing.y, -facing.z);
    hit.hitStopFrames = kHitStop;
  }
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->QueueDamage(hit);
}

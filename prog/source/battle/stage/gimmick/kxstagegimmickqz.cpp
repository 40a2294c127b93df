#include "battle/stage/gimmick/kxstagegimmickqz.h"

#include <cmath>

#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "math/zokxmatrix.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

constexpr const char* kQzFallAnm = "gim_sd06c_wiv01_fall";
constexpr const char* kQzExtraAnms[kxStageGimmickQZ::kExtraCount] = {"gim_sd06c_wiv01_st", "gim_sd06c_wiv01_atk",
                                                                     "gim_sd06c_wiv01_lp", "gim_sd06c_wiv01_ed"};
constexpr float kQzExtraSpeeds[kxStageGimmickQZ::kExtraCount] = {1.0f, 2.75f, 2.0f, 2.0f};
constexpr const char* kQzSpots[kxStageGimmickQZ::kSpotTotal] = {
    "gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03", "gim_danger04", "gim_danger05", "gim_danger06"};
constexpr int32_t kQzDemoSoundTick = 5;
constexpr int32_t kQzDemoSound = 44;
constexpr int32_t kQzWarningSound = 43;
constexpr int32_t kQzFallSoundTick = 5;
constexpr int32_t kQzFallSound = 46;
constexpr int32_t kQzLoopSound = 45;
constexpr int32_t kQzExecuteVoice = 75;
// Animation time of a tick of 1/30 s.
constexpr int32_t kQzUnitsPerTick = 100;

zokxVector3 QzColumn(const zokxMatrix44& m, int32_t column) {
  zokxVector3 v(m.m[0][column], m.m[1][column], m.m[2][column]);
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length > 1e-6f) v.Set(v.x / length, v.y / length, v.z / length);
  return v;
}

// One holder's placement copied to another.
void QzCopyTransform(const kxStageGimmickAnm& from, kxStageGimmickAnm& to) {
  to.position = from.position;
  to.rotation = from.rotation;
  to.scale = from.scale;
  to.matrix = from.matrix;
  to.useMatrix = from.useMatrix;
}

}  // namespace

float kxStageGimmickQZ::GetExtraSpeed(int32_t extra) {
  return extra >= 0 && extra < kExtraCount ? kQzExtraSpeeds[extra] : 1.0f;
}

kxStageGimmickQZ::kxStageGimmickQZ(kxGameObjectContainerInterface& container) : kxStageGimmickCommon(container) {
  SetBannerCount(kExecuteBanner + 1);
}

const char* kxStageGimmickQZ::GetPartAnmName(int32_t index) const { return index == 0 ? kQzFallAnm : nullptr; }

const char* kxStageGimmickQZ::GetSpotNodeName(int32_t index) const {
  return index >= 0 && index < kSpotTotal ? kQzSpots[index] : nullptr;
}

void kxStageGimmickQZ::Setup(const kxStageGimmickSetup& setup) {
  executeBanner = 0;
  hasHit = 0;
  lockedFighter_ = nullptr;
  kxStageGimmickCommon::Setup(setup);
  for (int32_t i = 0; i < kExtraCount; ++i) extras_[i].Setup(kFile, &kQzExtraAnms[i], 1);
}

void kxStageGimmickQZ::Boot() {
  triggeringSide = triggerSide;
  kxStageGimmickCommon::Boot();
}

void kxStageGimmickQZ::Release() {
  for (kxStageGimmickAnm& extra : extras_) extra.Release();
  kxStageGimmickCommon::Release();
}

void kxStageGimmickQZ::StartExtra(int32_t extra) {
  kxStageGimmickAnm& anm = extras_[extra];
  anm.Change(0);
  anm.SetSpeed(kQzExtraSpeeds[extra]);
}

void kxStageGimmickQZ::StopPart() {
  Part* part = GetPart(0);
  if (part == nullptr) return;
  part->danger.Hide();
  part->anm.playing = 0;
  part->anm.drawEnabled = 0;
  SetPartLive(*part, 0);
}

void kxStageGimmickQZ::Update() {
  if (!MayActOutsideLock()) {
    // The drop ends where it stands; the lock is not released.
    if (states_.IsState("DangerExecute")) {
      StopPart();
      ChangeState(states_, "Wait", 1);
    }
    return;
  }
  kxStageGimmickCommon::Update();
  kxStageGimmickAnm& attack = extras_[kExtraAttack];
  kxStageGimmickAnm& loop = extras_[kExtraLoop];
  if (attack.drawEnabled != 0 && attack.GetPlayer() != nullptr && attack.IsEnd()) {
    attack.drawEnabled = 0;
    QzCopyTransform(attack, loop);
    StartExtra(kExtraLoop);
    kxStageGimmickSound::PlaySe(kQzLoopSound);
  }
  if (loop.drawEnabled != 0 && lockedFighter_ != nullptr &&
      lockedFighter_->GetActionManager().GetCurrentId() != kActionBindDown) {
    loop.drawEnabled = 0;
    QzCopyTransform(loop, extras_[kExtraEnd]);
    StartExtra(kExtraEnd);
    kxPostEventTo(kUnlockEvent, 0, 0);
  }
  for (int32_t i = 0; i < kExtraCount; ++i) {
    kxStageGimmickAnm& extra = extras_[i];
    if (extra.drawEnabled == 0) continue;
    if (i == kExtraLoop && extra.GetPlayer() != nullptr && extra.IsEnd()) extra.Restart();
    extra.Update();
  }
}

void kxStageGimmickQZ::Draw() {
  kxStageGimmickCommon::Draw();
  if (!MayAct()) return;
  for (kxStageGimmickAnm& extra : extras_) extra.Draw();
}

void kxStageGimmickQZ::OnRoundBegin() { lockedFighter_ = nullptr; }

void kxStageGimmickQZ::OnRoundEnd() {
  if (!states_.IsState("Sleep")) {
    StopPart();
    for (kxStageGimmickAnm& extra : extras_) {
      extra.playing = 0;
      extra.drawEnabled = 0;
    }
    ChangeState(states_, "Sleep", 1);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickQZ::OnDangerRequestEnter() {
  ResetFreeSpots();
  Part* part = GetPart(0);
  if (part == nullptr) return;
  // The creature falls on the spot nearest the fighter of the side that set
  // it off (fighter 0 without a side).
  const kxPlayer* target = kxGame::GetDuelPlayer(triggeringSide == 1 ? 1 : 0);
  if (target != nullptr) {
    zokxVector3 p;
    target->GetPosition(&p);
    part->spot = TakeNearestSpot(p.x, p.y);
  }
  if (part->spot >= 0) {
    const Spot& spot = spots_[static_cast<size_t>(part->spot)];
    part->position.Set(spot.x, spot.y, floorHeight_);
    part->danger.SetPosition(part->position);
    part->danger.Show();
    part->active = 1;
  } else {
    part->active = 0;
  }
  warningIndex_ = 0;
  warning_ = nullptr;
  ClearHitCounts();
}

void kxStageGimmickQZ::OnDangerExecuteEnter() {
  kxStageGimmickCommon::OnDangerExecuteEnter();
  executeBanner = 1;
}

void kxStageGimmickQZ::UpdateFirstDemo() {
  if (firstDemo_.PassesTick(kQzDemoSoundTick)) kxStageGimmickSound::PlaySe(kQzDemoSound);
  kxStageGimmickCommon::UpdateFirstDemo();
}

void kxStageGimmickQZ::UpdateDangerExecute() {
  kxStageGimmickCommon::UpdateDangerExecute();
  Part* part = GetPart(0);
  if (part != nullptr && part->anm.drawEnabled != 0) {
    if (part->anm.GetPlayer() == nullptr || part->anm.IsEnd())
      part->anm.drawEnabled = 0;
    else if (part->anm.PassesTick(kQzFallSoundTick))
      kxStageGimmickSound::PlaySe(kQzFallSound);
  }
  if (lockedFighter_ == nullptr) return;
  const int32_t action = lockedFighter_->GetActionManager().GetCurrentId();
  kxStageGimmickAnm& attack = extras_[kExtraAttack];
  if (action == kActionTumble && attack.drawEnabled == 0) {
    // The creature springs at the tumbling fighter, facing it.
    const zokxMatrix44& m = lockedFighter_->GetModelMatrix();
    const zokxVector3 x = QzColumn(m, 0), y = QzColumn(m, 1), z = QzColumn(m, 2);
    StartExtra(kExtraAttack);
    attack.useMatrix = 0;
    attack.position.Set(m.m[0][3], m.m[1][3], m.m[2][3]);
    attack.rotation =
        zokxMatrix44::FromColumns(zokxVector3(-x.x, -x.y, -x.z), zokxVector3(-y.x, -y.y, -y.z), z, zokxVector3());
    attack.SetFrame(kAttackStartTick * kQzUnitsPerTick);
  }
  if (action == kActionDown) {
    lockedFighter_->ChangeAction(kActionBindDown, 0);
    ChangeState(states_, "Wait", 0);
    hasHit = 0;
  }
}

kxUiObject* kxStageGimmickQZ::CreateWarning(int32_t index) {
  // Only the three warnings exist (the end of the sequence asks with -1);
  // the sound and the creature's start follow a banner the display gave.
  if (index < 0 || index >= kWarningTotal) return nullptr;
  const bool first = GetWarning() == nullptr;
  kxUiObject* banner = ShowBanner(index);
  if (banner == nullptr) return nullptr;
  if (first) kxStageGimmickSound::PlaySe(kQzWarningSound);
  if (index == 2) {
    if (const Part* part = GetPart(0)) extras_[kExtraStart].position = part->position;
    StartExtra(kExtraStart);
  }
  return banner;
}

kxUiObject* kxStageGimmickQZ::CreateExecuteEffect() {
  if (executeBanner == 0) return execute_;
  executeBanner = 0;
  kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::PlayVoice(kQzExecuteVoice);
  return ShowBanner(kExecuteBanner);
}

void kxStageGimmickQZ::OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t /*index*/) {
  if (!IsBattleInPlay() || fighter == nullptr) return;
  part.processed = 1;
  // The first touch of a drop locks its fighter; a second touch (the other
  // fighter in the same frame) lets the lock go.
  lockedFighter_ = hasHit == 0 ? fighter : nullptr;
  hasHit = 1;
  kxDamageInfo hit;
  if (FillDamageInfo(&hit) != 0) {
    hit.hitPosition = contact.point;
    const zokxVector3& facing = fighter->GetFacingShown();
    hit.attackDirection.Set(-facing.x, -facing.y, -facing.z);
    hit.hitStopFrames = kHitStop;
  }
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->QueueDamage(hit);
  if (lockedFighter_ != nullptr) kxPostEventTo(kLockEvent, 0, 0);
}

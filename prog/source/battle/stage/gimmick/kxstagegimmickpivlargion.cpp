#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {

constexpr kxStageGimmickPivlarGion::Letter kPivlarLetters[kxStageGimmickPivlarGion::kPartTotal] = {
    {"gim_sa04b_dojuu01_st00", "gim_sa04b_dojuu01_lp00", "gim_sa04b_dojuu01_hit00", "DAMAGE_ID_COLLAPSE", 150.0f, 0.0f,
     0.0f, 54, 65},
    {"gim_sa04b_dohyuuu01_st00", "gim_sa04b_dohyuuu01_lp00", "gim_sa04b_dohyuuu01_hit00", "DAMAGE_ID_SMASH_ROLL", 0.0f,
     6.0f, 4.0f, 32, 64},
    {"gim_sa04b_dogu01_st00", "gim_sa04b_dogu01_lp00", "gim_sa04b_dogu01_hit00", "DAMAGE_ID_SMASH_GIMMICK", 200.0f,
     3.0f, 3.0f, 54, 63},
};
constexpr const char* kPivlarSpots[kxStageGimmickPivlarGion::kSpotTotal] = {
    "gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03", "gim_danger04", "gim_danger05", "gim_danger06"};
constexpr int32_t kPivlarDemoSound = 31;
constexpr int32_t kPivlarWarningSound = 43;
// The voices of warnings 0, 1 and 2 (-1 none).
constexpr int32_t kPivlarWarningVoices[kxStageGimmickPivlarGion::kWarningTotal] = {71, -1, 72};

}  // namespace

const kxStageGimmickPivlarGion::Letter& kxStageGimmickPivlarGion::GetLetter(int32_t index) {
  return kPivlarLetters[index >= 0 && index < kPartTotal ? index : 0];
}

kxStageGimmickPivlarGion::kxStageGimmickPivlarGion(kxGameObjectContainerInterface& container)
    : kxStageGimmickCommon(container) {
  SetBannerCount(kExecuteBanner + 1);
}

const char* kxStageGimmickPivlarGion::GetPartAnmName(int32_t index) const {
  return index >= 0 && index < kPartTotal ? kPivlarLetters[index].start : nullptr;
}

const char* kxStageGimmickPivlarGion::GetSpotNodeName(int32_t index) const {
  return index >= 0 && index < kSpotTotal ? kPivlarSpots[index] : nullptr;
}

void kxStageGimmickPivlarGion::Setup(const kxStageGimmickSetup& setup) {
  executeBanner = 0;
  heldAnms_ = 0;
  kxStageGimmickCommon::Setup(setup);
  for (int32_t i = 0; i < kPartTotal; ++i) {
    loops_[i].Setup(kFile, &kPivlarLetters[i].loop, 1);
    hits_[i].Setup(kFile, &kPivlarLetters[i].hit, 1);
  }
}

void kxStageGimmickPivlarGion::Release() {
  for (int32_t i = 0; i < kPartTotal; ++i) {
    loops_[i].Release();
    hits_[i].Release();
  }
  kxStageGimmickCommon::Release();
}

kxStageGimmickAnm& kxStageGimmickPivlarGion::Holder(int32_t index, int32_t kind) {
  return kind == 0 ? GetPart(index)->anm : (kind == 1 ? loops_[index] : hits_[index]);
}

void kxStageGimmickPivlarGion::Update() {
  if (MayActOutsideLock()) {
    for (int32_t bit = 0; heldAnms_ != 0 && bit < 3 * GetPartTotal(); ++bit)
      if ((heldAnms_ & (1u << bit)) != 0) Holder(bit / 3, bit % 3).playing = 1;
    heldAnms_ = 0;
    kxStageGimmickCommon::Update();
    for (int32_t i = 0; i < kPartTotal; ++i) {
      loops_[i].Update();
      hits_[i].Update();
    }
    return;
  }
  // Everything holds still while the gimmick may not act.
  HideBanners();
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    for (int32_t kind = 0; kind < 3; ++kind) {
      kxStageGimmickAnm& anm = Holder(i, kind);
      if (anm.playing != 0) heldAnms_ |= 1u << (3 * i + kind);
      anm.playing = 0;
    }
    SetPartLive(*GetPart(i), 0);
  }
}

void kxStageGimmickPivlarGion::Draw() {
  kxStageGimmickCommon::Draw();
  if (!MayAct()) return;
  for (int32_t i = 0; i < kPartTotal; ++i) {
    loops_[i].Draw();
    hits_[i].Draw();
  }
}

void kxStageGimmickPivlarGion::ShowStageAnm(int32_t shown) {
  const kxStageObjectManager* manager = kxStageObjectManager::Get();
  const kxStageObjectList* list = manager != nullptr ? manager->GetObject(0) : nullptr;
  kxStageAnm* anm = list != nullptr ? list->FindAnm(kStageAnmName) : nullptr;
  if (anm != nullptr && anm->anm != nullptr) anm->anm->drawEnabled = shown != 0 ? 1 : 0;
}

void kxStageGimmickPivlarGion::OnRoundBegin() { ShowStageAnm(1); }

void kxStageGimmickPivlarGion::OnRoundEnd() {
  heldAnms_ = 0;
  if (!states_.IsState("Sleep")) {
    for (int32_t i = 0; i < GetPartTotal(); ++i) {
      Part* part = GetPart(i);
      part->danger.Hide();
      for (kxStageGimmickAnm* anm : {&part->anm, &loops_[i], &hits_[i]}) {
        anm->drawEnabled = 0;
        anm->playing = 0;
      }
      SetPartLive(*part, 0);
    }
    ChangeState(states_, "Sleep", 1);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickPivlarGion::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay() && defender != nullptr && defender->gimmickExempt == 0)
    kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickPivlarGion::OnDangerExecuteEnter() {
  kxStageGimmickCommon::OnDangerExecuteEnter();
  executeBanner = 1;
}

void kxStageGimmickPivlarGion::UpdateFirstDemo() {
  if (firstDemo_.PassesTick(1)) kxStageGimmickSound::PlaySe(kPivlarDemoSound);
  kxStageGimmickCommon::UpdateFirstDemo();
}

void kxStageGimmickPivlarGion::OnFirstDemoLeave() {
  kxStageGimmickCommon::OnFirstDemoLeave();
  ShowStageAnm(0);
}

void kxStageGimmickPivlarGion::UpdateDangerExecute() {
  kxStageGimmickCommon::UpdateDangerExecute();
  // A landed letter becomes a trap: its loop at its spot, its collision on.
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part* part = GetPart(i);
    if (part->processed != 0 || part->anm.drawEnabled == 0 || part->anm.GetPlayer() == nullptr || !part->anm.IsEnd())
      continue;
    part->anm.drawEnabled = 0;
    loops_[i].position = part->position;
    loops_[i].Change(0);
    SetPartLive(*part, 1);
  }
  // A touched letter never collides again.
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part* part = GetPart(i);
    if (part->processed != 0)
      SetPartLive(*part, 0);
    else if (loops_[i].drawEnabled != 0)
      SetPartLive(*part, 1);
  }
}

kxUiObject* kxStageGimmickPivlarGion::CreateWarning(int32_t index) {
  // Only the three warnings exist (the end of the sequence asks with -1);
  // the sound and voices follow a banner the display gave.
  if (index < 0 || index >= kWarningTotal) return nullptr;
  const bool first = GetWarning() == nullptr;
  kxUiObject* banner = ShowBanner(index);
  if (banner == nullptr) return nullptr;
  if (first) kxStageGimmickSound::PlaySe(kPivlarWarningSound);
  if (kPivlarWarningVoices[index] >= 0) kxStageGimmickSound::PlayVoice(kPivlarWarningVoices[index]);
  return banner;
}

kxUiObject* kxStageGimmickPivlarGion::CreateExecuteEffect() {
  if (executeBanner == 0) return execute_;
  executeBanner = 0;
  kxStageGimmickSound::StopAllVoices();
  return ShowBanner(kExecuteBanner);
}

void kxStageGimmickPivlarGion::OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact,
                                         int32_t index) {
  if (!IsBattleInPlay() || fighter == nullptr || index < 0 || index >= kPartTotal) return;
  part.processed = 1;
  kxDamageInfo hit;
  if (FillDamageInfo(&hit) != 0) {
    hit.hitPosition = contact.point;
    const zokxVector3& facing = fighter->GetFacingShown();
    hit.attackDirection.Set(-facing.x, -facing.y, -facing.z);
    const Letter& letter = kPivlarLetters[index];
    hit.damageId = GetDamageParamIndex(letter.damageName);
    hit.damage = letter.damage;
    hit.reactionRateXY = letter.rate1;
    hit.reactionRateZ = letter.rate2;
    hit.damageLookId = letter.reactValue;
    hit.hitStopFrames = kHitStop;
    loops_[index].drawEnabled = 0;
    hits_[index].position = part.position;
    hits_[index].Change(0);
    part.danger.Hide();
    kxUiSoundEffectParam param;
    param.position[0] = contact.point.x;
    param.position[1] = contact.point.y;
    param.position[2] = contact.point.z + kLetteringHeight;
    param.scale = 1.0f;
    kxUiSoundEffectManager::Spawn(letter.lettering, param);
  }
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->QueueDamage(hit);
}

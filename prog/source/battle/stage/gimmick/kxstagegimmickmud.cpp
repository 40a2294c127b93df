#include "battle/stage/gimmick/kxstagegimmickmud.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

constexpr const char* kMudSpots[kxStageGimmickMud::kSpotTotal] = {
    "gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03", "gim_danger04", "gim_danger05", "gim_danger06"};
constexpr int32_t kMudDemoSoundTick = 5;
constexpr int32_t kMudDemoSound = 27;
constexpr int32_t kMudPitSound = 28;
constexpr int32_t kMudWarningSound = 43;
constexpr int32_t kMudStartVoice = 43;
constexpr int32_t kMudWarningVoices[kxStageGimmickMud::kWarningTotal] = {44, 45, 46};
constexpr int32_t kMudExecuteVoice = 47;

}  // namespace

// ---- the pit

kxStageGimmickMudPit::kxStageGimmickMudPit(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {}

void kxStageGimmickMudPit::Deal(kxPlayer* fighter, const kxCollisionContact& contact) {
  if (fighter == nullptr || fighter->gimmickExempt != 0) return;
  kxDamageInfo hit;
  if (FillDamageInfo(&hit) != 0) {
    hit.hitPosition = contact.point;
    const zokxVector3& forward = fighter->GetFacingShown();
    hit.attackDirection.Set(-forward.x, -forward.y, -forward.z);
  }
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->QueueDamage(hit);
}

void kxStageGimmickMudPit::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (hitFlag == 0) {
    hitFlag = 1;
    if (owner != nullptr) {
      owner->StartCloseTimer(index);
      if (const kxStageGimmickCommon::Part* part = owner->GetPart(index)) PlayEffectAt(kOpenEffect, part->position);
    }
  }
  PlayEffectAt(kHitEffect, hit.hitPosition);
  kxStageGimmickSound::PlaySe(kMudPitSound);
  kxStageGimmick::OnHitApplied(hit, defender);
}

// ---- the mud

kxStageGimmickMud::kxStageGimmickMud(kxGameObjectContainerInterface& container) : kxStageGimmickCommon(container) {
  SetBannerCount(kExecuteBanner + 1);
}

kxStageGimmickMud::~kxStageGimmickMud() { ReleasePits(); }

const char* kxStageGimmickMud::GetPartAnmName(int32_t index) const {
  return index >= 0 && index < kPartTotal ? kPitStartAnm : nullptr;
}

const char* kxStageGimmickMud::GetSpotNodeName(int32_t index) const {
  return index >= 0 && index < kSpotTotal ? kMudSpots[index] : nullptr;
}

void kxStageGimmickMud::Setup(const kxStageGimmickSetup& setup) {
  kxStageGimmickCommon::Setup(setup);
  static const char* const kCrowdNames[1] = {kCrowdAnm};
  static const char* const kLoopNames[1] = {kPitLoopAnm};
  crowd_.Setup(kFile, kCrowdNames, 1);
  crowd_.drawEnabled = 0;
  crowd_.playing = 0;
  for (kxStageGimmickAnm& loop : loops_) {
    loop.Setup(kFile, kLoopNames, 1);
    loop.drawEnabled = 0;
    loop.playing = 0;
  }
  if (kxCharacterManager* characters = kxGame::Get().owned.characterManager) {
    for (int32_t i = 0; i < kPartTotal; ++i) {
      pits_[i] = characters->Create<kxStageGimmickMudPit>();
      if (auto* pit = static_cast<kxStageGimmickMudPit*>(characters->Find(pits_[i]))) {
        pit->owner = this;
        pit->index = i;
      }
    }
  }
  executeFlag_ = 1;
}

kxStageGimmickMudPit* kxStageGimmickMud::GetPit(int32_t pit) const {
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr || pit < 0 || pit >= kPartTotal || pits_[pit] == 0) return nullptr;
  return static_cast<kxStageGimmickMudPit*>(characters->Find(pits_[pit]));
}

void kxStageGimmickMud::ReleasePits() {
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  for (uint32_t& id : pits_) {
    if (id != 0 && characters != nullptr && characters->Find(id) != nullptr) {
      if (auto* pit = static_cast<kxStageGimmickMudPit*>(characters->Find(id))) pit->Release();
      characters->Remove(id);
    }
    id = 0;
  }
}

void kxStageGimmickMud::Release() {
  crowd_.drawEnabled = 0;
  crowd_.playing = 0;
  for (kxStageGimmickAnm& loop : loops_) {
    loop.drawEnabled = 0;
    loop.playing = 0;
  }
  kxStageGimmickCommon::Release();
  ReleasePits();
}

bool kxStageGimmickMud::IsPitOpen(int32_t pit) const {
  const kxStageGimmickCommon::Part* part = const_cast<kxStageGimmickMud*>(this)->GetPart(pit);
  return part != nullptr && part->active != 0 && loops_[pit].drawEnabled != 0 && part->live != 0;
}

void kxStageGimmickMud::StartCloseTimer(int32_t pit) {
  if (pit >= 0 && pit < kPartTotal) closeTimers_[pit] = TicksToFrames(kCloseTicks);
}

void kxStageGimmickMud::RemovePit(int32_t pit) {
  Part* part = GetPart(pit);
  if (part == nullptr) return;
  part->active = 0;
  part->anm.drawEnabled = 0;
  part->anm.playing = 0;
  loops_[pit].drawEnabled = 0;
  loops_[pit].playing = 0;
  SetPartLive(*part, 0);
  if (kxStageGimmickMudPit* object = GetPit(pit)) object->hitFlag = 0;
}

void kxStageGimmickMud::RemovePits() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) RemovePit(i);
}

void kxStageGimmickMud::Update() {
  if (MayActOutsideLock()) {
    if (resume_ != 0) {
      for (int32_t i = 0; i < GetPartTotal(); ++i) {
        GetPart(i)->anm.playing = 1;
        loops_[i].playing = 1;
      }
      if (!states_.IsState("Sleep") && !states_.IsState("FirstDemoWait")) {
        crowd_.drawEnabled = 1;
        crowd_.playing = 1;
      }
      resume_ = 0;
    }
    kxStageGimmickCommon::Update();
    crowd_.Update();
    for (kxStageGimmickAnm& loop : loops_) loop.Update();
    return;
  }
  if (states_.IsState("DangerExecute")) {
    RemovePits();
    removal_ = 0;
    ChangeState(states_, "Wait", 1);
  }
  crowd_.drawEnabled = 0;
  crowd_.playing = 0;
  resume_ = 1;
}

void kxStageGimmickMud::Draw() {
  kxStageGimmickCommon::Draw();
  if (!MayAct()) return;
  crowd_.Draw();
  for (kxStageGimmickAnm& loop : loops_) loop.Draw();
}

void kxStageGimmickMud::OnRoundBegin() {
  for (int32_t i = 0; i < kPartTotal; ++i) {
    closeTimers_[i] = -1;
    if (kxStageGimmickMudPit* pit = GetPit(i)) pit->hitFlag = 0;
  }
}

void kxStageGimmickMud::OnRoundEnd() {
  kxStageGimmickCommon::OnRoundEnd();
  removal_ = 1;
  RemovePits();
  crowd_.drawEnabled = 0;
  crowd_.playing = 0;
  ChangeState(states_, "Sleep", 1);
}

void kxStageGimmickMud::OnDangerExecuteEnter() {
  kxStageGimmickCommon::OnDangerExecuteEnter();
  for (int32_t i = 0; i < kPartTotal; ++i) {
    closed_[i] = 0;
    closeTimers_[i] = -1;
  }
  executeFlag_ = 1;
}

void kxStageGimmickMud::OnFirstDemoLeave() {
  kxStageGimmickCommon::OnFirstDemoLeave();
  crowd_.Change(0);
  crowd_.drawEnabled = 1;
}

void kxStageGimmickMud::UpdateFirstDemo() {
  if (firstDemo_.PassesTick(kMudDemoSoundTick)) kxStageGimmickSound::PlaySe(kMudDemoSound);
  kxStageGimmickCommon::UpdateFirstDemo();
}

void kxStageGimmickMud::UpdateDangerExecute() {
  kxStageGimmickCommon::UpdateDangerExecute();
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    const Part* part = GetPart(i);
    if (part->anm.drawEnabled != 0 && part->anm.PassesTick(1))
      kxStageGimmickSound::PlaySeAt(kMudPitSound, part->position);
    if (loops_[i].drawEnabled != 0 && loops_[i].PassesTick(1))
      kxStageGimmickSound::PlaySeAt(kMudPitSound, loops_[i].position);
  }
  // A pit whose opening has ended shows its loop and its sphere goes live.
  bool opened = true;
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part* part = GetPart(i);
    if (closed_[i] != 0 || part->anm.drawEnabled == 0) continue;
    if (part->anm.IsEnd()) {
      loops_[i].position = part->anm.position;
      part->anm.drawEnabled = 0;
      loops_[i].Change(0);
      loops_[i].drawEnabled = 1;
      SetPartLive(*part, 1);
    } else {
      opened = false;
    }
  }
  for (int32_t i = 0; i < kPartTotal; ++i)
    if (closeTimers_[i] > 0 && --closeTimers_[i] == 0) closed_[i] = 1;
  if (opened) {
    if (states_.GetFrameCount() > TicksToFrames(kExecuteTicks)) {
      RemovePits();
      removal_ = 0;
      ChangeState(states_, "Wait", 0);
    } else {
      for (int32_t i = 0; i < kPartTotal; ++i)
        if (closed_[i] != 0) RemovePit(i);
    }
  }
  for (int32_t& cooldown : cooldowns_)
    if (cooldown > 0) --cooldown;
}

kxUiObject* kxStageGimmickMud::CreateWarning(int32_t index) {
  // Only the three warnings exist (the end of the sequence asks with -1);
  // the sound and the voice follow a banner the display gave.
  if (index < 0 || index >= kWarningTotal) return nullptr;
  const bool first = GetWarning() == nullptr;
  kxUiObject* banner = ShowBanner(index);
  if (banner == nullptr) return nullptr;
  if (first) kxStageGimmickSound::PlaySe(kMudWarningSound);
  kxStageGimmickSound::PlayVoice(kMudWarningVoices[index]);
  return banner;
}

kxUiObject* kxStageGimmickMud::CreateExecuteEffect() {
  if (executeFlag_ == 0) return execute_;
  executeFlag_ = 0;
  kxStageGimmickSound::PlayVoice(kMudExecuteVoice);
  return ShowBanner(kExecuteBanner);
}

void kxStageGimmickMud::OnDangerRequest() { kxStageGimmickSound::PlayVoice(kMudStartVoice); }

void kxStageGimmickMud::OnPartHit(Part& /*part*/, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) {
  if (fighter == nullptr) return;
  const int32_t side = fighter->GetSide();
  if (side < 0 || side > 1 || cooldowns_[side] > 0) return;
  cooldowns_[side] = TicksToFrames(kHitCooldownTicks);
  if (kxStageGimmickMudPit* pit = GetPit(index)) pit->Deal(fighter, contact);
}

#include "battle/player/kxplayer_ripple/kxplact_style_ripple.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxrandom.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_Ripple, "kxPlAct_Style_Ripple", kxPlAct_Style);

namespace {

constexpr int32_t kStyleButton = 9;
constexpr int32_t kGaugeKindCharge = 1;
constexpr int32_t kChargeVoice = 8266;
constexpr int32_t kChargeSound = 4147;
constexpr int32_t kSoundFadeFrames = 30;
constexpr int32_t kTintEntry = 1;
constexpr int32_t kTintFadeFrames = 5;
constexpr float kLetteringOffset = 100.0f;
// The charging look: a blue body flash pulsing between 0 and 0.4.
const kxColorFlash kChargingTint{kxColorFlash::kOscillate, {0.03f, 0.2f, 1.0f}, 0.4f, 0.04f, 0.0f, 0.0f, 0.4f};

}  // namespace

kxPlAct_Style_Ripple::kxPlAct_Style_Ripple(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), player(IsKindOf<kxPlayer_RippleStyle>(owner)) {}

bool kxPlAct_Style_Ripple::CanStart(int32_t currentId) {
  (void)currentId;
  return player != nullptr && player->GetGroundState() != kxCharacterBase::kInAir;
}

float kxPlAct_Style_Ripple::ConstParamOr(const char* name, float preset) const {
  float value = preset;
  if (player != nullptr) player->GetConstParam().Find(name, value);
  return value;
}

void kxPlAct_Style_Ripple::PickVariant() {
  // The fighter's generator picks; while the pick repeats the last one the
  // engine's generator picks again. Both are seeded per duel.
  uint32_t v = player->Rand() % kVariantCount;
  while (static_cast<int32_t>(3 * v) == lastPick) v = static_cast<uint32_t>(zokxRandom()) % kVariantCount;
  lastPick = static_cast<int32_t>(3 * v);
  startAnm = kFirstStartAnm + lastPick;
  if (!player->HasAnm(startAnm)) startAnm = kFirstStartAnm;
  loopAnm = startAnm + 1;
  endAnm = startAnm + 2;
}

void kxPlAct_Style_Ripple::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Style::Begin(previousId, previous);
  if (player == nullptr) return;
  PickVariant();
  player->SetAnm(startAnm, 1.0f, -1, 0, 0, 0, 0);
  player->SetColorFlash(kTintEntry, kChargingTint);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().HasGoals() && player->GetSide() == 0)
    duel->GetJudge().NotifyScm("SCM_RIPPLE", false);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    const zokxVector3& at = player->GetPositionRef();
    voiceHandle = sound->PlayVoice(kChargeVoice, player->GetSide(), -1, at);
    soundHandle = sound->PlayAt(kChargeSound, at, nullptr, 0, player->GetSide());
  }
}

void kxPlAct_Style_Ripple::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Style::PostBegin(previousId, previous);
  if (manager != nullptr) manager->ResetCancelWindows();
}

bool kxPlAct_Style_Ripple::IsHeld() const {
  if (const kxCpuSequencer* cpu = player->GetCpu())
    return cpu->IsWithinKeepTime(manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0) != 0;
  return player->GetInput().TestButton(kStyleButton);
}

void kxPlAct_Style_Ripple::ShowChargeLettering() {
  zokxVector3 at = player->GetPositionRef();
  player->GetCoordPosition(&at, "head");
  kxUiSoundEffectParam param;
  param.position[0] = at.x;
  param.position[1] = at.y;
  param.position[2] = at.z;
  param.offset[0] = player->GetFacing() != 0 ? kLetteringOffset : -kLetteringOffset;
  param.scale = 1.0f;
  kxUiSoundEffectManager::SpawnByName("RIPPLE_CHARGE", param);
}

bool kxPlAct_Style_Ripple::Ctrl() {
  if (player == nullptr) return true;
  // 1 without a model.
  const int32_t anm = player->GetCurrentAnmId();
  if (manager != nullptr && manager->GetFrameCounter().wholeFrames == kLetteringFrame) ShowChargeLettering();
  if (anm == startAnm) {
    if (player->IsAnmEnd()) player->SetAnm(loopAnm, 1.0f, -1, 0, 0, 0, 0);
  } else if (anm == loopAnm) {
    if (IsHeld()) {
      player->ChangeGauge(ConstParamOr("rippleAddGauge", 0.5f), kGaugeKindCharge);
    } else {
      player->SetAnm(endAnm, 1.0f, -1, 0, 0, 0, 0);
      player->SetScaleRateA(ConstParamOr("rippleEndMotRate", 1.0f));
    }
  } else if (anm == endAnm) {
    if (player->IsAnmEnd()) {
      player->SetScaleRateA(1.0f);
      if (manager != nullptr) manager->RequestFallOrFallback();
    }
  }
  return true;
}

void kxPlAct_Style_Ripple::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (player != nullptr) {
    player->SetScaleRateA(1.0f);
    // The pulse turns into a fade out.
    player->GetColorFlashes().StartFade(kTintEntry, static_cast<float>(kTintFadeFrames));
    if (kxSndSys* sound = kxSndSys::GetInstance()) {
      sound->StopSlot(voiceHandle);
      sound->FadeOutSlot(soundHandle, kSoundFadeFrames);
    }
  }
  kxPlAct_Style::End(nextId, next);
}

#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

#include <cstring>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer_mode/kxplact_spmd_executability_mode.h"
#include "battle/player/kxplayer_mode/kxplact_style_mode.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_ModeStyle, "kxPlayer_ModeStyle", kxPlayer);

namespace {

// The three parameter blocks of nine words each: normal, mode 1, mode 2.
constexpr size_t kParamBlockSize = 36;
// Special-move animations 1-20 and their mode variants (+80).
constexpr int32_t kSpaFirst = 303, kSpaLast = 322, kModeAnmOffset = 80;
// The two super-attack animations a mode replaces.
constexpr int32_t kHha01 = 477, kHha01Sub = 478, kSpaM15 = 397, kSpaM16 = 398;
// The gauge kind that changes the gauge whatever the mode.
constexpr int32_t kGaugeAnyMode = 4;
// Mode condition bits.
constexpr uint32_t kBitMode1 = 0x200, kBitMode2 = 0x400, kBitNormal = 0x800;
// Neutral and crouch: the pending end is carried out at once from there.
constexpr int32_t kActNeutral = 1, kActCrouch = 2;
// The request kind of the mode-end action.
constexpr int32_t kModeEndRequest = 15;
// The Ripple attribute and the one the damage calculation rates with
// "uvDamageRate".
constexpr int32_t kBitRipple = 23, kBitUltraViolet = 69;
constexpr int32_t kRippleHitSlot = 30;

struct HitEffect {
  const char* name;
  const char* coord;
};
constexpr HitEffect kRippleHitEffects[] = {
    {"RDMG_CL_L", "l clavicle"},
    {"RDMG_CL_R", "r clavicle"},
    {"RDMG_KN_L", "l knee"},
    {"RDMG_KN_R", "r knee"},
};

}  // namespace

// ---- Parameter blocks ----

size_t kxPlayer_ModeStyle::BlockOffset() const {
  if (mode == 0) return 0;
  return mode == 1 ? kParamBlockSize : 2 * kParamBlockSize;
}

float kxPlayer_ModeStyle::GetParamF388() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 388 + BlockOffset())) : 0.0f;
}

float kxPlayer_ModeStyle::GetParamF392() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 392 + BlockOffset())) : 0.0f;
}

float kxPlayer_ModeStyle::GetParamFlag() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 396 + BlockOffset())) : 0.0f;
}

float kxPlayer_ModeStyle::GetParamF400() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 400 + BlockOffset())) : 0.0f;
}

float kxPlayer_ModeStyle::GetParamWord404() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? kxParamRowFloat(row, 404 + BlockOffset()) : 0.0f;
}

bool kxPlayer_ModeStyle::GetParamPair408(int32_t* a, int32_t* b) const {
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 408 + BlockOffset());
  if (b != nullptr) *b = kxParamRowInt(row, 412 + BlockOffset());
  return true;
}

bool kxPlayer_ModeStyle::GetParamPair416(int32_t* a, int32_t* b) const {
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 416 + BlockOffset());
  if (b != nullptr) *b = kxParamRowInt(row, 420 + BlockOffset());
  return true;
}

// ---- Animations ----

int32_t kxPlayer_ModeStyle::GetMappedAnmId(int32_t anmId) const {
  if (mode <= 0) return anmId;
  int32_t replacement = 0;
  if (anmId >= kSpaFirst && anmId <= kSpaLast)
    replacement = anmId + kModeAnmOffset;
  else if (anmId == kHha01)
    replacement = kSpaM15;
  else if (anmId == kHha01Sub)
    replacement = kSpaM16;
  return replacement != 0 && HasAnm(replacement) ? replacement : anmId;
}

// ---- Condition bits, round reset, life and gauge ----

void kxPlayer_ModeStyle::GetConditionFlags(uint32_t* flags) const {
  if (flags == nullptr) return;
  kxPlayer::GetConditionFlags(flags);
  *flags &= ~(kBitMode1 | kBitMode2 | kBitNormal);
  if (mode == 0)
    *flags |= kBitNormal;
  else if (mode == 1)
    *flags |= kBitMode1;
  else if (mode >= 2)
    *flags |= kBitMode1 | kBitMode2;
}

void kxPlayer_ModeStyle::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  EndMode();
  modeEndPending = 0;
}

float kxPlayer_ModeStyle::ConstParamOr(const char* name, float preset) const {
  float value = preset;
  GetConstParam().Find(name, value);
  return value;
}

void kxPlayer_ModeStyle::RecoverLifeDelayed(float damage, float recoverable) {
  if (!(damage > 0.0f)) return;
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife())
    recovery->OnDamage(damage, ConstParamOr("cureLifeRecoverRateMode", 1.0f), recoverable);
}

int32_t kxPlayer_ModeStyle::AddGauge(float amount, int32_t kind) {
  if ((IsInTimeMode() || mode != 0) && kind != kGaugeAnyMode && amount >= 0.0f) return 1;
  return kxPlayer::AddGauge(amount, kind);
}

// ---- Timed mode and the mode step ----

void kxPlayer_ModeStyle::OnTimeModeExpired() {
  if (mode != 1) return;
  modeEndPending = 1;
  const int32_t id = GetActionManager().GetCurrentId();
  if (id == kActNeutral || id == kActCrouch) CtrlModeStep();
}

void kxPlayer_ModeStyle::OnTimeModeEnd(void* timedRecord) {
  const char* name = static_cast<const char*>(timedRecord);
  if (name == nullptr || std::strcmp(name, "Mode2") != 0) return;
  modeEndPending = mode > 0 ? 1 : 0;
  const int32_t id = GetActionManager().GetCurrentId();
  if (id == kActNeutral || id == kActCrouch) CtrlModeStep();
}

void kxPlayer_ModeStyle::CtrlModeStep() {
  if (IsInHitStop() || IsHitStopRequested() || IsTimeStopped()) return;
  if (mode <= 0) {
    modeEndPending = 0;
  } else if (modeEndPending != 0 && GetGroundState() == kStanding) {
    if (modeEndAction != 0) ChangeAction(modeEndAction, kModeEndRequest);
    modeEndPending = 0;
    OnModeEnded();
  }
}

void kxPlayer_ModeStyle::CtrlComboWeightStep() {
  CtrlModeStep();
  kxPlayer::CtrlComboWeightStep();
}

// ---- Immediate ends ----

int32_t kxPlayer_ModeStyle::GetItemCountV() {
  OnRevive();
  return kxPlayer::GetItemCountV();
}

void kxPlayer_ModeStyle::StartGhhaFollow() {
  OnRevive();
  kxPlayer::StartGhhaFollow();
}

void kxPlayer_ModeStyle::OnLockBegin() {
  OnRevive();
  kxPlayer::OnLockBegin();
}

void kxPlayer_ModeStyle::OnThrownBegin() {
  if (!IsThrowEscapeAllowed()) OnRevive();
  ClearCondition52();
}

// ---- Ripple hits ----

void kxPlayer_ModeStyle::OnAfterHitEffects(const kxDamageInfo& hit) {
  if (!hit.attributes.Has(kBitRipple) && !hit.attributes.Has(kBitUltraViolet)) return;
  kxCharacterEffect* effects = GetEffects();
  for (const HitEffect& e : kRippleHitEffects) effects->StopByName(e.name, 0);
  for (const HitEffect& e : kRippleHitEffects)
    effects->PlayOnCoord(kRippleHitSlot, e.name, e.coord, e.coord, 1, 0, nullptr, -1);
}

// ---- Factories ----

kxPlAct_SpecialMove* kxPlayer_ModeStyle::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "modeStyle") return kxNew<kxPlAct_Style_Mode>(this, &GetActionManager(), name, priority);
  return kxPlayer::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_ModeStyle::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                            const char* name, int32_t priority) {
  if (key == "modeExecutability")
    return kxNew<kxPlAct_SPMD_Executability_Mode>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer::CreateSpmDecorator(key, inner, name, priority);
}

// ---- The style's operations ----

void kxPlayer_ModeStyle::StartMode1() {
  const float rate = ConstParamOr("Mode1TimeRate", 1.0f);
  if (rate != 0.0f) SetTimeMode(2, rate, nullptr);
  mode = 1;
}

void kxPlayer_ModeStyle::StartMode2() {
  const float rate = ConstParamOr("Mode2TimeRate", 0.8f);
  if (rate != 0.0f) SetTimeMode(1, rate, "Mode2");
  mode = 2;
}

void kxPlayer_ModeStyle::EndMode() {
  SetTimeMode(0, 1.0f, nullptr);
  mode = 0;
}

void kxPlayer_ModeStyle::SetModeEffect(bool on, const ModeEffect& effect) {
  kxCharacterEffect* effects = GetEffects();
  if (!on) {
    effects->StopByName(effect.name, 0);
    return;
  }
  if (effects->IsPlaying(effect.name)) return;
  effects->StopByName(effect.name, 0);
  effects->PlayOnCoord(effect.slot, effect.name, effect.coordName, nullptr, 1, 0, nullptr, -1);
}

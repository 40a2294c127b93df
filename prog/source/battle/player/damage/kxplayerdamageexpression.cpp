#include "battle/player/damage/kxplayerdamageexpression.h"

#include <cmath>
#include <cstdio>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxrandom.h"

namespace {

struct LookEffect {
  int32_t effectId;
  const char* coord;
  int32_t follow;  // 0: placed where the coordinate is when it starts
};

struct KindRow {
  const char* name;
  const char* event;
  int32_t registered;  // effects 0..registered-1 belong to the group
  int32_t played;      // effects 0..played-1 start with the look
  LookEffect effects[5];
};

const KindRow kKinds[kxPlayerDamageExpression::kKindCount] = {
    {"poison", "BeginHitPoison", 1, 1, {{31, "head", 1}}},
    {"virus", "BeginHitVirus", 1, 1, {{132, "head", 1}}},
    {"burn",
     "BeginHitBurn",
     5,
     5,
     {{27, "l forearm", 1}, {27, "r forearm", 1}, {27, "l calf", 1}, {27, "r calf", 1}, {27, "spine", 1}}},
    {"freeze",
     "BeginHitFreeze",
     5,
     5,
     {{28, "l forearm", 1}, {28, "r forearm", 1}, {28, "l calf", 1}, {28, "r calf", 1}, {28, "spine", 1}}},
    {"heavy", "BeginHitHeavy", 1, 1, {{133, "spine", 1}}},
    {"electric", "BeginHitElectric", 1, 1, {{134, "spine", 1}}},
    {"flip", "BeginHitFlip", 1, 1, {{148, "spine", 1}}},
    {"slowMotion", "BeginHitSlowMotion", 1, 1, {{150, "spine", 1}}},
    {"hairPlant", "BeginHitHairPlant", 1, 1, {{261, "head", 1}}},
    {"snails", "BeginHitSnails", 1, 0, {}},
    {"steam",
     "BeginHitSteam",
     5,
     5,
     {{282, "l forearm", 1}, {282, "r forearm", 1}, {282, "l calf", 1}, {282, "r calf", 1}, {282, "head", 1}}},
    {"roast",
     "BeginHitRoast",
     5,
     4,
     {{153, "l forearm", 1}, {153, "r forearm", 1}, {153, "l calf", 1}, {153, "r calf", 1}}},
    {"aging", "BeginHitAging", 1, 1, {{291, "head", 1}}},
    {"gas", "BeginHitGasoline", 2, 2, {{299, "t0", 1}, {298, "t0", 0}}},
    {"iron", "BeginHitIronDeficiency", 3, 3, {{304, "spine1", 1}, {312, "l forearm", 1}, {312, "r forearm", 1}}},
    {"absorb", "BeginHitAbsorbVitality", 3, 1, {{319, "spine1", 1}}},
};

// Hit effect ids that start a look, with the source flag they send.
struct HitLook {
  int32_t effectId;
  int32_t kind;
  int32_t sourceFlag;
};
const HitLook kHitLooks[] = {
    {27, kxPlayerDamageExpression::kBurn, 1},       {79, kxPlayerDamageExpression::kBurn, 1},
    {80, kxPlayerDamageExpression::kBurn, 1},       {121, kxPlayerDamageExpression::kBurn, 1},
    {122, kxPlayerDamageExpression::kBurn, 1},      {28, kxPlayerDamageExpression::kFreeze, 1},
    {66, kxPlayerDamageExpression::kFreeze, 1},     {31, kxPlayerDamageExpression::kPoison, 1},
    {111, kxPlayerDamageExpression::kElectric, 1},  {134, kxPlayerDamageExpression::kElectric, 1},
    {132, kxPlayerDamageExpression::kVirus, 1},     {133, kxPlayerDamageExpression::kHeavy, 1},
    {291, kxPlayerDamageExpression::kAging, 1},     {298, kxPlayerDamageExpression::kGas, 1},
    {261, kxPlayerDamageExpression::kHairPlant, 0},
};

// The groups a shader-off battle direction hides: all but electric, steam
// and roast.
bool HiddenByShaderOff(int32_t kind) {
  return kind != kxPlayerDamageExpression::kElectric && kind != kxPlayerDamageExpression::kSteam &&
         kind != kxPlayerDamageExpression::kRoast;
}

void EffectName(char (&out)[32], int32_t kind, int32_t number) {
  std::snprintf(out, sizeof(out), "%s%d", kKinds[kind].name, number);
}

int32_t Saturate(int64_t value) {
  if (value < 0) return 0;
  return value > kxPlayerDamageExpression::kCounterMax ? kxPlayerDamageExpression::kCounterMax
                                                       : static_cast<int32_t>(value);
}

kxEventManager* Events() { return kxFramework::Get().eventManager; }

}  // namespace

const char* kxPlayerDamageExpression::GetKindName(int32_t kind) { return IsKind(kind) ? kKinds[kind].name : ""; }

const char* kxPlayerDamageExpression::GetEventName(int32_t kind) { return IsKind(kind) ? kKinds[kind].event : ""; }

kxPlayerDamageExpression::kxPlayerDamageExpression(kxPlayer* owner) : owner_(owner) {
  if (kxCharacterEffect* effects = owner_ != nullptr ? owner_->GetEffects() : nullptr) {
    char name[32];
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      effects->AddGroup(kKinds[kind].name);
      for (int32_t n = 0; n < kKinds[kind].registered; ++n) {
        EffectName(name, kind, n);
        effects->AddToGroup(name, kKinds[kind].name);
      }
    }
  }
  // Stands and other sub-characters leave the looks to their owner.
  if (owner_ == nullptr || owner_->GetOwnerPlayer() == owner_) Listen();
}

kxPlayerDamageExpression::kxPlayerDamageExpression(const kxPlayerDamageExpression& other)
    : owner_(other.owner_), listening_(other.listening_) {
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    statusCount_[kind] = other.statusCount_[kind];
    hitCount_[kind] = other.hitCount_[kind];
  }
}

kxPlayerDamageExpression::~kxPlayerDamageExpression() { StopListening(); }

void kxPlayerDamageExpression::Listen() {
  if (listening_ != 0) return;
  kxEventManager* events = Events();
  if (events == nullptr) return;
  events->AddListener(this, &OnEventListener);
  listening_ = 1;
}

void kxPlayerDamageExpression::StopListening() {
  if (listening_ == 0 || (owner_ != nullptr && owner_->GetOwnerPlayer() != owner_)) return;
  if (kxEventManager* events = Events()) events->RemoveListener(this);
  listening_ = 0;
}

void kxPlayerDamageExpression::OnEventListener(void* listener, const kxEventRecord* record) {
  if (listener != nullptr && record != nullptr) static_cast<kxPlayerDamageExpression*>(listener)->OnEvent(*record);
}

void kxPlayerDamageExpression::ResetCounters() {
  for (int32_t kind = 0; kind < kKindCount; ++kind) statusCount_[kind] = hitCount_[kind] = 0;
}

int32_t kxPlayerDamageExpression::GetHitCount(int32_t kind) const { return IsKind(kind) ? hitCount_[kind] : 0; }

int32_t kxPlayerDamageExpression::GetStatusCounter(int32_t kind) const { return IsKind(kind) ? statusCount_[kind] : 0; }

int32_t kxPlayerDamageExpression::GetStatusCount(int32_t kind) const {
  if (!IsKind(kind) || kind == kElectric || owner_ == nullptr || owner_->GetEffects() == nullptr) return 0;
  char name[32];
  EffectName(name, kind, 0);
  return owner_->GetEffects()->IsPlaying(name) ? statusCount_[kind] : 0;
}

bool kxPlayerDamageExpression::IsKindShown(int32_t kind) const {
  if (!IsKind(kind) || owner_ == nullptr || owner_->GetEffects() == nullptr) return false;
  char name[32];
  EffectName(name, kind, 0);
  return owner_->GetEffects()->IsPlaying(name);
}

void kxPlayerDamageExpression::SendHitEvent(const char* eventName, int32_t sourceFlag) {
  kxEventManager* events = Events();
  if (events == nullptr || owner_ == nullptr) return;
  const kxEventArg args[3] = {{0, static_cast<uint32_t>(owner_->GetSide())},
                              {0, static_cast<uint32_t>(sourceFlag)},
                              {0, static_cast<uint32_t>(owner_->isSupport != 0 ? 1 : 0)}};
  events->Send(kxEventNameHash(eventName), 0, 3, args);
}

void kxPlayerDamageExpression::BeginStatusLook(int32_t kind) {
  if (!IsKind(kind) || kind == kElectric || kind == kSteam) return;
  SendHitEvent(kKinds[kind].event, 0);
}

void kxPlayerDamageExpression::EndStatusLook(int32_t kind) {
  if (!IsKind(kind) || kind == kElectric) return;
  kxPlayerDrawDirector* director = owner_ != nullptr ? owner_->GetDrawDirector() : nullptr;
  if (director != nullptr && kind != kFlip && kind != kSlowMotion && kind != kRoast && kind != kSteam)
    director->EndHitLook();
  statusCount_[kind] = 0;
  TryEndLook(kind);
  if (kind == kAbsorb) CancelQueuedBegins(kAbsorb, true);
}

void kxPlayerDamageExpression::EndHitLooks() {
  if (kxPlayerDrawDirector* director = owner_ != nullptr ? owner_->GetDrawDirector() : nullptr)
    director->EndSubHitLook();
  for (int32_t kind = 0; kind < kKindCount; ++kind) hitCount_[kind] = 0;
  for (int32_t kind = 0; kind < kKindCount; ++kind) TryEndLook(kind);
}

void kxPlayerDamageExpression::CancelQueuedBegins(int32_t kind, bool ownSideOnly) {
  kxEventManager* events = Events();
  if (events == nullptr) return;
  const uint32_t hash = kxEventNameHash(kKinds[kind].event);
  zokxVector<kxEventRecord>* queued = events->GetPendingEvents();
  if (queued == nullptr) return;
  for (const kxEventRecord& record : *queued) {
    if (record.nameHash != hash) continue;
    if (ownSideOnly && (record.argCount == 0 || static_cast<int32_t>(record.args[0].value) != owner_->GetSide()))
      continue;
    events->CancelPendingEvent(record);
  }
  kxDelete(queued);
}

void kxPlayerDamageExpression::TryEndLook(int32_t kind) {
  if (!IsKind(kind) || hitCount_[kind] > 0 || statusCount_[kind] > 0 || owner_ == nullptr) return;
  if (kxCharacterEffect* effects = owner_->GetEffects()) effects->StopGroup(kKinds[kind].name, 0);
  // While the fighter is in a hit reaction the next hit may renew the look
  // at once; otherwise begins still queued for this kind would restart it.
  const kxPlayerActionManager& actions = owner_->GetActionManager();
  if (IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr) return;
  CancelQueuedBegins(kind, kind == kAbsorb);
}

void kxPlayerDamageExpression::HideLooks() {
  kxCharacterEffect* effects = owner_ != nullptr ? owner_->GetEffects() : nullptr;
  if (effects == nullptr) return;
  for (const KindRow& row : kKinds) effects->HideGroup(row.name);
}

void kxPlayerDamageExpression::ShowLooks() {
  kxCharacterEffect* effects = owner_ != nullptr ? owner_->GetEffects() : nullptr;
  if (effects == nullptr) return;
  for (const KindRow& row : kKinds) effects->ShowGroup(row.name);
}

void kxPlayerDamageExpression::ChangeDrawDirector(int32_t kind, int32_t sourceFlag) {
  kxPlayerDrawDirector* director = owner_->GetDrawDirector();
  if (director == nullptr) return;
  const bool hit = sourceFlag == 1;
  switch (kind) {
    case kPoison:
    case kVirus:
    case kHeavy:
    case kAging: hit ? director->BeginSubHitLook(0) : director->BeginHitLook(0); break;
    case kBurn: hit ? director->BeginSubHitLook(3) : director->BeginHitLook(3); break;
    case kFreeze: hit ? director->BeginSubHitLook(1) : director->BeginHitLook(1); break;
    case kElectric: director->BeginSubHitLook(2); break;
    case kHairPlant: director->BeginHitLook(0); break;
    case kSnails: director->BeginSnailsLook(); break;
    default: break;
  }
}

void kxPlayerDamageExpression::StartLook(int32_t kind, int32_t sourceFlag) {
  (void)sourceFlag;
  kxCharacterEffect* effects = owner_->GetEffects();
  if (effects == nullptr) return;
  effects->StopGroup(kKinds[kind].name, 0);
  const int32_t variant = kind == kAging ? 0 : owner_->GetEffectVariant();
  char name[32];
  for (int32_t n = 0; n < kKinds[kind].played; ++n) {
    const LookEffect& e = kKinds[kind].effects[n];
    EffectName(name, kind, n);
    if (e.follow != 0) {
      effects->PlayOnCoord(e.effectId, name, e.coord, nullptr, 0, 0, nullptr, variant);
    } else {
      effects->PlayOnCoordFixed(e.effectId, name, e.coord, nullptr, 0, 0, nullptr, variant);
    }
  }
}

void kxPlayerDamageExpression::OnEvent(const kxEventRecord& event) {
  if (owner_ == nullptr) return;
  if (owner_->IsDead() && !owner_->IsDying()) return;
  static const uint32_t kShaderOff = kxEventNameHash("BeginShaderOffDirection");
  static const uint32_t kShaderOn = kxEventNameHash("EndShaderOffDirection");
  if (event.nameHash == kShaderOff || event.nameHash == kShaderOn) {
    kxCharacterEffect* effects = owner_->GetEffects();
    if (effects == nullptr) return;
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      if (!HiddenByShaderOff(kind)) continue;
      event.nameHash == kShaderOff ? effects->HideGroup(kKinds[kind].name) : effects->ShowGroup(kKinds[kind].name);
    }
    return;
  }
  static const uint32_t* const kBeginHashes = [] {
    static uint32_t hashes[kKindCount];
    for (int32_t kind = 0; kind < kKindCount; ++kind) hashes[kind] = kxEventNameHash(kKinds[kind].event);
    return hashes;
  }();
  int32_t kind = -1;
  for (int32_t k = 0; k < kKindCount; ++k) {
    if (kBeginHashes[k] == event.nameHash) kind = k;
  }
  if (kind < 0 || event.argCount < 3) return;
  const int32_t side = static_cast<int32_t>(event.args[0].value);
  const int32_t sourceFlag = static_cast<int32_t>(event.args[1].value);
  const int32_t supportFlag = static_cast<int32_t>(event.args[2].value);
  if (side != owner_->GetSide()) return;
  if (kind != kPoison && supportFlag != (owner_->isSupport != 0 ? 1 : 0)) return;
  if (sourceFlag == 1) {
    if (kind == kFlip || kind == kSlowMotion) return;
    hitCount_[kind] = Saturate(static_cast<int64_t>(hitCount_[kind]) + 1);
  } else {
    if (kind == kElectric) return;
    statusCount_[kind] = Saturate(static_cast<int64_t>(statusCount_[kind]) + 1);
  }
  ChangeDrawDirector(kind, sourceFlag);
  if (static_cast<int64_t>(hitCount_[kind]) + statusCount_[kind] == 1) StartLook(kind, sourceFlag);
}

void kxPlayerDamageExpression::OnHit(int32_t effectId, const zokxVector3& position, const char* coordName,
                                     const kxFlagSet128& attributes, int32_t damageKind, int32_t damageEffectIndex) {
  if (owner_ == nullptr) return;
  // The hit effect lands somewhere within 30 units of the contact. These
  // draws only place effects; no simulation step reads this generator.
  kxEffectRequest request;
  if (coordName != nullptr) {
    request.SetCoord(coordName);
  } else {
    request.SetPosition(position);
  }
  const float length = kxRandomFloat() * 30.0f;
  const float azimuth = kxRandomFloat() * 6.2831853f;
  const float elevation = kxRandomFloat() * 3.14159265f - 1.57079633f;
  request.SetOffset(zokxVector3(std::cos(elevation) * std::cos(azimuth) * length, std::sin(elevation) * length,
                                std::cos(elevation) * std::sin(azimuth) * length));
  kxCharacterEffect* effects = owner_->GetEffects();
  if (effects != nullptr && damageKind != 7 && damageKind != 12 && damageKind != 13 && damageKind != 19)
    effects->PlayRequest(effectId, "HIT", request);

  if (damageKind != 0) {
    for (const HitLook& look : kHitLooks) {
      if (look.effectId == effectId) SendHitEvent(kKinds[look.kind].event, look.sourceFlag);
    }
  }
  const int32_t combo = owner_->GetComboCount();
  if (attributes.Has(58) && combo == 0) SendHitEvent(kKinds[kElectric].event, 1);
  if (effectId == 5 && combo == 0) {
    if (damageEffectIndex >= 51 && damageEffectIndex <= 53) SendHitEvent(kKinds[kElectric].event, 1);
    if ((damageEffectIndex == 54 || damageEffectIndex == 55) && damageKind != 0) SendHitEvent(kKinds[kBurn].event, 1);
  }
  if (effects != nullptr && attributes.Has(56))
    effects->PlayOnCoord(162, "ADDITIONAL_HIT", "head", nullptr, 0, 0, nullptr, -1);
  // Steam is a status-started look that every hit renews: a hit without
  // attribute 64 ends it.
  statusCount_[kSteam] = 0;
  TryEndLook(kSteam);
  if (attributes.Has(64)) SendHitEvent(kKinds[kSteam].event, 0);
}

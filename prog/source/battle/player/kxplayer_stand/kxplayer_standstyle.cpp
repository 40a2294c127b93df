#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

#include <algorithm>
#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/cpu/kxcpuconditionkeys.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_StandStyle, "kxPlayer_StandStyle", kxPlayer);

namespace {

// The length of b - a after removing its component along `up`.
float DistanceAcross(const zokxVector3& a, const zokxVector3& b, const zokxVector3& up) {
  zokxVector3 d(b.x - a.x, b.y - a.y, b.z - a.z);
  const float along = d.x * up.x + d.y * up.y + d.z * up.z;
  d = zokxVector3(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The Stand-out variants of the base animations.
struct AnmPair {
  int32_t base;
  int32_t standOut;
};
constexpr AnmPair kStandAnimations[] = {{41, 51}, {42, 52}, {258, 267}};

}  // namespace

kxPlayer_StandStyle::~kxPlayer_StandStyle() {
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->DestroyHitShapes();
    s->owner = nullptr;
  }
  standCharacter_ = nullptr;
}

void kxPlayer_StandStyle::SetStandCharacter(kxCharacter_Stand* value, int32_t charaId) {
  stand = value;
  standCharacter_ = value;
  standCharaId = charaId;
}

void kxPlayer_StandStyle::ForgetStand(const kxCharacter_Stand* value) {
  if (value == nullptr || value != standCharacter_) return;
  if (stand == standCharacter_) stand = nullptr;
  standCharacter_ = nullptr;
}

bool kxPlayer_StandStyle::IsStandOut() const { return stand != nullptr && stand->IsActive() != 0 && standOut != 0; }

int32_t kxPlayer_StandStyle::MapStandAnimation(int32_t* outId, int32_t inId) const {
  if (outId == nullptr) return 0;
  *outId = inId;
  if (!IsStandOut() || standRush != 0) return 0;
  for (const AnmPair& pair : kStandAnimations) {
    if (pair.base != inId) continue;
    *outId = pair.standOut;
    return 1;
  }
  return 0;
}

kxCharacter_Stand* kxPlayer_StandStyle::ActiveStand() const {
  kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && s->IsActive() != 0 ? s : nullptr;
}

// ---- Summoning ----

void kxPlayer_StandStyle::StandOn() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 1;
  s->SetComeOutEnabled(0);
  s->RequestStandState("In");
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (GetSide() == 0 && duel != nullptr && duel->GetJudge().HasGoals())
    kxGame::Get().owned.duelManager->GetJudge().NotifyScm("SCM_STAND_ON", false);
}

void kxPlayer_StandStyle::StandOff() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 0;
  s->SetComeOutEnabled(0);
  s->RequestStandState("Out");
}

void kxPlayer_StandStyle::StandOnNow(int32_t effect) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 1;
  s->SetComeOutEnabled(0);
  s->ShowStand(effect);
}

void kxPlayer_StandStyle::StandOffNow(int32_t effect) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 0;
  s->SetComeOutEnabled(0);
  s->HideStand(effect);
}

void kxPlayer_StandStyle::StandShow(int32_t effect) { StandOnNow(effect); }

void kxPlayer_StandStyle::StandHide(int32_t effect) { StandOffNow(effect); }

void kxPlayer_StandStyle::StandComeOut(int32_t effect, int32_t throughIn) {
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standOut != 0) s->ComeOut(effect, throughIn);
}

void kxPlayer_StandStyle::StandGoIn(int32_t effect) {
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standOut != 0) s->GoIn(effect);
}

void kxPlayer_StandStyle::LinkStand() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->follow = 1;
  s->motionFollow = 1;
  s->Link();
}

void kxPlayer_StandStyle::UnlinkStand() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->follow = 0;
  s->motionFollow = 0;
  s->Unlink();
}

void kxPlayer_StandStyle::StartStandRush() {
  standRush = 1;
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->motionFollow = 0;
    s->follow = 0;
  }
}

void kxPlayer_StandStyle::EndStandRush() {
  standRush = 0;
  standOut = 0;
}

void kxPlayer_StandStyle::PrepareStandForRound() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  savedStandOut = standOut;
  s->RestoreDefaultOffsets();
  s->ReturnToOwnerIfDone(1);
  StandOffNow(0);
}

void kxPlayer_StandStyle::RestoreStandForRound() {
  if (savedStandOut != 0) StandOnNow(1);
}

// ---- Events ----

bool kxPlayer_StandStyle::SendOwnActionEvent(int32_t kind, int32_t argument) {
  return GetActionManager().NotifyMotionEvent(kind, argument);
}

bool kxPlayer_StandStyle::SendActionEvent(int32_t kind, int32_t argument) {
  bool result = SendOwnActionEvent(kind, argument);
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standRush == 0)
    result = s->SendOwnActionEvent(kind, argument) && result;
  return result;
}

// ---- Set-up and steps ----

void kxPlayer_StandStyle::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                      const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->SetOwner(this);
  s->SetupStand(standCharaId, side, 0, sideSetting, isSupport);
}

void kxPlayer_StandStyle::RegisterTasks() {
  kxPlayer::RegisterTasks();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->CreateHitShapes(GetSide());
}

void kxPlayer_StandStyle::PreCtrl() {
  kxPlayer::PreCtrl();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->PreCtrl();
}

void kxPlayer_StandStyle::Ctrl() {
  kxPlayer::Ctrl();
  if (kxCharacter_Stand* s = ActiveStand()) s->Ctrl();
}

void kxPlayer_StandStyle::PostCtrlAnmAndMove() {
  if (kxCharacter_Stand* s = ActiveStand()) s->CtrlAnmAndMove();
}

void kxPlayer_StandStyle::PostAfterCharacterCollisionA() {
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop())
    if (kxCharacter_Stand* s = ActiveStand()) s->AfterCharacterCollisionA();
}

void kxPlayer_StandStyle::PostAfterCharacterCollisionWork() {
  kxCharacter_Stand* s = ActiveStand();
  if (s == nullptr) return;
  s->AfterCharacterCollisionWork();
  s->RefreshModelTransform();
  s->UpdateFaceAndEffects();
}

void kxPlayer_StandStyle::ExecuteDelayedFunctions() {
  kxPlayer::ExecuteDelayedFunctions();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ExecuteDelayedFunctions();
}

float kxPlayer_StandStyle::GetEnemyDistance() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0.0f;
  const zokxVector3& own = IsStandOn() ? stand->GetPositionRef() : GetPositionRef();
  const kxPlayer_StandStyle* standEnemy = IsKindOf<const kxPlayer_StandStyle>(enemy);
  const zokxVector3& theirs =
      standEnemy != nullptr && standEnemy->IsStandOn() ? standEnemy->stand->GetPositionRef() : enemy->GetPositionRef();
  const float viaStands = DistanceAcross(own, theirs, GetUp());
  const float bodies = DistanceAcross(GetPositionRef(), enemy->GetPositionRef(), GetUp());
  return std::min(viaStands, bodies);
}

void kxPlayer_StandStyle::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kOn("STND_ON"), kOff("STND_OFF");
  keys->push_back(IsStandOn() ? kOn.hash : kOff.hash);
}

void kxPlayer_StandStyle::EvalCpuDistance(zokxVector<uint32_t>* keys) const {
  kxAppendCpuDistanceKeys(GetEnemyDistance(), keys);
}

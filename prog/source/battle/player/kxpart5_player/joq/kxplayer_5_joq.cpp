#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_f.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_l.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_s.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spm_02_ready.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_placement.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_reload.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_shoot.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_sty_01.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/ui/char/kxuibattlechar_5_joq.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "math/zokxquaternion.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_JOQ, "kxPlayer_5_JOQ", kxPlayer);

namespace {

using V3 = zokxVector3;

V3 Add(const V3& a, const V3& b) { return V3(a.x + b.x, a.y + b.y, a.z + b.z); }
V3 Sub(const V3& a, const V3& b) { return V3(a.x - b.x, a.y - b.y, a.z - b.z); }
V3 Scale(const V3& a, float s) { return V3(a.x * s, a.y * s, a.z * s); }
float Distance(const V3& a, const V3& b) { return Sub(a, b).Length(); }
V3 Unit(const V3& v) {
  const float length = v.Length();
  return length > 0.0f ? Scale(v, 1.0f / length) : v;
}

// Companion offsets in the duel frame, one per companion.
constexpr float kHomeOffsets[kxPlayer_5_JOQ::kYovCount][3] = {{20, 10, 60},   {-60, 10, 10}, {50, 10, -80},
                                                              {-35, -10, 60}, {60, -10, 0},  {-50, -10, -80}};
// The two placement patterns (entries 0-2) and the jump-off offsets.
constexpr float kPlacementOffsets[2][3][3] = {{{50, 10, -80}, {-60, 10, 10}, {20, 10, 60}},
                                              {{-50, -10, -80}, {60, -10, 0}, {-35, -10, 60}}};
constexpr float kJumpOffsets[kxPlayer_5_JOQ::kYovCount][3] = {{-100, 10, 160}, {-200, 10, -30}, {-20, 10, 90},
                                                              {-10, -10, 160}, {-200, -10, 80}, {-100, -10, 0}};
// Turn rates of the motion by state (index = state).
constexpr float kYovRates[10] = {0.2f, 0.2f, 0.75f, 1.0f, 0.2f, 0.3f, 0.2f, 1.0f, 1.0f, 0.75f};

// The six part models of the companions.
constexpr const char* kYovParts[kxPlayer_5_JOQ::kYovCount] = {"5yov01", "5yov02", "5yov03",
                                                              "5yov05", "5yov06", "5yov07"};
// The pistol parts shown only while the fighter receives a super attack.
constexpr const char* kPistolParts[5] = {"w5joq01t0 pistol", "w5joq01t0 pistol_trigger", "w5joq01t0 pistol_cylinder",
                                         "w5joq01t0 pistol_cylinder01", "w5joq01t0 pistol_point"};

// Status conditions that keep the style button from the companions.
constexpr int32_t kBlockingConditions[4] = {5, 12, 28, 48};
constexpr int32_t kStyleButton = 9;
// The special moves that hold the kicked companions back.
bool HoldsKickers(int32_t id) { return id == 80 || id == 81 || (id >= 87 && id <= 92); }
// Half a turn is 32768 units.
constexpr float kUnitsPerRadian = 32768.0f / 3.14159265358979f;

int32_t YawUnits(const V3& v) { return static_cast<int32_t>(std::lround(std::atan2(v.y, v.x) * kUnitsPerRadian)); }

}  // namespace

kxPlayer_5_JOQ::kxPlayer_5_JOQ(kxCharacterManager& manager) : kxPlayer(manager) {
  InitYovSlots();
  // Medium, heavy, the third special move and the super attack on heavy.
  SetEasyBeatStep(0, kPlActAtkM, 6, 0);
  SetEasyBeatStep(1, kPlActAtkH, 7, 0);
  SetEasyBeatStep(2, 69, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  m_crisisKind = 2;
}

kxPlayer_5_JOQ::~kxPlayer_5_JOQ() {
  // The companions' effects loop: they end with the fighter, before the
  // battle's effect files go.
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->StopByName(GetYovName(i).c_str(), 0);
  reloadMoveIds.shrink_to_fit();
  bullets.clear();
}

// ---- Queries

const zokxString& kxPlayer_5_JOQ::GetYovName(int32_t index) {
  static const zokxString names[kYovCount] = {"YOV_No1", "YOV_No2", "YOV_No3", "YOV_No5", "YOV_No6", "YOV_No7"};
  static const zokxString empty;
  return index >= 0 && index < kYovCount ? names[index] : empty;
}

zokxVector3 kxPlayer_5_JOQ::HomeOffset(int32_t index) {
  if (index < 0 || index >= kYovCount) return V3(0.0f, 0.0f, 0.0f);
  return V3(kHomeOffsets[index][0], kHomeOffsets[index][1], kHomeOffsets[index][2]);
}

void kxPlayer_5_JOQ::InitYovSlots() {
  for (int32_t i = 0; i < kYovCount; ++i) {
    YovSlot& s = yovSlots[i];
    s.effectNumber = kYovEffect + i;
    s.position = HomeOffset(i);
    s.direction = V3(1.0f, 0.0f, 0.0f);
    s.state = kYovNone;
    s.target = V3(0.0f, 0.0f, 0.0f);
    s.riddenBulletId = -1;
  }
}

int32_t kxPlayer_5_JOQ::CountIdleYovs() const {
  int32_t n = 0;
  for (const YovSlot& s : yovSlots) n += s.state == kYovIdle ? 1 : 0;
  return n;
}

int32_t kxPlayer_5_JOQ::GetYovState(int32_t index) const {
  return index >= 0 && index < kYovCount ? yovSlots[index].state : kYovNone;
}

bool kxPlayer_5_JOQ::IsReloadAction() const {
  const int32_t current = GetActionManager().GetCurrentId();
  for (int32_t id : reloadMoveIds)
    if (id == current) return true;
  return false;
}

bool kxPlayer_5_JOQ::HasIdleYov() const { return magazine > 0 && CountIdleYovs() > 0; }

bool kxPlayer_5_JOQ::HasIdleYovs(int32_t count) const { return count > 0 && CountIdleYovs() >= count; }

bool kxPlayer_5_JOQ::IsAnyYovPlaced() const {
  for (const YovSlot& s : yovSlots)
    if (s.state == kYovPlaced) return true;
  return false;
}

// ---- The duel frame and the model's points

bool kxPlayer_5_JOQ::DuelFrame(V3* x, V3* y, V3* z) const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  kxDuelManager::Vec3 f, s, u;
  if (duel->GetDuelBasis(&f, &s, &u) == 0) return false;
  *x = V3(f.x, f.y, f.z);
  *y = V3(s.x, s.y, s.z);
  *z = V3(u.x, u.y, u.z);
  return true;
}

zokxVector3 kxPlayer_5_JOQ::InDuelFrame(const V3& offset, bool* applied) const {
  V3 x, y, z;
  *applied = DuelFrame(&x, &y, &z);
  if (!*applied) return V3(0.0f, 0.0f, 0.0f);
  return Add(Add(Scale(x, offset.x), Scale(y, offset.y)), Scale(z, offset.z));
}

bool kxPlayer_5_JOQ::CylinderPoint(V3* out, bool fallback) const {
  if (GetCoordPosition(out, kCylinderCoord)) return true;
  return fallback && GetCoordPosition(out, kRightHandCoord);
}

zokxVector3 kxPlayer_5_JOQ::HomePlace(int32_t index) const {
  V3 p = GetPositionRef();
  V3 breast;
  if (GetCoordPosition(&breast, kBreastCoord)) p.z = breast.z;
  bool applied = false;
  const V3 offset = InDuelFrame(HomeOffset(index), &applied);
  if (applied) {
    p = Add(p, offset);
    if (p.z < 10.0f) p.z = 10.0f;
  }
  return p;
}

zokxVector3 kxPlayer_5_JOQ::EnemyChest() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return V3(0.0f, 0.0f, 0.0f);
  V3 p = enemy->GetPositionRef();
  p.z += 0.6f * enemy->GetBodyHeight();
  return p;
}

// ---- Companion effects

bool kxPlayer_5_JOQ::StartYovEffect(int32_t index) {
  const zokxString& name = GetYovName(index);
  kxCharacterEffect* effects = GetEffects();
  if (name.empty() || effects->IsPlaying(name.c_str())) return true;
  kxEffectRequest request;
  request.SetPosition(yovSlots[index].position);
  request.SetPattern(GetColour());
  effects->PlayRequest(yovSlots[index].effectNumber, name.c_str(), request);
  return true;
}

bool kxPlayer_5_JOQ::PlayYovInEffect(int32_t index) {
  const zokxString& name = GetYovName(index);
  kxCharacterEffect* effects = GetEffects();
  if (name.empty() || !effects->IsPlaying(name.c_str())) return true;
  const zokxString in = name + "In";
  effects->StopByName(in.c_str(), 10);
  effects->PlayAt(kYovInEffect, in.c_str(), yovSlots[index].position, 0, GetColour());
  return true;
}

bool kxPlayer_5_JOQ::PlayYovDeadEffect(int32_t index) {
  const zokxString& name = GetYovName(index);
  kxCharacterEffect* effects = GetEffects();
  if (name.empty() || !effects->IsPlaying(name.c_str())) return true;
  const zokxString dead = name + "dead";
  effects->StopByName(dead.c_str(), 10);
  effects->PlayAt(kYovDeadEffect, dead.c_str(), yovSlots[index].position, 0, GetColour());
  return true;
}

void kxPlayer_5_JOQ::PauseYovEffects() {
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->Pause(GetYovName(i).c_str());
}

void kxPlayer_5_JOQ::ResumeYovEffects() {
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->Resume(GetYovName(i).c_str());
}

void kxPlayer_5_JOQ::HideYovEffects() {
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->Hide(GetYovName(i).c_str());
}

void kxPlayer_5_JOQ::ShowYovEffects() {
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->Show(GetYovName(i).c_str());
}

bool kxPlayer_5_JOQ::IsAnyYovEffectPlaying() const {
  for (int32_t i = 0; i < kYovCount; ++i)
    if (GetEffects()->IsPlaying(GetYovName(i).c_str())) return true;
  return false;
}

// ---- Companions

bool kxPlayer_5_JOQ::HasCompanionOut() const { return kxPlayer::HasCompanionOut() || IsAnyYovEffectPlaying(); }

void kxPlayer_5_JOQ::CtrlYovs() {
  if (!IsPresent() || !IsCtrlEnabled()) return;
  if (IsTimeStopped()) {
    // A blow taken as the time stop begins still moves the companions for
    // the reaction's first two frames.
    if (!IsTimeStopWindow()) {
      PauseYovEffects();
      return;
    }
    ResumeYovEffects();
  }
  if (!IsInHitStop() && !IsHitStopPending()) {
    UpdateYovMotion(false);
    UpdateYovArrival();
  }
}

bool kxPlayer_5_JOQ::IsTimeStopWindow() const {
  const kxPlayerActionManager& m = GetActionManager();
  if (IsKindOf<kxPlAct_Damage>(m.GetCurrentAction()) == nullptr) return false;
  const float unitsPerFrame = 3000.0f / static_cast<float>(kxActionFrameRate());
  return static_cast<float>(m.GetClock()) / unitsPerFrame <= 2.0f;
}

void kxPlayer_5_JOQ::UpdateYovMotion(bool snap) {
  const V3 facing = GetFacingTarget();
  for (int32_t i = 0; i < kYovCount; ++i) {
    YovSlot& s = yovSlots[i];
    V3 target = s.position;
    V3 direction = s.direction;
    switch (s.state) {
      case kYovToGun: CylinderPoint(&target, true); break;
      case kYovLoaded:
      case kYovHhaToGun: CylinderPoint(&target, false); break;
      case kYovGhaHold:
      case kYovHhaLoaded: GetCoordPosition(&target, kBreastCoord); break;
      case kYovIdle:
        target = HomePlace(i);
        direction = facing;
        break;
      case kYovPlaced:
        target = s.target;
        direction = s.targetDirection;
        break;
      default: break;
    }
    const float rate = snap ? 1.0f : kYovRates[s.state >= 0 && s.state < 10 ? s.state : 0];
    const V3 flat(target.x - s.position.x, target.y - s.position.y, 0.0f);
    if (flat.Length() > kArrivalReach) direction = Unit(flat);
    // Turn about z from the current yaw toward the new one.
    zokxQuaternion from, to, turned;
    zokxQuaternion::RotationZ(from, static_cast<float>(YawUnits(s.direction)) / kUnitsPerRadian);
    zokxQuaternion::RotationZ(to, static_cast<float>(YawUnits(direction)) / kUnitsPerRadian);
    zokxQuaternion::Slerp(from, turned, to, rate);
    V3 x(1.0f, 0.0f, 0.0f);
    zokxQuaternion::RotateVector(turned, s.direction, x);
    V3 moved;
    zokxVector3::Lerp(s.position, moved, target, rate);
    s.position = moved;
    const char* name = GetYovName(i).c_str();
    GetEffects()->SetPosition(name, s.position);
    GetEffects()->SetExtraVector(name, s.direction);
  }
}

void kxPlayer_5_JOQ::UpdateYovArrival() {
  if (!kxGame::IsEvenDuelFrame()) return;
  bool release = true;
  for (const BulletRecord& r : bullets)
    if (r.bulletType >= 1 && r.bulletType <= 3) release = false;
  const kxPlayerActionManager& m = GetActionManager();
  if (HoldsKickers(m.GetCurrentId()) || (m.IsPendingValid() && HoldsKickers(m.GetPending().id))) release = false;
  for (int32_t i = 0; i < kYovCount; ++i) {
    YovSlot& s = yovSlots[i];
    if (s.state == kYovToGun || s.state == kYovHhaToGun) {
      V3 p;
      if (!CylinderPoint(&p, s.state == kYovToGun)) continue;
      if (Distance(s.position, p) >= kArrivalReach) continue;
      s.position = p;
      GetEffects()->StopByName(GetYovName(i).c_str(), 0);
      if (s.state == kYovToGun) {
        s.state = kYovLoaded;
        ++loadedCount;
      } else {
        s.state = kYovHhaLoaded;
      }
    } else if (s.state == kYovKicking && release) {
      s.state = kYovIdle;
    }
  }
}

bool kxPlayer_5_JOQ::CallYovToGun() {
  if (!HasIdleYov()) return false;
  for (YovSlot& s : yovSlots) {
    if (s.state != kYovIdle) continue;
    s.state = kYovToGun;
    return true;
  }
  return false;
}

bool kxPlayer_5_JOQ::PlaceYovs(int32_t count) {
  if (!HasIdleYovs(1)) return false;
  int32_t n = count;
  for (int32_t i = 0; i < kYovCount && n > 0; ++i) {
    YovSlot& s = yovSlots[i];
    if (s.state != kYovIdle) continue;
    V3 p(0.0f, 0.0f, 0.0f);
    GetCoordPosition(&p, kLeftHandCoord);
    float spread = 60.0f;
    if (count >= 2) {
      V3 offset(0.0f, 0.0f, 0.0f);
      if (n >= 1 && n <= 3) {
        const float* e = kPlacementOffsets[placementPattern & 1][n - 1];
        offset = V3(e[0], e[1], e[2]);
      }
      bool applied = false;
      const V3 world = InDuelFrame(offset, &applied);
      if (applied) p = Add(p, world);
      spread = 30.0f;
    }
    p.z += RandSigned(spread);
    s.position = p;
    s.target = p;
    if (s.target.z < 30.0f) s.target.z = 30.0f;
    s.targetDirection = s.direction;
    s.state = kYovPlaced;
    --n;
  }
  if (count >= 2) placementPattern = placementPattern == 0 ? 1 : 0;
  return n == 0;
}

void kxPlayer_5_JOQ::ResetYovs(bool forced) {
  for (int32_t i = 0; i < kYovCount; ++i) {
    YovSlot& s = yovSlots[i];
    if (!forced && (s.state == kYovRiding || s.state == kYovKicking)) continue;
    s.state = kYovIdle;
    s.riddenBulletId = -1;
    StartYovEffect(i);
  }
  loadedCount = 0;
}

void kxPlayer_5_JOQ::StartGhaYovs() {
  for (int32_t i = 0; i < kYovCount; ++i) {
    yovSlots[i].state = kYovGhaHold;
    GetEffects()->StopByName(GetYovName(i).c_str(), 0);
  }
  loadedCount = 0;
}

void kxPlayer_5_JOQ::StartHhaYovs() {
  for (YovSlot& s : yovSlots) s.state = kYovHhaToGun;
  loadedCount = 0;
}

void kxPlayer_5_JOQ::RemoveAllYovs() {
  for (int32_t i = 0; i < kYovCount; ++i) {
    yovSlots[i].state = kYovNone;
    PlayYovDeadEffect(i);
  }
  loadedCount = 0;
}

bool kxPlayer_5_JOQ::CanDropRiders(bool pending) const {
  const kxPlayerActionManager& m = GetActionManager();
  const int32_t id = pending ? m.GetPending().id : m.GetCurrentId();
  if (IsKindOf<kxPlAct_Damage>(m.GetAction(id)) != nullptr) return false;
  if (id == kPlActStyle || id == 130 || id == 131 || id == 132 || id == kPlActProvoke) return false;
  return !kxBattleDirectionManager::IsDirecting(-1);
}

bool kxPlayer_5_JOQ::CanCallYov(bool pending) const {
  const kxPlayerActionManager& m = GetActionManager();
  const int32_t id = pending ? m.GetPending().id : m.GetCurrentId();
  if (IsKindOf<kxPlAct_Damage>(m.GetAction(id)) != nullptr) return false;
  if ((id >= 49 && id <= 111) || id == kPlActThrow || id == kPlActStyle || id == 130 || id == 131 || id == 132 ||
      id == kPlActProvoke || id == kPlActGaugeCancel || (id >= 136 && id <= 138))
    return false;
  return !IsFreezeCountingA() && !IsHitStopRequested();
}

// ---- Bullets

bool kxPlayer_5_JOQ::CanShoot(int32_t bulletType) const {
  if (IsSupportFighter()) return true;
  bool placed = false;
  for (const YovSlot& s : yovSlots) placed = placed || s.state == kYovPlaced || s.state == kYovKicking;
  if (bulletType == 0) return magazine > 0;
  if (bulletType >= 1 && bulletType <= 3) return placed && magazine > 0;
  return bulletType == 4 || bulletType == 5;
}

kxGameObjectSkill* kxPlayer_5_JOQ::FindBullet(const BulletRecord& record) const {
  if (record.skillId == -1) return nullptr;
  kxGameObjectSkill* skill = FindSkillObject(record.skillId);
  return skill != nullptr && skill->side == GetSide() ? skill : nullptr;
}

int32_t kxPlayer_5_JOQ::SelectPlacedYov(const V3& position, const BulletRecord& record) const {
  if (record.bulletType < 1 || record.bulletType > 3) return -1;
  int32_t chosen = -1;
  float nearest = 9999.0f;
  for (int32_t i = 0; i < kYovCount; ++i) {
    const YovSlot& s = yovSlots[i];
    if ((s.state != kYovPlaced && s.state != kYovKicking) || record.used[i] != 0) continue;
    if (record.bulletType == 1) return i;
    if (record.bulletType == 2) {
      chosen = i;
    } else {
      const float d = Distance(s.position, position);
      if (d < nearest) {
        nearest = d;
        chosen = i;
      }
    }
  }
  return chosen;
}

zokxVector3 kxPlayer_5_JOQ::GetAimPoint(const V3& position, const BulletRecord& record) const {
  const int32_t next = SelectPlacedYov(position, record);
  return next >= 0 ? yovSlots[next].position : EnemyChest();
}

namespace {

// The bullet flies toward `aim` at its speed, its body turned along.
void SteerBullet(kxGameObjectSkill* skill, const V3& aim, const V3& fallback, V3* direction) {
  const V3 d = Sub(aim, skill->GetPositionRef());
  const float length = d.Length();
  if (length > 0.0f) {
    const float speed = skill->velocity.Length();
    *direction = Scale(d, 1.0f / length);
    skill->velocity = Scale(*direction, speed);
    skill->FaceVelocity();
  } else {
    *direction = fallback;
  }
  skill->RestartTime(0);
}

}  // namespace

void kxPlayer_5_JOQ::OnBulletFired(int32_t bulletType, int32_t skillId) {
  if (magazine < 1) return;
  kxGameObjectSkill* skill = FindSkillObject(skillId);
  if (skill == nullptr) return;
  BulletRecord record;
  record.skillId = skillId;
  record.bulletType = bulletType;
  if (bulletType == 4) {
    skill->FireEvent(0);
    loadedCount = 0;
    ++magazine;
  } else {
    // The shot's hits count half toward a combo's repetition limits, as
    // the moves that lead through it do.
    kxActionComboWeight* weights = GetActionManager().GetComboWeight();
    if (weights != nullptr && weights->GetEntry(skill->creatorActionId) != nullptr)
      weights->SetAll(skill->creatorActionId, 0.5f);
    skill->FireEvent(loadedCount);
    record.riders = loadedCount;
    int32_t boarding = loadedCount;
    for (YovSlot& s : yovSlots) {
      if (boarding <= 0) break;
      if (s.state != kYovLoaded) continue;
      s.state = kYovRiding;
      s.riddenBulletId = skillId;
      --boarding;
    }
    loadedCount = 0;
  }
  if (bulletType != 0 && bulletType != 4) {
    const int32_t next = SelectPlacedYov(skill->GetPositionRef(), record);
    const V3 aim = next >= 0 ? yovSlots[next].position : EnemyChest();
    record.lastAimedIndex = next;
    V3 direction;
    SteerBullet(skill, aim, GetFacingTarget(), &direction);
    zokxMatrix44 muzzle;
    if (GetCoordWorldMatrix(kMuzzleCoord, &muzzle)) direction = V3(-muzzle.m[1][0], -muzzle.m[1][1], -muzzle.m[1][2]);
    const int32_t muzzleSkill = LookupNamedId(GetSkillTable(), kMuzzleSkillIndex);
    if (muzzleSkill >= 0) LaunchSkill(muzzleSkill, skill->GetPositionRef(), Unit(direction), V3(0.0f, 0.0f, 1.0f));
  }
  bullets.push_back(record);
  --magazine;
}

void kxPlayer_5_JOQ::PruneBullets() {
  for (auto it = bullets.begin(); it != bullets.end();) {
    if (FindBullet(*it) != nullptr) {
      ++it;
      continue;
    }
    int32_t riders = it->riders;
    for (int32_t i = 0; i < kYovCount && riders > 0; ++i) {
      YovSlot& s = yovSlots[i];
      if (s.state != kYovRiding || (it->skillId != -1 && s.riddenBulletId != it->skillId)) continue;
      s.state = kYovIdle;
      s.riddenBulletId = -1;
      StartYovEffect(i);
      --riders;
    }
    it = bullets.erase(it);
  }
}

void kxPlayer_5_JOQ::CheckBulletsNearPlaced() {
  for (BulletRecord& r : bullets) {
    kxGameObjectSkill* skill = FindBullet(r);
    if (skill == nullptr || skill->GetAnimationPhase() == 0) continue;
    for (int32_t i = 0; i < kYovCount; ++i) {
      const YovSlot& s = yovSlots[i];
      if ((s.state != kYovPlaced && s.state != kYovKicking) || r.used[i] != 0) continue;
      if (r.lastAimedIndex != -1 && r.lastAimedIndex != i) continue;
      if (Distance(s.position, skill->GetPositionRef()) > kKickReach) continue;
      RedirectBullet(skill, r, i);
      break;
    }
  }
}

void kxPlayer_5_JOQ::RedirectBullet(kxGameObjectSkill* skill, BulletRecord& record, int32_t index) {
  if (skill == nullptr || index < 0 || index >= kYovCount) return;
  if (record.lastAimedIndex != -1 && record.lastAimedIndex != index) return;
  record.used[index] = 1;
  const int32_t next = SelectPlacedYov(skill->GetPositionRef(), record);
  const V3 aim = next >= 0 ? yovSlots[next].position : EnemyChest();
  record.lastAimedIndex = next;
  V3 direction;
  SteerBullet(skill, aim, GetFacingTarget(), &direction);
  yovSlots[index].state = kYovKicking;
  StartYovEffect(index);
  GetEffects()->PlayAt(kKickEffect, nullptr, skill->GetPositionRef(), 1, -1);
}

bool kxPlayer_5_JOQ::HasRiddenBullet() const {
  for (const BulletRecord& r : bullets)
    if (r.bulletType == 0 && r.riders > 0 && FindBullet(r) != nullptr) return true;
  return false;
}

bool kxPlayer_5_JOQ::DropRiders() {
  bool jumped = false;
  V3 x(1.0f, 0.0f, 0.0f), y, z;
  const bool frame = DuelFrame(&x, &y, &z);
  for (BulletRecord& r : bullets) {
    if (r.bulletType != 0 || r.riders <= 0) continue;
    kxGameObjectSkill* skill = FindBullet(r);
    if (skill == nullptr) continue;
    const V3 at = skill->GetPositionRef();
    if (at.z > kDropCeiling) return false;
    V3 flight(skill->velocity.x, skill->velocity.y, 0.0f);
    flight = flight.Length() > 0.0f ? Unit(flight) : GetFacingTarget();
    int32_t taken[kYovCount] = {};
    for (int32_t k = 0; k < r.riders; ++k) {
      int32_t pick = static_cast<int32_t>(Rand() % kYovCount);
      while (taken[pick] != 0) pick = static_cast<int32_t>(Rand() % kYovCount);
      taken[pick] = 1;
      const V3 offset(kJumpOffsets[pick][0], kJumpOffsets[pick][1], kJumpOffsets[pick][2]);
      V3 jump = at;
      if (frame) jump = Add(at, Add(Add(Scale(x, offset.x), Scale(y, offset.y)), Scale(z, offset.z)));
      if (jump.z < 50.0f) jump.z = 50.0f;
      for (int32_t i = 0; i < kYovCount; ++i) {
        YovSlot& s = yovSlots[i];
        if (s.state != kYovRiding) continue;
        s.position = Sub(at, Scale(x, 70.0f));
        s.target = jump;
        s.direction = flight;
        s.targetDirection = flight;
        s.state = kYovPlaced;
        s.riddenBulletId = -1;
        StartYovEffect(i);
        PlayYovInEffect(i);
        jumped = true;
        break;
      }
    }
    skill->RequestAnimation(1);
    r.riders = 0;
    for (int32_t& u : r.used) u = 1;
  }
  if (loadedCount > 0) {
    for (int32_t i = 0; i < kYovCount; ++i) {
      if (yovSlots[i].state != kYovToGun && yovSlots[i].state != kYovLoaded) continue;
      yovSlots[i].state = kYovIdle;
      StartYovEffect(i);
    }
    loadedCount = 0;
  }
  return jumped;
}

void kxPlayer_5_JOQ::CtrlBullets() {
  if (!IsPresent() || !IsCtrlEnabled() || !kxGame::IsEvenDuelFrame()) return;
  PruneBullets();
  if (!IsInHitStop() && !IsHitStopPending()) CheckBulletsNearPlaced();
  PruneBullets();
}

// ---- Overrides

void kxPlayer_5_JOQ::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  if (GetModel() == nullptr) return;
  const bool shown = GetActionManager().GetCurrentId() == kPlActGhhaFollower;
  for (const char* part : kPistolParts) {
    if (shown)
      ShowModelPart(part, nullptr);
    else
      HideModelPart(part, nullptr);
  }
}

void kxPlayer_5_JOQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("RELOAD_ALL")) {
    magazine = kMaxBullets;
  } else if (name.Is("RELOAD_ONE")) {
    magazine = magazine + 1 < kMaxBullets ? magazine + 1 : kMaxBullets;
  } else if (name.Is("PLACEMENT_YOV")) {
    PlaceYovs(1);
  } else if (name.Is("PLACEMENT_YOV_3")) {
    PlaceYovs(3);
  } else if (name.Is("RESET_YOV")) {
    ResetYovs(false);
  } else if (name.Is("HHA_YOV")) {
    StartHhaYovs();
  } else if (name.Is("GHA_YOV")) {
    StartGhaYovs();
  }
}

void kxPlayer_5_JOQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  kxCharacterEffect* effects = GetEffects();
  effects->AddGroup(kYovGroup);
  for (int32_t i = 0; i < kYovCount; ++i) effects->AddToGroup(GetYovName(i).c_str(), kYovGroup);
  for (const char* part : kYovParts) AttachPartModel(part, part, nullptr, nullptr);
}

void kxPlayer_5_JOQ::ResetDamageState() {
  kxPlayer::ResetDamageState();
  ResetYovs(true);
  UpdateYovMotion(true);
  magazine = kMaxBullets;
}

void kxPlayer_5_JOQ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  ResetYovs(true);
  UpdateYovMotion(true);
  magazine = kMaxBullets;
}

void kxPlayer_5_JOQ::ResetMoveState() {
  kxPlayer::ResetMoveState();
  bullets.clear();
  ResetYovs(true);
  UpdateYovMotion(true);
  magazine = kMaxBullets;
}

void kxPlayer_5_JOQ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_5_JOQ_STY_01>(kPlActStyle, "Style", 1);
  AddAction<kxPlAct_5_JOQ_Throw>(kPlActThrow, "Throw", 6);
  // The shots and the moves they lead through count half toward a combo's
  // repetition limits.
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    for (int32_t id : {68, 70, 72, 74, 76, 78, 81, 87, 88, 90, 91, 92}) weights->SetAll(id, 0.5f);
  AddAction<kxPlAct_5_JOQ_GHHA_L>(kPlActGhhaLeader, "GHA_Leader", 6);
  AddAction<kxPlAct_5_JOQ_GHHA_F>(kPlActGhhaFollower, "GHA_Follower", 7);
  // The start costs 200 gauge as it begins; its work words keep the
  // start's reach as every fighter's start does.
  kxPlayerActionManager& m = GetActionManager();
  auto* start = kxNew<kxPlAct_5_JOQ_GHHA_S>(this, &m, "GHA", 6);
  if (start == nullptr) return;
  auto* gauge = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHA", 6);
  if (gauge == nullptr) {
    kxDelete(start);
    return;
  }
  gauge->startConsumption = kGhaConsumption;
  gauge->keepConsumption = 0.0f;
  gauge->checkOnly = 0;
  gauge->SetWorkWords(kGhaConsumption, 0, 0);
  if (!m.RegisterAction(kPlActGhhaStart, gauge)) kxDelete(gauge);
}

void kxPlayer_5_JOQ::ResetForRound() {
  kxPlayer::ResetForRound();
  bullets.clear();
  loadedCount = 0;
  magazine = kMaxBullets;
}

int32_t kxPlayer_5_JOQ::AddGauge(float amount, int32_t kind) {
  if (kind == kGuardGaugeKind && amount > 0.0f && magazine == 4 && !IsTimeStopped()) {
    kxUiBattleChar_5_JOQ::NotifyGuard(GetSide());
    kxPlayerActionManager::NotifyHud(this, kGuardCommand);
    amount = -amount;
  }
  return kxPlayer::AddGauge(amount, kind);
}

void kxPlayer_5_JOQ::Ctrl() {
  kxPlayer::Ctrl();
  CtrlYovs();
  CtrlBullets();
}

void kxPlayer_5_JOQ::EnterReadyState() {
  if (!IsCtrlEnabled()) ResumeYovEffects();
  kxPlayer::EnterReadyState();
}

void kxPlayer_5_JOQ::LeaveReadyState() {
  if (IsCtrlEnabled()) PauseYovEffects();
  kxPlayer::LeaveReadyState();
}

void kxPlayer_5_JOQ::Appear() {
  kxPlayer::Appear();
  if (!IsSnail()) ShowYovEffects();
}

void kxPlayer_5_JOQ::Disappear() {
  kxPlayer::Disappear();
  HideYovEffects();
}

void kxPlayer_5_JOQ::Revive() {
  kxPlayer::Revive();
  ShowYovEffects();
  InitYovSlots();
  for (int32_t i = 0; i < kYovCount; ++i) {
    StartYovEffect(i);
    yovSlots[i].state = kYovIdle;
    yovSlots[i].position = Add(HomeOffset(i), GetPositionRef());
  }
}

void kxPlayer_5_JOQ::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  HideYovEffects();
}

void kxPlayer_5_JOQ::OnSituationFinishEnd(int32_t step) {
  kxPlayer::OnSituationFinishEnd(step);
  HideYovEffects();
}

bool kxPlayer_5_JOQ::HasSnailsAnm() {
  const bool passed = kxPlayer::HasSnailsAnm();
  if (passed) HideYovEffects();
  return passed;
}

bool kxPlayer_5_JOQ::EndSnails() {
  if (!kxPlayer::EndSnails()) return false;
  GetEffects()->PlayAt(kDefEffect, "DEF", GetPositionRef(), 0, -1);
  GetEffects()->SetScale("DEF", V3(1.0f, 1.0f, 1.0f));
  ShowYovEffects();
  return true;
}

void kxPlayer_5_JOQ::OnEvent(const kxEventRecord* event) {
  kxPlayer::OnEvent(event);
  if (event == nullptr || event->argCount <= 0 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  static const uint32_t kEnded = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancelled = kxEventNameHash("CancelTimeStopped");
  if (event->nameHash == kEnded || event->nameHash == kCancelled) ResumeYovEffects();
}

void kxPlayer_5_JOQ::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxPlayer::ModifySkillDamage(hit, skill);
  if (hit == nullptr || skill == nullptr) return;
  for (const BulletRecord& r : bullets) {
    if (r.skillId != skill->objectId) continue;
    const kxSkillActor* actor = skill->GetActor();
    const bool spent = actor == nullptr || actor->contHitsLeft == 0;
    if (r.bulletType >= 0 && r.bulletType <= 3 && r.riders > 0 && spent) hit->attributes.Set(75);
    return;
  }
}

int32_t kxPlayer_5_JOQ::DecideAction() {
  const int32_t decided = kxPlayer::DecideAction();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxHealthManager* health = GetHealthManager();
  if (duel == nullptr || duel->GetJudge().GetRecord(-1).result != 0) return decided;
  if (health != nullptr) {
    if (health->IsStyleSealed()) return decided;
    for (int32_t id : kBlockingConditions)
      if (health->IsConditionActive(id)) return decided;
  }
  kxPlayerInput& input = GetInput();
  bool trigger = false;
  if (IsCpuActive() != 0) {
    const kxCpuSequencer* cpu = GetCpu();
    trigger = cpu != nullptr && cpu->GetStrengthCode() == kStyleButton;
  } else {
    trigger = input.TestButtonAt(kStyleButton, 0, true);
  }
  if (!trigger) return decided;
  int32_t command = 0;
  if (CanDropRiders(decided != 0) && HasRiddenBullet()) {
    if (!DropRiders()) return decided;
    command = kDropCommand;
  } else if (CanCallYov(decided != 0) && HasIdleYov() && CallYovToGun()) {
    command = kCallCommand;
  } else {
    return decided;
  }
  kxPlayerActionManager::NotifyHud(this, command);
  input.MarkUsed(0);
  return decided;
}

void kxPlayer_5_JOQ::SetDead() {
  kxPlayer::SetDead();
  RemoveAllYovs();
  for (int32_t i = 0; i < kYovCount; ++i) GetEffects()->StopByName(GetYovName(i).c_str(), 0);
}

kxPlAct_SpecialMove* kxPlayer_5_JOQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "5joq_spm02_ready") return kxNew<kxPlAct_5_JOQ_SPM_02_Ready>(this, m, name, priority);
  if (kind == "5joq_spm02_shoot") return kxNew<kxPlAct_5_JOQ_SPM_02_Shoot>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_5_JOQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "5joq_placement") return kxNew<kxPlAct_5_JOQ_SPMD_Placement>(inner, this, m, name, priority);
  if (key == "5joq_reload") return kxNew<kxPlAct_5_JOQ_SPMD_Reload>(inner, this, m, name, priority);
  if (key == "5joq_shoot") return kxNew<kxPlAct_5_JOQ_SPMD_Shoot>(inner, this, m, name, priority);
  return nullptr;
}

void kxPlayer_5_JOQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const uint32_t kDamaged = kxHashedName("EC_EN_ACT_DMG_ON").hash;
  static const uint32_t kAirDamaged = kxHashedName("EC_EN_ACT_AIRDMG_ON").hash;
  static const uint32_t kYovSetOk = kxHashedName("EC_YOV_SET_OK").hash;
  static const uint32_t kSetOk = kxHashedName("EC_SET_OK").hash;
  // Each family: "<prefix>BELOW_BULLET_0".."5", then "<prefix>OVER_BULLET_1".."6".
  struct Family {
    uint32_t below[6];
    uint32_t over[6];
  };
  auto make = [](const char* prefix) {
    Family f{};
    char text[64];
    for (int32_t k = 0; k < 6; ++k) {
      std::snprintf(text, sizeof text, "%sBELOW_BULLET_%d", prefix, k);
      f.below[k] = kxHashedName(text).hash;
      std::snprintf(text, sizeof text, "%sOVER_BULLET_%d", prefix, k + 1);
      f.over[k] = kxHashedName(text).hash;
    }
    return f;
  };
  static const Family kRest = make("EC_REST_");
  static const Family kCharge = make("EC_CHARGE_");
  static const Family kSet = make("EC_SET_");
  int32_t loaded = 0, placed = 0;
  for (const YovSlot& s : yovSlots) {
    loaded += s.state == kYovLoaded ? 1 : 0;
    placed += s.state == kYovPlaced ? 1 : 0;
  }
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t action = enemy->GetActionManager().GetCurrentId();
    if (action == kPlActDmgNormal || action == kPlActDmgCollapse) keys->push_back(kDamaged);
    if (action == kPlActDmgAir || action == kPlActDmgRise) keys->push_back(kAirDamaged);
  }
  if (magazine > 0 && placed == 0 && CanCallYov(true) && CanCallYov(false)) keys->push_back(kYovSetOk);
  auto family = [keys](const Family& f, int32_t value, uint32_t afterZero) {
    for (int32_t k = 0; k < 6; ++k) {
      if (value <= k) keys->push_back(f.below[k]);
      if (k == 0 && afterZero != 0 && value == 0) keys->push_back(afterZero);
    }
    for (int32_t k = 1; k <= 6; ++k)
      if (value >= k) keys->push_back(f.over[k - 1]);
  };
  family(kRest, magazine, 0);
  family(kCharge, loaded, kSetOk);
  family(kSet, placed, 0);
}

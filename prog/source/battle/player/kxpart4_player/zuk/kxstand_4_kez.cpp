#include "battle/player/kxpart4_player/zuk/kxstand_4_kez.h"

#include <cmath>
#include <cstring>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_kez_spm.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_KEZ, "kxStand_4_KEZ", kxCharacter_Stand);

namespace {

constexpr const char* kAuraGroup = "T0_01";
constexpr int32_t kLowAuraSlot = 109;
constexpr int32_t kHighAuraSlot = 110;
// The owner's great attack's start and its leader (level 4 holds in them).
constexpr int32_t kGhhaStart = 124, kGhhaLeader = 125;
constexpr int32_t kSkillEventKind = 54, kCoordPlacementKind = 55;
// The fighter whose character text names the level-4 skill.
constexpr int32_t kFighterCharaId = 30;

const kxEffectGroupEntry kLowAura[] = {{kLowAuraSlot, kAuraGroup, "t0"}};
const kxEffectGroupEntry kHighAura[] = {{kHighAuraSlot, kAuraGroup, "t0"}};

// The level-4 skill's two motion-event records: the skill (its name read
// once from the fighter's character text) at the model coordinate "t0".
struct LevelFourSkill {
  kxMotionEventRecord skill{};
  kxMotionEventRecord place{};
  LevelFourSkill() {
    skill.kind = kSkillEventKind;
    place.kind = kCoordPlacementKind;
    std::strncpy(place.text, "t0", sizeof place.text - 1);
    if (const char* name = GetCharaParamText(kFighterCharaId, "SLOT09"))
      std::strncpy(skill.text, name, sizeof skill.text - 1);
  }
};

const LevelFourSkill& LevelFour() {
  static const LevelFourSkill records;
  return records;
}

}  // namespace

kxStand_4_KEZ::kxStand_4_KEZ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_KEZ::kxStand_4_KEZ() { Construct(); }

kxStand_4_KEZ::~kxStand_4_KEZ() = default;

void kxStand_4_KEZ::Construct() {
  // Its own special move of the sixteenth slot is never substituted.
  GetActionManager().SetSubstitutionExempt(82, 1);
}

bool kxStand_4_KEZ::IsOwnerStandOn() const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  return style != nullptr && style->IsStandOut();
}

int32_t kxStand_4_KEZ::OwnerActionId() const { return owner != nullptr ? owner->GetActionManager().GetCurrentId() : 0; }

void kxStand_4_KEZ::AddElectric(float first, float second) {
  if (electricity.GetValue() <= kHalfMark) {
    electricity.AddClamped(first);
    if (electricity.GetValue() < kHalfMark) return;
    electricity.SetRatio(0.5f);
  }
  electricity.AddClamped(second);
}

uint32_t kxStand_4_KEZ::LevelConditionBit(int32_t level) {
  return level >= 1 && level <= kMaxLevel ? 0x100u << (level - 1) : 0u;
}

void kxStand_4_KEZ::UpdateElectricLevel() {
  const float x = electricity.GetValue();
  int32_t level = 0;
  const int32_t action = OwnerActionId();
  if (electricLevel == kMaxLevel && (IsOwnerStandOn() || action == kGhhaStart || action == kGhhaLeader)) {
    level = x > 0.0f ? kMaxLevel : 0;
  } else {
    level = x > 100.0f ? 4 : x > 70.0f ? 3 : x > 30.0f ? 2 : x > 0.0f ? 1 : 0;
  }
  SetElectricLevel(level);
}

void kxStand_4_KEZ::SetElectricLevel(int32_t level) {
  if (level == electricLevel) return;
  const int32_t old = electricLevel;
  electricLevel = level;
  if (old == kMaxLevel || level == kMaxLevel) {
    StopAura();
    StartAura();
  }
  if (level == kMaxLevel) {
    const LevelFourSkill& records = LevelFour();
    if (records.skill.text[0] != '\0') ExecPositionedMotionEvent(&records.skill, &records.place);
  }
  if (level == 0) charged = 0;
  if (level >= 2) charged = 1;
}

void kxStand_4_KEZ::StartAura() {
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr || auraEnabled == 0 || electricLevel == 0 || effects->IsPlaying(kAuraGroup)) return;
  effects->StopGroup(kAuraGroup, 0);
  effects->PlayGroupListCoord(kAuraGroup, electricLevel == kMaxLevel ? kHighAura : kLowAura, 1);
  effects->SetGroupScale(kAuraGroup, auraScale);
  if (IsAuraVisible())
    effects->ShowGroup(kAuraGroup);
  else
    effects->HideGroup(kAuraGroup);
}

void kxStand_4_KEZ::StepElectricity() {
  if (!kxBattleDirectionManager::IsDirecting(-1) && !IsInHitStop()) {
    if (IsOwnerStandOn()) {
      electricity.AddClamped(standStep);
    } else if (charged == 0) {
      electricity.AddClamped(recoverStep);
    } else if (!(drainDelay.IsRunning() && !drainDelay.IsExpired())) {
      const float before = electricity.GetRatio();
      electricity.AddClamped(-drainStep);
      if (before >= 0.0f && electricity.GetRatio() < 0.0f) electricity.SetRatio(0.0f);
    }
  }
  UpdateElectricLevel();
}

void kxStand_4_KEZ::CtrlGauge() {
  kxCharacter_Stand::CtrlGauge();
  StepElectricity();
}

void kxStand_4_KEZ::EndMole() {
  moleActive = 0;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  for (int32_t& id : moleSkillIds) {
    if (id != -1 && objects != nullptr)
      if (kxGameObjectSkill* object = objects->FindSkill(static_cast<uint32_t>(id))) object->RequestRemoval(0.0f);
    id = -1;
  }
}

void kxStand_4_KEZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                const kxDuelInput* sideSetting, bool isSupport) {
  kxCharacter_Stand::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  const kxConstParamTable& constants = GetConstParam();
  constants.Find("erePowerPlStep", drainStep);
  constants.Find("erePowerStStep", standStep);
  constants.Find("erePowerRecover", recoverStep);
}

void kxStand_4_KEZ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

void kxStand_4_KEZ::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  drainDelay.Reset();
}

void kxStand_4_KEZ::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  charging = 0;
  charged = 1;
  // The level still follows the last round's electricity; the next step
  // computes it from the fresh value.
  UpdateElectricLevel();
  electricity.SetClamped(kStartElectricity);
  drainDelay.Reset();
}

void kxStand_4_KEZ::GetConditionFlags(uint32_t* flags) const {
  kxCharacter_Stand::GetConditionFlags(flags);
  if (flags != nullptr) *flags = (*flags & ~0xF00u) | LevelConditionBit(electricLevel);
}

void kxStand_4_KEZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  AddElectric(static_cast<float>(event->a0), static_cast<float>(event->a1));
  UpdateElectricLevel();
  if (event->a2 > 0) {
    const zokxSystem* system = zokxSystem::Get();
    const float rate =
        system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
    const int32_t frames = static_cast<int32_t>(rate * static_cast<float>(event->a2) * 0.033333335f);
    drainDelay.Start(frames, 0);
  }
}

bool kxStand_4_KEZ::ExecLinkNotifyEvent() {
  if (kxPlayer* own = GetOwner()) own->SetPartnerWakeRequest();
  return true;
}

int32_t kxStand_4_KEZ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t made = kxCharacter_Stand::ExecPositionedMotionEvent(event, next);
  if (made == 0 || moleActive == 0) return made;
  for (int32_t i = kMoleSlots - 1; i >= 0; --i) {
    if (moleSkillIds[i] != -1) continue;
    moleSkillIds[i] = GetLastSkillObjectId();
    break;
  }
  return made;
}

int32_t kxStand_4_KEZ::OnME_STAND_ATTACK_START(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t action = OwnerActionId();
  if (action == 49 || action == 50 || action == 51 || charged != 0)
    return kxCharacter_Stand::OnME_STAND_ATTACK_START(event, next);
  return 1;
}

int32_t kxStand_4_KEZ::OnME_WARP_AROUND_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event->a3 == 1) return kxCharacter_Stand::OnME_WARP_AROUND_ENEMY(event, next);
  KX_DEFER_MOTION_EVENT(ME_WARP_AROUND_ENEMY);
  if (const kxPlayer* opponent = GetEnemy())
    PlaceAroundOpponent(*opponent, static_cast<float>(event->a0), static_cast<float>(event->a1));
  return 1;
}

void kxStand_4_KEZ::PlaceAroundOpponent(const kxPlayer& opponent, float degrees, float distance) {
  // The reference direction: the duel axis as the owner faces along it, or
  // the Stand's own move direction without one.
  zokxVector3 axis;
  const bool onAxis = GetDuelAxis(axis);
  zokxVector3 d = GetMoveDirection();
  if (onAxis) {
    const kxPlayer* own = GetOwner();
    const zokxVector3& facing = own != nullptr ? own->GetFacingTarget() : GetFacingTarget();
    const float along = facing.x * axis.x + facing.y * axis.y + facing.z * axis.z;
    d = along < 0.0f ? zokxVector3(-axis.x, -axis.y, -axis.z) : axis;
  }
  const zokxVector3& p = opponent.GetPositionRef();
  const zokxVector3 c(p.x, p.y, 0.0f);
  // The offset turned about the opponent's up (Rodrigues' rotation).
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float s = len > 0.0f ? distance / len : 0.0f;
  const zokxVector3 v(d.x * s, d.y * s, d.z * s);
  zokxVector3 k = opponent.GetUp();
  const float kl = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
  k = kl > 0.0f ? zokxVector3(k.x / kl, k.y / kl, k.z / kl) : zokxVector3(0.0f, 0.0f, 1.0f);
  const float a = degrees * 0.017453292f;
  const float ca = std::cos(a), sa = std::sin(a);
  const float kv = k.x * v.x + k.y * v.y + k.z * v.z;
  const zokxVector3 kxv(k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x);
  const zokxVector3 t(c.x + v.x * ca + kxv.x * sa + k.x * kv * (1.0f - ca),
                      c.y + v.y * ca + kxv.y * sa + k.y * kv * (1.0f - ca),
                      c.z + v.z * ca + kxv.z * sa + k.z * kv * (1.0f - ca));
  SetPosition(t);
  zokxVector3 f(c.x - t.x, c.y - t.y, 0.0f);
  const float fl = std::sqrt(f.x * f.x + f.y * f.y);
  f = fl > 0.0f ? zokxVector3(f.x / fl, f.y / fl, 0.0f) : d;
  SetSubDirection(f);
  SetDirection(f, false);
  SyncModelTransform();
}

kxPlAct_SpecialMove* kxStand_4_KEZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "4kezElcCharge")
    return kxMakeSpmMove<kxPlAct_4_KEZ_SPM_ElectricCharge>(this, &GetActionManager(), name, priority);
  if (kind == "4kezAirplane") return kxMakeSpmMove<kxPlAct_4_KEZ_SPM01>(this, &GetActionManager(), name, priority);
  if (kind == "4kezMole") return kxMakeSpmMove<kxPlAct_4_KEZ_SPM02>(this, &GetActionManager(), name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}

#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"

#include <cmath>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spm2.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spmd_guardderived.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_KUJ, "kxStand_3_KUJ", kxCharacter_Stand);

namespace {

constexpr int32_t kFloorReport = 12;
constexpr const char* kTrapEffect = "trap";
constexpr const char* kAura = "AURA";
// The shortest direction normalised (2^-23).
constexpr float kMinLength = 1.1920929e-7f;
// Frames a computer player waits beyond its step's keep time.
constexpr int32_t kCpuHoldExtra = 9;

zokxVector3 Flat(const zokxVector3& v) { return zokxVector3(v.x, v.y, 0.0f); }

}  // namespace

kxStand_3_KUJ::kxStand_3_KUJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_KUJ::kxStand_3_KUJ() { Construct(); }

void kxStand_3_KUJ::Construct() {
  // The Stand floats a little higher than the default.
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(60.0f, 50.0f, 15.0f), 1.1f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(zokxVector3(0.0f, 50.0f, 15.0f), 1.1f);
  ResetSnapshot();
}

void kxStand_3_KUJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                const kxDuelInput* sideSetting, bool isSupport) {
  kxCharacter_Stand::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // Absent names read 0: the trap then goes off on its first counted frame.
  maximumTime = static_cast<int32_t>(GetConstParam().GetFloat("QVB_MAX_TIME"));
  minimumTime = static_cast<int32_t>(GetConstParam().GetFloat("QVB_MIN_TIME"));
  ResetTrap();
}

void kxStand_3_KUJ::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  ResetTrap();
}

void kxStand_3_KUJ::Ctrl() {
  kxCharacter_Stand::Ctrl();
  StepTrap();
}

void kxStand_3_KUJ::NotifyMotionEvent(int32_t kind, int32_t argument) {
  if (kind == kFloorReport && argument >= 0 && argument == awaitedObject) PlaceTrap(argument);
  kxCharacter_Stand::NotifyMotionEvent(kind, argument);
}

void kxStand_3_KUJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

kxPlAct_SpecialMove* kxStand_3_KUJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "3kuj_qvbSpm") return kxMakeSpmMove<kxPlAct_3_KUJ_SPM2>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxStand_3_KUJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "3kuj_guardDerivedDeco")
    return kxMakeSpmDecorator<kxPlAct_3_KUJ_SPMD_GuardDerived>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxStand_3_KUJ::StartAura() {
  if (auraEnabled == 0) return;
  static const kxEffectGroupEntry kAuraRecord[] = {{kAuraEffectId, "T0_01", "t0"}};
  kxCharacterEffect* effects = GetEffects();
  effects->StopGroup(kAura, 0);
  effects->PlayGroupList(kAura, kAuraRecord, 1);
  effects->SetGroupScale(kAura, auraScale);
  if (IsAuraVisible())
    effects->ShowGroup(kAura);
  else
    effects->HideGroup(kAura);
}

// ---- The trap ----

void kxStand_3_KUJ::AwaitObject(float trapDistance, int32_t objectId, int32_t button) {
  distance = trapDistance;
  awaitedObject = objectId;
  moveButton = button;
}

void kxStand_3_KUJ::PlaceTrap(int32_t objectId) {
  const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  const kxGameObjectSkill* object = objects != nullptr ? objects->FindSkill(static_cast<uint32_t>(objectId)) : nullptr;
  if (object == nullptr) return;
  snapshot = object->GetAttackSource();
  const zokxVector3 at = object->GetPositionRef();
  armed = 1;
  holdButton = moveButton;
  holdCounter = 0;
  zokxVector3 direction = Flat(owner != nullptr ? owner->GetFacingShown() : GetFacingShown());
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length > kMinLength) direction = zokxVector3(direction.x / length, direction.y / length, 0.0f);
  trapPosition = zokxVector3(at.x + direction.x * distance, at.y + direction.y * distance, 0.0f);
  referenceDirection = GetFacingShown();
  if (kxCharacterEffect* effects = GetEffects()) effects->PlayAt(kTrapEffectId, kTrapEffect, trapPosition, 0, -1);
  if (const kxCpuSequencer* cpu = GetCpu()) {
    kxCpuActionStep step;
    if (cpu->GetCurrentStep(cpu->GetStepIndex(), &step) != 0 && step.def != nullptr)
      cpuHoldTime = step.def->keepTime + kCpuHoldExtra;
  }
  placed = 1;
  awaitedObject = -1;
}

void kxStand_3_KUJ::StepTrap() {
  if (owner == nullptr || !owner->IsCtrlEnabled() || !kxGame::IsEvenDuelFrame()) return;
  if (owner->IsInHitStop() || IsHitStopPending() || !IsTrapLaid()) return;
  ++holdCounter;
  if (holdCounter > maximumTime) {
    SetOff();
    return;
  }
  bool waiting;
  if (GetCpu() != nullptr)
    waiting = holdCounter <= cpuHoldTime;
  else
    // The pad is read into the owner's input record; the Stand's own is
    // linked to it only for recordings.
    waiting = owner->GetInput().TestButton(holdButton) || holdCounter <= minimumTime;
  if (!waiting) SetOff();
}

void kxStand_3_KUJ::SetOff() {
  armed = 0;
  placed = 0;
  if (kxCharacterEffect* effects = GetEffects()) effects->StopByName(kTrapEffect, 0);
  // The blast is the fighter's named skill; the Stand's own table stands
  // in when the fighter has none.
  int32_t skillId = owner != nullptr ? LookupNamedId(owner->GetSkillTable(), kTrapSkillEntry) : -1;
  if (skillId < 0) skillId = LookupNamedId(GetSkillTable(), kTrapSkillEntry);
  if (skillId >= 0) EntrySkillAt(skillId, trapPosition, &referenceDirection, &snapshot);
}

void kxStand_3_KUJ::ResetTrap() {
  if (armed != 0) SetOff();
  armed = 0;
  trapPosition = zokxVector3(0.0f, 0.0f, 0.0f);
  referenceDirection = zokxVector3(0.0f, 0.0f, 0.0f);
  holdButton = 0;
  cpuHoldTime = 0;
  holdCounter = 0;
  placed = 0;
  distance = 0.0f;
  moveButton = 0;
  awaitedObject = -1;
  if (kxCharacterEffect* effects = GetEffects()) effects->StopByName(kTrapEffect, 0);
}

void kxStand_3_KUJ::ClearTrap() {
  armed = 0;
  trapPosition = zokxVector3(0.0f, 0.0f, 0.0f);
  referenceDirection = zokxVector3(0.0f, 0.0f, 0.0f);
  holdButton = 0;
  cpuHoldTime = 0;
  holdCounter = 0;
  placed = 0;
  if (kxCharacterEffect* effects = GetEffects()) effects->StopByName(kTrapEffect, 0);
}

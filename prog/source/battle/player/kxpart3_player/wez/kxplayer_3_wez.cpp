#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"

#include <cmath>
#include <cstring>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_nmm3.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_quick_stand_on.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_spmd_executability_stand.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style_02.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_supportleave.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_WEZ, "kxPlayer_3_WEZ", kxPlayer_RippleStyle);

namespace {

constexpr int32_t kActSupportLeave = 160, kActStyle = 112, kActQuickStandOn = 140, kActStepBack = 6;
constexpr int32_t kActSpm02 = 68, kActSpm07 = 73;
constexpr int32_t kActGhhaLeader = 125, kActGhhaFollow = 126, kActGaugeCancel = 141;
constexpr int32_t kCounterAttackKind = 51;
constexpr int32_t kCounterAttackGroup = 3;
constexpr int32_t kCounterAttackFrames = 3;
constexpr float kCounterWindowDefault = 120.0f;
constexpr float kPositionThreshold = 200.0f;
constexpr const char* kAura = "AURA";
constexpr const char* kRestraint = "KWY_RESTRAINT";
constexpr const char* kCounterSphereName = "JJJJ::m_counetrPointHitSphere";
constexpr const char* kCounterAttackName = "kxPlayer_3_WEZ::m_counterPointAttackHit";

struct AnmSwap {
  int32_t from, to;
};
// While the ability is on: the normal attacks and the idle pose.
constexpr AnmSwap kAbilityAnms[] = {{255, 264}, {256, 265}, {257, 266}, {258, 267}, {259, 268}, {260, 269},
                                    {261, 270}, {262, 271}, {263, 272}, {1, 475},   {41, 475},  {42, 476}};

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

void CounterSphereContact(void* userData, kxCollisionContact* contact) {
  (void)contact;
  if (auto* wez = IsKindOf<kxPlayer_3_WEZ>(static_cast<kxGameActor*>(userData))) wez->counterTouched = 1;
}

void CounterAttackContact(void* userData, kxCollisionContact* contact) {
  if (auto* wez = IsKindOf<kxPlayer_3_WEZ>(static_cast<kxGameActor*>(userData))) wez->OnCounterAttackContact(contact);
}

bool HasAttribute(const kxDamageInfo& hit, int32_t bit) { return hit.attributes.Has(bit); }

}  // namespace

void kxWezBracketText(const char* text, char* out) {
  out[0] = '\0';
  if (text == nullptr) return;
  const char* open = std::strchr(text, '(');
  if (open == nullptr) return;
  const char* close = std::strchr(open + 1, ')');
  if (close == nullptr) return;
  size_t length = static_cast<size_t>(close - open - 1);
  if (length > static_cast<size_t>(kxPlayer_3_WEZ::kBoneNameLength))
    length = static_cast<size_t>(kxPlayer_3_WEZ::kBoneNameLength);
  std::memcpy(out, open + 1, length);
  out[length] = '\0';
}

kxPlayer_3_WEZ::kxPlayer_3_WEZ(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {
  // Medium, heavy, the fifth and the sixth special move.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  SetEasyBeatStep(3, 72, 7, 0);
}

kxPlayer_3_WEZ::~kxPlayer_3_WEZ() {
  counterSphere.Clear();
  counterAttack.Clear();
}

// ---- The ability

void kxPlayer_3_WEZ::PlayFlash(int32_t effectId) {
  // Only where it can be seen: a visible model, or none at all.
  if (GetModel() != nullptr && IsModelVisible() == 0) return;
  zokxVector3 at = GetPositionRef();
  GetCoordPosition(&at, partName.c_str());
  const int32_t key = GetEffects()->PlayAt(effectId, "DEF", at, 0, -1);
  if (key >= 0) GetEffects()->SetScale("DEF", auraScale);
}

void kxPlayer_3_WEZ::AbilityOn(bool effects) {
  if (effects) {
    kxCharacterEffect* fx = GetEffects();
    fx->StopByName(kAura, 0);
    fx->PlayOnCoord(kEffectAura, kAura, partName.c_str(), nullptr, 1, 0, nullptr, -1);
    fx->SetScale(kAura, auraScale);
    PlayFlash(kEffectOnFlash);
  }
  abilitySuspended = 0;
  abilityOn = 1;
  UpdateBookPages(0);
}

void kxPlayer_3_WEZ::AbilityOff(bool effects) {
  if (effects && abilityOn != 0 && abilitySuspended == 0) PlayFlash(kEffectOffFlash);
  GetEffects()->StopByName(kAura, 0);
  abilitySuspended = 0;
  abilityOn = 0;
  UpdateBookPages(0);
}

void kxPlayer_3_WEZ::UpdateBookPages(int32_t arg) {
  kxPlayer_RippleStyle::UpdateBookPages(arg);
  if (GetModel() == nullptr || partName.empty()) return;
  const std::string part = partName.c_str();
  const std::string front = part + "_f";
  if (IsAbilityOn()) {
    ShowModelPart(part.c_str(), nullptr);
    ShowModelPart(front.c_str(), nullptr);
  } else {
    HideModelPart(part.c_str(), nullptr);
    HideModelPart(front.c_str(), nullptr);
  }
}

void kxPlayer_3_WEZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_RippleStyle::GetConditionFlags(flags);
  if (flags != nullptr && abilityOn != 0) *flags |= kConditionAbilityOn;
}

int32_t kxPlayer_3_WEZ::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return 1;
  const bool effects = event->a0 > 0;
  if (event->a1 != 0) {
    if (abilitySuspended != 0) AbilityOn(effects);
  } else if (abilityOn == 0 || abilitySuspended != 0) {
    AbilityOn(effects);
  }
  return 1;
}

int32_t kxPlayer_3_WEZ::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr || !IsAbilityOn()) return 1;
  AbilityOff(event->a0 > 0);
  if (event->a1 != 0) abilityOn = abilitySuspended = 1;
  return 1;
}

void kxPlayer_3_WEZ::Show() {
  kxPlayer_RippleStyle::Show();
  if (abilitySuspended != 0) AbilityOn(true);
}

void kxPlayer_3_WEZ::Hide() {
  kxPlayer_RippleStyle::Hide();
  AbilityOff(true);
  // Back at the next show.
  abilityOn = abilitySuspended = 1;
}

void kxPlayer_3_WEZ::OnThrownBegin() {
  if (!IsThrowEscapeAllowed()) AbilityOff(true);
  kxPlayer_RippleStyle::OnThrownBegin();
}

void kxPlayer_3_WEZ::OnThrowContinue() {
  kxPlayer_RippleStyle::OnThrowContinue();
  AbilityOff(true);
}

void kxPlayer_3_WEZ::OnLockBegin() {
  kxPlayer_RippleStyle::OnLockBegin();
  AbilityOff(true);
}

void kxPlayer_3_WEZ::DropItemOnKnockDown() {
  kxPlayer_RippleStyle::DropItemOnKnockDown();
  if (abilitySuspended != 0) abilityOn = abilitySuspended = 0;
}

bool kxPlayer_3_WEZ::HasSnailsAnm() {
  const bool snail = kxPlayer_RippleStyle::HasSnailsAnm();
  if (snail) AbilityOff(false);
  return snail;
}

void kxPlayer_3_WEZ::OnEvent(const kxEventRecord* event) {
  kxPlayer_RippleStyle::OnEvent(event);
  if (event == nullptr || event->argCount <= 0 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  static const uint32_t kBegin = kxEventNameHash("BeginTimeStopped");
  static const uint32_t kEnd = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancel = kxEventNameHash("CancelTimeStopped");
  if (event->nameHash == kBegin)
    sideTimeStopped = 1;
  else if (event->nameHash == kEnd || event->nameHash == kCancel)
    sideTimeStopped = 0;
}

void kxPlayer_3_WEZ::OnSkillStarted(int32_t handle, const kxSkillDefinition* definition) {
  kxPlayer_RippleStyle::OnSkillStarted(handle, definition);
  kxGameObjectSkill* object = FindSkillObject(handle);
  if (object == nullptr) return;
  const uint32_t hash = object->GetSkillIdHash();
  if (hash != kTarHash && hash != kTarSecondHash) return;
  object->creatorActionId = tarRecord.actionId;
  object->creatorActionFrame = tarRecord.actionFrame;
  object->creationStamp = tarRecord.duelFrame;
  object->hasValueA = 1;
  object->contextA = tarRecord.specialMove;
}

void kxPlayer_3_WEZ::SetActionsEnabled(int32_t flag) {
  kxPlayer_RippleStyle::SetActionsEnabled(flag);
  if (flag == 0) GetActionManager().SetEnabled(kActStyle, 1);
}

// ---- Set-up, actions and the easy beat

void kxPlayer_3_WEZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupportCharacter) {
  const char* part = GetCharaParamText(kCharaId, "STCD");
  partName = part != nullptr ? part : "";
  kxPlayer_RippleStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupportCharacter);
  BuildCounterGroups();
  ClearCounter();
  DisarmCounterAttack();
  tarArmed = 0;
  tarRecord = kxSkillAttackSource();
  float scale = 0.0f;
  if (GetConstParam().Find("standAuraScale", scale)) auraScale = zokxVector3(scale, scale, scale);
  sideTimeStopped = 0;
}

void kxPlayer_3_WEZ::BuildCounterGroups() {
  const int32_t side = GetSide();
  if (side != 0 && side != 1) return;
  kxHitBoxParam sphere;
  sphere.count = 1;
  sphere.resultId = 1;
  sphere.priority = isSupport != 0 ? 0 : 5;
  sphere.passBits = 2;
  sphere.label = kCounterSphereName;
  // It meets the attack boxes of the other side.
  sphere.groups = side == 0 ? kxGroupWords(0, 0, 0x10, 0) : kxGroupWords(0, 0, 0x20, 0);
  sphere.mask = side == 0 ? kxGroupWords(0x400, 0, 2, 0) : kxGroupWords(0x200, 0, 1, 0);
  kxHitObbGroup::Build(counterSphere, this, sphere, &CounterSphereContact);
  counterSphere.DisableAll();
  kxHitBoxParam attack;
  attack.count = 1;
  attack.resultId = 1;
  attack.priority = 5;
  attack.passBits = 2;
  attack.label = kCounterAttackName;
  // It meets the bodies of the other side.
  attack.groups = side == 0 ? kxGroupWords(0x200, 0, 0, 0) : kxGroupWords(0x400, 0, 0, 0);
  attack.mask = side == 0 ? kxGroupWords(0x20, 0, 0, 0) : kxGroupWords(0x10, 0, 0, 0);
  kxHitObbGroup::Build(counterAttack, this, attack, &CounterAttackContact);
  counterAttack.DisableAll();
}

void kxPlayer_3_WEZ::RegisterActions(kxPlayer* opponent) {
  // The Ripple style's own charge action is not registered: the toggle
  // takes action 112.
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_3_WEZ_SupportLeave>(kActSupportLeave, "SupportLeave", 6);
  AddAction<kxPlAct_3_WEZ_Style_02>(kActStyle, "Stand", 6);
  AddAction<kxPlAct_3_WEZ_Quick_Stand_On>(kActQuickStandOn, "QuickStand", 6);
  AddAction<kxPlAct_BackStepDash>(kActStepBack, "BackDash", 3);
  GetActionManager().SetHudCommandId(kActStyle, kStyleHudCommand);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(kActSpm07, 2, 3.0f);
}

void kxPlayer_3_WEZ::GetChainStep(int32_t index, int32_t* actionId, int32_t* kind, int32_t* argument) const {
  GetEasyBeatStepAt(index, actionId, kind, argument);
  // Without the ability the chain ends on the second special move.
  if (abilityOn != 0 || (index != 2 && index != 3)) return;
  if (actionId != nullptr) *actionId = index == 2 ? kActSpm02 : 0;
  if (kind != nullptr) *kind = index == 2 ? 7 : 0;
  if (argument != nullptr) *argument = 0;
}

void kxPlayer_3_WEZ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  GetChainStep(GetEasyBeatIndex(), actionId, kind, argument);
}

int32_t kxPlayer_3_WEZ::GetMappedAnmId(int32_t anmId) const {
  if (!IsAbilityOn()) return anmId;
  for (const AnmSwap& s : kAbilityAnms) {
    if (s.from != anmId) continue;
    // A variant the model lacks keeps the requested animation.
    return GetModel() != nullptr && GetAnmData(s.to, 0) != nullptr ? s.to : anmId;
  }
  return anmId;
}

void kxPlayer_3_WEZ::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  if (GetModel() != nullptr && GetAnmData(GetMappedAnmId(anmId), 0) == nullptr) return;
  kxPlayer_RippleStyle::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

kxPlAct_SpecialMove* kxPlayer_3_WEZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "Jjjj01") return kxNew<kxPlAct_3_WEZ_Style>(this, &GetActionManager(), name, priority);
  if (kind == "Jjjj02") return kxNew<kxPlAct_3_WEZ_NMM3>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_3_WEZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_RippleStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "Jjjj03")
    return kxNew<kxPlAct_3_WEZ_SPMD_Executability_Stand>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

// ---- Resets

void kxPlayer_3_WEZ::ClearCounter() {
  counterActive = 0;
  counterTouched = 0;
  counterSphere.DisableAll();
}

void kxPlayer_3_WEZ::ResetMoveState() {
  kxPlayer_RippleStyle::ResetMoveState();
  AbilityOff(false);
  ClearCounter();
  DisarmCounterAttack();
  tarArmed = 0;
  sideTimeStopped = 0;
}

void kxPlayer_3_WEZ::ResetStatusForRound() {
  kxPlayer_RippleStyle::ResetStatusForRound();
  AbilityOff(false);
  ClearCounter();
  DisarmCounterAttack();
  tarArmed = 0;
  counterSkillId = newestTarId = tarEndSkillId = -1;
}

void kxPlayer_3_WEZ::ResetForRound() {
  kxPlayer_RippleStyle::ResetForRound();
  AbilityOff(true);
}

// ---- Motion commands

void kxPlayer_3_WEZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  const char* text = name.c_str();
  if (name.Is("ATEMI")) {
    BeginCounter(*event, next);
  } else if (name.Is("ATEMI_OFF")) {
    ClearCounter();
  } else if (std::strstr(text, "ATEMICONNECT_") != nullptr) {
    kxWezBracketText(text, counterBone);
    std::memset(counterShape.text, 0, sizeof counterShape.text);
    std::memcpy(counterShape.text, counterBone, std::strlen(counterBone));
  } else if (name.Is("COALTAR_START")) {
    StartTar();
  } else if (name.Is("COALTAR_SET")) {
    SetTar();
  } else if (name.Is("COALTAR_END")) {
    EndTar();
  } else if (std::strstr(text, "DRUMCONNECT_") != nullptr) {
    kxWezBracketText(text, secondBone);
  } else if (std::strstr(text, "DISABLE_KWY_RESTRAINT") != nullptr) {
    SetRestraintEffect(false);
  } else if (std::strstr(text, "ENABLE_KWY_RESTRAINT") != nullptr) {
    SetRestraintEffect(true);
  }
}

void kxPlayer_3_WEZ::SetRestraintEffect(bool on) {
  kxPlayer* held = GetLinkedPlayer();
  if (held == nullptr) return;
  kxCharacterEffect* fx = held->GetEffects();
  if (!on) {
    fx->StopByName(kRestraint, 0);
    return;
  }
  if (fx->IsPlaying(kRestraint)) return;
  fx->PlayOnCoord(kEffectRestraint, kRestraint, "t0", nullptr, 1, 0, nullptr, held->GetColour());
}

// ---- The counter

void kxPlayer_3_WEZ::BeginCounter(const kxMotionEventRecord& event, const kxMotionEventRecord* next) {
  const int32_t stopped = sideTimeStopped;
  sideTimeStopped = 0;
  ClearCounter();
  DisarmCounterAttack();
  sideTimeStopped = stopped;
  counterActive = 1;
  counterShape = event;
  counterShape.damage = nullptr;
  // Placed on every frame from here on, at the counter bone.
  counterShape.frame = 0;
  std::memset(counterShape.text, 0, sizeof counterShape.text);
  std::memcpy(counterShape.text, counterBone, std::strlen(counterBone));
  if (next != nullptr && next->kind == kCounterAttackKind) {
    counterAttackShape = *next;
    counterAttackShape.damage = nullptr;
    counterAttackShape.frame = 0;
    if (next->damage != nullptr) counterAttackSpec = *next->damage;
  }
  float frames = kCounterWindowDefault;
  GetConstParam().Find("counterPointEnFrame", frames);
  counterWindow.Start(static_cast<int32_t>(frames / (30.0f / static_cast<float>(FrameRate()))), 0);
}

void kxPlayer_3_WEZ::UpdateCounterGroups() {
  if (counterActive != 0 && counterSphere.GetCount() > 0) {
    counterSphere.Enable(0);
    PlaceEventShapes(counterSphere, &counterShape, 1, counterShape.kind);
  } else {
    counterSphere.DisableAll();
  }
  if (counterAttackActive != 0) {
    if (--counterAttackFrames < 0) {
      DisarmCounterAttack();
    } else if (counterAttack.GetCount() > 0) {
      counterAttack.Enable(0);
      const zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
      const float r = static_cast<float>(counterAttackShape.a0 > 0 ? counterAttackShape.a0 : 40);
      counterAttack.PlaceOnAxes(0, counterAttackPosition, x, y, z, zokxVector3(r, r, r));
    }
  } else {
    counterAttack.DisableAll();
  }
  if (counterActive != 0 && counterAttackActive == 0 && counterWindow.IsRunning() && counterWindow.IsExpired())
    ClearCounter();
}

void kxPlayer_3_WEZ::ArmCounterAttack(const zokxVector3& hitPosition) {
  counterAttackDisarmed = 0;
  counterAttackActive = 1;
  counterAttackFrames = kCounterAttackFrames;
  counterAttackPosition = hitPosition;
  const char* skill = GetCharaParamText(kCharaId, "SLOT01");
  counterSkillId = skill != nullptr ? SpawnSkillAtBone(skill, "spine2") : -1;
}

void kxPlayer_3_WEZ::DisarmCounterAttack() {
  if (sideTimeStopped != 0 || GetModel() == nullptr) return;
  counterAttackActive = 0;
  counterAttackFrames = 0;
  counterAttackDisarmed = 1;
  counterAttack.DisableAll();
}

void kxPlayer_3_WEZ::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_RippleStyle::ApplyAttackResult(hit);
  if (counterActive == 0 || counterTouched == 0) return;
  // An attack of this kind passes the stance by.
  if (HasAttribute(hit, 40)) return;
  ArmCounterAttack(hit.hitPosition);
  // These are answered with the skill only.
  if (HasAttribute(hit, 16) || HasAttribute(hit, 17) || HasAttribute(hit, 49)) DisarmCounterAttack();
  ClearCounter();
}

void kxPlayer_3_WEZ::OnCounterAttackContact(kxCollisionContact* contact) {
  if (contact == nullptr || sideTimeStopped != 0 || counterAttackDisarmed != 0) return;
  kxPlayer* touched = contact->otherOwnerId >= 0
                          ? IsKindOf<kxPlayer>(GetCharacterManager().Find(static_cast<uint32_t>(contact->otherOwnerId)))
                          : nullptr;
  if (touched == nullptr || touched == this || touched->GetSide() == GetSide()) return;
  const int32_t action = touched->GetActionManager().GetCurrentId();
  if (action != kActGhhaLeader && action != kActGhhaFollow) {
    SetHitShapeGroup(kCounterAttackGroup, &counterAttackSpec, kCounterAttackName);
    AttackWithGroup(touched, contact->point, kCounterAttackGroup);
  }
  DisarmCounterAttack();
}

int32_t kxPlayer_3_WEZ::SpawnSkillAtBone(const char* skillName, const char* bone) {
  kxMotionEventRecord event{};
  kxMotionEventRecord place{};
  std::strncpy(event.text, skillName, sizeof event.text - 1);
  std::strncpy(place.text, bone, sizeof place.text - 1);
  event.kind = 54;
  place.kind = 55;
  if (ExecPositionedMotionEvent(&event, &place) == 0) return -1;
  return GetLastSkillObjectId();
}

void kxPlayer_3_WEZ::AfterCharacterCollisionWork() {
  kxPlayer_RippleStyle::AfterCharacterCollisionWork();
  UpdateCounterGroups();
  if (counterSkillId < 0) return;
  kxGameObjectSkill* skill = FindSkillObject(counterSkillId);
  if (skill == nullptr) {
    counterSkillId = -1;
    return;
  }
  zokxVector3 at = GetPositionRef();
  if (GetCoordPosition(&at, "spine2")) skill->SetPosition(at);
}

void kxPlayer_3_WEZ::PostCtrl() {
  kxPlayer_RippleStyle::PostCtrl();
  if (kxGame::IsOddDuelFrame()) counterTouched = 0;
}

// ---- Tar objects

void kxPlayer_3_WEZ::StartTar() {
  tarArmed = 1;
  const kxPlayerActionManager& actions = GetActionManager();
  tarRecord = kxSkillAttackSource();
  tarRecord.actionId = actions.GetCurrentId();
  tarRecord.actionFrame = static_cast<int32_t>(GetCurrentAnmTime() / (3000u / static_cast<uint32_t>(FrameRate())));
  tarRecord.duelFrame = kxDuelTimerManager::GetDuelFrameCount();
  if (IsKindOf<kxPlAct_SpecialMove>(actions.GetCurrentAction()) != nullptr) {
    tarRecord.hasSpecialMove = 1;
    tarRecord.specialMove = actions.GetCurrentId();
  }
}

void kxPlayer_3_WEZ::SetTar() {
  tarArmed = 0;
  const int32_t newest = GetLastSkillObjectId();
  zokxVector<kxGameObjectSkill*> tars;
  CollectSkillObjectsByIdHash(&tars, kTarHash, GetSide());
  for (kxGameObjectSkill* tar : tars)
    if (tar != nullptr && static_cast<int32_t>(tar->objectId) != newest) tar->RequestAction(2);
  newestTarId = newest;
}

void kxPlayer_3_WEZ::EndTar() {
  if (tarArmed == 0) return;
  tarArmed = 0;
  const bool cancel = GetActionManager().GetCurrentId() == kActGaugeCancel;
  if (cancel) {
    zokxVector<kxGameObjectSkill*> tars;
    CollectSkillObjectsByIdHash(&tars, kTarHash, GetSide());
    for (kxGameObjectSkill* tar : tars)
      if (tar != nullptr) tar->RequestAction(2);
  }
  const char* skill = GetCharaParamText(kCharaId, "SLOT03");
  tarEndSkillId = skill != nullptr ? SpawnSkillAtBone(skill, "ecmn_dmy003") : -1;
  kxGameObjectSkill* end = tarEndSkillId >= 0 ? FindSkillObject(tarEndSkillId) : nullptr;
  if (end == nullptr) return;
  if (cancel) end->RequestAction(1);
  zokxVector3 at = end->GetPositionRef();
  at.z = 0.0f;
  end->SetPosition(at);
}

// ---- The computer

void kxPlayer_3_WEZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer_RippleStyle::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const kxHashedName on("STND_ON"), off("STND_OFF"), exist("COAL_EXIST"), none("COAL_NOT_EXIST");
  static const kxHashedName own[6] = {kxHashedName("COAL_FRONT"),  kxHashedName("COAL_BACK"),
                                      kxHashedName("COAL_FAR"),    kxHashedName("COAL_NEAR"),
                                      kxHashedName("COAL_IN_200"), kxHashedName("COAL_OUT_200")};
  static const kxHashedName opp[6] = {kxHashedName("OP_COAL_FRONT"),  kxHashedName("OP_COAL_BACK"),
                                      kxHashedName("OP_COAL_FAR"),    kxHashedName("OP_COAL_NEAR"),
                                      kxHashedName("OP_COAL_IN_200"), kxHashedName("OP_COAL_OUT_200")};
  keys->push_back(abilityOn != 0 ? on.hash : off.hash);
  zokxVector<kxGameObjectSkill*> tars;
  CollectSkillObjectsByIdHash(&tars, kTarHash, GetSide());
  const kxGameObjectSkill* first = tars.empty() ? nullptr : tars[0];
  keys->push_back(first != nullptr ? exist.hash : none.hash);
  if (first == nullptr) return;
  const zokxVector3 tar = first->GetPositionRef();
  auto test = [&](const kxPlayer& from, const kxHashedName* names) {
    // Along the duel axis (the fighter's facing) and across it, and the
    // horizontal distance.
    const zokxVector3 p = from.GetPositionRef();
    zokxVector3 f = from.GetFacingShown();
    f.z = 0.0f;
    const float length = std::sqrt(f.x * f.x + f.y * f.y);
    if (length > 0.0f) f = zokxVector3(f.x / length, f.y / length, 0.0f);
    const float dx = tar.x - p.x, dy = tar.y - p.y;
    const float along = dx * f.x + dy * f.y;
    const float across = dx * -f.y + dy * f.x;
    keys->push_back(along >= 0.0f ? names[0].hash : names[1].hash);
    keys->push_back(across >= 0.0f ? names[2].hash : names[3].hash);
    keys->push_back(std::sqrt(dx * dx + dy * dy) <= kPositionThreshold ? names[4].hash : names[5].hash);
  };
  test(*this, own);
  if (const kxPlayer* enemy = GetEnemy()) test(*enemy, opp);
}

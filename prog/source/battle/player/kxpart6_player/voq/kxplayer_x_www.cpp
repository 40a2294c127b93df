#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_gaugecancel.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_hha.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_powerup.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm02.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm04.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm05.h"
#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spmd_skilllimit.h"
#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_X_WWW, "kxPlayer_X_WWW", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49, kActAtkM = 50, kActAtkH = 51, kActSpm03 = 69, kActSpm04 = 70;
constexpr int32_t kActGaugeCancel = 141;
constexpr int32_t kBurnCondition = 54, kSnailsCondition = 52;
constexpr uint32_t kPoweredUpFlag = 0x100;
// The cancel bits of a neutral state: the three attacks, jump, throw,
// crouch and the three that follow.
constexpr uint32_t kNeutralCancelBits = 1u | 2u | 4u | 16u | 32u | 256u | 512u | 1024u | 2048u;
constexpr int32_t kForcedRequestKind = 7;
// The character's group mask of the skill objects' groups.
constexpr int32_t kSkillGroupMask = 4;
// The reflect boxes' attack-hit kinds.
constexpr uint16_t kReflectKinds[kxPlayer_X_WWW::kReflectShapeCount] = {32, 34, 36};
// The three coordinate names of a character's parameter record (its body
// boxes' names).
constexpr size_t kCoordNameOffsets[kxPlayer_X_WWW::kReflectShapeCount] = {168, 208, 248};
constexpr size_t kCoordNameSize = 32;

kxSkillSpawnRequest InitialCloudOptions() {
  return kxSkillSpawnRequest(-1, -1, zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 0.0f),
                             zokxVector3(0.0f, 0.0f, 1.0f));
}

void ReflectBoxContact(void* userData, kxCollisionContact* contact) {
  kxPlayer_X_WWW::OnReflectBoxHit(IsKindOf<kxPlayer>(static_cast<kxGameActor*>(userData)), contact);
}

zokxVector3 NegatedYAxis(const zokxMatrix44& m) {
  zokxVector3 y;
  zokxMatrix44::TransformVector(m, y, zokxVector3(0.0f, 1.0f, 0.0f));
  return zokxVector3(-y.x, -y.y, -y.z);
}

}  // namespace

bool kxVoqEffectsVisible(int32_t side) {
  // A direction of the other side hides them, except its kinds 17 and 18.
  const int32_t other = side == 0 ? 1 : 0;
  if (!kxBattleDirectionManager::IsDirecting(other)) return true;
  const int32_t kind = kxBattleDirectionManager::GetKind();
  return kind == 17 || kind == 18;
}

bool kxPlayer_X_WWW::EffectsVisible(int32_t side) { return kxVoqEffectsVisible(side); }

kxPlayer_X_WWW::kxPlayer_X_WWW(kxCharacterManager& manager)
    : kxPlayer_StandStyle(manager), cloudLaunchOptions(InitialCloudOptions()) {
  Construct(&manager);
}

kxPlayer_X_WWW::kxPlayer_X_WWW() : cloudLaunchOptions(InitialCloudOptions()) { Construct(nullptr); }

void kxPlayer_X_WWW::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  // Medium, heavy, the third special move; with the Stand out the fourth
  // in place of the third.
  SetEasyBeatStep(0, kActAtkM, 6, 0);
  SetEasyBeatStep(1, kActAtkH, 7, 0);
  SetEasyBeatStep(2, kActSpm03, 7, 0);
  standOnSpmEntries[0] = {kActAtkM, 6, 0};
  standOnSpmEntries[1] = {kActAtkH, 7, 0};
  standOnSpmEntries[2] = {kActSpm04, 5, 0};
  standOnSpmEntries[3] = {kActSpm04, 5, 0};
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_X_TTT>(*manager), kStandCharaId);
}

kxPlayer_X_WWW::~kxPlayer_X_WWW() {
  ReleaseOwnStand();
  reflectShapes.Clear();
}

kxStand_X_TTT* kxPlayer_X_WWW::GetTtt() const { return IsKindOf<kxStand_X_TTT>(GetStand()); }

kxGameObjectSkill* kxPlayer_X_WWW::Tracked(int32_t& id) {
  if (id < 0) return nullptr;
  kxGameObjectSkill* skill = FindSkillObject(id);
  if (skill == nullptr) {
    if (&id == &cloudId) cloudChainCount = 0;
    id = -1;
  }
  return skill;
}

// ---- Power-up

void kxPlayer_X_WWW::BurnOpponent() {
  kxPlayer* opponent = GetEnemy();
  kxHealthManager* health = opponent != nullptr ? opponent->GetHealthManager() : nullptr;
  if (health == nullptr || health->IsAirFrictionActive()) return;
  const kxConstParamTable& constants = GetConstParam();
  kxHealthRequest burn;
  burn.Fill(kBurnCondition, {constants.GetFloat("BurnVoqDistance"), constants.GetFloat("BurnVoqFrame"),
                             constants.GetFloat("BurnVoqDamage"), 0.0f, 0.0f});
  health->Add(burn);
}

void kxPlayer_X_WWW::QuenchOpponent() {
  kxPlayer* opponent = GetEnemy();
  kxHealthManager* health = opponent != nullptr ? opponent->GetHealthManager() : nullptr;
  if (health != nullptr && health->IsAirFrictionActive()) health->Remove(kBurnCondition);
}

void kxPlayer_X_WWW::BeginPowerUp() {
  poweredUp = 1;
  float rate = 0.2f;
  GetConstParam().Find("VoqTimeRate", rate);
  SetTimeMode(1, rate, kPowerUpMode);
  BurnOpponent();
}

void kxPlayer_X_WWW::EndPowerUp(bool fireEvent) {
  poweredUp = 0;
  placingReflectShapes = 0;
  ResetReflectGroup(reflectShapes);
  if (kxStand_X_TTT* ttt = GetTtt()) ttt->ResetReflectShapes();
  SetTimeMode(0, 1.0f, nullptr);
  // While the effect plays, the object kept on "t0" stays with it.
  if (dravomiActive == 0 && followSkillId != -1) {
    if (kxGameObjectSkill* follow = FindSkillObject(followSkillId)) {
      if (fireEvent)
        follow->FireEvent(0);
      else
        follow->RequestRemoval(0.0f);
    }
    followSkillId = -1;
  }
  QuenchOpponent();
}

void kxPlayer_X_WWW::OnTimeModeEnd(void* timedRecord) {
  kxPlayer_StandStyle::OnTimeModeEnd(timedRecord);
  const char* name = static_cast<const char*>(timedRecord);
  if (name != nullptr && std::strcmp(name, kPowerUpMode) == 0) EndPowerUp(true);
}

// ---- The "Dravomi" effect

void kxPlayer_X_WWW::BeginDravomi() {
  dravomiActive = 1;
  const int32_t bits = GetVariationBits();
  const int32_t slot = (bits & 1) != 0 ? 288 : (bits & 2) != 0 ? 289 : (bits & 4) != 0 ? 290 : 5;
  if (poweredUp == 0) {
    GetEffects()->StopByName(kDravomiEffect, 0);
    zokxVector3 t0;
    if (GetCoordPosition(&t0, "t0")) {
      const zokxVector3 facing = GetFacingShown();
      GetEffects()->PlayDirected(slot, kDravomiEffect, t0, zokxVector3(0.0f, 0.0f, 1.0f), &facing, -1);
    }
  }
  if (kxStand_X_TTT* ttt = GetTtt(); ttt != nullptr && IsStandOut()) ttt->BeginQifCloud(slot);
}

void kxPlayer_X_WWW::EndDravomi(bool fade) {
  GetEffects()->StopByName(kDravomiEffect, fade ? 10 : 0);
  if (poweredUp == 0 && followSkillId != -1)
    if (kxGameObjectSkill* follow = FindSkillObject(followSkillId)) follow->FireEvent(0);
  if (kxStand_X_TTT* ttt = GetTtt(); ttt != nullptr && IsStandOut()) ttt->EndQifCloud(fade);
  dravomiActive = 0;
}

int32_t kxPlayer_X_WWW::OnME_SCALE_CHANGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (dravomiActive != 0 && event != nullptr)
    GetEffects()->SetScale(kDravomiEffect, zokxVector3(event->value, event->value, event->value));
  return kxPlayer_StandStyle::OnME_SCALE_CHANGE(event, next);
}

// ---- Clouds

void kxPlayer_X_WWW::ReleaseCloud() {
  if (cloudId != -1)
    if (kxGameObjectSkill* cloud = FindSkillObject(cloudId)) cloud->RequestRemoval(0.0f);
  cloudChainCount = 0;
  cloudId = -1;
}

int32_t kxPlayer_X_WWW::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxPlayer_StandStyle::ExecPositionedMotionEvent(event, next) == 0) return 0;
  const int32_t id = GetLastSkillObjectId();
  if (const kxGameObjectSkill* made = id >= 0 ? FindSkillObject(id) : nullptr) {
    const uint32_t key = made->GetSkillIdHash();
    if (key == kCloudKey) {
      ++cloudChainCount;
      cloudId = id;
    } else if (key == kFollowKey) {
      followSkillId = id;
    }
  }
  return 1;
}

void kxPlayer_X_WWW::CtrlCloudChain() {
  kxGameObjectSkill* cloud = Tracked(cloudId);
  if (cloud == nullptr) return;
  if (cloud->GetAnimationPhase() != 2) return;
  int32_t next = -1;
  if (cloudChainCount >= kChainLength) {
    cloudChainCount = 0;
  } else {
    zokxMatrix44 rotation;
    cloud->BuildRotationMatrix(&rotation);
    const float drop = cloud->GetGeneralValue("addPosY");
    zokxVector3 offset;
    zokxMatrix44::TransformVector(rotation, offset, zokxVector3(0.0f, -drop, 0.0f));
    const zokxVector3& at = cloud->GetPositionRef();
    const zokxVector3 position(at.x + offset.x, at.y + offset.y, at.z + offset.z);
    kxSkillSpawnRequest launch = InitialCloudOptions();
    cloud->CopyLaunchRecord(&launch);
    const int32_t skill = LookupNamedId(GetSkillTable(), kChainCloudSkill);
    if (skill >= 0 && LaunchSkill(skill, position, NegatedYAxis(rotation), zokxVector3(0.0f, 0.0f, 1.0f), &launch) == 0)
      next = GetLastSkillObjectId();
    ++cloudChainCount;
  }
  cloudId = next;
  cloud->RequestRemoval(0.0f);
}

int32_t kxPlayer_X_WWW::FindPendingCloud() const {
  zokxVector<kxGameObjectSkill*> clouds;
  CollectSkillObjectsByIdHash(&clouds, kPendingCloudKey, GetSide());
  for (const kxGameObjectSkill* cloud : clouds) {
    const int32_t phase = cloud->GetAnimationPhase();
    if (phase == 0 || phase == 1) return cloud->objectId;
  }
  return -1;
}

void kxPlayer_X_WWW::TriggerPendingCloud() {
  if (kxBattleDirectionManager::IsDirecting(-1)) return;
  const int32_t id = FindPendingCloud();
  if (id == -1) return;
  kxGameObjectSkill* cloud = FindSkillObject(id);
  zokxVector3 position(0.0f, 0.0f, 0.0f), direction(0.0f, -1.0f, 0.0f);
  cloudLaunchOptions = InitialCloudOptions();
  if (cloud != nullptr) {
    position = cloud->GetPositionRef();
    zokxMatrix44 rotation;
    cloud->BuildRotationMatrix(&rotation);
    direction = NegatedYAxis(rotation);
    cloud->CopyLaunchRecord(&cloudLaunchOptions);
  }
  const int32_t skill = LookupNamedId(GetSkillTable(), kPendingCloudSkill);
  if (skill >= 0) LaunchSkill(skill, position, direction, zokxVector3(0.0f, 0.0f, 1.0f), &cloudLaunchOptions);
  if (cloud != nullptr) cloud->RequestRemoval(0.0f);
  kxUiBattleHud::NotifyActionDone(this, GetSide(), kPendingCloudHudNotice);
}

bool kxPlayer_X_WWW::CanUseSpm02() const {
  if (IsSupportFighter()) return true;
  if (FindPendingCloud() != -1) return false;
  for (uint32_t key : kSpm02Keys) {
    zokxVector<kxGameObjectSkill*> owned;
    CollectSkillObjectsByIdHash(&owned, key, GetSide());
    if (!owned.empty()) return false;
  }
  return true;
}

int32_t kxPlayer_X_WWW::DecideAction() {
  const int32_t result = kxPlayer_StandStyle::DecideAction();
  TriggerPendingCloud();
  return result;
}

// ---- Per-frame steps

void kxPlayer_X_WWW::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  if (!kxGame::IsEvenDuelFrame()) return;
  const bool visible = EffectsVisible(GetSide());
  if (kxGameObjectSkill* follow = Tracked(followSkillId)) {
    if (visible)
      follow->Resume(true, true);
    else
      follow->Suspend(true, true);
  }
  if (dravomiActive != 0) GetEffects()->SetFlags(kDravomiEffect, visible ? 1 : 0, 1);
  CtrlCloudChain();
  if (IsSupportFighter()) TriggerPendingCloud();
}

void kxPlayer_X_WWW::PostCtrlAnmAndMove() {
  kxPlayer_StandStyle::PostCtrlAnmAndMove();
  if (brakeLand != 0 && GetGroundState() != kInAir) SetFrictionOverride(kLandingBrake);
}

void kxPlayer_X_WWW::AfterCharacterCollisionWork() {
  PushHeap();
  kxPlayer_StandStyle::AfterCharacterCollisionWork();
  zokxVector3 t0;
  const bool found = GetCoordPosition(&t0, "t0");
  if (kxGameObjectSkill* follow = Tracked(followSkillId); follow != nullptr && found) {
    follow->SetPosition(t0);
  }
  if (dravomiActive != 0 && found) GetEffects()->SetPosition(kDravomiEffect, t0);
  PopHeap();
}

void kxPlayer_X_WWW::CtrlComboWeightStep() {
  const kxPlayerActionManager& actions = GetActionManager();
  const bool forced = actions.IsPendingValid() != 0 && actions.GetPending().kind == kForcedRequestKind;
  if ((actions.GetCancelMask() & kNeutralCancelBits) != 0 && !forced) spm05UseCount = 0;
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

// ---- Motion events

void kxPlayer_X_WWW::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("BRAKE_LAND_ON")) {
      brakeLand = 1;
      return;
    }
    if (name.Is("BRAKE_LAND_OFF")) {
      brakeLand = 0;
      return;
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_X_WWW::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && poweredUp != 0) *flags |= kPoweredUpFlag;
}

// ---- Reflect boxes

void kxPlayer_X_WWW::BuildReflectGroup(kxGameObjAttachSet& shapes, kxGameActor* self, int32_t side) {
  kxHitBoxParam p;
  p.count = kReflectShapeCount;
  p.resultId = 1;
  p.priority = 5;
  p.passBits = 2;
  p.label = kReflectGroupName;
  // The side's attack boxes as the other side's skill objects meet them.
  if (side == 0) {
    p.groups = kxGroupWords(0x200, 0, 0, 0);
    p.mask = kxGroupWords(0, 0, 2, 0);
  } else if (side == 1) {
    p.groups = kxGroupWords(0x400, 0, 0, 0);
    p.mask = kxGroupWords(0, 0, 1, 0);
  }
  kxHitObbGroup::Build(shapes, self, p, &ReflectBoxContact);
  ResetReflectGroup(shapes);
}

void kxPlayer_X_WWW::ResetReflectGroup(kxGameObjAttachSet& shapes) {
  shapes.DisableAll();
  for (int32_t i = 0; i < shapes.GetCount(); ++i) shapes.SetHalfExtents(i, 0.0f, 0.0f, 0.0f);
}

void kxPlayer_X_WWW::CreateAttackShapes() {
  kxPlayer_StandStyle::CreateAttackShapes();
  BuildReflectGroup(reflectShapes, this, GetSide());
}

void kxPlayer_X_WWW::SetupReflectRecords(kxCharacterBase& self, kxGameObjAttachSet& shapes,
                                         kxMotionEventRecord (&records)[kReflectShapeCount],
                                         const kxMotionEventRecord& event) {
  const kxPlayerParamRow* row = self.GetCharaParam();
  if (row == nullptr) return;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row);
  for (int32_t i = 0; i < kReflectShapeCount; ++i) {
    kxMotionEventRecord& r = records[i];
    r = event;
    r.damage = nullptr;
    r.frame = 0;
    r.requiredFlags = 0;
    r.excludedFlags = 0;
    r.kind = kReflectKinds[i];
    std::memset(r.text, 0, sizeof r.text);
    std::memcpy(r.text, bytes + kCoordNameOffsets[i], kCoordNameSize - 1);
    shapes.Enable(i);
    // The body box's size, its second and third values swapped as the
    // attack boxes keep them.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    self.GetBodyShapes().GetShapeSize(i, x, y, z);
    r.a0 = static_cast<int32_t>(x);
    r.a1 = static_cast<int32_t>(z);
    r.a2 = static_cast<int32_t>(y);
    r.a3 = 0;
    r.a4 = 0;
    shapes.SetOffsetFactors(i, 0.0f, 0.0f, 0.0f);
  }
}

int32_t kxPlayer_X_WWW::OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || !kxmotion::Field(event->text2).Is(kReflectEvent))
    return kxPlayer_StandStyle::OnME_ATKHIT_ON(event, next);
  if (GetCharaParam() == nullptr) return 1;
  SetupReflectRecords(*this, reflectShapes, reflectShapeRecords, *event);
  if (event->damage != nullptr) reflectHitParams = *event->damage;
  if (kxStand_X_TTT* ttt = GetTtt()) ttt->SetupReflectShapes(*event);
  return 1;
}

void kxPlayer_X_WWW::UpdateAttackShapes() {
  kxPlayer_StandStyle::UpdateAttackShapes();
  if (poweredUp != 0) {
    for (int32_t i = 0; i < kReflectShapeCount; ++i) {
      if (!IsTimeStopped() && GetBodyShapes().IsEnabled(i))
        reflectShapes.Enable(i);
      else
        reflectShapes.Disable(i);
    }
  } else {
    // Off while not powered up, though placed all the same.
    reflectShapes.DisableAll();
  }
  placingReflectShapes = 1;
  PlaceAttackShapes(reflectShapes, reflectShapeRecords, kReflectShapeCount);
  placingReflectShapes = 0;
}

void kxPlayer_X_WWW::OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) {
  if (placingReflectShapes == 0) {
    kxPlayer_StandStyle::OnAttackShapePlaced(index, x, y, z);
    return;
  }
  // The reflect boxes take the body boxes' size.
  GetBodyShapes().GetShapeSize(index, x, y, z);
}

void kxPlayer_X_WWW::OnReflectBoxHit(kxPlayer* player, kxCollisionContact* contact) {
  if (player == nullptr || contact == nullptr) return;
  // Skill objects only, and only while the shield is up.
  const kxCollisionGroupSet& skillGroups = kxCharacterBase::GetCollisionGroupMasks()[kSkillGroupMask];
  if (!contact->otherGroups.Intersects(skillGroups) || !player->IsSkillShieldActive()) return;
  kxPlayer_X_WWW* voq = IsKindOf<kxPlayer_X_WWW>(player);
  if (voq == nullptr) return;
  const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills == nullptr || contact->otherOwnerId < 0 ||
      skills->FindSkill(static_cast<uint32_t>(contact->otherOwnerId)) == nullptr)
    return;
  // The box strikes with the reflecting hit of its event.
  voq->SetHitShapeGroup(0, &voq->reflectHitParams, kReflectEvent);
  voq->OnAttackTouchSkill(contact);
}

void kxPlayer_X_WWW::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  kxPlayer_StandStyle::OnSkillEvent(kind, skill);
  if (kind != 3 || skill == nullptr || (skill->side != 0 && skill->side != 1)) return;
  if (kxGame::GetDuelPlayer(skill->side ^ 1) != this) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kReflectSound, skill->GetPositionRef());
}

// ---- Interruptions

bool kxPlayer_X_WWW::HasSnailsAnm() {
  if (poweredUp != 0) EndPowerUp(true);
  return kxPlayer_StandStyle::HasSnailsAnm();
}

void kxPlayer_X_WWW::StartGhhaFollow() {
  EndPowerUp(false);
  kxPlayer_StandStyle::StartGhhaFollow();
}

void kxPlayer_X_WWW::OnGhaCutinBegin() {
  EndPowerUp(false);
  kxPlayer_StandStyle::OnGhaCutinBegin();
}

void kxPlayer_X_WWW::OnLockBegin() {
  EndPowerUp(false);
  kxPlayer_StandStyle::OnLockBegin();
}

void kxPlayer_X_WWW::OnThrownBegin() {
  if (!IsThrowEscapeAllowed()) EndPowerUp(false);
  kxPlayer_StandStyle::OnThrownBegin();
}

void kxPlayer_X_WWW::OnThrownEnd() {
  EndPowerUp(false);
  kxPlayer_StandStyle::OnThrownEnd();
}

void kxPlayer_X_WWW::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  cloudChainCount = 0;
  cloudId = -1;
  followSkillId = -1;
  EndPowerUp(false);
  brakeLand = 0;
}

void kxPlayer_X_WWW::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount == 0 || poweredUp == 0) return;
  static const uint32_t begin = kxEventNameHash("BeginTimeStopped");
  static const uint32_t end = kxEventNameHash("EndTimeStopped");
  if (static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  if (event->nameHash == begin) {
    QuenchOpponent();
    LockGauge();
  } else if (event->nameHash == end) {
    BurnOpponent();
    UnlockGauge();
  }
}

// ---- Actions and factories

void kxPlayer_X_WWW::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_X_WWW_GaugeCancel>(kActGaugeCancel, "GaugeCancel", 6);
}

kxPlAct_SpecialMove* kxPlayer_X_WWW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return made;
  static const kxSpmMoveRow kRows[] = {
      {"6voq_spm02", &kxMakeSpmMove<kxPlAct_X_WWW_SPM02>},     {"6voq_spm04", &kxMakeSpmMove<kxPlAct_X_WWW_SPM04>},
      {"6voq_spm05", &kxMakeSpmMove<kxPlAct_X_WWW_SPM05>},     {"6voq_hha", &kxMakeSpmMove<kxPlAct_X_WWW_HHA>},
      {"6voq_powerUp", &kxMakeSpmMove<kxPlAct_X_WWW_PowerUp>},
  };
  for (const kxSpmMoveRow& row : kRows)
    if (kind == row.key) return row.make(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_X_WWW::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "6voq_skillLimit")
    return kxMakeSpmDecorator<kxPlAct_X_WWW_SPMD_SkillLimit>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_X_WWW::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName snails("SNAILS_OPP"), snailsNot("SNAILS_OPP_NOT");
  static const kxHashedName power("DRAVOMI_POWER_UP"), powerNot("DRAVOMI_POWER_UP_NOT");
  const kxPlayer* opponent = GetEnemy();
  const kxHealthManager* health = opponent != nullptr ? opponent->GetHealthManager() : nullptr;
  keys->push_back(health != nullptr && health->IsConditionActive(kSnailsCondition) ? snails.hash : snailsNot.hash);
  keys->push_back(poweredUp != 0 ? power.hash : powerNot.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

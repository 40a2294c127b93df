#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"

#include <cmath>
#include <cstdio>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm1_loop.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm2.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm5.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spmd_hitderived.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "kxkernelmemory.h"
#include "sound/kxsndsys.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZEV, "kxPlayer_5_ZEV", kxCharacter_Member);

namespace {

constexpr float kZevOffset[3] = {-100.0f, 80.0f, 0.0f};
// The bone each landed hit of the line skill names: the foot, the hips,
// then the chest.
constexpr const char* kLineBones[3] = {"l foot", "t0", "spine1"};

constexpr const char* kTrapEffect = "ZEV_TRAP";
constexpr int32_t kTrapEffectId = 270;
constexpr int32_t kHitEffectId = 6;
constexpr int32_t kSoundBodyHit = 4112;
constexpr int32_t kActSpm06 = 72;
// The damage row's reaction kind of the line's blow.
constexpr int32_t kHookReactionKind = 26;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.14159265358979f;

float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
zokxVector3 Scaled(const zokxVector3& v, float s) { return zokxVector3(v.x * s, v.y * s, v.z * s); }
zokxVector3 Minus(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Normalised(const zokxVector3& v) {
  const float l = std::sqrt(Dot(v, v));
  return l > 0.0f ? Scaled(v, 1.0f / l) : v;
}

// The signed angle (degrees, in steps of 1/65536 of a turn) that turns -Y
// toward d about `axis`, d taken without its part along the axis; 0 when
// either is degenerate.
float QuantisedAngle(const zokxVector3& d, const zokxVector3& axis, const zokxVector3& y) {
  zokxVector3 q = Minus(d, Scaled(axis, Dot(d, axis)));
  if (Dot(q, q) < kEpsilon) return 0.0f;
  q = Normalised(q);
  const zokxVector3 r = Scaled(y, -1.0f);
  const zokxVector3 c = Cross(r, q);
  if (Dot(c, c) < kEpsilon) return 0.0f;
  float cosine = Dot(q, r);
  cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
  const float steps = std::round(std::acos(cosine) * 65536.0f / (2.0f * kPi));
  const float degrees = steps * 360.0f / 65536.0f;
  return Dot(c, axis) < 0.0f ? -degrees : degrees;
}

// Every bone from `from` up to, not including, `stop` straightened.
void Straighten(zokxTransformNode* from, const zokxTransformNode* stop) {
  for (zokxTransformNode* n = from; n != nullptr && n != stop; n = n->parent) n->SetMatrix(zokxMatrix44());
}

}  // namespace

bool kxPlayer_5_ZEV::AlignHookChain(zokxTransformNode* string, zokxTransformNode* hook01, zokxTransformNode* hook02,
                                    const zokxMatrix44& target, bool orient, float* rollDegrees, float* pitchDegrees) {
  if (string == nullptr || hook01 == nullptr || hook02 == nullptr) return false;
  string->UpdateWorldChain();
  const zokxMatrix44 m = string->GetWorldMatrix();
  const zokxVector3 d = Minus(target.GetTranslation(), m.GetTranslation());
  float roll = 0.0f, pitch = 0.0f;
  if (Dot(d, d) > kEpsilon) {
    const zokxVector3 z = Normalised(m.GetAxisZ());
    roll = QuantisedAngle(d, z, Normalised(m.GetAxisY()));
    zokxMatrix44 turn, turned;
    zokxMatrix44::RotationZ(turn, roll * kPi / 180.0f);
    zokxMatrix44::Multiply(m, turned, turn);
    const zokxVector3 x = Normalised(turned.GetAxisX());
    pitch = QuantisedAngle(d, x, Normalised(turned.GetAxisY()));
  }
  if (rollDegrees != nullptr) *rollDegrees = roll;
  if (pitchDegrees != nullptr) *pitchDegrees = pitch;
  // The string's local rotation, then the turn, about its own place.
  zokxMatrix44 rotation = string->local;
  const zokxVector3 place = rotation.GetTranslation();
  rotation.SetTranslation(0.0f, 0.0f, 0.0f);
  zokxMatrix44 euler, local;
  zokxMatrix44::RotationYXZ(euler, 0.0f, pitch * kPi / 180.0f, roll * kPi / 180.0f);
  zokxMatrix44::Multiply(rotation, local, euler);
  local.SetTranslation(place);
  string->SetMatrix(local);
  Straighten(hook01->parent, string);
  // The first hook on the target.
  zokxMatrix44 parentInverse;
  if (hook01->parent != nullptr) {
    hook01->parent->UpdateWorldChain();
    zokxMatrix44::Invert(hook01->parent->GetWorldMatrix(), parentInverse);
  }
  zokxMatrix44 onTarget;
  if (orient)
    onTarget = target;
  else
    zokxMatrix44::Translation(onTarget, target.GetTranslation());
  zokxMatrix44 hookLocal;
  zokxMatrix44::Multiply(parentInverse, hookLocal, onTarget);
  hook01->SetMatrix(hookLocal);
  Straighten(hook02->parent, hook01);
  hook02->UpdateWorldChain();
  return true;
}

void kxPlayer_5_ZEV::AlignHookToEnemy() {
  const kxPlayer* enemy = GetEnemy();
  kxGameObjDraw* model = GetModel();
  if (enemy == nullptr || model == nullptr || enemy->GetModel() == nullptr) return;
  zokxTransformNode* spine = enemy->GetModel()->FindCoord("spine1", 0);
  if (spine == nullptr) return;
  spine->UpdateWorldChain();
  AlignHookChain(model->FindCoord(kStringBone, 0), model->FindCoord(kHook01Bone, 0), model->FindCoord(kHook02Bone, 0),
                 spine->GetWorldMatrix(), true);
}

void kxPlayer_5_ZEV::AlignHookToGround() {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  zokxTransformNode* string = model->FindCoord(kStringBone, 0);
  if (string == nullptr) return;
  string->UpdateWorldChain();
  zokxVector3 below = string->GetWorldMatrix().GetTranslation();
  below.z = kGroundDepth;
  zokxMatrix44 target;
  zokxMatrix44::Translation(target, below);
  AlignHookChain(string, model->FindCoord(kHook01Bone, 0), model->FindCoord(kHook02Bone, 0), target, false);
}

void kxPlayer_5_ZEV::AfterCharacterCollisionWork() {
  kxCharacter_Member::AfterCharacterCollisionWork();
  if (hookOnEnemy != 0) AlignHookToEnemy();
  if (hookInGround != 0) AlignHookToGround();
}

kxPlayer_5_ZEV::kxPlayer_5_ZEV(kxCharacterManager& manager) : kxCharacter_Member(manager) { PlaceBesideOwner(); }

void kxPlayer_5_ZEV::PlaceBesideOwner() {
  float scale = 1.0f;
  GetConstParam().Find("drawScale", scale);
  const zokxVector3 at(kZevOffset[0], kZevOffset[1], kZevOffset[2]);
  standOffsetDefault = kxStandOffset::Make(at, scale);
  noStandOffsetDefault = kxStandOffset::Make(at, scale);
  standOffset = standOffsetDefault;
  noStandOffset = noStandOffsetDefault;
}

kxPlayer_5_WOJ* kxPlayer_5_ZEV::GetWojOwner() const { return IsKindOf<kxPlayer_5_WOJ>(GetOwner()); }

void kxPlayer_5_ZEV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  // The member's model and motions come with its owner's files.
  if (m_charaFiles == nullptr && owner != nullptr) m_charaFiles = owner->GetCharaFileSet();
  kxCharacter_Member::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  PlaceBesideOwner();
}

void kxPlayer_5_ZEV::SetMoveAnimations(const int32_t (&ids)[11]) {
  for (int32_t i = 0; i < 11; ++i) trapHoldMoves[i] = ids[i];
}

int32_t kxPlayer_5_ZEV::RemapAnimation(int32_t anmId) const {
  const kxPlayer_5_WOJ* woj = GetWojOwner();
  if (woj != nullptr && woj->IsTrapActive()) {
    for (int32_t i = 0; i < 11; ++i)
      if (kTrapHoldAnimations[i] == anmId) return trapHoldMoves[i] != 0 ? trapHoldMoves[i] : anmId;
    return anmId;
  }
  return MapAnimationId(anmId);
}

void kxPlayer_5_ZEV::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  kxCharacter_Member::SetAnmInternal(RemapAnimation(anmId), speed, blendFrames, start, conditionFlags, privateRow);
}

bool kxPlayer_5_ZEV::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                            uint32_t conditionFlags, int32_t privateRow) {
  return kxCharacter_Member::SetAnm(RemapAnimation(anmId), speed, blendFrames, start, flag, conditionFlags, privateRow);
}

void kxPlayer_5_ZEV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    if (command.Is("ATTACH_HOOK_TO_ENEMY_ON")) hookOnEnemy = 1;
    if (command.Is("ATTACH_HOOK_TO_ENEMY_OFF")) hookOnEnemy = 0;
    if (command.Is("HOOK_IN_GROUND_ON")) hookInGround = 1;
    if (command.Is("HOOK_IN_GROUND_OFF")) hookInGround = 0;
    if (command.Is("TRAP_EFF_ON")) StartTrapEffect();
    if (command.Is("TRAP_EFF_OFF")) EndHookInGround();
  }
  kxCharacter_Member::ExecMotionCommand(event, next);
}

void kxPlayer_5_ZEV::ResetMoveState() {
  kxCharacter_Member::ResetMoveState();
  hookOnEnemy = 0;
  hookInGround = 0;
}

void kxPlayer_5_ZEV::Ctrl() {
  kxCharacter_Member::Ctrl();
  if (GetEffects()->IsPlaying(kTrapEffect)) UpdateTrapEffect();
  // A hit on the member lets the hook go.
  if (hookOnEnemy != 0 && IsStandState("Dmg")) hookOnEnemy = 0;
}

void kxPlayer_5_ZEV::EndHookInGround() {
  hookInGround = 0;
  StopTrapEffect();
}

void kxPlayer_5_ZEV::StartTrapEffect() {
  if (GetEffects()->IsPlaying(kTrapEffect)) return;
  GetEffects()->StopByName(kTrapEffect, 0);
  kxEffectRequest request;
  request.effectId = kTrapEffectId;
  request.SetCoord(kStringBone);
  request.coordSearch = 1;
  request.patternGiven = 1;
  request.pattern = GetColour();
  GetEffects()->PlayRequest(kTrapEffectId, kTrapEffect, request);
}

void kxPlayer_5_ZEV::StopTrapEffect() { GetEffects()->StopByName(kTrapEffect, 0); }

void kxPlayer_5_ZEV::UpdateTrapEffect() {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->visible == 0) {
    EndHookInGround();
    return;
  }
  zokxTransformNode* string = model->FindCoord(kStringBone, 0);
  if (string == nullptr) return;
  string->UpdateWorldChain();
  // On the ground under the string, upright.
  zokxVector3 at = string->GetWorldMatrix().GetTranslation();
  at.z = GetPositionRef().z;
  GetEffects()->SetPosition(kTrapEffect, at);
  GetEffects()->SetMatrix(kTrapEffect, zokxMatrix44());
}

void kxPlayer_5_ZEV::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnAttackHit(hit, defender);
  if (defender == nullptr || defender->IsSupportFighter()) return;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr || row->reactionKind != kHookReactionKind) return;
  // The defender may take the hooking hit its own way; then the hook stays
  // off it.
  const bool reacted = defender->GetHitCount() != 0 && defender->ReactToItem(hit.attributes, row, hit) != 0;
  const bool received = defender->GetComboCount() != 0 && defender->ReceiveAttack(hit.attributes, row, hit) != 0;
  if (reacted || received) return;
  hookOnEnemy = 1;
}

void kxPlayer_5_ZEV::OnHitInSpecialMove(const zokxVector3& position) {
  if (!IsStandState("GoBack") || GetActionManager().GetCurrentId() != kActSpm06) {
    kxCharacter_Member::OnHitInSpecialMove(position);
    return;
  }
  kxEffectRequest request;
  request.effectId = kHitEffectId;
  request.SetPosition(position);
  GetEffects()->PlayRequest(kHitEffectId, "HIT", request);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundBodyHit, -1);
  LeaveSpecialMove(0);
  RequestStandState("Dmg");
}

kxPlAct_SpecialMove* kxPlayer_5_ZEV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Member::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "5zev_spm01_lp") return kxNew<kxPlAct_5_ZEV_SPM1_Loop>(this, &GetActionManager(), name, priority);
  if (kind == "5zev_spm05") return kxNew<kxPlAct_5_ZEV_SPM5>(this, &GetActionManager(), name, priority);
  if (kind == "5zev_spm02") return kxNew<kxPlAct_5_ZEV_SPM2>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_5_ZEV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Member::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "5zev_spm01HitDerived")
    return kxNew<kxPlAct_5_ZEV_SPMD_HitDerived>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_5_ZEV::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxCharacter_Member::ModifySkillDamage(hit, skill);
  if (hit == nullptr || skill == nullptr || skill->GetSkillIdHash() != kLineSkillKey) return;
  if (hit->extraNameCount < 0 || hit->extraNameCount >= kxDamageInfo::kExtraNameCount) return;
  int32_t landed = skill->hitCounter;
  landed = landed < 0 ? 0 : (landed > 2 ? 2 : landed);
  std::snprintf(hit->extraNames[hit->extraNameCount], kxDamageInfo::kExtraNameSize, "%s", kLineBones[landed]);
  ++hit->extraNameCount;
}

bool kxPlayer_5_ZEV::ReportTrapCatch(const kxDamageInfo& hit) {
  kxPlayer_5_WOJ* woj = GetWojOwner();
  if (woj == nullptr || woj->GetTrapSkillId() < 0 || hit.senderObjectId != woj->GetTrapSkillId()) return false;
  woj->MarkTrapPulled();
  return true;
}

void kxPlayer_5_ZEV::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillHit(hit, defender);
  ReportTrapCatch(hit);
}

void kxPlayer_5_ZEV::OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillGuarded(hit, defender);
  ReportTrapCatch(hit);
}

void kxPlayer_5_ZEV::OnSkillResult10(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Member::OnSkillResult10(hit, defender);
  const int32_t trap = hit.senderObjectId;
  if (!ReportTrapCatch(hit)) return;
  // A result 10 ends the trap object at once.
  if (kxGameObjectSkill* object = FindSkillObject(trap)) {
    for (kxSkillCollision& c : object->collisions) c.Reset();
    object->active = 0;
    object->RequestRemoval(0.0f);
  }
}

int32_t kxPlayer_5_ZEV::IsSwitchingOut() const {
  const kxPlayer_5_WOJ* woj = GetWojOwner();
  return woj != nullptr && woj->GetPartnerMode() == 1 ? 1 : 0;
}

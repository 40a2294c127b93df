#include "battle/player/kxpart5_player/yux/kxstand_5_quz.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_quz_spmd_homing.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_QUZ, "kxStand_5_QUZ", kxCharacter_Stand);

namespace {

const char* const kQuzAura = "AURA";
const char* const kQuzExit = "OUT_STAND";

}  // namespace

kxStand_5_QUZ::kxStand_5_QUZ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_QUZ::kxStand_5_QUZ() { Construct(); }

kxStand_5_QUZ::~kxStand_5_QUZ() { StopLoopingEffects(); }

void kxStand_5_QUZ::StopLoopingEffects() {
  kxCharacterEffect* effects = GetEffects();
  effects->StopByName(kDownwash, 0);
  effects->StopGroup(kQuzAura, 0);
}

void kxStand_5_QUZ::Construct() {
  // Right above its owner's spot, beside it: no forward and no upward
  // offset in either placement.
  for (kxStandOffset* block : {&standOffsetDefault, &noStandOffsetDefault}) {
    block->current.x = 0.0f;
    block->current.z = 0.0f;
  }
  standOffset = standOffsetDefault;
  noStandOffset = noStandOffsetDefault;
  // No head or eye look-at.
  EnableLookAtCoords(0);
  EnableThirdLookAt(0);
}

zokxVector3 kxStand_5_QUZ::GetBodyBonePosition() const {
  zokxVector3 bone(0.0f, 0.0f, 0.0f);
  GetCoordPosition(&bone, kBodyBone);
  return bone;
}

void kxStand_5_QUZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("STAND_SPM_END")) {
    // The exit: the burst at the spine, back to the owner, the appear
    // effect while it shows, and the aura anew.
    kxCharacterEffect* effects = GetEffects();
    zokxVector3 spine = GetPositionRef();
    GetCoordPosition(&spine, "spine1");
    effects->PlayAt(kExitEffectId, kQuzExit, spine, 0, -1);
    effects->SetScale(kQuzExit, auraScale);
    ReturnToOwner();
    if (IsModelVisible() != 0) effects->PlayOnCoord(kAppearEffectId, "DEF", "trall", "spine1", 1, 0, nullptr, -1);
    StartAura();
  } else if (name.Is("ENABLE_SHOOT")) {
    shootEnabled = 1;
  } else if (name.Is("DISABLE_SHOOT")) {
    shootEnabled = 0;
  } else if (name.Is("LOOP_SPM_START")) {
    FaceOpponent();
  }
}

void kxStand_5_QUZ::FaceOpponent() {
  const kxPlayer* enemy = owner != nullptr ? owner->GetEnemy() : nullptr;
  if (enemy == nullptr) return;
  const zokxVector3& from = GetPositionRef();
  const zokxVector3& to = enemy->GetPositionRef();
  zokxVector3 way(to.x - from.x, to.y - from.y, 0.0f);
  if (way.LengthSquared() <= 0.0f) return;
  way.Normalize();
  SetDirection(way, true);
  SetSubDirection(way);
}

void kxStand_5_QUZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                const kxDuelInput* sideSetting, bool isSupport) {
  kxCharacter_Stand::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  kxCharacterEffect* effects = GetEffects();
  effects->AddGroup("ALWAYS");
  effects->AddToGroup(kDownwash, "ALWAYS");
}

void kxStand_5_QUZ::Ctrl() {
  kxCharacter_Stand::Ctrl();
  UpdateDownwash();
}

bool kxStand_5_QUZ::WantsDownwash() const {
  if (IsActive() == 0 || IsModelVisible() == 0 || FindCoord(kBodyBone) == nullptr) return false;
  return GetBodyBonePosition().z <= kDownwashHeight;
}

void kxStand_5_QUZ::UpdateDownwash() {
  kxCharacterEffect* effects = GetEffects();
  if (!WantsDownwash()) {
    if (effects->IsPlaying(kDownwash)) effects->StopByName(kDownwash, kDownwashFade);
    return;
  }
  if (!effects->IsPlaying(kDownwash))
    effects->PlayOnCoordFixed(kDownwashEffectId, kDownwash, "trall", nullptr, 1, 0, nullptr, -1);
  // On the floor under the bone.
  const zokxVector3 bone = GetBodyBonePosition();
  effects->SetPosition(kDownwash, zokxVector3(bone.x, bone.y, GetPositionRef().z));
}

void kxStand_5_QUZ::UpdateBodyCapsule() {
  float radius = 0.0f;
  if (!BeginBodyCapsuleUpdate(&radius)) return;
  const zokxVector3 bone = GetBodyBonePosition();
  zokxVector3 centre = bone;
  if (owner != nullptr) {
    const zokxVector3 offset = BodyCapsuleOffset(bone);
    const zokxVector3& o = owner->GetPositionRef();
    centre = zokxVector3(o.x + offset.x, o.y + offset.y, bone.z);
  }
  GetBodyCapsule().SetSegment(0, zokxVector3(centre.x, centre.y, centre.z - kPushHalfHeight),
                              zokxVector3(centre.x, centre.y, centre.z + kPushHalfHeight), radius);
}

void kxStand_5_QUZ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

bool kxStand_5_QUZ::IsAuraVisible() const { return GetCoordScale(kBodyBone) != 0.0f && auraEnabled != 0; }

void kxStand_5_QUZ::StartAura() {
  if (auraEnabled == 0) return;
  static const kxEffectGroupEntry kAuraRecord[] = {{kAuraEffectId, "T0_01", kBodyBone}};
  kxCharacterEffect* effects = GetEffects();
  effects->StopGroup(kQuzAura, 0);
  effects->PlayGroupListCoord(kQuzAura, kAuraRecord, 1);
  effects->SetGroupScale(kQuzAura, auraScale);
  if (IsAuraVisible())
    effects->ShowGroup(kQuzAura);
  else
    effects->HideGroup(kQuzAura);
}

kxPlAct_SpecialMove* kxStand_5_QUZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "5quzHoming") return kxNew<kxPlAct_5_QUZ_SPMD_Homing>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"

#include <algorithm>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_kiq_spmd_shootvirus.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "kxkernelmemory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_KIQ, "kxStand_5_KIQ", kxCharacter_Stand);

namespace {

constexpr int32_t kKiqHalfReload = 3;
constexpr int32_t kKiqActSpm05 = 71;
constexpr int32_t kKiqComboWeightElement = 2;
constexpr float kKiqComboWeight = 3.0f;
// cos and sin of the 60 degrees a thrown capsule rises ahead.
constexpr float kKiqThrowCos = 0.5f;
constexpr float kKiqThrowSin = 0.8660254f;

const char* KiqText(const char* key) {
  const char* text = ::GetCharaParamText(kxStand_5_KIQ::kCharaId, key);
  return text != nullptr && text[0] != '\0' ? text : nullptr;
}

zokxVector3 KiqCross(const zokxVector3& a, const zokxVector3& b) {
  zokxVector3 out;
  zokxVector3::Cross(a, out, b);
  return out;
}

// `v` turned about the unit `axis` by the angle of cosine `c` and sine `s`.
zokxVector3 KiqTurn(const zokxVector3& v, const zokxVector3& axis, float c, float s) {
  const zokxVector3 k = KiqCross(axis, v);
  const float along = zokxVector3::Dot(axis, v) * (1.0f - c);
  return zokxVector3(v.x * c + k.x * s + axis.x * along, v.y * c + k.y * s + axis.y * along,
                     v.z * c + k.z * s + axis.z * along);
}

// The point's place on the line through the two sides' reference points;
// its height stays. Unchanged without a duel or with the points together.
void KiqOntoDuelAxis(zokxVector3* point) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  const kxDuelManager::Vec3 a = duel->GetPoint(0);
  const kxDuelManager::Vec3 b = duel->GetPoint(1);
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = dx * dx + dy * dy;
  if (length <= 0.0f) return;
  const float t = ((point->x - a.x) * dx + (point->y - a.y) * dy) / length;
  point->x = a.x + dx * t;
  point->y = a.y + dy * t;
}

}  // namespace

kxStand_5_KIQ::kxStand_5_KIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_KIQ::kxStand_5_KIQ() { Construct(); }

void kxStand_5_KIQ::Construct() {
  // Closer in front of its owner than a plain Stand.
  standOffsetDefault = kxStandOffset::Make(zokxVector3(25.0f, 50.0f, 10.0f), standOffsetDefault.currentScale);
  standOffset = standOffsetDefault;
}

void kxStand_5_KIQ::Reload(int32_t amount) { capsuleCount = std::clamp(capsuleCount + amount, 0, kMaxCapsules); }

void kxStand_5_KIQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("RELOAD_ALL")) {
    Reload(kMaxCapsules);
  } else if (name.Is("RELOAD_HALF")) {
    Reload(kKiqHalfReload);
  }
}

void kxStand_5_KIQ::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  Reload(kMaxCapsules);
}

void kxStand_5_KIQ::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  ResetBodyModel();
  Reload(kMaxCapsules);
}

void kxStand_5_KIQ::Revive() {
  kxCharacter_Stand::Revive();
  Reload(kMaxCapsules);
}

void kxStand_5_KIQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kKiqActSpm05, kKiqComboWeightElement, kKiqComboWeight);
}

kxPlAct_SpecialMove* kxStand_5_KIQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  if (key == "Vvvv01") {
    if (IsSupportStand())
      return kxNew<kxPlAct_5_KIQ_SPMD_Support_ShootVirus>(inner, this, &GetActionManager(), name, priority);
    return kxNew<kxPlAct_5_KIQ_SPMD_ShootVirus>(inner, this, &GetActionManager(), name, priority);
  }
  return kxCharacter_Stand::CreateSpmDecorator(key, inner, name, priority);
}

int32_t kxStand_5_KIQ::ShootCapsule(int32_t shootType, bool leftHand) {
  if (!IsSupportStand() && capsuleCount <= 0) return 0;
  const char* handName = KiqText(leftHand ? "LHAND" : "RHAND");
  zokxTransformNode* hand = handName != nullptr ? FindCoord(handName) : nullptr;
  if (hand == nullptr) return 0;
  hand->UpdateWorldChain();
  const zokxMatrix44& frame = hand->GetWorldMatrix();
  zokxVector3 position = frame.GetTranslation();
  const zokxVector3 handY = frame.GetAxisY();
  const zokxVector3 along = handY.Negate();
  const bool flipped = GetModelFlip() != 0;

  // Ahead on the floor's plane, else along the hand.
  zokxVector3 forward = GetFacingShown();
  forward.z = 0.0f;
  zokxVector3 up(0.0f, 0.0f, 1.0f);
  if (forward.LengthSquared() > 0.0f) {
    forward.Normalize();
  } else {
    forward = along;
    up = frame.GetAxisZ();
  }
  zokxVector3 side = KiqCross(up, forward);
  if (side.LengthSquared() > 0.0f) side.Normalize();
  if (flipped) side = side.Negate();
  KiqOntoDuelAxis(&position);

  const kxPlayerSkillTable& skills = owner != nullptr ? owner->GetSkillTable() : GetSkillTable();
  zokxVector3 direction = along;
  int32_t skillId = 0;
  switch (shootType) {
    case 0:
      // Thrown: 60 degrees up from ahead (the side axis turns with the
      // mirror, and the angle with it).
      direction = KiqTurn(forward, side, kKiqThrowCos, flipped ? kKiqThrowSin : -kKiqThrowSin);
      skillId = LookupNamedId(skills, IsDistorted() ? kThrowDistortedSkillSlot : kThrowSkillSlot);
      break;
    case 1:
    case 2: skillId = LookupNamedId(skills, IsDistorted() ? kShotDistortedSkillSlot : kShotSkillSlot); break;
    default: break;
  }

  // The side's earlier capsules go.
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (kxGameObjectSkill* object : objects) {
    if (object == nullptr || object->side != GetSide() || object->removalRequested != 0) continue;
    const uint32_t key = object->GetSkillIdHash();
    if (std::find(std::begin(kCapsuleSkillKeys), std::end(kCapsuleSkillKeys), key) != std::end(kCapsuleSkillKeys))
      object->removalRequested = 1;
  }

  if (FindCoord("trall") != nullptr) EntrySkillAt(skillId, position, &direction, nullptr);
  --capsuleCount;
  PlaySoundAt(kShotSound);
  return 1;
}

void kxStand_5_KIQ::LoadForm(const char* code, const char* face, const char* mirror) {
  if (code != nullptr) LoadBodyModel(code, GetColour(), 0, face, mirror, nullptr, 1, 0);
  StartAura();
}

void kxStand_5_KIQ::StartDistortion() {
  distortion = 1;
  // The second body plays the first one's motions: its coordinates are
  // found under the first body's names (the pair maps "02ID" onto "01ID"),
  // the hands the capsules leave from among them.
  LoadForm(KiqText("02ID"), KiqText("02ID"), KiqText("01ID"));
}

void kxStand_5_KIQ::ResetBodyModel() {
  distortion = 0;
  LoadForm(KiqText("01ID"), KiqText("01ID"), KiqText("01ID"));
}

#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_gaugecancel.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm7.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spmd.h"
#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_WAZ, "kxPlayer_4_WAZ", kxPlayer_StandStyle);

namespace {

// The current and the requested action of a fighter.
bool HoldsReaction(const kxPlayer& p) {
  const kxPlayerActionManager& m = p.GetActionManager();
  return IsGuardReactionId(m.GetCurrentId()) || (m.IsPendingValid() != 0 && IsGuardReactionId(m.GetPending().id));
}

bool RequestsReaction(const kxPlayer* p) {
  if (p == nullptr) return false;
  const kxPlayerActionManager& m = p->GetActionManager();
  return m.IsPendingValid() != 0 && IsGuardReactionId(m.GetPending().id);
}

}  // namespace

kxPlayer_4_WAZ::kxPlayer_4_WAZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {
  ownYoj_ = kxNew<kxStand_4_YOJ>(manager);
  AdoptOwnStand(manager, ownYoj_, kxStand_4_YOJ::kCharaId);
  // Medium, heavy, the eighth special move and the first super heavy, then
  // an empty heavy step; with the Stand out the first special move comes
  // third.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 74, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  SetEasyBeatStep(4, 0, 7, 0);
  standOnSpmEntries[0] = SpmEntry{50, 6, 0};
  standOnSpmEntries[1] = SpmEntry{51, 7, 0};
  standOnSpmEntries[2] = SpmEntry{67, 7, 0};
  standOnSpmEntries[3] = SpmEntry{114, 7, 0};
  // No status condition replaces the ninth special move.
  GetActionManager().SetSubstitutionExempt(75, 1);
}

kxPlayer_4_WAZ::~kxPlayer_4_WAZ() {
  if (ownYoj_ == nullptr || GetStandCharacter() == ownYoj_) {
    ReleaseOwnStand();
    return;
  }
  // Another Stand was handed over in place of its own: that one belongs to
  // whoever handed it over; its own leaves the character manager.
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = ownYoj_->GetId();
  if (manager.Find(id) == ownYoj_) {
    manager.Remove(id);
  } else {
    ownYoj_->owner = nullptr;
    kxDelete(ownYoj_);
  }
}

kxStand_4_YOJ* kxPlayer_4_WAZ::GetYoj() const { return IsKindOf<kxStand_4_YOJ>(GetStandCharacter()); }

void kxPlayer_4_WAZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  standOut = 0;
  bounceRequested = 0;
  bounceAction = 0;
  bounceSkillId = "";
}

void kxPlayer_4_WAZ::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  bounceRequested = 0;
}

bool kxPlayer_4_WAZ::CanBounceNow() const {
  if (kxBattleDirectionManager::IsDirecting(-1) || !IsCtrlEnabled() || IsInHitStop() || IsTimeStopped()) return false;
  return !HoldsReaction(*this) && !RequestsReaction(GetEnemy());
}

void kxPlayer_4_WAZ::OnBounceContact(int32_t kind, const kxCollisionGroupSet& groups, int32_t objectId) {
  if (kind != Component::kOwnerProjectile || !CanBounceNow() || objectId < 0) return;
  if (!groups.Intersects(GetCollisionGroupMasks()[4])) return;
  const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  const kxGameObjectSkill* object = skills != nullptr ? skills->FindSkill(static_cast<uint32_t>(objectId)) : nullptr;
  if (object == nullptr || object->side != GetSide() || bounceSkillId.empty()) return;
  const char* name = object->GetSkillName();
  if (name == nullptr || bounceSkillId != name) return;
  if (object->GetCurrentActionId() != 1) bounceRequested = 1;
}

void kxPlayer_4_WAZ::OnAttackTouchSkill(kxCollisionContact* contact) {
  if (contact != nullptr) OnBounceContact(contact->otherOwnerKind, contact->otherGroups, contact->otherOwnerId);
  kxPlayer_StandStyle::OnAttackTouchSkill(contact);
}

void kxPlayer_4_WAZ::Ctrl() {
  if (kxGame::IsEvenDuelFrame() && bounceRequested != 0) {
    const kxPlayerActionManager& m = GetActionManager();
    const bool already =
        m.GetCurrentId() == bounceAction || (m.IsPendingValid() != 0 && m.GetPending().id == bounceAction);
    if (CanBounceNow() && !already && bounceAction != 0) {
      ChangeAction(bounceAction, kBounceRequestKind);
      if (kxCharacter_Stand* yoj = GetStandCharacter()) yoj->ReturnToIdleState(0);
    }
    bounceRequested = 0;
  }
  kxPlayer_StandStyle::Ctrl();
}

void kxPlayer_4_WAZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_4_WAZ_GaugeCancel>(141, "GaugeCancel", 6);
}

kxPlAct_SpecialMove* kxPlayer_4_WAZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return move;
  // The cicada voice is a key of the data that makes no move.
  if (kind == "4waz_voiceCicadaSpm") return nullptr;
  if (kind == "4waz_yurusanaiSpm") return kxNew<kxPlAct_4_WAZ_SPM12>(this, &GetActionManager(), name, priority);
  if (kind == "4waz_wumbSpm") return kxNew<kxPlAct_4_WAZ_SPM7>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_4_WAZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* d = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return d;
  if (key == "4waz_spm7_CmdDerived")
    return kxNew<kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived>(inner, this, &GetActionManager(), name, priority);
  if (key == "4waz_spm11_Exec")
    return kxNew<kxPlAct_4_WAZ_SPMD_SPM11_Executability>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_WAZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  kxCharacterEffect* effects = GetEffects();
  if (name.Is("ZUBRAK_EFFECT")) {
    effects->PlayOnCoordFixed(kZubrakEffect, nullptr, "spine", nullptr, 1, 0, nullptr, -1);
  } else if (name.Is("STAND_OUT_EFFECT")) {
    zokxVector3 at = GetPositionRef();
    zokxVector3 spine = at;
    if (GetCoordPosition(&spine, event->mode == 2 ? "4yoj02t0 spine" : "4yoj01t0 spine")) at = spine;
    effects->StopByName("DEF", 10);
    effects->PlayAt(kStandOutEffect, "DEF", at, 0, 0);
    if (event->value > 0.0f) effects->SetScale("DEF", zokxVector3(event->value, event->value, event->value));
  } else {
    kxPlayer_StandStyle::ExecMotionCommand(event, next);
  }
}

void kxPlayer_4_WAZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName runFront("EC_EN_ACT_RUN_FRONT"), reeling("EC_EN_ACT_DMG_ON"),
      airReeling("EC_EN_ACT_AIRDMG_ON"), wumbelHit("EC_EN_DMG_WUMBEL"), highJump("EC_ACT_HIGHJUMP"),
      damaged("EC_ACT_DMG"), jumpAttack("EC_ACT_JUMP_ATK"), wumbelOn("EC_SKL_WUMBEL_ON"),
      wumbelOff("EC_SKL_WUMBEL_OFF"), windOn("EC_SKL_WINDCOUNTER_ON"), windOff("EC_SKL_WINDCOUNTER_OFF");
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t action = enemy->GetActionManager().GetCurrentId();
    if (action == kPlActStepFront || (action == kPlActRun && enemy->GetCurrentAnmId() == 72))
      keys->push_back(runFront.hash);
    if (action == kPlActDmgNormal || action == kPlActDmgCollapse) keys->push_back(reeling.hash);
    if (action == kPlActDmgAir || action == kPlActDmgRise) keys->push_back(airReeling.hash);
    if (action == kPlActDmgBlownUp && enemy->GetVerticalSpeed() > 15.0f) keys->push_back(wumbelHit.hash);
  }
  const kxPlayerActionManager& m = GetActionManager();
  if (bounceAction != 0 && m.GetCurrentId() == bounceAction) {
    keys->push_back(highJump.hash);
  } else if (IsKindOf<kxPlAct_Damage>(m.GetCurrentAction()) != nullptr) {
    keys->push_back(damaged.hash);
  }
  const float distance = GetEnemyDistance();
  if (distance >= 180.0f && distance <= 300.0f) keys->push_back(jumpAttack.hash);
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  bool wumbel = false;
  for (const kxGameObjectSkill* object : objects)
    if (object->side == GetSide() && object->GetSkillIdHash() == kWumbelSkillHash) wumbel = true;
  keys->push_back(wumbel ? wumbelOn.hash : wumbelOff.hash);
  if (const kxCharacter_Stand* yoj = GetStandCharacter()) {
    const kxPlayerActionManager& s = yoj->GetActionManager();
    const bool wind = s.GetCurrentId() == 73 || (s.IsPendingValid() != 0 && s.GetPending().id == 73);
    keys->push_back(wind ? windOn.hash : windOff.hash);
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

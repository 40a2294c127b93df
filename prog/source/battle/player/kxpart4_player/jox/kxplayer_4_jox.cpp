#include "battle/player/kxpart4_player/jox/kxplayer_4_jox.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_jox_ghha_start.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_JOX, "kxPlayer_4_JOX", kxPlayer_4_JOX_Base);

namespace {

constexpr int32_t kHeavyCondition = 5;
constexpr int32_t kHeavyAnm = 469;  // PL_ANM_BAS_SPECIAL_03
constexpr int32_t kFreezeFrames = 5;
// The attribute of the hits a staged event of the opponent's cinematic
// waits for.
constexpr int32_t kStagedHitBit = 16;

int32_t BombKind(uint32_t hash) {
  for (uint32_t h : kxPlayer_4_JOX::kWhyEvenHashes)
    if (h == hash) return 0;
  for (uint32_t h : kxPlayer_4_JOX::kFirstBombHashes)
    if (h == hash) return 1;
  return -1;
}

}  // namespace

kxPlayer_4_JOX::kxPlayer_4_JOX(kxCharacterManager& manager) : kxPlayer_4_JOX_Base(manager) { Construct(&manager); }

kxPlayer_4_JOX::kxPlayer_4_JOX() { Construct(nullptr); }

void kxPlayer_4_JOX::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_4_WIJ01>(*manager), kxStand_4_WIJ01::kCharaId);
  // The light and the medium attack need no Stand.
  standActionIds2[49] = 0;
  standActionIds2[50] = 0;
  // Medium, heavy, the fifth special move heavy, the first super; with the
  // Stand out the first special move in place of the fifth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {67, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxStand_4_WIJ01* kxPlayer_4_JOX::GetWij01() const { return IsKindOf<kxStand_4_WIJ01>(GetStandCharacter()); }

void kxPlayer_4_JOX::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_4_JOX_Base::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachPartModel("4wij01", "4wij01", nullptr, nullptr);
  if (colour != 0) {
    static const char* const kNecktie[] = {"bod1necktie"};
    LoadExtraModels(kNecktie, 1);
  }
}

void kxPlayer_4_JOX::ResetMoveState() {
  kxPlayer_4_JOX_Base::ResetMoveState();
  heavySkillHit = 0;
}

void kxPlayer_4_JOX::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_4_JOX_Base::OnSkillHit(hit, defender);
  kxGameObjectSkill* skill = FindSkillObject(hit.senderObjectId);
  if (skill == nullptr || skill->GetSkillIdHash() != kHeavySkillHash) return;
  const int32_t phase = skill->GetCurrentActionId();
  if (phase != 0 && phase != 1) return;
  const kxHealthRequest* heavy = nullptr;
  for (int32_t i = kxDamageSpec::kHealthRequestCount - 1; i >= 0 && heavy == nullptr; --i)
    if (hit.spec.healthRequests[i].conditionId == kHeavyCondition) heavy = &hit.spec.healthRequests[i];
  int32_t sound = kHeavySounds[1];
  if (heavy != nullptr) {
    skill->FireEvent(2);
    if (kxHealthManager* health = GetHealthManager()) health->Add(*heavy);
    heavySkillHit = 1;
    SetAnm(kHeavyAnm, 1.0f, -1, 0, 0, 0, 0);
    RequestFreezeA(kFreezeFrames, false);
    ShakeCameraDefault(2, 2);
    ShowHitEffect(&hit.spec, skill->GetPositionRef(), nullptr, hit.attributes);
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetJudge().HasGoals() && GetSide() == 1 && hit.attributes.Has(kStagedHitBit))
      duel->GetJudge().NotifyScm("SCM_4WAZ_HHA_TO_TVS_HIT", false);
    sound = kHeavySounds[0];
  }
  if ((Rand() & 1u) != 0) ++sound;
  if (kxPlayer* stand = GetStand()) stand->PlayVoiceSlot(sound, 0, 1.0f);
}

void kxPlayer_4_JOX::RegisterActions(kxPlayer* opponent) {
  kxPlayer_4_JOX_Base::RegisterActions(opponent);
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_4_JOX_GHHA_Start>(this, &GetActionManager(), "GHHA_START", 6),
                                 "GHHA_START");
}

void kxPlayer_4_JOX::OnEvent(const kxEventRecord* event) {
  kxPlayer_4_JOX_Base::OnEvent(event);
  if (event == nullptr || event->argCount < 2) return;
  if (static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  if (static_cast<int32_t>(event->args[1].value) != kHeavyCondition) return;
  static const uint32_t kBegin = kxEventNameHash("BeginHealth");
  static const uint32_t kEnd = kxEventNameHash("EndHealth");
  const bool begin = event->nameHash == kBegin;
  if (!begin && event->nameHash != kEnd) return;
  auto* crouch = IsKindOf<kxPlAct_Nut_Crouch>(GetActionManager().GetAction(2));
  auto* run = IsKindOf<kxPlAct_Run>(GetActionManager().GetAction(3));
  if (crouch == nullptr || run == nullptr) return;
  // Heavy: the crouch starts in the heavy pose, the walk is the heavy walk.
  crouch->crouchAnm = begin ? 469 : 44;
  crouch->standUpAnm = 46;
  run->frontAnm = begin ? 463 : 72;
  run->backAnm = begin ? 466 : 73;
}

void kxPlayer_4_JOX::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName whyOn("EC_WHYEVEN_ON"), whyOff("EC_WHYEVEN_OFF"), firstOn("EC_FIRSTBOMB_ON"),
      firstOff("EC_FIRSTBOMB_OFF"), why1("EC_WHYEVEN_BELOW_1M"), why2("EC_WHYEVEN_BELOW_2M");
  EvalCommonCpuKeys(keys);
  const kxStand_4_WIJ_Base* stand = GetBombStand();
  if (stand != nullptr && !stand->HasBomb()) {
    keys->push_back(whyOff.hash);
    keys->push_back(firstOff.hash);
  } else if (stand != nullptr) {
    int32_t kind = -1;
    if (const kxGameObjectSkill* object = FindOwnSkillObject(&BombKind, &kind)) {
      const zokxVector3& at = object->GetPositionRef();
      if (kind == 0) {
        keys->push_back(whyOn.hash);
        keys->push_back(firstOff.hash);
        const float enemy = GetEnemyDistanceTo(at);
        if (enemy <= 100.0f) keys->push_back(why1.hash);
        if (enemy <= 200.0f) keys->push_back(why2.hash);
      } else {
        keys->push_back(whyOff.hash);
        keys->push_back(firstOn.hash);
        keys->push_back(why1.hash);
        keys->push_back(why2.hash);
      }
      EvalBombDistanceKeys(at, keys);
    }
  }
  kxPlayer_4_JOX_Base::EvalCpuCondition(keys);
}

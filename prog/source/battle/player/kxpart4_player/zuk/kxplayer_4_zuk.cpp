#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelsideslot.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_zuk_spm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_ZUK, "kxPlayer_4_ZUK", kxPlayer_StandStyle);

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

int32_t CurrentAnmOf(const kxPlayer& p) { return p.GetModel() != nullptr ? p.GetCurrentAnmId() : 1; }

}  // namespace

kxPlayer_4_ZUK::kxPlayer_4_ZUK(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_4_ZUK::kxPlayer_4_ZUK() { Construct(nullptr); }

void kxPlayer_4_ZUK::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) {
    AdoptOwnStand(*manager, kxNew<kxStand_4_KEZ>(*manager), kxStand_4_KEZ::kCharaId);
    stand = IsKindOf<kxStand_4_KEZ>(GetStandCharacter());
    ownsStand_ = stand != nullptr;
  }
  // The light attack needs no Stand.
  standRushBlockTable[49] = 0;
  GetActionManager().SetSubstitutionExempt(79, 1);
  // Without the Stand: medium, heavy, the twelfth special move and the
  // first super; with it the fifth special move comes third.
  for (int32_t i = 0; i < 10; ++i) SetEasyBeatStep(i, 0, 0, 0);
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 78, 6, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {71, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
  standOnSpmEntries[4] = {0, 7, 0};
}

kxPlayer_4_ZUK::~kxPlayer_4_ZUK() {
  if (ownsStand_ && stand != nullptr && GetStandCharacter() == stand) {
    stand = nullptr;
    ReleaseOwnStand();
  }
  stand = nullptr;
}

void kxPlayer_4_ZUK::SetStand(kxStand_4_KEZ* kez) {
  if (ownsStand_ && stand != nullptr && GetStandCharacter() == stand) ReleaseOwnStand();
  ownsStand_ = false;
  stand = kez;
  SetStandCharacter(kez, kxStand_4_KEZ::kCharaId);
  if (kez != nullptr) kez->owner = this;
}

void kxPlayer_4_ZUK::ForgetStand(const kxCharacter_Stand* value) {
  if (value != nullptr && value == stand) {
    stand = nullptr;
    ownsStand_ = false;
  }
  kxPlayer_StandStyle::ForgetStand(value);
}

float kxPlayer_4_ZUK::GetElectricLowRatio() const {
  return stand != nullptr ? Clamp01(2.0f * stand->electricity.GetRatio()) : 0.0f;
}

float kxPlayer_4_ZUK::GetElectricHighRatio() const {
  return stand != nullptr ? Clamp01(2.0f * (stand->electricity.GetRatio() - 0.5f)) : 0.0f;
}

void kxPlayer_4_ZUK::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr && stand != nullptr) {
    stand->AddElectric(static_cast<float>(event->a0), static_cast<float>(event->a1));
    stand->UpdateElectricLevel();
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

bool kxPlayer_4_ZUK::ExecGravityRateEvent(const kxMotionEventRecord* event) {
  if (kxBattleDirectionManager::IsDirectionKind(kCinematicDirection, -1)) return true;
  return kxPlayer_StandStyle::ExecGravityRateEvent(event);
}

void kxPlayer_4_ZUK::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr) *flags = (*flags & ~0xF00u) | kxStand_4_KEZ::LevelConditionBit(GetElectricLevel());
}

void kxPlayer_4_ZUK::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  GetConstParam().Find("ereConvertRate", convertRate);
  GetConstParam().Find("ereReduceRate", reduceRate);
}

void kxPlayer_4_ZUK::ResetForRound() {
  ResetMotionRates();
  kxPlayer_StandStyle::ResetForRound();
}

void kxPlayer_4_ZUK::CtrlGauge() {
  kxPlayer_StandStyle::CtrlGauge();
  if (stand != nullptr) stand->CtrlGauge();
}

void kxPlayer_4_ZUK::ChangeGauge(float amount, int32_t kind) {
  if (isSupport != 0)
    if (const kxDuelManager* duel = kxGame::Get().owned.duelManager)
      if (kxPlayer* main = duel->GetSideSlot(m_side).GetPlayer(); main != nullptr && main != this)
        main->ChangeGauge(amount, kind);
  const kxHealthManager* health = GetHealthManager();
  auto active = [health](int32_t id) { return health != nullptr && health->IsConditionActive(id); };
  if (amount < 0.0f && (active(37) || active(44))) return;
  if (IsInTimeMode() && kind != 4 && IsGaugeFreeInTimeMode() == 0 && amount >= 0.0f) return;
  if (active(56)) return;
  kxTimedGauge& gauge = GetGaugeRecord();
  const float old = gauge.GetValue();
  if (gauge.AddClamped(amount) <= 0.0f && old > 0.0f) OnGaugeEmpty();
}

void kxPlayer_4_ZUK::CtrlComboWeightStep() {
  const kxPlayerActionManager& actions = GetActionManager();
  if (IsStandOut() && GetGroundState() != 0 && actions.GetCountdown(kxPlayerActionManager::kAllCountdowns) <= 0 &&
      !IsInHitStop() && !IsHitStopPending() && stand != nullptr && stand->charged == 0 &&
      zeroActionId != actions.GetCurrentId())
    ChangeAction(zeroActionId, 15);
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

bool kxPlayer_4_ZUK::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  const bool allowed = kxPlayer_StandStyle::CanChangeAction(pending, request);
  if (request.id == kThrowId && IsElectricEmpty()) return false;
  return allowed;
}

void kxPlayer_4_ZUK::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kGimmick = kxEventNameHash("GetGimmickElectric");
  static const uint32_t kEndSupport = kxEventNameHash("GetEndSupport");
  if (event->nameHash == kGimmick && event->argCount > 0 && static_cast<int32_t>(event->args[0].value) == m_side &&
      stand != nullptr)
    stand->SetElectricHalf();
  if (event->nameHash == kEndSupport) ResetMotionRates();
}

kxPlAct_SpecialMove* kxPlayer_4_ZUK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "4zukElcCharge")
    return kxMakeSpmMove<kxPlAct_4_ZUK_SPM_ElectricCharge>(this, &GetActionManager(), name, priority);
  if (kind == "4zukAirplane") return kxMakeSpmMove<kxPlAct_4_ZUK_SPM01>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_4_ZUK::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "4zukElectric")
    return kxMakeSpmDecorator<kxPlAct_4_ZUK_SPMD_ElectricCheck>(inner, this, &GetActionManager(), name, priority);
  if (key == "4zukEleZero")
    return kxMakeSpmDecorator<kxPlAct_4_ZUK_SPMD_ElectricZero>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_ZUK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const kxHashedName dmg("EC_EN_ACT_DMG_ON"), airDmg("EC_EN_ACT_AIRDMG_ON"), run("EC_EN_ACT_RUN_FRONT"),
        ownDmg("EC_ACT_DMG"), jumpAtk("EC_ACT_JUMP_ATK");
    static const kxHashedName below[4] = {kxHashedName("EC_BELOW_ELCLEVEL_0"), kxHashedName("EC_BELOW_ELCLEVEL_1"),
                                          kxHashedName("EC_BELOW_ELCLEVEL_2"), kxHashedName("EC_BELOW_ELCLEVEL_3")};
    static const kxHashedName over[4] = {kxHashedName("EC_OVER_ELCLEVEL_1"), kxHashedName("EC_OVER_ELCLEVEL_2"),
                                         kxHashedName("EC_OVER_ELCLEVEL_3"), kxHashedName("EC_OVER_ELCLEVEL_4")};
    if (const kxPlayer* enemy = GetEnemy()) {
      const int32_t act = enemy->GetActionManager().GetCurrentId();
      if (act == 16 || act == 22) keys->push_back(dmg.hash);
      if (act == 17 || act == 26) keys->push_back(airDmg.hash);
      if (act == 5 || (act == 3 && CurrentAnmOf(*enemy) == 72)) keys->push_back(run.hash);
    }
    if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownDmg.hash);
    const float distance = GetEnemyDistance();
    if (distance >= 180.0f && distance <= 300.0f) keys->push_back(jumpAtk.hash);
    if (GetStand() != nullptr) {
      const int32_t level = GetElectricLevel();
      if (level < 1) keys->push_back(below[0].hash);
      for (int32_t n = 1; n <= 3; ++n)
        if (level <= n) keys->push_back(below[n].hash);
      for (int32_t n = 1; n <= 4; ++n)
        if (level > n - 1) keys->push_back(over[n - 1].hash);
    }
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_4_ZUK::OnReceiveHit(kxDamageInfo& hit, int32_t flag) {
  kxPlayer_StandStyle::OnReceiveHit(hit, flag);
  if (!hit.attributes.Has(43)) return;
  if (stand != nullptr) stand->electricity.AddClamped(convertRate * hit.damage);
  hit.SetScaledDamage(reduceRate * hit.damage, this);
  hit.subDamage *= reduceRate;
  hit.baseDamage *= reduceRate;
}

int32_t kxPlayer_4_ZUK::IsBlockedInStandRush(int32_t id) const {
  if (id == 50 && GetGroundState() != 0 && GetCpu() == nullptr && !GetInput().IsLowDirection()) return 0;
  if (id == 51 && GetGroundState() == 0) return 0;
  return kxPlayer_StandStyle::IsBlockedInStandRush(id);
}

bool kxZukCpuKeepsHolding(const kxPlayer* performer) {
  const kxPlayer_4_ZUK* fighter = IsKindOf<const kxPlayer_4_ZUK>(performer);
  if (fighter == nullptr)
    if (const kxCharacter_Stand* s = IsKindOf<const kxCharacter_Stand>(performer))
      fighter = IsKindOf<const kxPlayer_4_ZUK>(s->GetOwner());
  if (fighter == nullptr || fighter->GetStand() == nullptr) return false;
  const kxCpuSequencer* cpu = fighter->GetCpu();
  if (cpu == nullptr || fighter->IsElectricMax()) return false;
  int32_t general1 = 0, general2 = 0, general3 = 0;
  cpu->GetGeneralParams(&general1, &general2, &general3);
  if (general1 == 0) return true;
  if (general1 == 1) {
    const kxPlayer* enemy = fighter->GetEnemy();
    const int32_t act = enemy != nullptr ? enemy->GetActionManager().GetCurrentId() : 0;
    return act == 19 || act == 20;
  }
  if (general1 == 2) return fighter->GetEnemyDistance() > static_cast<float>(general2);
  return false;
}

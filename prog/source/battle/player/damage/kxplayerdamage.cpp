#include "battle/player/damage/kxplayerdamage.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_groundcrash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_guardbreak.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayercombo.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "std/zokxvector.h"

namespace {

// A float counts as zero below 2^-23.
constexpr float kZero = 1.0f / 8388608.0f;
bool IsZero(float value) { return std::fabs(value) < kZero; }

constexpr int32_t kReactionThrow = 7;
constexpr int32_t kReactionKind17 = 17;
constexpr int32_t kReactionFinish = 19;
constexpr int32_t kReactionKind27 = 27;

// Attribute bits read here.
enum : int32_t {
  kBit0 = 0,
  kBitThrow = 5,
  kBitDownAttack = 9,
  kBitHha = 16,
  kBitGha = 17,
  kBitNoEvade = 18,
  kBitNoCombo = 22,
  kBitRate89 = 23,
  kBitRate87 = 25,
  kBitExecGreatHeart = 29,
  kBitIgnoreCombo = 39,
  kBitStandRate = 41,
  kBitRate88 = 43,
  kBitGreatThrow = 49,
  kBitNoGauge = 51,
  kBitInRange = 67,
  kBitCount68 = 68,
  kBitUvRate = 69,
  kBitCount70 = 70,
  kBitNoCounter = 73,
  kBitCount75 = 75,
  kBitLowPriority = 76,
  kBitDownRate = 79,
  kBitCounterAttack = 81,
};

void Raise(int32_t& counter) {
  if (counter < kxPlayerDamage::kCounterLimit) ++counter;
  if (counter < 0) counter = 0;
}

float AddClamped(float total, float value) {
  const float sum = total + value;
  if (!(sum > 0.0f)) return 0.0f;
  return sum > FLT_MAX ? FLT_MAX : sum;
}

int32_t DuelFrame() { return kxDuelTimerManager::GetDuelFrameCount(); }

const kxDamageParamRow* RowOf(const kxDamageInfo& hit) { return GetDamageParam(hit.damageId); }

bool IsThrowKindRow(const kxDamageParamRow* row) {
  return row != nullptr && (row->reactionKind == kReactionThrow || row->reactionKind == kReactionKind17 ||
                            row->reactionKind == kReactionFinish);
}

// The character an object id names, when it is a fighter.
kxPlayer* FindPlayer(const kxPlayer* owner, int32_t objectId) {
  if (owner == nullptr || objectId < 0) return nullptr;
  kxGameObject* object = owner->GetCharacterManager().Find(static_cast<uint32_t>(objectId));
  return IsKindOf<kxPlayer>(object);
}

int32_t CurrentId(const kxPlayer* p) { return p != nullptr ? p->GetActionManager().GetCurrentId() : 0; }
int32_t PreviousId(const kxPlayer* p) { return p != nullptr ? p->GetActionManager().GetPrevious().id : 0; }

kxPlayerActionCommand* CurrentAction(const kxPlayer* p) {
  return p != nullptr ? p->GetActionManager().GetCurrentAction() : nullptr;
}

// The action id under which the attacker's action object is registered (0
// when it is not one of the attacker's actions).
int32_t ActionIdOf(const kxPlayer* attacker, const void* action) {
  if (attacker == nullptr || action == nullptr) return 0;
  const kxPlayerActionManager& m = attacker->GetActionManager();
  for (int32_t id = 1; id < kxActionIdCount; ++id)
    if (m.GetAction(id) == action) return id;
  return 0;
}

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

// ---------------------------------------------------------------------------

class kxPlayerDamage::Impl {
 public:
  struct Entry {
    kxDamageInfo hit;
    int32_t frame = -1;
  };
  // A list of at most 32 hits, newest first.
  struct History {
    Entry entries[kHistorySize];
    int32_t newest = 0;
    int32_t count = 0;

    void Push(const kxDamageInfo& hit, int32_t frame) {
      newest = (newest + kHistorySize - 1) % kHistorySize;
      entries[newest].hit = hit;
      entries[newest].frame = frame;
      if (count < kHistorySize) ++count;
    }
    const Entry* At(int32_t index) const {
      if (index < 0 || index >= count) return nullptr;
      return &entries[(newest + index) % kHistorySize];
    }
    void Clear() { count = 0; }
  };
  // One repetition table: per attacker slot, action id and air state a tally
  // and the last sender id; the start frames it counted; the entries that
  // ever grew (the flags look only at those).
  struct RepetitionTable {
    static constexpr int32_t kCells = 3 * kxActionIdCount * 3;
    float tally[kCells] = {};
    int32_t lastSender[kCells];
    zokxVector<int32_t> countedStarts;
    zokxVector<int32_t> touched;

    RepetitionTable() { Reset(); }
    void Reset() {
      for (int32_t i : touched) tally[i] = 0.0f;
      for (int32_t& s : lastSender) s = -1;
      countedStarts.clear();
      touched.clear();
    }
    static int32_t Cell(int32_t slot, int32_t id, int32_t air) { return (slot * kxActionIdCount + id) * 3 + air; }
  };

  explicit Impl(kxPlayer* owner) : owner_(owner) {
    incoming_.reserve(16);
    pending_.reserve(8);
    std::memset(&defaultRow_, 0, sizeof defaultRow_);
    currentRow_ = defaultRow_;
    ResetComboState();
    ReadParameters();
    Register();
  }
  Impl(const Impl& other) : Impl(other.owner_) { CopyFrom(other); }
  ~Impl() { Unregister(); }
  Impl& operator=(const Impl&) = delete;

  void CopyFrom(const Impl& o) {
    owner_ = o.owner_;
    incoming_ = o.incoming_;
    judged_ = o.judged_;
    currentIndex_ = o.currentIndex_;
    history_ = o.history_;
    reactions_ = o.reactions_;
    currentRow_ = o.currentRow_;
    pending_ = o.pending_;
    deferred_ = o.deferred_;
    std::memcpy(counters_, o.counters_, sizeof counters_);
    hitCounter_ = o.hitCounter_;
    comboBreaks_ = o.comboBreaks_;
    for (int32_t t = 0; t < 3; ++t) tables_[t] = o.tables_[t];
    std::memcpy(repetitionFlags_, o.repetitionFlags_, sizeof repetitionFlags_);
    actionCountStarts_ = o.actionCountStarts_;
    comboFlag_ = o.comboFlag_;
    actionCount_ = o.actionCount_;
    actionCountBase_ = o.actionCountBase_;
    throwFinishActionCount_ = o.throwFinishActionCount_;
    lastCountedStart_ = o.lastCountedStart_;
    counterAttackMark_ = o.counterAttackMark_;
    lastCounterAttackStart_ = o.lastCounterAttackStart_;
    comboDamageRate_ = o.comboDamageRate_;
    scalingLevel_ = o.scalingLevel_;
    scalingRate_ = o.scalingRate_;
    lastSent_ = o.lastSent_;
    params_ = o.params_;
    damageTaken_ = o.damageTaken_;
    specialKindDamage_ = o.specialKindDamage_;
    deferral_ = o.deferral_;
    stopCancelled_ = o.stopCancelled_;
    std::memcpy(frameFlags_, o.frameFlags_, sizeof frameFlags_);
    if (o.registered_ != 0) Register();
  }

  // ---- Listener
  void Register() {
    if (registered_ != 0 || owner_ == nullptr || owner_->GetMainCharacter() != nullptr) return;
    if (kxEventManager* events = kxFramework::Get().eventManager) {
      events->AddListener(this, &OnEventListener);
      registered_ = 1;
    }
  }
  void Unregister() {
    if (registered_ == 0) return;
    if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
    registered_ = 0;
  }
  static void OnEventListener(void* listener, const kxEventRecord* record) {
    if (listener != nullptr && record != nullptr) static_cast<Impl*>(listener)->OnEvent(*record);
  }
  void OnEvent(const kxEventRecord& event) {
    static const uint32_t kTriggerNeutral = kxEventNameHash("TriggerNeutral");
    static const uint32_t kCancelTimeStopped = kxEventNameHash("CancelTimeStopped");
    if (owner_ == nullptr || event.argCount == 0) return;
    if (static_cast<int32_t>(event.args[0].value) != owner_->GetSide()) return;
    if (event.nameHash == kTriggerNeutral) {
      ResetCombo();
    } else if (event.nameHash == kCancelTimeStopped) {
      stopCancelled_ = 1;
      if (deferral_ == 1) deferral_ = 2;
    }
  }

  // ---- Parameters
  void ReadParameters() {
    kxPlayerDamageParams p;
    if (owner_ != nullptr) {
      const kxConstParamTable& c = owner_->GetConstParam();
      c.Find("damageRateInGuard", p.damageRateInGuard);
      c.Find("damageRateInTimeStopped", p.damageRateInTimeStopped);
      c.Find("HHGaugeRateDefenderHit", p.gaugeRateDefenderHit);
      c.Find("HHGaugeRateAttackerGuard", p.gaugeRateAttackerGuard);
      c.Find("HHGaugeRateAttackerHit", p.gaugeRateAttackerHit);
      c.Find("HHGaugeRateDefenderGuard", p.gaugeRateDefenderGuard);
      c.Find("HHGaugeRateInAbsorb", p.gaugeRateInAbsorb);
      c.Find("HHGaugeRateInGaugeDamage", p.gaugeRateInGaugeDamage);
      float value = 0.0f;
      if (c.Find("justGrdInvicibleTime", value)) p.justGuardInvincibleTime = static_cast<int32_t>(value);
      c.Find("minimumDamageLowerLimit", p.minimumDamageLowerLimit);
      c.Find("thrownableRange", p.throwRange);
      p.throwRangeToHorseBack = p.throwRange;
      p.throwRangeGha = p.throwRange;
      c.Find("thrownableRangeToHorseBack", p.throwRangeToHorseBack);
      c.Find("thrownableRangeGHA", p.throwRangeGha);
      for (int32_t level = 1; level <= kxPlayerDamageParams::kLevelCount; ++level) {
        char key[48];
        std::snprintf(key, sizeof key, "ActionCountDamageScalingTh_LV%02d", level);
        if (c.Find(key, value)) p.levelThreshold[level] = static_cast<int32_t>(value);
        std::snprintf(key, sizeof key, "ActionCountDamageScalingRate_LV%02d", level);
        c.Find(key, p.levelRate[level]);
      }
      if (c.Find("ActionCountLevelDownOnCancel", value)) p.levelDownOnCancel = static_cast<int32_t>(value);
      c.Find("counterblowDamageRate", p.counterblowDamageRate);
      c.Find("counterblowAirDamageRate", p.counterblowAirDamageRate);
      c.Find("counterblowStiffRate", p.counterblowStiffRate);
      c.Find("counterblowHitStopRate", p.counterblowHitStopRate);
      c.Find("LoseSenseReactDmgRate", p.loseSenseReactDmgRate);
      c.Find("AttackToDownDmgRate", p.attackToDownDmgRate);
      c.Find("AttackToArmorDmgRateNormal", p.attackToArmorDmgRateNormal);
      c.Find("AttackToArmorDmgRateCrisis", p.attackToArmorDmgRateCrisis);
      c.Find("AttackToGardBreakDmgRate", p.attackToGuardBreakDmgRate);
      c.Find("ThrowComboRevision", p.throwComboRevision);
      c.Find("CounterAttackComboRevision", p.counterAttackComboRevision);
    }
    params_ = p;
  }

  // ---- Combo
  void ResetComboState() {
    for (int32_t& c : counters_) c = 0;
    for (RepetitionTable& t : tables_) t.Reset();
    for (bool& f : repetitionFlags_) f = false;
    actionCountStarts_.clear();
    actionCount_ = 0;
    actionCountBase_ = 0;
    throwFinishActionCount_ = 0;
    counterAttackMark_ = 0;
    lastCountedStart_ = -1;
    lastCounterAttackStart_ = -1;
    comboDamageRate_ = 1.0f;
  }
  void ResetCombo() { ResetComboState(); }
  void Count(int32_t index) {
    Raise(counters_[index]);
    counters_[kComboChanged] = 1;
  }

  // Adds a hit of the attacker's action to one repetition table.
  void AddRepetition(int32_t table, int32_t category, const kxDamageInfo& hit, const kxPlayer* attacker) {
    RepetitionTable& t = tables_[table];
    int32_t id = ActionIdOf(attacker, hit.attackerAction);
    if (!attacker->CanTakeComboWeight(id)) return;
    const kxComboWeightEntry* weight = attacker->GetActionManager().GetComboWeight() != nullptr
                                           ? attacker->GetActionManager().GetComboWeight()->GetEntry(id)
                                           : nullptr;
    if (weight != nullptr && weight->replacementId > 0 && weight->replacementId < kxActionIdCount)
      id = weight->replacementId;
    const int32_t slot = hit.attackerActionSlot >= 0 && hit.attackerActionSlot < 3 ? hit.attackerActionSlot : 0;
    const int32_t air = hit.attackerAirState >= 0 && hit.attackerAirState < 3 ? hit.attackerAirState : 1;
    const int32_t cell = RepetitionTable::Cell(slot, id, air);
    if (hit.sourceKind == 4 && t.lastSender[cell] == hit.senderObjectId) return;
    for (int32_t start : t.countedStarts)
      if (start == hit.attackerActionStartFrame) return;
    if (t.tally[cell] == 0.0f) t.touched.push_back(cell);
    t.tally[cell] += weight != nullptr ? weight->GetByTriple(slot, air, category) : 1.0f;
    t.lastSender[cell] = hit.senderObjectId;
    t.countedStarts.push_back(hit.attackerActionStartFrame);
  }

  void UpdateRepetitionFlags() {
    for (int32_t table = 0; table < 3; ++table) {
      if (!frameFlags_[table]) continue;
      const RepetitionTable& t = tables_[table];
      float over = 0.0f;
      for (int32_t cell : t.touched) {
        const int32_t id = (cell / 3) % kxActionIdCount;
        const bool atkL = table != 1 && id == kPlActAtkL;
        const float limit = owner_->GetRepetitionLimit(table, atkL);
        if (t.tally[cell] >= limit) over += t.tally[cell] - limit + 1.0f;
      }
      if (over >= 1.0f) repetitionFlags_[table] = true;
    }
    if (actionCount_ >= owner_->GetActionCountLimit()) repetitionFlags_[3] = true;
  }

  // Counts a hit of result 1 or 3 in the combo.
  void CountComboHit(const kxDamageInfo& hit, const kxDamageParamRow* row) {
    const int32_t kind = row != nullptr ? row->reactionKind : 0;
    if (kind == 9 || kind == 22 || kind == 25) Count(kComboHitsGroupA);
    if (kind == 2) Count(kComboHitsKind2);
    if (kind == kReactionThrow) Count(kComboThrows);
    if (kind == kReactionFinish) Count(kComboFinishes);
    const kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
    if (attacker == nullptr || attacker->IsSupportFighter()) return;
    if (owner_->IsDownState()) {
      AddRepetition(1, 2, hit, attacker);
    } else if (owner_->groundState == 2) {
      AddRepetition(2, 0, hit, attacker);
      AddRepetition(0, 1, hit, attacker);
    } else {
      AddRepetition(0, 1, hit, attacker);
      AddRepetition(2, 0, hit, attacker);
    }
    bool counted = false;
    for (int32_t start : actionCountStarts_) counted = counted || start == hit.attackerActionStartFrame;
    if (!counted) {
      actionCountStarts_.push_back(hit.attackerActionStartFrame);
      Raise(actionCount_);
      if (kind == kReactionFinish) throwFinishActionCount_ = actionCount_;
      lastCountedStart_ = hit.attackerActionStartFrame;
    }
    if (hit.attributes.Has(kBitCounterAttack)) {
      Count(kComboCounterAttacks);
      counterAttackMark_ = actionCount_;
      lastCounterAttackStart_ = hit.attackerActionStartFrame;
    }
  }

  void DropScalingLevel() {
    // A negative drop would raise the level past the last one; the level
    // stays within 1-15.
    int32_t level = scalingLevel_ - params_.levelDownOnCancel;
    if (level > kxPlayerDamageParams::kLevelCount) level = kxPlayerDamageParams::kLevelCount;
    const int32_t i = level - 1 > 0 ? level - 1 : 0;
    actionCountBase_ = actionCount_ - params_.levelThreshold[i + 1];
    scalingRate_ = params_.levelRate[i + 1];
    scalingLevel_ = level < 1 ? 1 : level;
  }

  // ---- Owner snapshot and judgement
  struct OwnerState {
    bool jumpPrepare, airborne, standing, down, inHitReaction, protectedByDirection, inThrowDamage, inThrowDefence,
        inLockDamage, timeStopped, invincible, hitImmunity, airActionUsed, dead, dying, blown, support, throwTestA,
        throwTestB;
    bool flagA, flagB, flagC, bit68Counted, bit70Counted;
    bool immuneHits, immuneThrows, byThrow, by17, by19;
  };

  OwnerState Snapshot() const {
    OwnerState s{};
    const kxPlayer* o = owner_;
    const int32_t current = CurrentId(o), previous = PreviousId(o);
    kxPlayerActionCommand* action = CurrentAction(o);
    s.jumpPrepare = current == kPlActJmpPrepare;
    s.airborne = o->groundState == 0;
    s.standing = o->groundState == 1;
    s.down = o->IsDownState();
    s.inHitReaction = (IsKindOf<kxPlAct_Damage>(action) != nullptr || IsKindOf<kxPlAct_Dmg_Blown>(action) != nullptr ||
                       IsKindOf<kxPlAct_Dmg_GroundCrash>(action) != nullptr) &&
                      IsKindOf<kxPlAct_Dmg_Down>(action) == nullptr &&
                      IsKindOf<kxPlAct_Dmg_GuardBreak>(action) == nullptr;
    if (kxBattleDirectionManager::IsDirecting(-1)) {
      const int32_t kind = kxBattleDirectionManager::GetKind();
      const int32_t enemyId = CurrentId(o->GetEnemy());
      s.protectedByDirection = kxBattleDirectionManager::GetActor() == o->GetSide() ||
                               ((enemyId == kPlActDmgLock || enemyId == kPlActDmgThrow) && (kind == 2 || kind == 3));
    }
    s.inThrowDamage = current == kPlActDmgThrow || previous == kPlActDmgThrow;
    s.inThrowDefence = current == kPlActThrowCancel || current == kPlActThrowDefence;
    s.inLockDamage = current == kPlActDmgLock || previous == kPlActDmgLock;
    s.timeStopped = o->IsTimeStopped();
    s.invincible = o->IsInvincible() && !s.timeStopped;
    s.hitImmunity = o->HasHitImmunity();
    s.airActionUsed = o->GetActionManager().GetCountdown(2) >= 1;
    s.dead = o->IsDead();
    s.dying = o->IsDying();
    s.blown = IsKindOf<kxPlAct_Dmg_Blown>(action) != nullptr;
    s.support = o->IsSupportFighter();
    s.throwTestA = o->IsThrowableByThrow();
    s.throwTestB = o->IsThrowableByFinish();
    s.flagA = repetitionFlags_[0] || repetitionFlags_[3];
    s.flagB = repetitionFlags_[1] || repetitionFlags_[3];
    s.flagC = repetitionFlags_[2] || repetitionFlags_[3];
    s.bit68Counted = counters_[kComboBit68] > 0 && !s.timeStopped;
    s.bit70Counted = counters_[kComboBit70] > 0 && !s.timeStopped;

    s.immuneHits = (s.inHitReaction && (((s.standing || s.airborne) && s.flagA) || (!s.airborne && s.flagC))) ||
                   (s.down && s.flagB) || (s.dead && s.dying) || s.bit68Counted || s.bit70Counted || s.invincible ||
                   s.protectedByDirection || s.inThrowDefence || s.hitImmunity;
    s.immuneThrows = s.immuneHits || s.inLockDamage || s.inThrowDamage;
    s.byThrow = !s.immuneThrows && !s.down && !s.airActionUsed && !s.dead && !s.airborne && !s.jumpPrepare &&
                s.throwTestA && !(s.inHitReaction && !s.timeStopped) && !s.support;
    s.by17 = !s.immuneThrows && !s.dead && !s.jumpPrepare && !(s.down && !s.timeStopped);
    s.by19 = !s.immuneThrows && !s.down && !s.airActionUsed && !s.dead && !s.airborne && !s.jumpPrepare &&
             s.throwTestB && (s.timeStopped || !s.inHitReaction) && !s.support;
    return s;
  }

  struct HitInputs {
    int32_t sender;
    bool bit0, bit9, bit49, isThrow, kind17, kind19, kind27, inRange, attackerInThrowDefence, attackerLinked;
    bool keptReaction, stylishGuard, evasion, continued, state9, state10, state11, takeover, guardBreak, ignore;
    bool throwAcceptance;
  };

  // The attacker part of the throw acceptance: the attacking fighter (or the
  // fighter owning the attacking body) can throw.
  static bool AttackerCanThrow(const kxPlayer* attacker) {
    if (attacker == nullptr) return false;
    const kxPlayer* thrower = attacker->GetOwnerPlayer();
    if (thrower == nullptr) return false;
    if (thrower->IsInDamageAction() || thrower->IsDead() || !thrower->IsActive()) return false;
    if (kxBattleDirectionManager::IsDirectionKind(16, -1)) return false;
    if (thrower->IsSupportFighter() && !kxBattleDirectionManager::IsDirectionKind(5, -1)) return false;
    return true;
  }

  HitInputs Gather(kxDamageInfo& hit, const kxDamageParamRow& row, const OwnerState& s) {
    HitInputs in{};
    const kxFlagSet128& a = hit.attributes;
    kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
    in.sender = hit.sourceKind;
    in.bit0 = a.Has(kBit0);
    in.bit9 = a.Has(kBitDownAttack);
    in.bit49 = a.Has(kBitGreatThrow);
    in.isThrow = a.Has(kBitThrow) || row.reactionKind == kReactionThrow;
    in.kind17 = row.reactionKind == kReactionKind17;
    in.kind19 = row.reactionKind == kReactionFinish;
    in.kind27 = row.reactionKind == kReactionKind27;
    in.inRange = a.Has(kBitInRange) || IsThrowReachable(owner_->GetEnemy(), in.bit49, &hit);
    const int32_t attackerId = CurrentId(attacker);
    in.attackerInThrowDefence = attackerId == kPlActThrowCancel || attackerId == kPlActThrowDefence;
    in.attackerLinked = attacker != nullptr && attacker == owner_->GetLinkedPlayer();
    const bool reactionLevel = s.inHitReaction && kxPlayer::IsDamageRowWeaker(owner_, &row, &currentRow_);
    int32_t guardValue = 0;
    in.stylishGuard = owner_->CanGuard(hit) && owner_->TryStylishGuard(hit, &guardValue);
    hit.stylishGuardValue = guardValue;
    in.evasion = owner_->CanStartStylishGuard(hit) && owner_->IsJustGuardInput(hit);
    in.continued = owner_->ContinueStylishGuard(hit);
    in.state9 = owner_->MatchesDefenceShape(hit);
    in.state10 = owner_->IsResult10Hit(hit);
    in.state11 = owner_->IsReflectingHit(hit);
    in.takeover = owner_->TestTakeover(hit);
    in.guardBreak = owner_->TryGuardBreak(hit.guardDamage, 1);
    in.ignore = !s.timeStopped && owner_->IsHitIgnored(hit);
    if (IsThrowKindRow(&row)) {
      in.throwAcceptance = AttackerCanThrow(attacker);
      hit.throwable = in.throwAcceptance && owner_->AcceptsThrow(hit) ? 1 : 0;
    }
    hit.downHit = s.down && (in.bit9 || s.timeStopped) ? 1 : 0;
    in.keptReaction = in.sender != 2 && reactionLevel && hit.downHit == 0;
    return in;
  }

  struct RuleSet {
    bool kind17Checks, downChecks, plainChecks, states1011;
  };

  static int32_t GeneralRule(const HitInputs& in, const OwnerState& s, const RuleSet& r, const kxDamageInfo& hit) {
    if (in.bit49 && !in.inRange) return kRejected;
    if (in.takeover) return kTakenOver;
    if (r.kind17Checks) {
      if (!in.throwAcceptance) return kRejected;
      if (!s.by17 && (!s.down || !in.bit9 || s.immuneThrows)) return kRejected;
      if (in.attackerInThrowDefence || !in.inRange) return kRejected;
    }
    if (r.downChecks && s.immuneThrows) return kRejected;
    if (r.plainChecks) {
      const bool reject = s.down ? (!in.bit9 && !s.timeStopped)
                                 : (s.immuneHits || ((s.inLockDamage || s.inThrowDamage) && !in.attackerLinked));
      if (reject) return kRejected;
    }
    if (in.kind27 && s.airborne && !s.blown) return kRejected;
    if (in.evasion && !hit.attributes.Has(kBitNoEvade)) return kEvaded;
    if (r.states1011 && in.state10) return kState10;
    if (r.states1011 && in.state11) return kReflected;
    if (in.continued) return kStylishGuardContinued;
    if (in.state9) return kCountered;
    if (in.stylishGuard) return in.guardBreak ? kGuardCrushed : kGuarded;
    if (in.keptReaction) return kHitKeepReaction;
    if (in.ignore) return kRejected;
    return kHit;
  }

  static int32_t FinishRule(const HitInputs& in, const OwnerState& s) {
    if (in.bit49 && !in.inRange) return kRejected;
    if (in.takeover) return kTakenOver;
    if (!s.by19 || in.attackerInThrowDefence || !in.inRange || (in.kind27 && s.airborne && !s.blown)) return kRejected;
    if (in.state10) return kState10;
    if (in.state11) return kReflected;
    return kHit;
  }

  static int32_t Decide(const HitInputs& in, const OwnerState& s, const kxDamageInfo& hit) {
    if (in.sender == 2 || in.sender == 7) return kHit;
    if (in.bit0 || in.sender == 4) {
      if (in.kind17) return GeneralRule(in, s, {true, false, true, true}, hit);
      if (in.kind19) return FinishRule(in, s);
      return GeneralRule(in, s, {false, in.bit9, !in.bit9, true}, hit);
    }
    if (in.kind19 || in.isThrow) {
      if (in.bit49 && !in.inRange) return kRejected;
      if (in.takeover) return kTakenOver;
      const bool throwable = in.kind19 ? s.by19 : s.byThrow;
      if (throwable && !in.attackerInThrowDefence && in.inRange && !(in.kind27 && s.airborne && !s.blown)) return kHit;
      return kRejected;
    }
    if (!in.kind17) return GeneralRule(in, s, {false, in.bit9, !in.bit9, false}, hit);
    return GeneralRule(in, s, {true, false, true, false}, hit);
  }

  static bool IsKept(int32_t result) {
    switch (result) {
      case 1:
      case 2:
      case 3:
      case 5:
      case 6:
      case 7:
      case 9:
      case 10:
      case 11:
      case 12:
      case 13:
      case 15: return true;
      default: return false;
    }
  }

  bool JudgeIncoming() {
    judged_.clear();
    pending_.clear();
    for (bool& f : frameFlags_) f = false;
    if (incoming_.empty()) return owner_->groundState == 0 || owner_->groundState == 1;
    const OwnerState s = Snapshot();
    for (kxDamageInfo& hit : incoming_) {
      const kxDamageParamRow* row = RowOf(hit);
      if (row == nullptr) continue;
      const HitInputs in = Gather(hit, *row, s);
      kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
      int32_t result = attacker != nullptr ? attacker->DecideOwnHitResult(hit) : 0;
      if (result == 0) result = Decide(in, s, hit);
      hit.hitResult = result;
      if (IsKept(result)) judged_.push_back(hit);
    }
    frameFlags_[0] = s.inHitReaction && (s.standing || s.airborne);
    frameFlags_[1] = s.down;
    frameFlags_[2] = s.inHitReaction && !s.airborne;
    return s.standing || s.airborne;
  }

  // ---- Damage
  float ComputeHitDamage(kxDamageInfo& hit, int32_t counterKind) {
    const kxFlagSet128& a = hit.attributes;
    kxPlayer* enemy = owner_->GetEnemy();
    kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
    float d = hit.damage;
    float floor = !IsZero(hit.lowerLimit) ? hit.lowerLimit : params_.minimumDamageLowerLimit;
    if (hit.sourceKind == 6) floor = 0.0f;
    // Great attacks carry the attacker's great-attack rate.
    if (!owner_->IsSupportFighter() && enemy != nullptr && hit.attackerSide != owner_->GetSide() &&
        (a.Has(kBitExecGreatHeart) || a.Has(kBitGha))) {
      if (a.Has(kBitExecGreatHeart)) {
        if (hit.IsHitResult() && CurrentId(enemy) == kPlActGhhaStart) enemy->NotifyGreatAttackConnected();
      } else if (enemy->AcceptsAttributeBit(kBitGha)) {
        enemy->NotifyGreatAttackConnected();
      }
      d *= enemy->GetGhaDamageRate();
      floor *= enemy->GetGhaDamageRate();
    }
    // Attribute rates of the owner's character row, when the owner takes
    // the hit's attribute damage.
    if (owner_->TakesAttributeDamage(hit.sourceKind, a)) {
      auto factor = [&](int32_t bit, int32_t index) { return owner_->GetAttributeDamageRate(bit, index); };
      if (a.Has(kBitRate89)) {
        d *= factor(kBitRate89, 2);
      } else if (a.Has(kBitRate87)) {
        d *= factor(kBitRate87, 0);
      } else if (a.Has(kBitRate88)) {
        d *= factor(kBitRate88, 1);
      } else if (a.Has(kBitUvRate) && factor(kBitUvRate, 2) > 1.0f) {
        float uv = 1.0f;
        if (attacker != nullptr) attacker->GetConstParam().Find("uvDamageRate", uv);
        d *= uv;
      }
    }
    // Counter hit.
    if (counterKind == 1 || counterKind == 2) {
      kxMoveTiming timing;
      if (counterKind == 1 && owner_->GetCurrentMoveTiming(&timing) && timing.counterRate >= 1.0f) {
        d *= timing.counterRate;
      } else {
        d *= owner_->groundState == 0 ? params_.counterblowAirDamageRate : params_.counterblowDamageRate;
      }
    }
    // The attacker's status conditions.
    const kxPlayer* attackerOwner = attacker != nullptr ? attacker->GetOwnerPlayer() : nullptr;
    if (const kxHealthManager* h = attackerOwner != nullptr ? attackerOwner->GetHealthManager() : nullptr) {
      float rate = 1.0f;
      h->GetAttackRate(&rate);
      d *= rate;
      rate = 1.0f;
      if (a.Has(kBitRate89) && h->GetRate59(&rate)) d *= rate;
      rate = 1.0f;
      if (a.Has(kBitRate87) && h->GetRate62(&rate)) d *= rate;
      rate = 1.0f;
      if (attacker != attackerOwner && a.Has(kBitStandRate) && h->GetRate60(&rate)) d *= rate;
    }
    // The defender's status conditions.
    const kxHealthManager* own = owner_->GetHealthManager();
    if (own != nullptr) {
      float rate = 1.0f;
      own->GetDefenceRate(&rate);
      d *= 2.0f - rate;
    }
    if (owner_->IsSupportFighter()) d = 0.0f;
    // Action-count scaling.
    for (int32_t level = kxPlayerDamageParams::kLevelCount; level >= 1; --level) {
      const int32_t threshold = params_.levelThreshold[level];
      if (threshold > 0 && threshold <= actionCount_ - actionCountBase_) {
        if (!a.Has(kBitIgnoreCombo)) d *= params_.levelRate[level];
        scalingLevel_ = level;
        scalingRate_ = params_.levelRate[level];
        break;
      }
    }
    d *= comboDamageRate_;
    const bool armourA = owner_->TestArmourA(hit);
    const bool armourB = !armourA && owner_->TestArmourB(hit);
    if (!armourA && !armourB) comboDamageRate_ *= hit.comboRateFactor;
    // Time stop.
    kxDuelManager* duel = Duel();
    const bool enemyStops =
        duel != nullptr && enemy != nullptr && duel->GetTimeStopManager().IsStopping(enemy->GetSide());
    if (owner_->IsTimeStopped() || enemyStops || hit.deferredMark == 1 || hit.deferredMark == 2)
      d *= params_.damageRateInTimeStopped;
    if (own != nullptr && own->GetSlowMotionParams(nullptr, nullptr)) d *= params_.loseSenseReactDmgRate;
    if (owner_->IsDownState() && !a.Has(kBitDownRate)) d *= params_.attackToDownDmgRate;
    if (armourA) {
      d *= params_.attackToArmorDmgRateNormal;
    } else if (armourB && !(own != nullptr && own->IsConditionActive(0))) {
      d *= owner_->GetArmourLevel() == 1 ? params_.attackToArmorDmgRateCrisis : params_.attackToArmorDmgRateNormal;
    }
    if (counters_[kComboGuardBreaks] > 0) d *= params_.attackToGuardBreakDmgRate;
    // Combo revision.
    if (enemy != nullptr) {
      const int32_t throws = counters_[kComboThrows];
      const bool throwCombo =
          throws >= 2 || (throws == 1 && IsKindOf<kxPlAct_Throw>(CurrentAction(enemy)) == nullptr) ||
          (counters_[kComboHitsGroupA] >= 1 && throwFinishActionCount_ >= 1 && throwFinishActionCount_ != actionCount_);
      if (throwCombo) {
        if (params_.throwComboRevision > 0.0f) d *= params_.throwComboRevision;
      } else if (counters_[kComboCounterAttacks] >= 1 && hit.attackerActionStartFrame != lastCounterAttackStart_) {
        if (params_.counterAttackComboRevision > 0.0f) d *= params_.counterAttackComboRevision;
      }
    }
    if (IsZero(d)) return 0.0f;
    return d > floor ? d : floor;
  }

  int32_t ComputeCounterKind() const {
    if (owner_->IsSupportFighter()) return 0;
    kxMoveTiming t;
    if (!owner_->GetCurrentMoveTiming(&t)) return 0;
    int32_t kind = 0;
    if (t.startUpFrames > 0) {
      if (t.elapsedFrames < t.startUpFrames || t.elapsedFrames >= t.lastFrame - 1) kind = 1;
    } else if (t.elapsedFrames >= t.lastFrame - 1) {
      kind = 2;
    }
    if (kind == 1 && t.notCounterable != 0) kind = 0;
    return kind;
  }

  // `none` is the row "DAMAGE_ID_NONE" (looked up once per resolution).
  int32_t HitCounterKind(const kxDamageInfo& hit, int32_t frameKind, int16_t none) const {
    const int32_t sender = hit.sourceKind;
    if (sender == 3 || sender == 5 || sender == 6) return 0;
    if (sender == 4 && hit.attackerSide == owner_->GetSide()) return 0;
    const kxDamageParamRow* row = RowOf(hit);
    if (IsThrowKindRow(row) || (none >= 0 && hit.spec.damageId == none) || hit.attributes.Has(kBitNoCounter)) return 0;
    if (owner_->TestArmourA(hit) || owner_->TestArmourB(hit)) return 0;
    const kxPlayer* enemy = owner_->GetEnemy();
    if (enemy != nullptr && owner_->groundState == 2 && enemy->groundState == 2) {
      const kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
      if (ActionIdOf(attacker, hit.attackerAction) == kPlActAtkL) return 0;
    }
    return frameKind;
  }

  // Whether `hit` takes the place of the current hit.
  bool Replaces(const kxDamageInfo& hit, const kxDamageInfo& cur) const {
    const kxDamageParamRow* hr = RowOf(hit);
    const kxDamageParamRow* cr = RowOf(cur);
    const bool hHit = hit.IsHitResult(), cHit = cur.IsHitResult();
    const int32_t hKind = hr != nullptr ? hr->reactionKind : 0, cKind = cr != nullptr ? cr->reactionKind : 0;
    if (hHit && hKind != 0 && !cHit) return true;
    if (!hHit && cHit && cKind != 0) return false;
    if (cur.attributes.Has(kBitExecGreatHeart) && cHit) return false;
    if (hHit && hit.attributes.Has(kBitExecGreatHeart) && !cur.attributes.Has(kBitExecGreatHeart)) return true;
    const bool h76 = hit.attributes.Has(kBitLowPriority), c76 = cur.attributes.Has(kBitLowPriority);
    if (hHit && !h76 && c76) return true;
    if (h76 && !c76) return !cHit;
    return !kxPlayer::IsDamageRowWeaker(owner_, hr, cr);
  }

  void ResolveDamage() {
    if (judged_.empty()) return;
    // A frame with throws drops the stage-gimmick hits; a guard with a value
    // turns the plain hits with a value into guards.
    if (judged_.size() >= 2) {
      bool throws = false, gimmicks = false, guardWithValue = false;
      for (const kxDamageInfo& h : judged_) {
        throws = throws || IsThrowKindRow(RowOf(h)) || h.attributes.Has(kBitThrow);
        gimmicks = gimmicks || h.sourceKind == 5;
        guardWithValue = guardWithValue || (h.hitResult == kGuarded && h.stylishGuardValue != 0);
      }
      if (throws && gimmicks) {
        zokxVector<kxDamageInfo> kept;
        for (const kxDamageInfo& h : judged_)
          if (h.sourceKind != 5) kept.push_back(h);
        judged_.swap(kept);
      }
      if (guardWithValue)
        for (kxDamageInfo& h : judged_)
          if (h.hitResult == kHit && h.stylishGuardValue != 0) h.hitResult = kGuarded;
    }
    const int32_t frameCounter = ComputeCounterKind();
    const int16_t noneRow = GetDamageParamIndex("DAMAGE_ID_NONE");
    struct Totals {
      float damage = 0, sub = 0, stun = 0, gauge = 0, base = 0, ownKind = 0, guard = 0;
      int32_t knockBack = 0, hitStop = 0, attackerFlags = 0, comboHits = 0;
    } t;
    int32_t current = 0;
    int32_t currentCounter = 0;
    for (size_t i = 0; i < judged_.size(); ++i) {
      kxDamageInfo& hit = judged_[i];
      owner_->OnReceiveHit(hit, 0);
      owner_->SeeIncomingHit(hit, frameCounter);
      const int32_t counter = HitCounterKind(hit, frameCounter, noneRow);
      if (i == 0 || Replaces(hit, judged_[current])) {
        current = static_cast<int32_t>(i);
        currentCounter = counter;
      }
      const kxDamageParamRow* row = RowOf(hit);
      if (hit.hitResult == kHit || hit.hitResult == kHitKeepReaction) {
        CountComboHit(hit, row);
        if (hitCounter_ < kCounterLimit) ++hitCounter_;
      }
      // A hit cancelled by the exclusion of traded hits (excluded, or the
      // losing throw of a tied pair) adds nothing.
      if (hit.hitResult == kExcluded || hit.hitResult <= 0) continue;
      const float s = ComputeHitDamage(hit, counter);
      if (hit.subDamage > 0.0f && hit.damage > 0.0f) hit.subDamage *= s / hit.damage;
      t.damage += s;
      t.sub += hit.subDamage;
      t.stun += hit.stunDamage;
      t.gauge += hit.gaugeAmount;
      t.base += hit.baseDamage;
      if (hit.sourceKind == 6) t.ownKind += s;
      t.knockBack += hit.knockBack;
      float guardRate = 1.0f;
      if (const kxHealthManager* h = owner_->GetHealthManager()) h->GetDamageValue25(&guardRate);
      if (hit.guardDamage * guardRate > t.guard) t.guard = hit.guardDamage * guardRate;
      if (hit.hitStopFrames > t.hitStop) t.hitStop = hit.hitStopFrames;
      t.attackerFlags |= hit.attackerFlags;
      const kxFlagSet128& a = hit.attributes;
      if (CountsForCombo(a, row != nullptr ? row->reactionKind : -1, hit.sourceKind)) ++t.comboHits;
      const bool requests = hit.hitResult == kHit || hit.hitResult == kHitKeepReaction || hit.hitResult == kGuarded ||
                            hit.hitResult == kAttackerGuard;
      if (requests)
        for (const kxHealthRequest& r : hit.spec.healthRequests)
          if (r.conditionId != 0) pending_.push_back(r);
      UpdateRepetitionFlags();
      if (a.Has(kBitCount68)) Count(kComboBit68);
      if (a.Has(kBitCount70) || (a.Has(kBitCount75) && frameFlags_[1])) Count(kComboBit70);
    }
    currentIndex_ = current;
    kxDamageInfo cur = judged_[current];
    if (currentCounter != 0)
      cur.hitStiffFrames = static_cast<int32_t>(cur.hitStiffFrames * params_.counterblowStiffRate);
    cur.comboHitCount = t.comboHits;
    cur.hitStopFrames = t.hitStop;
    cur.counterHit = currentCounter;
    cur.knockBack = t.knockBack;
    cur.attackerFlags = t.attackerFlags;
    cur.damage = t.damage;
    cur.subDamage = t.sub;
    cur.guardDamage = t.guard;
    cur.stunDamage = t.stun;
    cur.gaugeAmount = t.gauge;
    cur.baseDamage = t.base;
    cur.ownKindDamage = t.ownKind;
    if (deferral_ == 1) {
      deferred_.push_back(cur);
      cur.damage = cur.subDamage = cur.guardDamage = cur.stunDamage = 0.0f;
      cur.gaugeAmount = cur.baseDamage = cur.ownKindDamage = 0.0f;
    }
    PushCurrent(cur);
  }

  void PushCurrent(const kxDamageInfo& cur) {
    const int32_t frame = DuelFrame();
    history_.Push(cur, frame);
    const int32_t sender = cur.sourceKind;
    const kxDamageParamRow* row = RowOf(cur);
    if (cur.IsHitResult() &&
        ((sender >= 2 && sender <= 5) || sender == 0 || (sender == 7 && row != nullptr && row->reactionKind != 0)))
      reactions_.Push(cur, frame);
  }

  // ---- Stops and gauge
  int32_t Lengthen(int32_t h, const kxDamageInfo& hit) const {
    if (owner_->groundState == 0) h += std::min(static_cast<int32_t>(std::lround(h * 0.5f)), 10);
    if (owner_->TestArmourA(hit) || owner_->TestArmourB(hit))
      h += std::min(static_cast<int32_t>(std::lround(h * 0.5f)), 10);
    return h;
  }
  int32_t StyleFrame(int32_t h) const {
    const kxPlayer* enemy = owner_->GetEnemy();
    return enemy != nullptr && enemy->styleWord != 0 && h > 0 ? h + 1 : h;
  }
  int32_t ApplyHitStop(const kxDamageInfo& hit) {
    const int32_t base = hit.hitStopFrames;
    int32_t h = base;
    if (hit.counterHit != 0) h = static_cast<int32_t>(h * params_.counterblowHitStopRate);
    h = Lengthen(h, hit);
    h = std::min(h, base + base / 2);
    h = StyleFrame(h);
    owner_->RequestFreezeA(h, false);
    return h;
  }
  int32_t ApplyGuardStop(const kxDamageInfo& hit) {
    const int32_t h = StyleFrame(Lengthen(hit.guardStopFrames, hit));
    owner_->RequestFreezeA(h, false);
    return h;
  }

  // Measured from the attacker's linked body (its Stand or member) while it
  // is active, else from the character the attacker measures the hit's
  // throw from. The link also names the opponent a grab has seized: that is
  // no body of the attacker's, and measured from it every later throw
  // reached from anywhere.
  bool IsThrowReachable(const kxPlayer* attacker, bool greatThrow, const kxDamageInfo* hit) const {
    if (attacker == nullptr) return false;
    const kxPlayer* body = attacker;
    const kxPlayer* linked = attacker->GetLinkedPlayer();
    if (linked != nullptr && linked != attacker && linked->GetMaster() == attacker && linked->IsActive())
      body = linked;
    else if (hit != nullptr && attacker->GetAttackOrigin(*hit) != nullptr)
      body = attacker->GetAttackOrigin(*hit);
    // Horizontal distance: the battle world is z-up.
    const float dx = owner_->GetPositionRef().x - body->GetPositionRef().x;
    const float dy = owner_->GetPositionRef().y - body->GetPositionRef().y;
    const kxPlayerDamage* theirs = attacker->GetDamage();
    const kxPlayerDamageParams& p = theirs != nullptr ? theirs->GetParams() : params_;
    float range = greatThrow ? p.throwRangeGha : p.throwRange;
    // A mounted fighter is reached across its horse's body.
    const kxPlayer_HorsebackStyle* rider = IsKindOf<const kxPlayer_HorsebackStyle>(owner_);
    if (rider != nullptr && rider->IsRiding() != 0) range = std::max(range, p.throwRangeToHorseBack);
    return std::sqrt(dx * dx + dy * dy) <= range;
  }

  // ---- Results
  // The other hits of a frame whose current hit came from a support
  // character or a scripted source: their fighters hear of hits and guards.
  void NotifyOtherHit(const kxDamageInfo& h, bool withNotice) {
    kxPlayer* a = FindPlayer(owner_, h.attackerObjectId);
    if (a == nullptr || a->IsSupportFighter() || h.sourceKind == 2 || h.sourceKind == 4 || h.sourceKind == 7) return;
    if (h.IsHitResult()) {
      if (withNotice) a->OnAttackHitExtra(h, owner_);
      if (h.sourceKind == 0) HitEvent(h, a);
    } else if (h.hitResult == kGuarded) {
      a->NotifyMotionEvent(1, owner_->IsSupportFighter() ? 16 : 0);
    }
  }

  // The attacker's current action hears that its hit landed.
  void HitEvent(const kxDamageInfo& hit, kxPlayer* attacker) {
    const kxDamageParamRow* row = RowOf(hit);
    const int32_t event = owner_->TestArmourA(hit) ? 26 : owner_->TestArmourB(hit) ? 24 : 0;
    const int32_t kind = row != nullptr ? row->reactionKind : 0;
    attacker->NotifyMotionEvent(event, kind == kReactionThrow || kind == kReactionFinish ? 0 : 1);
    attacker->attackHitLanded[0] = 1;
  }

  // The attacking character's notice for the current hit, then its owner's
  // (the fighter a Stand or member belongs to) with the same arguments.
  void NotifyAttacker(const kxDamageInfo& hit) {
    kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
    if (attacker == nullptr) return;
    kxPlayer* master = attacker->GetMaster();
    if (master == attacker) master = nullptr;
    const int32_t sender = hit.sourceKind, result = hit.hitResult;
    if (sender == 2 || sender == 7) {
      if (hit.IsHitResult()) {
        attacker->OnScriptedHit(hit, owner_);
        if (master != nullptr) master->OnOwnerScriptedHit(hit, owner_);
      }
    } else if (sender == 4) {
      if (hit.IsHitResult() || result == kExcluded) {
        attacker->OnSkillHit(hit, owner_);
        if (master != nullptr) master->OnOwnerSkillHit(hit, owner_);
        // The attacker's current action hears that a skill object hit the
        // other side (the move that threw it reads the current hit).
        if (hit.IsHitResult() && attacker->GetSide() != owner_->GetSide()) attacker->NotifyMotionEvent(6, 0);
      } else if (result == kGuarded || result == kTakenOver) {
        attacker->OnSkillGuarded(hit, owner_);
        if (master != nullptr) master->OnOwnerSkillGuarded(hit, owner_);
      } else if (result == kState10) {
        attacker->OnSkillResult10(hit, owner_);
        if (master != nullptr) master->OnOwnerSkillResult10(hit, owner_);
      } else if (result == kReflected) {
        attacker->OnAttackReflected(hit, owner_);
        if (master != nullptr) master->OnOwnerAttackReflected(hit, owner_);
      } else if (result == kStylishGuardContinued) {
        attacker->OnStylishGuarded(hit, owner_);
        if (master != nullptr) master->OnOwnerStylishGuarded(hit, owner_);
      }
    } else if (hit.IsHitResult()) {
      attacker->OnAttackHit(hit, owner_);
      if (master != nullptr) master->OnOwnerAttackHit(hit, owner_);
      if (sender == 0 && !owner_->IsSupportFighter()) HitEvent(hit, attacker);
    } else if (result == kEvaded) {
      attacker->NotifyMotionEvent(3, 0);
    } else if (result == kGuarded) {
      attacker->OnAttackGuarded(hit, owner_);
      if (master != nullptr) master->OnOwnerAttackGuarded(hit, owner_);
    } else if (result == kCountered) {
      attacker->OnAttackCountered(hit, owner_);
      if (master != nullptr) master->OnOwnerAttackCountered(hit, owner_);
    } else if (result == kStylishGuardContinued) {
      attacker->OnStylishGuarded(hit, owner_);
      if (master != nullptr) master->OnOwnerStylishGuarded(hit, owner_);
    } else if (result == kTakenOver) {
      attacker->OnThrowDefended(hit, owner_);
      if (master != nullptr) master->OnOwnerThrowDefended(hit, owner_);
    }
    if (sender >= 0 && sender <= 2)
      if (kxPlayerDamage* theirs = attacker->GetDamage()) theirs->SetLastSentHit(hit);
  }

  // Combo output of the current hit; answers the first-hit and combo-start
  // flags.
  void ComboOutput(const kxDamageInfo& hit, bool* firstHit, bool* comboStart) {
    *firstHit = *comboStart = false;
    const int32_t sender = hit.sourceKind, result = hit.hitResult;
    if (sender == 7 || (sender == 4 && hit.attackerSide == owner_->GetSide())) return;
    kxPlayer* attacker = FindPlayer(owner_, hit.attackerObjectId);
    kxPlayerCombo* combo = attacker != nullptr ? attacker->GetCombo() : nullptr;
    const bool empty = combo == nullptr || combo->GetCount() == 0;
    if ((hit.IsHitResult() || result == kGuarded || result == kAttackerGuard) && sender >= 0 && sender <= 5 && empty)
      *firstHit = true;
    if (hit.IsHitResult() && !hit.attributes.Has(kBitNoCombo)) {
      if (hit.comboHitCount > 0 && empty) *comboStart = true;
      if (combo != nullptr) combo->AddHits(hit.comboHitCount);
    }
  }

  // The requests go to the owner's health manager through the fighter.
  void HandOverRequests(const zokxVector<kxHealthRequest>& requests) {
    for (const kxHealthRequest& r : requests) owner_->AddHealthRequest(r);
  }

  void React(kxDamageInfo& hit, bool firstHit, const zokxVector<kxHealthRequest>& requests) {
    if (firstHit) damageTaken_ = specialKindDamage_ = 0.0f;
    if (hit.sourceKind == 6) {
      owner_->ApplyDirectDamage(hit);
      return;
    }
    switch (hit.hitResult) {
      case kHit:
      case kAttackerHit:
        if (owner_->IsSupportFighter())
          owner_->ApplySupportHitResult(hit);
        else
          owner_->ApplyAttackResult(hit);
        HandOverRequests(requests);
        break;
      case kGuardCrushed:
      case kGuarded: owner_->ApplyGuardResult(hit); break;
      case kHitKeepReaction:
        owner_->ApplyHitKeepAction(hit);
        HandOverRequests(requests);
        break;
      case kEvaded: owner_->ApplyJustGuardResult(hit); break;
      case kCountered: owner_->ApplyCounteredResult(hit); break;
      case kReflected: owner_->ApplyReflectResult(hit); break;
      case kStylishGuardContinued: owner_->ApplyStylishGuardResult(hit); break;
      case kTakenOver: owner_->ApplyThrowDefenceResult(hit); break;
      case kAttackerGuard: owner_->ApplyGuardKeepAction(hit); break;
      default: break;
    }
    switch (hit.hitResult) {
      case 1:
      case 2:
      case 3:
      case 6:
      case 12:
      case 14: kxPostEventTo("AttackPassive", 0, owner_->GetSide()); break;
      default: break;
    }
  }

  // The attacking fighters' multi-hit records count the owner (its main
  // fighter for a support character) for the judged hits that reached it.
  void RecordMultiHits() {
    for (const kxDamageInfo& h : judged_) {
      if (h.sourceKind < 0 || h.sourceKind > 3) continue;
      switch (h.hitResult) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 9:
        case 13: break;
        default: continue;
      }
      kxPlayer* attacker = FindPlayer(owner_, h.attackerObjectId);
      if (attacker == nullptr) continue;
      if (h.hitResult == kEvaded || h.hitResult == kStylishGuardContinued) attacker->ResetMultiHit(0);
      kxPlayer* target = owner_->IsSupportFighter() ? owner_->GetComboOwner() : owner_;
      if (kxMultiHitState* state = attacker->GetMultiHitState()) state->CountHit(static_cast<int32_t>(target->GetId()));
    }
  }

  void ApplyResults() {
    const kxDamageInfo& current = GetCurrentHit();
    if (RowOf(current) != nullptr) {
      RecordMultiHits();
      kxDamageInfo cur = current;
      NotifyAttacker(cur);
      bool firstHit = false, comboStart = false;
      ComboOutput(cur, &firstHit, &comboStart);
      if (judged_.size() >= 2) {
        kxPlayer* curAttacker = FindPlayer(owner_, cur.attackerObjectId);
        const bool fromSupport = curAttacker != nullptr && curAttacker->IsSupportFighter();
        const bool scripted = cur.sourceKind == 2 || cur.sourceKind == 4 || cur.sourceKind == 7;
        if (fromSupport || scripted) {
          for (int32_t i = 0; i < static_cast<int32_t>(judged_.size()); ++i) {
            if (i != currentIndex_) NotifyOtherHit(judged_[i], !scripted);
          }
        }
      }
      React(cur, firstHit, pending_);
      history_.entries[history_.newest].hit = cur;
    }
    if (deferral_ == 2) {
      const zokxVector<kxDamageInfo> released = deferred_;
      deferred_.clear();
      deferral_ = 0;
      for (kxDamageInfo hit : released) {
        if (RowOf(hit) == nullptr) continue;
        hit.deferredMark = stopCancelled_ != 0 ? 2 : 1;
        PushCurrent(hit);
        NotifyAttacker(hit);
        bool firstHit = false, comboStart = false;
        ComboOutput(hit, &firstHit, &comboStart);
        zokxVector<kxHealthRequest> requests;
        if (hit.hitResult == kHit || hit.hitResult == kHitKeepReaction)
          for (const kxHealthRequest& r : hit.spec.healthRequests)
            if (r.conditionId != 0) requests.push_back(r);
        React(hit, firstHit, requests);
      }
    }
  }

  void ResetCurrentHit() {
    if (history_.count > 0 && history_.entries[history_.newest].frame == DuelFrame())
      history_.entries[history_.newest].hit.Reset();
  }

  const kxDamageInfo& GetCurrentHit() const {
    const Entry* e = history_.At(0);
    return e != nullptr && e->frame == DuelFrame() ? e->hit : default_;
  }

  void ResetAll() {
    incoming_.clear();
    ResetComboState();
    judged_.clear();
    pending_.clear();
    history_.Clear();
    reactions_.Clear();
    deferred_.clear();
    deferral_ = 0;
    currentRow_ = defaultRow_;
  }

  kxPlayer* owner_;
  zokxVector<kxDamageInfo> incoming_;
  zokxVector<kxDamageInfo> judged_;
  int32_t currentIndex_ = 0;
  History history_;
  History reactions_;
  kxDamageInfo default_;
  kxDamageParamRow defaultRow_;
  kxDamageParamRow currentRow_;
  zokxVector<kxHealthRequest> pending_;
  zokxVector<kxDamageInfo> deferred_;
  int32_t counters_[kComboCounterCount] = {};
  // Hits taken (results 1 and 3) since the component was made; combo
  // resets leave it.
  int32_t hitCounter_ = 0;
  // Combos broken by the opponent's quick style calls.
  int32_t comboBreaks_ = 0;
  RepetitionTable tables_[3];
  bool repetitionFlags_[4] = {};
  zokxVector<int32_t> actionCountStarts_;
  bool comboFlag_ = false;
  int32_t actionCount_ = 0;
  int32_t actionCountBase_ = 0;
  int32_t throwFinishActionCount_ = 0;
  int32_t lastCountedStart_ = -1;
  int32_t counterAttackMark_ = 0;
  int32_t lastCounterAttackStart_ = -1;
  float comboDamageRate_ = 1.0f;
  int32_t scalingLevel_ = 1;
  float scalingRate_ = 1.0f;
  kxDamageInfo lastSent_;
  kxPlayerDamageParams params_;
  float damageTaken_ = 0.0f;
  float specialKindDamage_ = 0.0f;
  int32_t deferral_ = 0;
  int32_t stopCancelled_ = 0;
  int32_t registered_ = 0;
  bool frameFlags_[3] = {};
};

// ---------------------------------------------------------------------------

kxPlayerDamage::kxPlayerDamage(kxPlayer* owner) : impl_(kxNew<Impl>(owner)) {}
kxPlayerDamage::kxPlayerDamage(const kxPlayerDamage& other) : impl_(kxNew<Impl>(*other.impl_)) {}
kxPlayerDamage& kxPlayerDamage::operator=(const kxPlayerDamage& other) {
  if (this != &other) {
    impl_->Unregister();
    impl_->CopyFrom(*other.impl_);
  }
  return *this;
}
kxPlayerDamage::~kxPlayerDamage() { kxDelete(impl_); }

kxPlayer* kxPlayerDamage::GetOwner() const { return impl_->owner_; }
void kxPlayerDamage::ReadParameters() { impl_->ReadParameters(); }
void kxPlayerDamage::Listen() { impl_->Register(); }
void kxPlayerDamage::StopListening() { impl_->Unregister(); }
const kxPlayerDamageParams& kxPlayerDamage::GetParams() const { return impl_->params_; }
void kxPlayerDamage::SetGaugeRateInAbsorb(float rate) { impl_->params_.gaugeRateInAbsorb = rate; }

void kxPlayerDamage::QueueDamage(const kxDamageInfo& hit) { impl_->incoming_.push_back(hit); }
bool kxPlayerDamage::JudgeIncoming() { return impl_->JudgeIncoming(); }
void kxPlayerDamage::ResolveDamage() { impl_->ResolveDamage(); }
void kxPlayerDamage::ApplyResults() {
  impl_->ApplyResults();
  ReportSkillResults();
}

void kxPlayerDamage::ReportSkillResults() {
  // Every judged hit of a skill object goes back to that object with its
  // result; a copy, since the object's events may queue further hits.
  const zokxVector<kxDamageInfo> judged = impl_->judged_;
  for (const kxDamageInfo& hit : judged) {
    if (hit.sourceKind != 4) continue;
    if (kxGameObjectSkill* skill = FindSkillObject(hit.senderObjectId)) skill->OnHitResult(hit, impl_->owner_);
  }
}
void kxPlayerDamage::ClearIncoming() { impl_->incoming_.clear(); }

int32_t kxPlayerDamage::GetIncomingCount() const { return static_cast<int32_t>(impl_->incoming_.size()); }
const kxDamageInfo* kxPlayerDamage::GetIncomingHit(int32_t index) const {
  return index >= 0 && index < GetIncomingCount() ? &impl_->incoming_[index] : nullptr;
}
int32_t kxPlayerDamage::GetJudgedCount() const { return static_cast<int32_t>(impl_->judged_.size()); }
kxDamageInfo* kxPlayerDamage::GetJudgedHit(int32_t index) {
  return index >= 0 && index < GetJudgedCount() ? &impl_->judged_[index] : nullptr;
}
const kxDamageInfo* kxPlayerDamage::GetJudgedHit(int32_t index) const {
  return index >= 0 && index < GetJudgedCount() ? &impl_->judged_[index] : nullptr;
}
bool kxPlayerDamage::GetFrameFlag(int32_t index) const { return index >= 0 && index < 3 && impl_->frameFlags_[index]; }
int32_t kxPlayerDamage::GetPendingRequestCount() const { return static_cast<int32_t>(impl_->pending_.size()); }
const kxHealthRequest* kxPlayerDamage::GetPendingRequest(int32_t index) const {
  return index >= 0 && index < GetPendingRequestCount() ? &impl_->pending_[index] : nullptr;
}

const kxDamageInfo& kxPlayerDamage::GetCurrentHit() const { return impl_->GetCurrentHit(); }
const kxDamageInfo& kxPlayerDamage::GetLatestReactionHit() const {
  const Impl::Entry* e = impl_->reactions_.At(0);
  return e != nullptr ? e->hit : impl_->default_;
}
const kxDamageInfo& kxPlayerDamage::GetLastSentHit() const { return impl_->lastSent_; }
void kxPlayerDamage::SetLastSentHit(const kxDamageInfo& hit) { impl_->lastSent_ = hit; }
int32_t kxPlayerDamage::GetHistoryCount() const { return impl_->history_.count; }
const kxDamageInfo* kxPlayerDamage::GetHistoryHit(int32_t index, int32_t* frame) const {
  const Impl::Entry* e = impl_->history_.At(index);
  if (e == nullptr) return nullptr;
  if (frame != nullptr) *frame = e->frame;
  return &e->hit;
}
kxDamageInfo* kxPlayerDamage::GetNewestHitForUpdate() {
  return impl_->history_.count > 0 ? &impl_->history_.entries[impl_->history_.newest].hit : nullptr;
}
const kxDamageParamRow& kxPlayerDamage::GetCurrentDamageRow() const { return impl_->currentRow_; }
void kxPlayerDamage::SetCurrentDamageRow(const kxDamageParamRow& row) { impl_->currentRow_ = row; }

int32_t kxPlayerDamage::GetComboCounter(int32_t index) const {
  return index >= 0 && index < kComboCounterCount ? impl_->counters_[index] : 0;
}
bool kxPlayerDamage::IsComboFlagSet() const { return impl_->counters_[kComboEventA] >= 1 || impl_->comboFlag_; }
int32_t kxPlayerDamage::GetActionCount() const { return impl_->actionCount_; }
int32_t kxPlayerDamage::GetActionCountBase() const { return impl_->actionCountBase_; }
int32_t kxPlayerDamage::GetLastCountedActionStartFrame() const { return impl_->lastCountedStart_; }
int32_t kxPlayerDamage::GetScalingLevel() const { return impl_->scalingLevel_; }
float kxPlayerDamage::GetScalingRate() const { return impl_->scalingRate_; }
float kxPlayerDamage::GetComboDamageRate() const { return impl_->comboDamageRate_; }
bool kxPlayerDamage::GetRepetitionFlag(int32_t index) const {
  return index >= 0 && index < 4 && impl_->repetitionFlags_[index];
}
void kxPlayerDamage::DropScalingLevel() { impl_->DropScalingLevel(); }
void kxPlayerDamage::CountGaugeCancel() { impl_->Count(kComboGaugeCancels); }
void kxPlayerDamage::CountComboEventA() {
  // Not held at the counters' limit, but never past the largest int32.
  if (impl_->counters_[kComboEventA] < 2147483647) ++impl_->counters_[kComboEventA];
  impl_->counters_[kComboChanged] = 1;
  if (impl_->counters_[kComboEventA] >= 1) impl_->comboFlag_ = true;
}
void kxPlayerDamage::CountBit70Event() { impl_->Count(kComboBit70); }
void kxPlayerDamage::CountGuardBreak() { impl_->Count(kComboGuardBreaks); }
void kxPlayerDamage::AddActionCount() { Raise(impl_->actionCount_); }
void kxPlayerDamage::CountComboBreak() {
  Raise(impl_->comboBreaks_);
  impl_->counters_[kComboChanged] = 1;
}
int32_t kxPlayerDamage::GetComboBreakCount() const { return impl_->comboBreaks_; }
void kxPlayerDamage::CountCounterAttack() {
  impl_->Count(kComboCounterAttacks);
  impl_->counterAttackMark_ = impl_->actionCount_;
  impl_->lastCounterAttackStart_ = -1;
}
int32_t kxPlayerDamage::GetHitCounter() const { return impl_->hitCounter_; }
int32_t kxPlayerDamage::CountComboHits() const {
  return impl_->counters_[kComboHitsGroupA] + impl_->counters_[kComboHitsKind2] + impl_->counters_[kComboHitsGroupC];
}
void kxPlayerDamage::ResetCombo() { impl_->ResetCombo(); }
void kxPlayerDamage::ClearComboFlag() { impl_->comboFlag_ = false; }

void kxPlayerDamage::AddDamageTaken(float value) { impl_->damageTaken_ = AddClamped(impl_->damageTaken_, value); }
void kxPlayerDamage::AddSpecialKindDamage(float value) {
  impl_->specialKindDamage_ = AddClamped(impl_->specialKindDamage_, value);
}
float kxPlayerDamage::GetDamageTaken() const { return impl_->damageTaken_; }
float kxPlayerDamage::GetSpecialKindDamage() const { return impl_->specialKindDamage_; }
float kxPlayerDamage::GetMinimumDamage() const { return impl_->params_.minimumDamageLowerLimit; }
float kxPlayerDamage::GetDamageRateInGuard() const { return impl_->params_.damageRateInGuard; }
float kxPlayerDamage::GetGaugeRateDefenderHit() const { return impl_->params_.gaugeRateDefenderHit; }
float kxPlayerDamage::GetGaugeRateAttackerGuard() const { return impl_->params_.gaugeRateAttackerGuard; }
float kxPlayerDamage::GetGaugeRateAttackerHit() const { return impl_->params_.gaugeRateAttackerHit; }
float kxPlayerDamage::GetGaugeRateDefenderGuard() const { return impl_->params_.gaugeRateDefenderGuard; }
float kxPlayerDamage::GetGaugeRateInAbsorb() const { return impl_->params_.gaugeRateInAbsorb; }
float kxPlayerDamage::GetGaugeRateInGaugeDamage() const { return impl_->params_.gaugeRateInGaugeDamage; }
void kxPlayerDamage::SetAbsorbGaugeRate(float value) { impl_->params_.gaugeRateInAbsorb = value; }

float kxPlayerDamage::ComputeHitDamage(kxDamageInfo& hit, int32_t counterKind) {
  return impl_->ComputeHitDamage(hit, counterKind);
}
int32_t kxPlayerDamage::ComputeCounterKind() const { return impl_->ComputeCounterKind(); }

void kxPlayerDamage::ApplyHitGaugeGain(const kxDamageInfo& hit, float rate, bool useGauge) {
  kxPlayer* owner = impl_->owner_;
  if (hit.spec.attributes.Has(kBitNoGauge) || hit.attributes.Has(kBitNoGauge)) return;
  const kxPlayer* attacker = FindPlayer(owner, hit.attackerObjectId);
  if (attacker != nullptr && attacker->IsSupportFighter()) return;
  if (hit.attackerSide == owner->GetSide()) return;
  owner->ChangeGauge(rate * (useGauge ? hit.gaugeAmount : hit.baseDamage), 3);
}

void kxPlayerDamage::ApplyRowStop(const kxDamageInfo& hit, const kxDamageParamRow& row) {
  impl_->owner_->SetStopCounter(hit.addHitStopFrames + row.stopFrames);
}

int32_t kxPlayerDamage::ApplyHitStop(const kxDamageInfo& hit, const kxDamageParamRow* row, const kxDamageSpec* spec) {
  (void)row, (void)spec;
  return impl_->ApplyHitStop(hit);
}

int32_t kxPlayerDamage::ApplyGuardStop(const kxDamageInfo& hit, const kxDamageParamRow* row, const kxDamageSpec* spec) {
  (void)row, (void)spec;
  return impl_->ApplyGuardStop(hit);
}

void kxPlayerDamage::RefundCurrentDamage() {
  const float d = GetCurrentHit().damage;
  if (d > 0.0f) impl_->owner_->RestoreLife(d);
}

void kxPlayerDamage::GrantHitInvincibility(const kxDamageInfo& hit, const kxDamageParamRow* row) {
  const int32_t frames = hit.invincibleFrames + (row != nullptr ? row->paramC : 0);
  if (frames > 0) impl_->owner_->RaiseInvincibleFrames(frames, false);
}

float kxPlayerDamage::GetHitGauge(const kxDamageInfo& hit) const {
  return impl_->params_.gaugeRateDefenderHit * hit.baseDamage;
}

float kxPlayerDamage::GetAbsorbGauge(const kxDamageInfo& hit) const {
  return -impl_->params_.gaugeRateInAbsorb * hit.gaugeAmount;
}

float kxPlayerDamage::GetOppositeGauge(const kxDamageInfo& hit) const {
  return -impl_->params_.gaugeRateInGaugeDamage * hit.gaugeAmount;
}

float kxPlayerDamage::GetGuardGauge(const kxDamageInfo& hit) const {
  return impl_->params_.gaugeRateDefenderGuard * hit.baseDamage;
}

void kxPlayerDamage::AddGauge(const kxDamageInfo& hit, float value, bool absorbed) {
  kxPlayer* owner = impl_->owner_;
  if (hit.spec.attributes.Has(kBitNoGauge) || hit.attributes.Has(kBitNoGauge)) return;
  const kxPlayer* attacker = FindPlayer(owner, hit.attackerObjectId);
  if (attacker != nullptr && attacker->IsSupportFighter()) return;
  if (hit.attackerSide == owner->GetSide()) return;
  // The gauge rules treat taken and plain changes alike: both are changes
  // of the hit kind.
  (void)absorbed;
  owner->ChangeGauge(value, 3);
}

void kxPlayerDamage::SetCurrentHitDamageId(int16_t id) {
  Impl::Entry* e = impl_->history_.count > 0 ? &impl_->history_.entries[impl_->history_.newest] : nullptr;
  if (e != nullptr && e->frame == DuelFrame()) e->hit.damageId = id;
}

bool kxPlayerDamage::AcceptsLockBit(int32_t bit) const { return impl_->owner_->AcceptsAttributeBit(bit); }

bool kxPlayerDamage::IsThrowReachable(const kxPlayer* attacker, bool greatThrow, const kxDamageInfo* hit) const {
  return impl_->IsThrowReachable(attacker, greatThrow, hit);
}

float kxPlayerDamage::GetThrowRange(bool toHorse, bool great) const {
  const kxPlayerDamageParams& p = impl_->params_;
  return great ? p.throwRangeGha : toHorse ? p.throwRangeToHorseBack : p.throwRange;
}

void kxPlayerDamage::BeginTimeStopDeferral() {
  if (impl_->deferral_ == 1) return;
  impl_->stopCancelled_ = 0;
  impl_->deferred_.clear();
  impl_->deferral_ = 1;
}
void kxPlayerDamage::EndTimeStopDeferral() {
  if (impl_->deferral_ == 1) impl_->deferral_ = 2;
}
void kxPlayerDamage::DropTimeStopDeferral() {
  impl_->deferred_.clear();
  impl_->deferral_ = 0;
}
int32_t kxPlayerDamage::GetDeferralState() const { return impl_->deferral_; }
int32_t kxPlayerDamage::GetDeferredCount() const { return static_cast<int32_t>(impl_->deferred_.size()); }

void kxPlayerDamage::ResetAll() { impl_->ResetAll(); }
void kxPlayerDamage::ClearReactionHistory() { impl_->reactions_.Clear(); }
void kxPlayerDamage::ResetLastSentHit() { impl_->lastSent_.Reset(); }
void kxPlayerDamage::ResetCurrentHit() { impl_->ResetCurrentHit(); }
void kxPlayerDamage::OnEvent(const kxEventRecord& event) { impl_->OnEvent(event); }

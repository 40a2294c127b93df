#include "battle/player/kxplayer/cpu/kxcpuplayer.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "cmn/xml/cmnxml.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kActNut = 1;
constexpr int32_t kActNutCrouch = 2;
constexpr int32_t kActDmgDown = 20;
constexpr int32_t kActRcvAir = 44;
constexpr int32_t kStandTransitionCharaId = kxCpuSequencer::kStandTransitionCharaId;
constexpr int32_t kPracticeMode = 3;
constexpr int32_t kTestMode = 10;

// What the controller reads of the battle: the duel mode, the practice
// settings and the CPU level byte of a side (all 0 without a duel).
struct DuelView {
  int32_t mode = 0;
  int32_t dummy = 0;
  int32_t guard = 0;
  int32_t recovery = 0;
  int32_t level = 0;

  explicit DuelView(const kxPlayer* player) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel == nullptr) return;
    const kxDuelParam& param = duel->GetDuelParam();
    mode = param.GetMode();
    dummy = param.GetPracticeDummyAction();
    guard = param.GetPracticeGuardSetting();
    recovery = param.GetPracticeRecoverySetting();
    const kxDuelInput* input = player != nullptr ? param.GetPlayerParam(player->GetSide()) : nullptr;
    level = input != nullptr ? input->GetCpuLevel() : 0;
  }
  bool IsPractice() const { return mode == kPracticeMode; }
};

constexpr int32_t kActFall = 11;
constexpr int32_t kActDmgAir = 17;
constexpr int32_t kActGhhaFollow = 126;
// A status condition that stops every decision of the computer.
constexpr int32_t kConditionNoDecision = 31;
// The time the side-step reaction waits before it may repeat, in speed-rate
// weighted updates.
constexpr float kAxisCooldown = 30.0f;

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return static_cast<float>(rate > 0 ? rate : 30);
}

bool IsGuardAction(const kxPlayer& player) {
  const kxPlayerActionManager& actions = player.GetActionManager();
  return IsKindOf<kxPlAct_Guard>(actions.GetCurrentAction()) != nullptr;
}

const char* SideLabel(const kxPlayer* player) { return player != nullptr && player->GetSide() == 1 ? "2P" : "1P"; }

float HorizontalDistance(const zokxVector3& a, const zokxVector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

kxCpuPlayer::kxCpuPlayer() : committedBand_(kxCpuBandNone), guardDecision_(this) {}

kxCpuPlayer::~kxCpuPlayer() { Release(); }

// ---- Set-up ----

void kxCpuPlayer::Reset() {
  Release();
  decisionCounter_ = 0;
  actionTable_ = nullptr;
  sequencer_.SetOwner(this);
  baseParam_ = nullptr;
  situation_.Reset();
  committedBand_ = situation_.band;
  strategyContext_ = &guardDecision_;
  strategy_ = nullptr;
  previousStrategy_ = nullptr;
  currentPlayer_ = nullptr;
  forcedRow_ = nullptr;
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  crouchSetting_ = 0;
  recoverMode_ = kRecoverRoll;
  choiceDisabled_ = 0;
  stiffnessWait_.Clear();
  pendingNext_.Clear();
  axisCooldown_ = 0.0f;
  supportRates_[0] = supportRates_[1] = supportRates_[2] = 0.0f;
  if (kxEventManager* events = kxFramework::Get().eventManager) {
    events->AddListener(this, &kxCpuPlayer::OnEvent);
    listening_ = 1;
  }
  strategies_.emplace(zokxString(kxCpuStrategyDefault), kxNew<kxCpuGuardStrategyDefault>());
  strategies_.emplace(zokxString(kxCpuStrategySecond), kxNew<kxCpuGuardStrategySecond>());
  strategies_.emplace(zokxString(kxCpuStrategyAll), kxNew<kxCpuGuardStrategyAll>());
  strategies_.emplace(zokxString(kxCpuStrategyNone), kxNew<kxCpuGuardStrategyNone>());
  SetGuardStrategy(kxCpuStrategyDefault);
}

void kxCpuPlayer::Release() {
  sequencer_.ClearOwner();
  actionTable_ = nullptr;
  active_ = 0;
  situation_.Reset();
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  actionDefs_.clear();
  if (strategyContext_ != nullptr) {
    if (strategy_ != nullptr) strategy_->Leave(strategyContext_);
    strategy_ = nullptr;
    previousStrategy_ = nullptr;
    strategyContext_ = nullptr;
  }
  currentPlayer_ = nullptr;
  choiceDisabled_ = 0;
  for (auto& entry : strategies_) kxDelete(entry.second);
  strategies_.clear();
  pendingNext_.Clear();
  if (listening_ != 0) {
    if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
    listening_ = 0;
  }
}

bool kxCpuPlayer::LoadPatterns(kxPlayer* player) {
  const DuelView duel(player);
  zokxVector<zokxString> names;
  kxCpuListDuelPatternNames(duel.mode, duel.level, &names);
  const char* start = duel.mode == kTestMode ? kxCpuPatternDefault : kxCpuDifficultyName(duel.level);

  const char* code = player != nullptr ? GetCharaCode(player->GetCharaId()) : nullptr;
  if (code == nullptr) {
    kxDebugPrintf("CPUデータ: キャラクターコードがありません。\n");
    return false;
  }
  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  const zokxString common = kxCpuDataReader::CharaCommonFilePath(code);
  if (!reader.LoadXml(common.c_str(), &root)) {
    kxDebugPrintf("CPUデータ「%s」を読み込めません。\n", common.c_str());
    return false;
  }
  reader.ReadActionDefine(root, &actionDefs_, &kxCpuCommonData::Get().GetActionDefs());
  cmnXml::Free(&root);

  for (const zokxString& name : names) {
    const zokxString path = kxCpuDataReader::PatternFilePath(code, name.c_str());
    if (!reader.LoadXml(path.c_str(), &root)) continue;
    auto [it, inserted] = patterns_.try_emplace(name);
    if (inserted) {
      reader.ReadActionTable(root, name.c_str(), actionDefs_, &it->second);
      reader.ReadBaseParam(root, name.c_str(), &it->second.param);
    }
    cmnXml::Free(&root);
  }
  ChangePattern(start, player);
  return true;
}

void kxCpuPlayer::ApplyModeSettings(kxPlayer* player) {
  const DuelView duel(player);
  forcedRow_ = nullptr;
  crouchSetting_ = 0;
  recoverMode_ = kRecoverRoll;
  choiceDisabled_ = 0;
  SetGuardStrategy(kxCpuStrategyDefault);
  const bool practice = duel.IsPractice();
  if (practice) sequencer_.FinishRow();
  active_ = practice && duel.dummy == kDummyOff ? 0 : 1;

  if (duel.mode == 1 || duel.mode == 2 || duel.mode == 4 || (practice && duel.dummy == kDummyCpu)) {
    ChangePattern(kxCpuDifficultyName(duel.level), player);
  } else if (duel.mode == kTestMode) {
    ChangePattern(kxCpuPatternDefault, player);
  } else if (practice) {
    switch (duel.dummy) {
      case kDummyStand: choiceDisabled_ = 1; break;
      case kDummyCrouch:
        crouchSetting_ = 1;
        choiceDisabled_ = 1;
        break;
      case kDummyJump: kxCpuCommonData::Get().GetJumpRow(&forcedRow_); break;
      default: break;
    }
  }
  if (practice && duel.dummy != kDummyCpu) {
    switch (duel.guard) {
      case 0: SetGuardStrategy(kxCpuStrategyNone); break;
      case 1: SetGuardStrategy(kxCpuStrategyAll); break;
      case 2: SetGuardStrategy(kxCpuStrategySecond); break;
      default: break;
    }
    if (duel.recovery == 0) recoverMode_ = kRecoverNever;
    if (duel.recovery == 1) recoverMode_ = kRecoverAlways;
  }
  if (actionTable_ != nullptr) actionTable_->ResetUseCounts(kxCpuBandNone);
  sequencer_.ResetRound();
}

// ---- Per frame ----

void kxCpuPlayer::Update(kxPlayer* player, int32_t* requested) {
  ++decisionCounter_;
  currentPlayer_ = player;
  const float speed = player != nullptr ? player->GetSpeedRate() : 1.0f;
  if (axisCooldown_ > 0.0f) axisCooldown_ -= speed;
  if (player != nullptr && CanDecide(player) && Decide(player)) CommitRow();
  FinishUpdate(player, requested);
}

void kxCpuPlayer::UpdateWithKey(kxPlayer* player, int32_t* requested, uint32_t key) {
  ++decisionCounter_;
  currentPlayer_ = player;
  const float speed = player != nullptr ? player->GetSpeedRate() : 1.0f;
  if (axisCooldown_ > 0.0f) axisCooldown_ -= speed;
  if (player != nullptr) {
    EvaluateSituation(player);
    if (ChooseRowWithKey(player, key)) {
      sequencer_.FinishRow();
      CommitRow();
    }
  }
  FinishUpdate(player, requested);
}

void kxCpuPlayer::FinishUpdate(kxPlayer* player, int32_t* requested) {
  sequencer_.Update(player, requested);
  stiffnessWait_.Tick();
  // The practice jump dummy decides nothing else, so its guard strategy
  // runs here, except while it guards.
  if (player != nullptr && forcedRow_ != nullptr && strategy_ != nullptr) {
    const DuelView duel(player);
    if (duel.IsPractice() && duel.dummy == kDummyJump && !IsGuardAction(*player))
      strategy_->Update(strategyContext_, player->GetSpeedRate());
  }
  currentPlayer_ = nullptr;
}

bool kxCpuPlayer::CanDecide(kxPlayer* player) const {
  // A hold keeps its row in the sequencer without running it: a row
  // committed over it would be dropped when the hold ends, so the choice
  // waits for the hold as it waits for a running row.
  if (sequencer_.IsRunning() != 0 || sequencer_.IsHoldActive() != 0) return false;
  if (player == nullptr || player->IsDownState()) return false;
  const int32_t id = player->GetActionManager().GetCurrentId();
  return id != kActFall && id != kActDmgAir && id != kActGhhaFollow;
}

bool kxCpuPlayer::Decide(kxPlayer* player) {
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  if (player == nullptr || player->GetHealthConditionCount(kConditionNoDecision) > 0) return false;
  if (forcedRow_ != nullptr) {
    candidate_ = forcedRow_;
  } else if (!TakeNextRow(player) && !DecideReaction(player)) {
    EvaluateSituation(player);
    ChooseRow(player);
  }
  return candidate_ != nullptr;
}

bool kxCpuPlayer::TakeNextRow(kxPlayer* player) {
  if (stiffnessWait_.IsRunning()) return false;
  int32_t rid = 0;
  if (!pendingNext_.Take(&rid)) return false;
  kxCpuActionRow* row = nullptr;
  if (actionTable_ != nullptr && actionTable_->GetRowById(static_cast<uint32_t>(rid), &row) != 0 &&
      row->opStatus.hash == kxCpuStateConnect.hash) {
    EvaluateSituation(player);
    if (row->ConditionsMet(situation_.keys) != 0) {
      pendingNext_.Clear();
      candidate_ = row;
      tableCandidate_ = row;
      return true;
    }
  }
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  pendingNext_.Clear();
  return false;
}

bool kxCpuPlayer::DecideReaction(kxPlayer* player) {
  const DuelView duel(player);
  const bool reactive = !duel.IsPractice() || duel.dummy == kDummyCpu;
  const bool guarding = IsGuardAction(*player);
  if (!guarding && strategy_ != nullptr) strategy_->Update(strategyContext_, player->GetSpeedRate());
  const kxCpuCommonData& common = kxCpuCommonData::Get();
  const kxCpuActionRow* row = nullptr;

  // Throw counter: decided for this frame even when there is no row for it.
  if (reactive && !guarding && guardDecision_.GetThrowCounter() != 0 && player->IsEnemyThrowInReach() != 0) {
    if (common.GetThrowRow(&row) != 0) candidate_ = row;
    return true;
  }

  // Guard against an attack about to start, standing or crouching as the
  // attack needs.
  if (guardDecision_.IsGuard() != 0 && player->CanGuardNow() != 0) {
    const int32_t window = static_cast<int32_t>(10.0f * FrameRate() / 30.0f);
    int32_t low = 0;
    if (player->IsEnemyAttackComing(window, &low) != 0) {
      int named = 0;
      if (!guarding) {
        if (low != 0)
          named = common.GetGuardChRow(&row);
        else if (crouchSetting_ == 0)
          named = common.GetGuardRow(&row);
      } else if (player->GetActionManager().IsCurrentActionSet()) {
        if (low == 0 && crouchSetting_ == 0) named = common.GetGuardRow(&row);
      } else if (low != 0) {
        named = common.GetGuardChRow(&row);
      }
      if (named != 0 && row != nullptr) {
        candidate_ = row;
        return true;
      }
    }
  }

  // Side step away from a trap lying ahead, to the side with more room.
  if (reactive && axisCooldown_ <= 0.0f) {
    int32_t near = 0, middle = 0, far = 0, trapNear = 0, trapFar = 0;
    player->ScanDanger(&near, &middle, &far, &trapNear, &trapFar);
    if (trapFar != 0) {
      float minus = 0.0f, plus = 0.0f;
      player->ProbeWalls(true, true, false, false, &minus, &plus, nullptr, nullptr);
      const bool more = plus >= minus;
      const bool toFar = player->GetFacing() == 0 ? more : !more;
      const int named = toFar ? common.GetAxisFarRow(&row) : common.GetAxisNearRow(&row);
      if (named != 0 && row != nullptr) {
        candidate_ = row;
        axisCooldown_ = kAxisCooldown;
        return true;
      }
    }
  }
  return false;
}

bool kxCpuPlayer::ChooseRow(kxPlayer* player) {
  (void)player;
  return ChooseFrom(situation_.keys, nullptr);
}

bool kxCpuPlayer::ChooseRowWithKey(kxPlayer* player, uint32_t key) {
  (void)player;
  kxCpuKeyList keys = situation_.keys;
  keys.push_back(key);
  return ChooseFrom(keys, &key);
}

bool kxCpuPlayer::ChooseFrom(const kxCpuKeyList& keys, const uint32_t* key) {
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  if (actionTable_ == nullptr || choiceDisabled_ != 0 || stiffnessWait_.IsRunning()) return false;
  if (situation_.band.hash != committedBand_.hash) actionTable_->ResetUseCounts(committedBand_);
  kxCpuActionTable::RowList rows;
  const int found =
      key != nullptr ? actionTable_->CollectCandidatesWithKey(situation_, situation_.opponentState, keys, *key, &rows)
                     : actionTable_->CollectCandidates(situation_, situation_.opponentState, keys, &rows);
  if (found == 0) return false;
  uint32_t sum = 0;
  for (const kxCpuActionRow* row : rows) sum += static_cast<uint32_t>(row->rate);
  if (sum == 0) {
    // Every row of the situation is used up: the band starts over.
    actionTable_->ResetUseCounts(situation_.band);
    return false;
  }
  const uint32_t r = static_cast<uint32_t>(Random()) % sum;
  uint32_t start = 0;
  for (kxCpuActionRow* row : rows) {
    const uint32_t rate = static_cast<uint32_t>(row->rate);
    if (start <= r && r < start + rate) {
      candidate_ = row;
      tableCandidate_ = row;
      break;
    }
    start += rate;
  }
  return candidate_ != nullptr;
}

void kxCpuPlayer::CommitRow() {
  if (candidate_ == nullptr) return;
  sequencer_.SetRow(candidate_);
  if (tableCandidate_ == candidate_) ++tableCandidate_->useCount;
  candidate_ = nullptr;
  tableCandidate_ = nullptr;
  committedBand_ = situation_.band;
}

void kxCpuPlayer::StartStiffness(const kxCpuSequencer& outcome) {
  const kxCpuActionRow* row = outcome.GetLastRow();
  if (row == nullptr) return;
  const uint32_t cond = row->stiffCond.hash;
  const bool applies = cond == kxCpuNameZero.hash ||
                       (cond == kxCpuStiffSucceed.hash && outcome.GetLastOutcome() == 1) ||
                       (cond == kxCpuStiffFailed.hash && outcome.GetLastOutcome() == 2);
  if (!applies) return;
  const float scale = FrameRate() / 30.0f;
  const int32_t low = static_cast<int32_t>(static_cast<float>(row->stiffMin) * scale);
  const int32_t span = static_cast<int32_t>(static_cast<float>(row->stiffMax - row->stiffMin) * scale);
  const uint32_t extra = span > 0 ? static_cast<uint32_t>(Random()) % static_cast<uint32_t>(span) : 0u;
  stiffnessWait_.value = low + static_cast<int32_t>(extra);
}

void kxCpuPlayer::LinkNextRow(const kxCpuSequencer& outcome) {
  const kxCpuActionRow* row = outcome.GetLastRow();
  if (row == nullptr) return;
  const uint32_t cond = row->nextCond.hash;
  bool holds = false;
  if (cond == kxCpuNextAlways.hash)
    holds = true;
  else if (cond == kxCpuNextHit.hash)
    holds = outcome.GetLastHit() != 0;
  else if (cond == kxCpuNextGuard.hash)
    holds = outcome.GetLastGuardStand() != 0 || outcome.GetLastGuardCrouch() != 0;
  else if (cond == kxCpuNextGuardSt.hash)
    holds = outcome.GetLastGuardStand() != 0;
  else if (cond == kxCpuNextGuardCh.hash)
    holds = outcome.GetLastGuardCrouch() != 0;
  else
    return;  // "0" or an unknown key: no link
  if (!holds || row->nextRate == 0) return;
  if (row->nextRate < 100) {
    // 1 to 99: a NextRate of 99 always links.
    const uint32_t e = static_cast<uint32_t>(Random()) % 99u + 1u;
    if (row->nextRate < e) return;
  }
  pendingNext_.value = row->next;
}

void kxCpuPlayer::ChangePattern(const char* name, kxPlayer* player) {
  if (name == nullptr || patternName_ == name) return;
  auto it = patterns_.find(zokxString(name));
  if (it == patterns_.end()) {
    kxDebugPrintf("!!! CPU Can Not Change Pattern -> [%s]\n", name);
  } else {
    kxDebugPrintf("[%s]ChangePattern(%s->%s)\n", SideLabel(player), patternName_.c_str(), name);
    kxDebugPrintf("CPU Change Pattern -> [%s]\n", name);
    patternName_ = name;
    baseParam_ = &it->second.param;
    actionTable_ = &it->second.table;
  }
  supportRates_[0] = supportRates_[1] = supportRates_[2] = 0.0f;
  const kxSupportChara* support = player != nullptr ? kxSupportChara::GetForSide(player->GetSide()) : nullptr;
  if (support != nullptr)
    support->GetCpuRates().GetRates(name, &supportRates_[0], &supportRates_[1], &supportRates_[2]);
}

void kxCpuPlayer::EvaluateSituation(kxPlayer* player) {
  situation_.Reset();
  if (player == nullptr) return;
  const kxPlayer* enemy = player->GetEnemy();
  if (enemy != nullptr) {
    const float d = HorizontalDistance(enemy->GetPositionRef(), player->GetPositionRef());
    const float nearLimit = baseParam_ != nullptr ? baseParam_->nearInterval : 0.0f;
    const float farLimit = baseParam_ != nullptr ? baseParam_->farInterval : 0.0f;
    if (d > farLimit)
      situation_.band = kxCpuBandFar;
    else if (d > nearLimit)
      situation_.band = kxCpuBandMiddle;
    else
      situation_.band = kxCpuBandNear;

    // The first state that holds; a blown-away opponent in the air is
    // answered as neutral.
    const kxPlayerActionManager& actions = enemy->GetActionManager();
    if (enemy->IsDownState())
      situation_.opponentState = kxCpuStateDown;
    else if (enemy->groundState == 0 &&
             IsKindOf<kxPlAct_Dmg_Blown>(actions.GetAction(actions.GetCurrentId())) == nullptr)
      situation_.opponentState = kxCpuStateAerial;
    else if (enemy->counterStance != 0)
      situation_.opponentState = kxCpuStateCounter;
    else if (enemy->HasComingAttack())
      situation_.opponentState = kxCpuStateAttack;
    else
      situation_.opponentState = kxCpuStateNeutral;
    // An acting support character of the opponent is an attack whatever the
    // opponent does.
    const kxSupportChara* support = kxGame::GetDuelSupportChara(enemy->GetSide());
    if (support != nullptr && support->IsAttacking()) situation_.opponentState = kxCpuStateAttack;
  }
  player->EvaluateCpuConditions(&situation_.keys);
  player->EvalCpuCondition(&situation_.keys);
}

void kxCpuPlayer::SetGuardStrategy(const char* name) {
  if (name == nullptr) return;
  auto it = strategies_.find(zokxString(name));
  if (it == strategies_.end()) return;
  previousStrategy_ = strategy_;
  if (strategy_ != nullptr) strategy_->Leave(strategyContext_);
  strategy_ = it->second;
  strategy_->Reset(strategyContext_);
}

// ---- Notifications ----

void kxCpuPlayer::StrategyEvent(kxCpuGuardStrategy* strategy, kxCpuGuardDecision* context, const char* event) {
  if (strategy != nullptr) strategy->OnEvent(context, zokxString(event));
}

void kxCpuPlayer::OnPlayerActionChanged(kxPlayer* player, const kxPlayerActionRequest& previous,
                                        const kxPlayerActionRequest& next) {
  sequencer_.OnActionChanged(player, previous, next);
  if (player == nullptr) return;
  const kxPlayerActionManager& actions = player->GetActionManager();
  if (IsKindOf<kxPlAct_Damage>(actions.GetAction(next.id)) != nullptr)
    StrategyEvent(strategy_, strategyContext_, "OnDamage");
  if ((next.id == kActNut || next.id == kActNutCrouch || next.id == kActRcvAir) && previous.id != kActDmgDown &&
      IsKindOf<kxPlAct_Damage>(actions.GetAction(previous.id)) != nullptr)
    StrategyEvent(strategy_, strategyContext_, "RecoverDamage");
  StrategyEvent(strategy_, strategyContext_, "ActionChanged");
}

void kxCpuPlayer::OnStandActionChanged(kxPlayer* player, const kxPlayerActionRequest& previous,
                                       const kxPlayerActionRequest& next) {
  if (player != nullptr && player->GetCharaId() == kStandTransitionCharaId)
    sequencer_.OnSpecialTransition(player, previous, next);
}

void kxCpuPlayer::OnActionRequested(kxPlayer* player, const kxPlayerActionRequest& request) {
  (void)player;
  sequencer_.OnRequestAccepted(request);
}

void kxCpuPlayer::OnEvent(void* self, const kxEventRecord* event) {
  static const uint32_t kProvoke = kxEventNameHash("Provoke");
  if (self == nullptr || event == nullptr || event->nameHash != kProvoke) return;
  // The event carries the side of the fighter that provoked.
  const int32_t side = event->argCount > 0 ? static_cast<int32_t>(event->args[0].value) : -1;
  static_cast<kxCpuPlayer*>(self)->sequencer_.OnProvoke(side);
}

void kxCpuPlayer::OnRowFinished() {
  StartStiffness(sequencer_);
  LinkNextRow(sequencer_);
}

// ---- Rolls and settings the sequencer asks ----

bool kxCpuPlayer::RollRecoverDown() {
  if (recoverMode_ == kRecoverAlways) return true;
  if (recoverMode_ == kRecoverNever) return false;
  if (baseParam_ == nullptr) return false;
  return RandomPercent() < baseParam_->recoverDown;
}

bool kxCpuPlayer::IsJumpMode() const {
  if (forcedRow_ == nullptr) return false;
  const DuelView duel(nullptr);
  return duel.IsPractice() && duel.dummy == kDummyJump;
}

bool kxCpuPlayer::RollSupport(kxPlayer* player, float rate) {
  if (player == nullptr) return false;
  const DuelView duel(player);
  if (duel.IsPractice() && duel.dummy != kDummyCpu) return false;
  const int32_t side = player->GetSide();
  if (!kxSupportChara::CanCall(side)) return false;
  const kxSupportChara* support = kxSupportChara::GetForSide(side);
  if (support == nullptr) return false;
  bool near = false;
  if (const kxPlayer* enemy = player->GetEnemy()) {
    const float nearInterval = baseParam_ != nullptr ? baseParam_->nearInterval : 0.0f;
    near = HorizontalDistance(enemy->GetPositionRef(), player->GetPositionRef()) <= nearInterval;
  }
  const int32_t range = support->GetCpuRates().GetRangeType();
  if ((range == 1 && !near) || (range == 2 && near)) return false;
  return static_cast<float>(RandomPercent()) < rate;
}

bool kxCpuPlayer::RollSupportOnNeutral(kxPlayer* player) { return RollSupport(player, supportRates_[0]); }
bool kxCpuPlayer::RollSupportAfterAttack(kxPlayer* player) { return RollSupport(player, supportRates_[1]); }
bool kxCpuPlayer::RollSupportOnGuard(kxPlayer* player) { return RollSupport(player, supportRates_[2]); }

int kxCpuPlayer::GetCommandInput(kxPlayer* player, int32_t* command) const {
  (void)player;
  if (command != nullptr) *command = 0;
  return 0;
}

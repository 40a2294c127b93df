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
  crouchSetting_ = 0;
  recoverMode_ = kRecoverRoll;
  choiceDisabled_ = 0;
  stiffnessWait_.Clear();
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
  // The choice of a new row goes here, by the situation evaluated now; until
  // it is made the sequencer plays the rows handed to it.
  EvaluateSituation(player);
  sequencer_.Update(player, requested);
  stiffnessWait_.Tick();
  // The practice jump dummy decides nothing else, so its guard strategy
  // runs here, except while it guards.
  if (player != nullptr && forcedRow_ != nullptr && strategy_ != nullptr) {
    const DuelView duel(player);
    const kxPlayerActionManager& actions = player->GetActionManager();
    if (duel.IsPractice() && duel.dummy == kDummyJump &&
        IsKindOf<kxPlAct_Guard>(actions.GetAction(actions.GetCurrentId())) == nullptr)
      strategy_->Update(strategyContext_, speed);
  }
  currentPlayer_ = nullptr;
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
    else
      situation_.opponentState = kxCpuStateNeutral;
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
  // The wait after a row and the link to its follow-up are set here once
  // the per-frame choice of rows exists.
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
  if (!kxSupportChara::CanCallNow(side)) return false;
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

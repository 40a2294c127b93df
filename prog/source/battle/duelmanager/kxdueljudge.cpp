#include "battle/duelmanager/kxdueljudge.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "zokxsystem.h"

namespace {

std::atomic<kxDuelJudge::RoundObserver> g_roundObserver{nullptr};

// The engine's frame rate; 30 before the system object sets it.
float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return static_cast<float>(rate != 0 ? rate : 30);
}

// A presentation that runs when the clock runs out holds the time-up back
// until it ends; one that has held it this long (in seconds of frames) is
// taken never to end, and the round is judged all the same.
constexpr float kTimeUpHoldSeconds = 10.0f;

bool DeadAndDying(const kxPlayer* p) { return p != nullptr && p->IsDead() && p->IsDying(); }

float LifeRatio(const kxDuelSideSlot& slot) {
  const float max = slot.GetMaxLife();
  return max > 0.0f ? slot.GetLife() / max : 0.0f;
}

// Calls `f` with each piece of a comma-separated list (empty pieces too).
template <typename F>
void ForEachPiece(const char* list, F f) {
  const char* start = list;
  for (const char* p = list;; ++p) {
    if (*p == ',' || *p == '\0') {
      f(start, static_cast<size_t>(p - start));
      if (*p == '\0') return;
      start = p + 1;
    }
  }
}

bool PieceIs(const char* piece, size_t length, const zokxString& name) {
  return name.size() == length && std::memcmp(piece, name.c_str(), length) == 0;
}

bool PieceHasFinish(const char* piece, size_t length) {
  static constexpr char kFinish[] = "FINISH";
  constexpr size_t n = sizeof(kFinish) - 1;
  for (size_t i = 0; i + n <= length; ++i)
    if (std::memcmp(piece + i, kFinish, n) == 0) return true;
  return false;
}

}  // namespace

void kxDuelJudge::Reset() {
  resultGoalCount = 0;
  goalCount = 0;
  for (ScmWait& w : resultGoals) w = ScmWait{};
  for (ScmWait& w : goals) w = ScmWait{};
  for (int32_t& p : pending_) p = 1;
  for (int32_t& m : roundMarks_) m = 0;
  for (int32_t& m : reviveRoundBlocks_) m = 0;
  reviveBlocked_[0] = reviveBlocked_[1] = 0;
  specialFinish_[0] = specialFinish_[1] = 0;
  remaining_ = 0.0f;
  limit_ = 0.0f;
  scale_ = kDefaultScale;
  total_ = 0.0f;
  noLimit_ = 0;
  step_ = 1.0f;
  elapsed_ = 0.0f;
  timeUpHeld_ = 0;
  tallies_[0] = tallies_[1] = 0;
  for (RoundRecord& r : records_) r = RoundRecord{};
  currentRound_ = -1;
  active_ = 0;
  pause = 0;
}

void kxDuelJudge::BeginRound() {
  ++currentRound_;
  elapsed_ = 0.0f;
  remaining_ = limit_;
  timeUpHeld_ = 0;
  if (owner_ != nullptr) owner_->GetSideCounters(0)[14] = 0;
}

void kxDuelJudge::AddResultGoal(const ScmWait& entry) {
  if (resultGoalCount < kMaxResultGoals) resultGoals[resultGoalCount++] = entry;
}

void kxDuelJudge::AddGoal(const ScmWait& entry) {
  if (goalCount < kMaxGoals) goals[goalCount++] = entry;
}

float kxDuelJudge::SecondFrames() const { return scale_ * FrameRate(); }

void kxDuelJudge::SetRemainingSeconds(int32_t seconds) {
  noLimit_ = seconds < 0 ? 1 : 0;
  remaining_ = seconds < 0 ? -1.0f : std::trunc(static_cast<float>(seconds) * scale_) * FrameRate();
}

void kxDuelJudge::SetLimitSeconds(int32_t seconds) {
  noLimit_ = seconds < 0 ? 1 : 0;
  limit_ = seconds < 0 ? -1.0f : static_cast<float>(seconds) * scale_ * FrameRate();
}

void kxDuelJudge::SetRemainingFrames(int32_t frames) {
  noLimit_ = frames < 0 ? 1 : 0;
  remaining_ = frames < 0 ? -1.0f : static_cast<float>(frames) * FrameRate();
}

void kxDuelJudge::AddTime(int32_t seconds) {
  if (noLimit_ == 0) {
    const int32_t before = GetRemainingSeconds();
    const int32_t after = std::min(before + seconds, GetLimitSeconds());
    SetRemainingSeconds(after);
    seconds = after - before;
  }
  elapsed_ = std::max(0.0f, elapsed_ - static_cast<float>(seconds) * SecondFrames());
  RoundRecord& r = Current();
  if (r.flags != 0) r.roundTime = GetElapsedSeconds();
}

int32_t kxDuelJudge::ToSeconds(float frames) const {
  if (noLimit_ != 0 || scale_ < 1.0f) return -1;
  const float second = SecondFrames();
  return static_cast<int32_t>((frames + second - 1.0f) / second);
}

int32_t kxDuelJudge::GetRemainingSeconds() const { return ToSeconds(remaining_); }
int32_t kxDuelJudge::GetLimitSeconds() const { return ToSeconds(limit_); }

int32_t kxDuelJudge::GetElapsedSeconds() const {
  if (noLimit_ != 0) return static_cast<int32_t>(elapsed_ / SecondFrames());
  return GetLimitSeconds() - GetRemainingSeconds();
}

int32_t kxDuelJudge::GetTotalSeconds() const { return static_cast<int32_t>(total_ / SecondFrames()); }

int32_t kxDuelJudge::ClampRound(int32_t round) const {
  if (round < 0) round = currentRound_;
  return round >= 0 && round < kRecords ? round : 0;
}

int32_t kxDuelJudge::RulesRoundCount() const {
  return owner_ != nullptr ? owner_->GetDuelParam().GetRule().roundCount : 0;
}

void kxDuelJudge::GetRoundWins(int32_t* side0, int32_t* side1, int32_t rounds) const {
  if (rounds == -1) rounds = RulesRoundCount();
  int32_t w0 = 0, w1 = 0;
  for (int32_t i = 0; i < rounds; ++i) {
    const int32_t result = records_[ClampRound(i)].result;
    if (result == kSide0Won || result == kDraw) ++w0;
    if (result == kSide1Won || result == kDraw) ++w1;
  }
  if (side0 != nullptr) *side0 = w0;
  if (side1 != nullptr) *side1 = w1;
}

int32_t kxDuelJudge::GetMatchWinner() const {
  const int32_t rounds = RulesRoundCount();
  if (rounds <= 0) return kDraw;
  int32_t w0 = 0, w1 = 0;
  for (int32_t i = 0; i < rounds; ++i) {
    const int32_t result = records_[ClampRound(i)].result;
    if (result == kSide0Won) ++w0;
    if (result == kSide1Won) ++w1;
  }
  return w0 > w1 ? kSide0Won : w1 > w0 ? kSide1Won : kDraw;
}

int32_t kxDuelJudge::GetWinnerSide(bool wholeMatch, int32_t round) const {
  const int32_t r = wholeMatch ? GetMatchWinner() : GetRecord(round).result;
  return r == kSide0Won ? 0 : r == kSide1Won ? 1 : -1;
}

int32_t kxDuelJudge::GetLoserSide(bool wholeMatch, int32_t round) const {
  const int32_t winner = GetWinnerSide(wholeMatch, round);
  return winner < 0 ? -1 : 1 - winner;
}

bool kxDuelJudge::IsDraw(bool wholeMatch, int32_t round) const {
  return (wholeMatch ? GetMatchWinner() : GetRecord(round).result) == kDraw;
}

bool kxDuelJudge::IsDoubleKo() const { return (Current().flags & kFlagDoubleKo) != 0; }
bool kxDuelJudge::IsTimeUp() const { return (Current().flags & kFlagTimeUp) != 0; }

bool kxDuelJudge::IsDecidingRound() const {
  const int32_t rounds = RulesRoundCount();
  if (rounds == currentRound_ + 1) return true;
  int32_t w0 = 0, w1 = 0;
  GetRoundWins(&w0, &w1, -1);
  return w0 == rounds / 2 && w1 == rounds / 2;
}

bool kxDuelJudge::IsDecidingRoundFor(int32_t side) const {
  const int32_t rounds = RulesRoundCount();
  if (rounds == currentRound_ + 1) return true;
  int32_t w0 = 0, w1 = 0;
  GetRoundWins(&w0, &w1, -1);
  return (side == 0 ? w1 : w0) == rounds / 2;
}

bool kxDuelJudge::IsMatchPoint(int32_t side) const {
  const int32_t rounds = RulesRoundCount();
  if (rounds == currentRound_ + 1) return true;
  int32_t w[2] = {};
  GetRoundWins(&w[0], &w[1], currentRound_);
  return w[side != 0 ? 1 : 0] == rounds / 2;
}

bool kxDuelJudge::IsMatchDecided() const {
  const int32_t rounds = RulesRoundCount();
  if (rounds == 2) return true;
  int32_t w0 = 0, w1 = 0;
  GetRoundWins(&w0, &w1, -1);
  return w0 >= rounds / 2 + 1 || w1 >= rounds / 2 + 1;
}

bool kxDuelJudge::HasNoFirstHit() const { return Current().firstHit == -1; }

void kxDuelJudge::SetFirstHit(int32_t side) {
  Current().firstHit = side;
  if (owner_ != nullptr && (side == 0 || side == 1)) ++owner_->GetSideCounters(side)[13];
}

void kxDuelJudge::AddSideTally(int32_t side, int32_t amount) {
  if (side == 0 || side == 1) tallies_[side] += amount;
}

void kxDuelJudge::Update() {
  RoundRecord& record = Current();
  if (active_ == 0 || record.result != kUndecided || owner_ == nullptr) return;
  const kxPlayer* s0 = owner_->GetPlayer(0);
  const kxPlayer* s1 = owner_->GetPlayer(1);
  if (s0 == nullptr || s1 == nullptr) return;

  // A fighter still going down holds every decision back.
  const bool held = DeadAndDying(s0) || DeadAndDying(s1);
  int32_t result = kUndecided;
  int32_t flags = 0;
  if (!held) {
    const bool k0 = s0->IsDead() && !s0->IsDying();
    const bool k1 = s1->IsDead() && !s1->IsDying();
    result = k0 && k1 ? kDraw : k0 ? kSide1Won : k1 ? kSide0Won : kUndecided;
    if (k0 || k1) {
      kxPostEventTo("ko", 0, 0);
      kxPostEventTo("ko", 0, 1);
    }
  }
  if (result == kDraw) {
    flags = kFlagDoubleKo;
  } else if (result != kUndecided) {
    const kxPlayer* loser = result == kSide0Won ? s1 : s0;
    flags = kFlagKo;
    if (loser->HasKoKind(2)) flags |= kFlagKoKind2;
    if (loser->HasKoKind(3)) flags |= kFlagKoKind3;
  }

  if (result == kUndecided) {
    const bool frozen = pause != 0 || owner_->GetTimeStopManager().IsActive() ||
                        kxBattleDirectionManager::IsRoundTimerStopped() || owner_->motionWords.roundTimerStop != 0;
    const bool overdue = static_cast<float>(timeUpHeld_) >= kTimeUpHoldSeconds * FrameRate();
    bool counted = false;
    if (!frozen) {
      if (noLimit_ != 0)
        elapsed_ += step_;
      else if (elapsed_ < limit_)
        elapsed_ = std::min(elapsed_ + step_, limit_);
      counted = remaining_ > 0.0f || noLimit_ != 0;
      if (remaining_ >= 0.0f && counted) {
        // Never below 0: a remaining time held at a fraction by a cinematic
        // would otherwise jump below 0 and never run out.
        remaining_ = std::max(remaining_ - step_, 0.0f);
        // A super-attack cinematic never lets the time run out.
        if (kxBattleDirectionManager::IsDirectionKind(6, -1) && remaining_ <= 0.0f && !overdue) {
          remaining_ = std::min(step_, 0.05f);
          ++timeUpHeld_;
        }
      }
    }
    if (remaining_ >= 0.0f && remaining_ <= 0.0f) {
      remaining_ = 0.0f;
      if (!held && (overdue || !kxBattleDirectionManager::IsDirecting(-1))) {
        kxPostEvent("Timeup", 0);
        const float r0 = LifeRatio(owner_->GetSideSlot(0));
        const float r1 = LifeRatio(owner_->GetSideSlot(1));
        result = r0 > r1 ? kSide0Won : r0 < r1 ? kSide1Won : kDraw;
        flags = kFlagTimeUp;
      } else if (!held) {
        ++timeUpHeld_;
      }
    }
    if (counted && total_ < 4294967296.0f) total_ += step_;
  }

  if (result == kUndecided) {
    if (goalCount > 0 && s1->downFlag != 0) NotifyScm("SCM_DOWN", false);
    return;
  }
  const kxDuelSideSlot& winner = owner_->GetSideSlot(result == kSide0Won ? 0 : 1);
  record.roundTime = GetElapsedSeconds();
  record.lifePercent = winner.GetMaxLife() > 0.0f ? winner.GetLife() / winner.GetMaxLife() * 100.0f : 0.0f;
  record.result = result;
  record.flags = flags;
  if (RoundObserver observer = g_roundObserver.load()) {
    RoundDecided decided;
    decided.round = currentRound_ > 0 ? currentRound_ : 0;
    decided.record = record;
    for (int32_t side = 0; side < 2; ++side) decided.life[side] = owner_->GetSideSlot(side).GetLife();
    if (IsMatchDecided()) decided.matchResult = GetMatchWinner();
    observer(decided);
  }
  // A round with a winner ends what the fighters keep up over a round (a
  // Stand goes back in, a mode or a clone play ends); a draw does not.
  if (result != kDraw)
    for (int32_t side = 0; side < 2; ++side)
      if (kxPlayer* p = owner_->GetPlayer(side)) p->OnRevive();
}

void kxDuelJudge::SetRoundObserver(RoundObserver observer) { g_roundObserver.store(observer); }

void kxDuelJudge::NotifyScm(const char* names, bool force) {
  if (names == nullptr || names[0] == '\0') return;
  if (!force && (active_ == 0 || Current().result != kUndecided)) return;
  for (int32_t i = 0; i < goalCount; ++i) {
    if (pending_[i] != 1) continue;
    ForEachPiece(names, [&](const char* piece, size_t length) {
      if (!PieceIs(piece, length, goals[i].name)) return;
      if (PieceHasFinish(piece, length) && !force) return;
      pending_[i] = 0;
    });
  }
}

const char* kxDuelJudge::FindScmWait(const char* alias) const {
  if (alias == nullptr || alias[0] == '\0') return nullptr;
  const size_t length = std::strlen(alias);
  for (int32_t i = 0; i < goalCount; ++i) {
    const ScmWait& w = goals[i];
    if (w.aliases.empty() || w.name.empty()) continue;
    bool found = false;
    ForEachPiece(w.aliases.c_str(), [&](const char* piece, size_t n) {
      if (n == length && std::memcmp(piece, alias, n) == 0) found = true;
    });
    if (found) return w.name.c_str();
  }
  return nullptr;
}

int32_t kxDuelJudge::CounterTest(int32_t counter, int32_t value) const {
  if (owner_ == nullptr) return 2;
  return owner_->GetSideCounters(0)[counter] >= value ? 0 : 1;
}

int32_t kxDuelJudge::EvaluateGoal(int32_t kind, int32_t value) const {
  const int32_t result = Current().result;
  const int32_t r = result == kSide0Won ? 0 : result == kUndecided ? 2 : 1;
  const int32_t rounds = RulesRoundCount();
  int32_t w0 = 0, w1 = 0;
  GetRoundWins(&w0, &w1, -1);
  const int32_t flags = Current().flags;
  switch (kind) {
    case 32:
      if (r != 0) return r;
      if (w0 != (rounds + 1) / 2) return 2;
      return w1 > 0 ? 1 : 0;
    case 33: {
      const int32_t first = Current().firstHit;
      return first == 0 ? 0 : first == 1 ? 1 : 2;
    }
    case 34: return CounterTest(12, value);
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43: return CounterTest(6, value);
    case 44: return CounterTest(1, value);
    case 45: return CounterTest(10, value);
    case 48: return r != 0 ? r : (flags & kFlagTimeUp) != 0 ? 0 : 2;
    case 51: return CounterTest(8, value);
    case 52: return CounterTest(4, value);
    case 54: return CounterTest(9, value);
    case 55: return r != 0 ? r : (flags & kFlagKoKind2) != 0 ? 0 : 2;
    case 56: return r != 0 ? r : (flags & kFlagKoKind3) != 0 ? 0 : 2;
    case 187:
      if (r != 0) return r;
      if (w0 != (rounds + 1) / 2 || owner_ == nullptr || owner_->GetPlayer(0) == nullptr) return 2;
      return tallies_[1] > 0 ? 1 : 0;
    case 209:
    case 210: return CounterTest(14, value);
    default: return -1;  // a kind without a condition
  }
}

int32_t kxDuelJudge::CheckGoal(int32_t index) {
  if (index < 0 || index >= goalCount) return 0;
  const int32_t kind = goals[index].id;
  const bool roundOpen = active_ != 0 && Current().result == kUndecided;
  if (!roundOpen && kind != 32 && kind != 48 && kind != 55 && kind != 56 && kind != 187 && kind != 219) return 0;
  if (pending_[index] == 0) return 1;
  if (EvaluateGoal(kind, goals[index].value) != 0) return 0;
  pending_[index] = 0;
  return 1;
}

#include "battle/kxbattleresultrecord.h"

#include <algorithm>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattlerecord.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "mode/kxbattleresultparam.h"
#include "network/kxnetmanager.h"

namespace {

kxBattleResultRecord* g_record = nullptr;

constexpr int32_t kFinishTimeUp = kxDuelJudge::kFlagTimeUp;
constexpr int32_t kFinishKind3 = kxDuelJudge::kFlagKo | kxDuelJudge::kFlagKoKind3;
constexpr int32_t kFinishKind2 = kxDuelJudge::kFlagKo | kxDuelJudge::kFlagKoKind2;

// The quality value of each round mark: the first value of its parameter
// row; marks 4 and 8 count nothing.
constexpr const char* kMarkValueNames[9] = {"ID_QUALITY_V", "ID_QUALITY_T", "ID_QUALITY_P", "ID_QUALITY_D", nullptr,
                                            "ID_QUALITY_G", "ID_QUALITY_H", "ID_QUALITY_L", nullptr};

bool IsCpuSide(const kxDuelManager& duel, int32_t side) {
  const kxPlayer* p = duel.GetPlayer(side);
  return p != nullptr && p->IsCpuActive() != 0;
}

// The mark of round record `r` for side `s`.
int32_t RoundMark(const kxDuelJudge::RoundRecord& r, int32_t s) {
  using J = kxDuelJudge;
  if (r.result == J::kUndecided) return kxBattleResultRecord::kMarkNotPlayed;
  if (r.result == J::kDraw)
    return r.flags == kFinishTimeUp ? kxBattleResultRecord::kMarkTimeUp : kxBattleResultRecord::kMarkDraw;
  const int32_t winner = r.result == J::kSide0Won ? 0 : 1;
  if (winner != s) return kxBattleResultRecord::kMarkLost;
  if (r.flags == kFinishTimeUp) return kxBattleResultRecord::kMarkTimeUp;
  if (r.lifePercent == 100.0f) return kxBattleResultRecord::kMarkPerfect;
  if (r.flags == kFinishKind3) return kxBattleResultRecord::kMarkFinishKind3;
  if (r.flags == kFinishKind2) return kxBattleResultRecord::kMarkFinishKind2;
  return kxBattleResultRecord::kMarkWin;
}

// "btlRecord" of the battle root, null outside a battle.
const kxBattleRecord* BattleRecord() {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find("btlRecord")->Get<kxBattleRecord>() : nullptr;
}

}  // namespace

kxBattleResultRecord* kxBattleResultRecord::Get() { return g_record; }

void kxBattleResultRecord::SetInstance(kxBattleResultRecord* record) { g_record = record; }

int32_t kxBattleResultRecord::GetLastGrade(int32_t index) {
  return g_record != nullptr ? g_record->GetGrade(index) : 0;
}

void kxBattleResultRecord::Reset() {
  returnType = 0;
  lastRoundResult = 0;
  for (zokxString& name : names) name.clear();
  reserved = nullptr;
  side0CharaId = 0;
  side0Value = 1000.0f;
  valueA = 0;
  valueB = 0;
  valueC = 0;
  std::fill(std::begin(pairs), std::end(pairs), 0);
  evaluation = kxBattleEvaluation{};
}

int32_t kxBattleResultRecord::GetGrade(int32_t index) const {
  switch (index) {
    case 0: return evaluation.timeGrade;
    case 1: return evaluation.lifeGrade;
    case 2: return evaluation.qualityGrade;
    case 3: return evaluation.totalGrade;
    default: return 0;
  }
}

int32_t kxBattleResultRecord::GetEvaluatedSide() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return 0;
  const bool side0Won = duel->GetJudge().GetMatchWinner() == kxDuelJudge::kSide0Won;
  switch (duel->GetDuelParam().GetMode()) {
    case 2:
    case 4:
    case 8: return 0;
    case 6:
    case 7: {
      const kxNetManager* net = kxNetManager::GetInstance();
      return net != nullptr ? net->GetLocalSide() : 0;
    }
    case 1:
    case 10:
    case 13:
    case 14: {
      const bool cpu0 = IsCpuSide(*duel, 0);
      const bool cpu1 = IsCpuSide(*duel, 1);
      if (cpu0) return cpu1 && side0Won ? 0 : 1;
      return !cpu1 && !side0Won ? 1 : 0;
    }
    default: return side0Won ? 0 : 1;
  }
}

int32_t kxBattleResultRecord::Evaluate() { return EvaluateSide(GetEvaluatedSide(), &evaluation); }

int32_t kxBattleResultRecord::EvaluateSide(int32_t side, kxBattleEvaluation* out) {
  kxBattleEvaluation e;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  const kxBattleResultParam empty;
  const kxBattleResultParam& table = param != nullptr ? *param : empty;
  int32_t mode = 0;
  int32_t n = 0;
  int32_t r = 0;
  int32_t winner = -1;
  if (duel != nullptr) {
    const kxDuelJudge& judge = duel->GetJudge();
    mode = duel->GetDuelParam().GetMode();
    // The rules' round count is a setting of up to 127 rounds, but the judge
    // keeps five round records: the rounds past the fifth are not summed.
    n = std::clamp<int32_t>(duel->GetDuelParam().GetRule().roundCount, 0, kRounds);
    r = judge.GetCurrentRound() + 1;
    const int32_t match = judge.GetMatchWinner();
    winner = match == kxDuelJudge::kSide0Won ? 0 : match == kxDuelJudge::kSide1Won ? 1 : -1;
  }
  const bool won = side == winner;
  auto record = [&](int32_t i) -> const kxDuelJudge::RoundRecord& { return duel->GetJudge().GetRecord(i); };

  if (won) {
    int32_t time = 0;
    float life = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
      const kxDuelJudge::RoundRecord& round = record(i);
      time += std::min(round.roundTime, kMaxRoundTime);
      if (round.result == kxDuelJudge::kUndecided) {
        life += 100.0f;
      } else if (round.result == kxDuelJudge::kDraw ||
                 round.result == (side == 0 ? kxDuelJudge::kSide0Won : kxDuelJudge::kSide1Won)) {
        life += round.lifePercent;
      }
    }
    e.timeGrade = table.GetTimeRank(time, n);
    e.lifeGrade = table.GetLifeRank(life, n);
    // With no round to count the averages are 0.
    e.averageTime = n > 0 ? time / n : 0;
    e.averageLife = n > 0 ? static_cast<int32_t>(life) / n : 0;
  } else {
    e.timeGrade = kD;
    e.lifeGrade = kD;
  }

  int32_t quality = 0;
  for (int32_t i = 0; i < kRounds; ++i) {
    e.roundMarks[i] = i < n ? RoundMark(record(i), side) : kMarkNotPlayed;
    if (const char* name = kMarkValueNames[e.roundMarks[i]]) quality += table.GetValue(name, 0);
  }
  const int32_t q = table.GetQualityRank(quality, r);

  const kxBattleRecord* battles = mode == 4 ? BattleRecord() : nullptr;
  if (battles != nullptr && battles->current[0].battles > 0) {
    e.timeGrade = kD;
    e.lifeGrade = kD;
    e.qualityGrade = kD;
    e.noEvaluation = 1;
  } else {
    e.qualityGrade = won ? q : kD;
  }

  e.timePoints = table.GetPoint(e.timeGrade);
  e.lifePoints = table.GetPoint(e.lifeGrade);
  e.qualityPoints = table.GetPoint(e.qualityGrade);
  if (mode == 4) {
    // The arcade's difficulty index belongs to the arcade mode, which is not
    // there yet: its rate stands at 100, as when the parameter is missing.
    const int32_t rate = 100;
    e.timePoints = e.timePoints * rate / 100;
    e.lifePoints = e.lifePoints * rate / 100;
    e.qualityPoints = e.qualityPoints * rate / 100;
  }
  e.totalPoints = e.timePoints + e.lifePoints + e.qualityPoints;
  e.totalGrade = table.GetTotalRank(e.totalPoints);
  e.pointsToNextGrade = e.totalGrade == 0 ? 0 : table.GetTotalToNext(e.totalPoints, e.totalGrade);
  if (out != nullptr) *out = e;
  return e.totalGrade;
}

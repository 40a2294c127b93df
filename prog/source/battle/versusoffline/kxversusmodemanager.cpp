#include "battle/versusoffline/kxversusmodemanager.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "database/kxplayerparam.h"
#include "kxrandom.h"
#include "memory/zokxmemory.h"
#include "mode/kxappearance.h"
#include "mode/kxbattleresultparam.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveachievement.h"

namespace {

kxVersusModeManager* g_versusModeManager = nullptr;

// The roster value of a parameter row: negative keeps the character out of
// the draws.
constexpr size_t kVersusRosterValueOffset = 548;

kxDuelParam* VersusDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

// Takes a random entry out of `pool` and returns it.
int32_t TakeRandomVersusEntry(zokxVector<int32_t>* pool) {
  const uint32_t at = kxRandomInt(static_cast<uint32_t>(pool->size() - 1));
  const int32_t value = (*pool)[at];
  pool->erase(pool->begin() + at);
  return value;
}

// The appearance a computer fighter gets against side 0's setting.
kxAppearanceTriple PickVersusAppearance(int32_t charaId) {
  kxAppearanceTriple triple{charaId, 0, 0};
  if (const kxDuelParam* param = VersusDuelParam())
    if (const kxDuelInput* side0 = param->GetPlayerParam(0)) side0->VaryTriple(&triple, false);
  return triple;
}

}  // namespace

// ---- Manager

kxVersusModeManager::kxVersusModeManager() { Reset(); }

void kxVersusModeManager::CreateInstance() {
  if (g_versusModeManager == nullptr) g_versusModeManager = ZOKX_NEW kxVersusModeManager();
}

kxVersusModeManager* kxVersusModeManager::GetInstance() { return g_versusModeManager; }

void kxVersusModeManager::Destroy() {
  if (g_versusModeManager == nullptr) return;
  zokxDestroy(g_versusModeManager);
  g_versusModeManager = nullptr;
}

void kxVersusModeManager::Reset() {
  team_.results.clear();
  team_.matchOver = 0;
  team_.rule = 0;
  team_.keepLife = 1;
  team_.keepGauge = 1;
  team_.playAllMembers = 1;
  endless_.wins = 0;
  endless_.score = 0;
  tournament_.entrantCount = 0;
  tournament_.humanCount = 0;
  tournament_.entrants.clear();
  tournament_.matches.clear();
  tournament_.winners.clear();
  tournament_.currentRound = -1;
  tournament_.currentMatch = -1;
}

void kxVersusModeManager::CollectCandidates(zokxVector<int32_t>* list) {
  list->clear();
  for (int32_t id = 0; id <= kLastCandidateId; ++id) {
    const kxPlayerParamRow* row = GetDuelPlayerParam(id);
    if (row != nullptr && kxParamRowInt(row, kVersusRosterValueOffset) >= 0) list->push_back(id);
  }
}

void kxVersusModeManager::DrawOpponents(int32_t count, const zokxVector<int32_t>& candidates,
                                        zokxVector<kxEndlessOpponent>* out) {
  out->assign(count > 0 ? static_cast<size_t>(count) : 0, kxEndlessOpponent{});
  // Without candidates nothing can be drawn: the entries stay 0.
  if (candidates.empty()) return;
  size_t filled = 0;
  while (filled < out->size()) {
    const size_t left = out->size() - filled;
    const size_t pass = left < candidates.size() ? left : candidates.size();
    zokxVector<int32_t> firstPool = candidates;
    zokxVector<int32_t> secondPool = candidates;
    zokxVector<int32_t> a, b;
    for (size_t i = 0; i < pass; ++i) {
      a.push_back(TakeRandomVersusEntry(&firstPool));
      b.push_back(TakeRandomVersusEntry(&secondPool));
    }
    zokxVector<size_t> clashes;
    for (size_t i = 0; i < pass; ++i)
      if (a[i] == b[i]) clashes.push_back(i);
    if (clashes.size() >= 2) {
      const int32_t first = b[clashes[0]];
      for (size_t k = 0; k + 1 < clashes.size(); ++k) b[clashes[k]] = b[clashes[k + 1]];
      b[clashes.back()] = first;
    } else if (clashes.size() == 1 && pass >= 2) {
      const size_t at = clashes[0];
      const size_t other = at == 0 ? 1 : 0;
      std::swap(b[at], b[other]);
    } else if (clashes.size() == 1 && candidates.size() >= 2) {
      // A pass of one entry has nobody to swap with: the support is the
      // candidate after the opponent.
      for (size_t c = 0; c < candidates.size(); ++c)
        if (candidates[c] == a[0]) b[0] = candidates[(c + 1) % candidates.size()];
    }
    for (size_t i = 0; i < pass; ++i) {
      (*out)[filled + i].charaId = a[i];
      (*out)[filled + i].supportId = b[i];
    }
    filled += pass;
  }
}

int32_t kxVersusModeManager::GetCurrentWinCount() {
  return g_versusModeManager != nullptr ? g_versusModeManager->endless_.wins : 0;
}

kxVersusModeManager::PlayerRow kxVersusModeManager::GetPlayerRow(int32_t row) const {
  PlayerRow out;
  if (row != 0 && row != 1) return out;
  const kxTournamentEntrant* entrant = tournament_.GetEntrant(row);
  if (entrant == nullptr || entrant->controller < 0) return out;
  out.playerId = entrant->controller;
  out.padSlot = entrant->padIndex == 255 ? -1 : entrant->padIndex;
  return out;
}

int32_t kxVersusModeManager::CalcBattleGold(int32_t totalGrade) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  return param != nullptr ? param->GetGp(totalGrade) : 0;
}

int32_t kxVersusModeManager::CalcTournamentGold(bool finalMatch, bool won, bool semiFinal) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  if (param == nullptr || !won) return 0;
  return param->GetTournamentGpFirst(1, finalMatch ? 1 : 0, semiFinal ? 1 : 0);
}

int32_t kxVersusModeManager::CalcTournamentPrize(int32_t rank) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  return param != nullptr ? param->GetTournamentFirstChampionGp(rank) : 0;
}

// ---- Team battle

void kxVersusTeamState::SetRule(int32_t newRule, int32_t newKeepLife, int32_t newKeepGauge, int32_t newPlayAllMembers) {
  rule = newRule;
  keepLife = newKeepLife;
  keepGauge = newKeepGauge;
  playAllMembers = newPlayAllMembers;
}

void kxVersusTeamState::AddResult(int32_t winner, int32_t chara0, int32_t chara1) {
  results.push_back({winner, chara0, chara1});
}

int32_t kxVersusTeamState::CountWins(int32_t side) const {
  int32_t n = 0;
  for (const kxVersusRoundResult& r : results)
    if (r.winner == side) ++n;
  return n;
}

void kxVersusTeamState::ClearResults() {
  results.clear();
  matchOver = 0;
  kxDuelParam* param = VersusDuelParam();
  if (param == nullptr) return;
  for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
    for (int32_t member = 0; member < 3; ++member)
      if (kxDuelInput* input = param->GetMemberParam(side, member)) input->ResetItems();
  param->ClearMemberIndices();
}

void kxVersusTeamState::OnRoundEnd() {
  matchOver = 0;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxDuelParam& param = duel->GetDuelParam();
  const int32_t result = duel->GetJudge().GetMatchWinner();
  const int32_t winner = result == kxDuelJudge::kSide0Won ? 0 : (result == kxDuelJudge::kSide1Won ? 1 : -1);
  const int32_t loser = winner < 0 ? -1 : 1 - winner;
  const kxDuelInput* side0 = param.GetPlayerParam(0);
  const kxDuelInput* side1 = param.GetPlayerParam(1);
  AddResult(winner, side0 != nullptr ? side0->GetCharaId() : 0, side1 != nullptr ? side1->GetCharaId() : 0);
  const bool lastMember =
      winner < 0 ? (param.GetMemberIndex(0) >= 2 || param.GetMemberIndex(1) >= 2) : param.GetMemberIndex(loser) >= 2;
  if (rule == 0) {
    if (lastMember) {
      matchOver = 1;
      return;
    }
    if (winner < 0) {
      param.NextMember(0);
      param.NextMember(1);
    } else {
      param.NextMember(loser);
    }
    return;
  }
  if (playAllMembers == 0 && winner >= 0 && CountWins(winner) >= 2) matchOver = 1;
  if (lastMember) matchOver = 1;
  if (matchOver != 0) return;
  param.NextMember(0);
  param.NextMember(1);
}

// ---- Endless battle

void kxVersusEndlessState::Start() {
  wins = 0;
  carriedLife = 0.0f;
  score = 0;
  history.clear();
  const kxDuelParam* param = VersusDuelParam();
  const kxDuelInput* side0 = param != nullptr ? param->GetPlayerParam(0) : nullptr;
  playerChara = side0 != nullptr ? side0->GetCharaId() : 0;
  BuildTables();
  BuildOpponentList();
}

void kxVersusEndlessState::BuildTables() {
  kxVersusModeManager::CollectCandidates(&candidates);
  colours.clear();
  costumes.clear();
  for (int32_t id : candidates) {
    const kxAppearanceTriple look = PickVersusAppearance(id);
    costumes[id] = look.a;
    colours[id] = look.b;
  }
}

void kxVersusEndlessState::BuildOpponentList() {
  nextOpponent = 0;
  kxVersusModeManager::DrawOpponents(static_cast<int32_t>(candidates.size()), candidates, &opponents);
  for (kxEndlessOpponent& o : opponents) {
    o.costume = costumes[o.charaId];
    o.colour = colours[o.charaId];
    o.supportCostume = costumes[o.supportId];
    o.supportColour = colours[o.supportId];
  }
}

void kxVersusEndlessState::SetUpNextBattle() {
  // With no opponent drawn (no candidate) there is nobody to set up.
  if (nextOpponent < 0 || static_cast<size_t>(nextOpponent) >= opponents.size()) return;
  kxDuelParam* param = VersusDuelParam();
  if (param == nullptr) return;
  const kxEndlessOpponent opponent = opponents[static_cast<size_t>(nextOpponent)];
  history.push_back(opponent);
  kxDuelInput* side0 = param->GetPlayerParam(0);
  kxDuelInput* side1 = param->GetPlayerParam(1);
  side1->Reset(1);
  side1->SetSlot(1);
  side1->SetCpuFlag(1);
  side1->SetCharaId(opponent.charaId);
  side1->SetCostume(opponent.costume);
  side1->SetColour(opponent.colour);
  if (side0->IsSupportAllowed()) side1->SetSupport(opponent.supportId, opponent.supportCostume, opponent.supportColour);
  side1->SetCpuLevel(wins < 5 ? 0 : (wins < 10 ? 1 : (wins < 15 ? 2 : (wins < 20 ? 3 : 4))));
  param->GetRule().SetRoundCount(1);
  param->GetRule().SetTimeLimit(99);
  const int32_t option = side0->GetOptionFlag();
  side0->ResetItems();
  side0->SetOptionFlag(option);
  if (carriedLife > 0.0f) side0->SetStartLife(carriedLife);
  ++nextOpponent;
}

void kxVersusEndlessState::OnWin(float maxLife, float life, float elapsedSeconds) {
  if (wins < kMaxWins) ++wins;
  if (const kxBattleResultParam* param = kxBattleResultParam::Get(); param != nullptr && !param->IsEmpty())
    score += param->GetEndlessGp(1, 0);
  static constexpr struct {
    float threshold, ratio;
  } kRecovery[] = {{90, 0.45f}, {80, 0.40f}, {70, 0.35f}, {60, 0.30f}, {50, 0.25f},
                   {40, 0.20f}, {30, 0.15f}, {20, 0.10f}, {10, 0.05f}};
  const float remaining = 99.0f - elapsedSeconds;
  float ratio = 0.0f;
  for (const auto& row : kRecovery) {
    if (row.threshold <= remaining) {
      ratio = row.ratio;
      break;
    }
  }
  const float carried = life + ratio * maxLife;
  carriedLife = carried > maxLife ? maxLife : carried;
  if (static_cast<size_t>(nextOpponent) >= opponents.size()) BuildOpponentList();
}

void kxVersusEndlessState::ClearRun() {
  wins = 0;
  carriedLife = 0.0f;
  score = 0;
}

// ---- Tournament

void kxVersusTournamentState::Init(int32_t newLevel, int32_t newEntrantCount, int32_t newHumanCount) {
  level = newLevel;
  entrantCount = newEntrantCount;
  humanCount = newHumanCount;
  roundCount = 0;
  for (int32_t n = entrantCount; n > 1; n /= 2) ++roundCount;
  if (entrantCount == 1) roundCount = 1;
  switch (level) {
    case 1: cpuLevel = 0; break;
    case 2: cpuLevel = 1; break;
    case 4: cpuLevel = 3; break;
    case 5: cpuLevel = 4; break;
    default: cpuLevel = 2; break;
  }
  if (kxDuelParam* param = VersusDuelParam()) {
    if (humanCount <= 0) param->GetPlayerParam(0)->SetCpuFlag(1);
    if (humanCount < 2) param->GetPlayerParam(1)->SetCpuFlag(1);
  }
}

void kxVersusTournamentState::Restart() {
  Init(level, entrantCount, humanCount);
  entrants.clear();
  matches.clear();
  winners.clear();
  currentRound = -1;
  currentMatch = -1;
}

void kxVersusTournamentState::Setup() {
  currentRound = 0;
  currentMatch = 0;
  entrants.assign(entrantCount > 0 ? static_cast<size_t>(entrantCount) : 0, kxTournamentEntrant{});
  winners.clear();
  zokxVector<int32_t> candidates;
  kxVersusModeManager::CollectCandidates(&candidates);
  zokxVector<kxEndlessOpponent> cpus;
  kxVersusModeManager::DrawOpponents(entrantCount - humanCount, candidates, &cpus);
  zokxVector<int32_t> freeSlots;
  for (int32_t i = 0; i < entrantCount; ++i) freeSlots.push_back(i);
  bool supportAllowed = true;
  kxDuelParam* param = VersusDuelParam();
  for (int32_t j = 0; j < humanCount && !freeSlots.empty(); ++j) {
    kxTournamentEntrant& e = entrants[static_cast<size_t>(TakeRandomVersusEntry(&freeSlots))];
    e.controller = e.initialController = j % 2;
    e.playerNumber = static_cast<uint8_t>(j);
    e.padIndex = static_cast<uint8_t>(j % 2);
    const kxDuelInput* setting = param != nullptr ? param->GetMemberParam(j % 2, j / 2) : nullptr;
    if (setting == nullptr) continue;
    e.charaId = setting->GetCharaId();
    e.costume = setting->GetCostume();
    e.colour = setting->GetColour();
    e.supportId = setting->GetSupportId();
    e.supportCostume = setting->GetSupportVariant();
    e.supportColour = setting->GetSupportColour();
    e.optionFlag = setting->GetOptionFlag();
    if (!setting->IsSupportAllowed()) {
      e.supportId = 0;
      supportAllowed = false;
    }
  }
  for (const kxEndlessOpponent& cpu : cpus) {
    if (freeSlots.empty()) break;
    kxTournamentEntrant& e = entrants[static_cast<size_t>(TakeRandomVersusEntry(&freeSlots))];
    e.charaId = cpu.charaId;
    e.supportId = cpu.supportId;
    const kxAppearanceTriple look = PickVersusAppearance(cpu.charaId);
    e.costume = look.a;
    e.colour = look.b;
    const kxAppearanceTriple supportLook = PickVersusAppearance(cpu.supportId);
    e.supportCostume = supportLook.a;
    e.supportColour = supportLook.b;
    if (!supportAllowed) e.supportId = 0;
  }
  BuildRoundMatches();
}

void kxVersusTournamentState::BuildRoundMatches() {
  currentMatch = 0;
  matches.clear();
  if (!winners.empty()) {
    for (size_t i = 0; i + 1 < winners.size(); i += 2) matches.push_back({winners[i], winners[i + 1], 0});
    winners.clear();
    return;
  }
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(entrants.size()); i += 2) matches.push_back({i, i + 1, 0});
}

kxDuelParam* kxVersusTournamentState::SetUpMatch() {
  kxDuelParam* param = VersusDuelParam();
  const kxTournamentMatch* match = CurrentMatch();
  if (param == nullptr || match == nullptr) return param;
  const kxTournamentEntrant* sides[2] = {&entrants[static_cast<size_t>(match->left)],
                                         &entrants[static_cast<size_t>(match->right)]};
  for (int32_t side = 0; side < 2; ++side) {
    const kxTournamentEntrant& e = *sides[side];
    kxDuelInput* input = param->GetPlayerParam(side);
    input->Reset(side);
    input->SetPlayerNumber(e.playerNumber);
    input->SetSlot(e.padIndex);
    input->SetCharaId(e.charaId);
    if (e.controller == -1) {
      input->SetCostume(e.costume);
      input->SetColour(e.colour);
    } else {
      const kxDuelCustomBlock& block = customBlocks[2 * (e.playerNumber % 2) + e.playerNumber / 2];
      input->SetAppearance(e.charaId, block.costume, block.colour, block.records);
      if (const kxKeyConfigProfile* profile = FindKeyConfigProfile(GetSaveData(), 0, e.padIndex, nullptr))
        input->SetKeyProfile(*profile);
    }
    if (e.supportId > 0) {
      input->SetSupportAllowed(1);
      input->SetSupport(e.supportId, e.supportCostume, e.supportColour);
    } else {
      input->SetSupportAllowed(0);
    }
    input->SetCpuFlag(e.controller == -1 ? 1 : 0);
    input->SetCpuLevel(cpuLevel);
    input->SetOptionFlag(e.optionFlag);
  }
  // Two equal characters never share a look: the side opposite the human
  // (side 0 unless only the right entrant is human) changes.
  const int32_t reference = sides[1]->controller != -1 && sides[0]->controller == -1 ? 1 : 0;
  param->GetPlayerParam(reference)->AvoidClashWith(param->GetPlayerParam(1 - reference), true);
  param->GetRule().SetRoundCount(3);
  param->GetRule().SetTimeLimit(99);
  return param;
}

void kxVersusTournamentState::RecordResult(int32_t winner) {
  if (currentMatch < 0 || static_cast<size_t>(currentMatch) >= matches.size()) return;
  kxTournamentMatch& match = matches[static_cast<size_t>(currentMatch)];
  if (winner == 0 || winner == 1) {
    const int32_t won = winner == 0 ? match.left : match.right;
    const int32_t lost = winner == 0 ? match.right : match.left;
    winners.push_back(won);
    ++entrants[static_cast<size_t>(won)].wins;
    entrants[static_cast<size_t>(lost)].lost = 1;
  }
  match.decided = 1;
}

int32_t kxVersusTournamentState::Advance() {
  if (currentMatch < static_cast<int32_t>(matches.size()) - 1) {
    ++currentMatch;
    return 0;
  }
  if (currentRound < roundCount - 1) {
    ++currentRound;
    BuildRoundMatches();
    return 0;
  }
  const int32_t champion = GetWinner();
  if (champion < 0 || static_cast<size_t>(champion) >= entrants.size()) return 1;
  const kxTournamentEntrant& e = entrants[static_cast<size_t>(champion)];
  kxSaveData* save = GetSaveData();
  if (save == nullptr || e.initialController < 0 || e.playerNumber != 0) return 1;
  if (humanCount == 1) {
    if (level >= 1 && level <= 5) save->SetTournamentFlag(level - 1);
    ReportModeEvent(2);
    if (save->AreAllTournamentFlagsSet()) ReportModeEvent(3);
  }
  save->AddTournamentWin();
  return 1;
}

const kxTournamentMatch* kxVersusTournamentState::CurrentMatch() const {
  if (currentMatch < 0 || static_cast<size_t>(currentMatch) >= matches.size()) return nullptr;
  return &matches[static_cast<size_t>(currentMatch)];
}

void kxVersusTournamentState::GetCurrentMatch(int32_t* left, int32_t* right) const {
  const kxTournamentMatch* match = CurrentMatch();
  if (left != nullptr) *left = match != nullptr ? match->left : -1;
  if (right != nullptr) *right = match != nullptr ? match->right : -1;
}

kxTournamentEntrant* kxVersusTournamentState::GetEntrant(int32_t side) {
  return const_cast<kxTournamentEntrant*>(static_cast<const kxVersusTournamentState*>(this)->GetEntrant(side));
}

const kxTournamentEntrant* kxVersusTournamentState::GetEntrant(int32_t side) const {
  const kxTournamentMatch* match = CurrentMatch();
  if (match == nullptr || (side != 0 && side != 1)) return nullptr;
  const int32_t index = side == 0 ? match->left : match->right;
  return index >= 0 && static_cast<size_t>(index) < entrants.size() ? &entrants[static_cast<size_t>(index)] : nullptr;
}

int32_t kxVersusTournamentState::GetWinner() const {
  const kxTournamentMatch* match = CurrentMatch();
  if (match == nullptr) return -1;
  return entrants[static_cast<size_t>(match->left)].lost != 0 ? match->right : match->left;
}

int32_t kxVersusTournamentState::GetLoser() const {
  const kxTournamentMatch* match = CurrentMatch();
  if (match == nullptr) return -1;
  return entrants[static_cast<size_t>(match->left)].lost != 0 ? match->left : match->right;
}

int32_t kxVersusTournamentState::GetPlayerOneSide(int32_t current) const {
  const kxTournamentEntrant* left = GetEntrant(0);
  const kxTournamentEntrant* right = GetEntrant(1);
  if (left == nullptr || right == nullptr) return -1;
  const int32_t l = current == 1 ? left->controller : left->initialController;
  const int32_t r = current == 1 ? right->controller : right->initialController;
  return l == 0 ? 0 : (r == 0 ? 1 : -1);
}

int32_t kxVersusTournamentState::IsCpuMatch(int32_t current) const {
  const kxTournamentEntrant* left = GetEntrant(0);
  const kxTournamentEntrant* right = GetEntrant(1);
  if (left == nullptr || right == nullptr) return 0;
  const int32_t l = current == 1 ? left->controller : left->initialController;
  const int32_t r = current == 1 ? right->controller : right->initialController;
  return l == -1 && r == -1 ? 1 : 0;
}

void kxVersusTournamentState::SetMatchPadIndex(int32_t side, int32_t pad) {
  if (kxTournamentEntrant* e = GetEntrant(side)) e->padIndex = static_cast<uint8_t>(pad);
}

void kxVersusTournamentState::RestoreControllers() {
  for (kxTournamentEntrant& e : entrants) e.controller = e.initialController;
}

void kxVersusTournamentState::SetCustomBlock(int32_t block, int32_t costume, int32_t colour,
                                             const kxDuelCustomRecord& record0, const kxDuelCustomRecord& record1,
                                             const kxDuelCustomRecord& record2) {
  if (block < 0 || block >= kCustomBlocks) return;
  customBlocks[block].Set(costume, colour, record0, record1, record2);
}

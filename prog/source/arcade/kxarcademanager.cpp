#include "arcade/kxarcademanager.h"

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasecommon.h"
#include "database/kxdatabasestage.h"
#include "database/kxplayerparam.h"
#include "kxrandom.h"
#include "memory/zokxmemory.h"
#include "mode/arcade/kxarcadeparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "tgbin/zokxfileloadlist.h"

namespace {

kxArcadeManager* g_arcadeManager = nullptr;

constexpr size_t kArcadeRosterOffset = 548;

kxDuelParam* ArcadeDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

// A uniformly drawn element of the pool, taken out of it.
int32_t ArcadeTakeFrom(zokxVector<int32_t>* pool) {
  const size_t at = kxRandomInt(static_cast<uint32_t>(pool->size() - 1));
  const int32_t value = (*pool)[at < pool->size() ? at : 0];
  pool->erase(pool->begin() + static_cast<std::ptrdiff_t>(at < pool->size() ? at : 0));
  return value;
}

int32_t ArcadeDrawFrom(const zokxVector<int32_t>& candidates) {
  if (candidates.empty()) return 0;
  const size_t at = kxRandomInt(static_cast<uint32_t>(candidates.size() - 1));
  return candidates[at < candidates.size() ? at : 0];
}

// The variant letter of a card ('A' = 0), -1 without one.
int32_t ArcadeCardVariant(const kxCustomCardItem& item) { return item.GetNumber(); }

bool ArcadeCardOffered(const kxCustomCardItem& item, int32_t kind) {
  return item.kind == kind && IsContentAvailable(item.info) &&
         (item.info.contentCode < 20000 || item.info.contentCode > 20010) && ArcadeCardVariant(item) >= 0;
}

void ArcadeCollectStages(zokxVector<int32_t>* pool) {
  pool->clear();
  const kxDatabaseStage& stages = kxDatabaseStage::GetInstance();
  for (uint32_t key : kxArcadeManager::kStageKeys)
    if (stages.FindById(key) != nullptr) pool->push_back(static_cast<int32_t>(key));
}

void ArcadeCollectFighters(zokxVector<int32_t>* pool) {
  pool->clear();
  for (int32_t id = 0; id <= kxArcadeManager::kLastCharaId; ++id)
    if (IsRosterFighter(id)) pool->push_back(id);
}

}  // namespace

const uint32_t kxArcadeManager::kStageKeys[kStageKeyCount] = {
    0x23EF2730u, 0x9EB710D5u, 0xD477355Bu, 0x8B605475u, 0x25173D72u, 0xBD0F29D2u, 0x5DD5D24Eu, 0x433EAB01u, 0x29BA4C1Cu,
    0xA6AD7F47u, 0xB2979A7Bu, 0xAB6CCE1Du, 0xB19E22D9u, 0xBBCED2F1u, 0xC51112D1u, 0xFE97F7B6u, 0x840099BEu};

const char* const kxArcadeManager::kKeptCommonFiles[kKeptCommonFileCount] = {
    "data/effect/ecmn.tgbin",
    "data/spc/0cmn01bod1.tgbin",
    "data/spc/1cmn01bod1.tgbin",
    "data/spc/Xcmn01prm.bin.tgbin",
    "data/spc/Xcmn02prm.bin.tgbin",
    "data/param/battle/SpeakingLineParam.bin.tgbin",
    "data/param/battle/CommandListParam.bin.tgbin"};

kxArcadeManager* kxArcadeManager::GetInstance() { return g_arcadeManager; }

void kxArcadeManager::SetInstance(kxArcadeManager* manager) { g_arcadeManager = manager; }

kxArcadeManager::kxArcadeManager() {
  keptFiles_ = kxNew<zokxFileLoadList>();
  Reset();
}

kxArcadeManager::~kxArcadeManager() {
  if (g_arcadeManager == this) g_arcadeManager = nullptr;
  kxDelete(keptFiles_);
  keptFiles_ = nullptr;
}

void kxArcadeManager::Reset() {
  difficulty = kDefaultDifficulty;
  battleIndex = 0;
  battleCount = kBattles;
  for (int32_t(*values)[kBattles] : {&continues, &score, &opponent, &opponentCostume, &opponentColour, &stage,
                                     &cpuLevel, &support, &supportCostume, &supportColour})
    for (int32_t& v : *values) v = 0;
}

int32_t kxArcadeManager::GetTotalScore() const {
  int64_t total = 0;
  for (int32_t i = 0; i < kBattles; ++i) total += score[i];
  return total > kMaxScore ? kMaxScore : static_cast<int32_t>(total);
}

void kxArcadeManager::BuildLadder() {
  battleIndex = 0;
  zokxVector<int32_t> fighters;
  zokxVector<int32_t> stages;
  ArcadeCollectFighters(&fighters);
  ArcadeCollectStages(&stages);
  // Without any roster fighter nothing can be drawn.
  const bool anyFighter = !fighters.empty();
  for (int32_t i = 0; i < kBattles; ++i) {
    if (anyFighter) {
      if (fighters.empty()) ArcadeCollectFighters(&fighters);
      opponent[i] = ArcadeTakeFrom(&fighters);
      if (fighters.empty()) ArcadeCollectFighters(&fighters);
      support[i] = ArcadeTakeFrom(&fighters);
    } else {
      opponent[i] = support[i] = 0;
    }
    if (stages.empty()) ArcadeCollectStages(&stages);
    stage[i] = stages.empty() ? 0 : ArcadeTakeFrom(&stages);
    cpuLevel[i] = GetArcadeCpuLevel(difficulty, i);
    opponentCostume[i] = PickCostume(opponent[i]);
    opponentColour[i] = PickColor(opponent[i], opponentCostume[i]);
    supportCostume[i] = PickCostume(support[i]);
    supportColour[i] = PickColor(support[i], supportCostume[i]);
  }
}

int32_t kxArcadeManager::PickCostume(int32_t charaId) const {
  const kxCustomCardParam* cards = kxCustomCardParam::Get();
  if (cards == nullptr) return 0;
  zokxVector<int32_t> candidates;
  candidates.push_back(0);
  if (const char* code = GetCharaCode(charaId))
    for (const kxCustomCardItem* item : cards->GetItemsOfChara(code, false))
      if (item != nullptr && ArcadeCardOffered(*item, kCustomCardCostume))
        candidates.push_back(ArcadeCardVariant(*item) + 1);
  return ArcadeDrawFrom(candidates);
}

int32_t kxArcadeManager::PickColor(int32_t charaId, int32_t costume) const {
  const kxCustomCardParam* cards = kxCustomCardParam::Get();
  if (cards == nullptr) return 0;
  zokxVector<int32_t> candidates;
  candidates.push_back(0);
  candidates.push_back(1);
  if (costume == 0)
    if (const char* code = GetCharaCode(charaId))
      for (const kxCustomCardItem* item : cards->GetItemsOfChara(code, false))
        if (item != nullptr && ArcadeCardOffered(*item, kCustomCardColour))
          candidates.push_back(ArcadeCardVariant(*item) + 2);
  const auto removeFirst = [&candidates](int32_t value) {
    for (size_t k = 0; k < candidates.size(); ++k)
      if (candidates[k] == value) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        return;
      }
  };
  if (const kxDuelParam* param = ArcadeDuelParam())
    if (const kxDuelInput* side0 = param->GetPlayerParam(0)) {
      if (side0->GetCharaId() == charaId && side0->GetCostume() == costume) removeFirst(side0->GetColour());
      if (side0->GetSupportId() == charaId && side0->GetSupportVariant() == costume)
        removeFirst(side0->GetSupportColour());
    }
  // Side 0's fighter and support can take both default colours: the CPU
  // then wears colour 2, the lowest that differs from both.
  if (candidates.empty()) return 2;
  return ArcadeDrawFrom(candidates);
}

void kxArcadeManager::SetUpBattle(int32_t battle) {
  kxDuelParam* param = ArcadeDuelParam();
  if (param == nullptr || battle < 0 || battle >= kBattles) return;
  kxDuelInput* side0 = param->GetPlayerParam(0);
  kxDuelInput* side1 = param->GetPlayerParam(1);
  if (side0 == nullptr || side1 == nullptr) return;
  side1->Reset(1);
  side1->SetSlot(1);
  side1->SetCpuFlag(1);
  side1->SetCharaId(opponent[battle]);
  side1->SetCpuLevel(cpuLevel[battle]);
  side1->SetCostume(opponentCostume[battle]);
  side1->SetColour(opponentColour[battle]);
  if (side0->IsSupportAllowed())
    side1->SetSupport(support[battle], supportCostume[battle] & 0xFFFF, supportColour[battle] & 0xFFFF);
  param->SetStage(0, stage[battle], param->stageGimmicks);
  param->GetRule().SetRoundCount(3);
  param->GetRule().SetTimeLimit(99);
}

bool kxArcadeManager::AdvanceBattle() {
  ++battleIndex;
  return battleIndex >= battleCount;
}

void kxArcadeManager::KeepBattleFiles() {
  if (keptFiles_ == nullptr) return;
  keptFiles_->Clear();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    for (int32_t set = 0; set < 4; ++set) {
      const kxCharaFileSet& files = duel->GetFileSet(set);
      for (int32_t group = 0; group < 16; ++group)
        for (int32_t k = 0; k < files.GetGroupCount(group); ++k) keptFiles_->AddInCurrentHeap(files.GetPath(group, k));
    }
  for (const char* path : kKeptCommonFiles) keptFiles_->AddInCurrentHeap(path);
}

void kxArcadeManager::ReleaseBattleFiles() {
  if (keptFiles_ != nullptr) keptFiles_->Clear();
}

kxSaveArcadeRecord* kxArcadeManager::GetPlayerRecord() const {
  kxSaveData* save = GetSaveData();
  const kxDuelParam* param = ArcadeDuelParam();
  if (save == nullptr || param == nullptr || difficulty < 0 || difficulty >= kDifficulties) return nullptr;
  const kxDuelInput* side0 = param->GetPlayerParam(0);
  const int32_t chara = side0 != nullptr ? side0->GetCharaId() : -1;
  if (chara < 0 || chara >= 128) return nullptr;
  return &save->arcade.records[chara][difficulty];
}

bool kxArcadeManager::StoreRecord() {
  const kxDuelParam* param = ArcadeDuelParam();
  const kxDuelInput* side0 = param != nullptr ? param->GetPlayerParam(0) : nullptr;
  if (side0 == nullptr || side0->GetCharaId() == 0) return false;
  kxSaveArcadeRecord* record = GetPlayerRecord();
  if (record == nullptr) return false;
  // A run is kept only when its total beats the recorded best; its stages
  // then replace the stored ones.
  if (!SetTotal(record, false, GetTotalScore(), static_cast<uint32_t>(param->stageGimmicks))) return false;
  for (int32_t i = 0; i < kBattles; ++i) SetStage(record, true, i, score[i], static_cast<uint32_t>(opponent[i]));
  return true;
}

int32_t kxArcadeManager::FindEarnedReward() const {
  const kxArcadeParam* tables = kxArcadeParam::Get();
  const kxSaveData* save = GetSaveData();
  if (tables == nullptr || save == nullptr || difficulty < 0 || difficulty >= kDifficulties) return -1;
  int32_t counts[kxArcadeParam::kGrades] = {};
  for (int32_t id = 0; id <= kLastCharaId; ++id) {
    const kxPlayerParamRow* row = GetDuelPlayerParam(id);
    if (row == nullptr || !kxPlayerParam::IsRowAvailable(*row)) continue;
    const int32_t grade = GetArcadeRecordGrade(&save->arcade.records[id][difficulty]);
    if (grade >= 0 && grade < kxArcadeParam::kGrades) ++counts[grade];
  }
  const int32_t rows = static_cast<int32_t>(tables->GetRewardRowCount());
  for (int32_t index = 0; index < rows; ++index) {
    const kxArcadeParam::RewardRow* reward = tables->FindRewardRow(index);
    if (reward == nullptr || reward->difficulty != difficulty || IsRewardGiven(index)) continue;
    bool earned = true;
    for (int32_t g = 0; g < kxArcadeParam::kGrades; ++g) earned = earned && reward->required[g] <= counts[g];
    if (earned) return index;
  }
  return -1;
}

bool IsRosterFighter(int32_t charaId) {
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  return row != nullptr && kxParamRowInt(row, kArcadeRosterOffset) >= 0;
}

int32_t GetArcadeBattleGrade(int32_t value) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  if (param == nullptr || param->IsEmpty()) return 0;
  for (int32_t g = 0; g < kxArcadeParam::kGrades; ++g)
    if (value >= param->GetValue("ID_TOTAL", g)) return g;
  return 0;
}

int32_t GetArcadeRecordGrade(const kxSaveArcadeRecord* record) {
  return IsRecorded(record) ? GetArcadeTotalGrade(GetBestTotal(record)) : -1;
}

int32_t AddArcadeGold(int32_t gold, int32_t amount) {
  constexpr int32_t kMax = kxArcadeManager::kMaxScore;
  if (amount < 0) return gold < -amount ? 0 : gold + amount;
  if (amount > kMax || gold >= kMax - amount) return kMax;
  return gold + amount;
}

// The main-mode panel of the duel's current board and panel, the battle
// rules a panel names, and the story record of the duel's current story
// position.
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/kxbattleresultrecord.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/story/kxscenestorymission.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistoryprologue.h"
#include "database/kxplayerparam.h"
#include "database/kxstoryparam.h"
#include "system/stage/kxstageid.h"

const MainModePanelParam* FindMainModePanel(int32_t board, int32_t panel) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  if (table == nullptr) return nullptr;
  if (board == -1 || board == 0 || panel < 0) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (board == -1 || board == 0) board = duel != nullptr ? duel->GetDuelParam().GetBoardRow() : board;
    if (panel < 0) panel = duel != nullptr ? duel->GetDuelParam().GetBoardColumn() : panel;
  }
  return table->FindPanel(board, panel);
}

void GetMainModeCursor(int32_t* board, int32_t* panel) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (board != nullptr) *board = duel != nullptr ? duel->GetDuelParam().GetBoardRow() : 0;
  if (panel != nullptr) *panel = duel != nullptr ? duel->GetDuelParam().GetBoardColumn() : 0;
}

void SetMainModeCursor(int32_t board, int32_t panel) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr) duel->GetDuelParam().SetBoardPosition(static_cast<int8_t>(board), static_cast<int8_t>(panel), 0);
}

void kxApplyMainModeBattleRules(const MainModePanelParam& panel, const kxDuelSettingParam* table, kxDuelParam& duel) {
  kxDuelRule& rule = duel.GetRule();
  rule.SetRoundCount(3);
  rule.SetTimeLimit(99);
  if (table == nullptr) return;
  kxDuelJudge::ScmWait pairs[kxDuelRule::kFirstGoals];
  kxDuelJudge::ScmWait missions[kxDuelRule::kSecondGoals];
  int32_t pairCount = 0;
  int32_t conditionCount = 0;
  int32_t sides[3] = {-1, -1, -1};
  int32_t extraSides[3] = {-1, -1, -1};
  kxHealthRequest requests[3];
  kxHealthRequest extraRequests[3];
  for (int32_t ruleId : panel.ruleIds) {
    if (ruleId == -1) continue;
    const DuelSetting* setting = table->Find(ruleId);
    if (setting == nullptr) continue;
    switch (setting->kind) {
      case 0:
        if (pairCount < kxDuelRule::kFirstGoals) {
          pairs[pairCount].id = setting->id;
          pairs[pairCount].value = static_cast<int32_t>(setting->values[0]);
          ++pairCount;
        }
        break;
      case 2:
        if (conditionCount < 3) {
          const int32_t i = conditionCount++;
          sides[i] = 0;
          extraSides[i] = 0;
          MakeRuleConditionRequest(&sides[i], &requests[i], *setting);
          MakeRuleExtraConditionRequest(&extraSides[i], &extraRequests[i], *setting);
        }
        break;
      case 3: rule.SetRoundCount(static_cast<int8_t>(setting->values[0])); break;
      case 4: rule.SetTimeLimit(static_cast<int16_t>(setting->values[0])); break;
      default: break;
    }
  }
  int32_t missionCount = 0;
  for (const MainModeMissionSlot& slot : panel.missions) {
    if (slot.missionId == -1 || missionCount >= kxDuelRule::kSecondGoals) continue;
    const DuelSetting* setting = table->Find(slot.missionId);
    if (setting == nullptr || setting->kind != 1) continue;
    kxDuelJudge::ScmWait& mission = missions[missionCount++];
    mission.id = setting->id;
    mission.value = static_cast<int32_t>(setting->values[0]);
    mission.name.assign(setting->texts[3].c_str());
    mission.aliases.assign(setting->texts[4].c_str());
  }
  rule.SetGoals(pairs, missions);
  duel.DistributeRequests(sides, requests, extraSides, extraRequests);
}

const kxStoryRecord* kxStoryParam::FindCurrent(int32_t part, int32_t index) {
  const kxStoryParam* story = Get();
  if (story == nullptr) return nullptr;
  if (part == 0 || part == -1 || index < 0) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr) {
      if (part == 0 || part == -1) part = duel->GetDuelParam().GetStoryPart();
      if (index < 0) index = duel->GetDuelParam().GetStoryIndex();
    }
  }
  return story->Find(part, index);
}

void kxSetStoryMissionDuelReturn() { SetDuelReturnType(2); }

uint32_t kxGetStoryBattleStageId() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? static_cast<uint32_t>(duel->GetDuelParam().GetStageId()) : 0u;
}

void kxGetStoryCursor(int32_t* part, int32_t* index, int32_t* variant) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelParam* param = duel != nullptr ? &duel->GetDuelParam() : nullptr;
  if (part != nullptr) *part = param != nullptr ? param->GetStoryPart() : 0;
  if (index != nullptr) *index = param != nullptr ? param->GetStoryIndex() : 0;
  if (variant != nullptr) *variant = param != nullptr ? param->GetStoryVariant() : 0;
}

void kxSetMainModeDuelMode(int32_t mode) {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetDuelParam().SetMode(mode);
}

void kxResetDuelParam() {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetDuelParam().Reset();
}

bool kxConfigureMainModeDuel(const MainModePanelParam& panel, const kxDuelSettingParam* missions) {
  kxDuelManager* manager = kxGame::Get().owned.duelManager;
  if (manager == nullptr) return false;
  kxDuelParam* duel = &manager->GetDuelParam();
  kxDuelInput* side0 = duel->GetPlayerParam(0);
  kxDuelInput* side1 = duel->GetPlayerParam(1);
  if (side0 == nullptr || side1 == nullptr) return false;
  const int32_t player = GetCharaIdByCode(panel.fighterCodes[0][0].c_str());
  const int32_t opponent = GetCharaIdByCode(panel.fighterCodes[1][0].c_str());
  side0->SetHuman(player, 0, 0, 0, 0, 0);
  side0->SetSupport(GetCharaIdByCode(panel.fighterCodes[0][1].c_str()), 0, 0);
  side1->SetSlot(1);
  // The same fighter on both sides tells them apart by colour.
  side1->SetCpu(opponent, panel.cpuLevel, 0, player == opponent ? 1 : 0);
  side1->SetSupport(GetCharaIdByCode(panel.fighterCodes[1][1].c_str()), 0, 0);
  const uint32_t stage = kxStageKeyToId(panel.stageId.c_str());
  duel->SetStage(static_cast<int32_t>(stage), static_cast<int32_t>(stage), panel.stageVariant ? 1 : 0);
  kxApplyMainModeBattleRules(panel, missions, *duel);
  const kxDuelSupportItemSlot none[kxDuelInput::kItemSlots];
  side0->SetSupportItems(none);
  side1->SetSupportItems(none);
  kxDuelParam::BuildItemModifiers(duel, none);
  return true;
}

bool kxMainModeSide0WonMatch() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().GetMatchWinner() == kxDuelJudge::kSide0Won;
}

int32_t kxMainModeGoalCount() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetJudge().GetGoalCount() : 0;
}

bool kxMainModeGoalPending(int32_t goal) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsGoalPending(goal);
}

int32_t kxMainModeOverallGrade() { return kxBattleResultRecord::GetLastGrade(kxBattleResultRecord::kOverallGrade); }

int32_t kxMainModeLastGrade(int32_t index) { return kxBattleResultRecord::GetLastGrade(index); }

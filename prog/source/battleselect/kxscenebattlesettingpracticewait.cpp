#include "battleselect/kxscenebattlesettingpracticewait.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "network/kxnetmanager.h"
#include "savedata/kxsavedata.h"

namespace {

kxDuelParam* PracticeWaitDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

}  // namespace

kxSceneBattleSettingPracticeWait::kxSceneBattleSettingPracticeWait() {
  static const Handler table[] = {&StateSetting, &StateLoading};
  SetStateTable(table, 2);
}

void kxSceneBattleSettingPracticeWait::Begin(const char* /*previousName*/) { ChangeState(kStateSetting); }

void kxSceneBattleSettingPracticeWait::StateSetting(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    PrepareRules();
    return;
  }
  if (phase != kFrame) return;
  if (const kxNetManager* net = kxNetManager::GetInstance()) ApplyMatch(net->practiceMatch);
  scene->ChangeState(kStateLoading);
}

void kxSceneBattleSettingPracticeWait::StateLoading(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase != kEnter) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kLoadingScene);
}

void kxSceneBattleSettingPracticeWait::PrepareRules() {
  kxDuelParam* param = PracticeWaitDuelParam();
  if (param == nullptr) return;
  kxDuelRule& rule = param->GetRule();
  rule.SetRoundCount(0);
  rule.SetTimeLimit(-1);
  if (kxSaveData* save = GetSaveData()) save->options.practice.ForgetRecordedPositions();
  param->ReloadRule();
  param->SetMode(kPracticeMode);
  for (int32_t side = 0; side < 2; ++side)
    if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuFlag(side == 1 ? 1 : 0);
  param->ReloadRule();
}

void kxSceneBattleSettingPracticeWait::ApplyMatch(const kxNetPracticeMatchRecord& match) {
  kxDuelParam* param = PracticeWaitDuelParam();
  if (param == nullptr) return;
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* input = param->GetPlayerParam(side);
    if (input == nullptr) continue;
    const kxNetPracticeMatchSide& s = match.sides[side];
    input->LoadCustomization(s.charaId, s.appearanceA, s.appearanceB, static_cast<int8_t>(s.custom[0]),
                             static_cast<int8_t>(s.custom[1]), static_cast<int8_t>(s.custom[2]));
    static const kxDuelSupportItemSlot kNoItems[kxDuelInput::kItemSlots] = {};
    input->SetSupportItems(kNoItems);
    if (s.human == 0) input->SetCpuFlag(1);
    input->SetSupport(s.supportId, s.supportA, s.supportB);
    input->SetSupportAllowed(1);
  }
  param->SetStage(0, static_cast<int32_t>(match.stageKey), match.gimmick == 1 ? 1 : 0);
}

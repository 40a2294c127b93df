#include "versusoffline/kxuiversusrulewindow.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "savedata/kxsaveoptions.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"

namespace {

constexpr const char* kRuleTitle = "versus_rule_000";
constexpr const char* kRuleOffOn[] = {"versus_rule_off", "versus_rule_on"};
constexpr const char* kRuleRoundTexts[] = {"option_btlround_000", "option_btlround_001", "option_btlround_002"};
constexpr const char* kRuleTimeTexts[] = {"option_btltime_001", "option_btltime_002", "option_btltime_004",
                                          "option_btltime_000"};
constexpr const char* kRuleLevelTexts[] = {"cmn_difficult_05", "cmn_difficult_04", "cmn_difficult_03",
                                           "cmn_difficult_02", "cmn_difficult_01"};

struct RuleRowSpec {
  const char* title;
  const char* const* options;
  int32_t optionCount;
  int32_t initialCursor;
};
constexpr RuleRowSpec kRuleRows[kxUiVersusRuleWindow::kTagCount] = {
    {"versus_rule_002", kRuleOffOn, 2, 1},     {"versus_rule_003", kRuleOffOn, 2, 1},
    {"versus_rule_006", kRuleOffOn, 2, 1},     {"versus_rule_007", kRuleRoundTexts, 3, 1},
    {"versus_rule_008", kRuleTimeTexts, 4, 2}, {"versus_rule_009", kRuleLevelTexts, 5, 2},
    {"versus_rule_012", nullptr, 0, 0},
};

kxDuelParam* RuleWindowDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

}  // namespace

kxUiVersusRuleWindow::kxUiVersusRuleWindow() = default;

void kxUiVersusRuleWindow::Open() {
  CreateDefault();
  SetTitleById(kRuleTitle);
  if (kxUiFontApp* text = GetMessage()) {
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    text->SetColor(white, 1);
    text->SetSize(20.0f, 20.0f);
  }
  SetPosition(position.x, position.y - 20.0f, position.z);
  BuildRows();
  ApplyRoundLock();
}

bool kxUiVersusRuleWindow::IsShown(int32_t tag) const {
  switch (tag) {
    case kTagKeepLife:
    case kTagKeepGauge: return rule == 0;
    case kTagAllMembers: return rule == 1;
    case kTagCpuLevel: return levelRowShown == 1;
    default: return true;
  }
}

void kxUiVersusRuleWindow::BuildRows() {
  rows_.clear();
  zokxVector<kxUiSelectListAppItemSource> sources;
  for (int32_t tag = 0; tag < kTagCount; ++tag) {
    if (!IsShown(tag)) continue;
    const RuleRowSpec& spec = kRuleRows[tag];
    rows_.push_back({tag, spec.initialCursor});
    kxUiSelectListAppItemSource source{};
    source.label = spec.title;
    source.valueCount = spec.optionCount;
    for (int32_t v = 0; v < spec.optionCount; ++v) source.values[v] = {spec.options[v], v};
    sources.push_back(source);
  }
  SetRowKind(0);
  SetItems(sources.data(), static_cast<int32_t>(sources.size()), 1, 1);
  if (kxUiSelectListApp* rowList = GetList()) {
    for (int32_t row = 0; row < static_cast<int32_t>(rows_.size()); ++row)
      rowList->SetValueIndex(row, rows_[static_cast<size_t>(row)].initialCursor);
  }
}

void kxUiVersusRuleWindow::Configure(int32_t winnerStays, int32_t cpuPresent) {
  rule = winnerStays != 0 ? 0 : 1;
  levelRowShown = cpuPresent;
  BuildRows();
  ApplyRoundLock();
}

int32_t kxUiVersusRuleWindow::RowIndexOfKind(int32_t tag) const {
  for (int32_t row = 0; row < static_cast<int32_t>(rows_.size()); ++row)
    if (rows_[static_cast<size_t>(row)].tag == tag) return row;
  return -1;
}

int32_t kxUiVersusRuleWindow::GetTagValue(int32_t tag) const {
  const int32_t row = RowIndexOfKind(tag);
  const kxUiSelectListApp* rowList = GetList();
  if (row < 0 || rowList == nullptr) return -1;
  return rowList->GetSelectedValueId(row);
}

void kxUiVersusRuleWindow::ApplyRoundLock() {
  kxUiSelectListApp* rowList = GetList();
  const int32_t rounds = RowIndexOfKind(kTagRounds);
  if (rowList == nullptr || rounds < 0) return;
  const int32_t keepLife = RowIndexOfKind(kTagKeepLife);
  const bool locked = rule == 0 && keepLife >= 0 && rowList->GetValueIndex(keepLife) == 1;
  if (locked) rowList->SetValueIndex(rounds, 0);
  rowList->SetValueLocked(rounds, locked ? 1 : 0);
}

void kxUiVersusRuleWindow::OnCtrl() {
  const kxUiSelectListApp* rowList = GetList();
  const int32_t keepLife = RowIndexOfKind(kTagKeepLife);
  const bool wasOff = rowList != nullptr && keepLife >= 0 && rowList->GetValueIndex(keepLife) == 0;
  kxUiSelectWindowApp::OnCtrl();
  if (!wasOff) ApplyRoundLock();
}

void kxUiVersusRuleWindow::ApplyRules() {
  const int32_t level = levelRowShown == 1 ? GetTagValue(kTagCpuLevel) : kLevelWithoutCpu;
  if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance())
    versus->GetTeam().SetRule(rule, GetTagValue(kTagKeepLife), GetTagValue(kTagKeepGauge), GetTagValue(kTagAllMembers));
  kxDuelParam* param = RuleWindowDuelParam();
  if (param == nullptr) return;
  for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
    for (int32_t member = 0; member < 3; ++member)
      if (kxDuelInput* input = param->GetMemberParam(side, member)) input->SetCpuLevel(level);
  param->GetRule().SetRoundCount(static_cast<int8_t>(GetOptionRoundCount(GetTagValue(kTagRounds))));
  param->GetRule().SetTimeLimit(static_cast<int16_t>(GetOptionTimeLimit(GetTagValue(kTagTime))));
}

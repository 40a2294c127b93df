// The fighter's special moves: the loader that builds them from the
// fighter's special-move data, the two text-keyed factories, and the
// special-move command lists with their searches.

#include <cstdio>
#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_chargeattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_justguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_cancelanm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_conditionalkeepon.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_contactexit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_counterattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_crisismode_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_dirhoming.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_disablecancelfrom.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_enestatusanmchange.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_executability_timestop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_groupset.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitgroupset.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_holddelay.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_invalidatedirectattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_setting.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_replacecomboweightid.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_reverseposend.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setexecuteflag.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setnotexecuteflag.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillendderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skilllimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillremoveendspm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_slomo.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_specificactioncanceldisable.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_startanmselect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_styleactionmark.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_touchderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerkey.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerskill.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "cmn/xml/cmnxmlattribute.h"
#include "cmn/xml/cmnxmlelement.h"
#include "kxkernelmemory.h"

namespace {

constexpr kxSpmMoveRow kMoveRows[] = {
    {"normal", &kxMakeSpmMove<kxPlAct_SpecialMove>},
    {"hiJump", &kxMakeSpmMove<kxPlAct_SPM_HiJump>},
    {"hittingLoop", &kxMakeSpmMove<kxPlAct_SPM_HittingVariableLoop>},
    {"chargeAttack", &kxMakeSpmMove<kxPlAct_SPM_ChargeAttack>},
    {"normalLoop", &kxMakeSpmMove<kxPlAct_SPM_simpleSLE>},
    {"justGuard", &kxMakeSpmMove<kxPlAct_SPM_JustGuard>},
    {"axisMove", &kxMakeSpmMove<kxPlAct_SPM_AxisMove>},
    {"gaugeGuard", &kxMakeSpmMove<kxPlAct_GaugeGuard>},
};

constexpr kxSpmDecoratorRow kDecoratorRows[] = {
    {"connect", &kxMakeSpmDecorator<kxPlAct_SPMD_Connect>},
    {"cmdDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_CommandDerived>},
    {"hitDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_HitDerived>},
    {"hitGroupSet", &kxMakeSpmDecorator<kxPlAct_SPMD_HitGroupSet>},
    {"touchDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_TouchDerived>},
    {"counterDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_CounterAttack>},
    {"messageDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_MessageDerived>},
    {"gaugeCnsm", &kxMakeSpmDecorator<kxPlAct_SPMD_ConsumptionGauge>},
    {"holdDelay", &kxMakeSpmDecorator<kxPlAct_SPMD_HoldDelay>},
    {"skillHitDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_SkillHitDerived>},
    {"skillFireLimit", &kxMakeSpmDecorator<kxPlAct_SPMD_SkillFireLimit>},
    {"eneStatusAnmChange", &kxMakeSpmDecorator<kxPlAct_SPMD_EneStatusAnmChange>},
    {"startAnmSelect", &kxMakeSpmDecorator<kxPlAct_SPMD_StartAnmSelect>},
    {"setExecuteFlag", &kxMakeSpmDecorator<kxPlAct_SPMD_SetExecuteFlag>},
    {"setNotExecuteFlag", &kxMakeSpmDecorator<kxPlAct_SPMD_SetNotExecuteFlag>},
    {"cancelAnm", &kxMakeSpmDecorator<kxPlAct_SPMD_CancelAnm>},
    {"conditionalKeepOn", &kxMakeSpmDecorator<kxPlAct_SPMD_ConditionalKeepOn>},
    {"fallSPMD", &kxMakeSpmDecorator<kxPlAct_SPMD_Fall>},
    {"hhaStart", &kxMakeSpmDecorator<kxPlAct_SPMD_HHAStart>},
    {"direction", &kxMakeSpmDecorator<kxPlAct_SPMD_Direction>},
    {"triggerKey", &kxMakeSpmDecorator<kxPlAct_SPMD_TriggerKey>},
    {"timeStopExecutability", &kxMakeSpmDecorator<kxPlAct_SPMD_Executability_TimeStop>},
    {"skillRemoveEndSPM", &kxMakeSpmDecorator<kxPlAct_SPMD_SkillRemoveEndSPM>},
    {"skillEndDerived", &kxMakeSpmDecorator<kxPlAct_SPMD_SkillEndDerived>},
    {"slomo", &kxMakeSpmDecorator<kxPlAct_SPMD_Slomo>},
    {"jumpDirExecutability", &kxMakeSpmDecorator<kxPlAct_SPMD_JumpDir_Executability>},
    {"jumpDirSetting", &kxMakeSpmDecorator<kxPlAct_SPMD_JumpDir_Setting>},
    {"dirHoming", &kxMakeSpmDecorator<kxPlAct_SPMD_DirHoming>},
    {"contactExit", &kxMakeSpmDecorator<kxPlAct_SPMD_ContactExit>},
    {"crisis_Executability", &kxMakeSpmDecorator<kxPlAct_SPMD_CrisisMode_Executability>},
    {"specificActionCancelDisable", &kxMakeSpmDecorator<kxPlAct_SPMD_SpecificActionCancelDisable>},
    {"reversePosEnd", &kxMakeSpmDecorator<kxPlAct_SPMD_ReversePosEnd>},
    {"timeStopped", &kxMakeSpmDecorator<kxPlAct_SPMD_TimeStopped>},
    {"triggerSkill", &kxMakeSpmDecorator<kxPlAct_SPMD_TriggerSkill>},
    {"skillLimit", &kxMakeSpmDecorator<kxPlAct_SPMD_SkillLimit>},
    {"disableCancel", &kxMakeSpmDecorator<kxPlAct_SPMD_DisableCancelFrom>},
    {"styleMark", &kxMakeSpmDecorator<kxPlAct_SPMD_StyleActionMark>},
    {"replaceComboWeightId", &kxMakeSpmDecorator<kxPlAct_SPMD_ReplaceComboWeightID>},
    {"InvalidateEnemyDirectAttack", &kxMakeSpmDecorator<kxPlAct_SPMD_InvalidateDirectAttack>},
    {"groupSet", &kxMakeSpmDecorator<kxPlAct_SPMD_GroupSet>},
};

// The "type" attribute of an element; null when it has none.
const char* TypeOf(const cmnXmlElement* element) {
  const cmnXmlAttribute* type = element != nullptr ? element->FindAttribute("type") : nullptr;
  return type != nullptr ? type->value : nullptr;
}

// A record of the written list, or of the mirrored list (the command input's
// mirrored copy, left and right exchanged).
kxSpmCommandRecord MakeRecord(int32_t actionId, const kxInputCommand& command, int32_t condition, bool mirrored) {
  kxSpmCommandRecord record;
  record.actionId = actionId;
  record.condition = condition;
  if (mirrored)
    kxPlayerInput::CopyCommand(command, &record.command);
  else
    record.command = command;
  return record;
}

// The button a completed command reports: for the any-attack kinds 16 and
// 17 the first of heavy, medium, light (then the fourth button, for 17)
// pressed and unused at the trigger's history entry; otherwise the kind.
int32_t ResolveButton(const kxPlayerInput& input, int32_t kind, int32_t entry) {
  if (kind != 16 && kind != 17) return kind;
  for (int32_t button : {7, 6, 5})
    if (input.TestButtonAt(button, entry, true)) return button;
  if (kind == 17 && input.TestButtonAt(9, entry, true)) return 9;
  return kind;
}

}  // namespace

// ---- Factories ----

kxPlAct_SpecialMove* kxPlayer::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  for (const kxSpmMoveRow& row : kMoveRows)
    if (kind == row.key) return row.make(this, &actionManager_, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                  int32_t priority) {
  for (const kxSpmDecoratorRow& row : kDecoratorRows)
    if (key == row.key) return row.make(inner, this, &actionManager_, name, priority);
  return nullptr;
}

// ---- Loader ----

void kxPlayer::LoadSpecialMoves() {
  const char* code = GetCharaCode();
  if (code == nullptr) code = "";
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spm/%s_SPM.tgbin", code);
  std::snprintf(chunk, sizeof chunk, "%s_SPM", code);
  kxSpmData* data = kxNew<kxSpmData>();
  if (data == nullptr) return;
  if (data->Load(path, chunk) == 1) {
    for (const kxSpmData::Entry& entry : data->GetEntries()) {
      // A kind without a "type" makes no move: the entry is skipped whole.
      const char* kind = TypeOf(entry.element);
      if (kind == nullptr) continue;
      // Names are cut to 31 characters.
      char name[32];
      std::snprintf(name, sizeof name, "%s", entry.name.c_str());
      kxPlAct_SpecialMove* outer = CreateSpecialMove(zokxString(kind), name, entry.priority);
      if (outer == nullptr) continue;
      outer->LoadParameters(entry.element, data);
      for (const cmnXmlElement* element : entry.decorators) {
        if (element == nullptr) break;
        const char* key = TypeOf(element);
        if (key == nullptr) continue;
        kxPlAct_SpecialMove* decorator = CreateSpmDecorator(zokxString(key), outer, name, entry.priority);
        if (decorator == nullptr) continue;
        decorator->LoadParameters(element, data);
        outer = decorator;
      }
      // A chain the manager refuses (id 0 or outside 1-160) belongs to
      // nobody: it goes at once.
      if (!actionManager_.RegisterAction(entry.id, outer)) {
        kxDelete(outer);
        continue;
      }
      actionManager_.SetHudCommandId(entry.id, entry.commandListNum);
    }
    // Every command not reserved for decorators, whether or not its move
    // was made.
    for (const kxSpmData::Command& command : data->GetCommands())
      if (command.asDerived == 0) AddSpecialMoveCommand(command.id, command.command, command.condition);
  }
  kxDelete(data);
}

// ---- Command lists ----

void kxPlayer::AddSpecialMoveCommand(int32_t actionId, const kxInputCommand& command, int32_t condition) {
  m_spmCommands.push_back(MakeRecord(actionId, command, condition, false));
  m_spmCommandsMirrored.push_back(MakeRecord(actionId, command, condition, true));
}

void kxPlayer::AddSpecialMoveCommandFront(int32_t actionId, const kxInputCommand& command, int32_t condition) {
  m_spmCommands.insert(m_spmCommands.begin(), MakeRecord(actionId, command, condition, false));
  m_spmCommandsMirrored.insert(m_spmCommandsMirrored.begin(), MakeRecord(actionId, command, condition, true));
}

void kxPlayer::SetKeyedCommand(uint32_t keyHash, const kxInputCommand& command) { keyedCommands[keyHash] = command; }

const kxInputCommand* kxPlayer::FindKeyedCommand(uint32_t keyHash) const {
  const auto it = keyedCommands.find(keyHash);
  return it != keyedCommands.end() ? &it->second : nullptr;
}

bool kxPlayer::TestKeyedCommand(uint32_t keyHash) const {
  const kxInputCommand* command = FindKeyedCommand(keyHash);
  return command != nullptr && TestInputCommand(*command);
}

bool kxPlayer::TestInputCommand(const kxInputCommand& command) const {
  // The pattern is written for a fighter facing right; a mirrored fighter
  // tests it turned round, as its special-move commands.
  kxInputCommand mirrored;
  kxPlayerInput::CopyCommand(command, &mirrored);
  return m_input.FindCommand(&command, &mirrored, command.window, IsMirrored()) >= 0;
}

void kxPlayer::RemoveSpecialMoveCommand(int32_t actionId) {
  for (zokxVector<kxSpmCommandRecord>* list : {&m_spmCommands, &m_spmCommandsMirrored}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->actionId != actionId) continue;
      list->erase(it);
      break;
    }
  }
}

bool kxPlayer::FindSpecialMoveCommand(int32_t* outActionId, int32_t* outButton) {
  const bool mirrored = IsMirrored();
  const bool airborne = IsOnGround() == 0;
  const size_t count =
      m_spmCommands.size() < m_spmCommandsMirrored.size() ? m_spmCommands.size() : m_spmCommandsMirrored.size();
  for (size_t i = 0; i < count; ++i) {
    const kxSpmCommandRecord& written = m_spmCommands[i];
    if (!m_input.TestCommandB(&written.command, &m_spmCommandsMirrored[i].command, mirrored)) continue;
    if (written.condition == 1 ? airborne : written.condition == 2 ? !airborne : written.condition != 0) continue;
    const int32_t button = ResolveButton(m_input, written.command.kind, 0);
    if (!actionManager_.IsSpecialMoveUsable(written.actionId, button)) continue;
    if (outActionId != nullptr) *outActionId = written.actionId;
    if (outButton != nullptr) *outButton = button;
    return true;
  }
  return false;
}

int32_t kxPlayer::FindSpecialMoveCommandWithin(int32_t* outActionId, int32_t* outButton, int32_t frames) {
  const bool mirrored = IsMirrored();
  const bool airborne = IsOnGround() == 0;
  const size_t count =
      m_spmCommands.size() < m_spmCommandsMirrored.size() ? m_spmCommands.size() : m_spmCommandsMirrored.size();
  for (size_t i = 0; i < count; ++i) {
    const kxSpmCommandRecord& written = m_spmCommands[i];
    const int32_t at = m_input.FindCommand(&written.command, &m_spmCommandsMirrored[i].command, frames, mirrored);
    if (at < 0) continue;
    if (written.condition == 1 ? airborne : written.condition == 2 ? !airborne : written.condition != 0) continue;
    const int32_t button = ResolveButton(m_input, written.command.kind, at);
    if (!actionManager_.IsSpecialMoveUsable(written.actionId, button)) continue;
    if (outActionId != nullptr) *outActionId = written.actionId;
    if (outButton != nullptr) *outButton = button;
    return at;
  }
  return -1;
}

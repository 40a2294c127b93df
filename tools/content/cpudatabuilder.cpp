#include "cpudatabuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "bossstandfighterbuilder.h"
#include "cmn/xml/cmnxml.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"
#include "wezfighterbuilder.h"

namespace testsupport {

namespace {

void AppendElement(std::string* xml, const char* name, const CpuAttributes& attributes) {
  *xml += "<";
  *xml += name;
  for (const auto& [key, value] : attributes) *xml += " " + key + "=\"" + value + "\"";
  *xml += "/>";
}

}  // namespace

std::string CpuCommonPath() { return "data/cpu/cmn_cpu.tgbin"; }

std::string CpuCharaCommonPath(const std::string& code) { return "data/cpu/" + code + "_cpu_cmn.tgbin"; }

std::string CpuPatternPath(const std::string& code, const std::string& patternName) {
  return "data/cpu/" + code + "_cpu_p_" + patternName + ".tgbin";
}

std::string CpuActionDefineXml(const std::vector<CpuAttributes>& actions) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CpuData><ActionDefine>";
  for (const CpuAttributes& action : actions) AppendElement(&xml, "Action", action);
  xml += "</ActionDefine></CpuData>";
  return xml;
}

std::string CpuPatternXml(const std::vector<CpuPatternData>& patterns) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CpuData>";
  for (const CpuPatternData& pattern : patterns) {
    xml += "<Pattern name=\"" + pattern.name + "\"><ActionTable>";
    for (const CpuAttributes& row : pattern.rows) AppendElement(&xml, "Data", row);
    xml += "</ActionTable>";
    if (pattern.writeBaseParam) AppendElement(&xml, "BaseParam", pattern.baseParam);
    xml += "</Pattern>";
  }
  xml += "</CpuData>";
  return xml;
}

std::vector<uint8_t> CpuDataContainer(const std::string& xml, bool terminator) {
  std::vector<uint8_t> bytes(xml.begin(), xml.end());
  if (terminator) bytes.push_back(0);
  TgbinWriter writer;
  writer.AddBinaryChunk("cpu", bytes);
  return writer.Write();
}

std::vector<CpuAttributes> CpuBuiltinActions() {
  return {
      {{"uid", "Guard"}, {"id", "GUARD_NUT"}, {"keepTime", "30"}},
      {{"uid", "Guard_ch"}, {"id", "GUARD_NUT"}, {"keepTime", "15"}, {"crouch", "1"}},
      {{"uid", "VertivalJump"}, {"id", "JMP"}},
      {{"uid", "Throw"}, {"id", "THROW"}},
      {{"uid", "AxisNear"}, {"id", "RUN_AXIS"}, {"keepTime", "20"}, {"direction", "NEAR"}},
      {{"uid", "AxisFar"}, {"id", "RUN_AXIS"}, {"keepTime", "20"}, {"direction", "FAR"}},
  };
}

const std::vector<std::string>& CpuDifficultyNames() {
  static const std::vector<std::string> names = {"VERYEASY", "EASY",     "DEFAULT",  "HARD",     "VERYHARD",
                                                 "SPECIAL1", "SPECIAL2", "SPECIAL3", "SPECIAL4", "SPECIAL5"};
  return names;
}

CpuDataFile BuildCpuCommonFile() {
  const std::string xml = CpuActionDefineXml(CpuBuiltinActions());
  return {CpuCommonPath(), xml, CpuDataContainer(xml)};
}

std::vector<CpuDataFile> BuildSyntheticCpuFiles(const std::string& code) {
  // The fighter's own actions; "Throw" and "Guard" come from the common file.
  // A flying fighter's run is its flight move, which steers toward a point
  // 100 units before the enemy, stops within 20 and gives up after 60 steps.
  CpuAttributes runFront = {{"uid", "RunFront"}, {"id", "RUN"}, {"keepTime", "20"}, {"direction", "FRONT"}};
  if (code == "2xeq") runFront.insert(runFront.end(), {{"general1", "100"}, {"general2", "20"}, {"general3", "60"}});
  std::vector<CpuAttributes> actions = {
      {{"uid", "Nut"}, {"id", "NUT"}, {"keepTime", "20"}},
      {{"uid", "Crouch"}, {"id", "NUT_CROUCH"}, {"keepTime", "30"}, {"crouch", "1"}},
      runFront,
      // A dash keeps going while its keep time lasts; the front one stops
      // where the near band begins.
      {{"uid", "StepBack"}, {"id", "STEP_BACK"}, {"keepTime", "12"}, {"direction", "BACK"}},
      {{"uid", "StepFront"}, {"id", "STEP_FRONT"}, {"keepTime", "40"}, {"direction", "FRONT"}},
      {{"uid", "Jump"}, {"id", "JMP"}},
      {{"uid", "AtkL"}, {"id", "ATK_L"}, {"strength", "1"}},
      {{"uid", "AtkM"}, {"id", "ATK_M"}, {"strength", "2"}},
      {{"uid", "AtkH"}, {"id", "ATK_H"}, {"strength", "3"}},
      {{"uid", "AtkLow"}, {"id", "ATK_M"}, {"strength", "2"}, {"crouch", "1"}},
  };
  std::vector<CpuAttributes> rows = {
      {{"rid", "1"},
       {"Position", "NEAR"},
       {"OpStatus", "NEUTRAL"},
       {"Rate", "3"},
       {"Act1", "AtkL"},
       {"Act2", "AtkM"},
       {"Delay2", "6"},
       {"Combo", "HIT"},
       {"NextCond", "HIT"},
       {"NextRate", "60"},
       {"Next", "20"}},
      {{"rid", "2"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}, {"Act1", "Throw"}},
      {{"rid", "3"},
       {"Position", "NEAR"},
       {"OpStatus", "NEUTRAL"},
       {"Cond1", "CROUCH_ON"},
       {"Rate", "2"},
       {"Act1", "AtkLow"}},
      {{"rid", "4"},
       {"Position", "NEAR"},
       {"OpStatus", "ATTACK"},
       {"Rate", "2"},
       {"Act1", "Guard"},
       {"StiffCond", "0"},
       {"StiffMin", "5"},
       {"StiffMax", "15"}},
      {{"rid", "5"}, {"Position", "NEAR"}, {"OpStatus", "DOWN"}, {"Rate", "1"}, {"Act1", "StepBack"}},
      {{"rid", "6"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "RunFront"}},
      {{"rid", "30"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "2"}, {"Act1", "StepFront"}},
      {{"rid", "7"},
       {"Position", "MIDDLE"},
       {"OpStatus", "NEUTRAL"},
       {"Rate", "1"},
       {"Act1", "Jump"},
       {"Act2", "AtkH"},
       {"Delay2", "8"}},
      {{"rid", "8"}, {"Position", "MIDDLE"}, {"OpStatus", "AERIAL"}, {"Rate", "1"}, {"Act1", "Crouch"}},
      // From afar it mostly dashes in.
      {{"rid", "9"}, {"Position", "FAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}, {"Act1", "RunFront"}},
      {{"rid", "31"}, {"Position", "FAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "StepFront"}},
      {{"rid", "10"}, {"Position", "FAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}, {"Act1", "Nut"}},
      {{"rid", "11"}, {"Position", "FAR"}, {"OpStatus", "DOWN"}, {"Rate", "1"}, {"Act1", "RunFront"}},
      {{"rid", "20"}, {"Position", "NEAR"}, {"OpStatus", "CONNECT"}, {"Rate", "1"}, {"Act1", "AtkH"}},
  };

  // The held-projectile fighter holds its projectile move for 40 logic
  // frames from a middle distance.
  if (code == "2qok") {
    actions.push_back({{"uid", "HeldShot"}, {"id", "SPM_03"}, {"keepTime", "40"}});
    rows.push_back(
        {{"rid", "12"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "HeldShot"}});
  }
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) module->AddCpuRows(&actions, &rows);
  if (code == kTalkFighterCode) AddTalkFighterCpu(&actions, &rows);
  AddBossStandFighterCpuRows(code, &actions, &rows);
  // The near band is where the blows its rows start reach: the light
  // blow standing and the medium one crouching, from the fighter's own
  // strike poses and attack shapes at its build.
  SyntheticFighterSpec self{0, code, 0, 1.0f, false, 0};
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    if (fighter.code == code) self = fighter;
  const float reach = std::min(SyntheticBlowReach(self, 0, "stand"), SyntheticBlowReach(self, 1, "crouch"));
  char nearInterval[32];
  std::snprintf(nearInterval, sizeof nearInterval, "%.1f", static_cast<double>(std::floor(reach)));
  std::vector<CpuDataFile> files;
  const std::string common = CpuActionDefineXml(actions);
  files.push_back({CpuCharaCommonPath(code), common, CpuDataContainer(common)});
  const std::vector<std::string>& names = CpuDifficultyNames();
  for (size_t level = 0; level < names.size(); ++level) {
    const int n = static_cast<int>(level);
    CpuPatternData pattern{names[level],
                           rows,
                           {{"GuardRate", std::to_string(20 + 8 * n)},
                            {"JustGuardRate", std::to_string(5 + 5 * n)},
                            {"NearInterval", nearInterval},
                            {"FarInterval", "450.0"},
                            {"RecoverDown", std::to_string(10 * n)},
                            {"ThrowCounter", std::to_string(5 * n)}}};
    if (const RosterFighterModule* module = FindRosterFighterModule(code)) module->AddCpuParams(&pattern.baseParam);
    const std::string xml = CpuPatternXml({pattern});
    files.push_back({CpuPatternPath(code, names[level]), xml, CpuDataContainer(xml)});
  }
  return files;
}

void BuildCpuActionDefs(const std::vector<CpuAttributes>& actions, kxCpuActionDefMap* defs) {
  const std::string xml = CpuActionDefineXml(actions);
  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  reader.ParsePayload(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<uint32_t>(xml.size()), &root);
  reader.ReadActionDefine(root, defs, nullptr);
  cmnXml::Free(&root);
}

void BuildCpuPattern(const std::vector<CpuAttributes>& rows, const kxCpuActionDefMap& defs, kxCpuPattern* pattern) {
  const std::string xml = CpuPatternXml({CpuPatternData{"P", rows, {}}});
  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  reader.ParsePayload(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<uint32_t>(xml.size()), &root);
  reader.ReadActionTable(root, "P", defs, pattern);
  reader.ReadBaseParam(root, "P", &pattern->param);
  cmnXml::Free(&root);
}

}  // namespace testsupport

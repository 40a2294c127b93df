// Builds the CPU opponent's data files: XML text in the one binary chunk of a
// container, from tables of attributes.
//
//   CpuPatternData p{"DEFAULT", {{{"rid", "1"}, {"Position", "NEAR"},
//                                 {"OpStatus", "NEUTRAL"}, {"Rate", "2"},
//                                 {"Act1", "AtkL"}}},
//                    {{"GuardRate", "50"}}};
//   auto bytes = CpuDataContainer(CpuPatternXml({p}));
//   // written to CpuPatternPath("1qel", "DEFAULT")
//
// Attribute values are written as given, without escapes (the game's reader
// decodes none), so a test can write any text the reader must cope with.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpupattern.h"

namespace testsupport {

// The attributes of one element, in the order they are written.
using CpuAttributes = std::vector<std::pair<std::string, std::string>>;

// One "Pattern" element: its rows ("ActionTable" > "Data") and its
// "BaseParam".
struct CpuPatternData {
  std::string name;
  std::vector<CpuAttributes> rows;
  CpuAttributes baseParam;
  bool writeBaseParam = true;
};

struct CpuDataFile {
  std::string path;  // "data/cpu/..."
  std::string xml;   // the text of its binary chunk
  std::vector<uint8_t> bytes;
};

// "data/cpu/cmn_cpu.tgbin", "data/cpu/<code>_cpu_cmn.tgbin",
// "data/cpu/<code>_cpu_p_<name>.tgbin".
std::string CpuCommonPath();
std::string CpuCharaCommonPath(const std::string& code);
std::string CpuPatternPath(const std::string& code, const std::string& patternName);

// "<CpuData><ActionDefine><Action .../>...</ActionDefine></CpuData>".
std::string CpuActionDefineXml(const std::vector<CpuAttributes>& actions);
// "<CpuData><Pattern name=...><ActionTable><Data .../>...</ActionTable>
// <BaseParam .../></Pattern>...</CpuData>".
std::string CpuPatternXml(const std::vector<CpuPatternData>& patterns);
// A container whose one binary chunk ("cpu") holds the text, without a
// terminator unless `terminator` is set.
std::vector<uint8_t> CpuDataContainer(const std::string& xml, bool terminator = false);

// The "Action" elements of the six uids the built-in rows run, each with a
// common action: Guard, Guard_ch, VertivalJump, Throw, AxisNear, AxisFar.
std::vector<CpuAttributes> CpuBuiltinActions();

// The ten difficulty names, the pattern names of the ten CPU levels.
const std::vector<std::string>& CpuDifficultyNames();

// The CPU files of the synthetic fighter `code`: its "_cpu_cmn" file (a few
// common actions) and one pattern file per difficulty name, the guard and
// recovery rates rising with the level. Its near band (NearInterval, where
// its runs and dashes stop and its blows start) ends where its own light
// blow and crouching medium blow reach (SyntheticBlowReach); from the
// middle and far bands it mostly dashes in.
std::vector<CpuDataFile> BuildSyntheticCpuFiles(const std::string& code);
// The common file "data/cpu/cmn_cpu.tgbin" with the built-in actions.
CpuDataFile BuildCpuCommonFile();

// In memory, through the game's own reader: definitions from "Action"
// attribute tables, and a pattern named "P" from a row table.
void BuildCpuActionDefs(const std::vector<CpuAttributes>& actions, kxCpuActionDefMap* defs);
void BuildCpuPattern(const std::vector<CpuAttributes>& rows, const kxCpuActionDefMap& defs, kxCpuPattern* pattern);

}  // namespace testsupport

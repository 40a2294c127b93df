// Feeds arbitrary bytes to the CPU data reader as the payload of a CPU file's
// binary chunk: parse, action definitions, the rows and rates of every
// pattern the text names (and a few fixed names), then the pattern tables'
// queries.
//
// Seeds: a corpus folder given empty on the command line is first filled
// with the texts of the content builder's CPU files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/kxplayer/cpu/kxcpupattern.h"
#include "cmn/xml/cmnxml.h"
#include "cpudatabuilder.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  std::vector<std::string> texts;
  texts.push_back(testsupport::BuildCpuCommonFile().xml);
  for (const testsupport::CpuDataFile& file : testsupport::BuildSyntheticCpuFiles("1qel")) texts.push_back(file.xml);
  texts.push_back(testsupport::CpuPatternXml({{"P",
                                               {{{"rid", "2147483647"},
                                                 {"Position", "near"},
                                                 {"OpStatus", "x"},
                                                 {"Rate", "3"},
                                                 {"Cond1", "A"},
                                                 {"Cond2", "0"},
                                                 {"Cond3", "B"},
                                                 {"Act1", "Guard"},
                                                 {"Act2", "0"},
                                                 {"StiffCond", "0"},
                                                 {"NextCond", "HIT"},
                                                 {"NextRate", "250"}}},
                                               {{"GuardRate", "55abc"}, {"NearInterval", ""}}}}));
  for (size_t i = 0; i < texts.size(); ++i) {
    std::ofstream out(folder / ("seed" + std::to_string(i) + ".xml"), std::ios::binary);
    out.write(texts[i].data(), static_cast<std::streamsize>(texts[i].size()));
  }
}

void ReadPattern(const cmnXmlElement* root, const char* name, const kxCpuActionDefMap& defs) {
  kxCpuDataReader reader;
  kxCpuPattern pattern;
  reader.ReadActionTable(root, name, defs, &pattern);
  reader.ReadBaseParam(root, name, &pattern.param);
  kxCpuSituation situation;
  kxCpuActionTable::RowList out;
  for (const kxCpuActionRow& row : pattern.rows) {
    situation.keys.assign(row.conditions.begin(), row.conditions.end());
    situation.band = row.position;
    pattern.table.CollectCandidates(situation, row.opStatus, situation.keys, &out);
    if (!row.conditions.empty())
      pattern.table.CollectCandidatesWithKey(situation, row.opStatus, situation.keys, row.conditions[0], &out);
    kxCpuActionRow* found = nullptr;
    if (row.rid > 0 && row.rid <= kxCpuActionTable::kMaxIndexedRid && kxCpuBandIndex(row.position.hash) >= 0 &&
        (!pattern.table.GetRowById(static_cast<uint32_t>(row.rid), &found) || found == nullptr))
      __builtin_trap();
    for (uint32_t i = 0; i < 6; ++i) {
      kxCpuActionStep step;
      if (row.GetStep(i, &step) && step.def == nullptr) __builtin_trap();
    }
  }
  pattern.table.ResetUseCounts(kxCpuBandNone);
  pattern.param.FindValue(kxCpuParamGuardRate.hash);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    if (arg[0] == '-') continue;
    std::error_code error;
    if (std::filesystem::is_directory(arg, error) && std::filesystem::is_empty(arg, error)) WriteSeeds(arg);
  }
  kxCpuActionNameTable::Get().Build();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  reader.ParsePayload(data, static_cast<uint32_t>(size), &root);
  kxCpuActionDefMap defs;
  reader.ReadActionDefine(root, &defs, nullptr);
  for (const char* name : {"DEFAULT", "HARD", "P"}) ReadPattern(root, name, defs);
  // Every pattern the text names, by its upper-cased name and as written.
  for (const cmnXmlElement* p = root != nullptr ? root->FindChild("Pattern") : nullptr; p != nullptr;
       p = p->FindSibling("Pattern")) {
    const cmnXmlAttribute* name = p->FindAttribute("name");
    if (name == nullptr) continue;
    ReadPattern(root, StringToUpper(zokxString(name->value)).c_str(), defs);
    ReadPattern(root, name->value, defs);
  }
  cmnXml::Free(&root);
  return 0;
}

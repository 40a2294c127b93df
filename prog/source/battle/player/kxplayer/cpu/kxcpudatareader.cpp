#include "battle/player/kxplayer/cpu/kxcpudatareader.h"

#include <algorithm>
#include <cstring>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "cmn/xml/cmnxml.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

namespace {

// The value of an attribute, null when the element has none of that name.
const char* Attribute(const cmnXmlElement* element, const char* name) {
  const cmnXmlAttribute* attribute = element->FindAttribute(name);
  return attribute != nullptr ? attribute->value : nullptr;
}

kxHashedName Upper(const char* text) { return kxHashedName(StringToUpper(zokxString(text)).c_str()); }

// Appends the step of `act` when its definition is found in `defs`, else in
// `fallback` (may be null). False when `act` ends the steps (missing or
// "0").
bool AddStep(const char* act, int32_t delay, const kxCpuActionDefMap& defs, const kxCpuActionDefMap* fallback,
             kxCpuActionRow* row) {
  if (act == nullptr || std::strcmp(act, "0") == 0) return false;
  zokxString uid(act);
  uint32_t key = 0;
  StringToUpperCrc32(uid, &key);
  const kxCpuActionDef* def = nullptr;
  if (auto it = defs.find(key); it != defs.end()) {
    def = &it->second;
  } else if (fallback != nullptr) {
    if (auto found = fallback->find(key); found != fallback->end()) def = &found->second;
  }
  // A uid without a definition drops out of the sequence.
  if (def != nullptr) row->steps.push_back(kxCpuActionStep{delay, def, def->uid});
  return true;
}

// The Position, kept only when it names a band.
void SetPosition(const char* text, kxCpuActionRow* row) {
  if (text == nullptr) return;
  kxHashedName position = Upper(text);
  if (kxCpuBandIndex(position.hash) >= 0) row->position = position;
}

bool PatternNameMatches(const cmnXmlElement* pattern, const char* patternName, bool upperCase) {
  const char* name = Attribute(pattern, "name");
  if (name == nullptr || patternName == nullptr) return false;
  if (!upperCase) return std::strcmp(name, patternName) == 0;
  return StringToUpper(zokxString(name)) == patternName;
}

}  // namespace

kxCpuDataReader::~kxCpuDataReader() = default;

const char* kxCpuDataReader::CommonFilePath() { return "data/cpu/cmn_cpu.tgbin"; }

zokxString kxCpuDataReader::CharaCommonFilePath(const char* charaCode) {
  zokxString path("data/cpu/");
  path += charaCode != nullptr ? charaCode : "";
  path += "_cpu_cmn.tgbin";
  return path;
}

zokxString kxCpuDataReader::PatternFilePath(const char* charaCode, const char* patternName) {
  zokxString path("data/cpu/");
  path += charaCode != nullptr ? charaCode : "";
  path += "_cpu_p_";
  path += patternName != nullptr ? patternName : "";
  path += ".tgbin";
  return path;
}

int kxCpuDataReader::LoadXml(const char* path, cmnXmlElement** root) {
  cmnXml::Free(root);
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  if (path == nullptr || !documents.IsInitialized()) return 0;
  if (documents.GetLoadState(path) != zokxTgbinLoadRecord::kLoaded) return 0;
  const zokxTgbinDocument* document = documents.GetDocument(path);
  if (document == nullptr) return 0;
  zokxChunkList chunks;
  zokxTgbinDocument::FindChunksByPattern(document, &zokxChunkTypeBinary, "*", &chunks);
  const auto* chunk = static_cast<const zokxChunkBinary*>(chunks.At(0));
  if (chunk == nullptr) return 0;
  return ParsePayload(chunk->data, chunk->dataSize, root, path);
}

int kxCpuDataReader::ParsePayload(const uint8_t* data, uint32_t size, cmnXmlElement** root, const char* file) {
  cmnXml::Free(root);
  // The payload need not hold a terminator (a truncated or damaged file):
  // parse a copy ended at the payload's size.
  zokxString text;
  if (data != nullptr) text.assign(reinterpret_cast<const char*>(data), size);
  bool whole = true;
  if (!cmnXml::Parse(root, text.c_str(), &whole))
    cmnXml::ReportTooDeep(file, "the CPU data stays empty");
  else if (!whole)
    cmnXml::ReportDamaged(file, "only the CPU data before the damage is read");
  return *root != nullptr ? 1 : 0;
}

void kxCpuDataReader::ReadActionDefine(const cmnXmlElement* root, kxCpuActionDefMap* defs,
                                       const kxCpuActionDefMap* other) {
  (void)other;
  defs->clear();
  if (root == nullptr) return;
  const cmnXmlElement* define = root->FindChild("ActionDefine");
  if (define == nullptr) return;
  for (const cmnXmlElement* action = define->FindChild("Action"); action != nullptr;
       action = action->FindSibling("Action")) {
    ReadActionDef(action, defs);
  }
}

void kxCpuDataReader::ReadActionDef(const cmnXmlElement* action, kxCpuActionDefMap* defs) {
  if (action == nullptr) return;
  const char* uid = Attribute(action, "uid");
  if (uid == nullptr || uid[0] == '\0') return;

  kxCpuActionDef def;
  def.uid = StringToUpper(zokxString(uid));
  const uint32_t key = NameCrc32String(def.uid.c_str());
  if (defs->count(key) != 0) return;

  if (const char* t = Attribute(action, "id")) def.id = kxCpuActionNameTable::Get().GetActionId(NameCrc32String(t));
  if (const char* t = Attribute(action, "keepTime")) def.keepTime = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "quitTime")) def.quitTime = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "strength")) def.strength = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "level")) def.level = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "crouch")) def.crouch = kxCpuAtoi(t) != 0 ? 1 : 0;
  if (const char* t = Attribute(action, "direction")) {
    static const char* const kDirections[] = {"NONE", "FRONT", "BACK", "NEAR", "FAR"};
    for (int32_t i = 0; i < 5; ++i) {
      if (std::strcmp(t, kDirections[i]) == 0) def.direction = i;
    }
  }
  if (const char* t = Attribute(action, "stand")) def.stand = kxCpuAtoi(t) != 0 ? 1 : 0;
  if (const char* t = Attribute(action, "general1")) def.general1 = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "general2")) def.general2 = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "general3")) def.general3 = kxCpuAtoi(t);
  if (const char* t = Attribute(action, "genStr1")) def.genStr1 = t;
  if (const char* t = Attribute(action, "genStr2")) def.genStr2 = t;
  defs->emplace(key, def);
}

void kxCpuDataReader::ReadActionRow(const cmnXmlElement* data, const kxCpuActionDefMap& defs, kxCpuActionRow* row) {
  if (data == nullptr || row == nullptr) return;
  if (const char* t = Attribute(data, "rid")) row->rid = kxCpuAtoi(t);
  SetPosition(Attribute(data, "Position"), row);
  if (const char* t = Attribute(data, "OpStatus")) row->opStatus = Upper(t);
  for (const char* name : {"Cond1", "Cond2", "Cond3"}) {
    const char* t = Attribute(data, name);
    if (t == nullptr || t[0] == '\0' || std::strcmp(t, "0") == 0) continue;
    row->conditions.push_back(Upper(t).hash);
  }
  if (const char* t = Attribute(data, "Rate")) row->rate = kxCpuAtoi(t);
  if (const char* t = Attribute(data, "Combo")) row->combo = std::strcmp(t, "0") == 0 ? kxCpuNameNone : kxHashedName(t);

  // Act1 runs at once; Act2-Act5 after their DelayN. The first missing or
  // "0" action ends the sequence.
  const kxCpuActionDefMap* common = &kxCpuCommonData::Get().GetActionDefs();
  if (AddStep(Attribute(data, "Act1"), 0, defs, common, row)) {
    static const char* const kActs[4][2] = {
        {"Act2", "Delay2"}, {"Act3", "Delay3"}, {"Act4", "Delay4"}, {"Act5", "Delay5"}};
    for (const auto& act : kActs) {
      const char* delay = Attribute(data, act[1]);
      if (!AddStep(Attribute(data, act[0]), delay != nullptr ? kxCpuAtoi(delay) : 0, defs, common, row)) break;
    }
  }

  if (const char* t = Attribute(data, "StiffCond")) {
    row->stiffCond = Upper(t);
    const char* max = Attribute(data, "StiffMax");
    const char* min = Attribute(data, "StiffMin");
    row->stiffMax = max != nullptr ? kxCpuAtoi(max) : 0;
    row->stiffMin = min != nullptr ? kxCpuAtoi(min) : 0;
  }
  if (const char* t = Attribute(data, "NextCond")) {
    row->nextCond = Upper(t);
    if (const char* rate = Attribute(data, "NextRate")) {
      row->nextRate = static_cast<uint8_t>(std::clamp(kxCpuAtoi(rate), 0, 100));
    }
    if (const char* next = Attribute(data, "Next")) row->next = kxCpuAtoi(next);
  }
}

void kxCpuDataReader::ReadActionTable(const cmnXmlElement* root, const char* patternName, const kxCpuActionDefMap& defs,
                                      kxCpuPattern* pattern) {
  if (pattern == nullptr) return;
  pattern->Clear();
  if (root == nullptr) return;
  for (const cmnXmlElement* element = root->FindChild("Pattern"); element != nullptr;
       element = element->FindSibling("Pattern")) {
    if (!PatternNameMatches(element, patternName, true)) continue;
    const cmnXmlElement* table = element->FindChild("ActionTable");
    if (table == nullptr) return;
    for (const cmnXmlElement* data = table->FindChild("Data"); data != nullptr; data = data->FindSibling("Data")) {
      kxCpuActionRow& row = pattern->AppendRow();
      ReadActionRow(data, defs, &row);
      pattern->table.AddRow(&row);
    }
    return;
  }
}

void kxCpuDataReader::ReadBaseParam(const cmnXmlElement* root, const char* patternName, kxCpuBaseParam* param) {
  if (param == nullptr) return;
  param->Reset();
  if (root == nullptr) return;
  for (const cmnXmlElement* element = root->FindChild("Pattern"); element != nullptr;
       element = element->FindSibling("Pattern")) {
    if (!PatternNameMatches(element, patternName, false)) continue;
    if (const cmnXmlElement* base = element->FindChild("BaseParam")) {
      for (const cmnXmlAttribute* a = base->firstAttribute; a != nullptr; a = a->next) {
        const uint32_t key = NameCrc32String(a->name);
        if (param->values.count(key) != 0) continue;
        param->values.emplace(key, kxCpuBaseParam::Value{kxHashedName(a->name), zokxString(a->value)});
      }
      param->ApplyKnownValues();
    }
    return;
  }
}

void kxCpuDataReader::ReadBuiltinRow(const kxCpuBuiltinRowTemplate& texts, const kxCpuActionDefMap& commonDefs,
                                     kxCpuActionRow* row) {
  if (row == nullptr) return;
  SetPosition(texts.position, row);
  if (texts.opStatus != nullptr) row->opStatus = Upper(texts.opStatus);
  for (const char* condition : texts.conditions) {
    if (condition != nullptr && condition[0] != '\0') row->conditions.push_back(Upper(condition).hash);
  }
  row->rate = texts.rate;
  if (AddStep(texts.act1, 0, commonDefs, nullptr, row)) {
    for (const kxCpuBuiltinRowTemplate::Step& step : texts.next) {
      if (!AddStep(step.act, step.delay, commonDefs, nullptr, row)) break;
    }
  }
}

#include "savecontentbuilder.h"

#include <string>

namespace testsupport {

kxSaveContentRow SaveContentBuilder::Item(const char* name, int32_t saveIndex, uint32_t initialState, int32_t charaId,
                                          int32_t kind, int32_t releaseKind) {
  kxSaveContentRow row;
  row.name = name;
  row.saveIndex = saveIndex;
  row.initialState = initialState;
  row.charaId = charaId;
  row.kind = kind;
  row.releaseKind = releaseKind;
  row.requiredVersion = 100;
  return row;
}

kxSaveContentRow SaveContentBuilder::Card(const char* name, int32_t index, int32_t type, int32_t variant,
                                          int32_t charaId, uint32_t initialState) {
  kxSaveContentRow row = Item(name, index, initialState, charaId);
  row.cardType = type;
  row.variant = variant;
  return row;
}

kxSaveCharaEffectDefaults SaveContentBuilder::EffectDefaults(int32_t charaId, const float (&scales)[3],
                                                             const int32_t (&bytes)[3]) {
  kxSaveCharaEffectDefaults d;
  d.charaId = charaId;
  for (int32_t k = 0; k < 3; ++k) {
    d.defaults[k].position[0] = 10.0f * static_cast<float>(k + 1);
    d.defaults[k].position[1] = -5.0f * static_cast<float>(k + 1);
    d.defaults[k].angle = 15.0f * static_cast<float>(k + 1);
    d.defaults[k].scale = scales[k];
    d.defaults[k].byteValue = bytes[k];
  }
  return d;
}

SaveContentBuilder& SaveContentBuilder::AddCard(const kxSaveContentRow& row) {
  tables_.cards.rows.push_back(row);
  return *this;
}

SaveContentBuilder& SaveContentBuilder::AddTitle(const kxSaveContentRow& row) {
  tables_.titles.rows.push_back(row);
  return *this;
}

SaveContentBuilder& SaveContentBuilder::AddCostume(const kxSaveContentRow& row) {
  tables_.costumes.rows.push_back(row);
  return *this;
}

SaveContentBuilder& SaveContentBuilder::AddCostumes(const char* prefix, int32_t charaId, int32_t count) {
  for (int32_t n = 0; n < count; ++n)
    AddCostume(Item((std::string(prefix) + std::to_string(n)).c_str(), n, 0x20, charaId));
  return *this;
}

SaveContentBuilder& SaveContentBuilder::AddEffectDefaults(const kxSaveCharaEffectDefaults& defaults) {
  tables_.effectDefaults.push_back(defaults);
  return *this;
}

void SaveContentBuilder::Install() const {
  kxSaveContentTables& live = GetSaveContentTables();
  live.cards = tables_.cards;
  live.titles = tables_.titles;
  live.costumes = tables_.costumes;
  live.effectDefaults = tables_.effectDefaults;
}

}  // namespace testsupport

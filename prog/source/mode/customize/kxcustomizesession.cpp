#include "mode/customize/kxcustomizesession.h"

#include <algorithm>

#include "database/kxplayerparam.h"
#include "savedata/kxsavedata.h"

namespace {

struct CustomizeSessionData {
  bool built = false;
  std::vector<kxCustomizeSessionEntry> list;
  kxCustomizeSessionState state;
};

CustomizeSessionData& CustomizeSession() {
  static CustomizeSessionData session;
  return session;
}

std::vector<kxCustomizeAttachRow> BuildCustomizeAttachRows() {
  struct Run {
    int32_t parent, first, last, visible;
  } const runs[] = {{0, 1, 1, 1},    {2, 3, 6, 1},    {7, 8, 13, 1},   {8, 14, 16, 1},  {14, 17, 18, 1},
                    {8, 19, 27, 1},  {11, 28, 30, 1}, {28, 31, 32, 1}, {11, 33, 41, 1}, {43, 44, 57, 0},
                    {58, 59, 64, 1}, {58, 65, 69, 0}, {58, 70, 74, 1}};
  std::vector<kxCustomizeAttachRow> rows;
  for (const Run& run : runs)
    for (int32_t child = run.first; child <= run.last; ++child)
      rows.push_back({run.parent, child, "matrix", run.visible});
  return rows;
}

}  // namespace

void kxCustomizeSession::Begin() {
  CustomizeSessionData& session = CustomizeSession();
  if (session.built) return;
  session.built = true;
  session.list.clear();
  const kxSaveData* save = GetSaveData();
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  for (const kxSelectableChara& chara : charas) {
    if (save != nullptr && !save->collection.IsCharaObtained(chara.charaId)) continue;
    const char* name = GetCharaShortNameText(chara.code);
    session.list.push_back({chara.charaId, name != nullptr ? name : ""});
  }
}

void kxCustomizeSession::End() {
  CustomizeSessionData& session = CustomizeSession();
  session.list.clear();
  session.built = false;
  session.state = kxCustomizeSessionState{};
}

int32_t kxCustomizeSession::GetCount() { return static_cast<int32_t>(CustomizeSession().list.size()); }

const kxCustomizeSessionEntry* kxCustomizeSession::GetEntry(int32_t index) {
  const std::vector<kxCustomizeSessionEntry>& list = CustomizeSession().list;
  if (list.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(list.size()) - 1;
  return &list[static_cast<size_t>(std::clamp(index, 0, last))];
}

int32_t kxCustomizeSession::GetCharaId(int32_t index) {
  const kxCustomizeSessionEntry* entry = GetEntry(index);
  return entry != nullptr ? entry->charaId : 0;
}

kxCustomizeSessionState* kxCustomizeSession::GetState() { return &CustomizeSession().state; }

void kxCustomizeSession::SetCurrent(kxCustomizeSessionState* state, int32_t index) {
  if (state == nullptr) return;
  state->changed = index != state->current ? 1 : 0;
  state->current = index;
}

const kxCustomizePreviewConstants& kxGetCustomizePreviewConstants() {
  static const kxCustomizePreviewConstants constants;
  return constants;
}

std::string kxCustomizePreviewBodyPath(const char* modelCode) {
  const kxCustomizePreviewConstants& c = kxGetCustomizePreviewConstants();
  return std::string(c.folder) + (modelCode != nullptr ? modelCode : "") + c.bodyFile;
}

std::string kxCustomizePreviewMotionPath(const char* modelCode) {
  const kxCustomizePreviewConstants& c = kxGetCustomizePreviewConstants();
  return std::string(c.folder) + (modelCode != nullptr ? modelCode : "") + c.motionFile;
}

const kxCustomizeAttachRow* kxGetCustomizeAttachTable() {
  static const std::vector<kxCustomizeAttachRow> rows = BuildCustomizeAttachRows();
  return rows.data();
}

const kxCustomizeTextSlot* kxGetCustomizeTextSlots() {
  static const kxCustomizeTextSlot slots[kCustomizeTextSlots] = {
      {1, "dmy_txt_title", {0, 0, 0}, 24, 2}, {2, "dmy_list00", {0, 0, 0}, 20, 8},
      {2, "dmy_list01", {0, 0, 0}, 20, 8},    {2, "dmy_list02", {0, 0, 0}, 20, 8},
      {2, "dmy_list00", {0, 0, 0}, 20, 11},   {2, "dmy_list01", {0, 0, 0}, 20, 11},
      {2, "dmy_list02", {0, 0, 0}, 20, 11},   {2, "dmy_txt_title", {0, 0, 0}, 24, 43},
      {2, "dmy_txt_00", {0, 0, 0}, 20, 43},   {2, "dmy_txt_01", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_02", {0, 0, 0}, 20, 43},   {2, "dmy_txt_03", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_04", {0, 0, 0}, 20, 43},   {2, "dmy_txt_05", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_06", {0, 0, 0}, 20, 43},   {1, "dmy_list", {0, 0, 0}, 24, 58},
  };
  return slots;
}

kxCustomizeGhostStateWords* kxGetCustomizeGhostStateWords() {
  static kxCustomizeGhostStateWords words[kCustomizeGhostStates];
  return words;
}

#include "mode/customize/kxcustomizeselection.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxscenecustomizemenu.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavechara.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuitransition.h"

namespace {

constexpr uint32_t kCharaWindowMask = 0xFFFDFFF4u;
constexpr int32_t kCharaWindowRows = 7;
constexpr uint32_t kCharaFileHeap = 1;

struct CustomizeCharaList {
  bool built = false;
  std::vector<kxCustomizeChara> entries;
};

CustomizeCharaList& CharaList() {
  static CustomizeCharaList list;
  return list;
}

void AddCharaEntry(CustomizeCharaList& list, const kxSelectableChara& chara) {
  const char* name = GetCharaShortNameText(chara.code);
  list.entries.push_back({GetCharaIdByCode(chara.code), name != nullptr ? name : ""});
}

// Replaces the first `token` of `path` by `value` (nothing for a null value).
void ReplaceFirst(std::string& path, const char* token, const char* value) {
  if (value == nullptr) return;
  const size_t at = path.find(token);
  if (at != std::string::npos) path.replace(at, std::char_traits<char>::length(token), value);
}

void Warn(const char* format, const std::string& path) {
#ifndef NDEBUG
  std::fprintf(stderr, format, path.c_str());
  std::fputc('\n', stderr);
#else
  (void)format;
  (void)path;
#endif
}

void AddColourFiles(zokxFileLoadList* files, int32_t charaId) {
  // The first costume in its first colour, numbered as the battle loading
  // numbers it.
  char colour[16];
  std::snprintf(colour, sizeof colour, "col%d", static_cast<int>(GetColourFileNumber(charaId, 0, 0)));
  if (const char* model = GetCharaModelCode(charaId, 0)) {
    const std::string path = std::string("data/spc/") + model + colour + ".tgbin";
    if (zokxFileExists(path.c_str())) {
      files->Add(path.c_str(), kCharaFileHeap, 0);
    } else {
      Warn("■WARNING: 指定されたカラーのカラーテクスチャファイルが存在しません。%s", path);
    }
  }
  const char* code = GetCharaCode(charaId);
  if (code == nullptr) return;
  const std::string accessory = std::string("data/spc/") + code + "acc1" + colour + ".tgbin";
  if (zokxFileExists(accessory.c_str())) files->Add(accessory.c_str(), kCharaFileHeap, 0);
  for (const kxCustomizeExtraFile& row : kxGetCustomizeExtraFiles(charaId)) {
    if (row.kind != 15) continue;
    std::string path = std::string("data/") + row.folder + "/" + row.name + ".tgbin";
    ReplaceFirst(path, "<col>", colour);
    ReplaceFirst(path, "<code>", code);
    if (zokxFileExists(path.c_str())) {
      files->Add(path.c_str(), kCharaFileHeap, 0);
    } else {
      Warn("■WARNING: 指定されたカラーの追加モデル用カラーテクスチャファイルが存在しません。%s", path);
    }
  }
}

void AddIfExists(zokxFileLoadList* files, const char* path) {
  if (path != nullptr && path[0] != '\0' && zokxFileExists(path)) files->Add(path, kCharaFileHeap, 0);
}

void AddModelFiles(zokxFileLoadList* files, int32_t charaId) {
  const char* code = GetCharaCode(charaId);
  if (code == nullptr || code[0] == '\0') return;
  for (const kxCustomizeExtraFile& row : kxGetCustomizeExtraFiles(charaId)) {
    if (row.kind == 6 || row.kind == 12 || row.kind == 14 || row.kind == 15) continue;
    std::string path = std::string("data/") + row.folder + "/" + row.name + ".tgbin";
    ReplaceFirst(path, "<code>", code);
    ReplaceFirst(path, "<codeMotion>", GetCharaMotionCode(charaId));
    ReplaceFirst(path, "<codeModel>", GetCharaModelCode(charaId, 0));
    if (path.find('<') != std::string::npos && path.find('>') != std::string::npos) continue;
    AddIfExists(files, path.c_str());
  }
  switch (charaId) {
    case 36: AddIfExists(files, GetCharaParamText(charaId, "01MOT")); break;
    case 35:
      AddIfExists(files, GetCharaParamText(charaId, "NB01BODBIN"));
      AddIfExists(files, GetCharaParamText(charaId, "NB01COLBIN"));
      break;
    case 43:
      AddIfExists(files, "data/spc/6jev01col0.tgbin");
      AddIfExists(files, "data/spc/6jev01bod1.tgbin");
      break;
    case 77:
      AddIfExists(files, "data/spc/5jaq00mot1.tgbin");
      AddIfExists(files, "data/spc/5jaq01mot1.tgbin");
      break;
    default: break;
  }
}

}  // namespace

void kxCustomizeSelection::SelectChara(int32_t index) {
  loadRequest = index != charaIndex ? 1 : 0;
  charaIndex = index;
}

void kxCustomizeSelection::ForceSelectChara(int32_t index) {
  charaIndex = index;
  loadRequest = 1;
}

void BuildCustomizeCharaList() {
  CustomizeCharaList& list = CharaList();
  if (list.built) return;
  const kxSaveData* save = GetSaveData();
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  list.entries.clear();
  for (const kxSelectableChara& chara : charas)
    if (IsCharaRecordObtained(save, chara.charaId)) AddCharaEntry(list, chara);
  list.built = true;
}

void BuildCustomizeCharaListAll() {
  CustomizeCharaList& list = CharaList();
  const kxSaveData* save = GetSaveData();
  if (list.built || save == nullptr) return;
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  list.entries.clear();
  for (const kxSelectableChara& chara : charas)
    if (save->GetCharacterRecord(chara.charaId) != nullptr) AddCharaEntry(list, chara);
  list.built = true;
}

bool IsCustomizeCharaListBuilt() { return CharaList().built; }

kxCustomizeChara GetCustomizeChara(int32_t index) {
  const std::vector<kxCustomizeChara>& entries = CharaList().entries;
  if (entries.empty() || index < 0) return {};
  return entries[std::min(static_cast<size_t>(index), entries.size() - 1)];
}

int32_t GetCustomizeCharaId(int32_t index) { return GetCustomizeChara(index).charaId; }

int32_t GetCustomizeCharaCount() { return static_cast<int32_t>(CharaList().entries.size()); }

int32_t GetCustomizePartnerId(int32_t charaId) {
  if (charaId == 93) return 94;
  if (charaId == 102) return 104;
  return GetLinkedCharaId(charaId);
}

kxCustomizeSelection* GetCustomizeSelection() {
  static kxCustomizeSelection selection;
  return &selection;
}

void ResetCustomizeSelection() {
  CustomizeCharaList& list = CharaList();
  if (!list.built) return;
  kxCustomizeSelection* selection = GetCustomizeSelection();
  selection->loadRequest = 0;
  selection->charaIndex = -1;
  selection->kind = -1;
  selection->victorySlot = 0;
  selection->tauntSlot = 0;
  list.entries.clear();
  list.entries.shrink_to_fit();
  list.built = false;
}

bool IsCustomizeCharaLoaded() {
  const kxSceneCustomizeMenu* scene = kxSceneCustomizeMenu::GetCurrent();
  if (scene == nullptr || GetCustomizeSelection()->loadRequest != 0) return false;
  return scene->GetCharaFiles()->IsLoaded() && scene->GetCommonFiles()->IsLoaded();
}

void StartCustomizeCharaLoad() {
  if (kxSceneCustomizeMenu* scene = kxSceneCustomizeMenu::GetCurrent()) scene->StartCharaLoad();
}

void ReleaseCustomizeCharaFiles() {
  if (kxSceneCustomizeMenu* scene = kxSceneCustomizeMenu::GetCurrent()) scene->ReleaseCharaFiles();
}

void kxCustomizeLoadCharacterFiles(zokxFileLoadList* files) {
  kxCustomizeSelection* selection = GetCustomizeSelection();
  if (files == nullptr || selection->loadRequest == 0) return;
  // Only once the files asked for before have ended, loaded or failed: a
  // file that failed must not keep every later character from loading.
  if (!files->AreAllDone()) return;
  selection->loadRequest = 0;
  files->Clear();
  const int32_t charaId = GetCustomizeCharaId(selection->charaIndex);
  if (charaId == 0) return;
  const int32_t partner = GetCustomizePartnerId(charaId);
  AddColourFiles(files, charaId);
  if (partner != 0) AddColourFiles(files, partner);
  AddModelFiles(files, charaId);
  if (partner != 0) AddModelFiles(files, partner);
}

kxUiSelectWindowApp* OpenCustomizeCharaWindow(int32_t index) {
  kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>("kxUiSelectWindowApp::Ctrl", 28, kCharaWindowMask,
                                                           "kxUiSelectWindowApp::Draw", 115, kCharaWindowMask);
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  const int32_t count = GetCustomizeCharaCount();
  std::vector<kxUiSelectListAppRowSource> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) rows.push_back({GetCustomizeChara(i).shortName, nullptr, i});
  window->SetRows(rows.data(), count, 0, 1);
  if (kxUiSelectListApp* list = window->GetList()) {
    list->SetTextColor(0xFFFFFFFFu);
    list->SetVisibleRows(kCharaWindowRows, true);
    const int32_t cursor = index == -1 ? GetCustomizeSelection()->charaIndex : index;
    if (cursor >= 0 && cursor < count) list->SetCursorCentered(cursor);
  }
  window->SetPosition(640.0f, 360.0f, window->GetPosition().z);
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  const kxUiTransition* menuKeys = menu != nullptr ? menu->GetKeyHelpTransition() : nullptr;
  // The common bar names the window's keys while it stands (opening or
  // open); once closed (the customise menu closes it as it leaves) the
  // window shows a bar of its own.
  const int32_t keysPhase = menuKeys != nullptr ? menuKeys->GetPhase() : kxUiTransition::kClosed;
  if (manager != nullptr && (keysPhase == kxUiTransition::kOpening || keysPhase == kxUiTransition::kOpened)) {
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  } else if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(0);
    bar->AddPreset(6);
  }
  window->SetTitleById("cmn_chara_select");
  kxUiScrollFontApp* help = menu != nullptr ? menu->GetHelpLine() : nullptr;
  if (help != nullptr && help->shown != 0 && help->transition.GetPhase() != kxUiTransition::kClosed) {
    help->SetText(kxGetText("customize_h004"));
  } else if (kxUiScrollFontApp* own = window->GetDescription()) {
    own->SetText(kxGetText("customize_h004"));
  }
  window->kxUiTransition::Open();
  return window;
}
